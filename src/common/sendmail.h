#pragma once

#include <QString>
#include <QStringList>

// One e-mail message handed to the desktop's mail program from Name=Value lines: "TO_Address",
// "TO_Name", "CC_Address", "CC_Name", "BCC_Address", "BCC_Name", "Subject", "Body" and
// "Attachment0", "Attachment1", ... (the first missing or empty number ends the list). An absent
// key and an empty value are the same.

// The result when an address was refused before anything was started.
inline constexpr int MailAddressRefused = -1;

// 0 when the message reached the mail program (what the user does there is not seen), else the
// mail program's failure. An address value may hold several addresses separated by ";", each
// one recipient; every address must pass IsValidEmail and must not begin with "-", else nothing
// is sent, the result is MailAddressRefused and RefusedAddress (when given) holds the address.
// The display names are not passed on: the desktop's mail call takes bare addresses.
int SendMailMAPI(const QStringList& Lines, QString* RefusedAddress = nullptr);

// The message to show for a refused address.
QString invalidEmailMessage(const QString& address);
