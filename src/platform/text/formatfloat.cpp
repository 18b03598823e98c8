/*
 * Turns numbers into text by a digit pattern, or into general number text when the pattern is
 * empty. Both formatFloat overloads reduce the value to decimal digits for formatDigits, which
 * picks a section of the pattern, rounds to the decimals that section can show and lets
 * SectionWriter copy it out. A section is read twice: scanSection counts the placeholders first,
 * because the writer must know at the first one how many places lie before the point. Both passes
 * skip quoted text alike, so they agree on what is a placeholder.
 */
#include "platform/text/formatfloat.h"

#include "platform/text/decimaldigits.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace text {

namespace {

bool isQuote(QChar ch)
{
    return ch == u'"' || ch == u'\'';
}

// Index of the quote that closes the one at `open`, or the end of the text when none does.
qsizetype closingQuote(QStringView s, qsizetype open)
{
    // Only the same character closes a quote, so an apostrophe inside "..." is plain text. Without
    // a closing quote the result is the size of the text; callers that step past it land on size +
    // 1, so their loops must test with <.
    const qsizetype close = s.indexOf(s[open], open + 1);
    return close < 0 ? s.size() : close;
}

// The toolkit uses at most three sections; a ';' inside quotes is text.
std::vector<QStringView> splitSections(QStringView pattern)
{
    std::vector<QStringView> sections;
    qsizetype start = 0;
    // A third ';' ends the scan and the text behind it is dropped: "a;b;c;d" gives a, b and c.
    for (qsizetype i = 0; i < pattern.size() && sections.size() < 3; ++i) {
        if (isQuote(pattern[i])) {
            i = closingQuote(pattern, i);
        } else if (pattern[i] == u';') {
            sections.push_back(pattern.sliced(start, i - start));
            start = i + 1;
        }
    }
    // The rest is added even when it is empty, so there is always a first section for formatDigits
    // to fall back on.
    if (sections.size() < 3)
        sections.push_back(pattern.sliced(start));
    return sections;
}

struct SectionLayout {
    int integerPlaces = 0;   // digit placeholders before the decimal point
    int zeroPaddedPlaces = 0; // from the leftmost '0' before the point to the point
    int minDecimals = 0;     // up to the rightmost '0' after the point
    int maxDecimals = 0;
    bool thousands = false;
};

// For "#,##0.0#" this gives four integer places, one zero-padded place, one required decimal, at
// most two decimals, and grouping.
SectionLayout scanSection(QStringView section)
{
    SectionLayout layout;
    bool afterPoint = false;
    int firstZero = -1;
    for (qsizetype i = 0; i < section.size(); ) {
        const QChar ch = section[i];
        if (isQuote(ch)) {
            i = closingQuote(section, i) + 1;
            continue;
        }
        if (ch == u'#' || ch == u'0') {
            if (afterPoint) {
                ++layout.maxDecimals;
                if (ch == u'0')
                    layout.minDecimals = layout.maxDecimals;
            } else {
                // Holds the number of placeholders left of the first '0'. Later zeros don't move
                // it, so "0##" pads all three places.
                if (ch == u'0' && firstZero < 0)
                    firstZero = layout.integerPlaces;
                ++layout.integerPlaces;
            }
        } else if (ch == u'.') {
            afterPoint = true;
        } else if (ch == u',') {
            layout.thousands = true;
        }
        ++i;
    }
    if (firstZero >= 0)
        layout.zeroPaddedPlaces = layout.integerPlaces - firstZero;
    return layout;
}

// Writes one section for one value. It keeps references to the layout, the value and the locale,
// which must outlive it, and m_out is never cleared, so an object serves a single write.
class SectionWriter {
public:
    SectionWriter(const SectionLayout& layout, const DecimalDigits& value, const Locale& locale)
        : m_layout(layout), m_value(value), m_locale(locale),
          m_integer(value.integerDigits()),
          m_decimals(std::max(layout.minDecimals, value.fractionLength()))
    {
    }

    QString write(QStringView section, bool withSign)
    {
        m_signPending = withSign;
        // Counted from the right, 1 being the units, so that it can be compared with the number of
        // integer digits.
        int place = m_layout.integerPlaces;
        bool afterPoint = false;
        int fractionIndex = 0;
        for (qsizetype i = 0; i < section.size(); ) {
            const QChar ch = section[i];
            if (isQuote(ch)) {
                const qsizetype close = closingQuote(section, i);
                m_out += section.sliced(i + 1, close - i - 1);
                i = close + 1;
                continue;
            }
            // Advancing before the branches lets the continue for a second '.' move on instead of
            // looping forever.
            ++i;
            if ((ch == u'#' || ch == u'0') && !afterPoint) {
                // True only at the first placeholder, since place falls after each one. 1234567 in
                // "# ##0" has three digits more than places: "123" goes out first, then 4, the
                // blank and 567, which gives "1234 567".
                if (place == m_layout.integerPlaces)
                    writeDigitsBeyondPattern();
                const int length = int(m_integer.size());
                // 42 in "#000" writes nothing for place 4, a padding '0' for place 3, then 4 and
                // 2: "042".
                if (place <= length)
                    writeIntegerDigit(m_integer[std::size_t(length - place)], place);
                else if (place <= m_layout.zeroPaddedPlaces)
                    writeIntegerDigit('0', place);
                --place;
            } else if (ch == u'#' || ch == u'0') {
                ++fractionIndex;
                if (fractionIndex <= m_decimals) {
                    writeSignBeforeNumber();
                    m_out += QChar(m_value.fractionDigit(fractionIndex));
                }
            } else if (ch == u'.') {
                if (afterPoint)
                    continue;
                afterPoint = true;
                // A pattern such as ".00" has no placeholder to trigger this earlier, so the
                // integer digits are written at the point.
                if (m_layout.integerPlaces == 0)
                    writeDigitsBeyondPattern();
                if (m_decimals > 0) {
                    writeSignBeforeNumber();
                    m_out += m_locale.decimalSeparator;
                }
            } else if (ch != u',') {
                m_out += ch;
            }
        }
        // A section without digits still tells the value is negative.
        if (m_signPending)
            m_out.prepend(u'-');
        return m_out;
    }

private:
    // Integer digits for which the pattern has no placeholder go before its first one.
    void writeDigitsBeyondPattern()
    {
        const int length = int(m_integer.size());
        for (int i = 0; i < length - m_layout.integerPlaces; ++i)
            writeIntegerDigit(m_integer[std::size_t(i)], length - i);
    }

