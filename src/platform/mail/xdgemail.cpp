/*
 * Turns a message into an argument vector and runs the desktop's mail command with it, blocking
 * the calling thread until that command ends; nothing is kept between calls.
 */
#include "platform/mail/xdgemail.h"

#include <QProcess>

namespace mail {

QStringList xdgEmailArguments(const Message& message)
{
    QStringList arguments{QStringLiteral("--utf8")};
    for (const QString& address : message.cc)
        arguments << QStringLiteral("--cc") << address;
    for (const QString& address : message.bcc)
        arguments << QStringLiteral("--bcc") << address;
    if (!message.subject.isEmpty())
        arguments << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        arguments << QStringLiteral("--body") << message.body;
    for (const QString& file : message.attachments)
        arguments << QStringLiteral("--attach") << file;
    arguments << message.to;
    return arguments;
}

int sendMail(const Message& message)
{
    QProcess process;
    process.setProgram(QStringLiteral("xdg-email"));
    process.setArguments(xdgEmailArguments(message));
    // The command's own messages go straight to this program's output and error streams, so no
    // pipe can fill up during the wait.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted())
        return NotStarted;
    // The mail program may take a while to come up; the user is waiting for its window.
    process.waitForFinished(-1);
    // A crash leaves no meaningful exit code, so it is reported with the same value as a failed
    // start.
    if (process.exitStatus() != QProcess::NormalExit)
        return NotStarted;
    return process.exitCode();
}

} // namespace mail
