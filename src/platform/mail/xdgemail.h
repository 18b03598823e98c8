#pragma once

#include <QString>
#include <QStringList>

// A message handed to the desktop's mail program through "xdg-email", which opens its compose
// window filled in for the user to finish and send. The program runs with an argument vector,
// never through a shell; its exit status is the result.
namespace mail {

struct Message {
    QStringList to;
    QStringList cc;
    QStringList bcc;
    QString subject;
    QString body;
    QStringList attachments; // full paths
};

// The exit status when "xdg-email" could not be started at all (not installed, not runnable).
inline constexpr int NotStarted = 127;

// The arguments "xdg-email" gets for the message: "--utf8", then one "--cc" and "--bcc" per copy
// address, "--subject" and "--body" only when not empty (the program refuses an empty one), one
// "--attach" per file, and the main addresses last. The caller checks the addresses first: a text
// beginning with "-" would be taken for an option.
QStringList xdgEmailArguments(const Message& message);

// Runs "xdg-email" and waits for it: 0 when the message reached the mail program, else its exit
// status (2: a file to attach is missing, 3: no mail program, 4: it failed) or NotStarted.
int sendMail(const Message& message);

} // namespace mail
