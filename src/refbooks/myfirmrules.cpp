/*
 * Answers small questions about accounts, numbers, file names and template use from the texts
 * passed in, with no database or widget, an empty optional standing for "no value".
 */
#include "refbooks/myfirmrules.h"

#include "platform/text/locale.h"
#include "platform/text/parsetext.h"

namespace refbooks {

std::optional<QString> innerAccountFor(const QString& account)
{
    if (account.size() <= 6)
        return std::nullopt;
    // "1234567" gives "0" and "67", so "067".
    return QStringLiteral("0") + account.mid(5);
}

std::optional<double> cardNumber(const QString& text)
{
    // Blanks alone count as empty too.
    if (text.trimmed().isEmpty())
        return 0.0;
    return text::tryStrToFloat(text, text::Locale::current().decimalSeparator);
}

bool isBareFileName(const QString& name)
{
    // ".." is refused anywhere in the name, so "a..b" fails as well.
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral("..")) &&
           !name.trimmed().isEmpty();
}

QString templateUsageText(const TemplateUsers& users)
{
    QString text;
    // A kind without numbers leaves no heading. Invoices "5" and "7" alone give "\r\nРахунок: 5,
    // 7, ", line break first.
    const auto append = [&text](const QString& head, const QStringList& numbers) {
        if (numbers.isEmpty())
            return;
        text += head;
        for (const QString& number : numbers)
            text += number + QStringLiteral(", ");
    };
    append(QStringLiteral("Договір: "), users.contracts);
    append(QStringLiteral("\r\nРахунок: "), users.invoices);
    append(QStringLiteral("\r\nВидаткова: "), users.waybills);
    append(QStringLiteral("\r\nПодаткова: "), users.taxInvoices);
    return text;
}

} // namespace refbooks
