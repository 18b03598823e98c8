/*
 * Reads numbers, dates and times typed by people and refuses a text that is not used up to its
 * end. Each kind has a try function that returns nullopt on bad input and a throwing twin that
 * calls it and adds a message quoting the text. Dates and times go through a Scanner whose
 * position is shared by scanDate and scanTime, so a time is read from where the date stopped. The
 * locale decides the order of the date parts and the accepted separators.
 */
#include "platform/text/parsetext.h"

#include "platform/os/clock.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace text {

namespace {

// Reads a date and time text from left to right.
class Scanner {
public:
    // Holds a view only, so the text must outlive the scanner. Its reading methods skip blanks
    // first, which is why "12 . 05" reads like "12.05".
    explicit Scanner(QStringView text) : m_text(text) {}

    bool atEnd()
    {
        skipBlanks();
        return m_pos == m_text.size();
    }

    // A run of up to `maxDigits` digits; `digits` tells how many there were.
    std::optional<int> number(int* digits = nullptr, int maxDigits = 4)
    {
        skipBlanks();
        int value = 0;
        int count = 0;
        // The limit keeps value far from overflow. Digits beyond it stay unread, so in
        // "12.05.20245" the last 5 is left over and the date is refused.
        while (m_pos < m_text.size() && count < maxDigits && isDigit(m_text[m_pos])) {
            value = value * 10 + (m_text[m_pos].unicode() - u'0');
            ++m_pos;
            ++count;
        }
        if (digits)
            *digits = count;
        if (count == 0)
            return std::nullopt;
        return value;
    }

    bool separator(QStringView accepted)
    {
        skipBlanks();
        if (m_pos < m_text.size() && accepted.contains(m_text[m_pos])) {
            ++m_pos;
            return true;
        }
        return false;
    }

    bool word(QStringView w)
    {
        skipBlanks();
        // Matches a prefix, not a whole word. An empty marker from the locale must not match, or
        // every time would count as pm.
        if (!w.isEmpty() && m_text.sliced(m_pos).startsWith(w, Qt::CaseInsensitive)) {
            m_pos += w.size();
            return true;
        }
        return false;
    }

    qsizetype position() const { return m_pos; }
    void reset(qsizetype position) { m_pos = position; }

private:
    static bool isDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// The first d, m or y outside quotes decides: "yyyy-MM-dd" is year first, "MM/dd/yyyy" month
// first. With none of them, or after an unclosed quote, the day comes first.
DateOrder dateOrder(QStringView format)
{
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar ch = format[i].toUpper();
        if (ch == u'"' || ch == u'\'') {
            const qsizetype close = format.indexOf(format[i], i + 1);
            if (close < 0)
                break;
            i = close;
        } else if (ch == u'D') {
            return DateOrder::DayMonthYear;
        } else if (ch == u'M') {
            return DateOrder::MonthDayYear;
        } else if (ch == u'Y') {
            return DateOrder::YearMonthDay;
        }
    }
    return DateOrder::DayMonthYear;
}

// The locale's separator, and whatever the short date format itself puts between the parts.
QString dateSeparators(const Locale& locale)
{
    QString result(locale.dateSeparator);
    for (const QChar ch : locale.shortDateFormat) {
        if (!ch.isLetterOrNumber() && !ch.isSpace() && ch != u'"' && ch != u'\'' && !result.contains(ch))
            result += ch;
    }
    return result;
}

// Maps a two-digit year into the hundred years that start 50 years ago. If this year is 2025, base
// is 1975: 75 becomes 1975, while 74 first becomes 1974, lies before base and moves to 2074.
int widenYear(int year)
{
    constexpr int CenturyWindow = 50;
    const int base = os::today().year() - CenturyWindow;
    year += base / 100 * 100;
    if (year < base)
        year += 100;
    return year;
}

std::optional<QDate> scanDate(Scanner& s, const Locale& locale)
{
    const QString separators = dateSeparators(locale);
    int firstDigits = 0;
    int secondDigits = 0;
    int thirdDigits = 0;
    const auto first = s.number(&firstDigits);
    if (!first || !s.separator(separators))
        return std::nullopt;
    const auto second = s.number(&secondDigits);
    if (!second)
        return std::nullopt;
    std::optional<int> third;
    const qsizetype afterSecond = s.position();
    if (s.separator(separators)) {
        third = s.number(&thirdDigits);
        // Gives the separator back when no year follows it. The callers then find unread text and
        // refuse "12.05."; without the reset it would pass as a date of this year.
        if (!third)
            s.reset(afterSecond);
    }
    // Stays in force when the year is left out, so "29.02" is accepted only in a leap year.
    int year = os::today().year();
    int month = 0;
    int day = 0;
    int yearDigits = 4;
    const DateOrder order = dateOrder(locale.shortDateFormat);
    // With two parts only the order of day and month matters, and a year-first format reads them
    // as month, day.
    if (!third) {
        if (order == DateOrder::DayMonthYear) {
            day = *first;
            month = *second;
        } else {
            month = *first;
            day = *second;
        }
    } else if (order == DateOrder::DayMonthYear) {
        day = *first;
        month = *second;
        year = *third;
        yearDigits = thirdDigits;
    } else if (order == DateOrder::MonthDayYear) {
        month = *first;
        day = *second;
        year = *third;
        yearDigits = thirdDigits;
    } else {
        year = *first;
        yearDigits = firstDigits;
        month = *second;
        day = *third;
    }
    // The count of typed digits decides, not the value: "05" is widened, "0005" is the year 5.
    if (yearDigits <= 2)
        year = widenYear(year);
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1)
        return std::nullopt;
    return date;
}

