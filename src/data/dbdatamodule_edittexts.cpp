/*
 * Turns a typed amount and a chosen report period into text in the current locale; both functions
 * write their output parameter only on success, so a caller's earlier text survives a refusal.
 */
#include "data/dbdatamodule.h"

#include "platform/text/decimaldigits.h"
#include "platform/text/formatdatetime.h"
#include "platform/text/formatfloat.h"
#include "platform/text/locale.h"
#include "platform/text/parsetext.h"

#include <QLineEdit>
#include <algorithm>

namespace {

constexpr int SignificantDigits = 12;

// Fixed point with two decimals and at most 12 significant digits: an amount of 11 or 12 integer
// digits loses the decimals past the twelfth digit; one of more than 12 is shown in general form.
QString fixedTwoDecimals(double value)
{
    const text::Locale& locale = text::Locale::current();
    const int integerDigits = text::DecimalDigits::fromDouble(value).exponent;
    if (integerDigits > SignificantDigits)
        return text::floatToStr(value, locale);
    // Decimals are what the integer digits leave of the twelve, capped at two: 5 integer digits
    // leave 7, so two are kept. With 11, one is left, and 12345678901.56 becomes 12345678901.6
    // plus a padding zero.
    switch (std::clamp(SignificantDigits - integerDigits, 0, 2)) {
    case 0: return text::formatFloat(u"0", value, locale) + locale.decimalSeparator + QStringLiteral("00");
    case 1: return text::formatFloat(u"0.0", value, locale) + u'0';
    default: return text::formatFloat(u"0.00", value, locale);
    }
}

} // namespace

bool TDBDataModule::NormalizeSumText(QLineEdit* Edit, QString& Text)
{
    const QString typed = Edit->text();
    const QChar separator = text::Locale::current().decimalSeparator;
    // The empty edit must be caught before parsing, which would otherwise decide whether it counts
    // as a number.
    if (typed.isEmpty() || typed == u"0" || typed == QStringLiteral("0") + separator) {
        Text = QStringLiteral("0") + separator + QStringLiteral("00");
        return true;
    }
    const std::optional<double> value = text::tryStrToFloat(typed, separator);
    if (!value) {
        Edit->setFocus();
        return false;
    }
    Text = fixedTwoDecimals(*value);
    return true;
}

void TDBDataModule::PeriodStartDate(int Kind, QString& Text, QDate Today)
{
    QDate start;
    switch (Kind) {
    case 0: start = Today; break;
    case 1: start = Today.addDays(-1); break;
    // Qt numbers Monday 1 and Sunday 7, so Wednesday goes back two days and Sunday six, never
    // forward.
    case 2: start = Today.addDays(1 - Today.dayOfWeek()); break;
    case 3: start = QDate(Today.year(), Today.month(), 1); break;
    case 4: start = QDate(Today.year(), 1, 1); break;
    case 5: start = QDate(1990, 1, 1); break;
    // Returning here keeps the still invalid start date from being formatted into Text.
    default: return;
    }
    Text = text::dateToStr(start);
}
