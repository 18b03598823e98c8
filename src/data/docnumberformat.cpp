/*
 * Builds document numbers as plain text, either by replacing the tokens of a template one after
 * another or by adding a suffix to an existing number. Nothing here touches a counter.
 */
#include "data/docnumberformat.h"

namespace data {

QString formatDocNumber(const QString& number, const QString& numberTemplate, QDate date)
{
    QString result = numberTemplate.isEmpty() ? QStringLiteral("_номер_") : numberTemplate;
    result.replace(QStringLiteral("_номер_"), number);
    result.replace(QStringLiteral("_день_"), QString::number(date.day()));
    result.replace(QStringLiteral("_месяц_"), QString::number(date.month()));
    result.replace(QStringLiteral("_год_"), QString::number(date.year()).rightJustified(4, u'0'));
    // Whole-number division: May gives (5 + 2) / 3 = 2, December 14 / 3 = 4.
    result.replace(QStringLiteral("_квартал_"), QString::number((date.month() + 2) / 3));
    return result;
}

QString numberAfterMaster(const QString& masterNumber, int subNumber)
{
    return masterNumber + u'-' + QString::number(subNumber);
}

QString correctionNumber(const QString& correctedNumber)
{
    return correctedNumber + QStringLiteral("-К");
}

} // namespace data