// Needs at least hour and minute; seconds, milliseconds and the marker are optional. ':' is
// accepted beside the locale's own separator.
std::optional<QTime> scanTime(Scanner& s, const Locale& locale)
{
    const QString separators = QString(locale.timeSeparator) + u':';
    auto hour = s.number(nullptr, 2);
    if (!hour || !s.separator(separators))
        return std::nullopt;
    const auto minute = s.number(nullptr, 2);
    if (!minute)
        return std::nullopt;
    int second = 0;
    int msec = 0;
    if (s.separator(separators)) {
        const auto sec = s.number(nullptr, 2);
        if (!sec)
            return std::nullopt;
        second = *sec;
        if (s.separator(QString(locale.decimalSeparator) + u'.')) {
            const auto ms = s.number(nullptr, 3);
            if (!ms)
                return std::nullopt;
            msec = *ms;
        }
    }
    // Longer markers are tried before the single letter. With "p" first, the "m" of "pm" would
    // stay unread and the text would be refused.
    const bool pm = s.word(locale.timePmString) || s.word(u"pm") || s.word(u"p");
    const bool am = !pm && (s.word(locale.timeAmString) || s.word(u"am") || s.word(u"a"));
    if (am || pm) {
        // A marker calls for a 12-hour clock, so "13:00 pm" is refused. The remainder by 12 turns
        // 12 into 0 before pm adds its 12 hours: 12 am is 0, 12 pm is 12 and 1 pm is 13.
        if (*hour < 1 || *hour > 12)
            return std::nullopt;
        *hour %= 12;
        if (pm)
            *hour += 12;
    }
    // The scanner limits only the number of digits, so the ranges are checked here: 24:00 and
    // 10:60 fail.
    const QTime time(*hour, *minute, second, msec);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QString quoted(QStringView text)
{
    return u'\'' + text.toString() + u'\'';
}

} // namespace

// Stored as UTF-8, which message() turns back into a QString.
ConvertError::ConvertError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

