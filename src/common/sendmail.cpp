/*
 * Turns Name=Value lines into a mail::Message and hands it to mail::sendMail. The lines are first
 * indexed by name, then the recipient values are split and checked, and only when all three pass
 * are the subject, body and attachments filled in.
 */
#include "common/sendmail.h"

#include "common/emailcheck.h"
#include "platform/mail/xdgemail.h"

#include <QHash>

namespace {

QHash<QString, QString> valuesOf(const QStringList& lines)
{
    QHash<QString, QString> values;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line without "=" or with nothing before it is skipped. The cut is at the first "=", so
        // "Subject=a=b" keeps the value "a=b"; a repeated name keeps its last value.
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    return values;
}

// The addresses of one value, or false with the first one refused.
bool splitAddresses(const QString& value, QStringList& addresses, QString& refused)
{
    for (const QString& piece : value.split(QLatin1Char(';'))) {
        const QString address = piece.trimmed();
        // Empty pieces are passed over, so a trailing ";" adds no recipient and an absent value
        // leaves the list empty.
        if (address.isEmpty())
            continue;
        if (address.startsWith(QLatin1Char('-')) || !IsValidEmail(address)) {
            refused = address;
            return false;
        }
        addresses << address;
    }
    return true;
}

} // namespace

int SendMailMAPI(const QStringList& Lines, QString* RefusedAddress)
{
    const QHash<QString, QString> values = valuesOf(Lines);
    mail::Message message;
    QString refused;
    // The || stops at the first refusal, in the order To, Cc, Bcc, so refused holds that address.
    if (!splitAddresses(values.value(QStringLiteral("TO_Address")), message.to, refused)
        || !splitAddresses(values.value(QStringLiteral("CC_Address")), message.cc, refused)
        || !splitAddresses(values.value(QStringLiteral("BCC_Address")), message.bcc, refused)) {
        if (RefusedAddress)
            *RefusedAddress = refused;
        return MailAddressRefused;
    }
    message.subject = values.value(QStringLiteral("Subject"));
    message.body = values.value(QStringLiteral("Body"));
    for (int number = 0;; ++number) {
        const QString file = values.value(QStringLiteral("Attachment%1").arg(number));
        if (file.isEmpty())
            break;
        message.attachments << file;
    }
    return mail::sendMail(message);
}

QString invalidEmailMessage(const QString& address)
{
    return QStringLiteral("Невірна адреса e-mail: ") + address;
}
