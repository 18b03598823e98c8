/*
 * Writes a date and time by a letter pattern, with names, separators and default formats taken
 * from a locale. The public functions all end in one formatDateTime(), which runs a DateTimeWriter
 * over the pattern from left to right. Quoted text, separators and other characters are handled in
 * append(), and runs of letters go to appendToken(), which may call append() again for a format
 * held by the locale. Nested calls write to the same output, so the pieces land in order.
 */
#include "platform/text/formatdatetime.h"

namespace text {

namespace {

// Keeps the locale by reference, so the locale must outlive the writer; formatDateTime() uses it
// within a single call.
class DateTimeWriter {
public:
    DateTimeWriter(QDate date, QTime time, const Locale& locale)
        : m_date(date), m_time(time), m_locale(locale)
    {
    }

    QString result() const { return m_out; }

    // Nested formats (c, t, ddddd) may not nest without end.
    void append(QStringView pattern, int depth = 0)
    {
        // Stops a locale format that refers to itself. If the short date format contained ddddd, a
        // "c" pattern would write it at depths 1 and 2 and stop at 3.
        if (depth > 2)
            return;
        QChar lastToken;
        for (qsizetype i = 0; i < pattern.size(); ) {
            const QChar ch = pattern[i];
            if (ch == u'"' || ch == u'\'') {
                qsizetype close = pattern.indexOf(ch, i + 1);
                // An unclosed quote takes the rest of the pattern as literal text; the index then
                // passes the end and the loop stops.
                if (close < 0)
                    close = pattern.size();
                m_out += pattern.sliced(i + 1, close - i - 1);
                i = close + 1;
                continue;
            }
            if (ch == u'/') {
                m_out += m_locale.dateSeparator;
                ++i;
                continue;
            }
            if (ch == u':') {
                m_out += m_locale.timeSeparator;
                ++i;
                continue;
            }
            // Only Latin letters are tokens, so Cyrillic text in a pattern is copied without
            // quotes.
            if (!isAsciiLetter(ch)) {
                m_out += ch;
                ++i;
                continue;
            }
            QChar token = ch.toUpper();
            // An M right after an hour means minutes. In "dd.mm.yyyy hh:mm" the first mm follows D
            // and is the month, the second follows H and is the minutes. Separators and quoted
            // text do not reset the last token, but another token in between does.
            if (token == u'M' && lastToken == u'H')
                token = u'N';
            lastToken = token;
            const int count = runLength(pattern, i);
            const qsizetype used = appendToken(token, count, pattern, i, depth);
            i += used;
        }
    }

private:
    static bool isAsciiLetter(QChar ch)
    {
        return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
    }

    // Letter case is ignored, so "Mm" is one run of two.
    static int runLength(QStringView pattern, qsizetype at)
    {
        const QChar letter = pattern[at].toUpper();
        qsizetype end = at;
        while (end < pattern.size() && pattern[end].toUpper() == letter)
            ++end;
        return int(end - at);
    }

    void number(int value, int digits)
    {
        // Pads but never cuts: 7 gives "7" for one digit and "07" for two, and 12 asked for one
        // digit is still "12".
        m_out += QString::number(value).rightJustified(digits, u'0');
    }

