/*
 * Builds the card's texts from values handed in, with no access to controls or data. For the two
 * checks an empty result means that there is nothing to report.
 */
#include "refbooks/firmcardrules.h"

namespace refbooks {

namespace {

// 28 underscores, whatever the width of the value they stand for.
const QString Blank = QString(28, u'_');

QString orBlank(const QString& value) { return value.isEmpty() ? Blank : value; }

} // namespace

QString firmRequisitesText(const FirmRequisites& values)
{
    const QString lineBreak = QStringLiteral("^p");
    // The "C" of the VAT certificate's label has always been a Latin letter; templates match it.
    return QStringLiteral("ЄДРПОУ: ") + orBlank(values.code) + lineBreak + QStringLiteral("Адреса: ") +
           orBlank(values.address) + lineBreak + QStringLiteral("Інд.номер: ") + orBlank(values.taxNumber) +
           lineBreak + QStringLiteral("Cвід.плат. ПДВ: ") + orBlank(values.vatCertificate) + lineBreak +
           QStringLiteral("Тел.: ") + orBlank(values.phone) + lineBreak + QStringLiteral("Р/р: ") +
           orBlank(values.account) + lineBreak + QStringLiteral("Банк: ") + orBlank(values.bank) + lineBreak +
           QStringLiteral("МФО: ") + orBlank(values.mfo);
}

QString firmNameLengthMessage(const QString& fullName, int compNameMin)
{
    // With a minimum of 5, "ABC" gets the message and "ABCDE" passes; the limit itself is long
    // enough.
    if (fullName.isEmpty() || fullName.size() >= compNameMin)
        return {};
    return QStringLiteral("\r\nНазва фірми повинна бути не менше %1 символів!").arg(compNameMin);
}

QString firmUniquenessMessage(bool isNew, bool nameTaken, bool codeTaken)
{
    if (!nameTaken && !codeTaken)
        return {};
    // The lines build up in a fixed order. A conflict in the code alone leaves the text starting
    // with its line break.
    QString text;
    if (nameTaken)
        text += QStringLiteral("Вже існує фірма з такою назвою.");
    if (codeTaken)
        text += QStringLiteral("\r\nВже існує фірма з таким кодом ЄДРПОУ.");
    if (isNew)
        text += QStringLiteral("\n\rЗбереження неможливе.");
    return text;
}

} // namespace refbooks