    // The minus stands right before the number's first character, after the pattern's text and the
    // blanks of the places the number does not fill: "-1 833,00", never "- 1 833,00".
    void writeSignBeforeNumber()
    {
        if (m_signPending)
            m_out += u'-';
        m_signPending = false;
    }

    // A separator follows a digit when a multiple of three places remains to its right: in 1234567
    // after places 7 and 4. Padding zeros pass through here too, so 42 in "0,000" is grouped like
    // a full number.
    void writeIntegerDigit(char digit, int place)
    {
        writeSignBeforeNumber();
        m_out += QChar(digit);
        if (m_layout.thousands && place > 1 && (place - 1) % 3 == 0)
            m_out += m_locale.thousandSeparator;
    }

    const SectionLayout& m_layout;
    const DecimalDigits& m_value;
    const Locale& m_locale;
    const std::string m_integer;
    // The required decimals, or more when the value has them: in "0.00##" 1.5 prints two and 1.234
    // prints three.
    const int m_decimals;
    bool m_signPending = false;
    QString m_out;
};

QString formatDigits(QStringView pattern, const DecimalDigits& value, const Locale& locale)
{
    const std::vector<QStringView> sections = splitSections(pattern);
    auto usable = [&](std::size_t index) {
        return index < sections.size() && !sections[index].isEmpty();
    };
    // The section is chosen before rounding because it sets the number of decimals. With
    // "0.00;(0.00)", -0.001 starts in the second section, rounds to zero there and is then written
    // by the first without a sign.
    std::size_t index = value.negative && !value.isZero() && usable(1) ? 1 : 0;
    SectionLayout layout = scanSection(sections[index]);
    DecimalDigits rounded = value.roundedToDecimals(layout.maxDecimals);
    if (rounded.isZero()) {
        rounded.negative = false;
        index = usable(2) ? 2 : 0;
        // The layout must be scanned again, as the writer relies on it belonging to the section it
        // writes.
        layout = scanSection(sections[index]);
    }
    const bool withSign = index == 0 && rounded.negative;
    return SectionWriter(layout, rounded, locale).write(sections[index], withSign);
}

} // namespace

QString formatFloat(QStringView pattern, double value, const Locale& locale)
{
    // Infinities, NaN and magnitudes from 1e18 up ignore the pattern.
    if (pattern.isEmpty() || !std::isfinite(value) || std::fabs(value) >= 1e18)
        return floatToStr(value, locale);
    return formatDigits(pattern, DecimalDigits::fromDouble(value), locale);
}

QString formatFloat(QStringView pattern, types::Money value, const Locale& locale)
{
    if (pattern.isEmpty())
        return floatToStr(value.toDouble(), locale);
    return formatDigits(pattern, DecimalDigits::fromMoney(value), locale);
}

QString floatToStr(double value, const Locale& locale)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const DecimalDigits d = DecimalDigits::fromDouble(value);
    if (d.isZero())
        return QStringLiteral("0");
    const QString digits = QString::fromLatin1(d.digits.data(), qsizetype(d.digits.size()));
    QString text;
    // The digits stand behind an implied "0." and the exponent moves the point: 123.45 is "12345"
    // with exponent 3, and 0.00001 is "1" with exponent -4, the smallest written without E.
    if (d.exponent >= -4 && d.exponent <= 15) {
        if (d.exponent <= 0) {
            text = u'0' + QString(locale.decimalSeparator) + QString(-d.exponent, u'0') + digits;
        } else {
            text = QString::fromLatin1(d.integerDigits().c_str());
            if (d.fractionLength() > 0)
                text += locale.decimalSeparator + digits.mid(d.exponent);
        }
    } else {
        text = digits.left(1);
        if (digits.size() > 1)
            text += locale.decimalSeparator + digits.mid(1);
        // One digit has moved in front of the separator, hence the - 1: 1.5e20 has exponent 21 and
        // prints "1,5E20".
        text += u'E' + QString::number(d.exponent - 1);
    }
    return d.negative ? u'-' + text : text;
}

} // namespace text
