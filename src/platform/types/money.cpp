/*
 * Does the arithmetic of Money on whole ten-thousandths held in a 64-bit integer. Rounding and
 * multiplication both go through divideHalfEven, which settles ties towards the even neighbour,
 * while fromDouble rounds ties away from zero.
 */
#include "platform/types/money.h"

#include <cmath>
#include <limits>

namespace types {

// The divisor must not be zero, and the quotient must fit 64 bits.
std::int64_t divideHalfEven(__int128 numerator, __int128 divisor)
{
    if (divisor < 0) {
        numerator = -numerator;
        divisor = -divisor;
    }
    __int128 quotient = numerator / divisor;
    __int128 remainder = numerator % divisor;
    // Division truncates towards zero; this turns it into a floor with a remainder from 0 up to
    // the divisor, so one test serves both signs. For -25 / 10, -2 and -5 become -3 and 5, a tie,
    // and the odd -3 goes up to -2.
    if (remainder < 0) {
        quotient -= 1;
        remainder += divisor;
    }
    const __int128 twice = remainder * 2;
    if (twice > divisor || (twice == divisor && (quotient % 2 != 0)))
        quotient += 1;
    return static_cast<std::int64_t>(quotient);
}

Money Money::fromDouble(double value)
{
    return fromRaw(static_cast<std::int64_t>(std::llround(value * Scale)));
}

std::optional<Money> Money::parse(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        ++i;
    }
    // Every amount the type holds is read back; one 1/10000 more is refused, never wrapped.
    constexpr std::int64_t maxWhole = std::numeric_limits<std::int64_t>::max() / Scale;
    constexpr std::int64_t maxFractionAtMaxWhole = std::numeric_limits<std::int64_t>::max() % Scale;
    std::int64_t whole = 0;
    int digits = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++digits) {
        whole = whole * 10 + t[i].digitValue();
        // Checked after each digit, so the next multiplication by ten cannot overflow.
        if (whole > maxWhole)
            return std::nullopt;
    }
    std::int64_t fraction = 0;
    int decimals = 0;
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        for (++i; i < t.size() && t[i].isDigit(); ++i, ++decimals) {
            // A fifth decimal is refused, not rounded, even if it is 0.
            if (decimals == 4)
                return std::nullopt;
            fraction = fraction * 10 + t[i].digitValue();
        }
    }
    if (i != t.size() || digits + decimals == 0)
        return std::nullopt;
    // Scales the decimals to four places: "12,5" has fraction 5, which becomes 5000.
    for (int d = decimals; d < 4; ++d)
        fraction *= 10;
    if (whole == maxWhole && fraction > maxFractionAtMaxWhole)
        return std::nullopt;
    const std::int64_t raw = whole * Scale + fraction;
    return fromRaw(negative ? -raw : raw);
}

// Gives the magnitude, as fractionTenThousandths does: -1.5 yields 1 and 5000, and the sign is
// taken from the amount itself.
std::int64_t Money::wholeUnits() const
{
    return (m_raw < 0 ? -m_raw : m_raw) / Scale;
}

int Money::fractionTenThousandths() const
{
    return int((m_raw < 0 ? -m_raw : m_raw) % Scale);
}

Money Money::roundedHalfEven(int decimals) const
{
    std::int64_t step = 1;
    for (int d = decimals; d < 4; ++d)
        step *= 10;
    // With two decimals the step is 100: 1.2350 is 123.5 steps and becomes 1.24, 1.2450 is 124.5
    // and also becomes 1.24.
    return fromRaw(divideHalfEven(m_raw, step) * step);
}

QString Money::toString(int decimals, QChar decimalSeparator) const
{
    const Money r = roundedHalfEven(decimals);
    QString text = QString::number(r.wholeUnits());
    if (decimals > 0) {
        std::int64_t fraction = r.fractionTenThousandths();
        for (int d = decimals; d < 4; ++d)
            fraction /= 10;
        // The padding keeps leading zeros: for 1.05 the fraction is 5 and prints as "05".
        text += decimalSeparator + QString::number(fraction).rightJustified(decimals, u'0');
    }
    // The sign comes from the rounded amount, so -0.004 with two decimals has no minus.
    return r.isNegative() ? u'-' + text : text;
}

Money Money::multiply(Money a, Money b)
{
    // The raw product carries the scale twice, so one is divided out; 128 bits hold it before
    // that.
    return fromRaw(divideHalfEven(static_cast<__int128>(a.m_raw) * b.m_raw, Scale));
}

} // namespace types
