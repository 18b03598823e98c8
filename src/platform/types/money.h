#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace types {

// Fixed-point amount with four decimals, kept as an integer count of 1/10000.
// All money arithmetic is done in this type; doubles only cross the database boundary.
class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t raw) { Money m; m.m_raw = raw; return m; }
    static constexpr Money fromUnits(std::int64_t units) { return fromRaw(units * Scale); }
    // Nearest 1/10000; a double read from a NUMERIC(15,4) column is off by far less than that.
    static Money fromDouble(double value);
    // "1234.5", "-0,25": either decimal separator, at most four decimals, no grouping.
    static std::optional<Money> parse(const QString& text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool isNegative() const { return m_raw < 0; }
    // Whole units and the fraction in 1/10000, both of the absolute value.
    std::int64_t wholeUnits() const;
    int fractionTenThousandths() const;

    // Rounds to the given number of decimals (0..4), half to even.
    Money roundedHalfEven(int decimals) const;
    Money abs() const { return fromRaw(m_raw < 0 ? -m_raw : m_raw); }

    // Plain text with the given decimals (rounded half to even) and separator, no grouping.
    QString toString(int decimals = 2, QChar decimalSeparator = u'.') const;

    Money operator-() const { return fromRaw(-m_raw); }
    Money& operator+=(Money o) { m_raw += o.m_raw; return *this; }
    Money& operator-=(Money o) { m_raw -= o.m_raw; return *this; }
    friend Money operator+(Money a, Money b) { return fromRaw(a.m_raw + b.m_raw); }
    friend Money operator-(Money a, Money b) { return fromRaw(a.m_raw - b.m_raw); }
    // Products are rounded to 1/10000, half to even.
    friend Money operator*(Money a, Money b) { return multiply(a, b); }
    friend constexpr auto operator<=>(Money a, Money b) = default;

private:
    static Money multiply(Money a, Money b);
    std::int64_t m_raw = 0;
};

// Divides with rounding half to even; the divisor must not be 0.
std::int64_t divideHalfEven(__int128 numerator, __int128 divisor);

} // namespace types