    // Appends one token starting at `at`; returns how many pattern characters it took.
    qsizetype appendToken(QChar token, int count, QStringView pattern, qsizetype at, int depth)
    {
        switch (token.unicode()) {
        case u'Y':
            // One or two letters give the year's last two digits, three or more the full year:
            // 2024 is "24" or "2024".
            if (count <= 2)
                number(m_date.year() % 100, 2);
            else
                number(m_date.year(), 4);
            return count;
        case u'M':
            if (count <= 2)
                number(m_date.month(), count);
            else if (count == 3)
                m_out += m_locale.shortMonthNames[std::size_t(m_date.month() - 1)];
            else
                m_out += m_locale.longMonthNames[std::size_t(m_date.month() - 1)];
            return count;
        case u'D':
            // One or two letters give the day number, three or four the weekday name, five the
            // short date format and six or more the long one. QDate counts Monday as 1, so the
            // locale's name lists are read with Monday at index 0.
            if (count <= 2)
                number(m_date.day(), count);
            else if (count == 3)
                m_out += m_locale.shortDayNames[std::size_t(m_date.dayOfWeek() - 1)];
            else if (count == 4)
                m_out += m_locale.longDayNames[std::size_t(m_date.dayOfWeek() - 1)];
            else if (count == 5)
                append(m_locale.shortDateFormat, depth + 1);
            else
                append(m_locale.longDateFormat, depth + 1);
            return count;
        case u'H': {
            int hour = m_time.hour();
            // The search starts behind the hour's own run. On the 12-hour clock 13 becomes 1, and
            // both 0 and 12 become 12.
            if (usesTwelveHourClock(pattern, at + count)) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            number(hour, std::min(count, 2));
            return count;
        }
        case u'N':
            number(m_time.minute(), std::min(count, 2));
            return count;
        case u'S':
            number(m_time.second(), std::min(count, 2));
            return count;
        case u'Z':
            // A single z writes the milliseconds unpadded, two or more pad them to three digits: 7
            // is "7" or "007".
            number(m_time.msec(), count == 1 ? 1 : 3);
            return count;
        case u'T':
            append(count == 1 ? m_locale.shortTimeFormat : m_locale.longTimeFormat, depth + 1);
            return count;
        case u'C':
            append(m_locale.shortDateFormat, depth + 1);
            // At exactly midnight the time and the space before it are left out.
            if (m_time != QTime(0, 0)) {
                m_out += u' ';
                append(m_locale.longTimeFormat, depth + 1);
            }
            return count;
        case u'A':
            // The length comes from the marker and not from the run of equal letters, since
            // "am/pm" has a run of one but takes five characters.
            return appendAmPm(pattern, at);
        default:
            // Letters without a meaning here are copied as they stand, the whole run at once.
            m_out += pattern.sliced(at, count);
            return count;
        }
    }

    static qsizetype amPmLength(QStringView rest)
    {
        if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive))
            return 5;
        if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive))
            return 3;
        if (rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive))
            return 4;
        return 0;
    }

    // The hour is on a 12-hour clock when an am/pm marker follows somewhere after it.
    static bool usesTwelveHourClock(QStringView pattern, qsizetype from)
    {
        // Quoted text is skipped, and the first unquoted "a" decides: if it does not begin a
        // marker, the hour stays on the 24-hour clock. Only the pattern at hand is searched, so a
        // marker in an outer pattern does not affect a nested time format.
        for (qsizetype i = from; i < pattern.size(); ++i) {
            const QChar ch = pattern[i];
            if (ch == u'"' || ch == u'\'') {
                const qsizetype close = pattern.indexOf(ch, i + 1);
                // With no closing quote the rest is literal, so no marker can follow.
                if (close < 0)
                    return false;
                i = close;
            } else if (ch == u'a' || ch == u'A') {
                return amPmLength(pattern.sliced(i)) > 0;
            }
        }
        return false;
    }

    qsizetype appendAmPm(QStringView pattern, qsizetype at)
    {
        const QStringView rest = pattern.sliced(at);
        const qsizetype length = amPmLength(rest);
        const bool afternoon = m_time.hour() >= 12;
        // The two slashed markers are cut from the pattern itself, which keeps their letter case:
        // at 15:00 "AM/PM" gives "PM" and "a/p" gives "p". "ampm" takes the locale's strings
        // instead.
        if (length == 5)
            m_out += rest.sliced(afternoon ? 3 : 0, 2);
        else if (length == 3)
            m_out += rest.sliced(afternoon ? 2 : 0, 1);
        else if (length == 4)
            m_out += afternoon ? m_locale.timePmString : m_locale.timeAmString;
        else
            m_out += rest.first(1);
        // An "a" that begins no marker is copied alone, and at least one character must be taken
        // or append() would loop forever.
        return length > 0 ? length : 1;
    }

    QDate m_date;
    QTime m_time;
    const Locale& m_locale;
    QString m_out;
};

} // namespace

QString formatDateTime(QStringView pattern, QDate date, QTime time, const Locale& locale)
{
    // An invalid date gives an empty text whatever the pattern, even one that asks only for the
    // time. An invalid time counts as midnight.
    if (!date.isValid())
        return {};
    DateTimeWriter writer(date, time.isValid() ? time : QTime(0, 0), locale);
    writer.append(pattern);
    return writer.result();
}

QString formatDateTime(QStringView pattern, const QDateTime& dateTime, const Locale& locale)
{
    // Date and time are used as the value gives them, with no time zone conversion.
    return formatDateTime(pattern, dateTime.date(), dateTime.time(), locale);
}

QString dateToStr(QDate date, const Locale& locale)
{
    return formatDateTime(locale.shortDateFormat, date, QTime(0, 0), locale);
}

QString dateTimeToStr(const QDateTime& dateTime, const Locale& locale)
{
    // Going through "c" means that a value at midnight prints as its date alone.
    return formatDateTime(u"c", dateTime, locale);
}

} // namespace text