// Copies the text into plain ASCII with '.' as the decimal point, the form std::from_chars reads
// whatever the locale. "-1,5E3" becomes "-1.5e3".
std::optional<double> tryStrToFloat(QStringView text, QChar decimalSeparator)
{
    const QStringView t = text.trimmed();
    std::string plain;
    plain.reserve(std::size_t(t.size()));
    qsizetype i = 0;
    // A leading '+' is dropped because std::from_chars does not accept one; in the exponent it
    // does.
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            plain += '-';
        ++i;
    }
    // Appends to plain and moves the index as it counts, so a call both checks and copies.
    auto digitsFrom = [&](qsizetype& at) {
        int count = 0;
        while (at < t.size() && t[at] >= u'0' && t[at] <= u'9') {
            plain += char(t[at].unicode());
            ++at;
            ++count;
        }
        return count;
    };
    int mantissaDigits = digitsFrom(i);
    if (i < t.size() && t[i] == decimalSeparator) {
        plain += '.';
        ++i;
        mantissaDigits += digitsFrom(i);
    }
    // Digits on one side of the separator are enough: ",5" and "5," pass, a lone "," does not.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        plain += 'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            plain += char(t[i++].unicode());
        if (digitsFrom(i) == 0)
            return std::nullopt;
    }
    // Anything left over, such as the blank in "1 000", makes the text invalid.
    if (i != t.size())
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A number too large for a double, such as "1E999", is refused here and does not become
    // infinity.
    if (ec != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

double strToFloat(QStringView text, const Locale& locale)
{
    // Tests whether there is a value, not what it is, so a valid 0 is returned and does not throw.
    if (const auto value = tryStrToFloat(text, locale.decimalSeparator))
        return *value;
    throw ConvertError(QStringLiteral("%1 не є правильним числом.").arg(quoted(text)));
}

std::optional<int> tryStrToInt(QStringView text)
{
    QStringView t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t = t.sliced(1);
    }
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t = t.sliced(1);
    } else if (t.size() > 2 && t[0] == u'0' && (t[1] == u'x' || t[1] == u'X')) {
        base = 16;
        t = t.sliced(2);
    }
    // Reached with nothing left by "", "-" and "$".
    if (t.isEmpty())
        return std::nullopt;
    // Qt's own conversions accept blanks, a second sign or a "0x" prefix, so the characters are
    // checked first; "--5" and "$0x1" stop here.
    for (const QChar ch : t) {
        const char16_t c = ch.unicode();
        const bool digit = c >= u'0' && c <= u'9';
        const bool hexLetter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!digit && !(base == 16 && hexLetter))
            return std::nullopt;
    }
    bool ok = false;
    if (base == 16) {
        // Eight hex digits at most, taken as the bits of a 32-bit integer.
        const qulonglong bits = t.toULongLong(&ok, 16);
        // The limit is on the value, so leading zeros do not count.
        if (!ok || bits > 0xFFFFFFFFull)
            return std::nullopt;
        // Negated as unsigned, where wrapping is defined: "$FFFFFFFF" is -1 and "-$FFFFFFFF" is 1.
        const std::uint32_t magnitude = negative ? 0u - std::uint32_t(bits) : std::uint32_t(bits);
        return int(magnitude);
    }
    const qlonglong value = t.toLongLong(&ok, 10);
    // The sign is applied in 64 bits before the range check, so "-2147483648" passes although
    // 2147483648 alone does not fit an int.
    const qlonglong signedValue = negative ? -value : value;
    if (!ok || signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(signedValue);
}

int strToInt(QStringView text)
{
    if (const auto value = tryStrToInt(text))
        return *value;
    throw ConvertError(QStringLiteral("%1 не є правильним цілим числом.").arg(quoted(text)));
}

std::optional<QDate> tryStrToDate(QStringView text, const Locale& locale)
{
    Scanner s(text);
    const auto date = scanDate(s, locale);
    if (!date || !s.atEnd())
        return std::nullopt;
    return date;
}

QDate strToDate(QStringView text, const Locale& locale)
{
    if (const auto date = tryStrToDate(text, locale))
        return *date;
    throw ConvertError(QStringLiteral("%1 не є правильною датою.").arg(quoted(text)));
}

std::optional<QDateTime> tryStrToDateTime(QStringView text, const Locale& locale)
{
    Scanner s(text);
    const auto date = scanDate(s, locale);
    if (!date)
        return std::nullopt;
    // A date without a time means midnight.
    QTime time(0, 0);
    if (!s.atEnd()) {
        const auto scanned = scanTime(s, locale);
        if (!scanned || !s.atEnd())
            return std::nullopt;
        time = *scanned;
    }
    return QDateTime(*date, time);
}

QDateTime strToDateTime(QStringView text, const Locale& locale)
{
    if (const auto dateTime = tryStrToDateTime(text, locale))
        return *dateTime;
    throw ConvertError(QStringLiteral("%1 не є правильними датою та часом.").arg(quoted(text)));
}

} // namespace text
