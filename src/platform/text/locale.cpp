/*
 * Supplies the regional settings that formatting and parsing fall back on when the caller passes
 * none. The Ukrainian set is the base, and fromSystem lays the system's separators and short date
 * format over it. Locale::current returns that result unless a ScopedLocale has put its own in
 * front through the shared g_override pointer.
 */
#include "platform/text/locale.h"

namespace text {

namespace {

// Points into the ScopedLocale that set it and owns nothing; null means the system locale applies.
const Locale* g_override = nullptr;

// "dd.MM.yy" becomes "dd.MM.yyyy"; a format without "yy" comes back unchanged.
QString widenTwoDigitYear(const QString& format)
{
    if (format.contains(QLatin1String("yyyy"), Qt::CaseInsensitive))
        return format;
    QString result = format;
    const qsizetype at = result.indexOf(QLatin1String("yy"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        result.replace(at, 2, QStringLiteral("yyyy"));
    return result;
}

// Blanks and quotes are passed over, so "d. M. yyyy" gives '.' and "yyyy-MM-dd" gives '-'.
QChar firstSeparator(const QString& format, QChar fallback)
{
    for (const QChar ch : format) {
        if (!ch.isLetterOrNumber() && !ch.isSpace() && ch != u'\'' && ch != u'"')
            return ch;
    }
    return fallback;
}

} // namespace

Locale Locale::ukrainian()
{
    Locale l;
    l.shortMonthNames = {
        QStringLiteral("січ"), QStringLiteral("лют"), QStringLiteral("бер"), QStringLiteral("кві"),
        QStringLiteral("тра"), QStringLiteral("чер"), QStringLiteral("лип"), QStringLiteral("сер"),
        QStringLiteral("вер"), QStringLiteral("жов"), QStringLiteral("лис"), QStringLiteral("гру")};
    l.longMonthNames = {
        QStringLiteral("січень"), QStringLiteral("лютий"), QStringLiteral("березень"),
        QStringLiteral("квітень"), QStringLiteral("травень"), QStringLiteral("червень"),
        QStringLiteral("липень"), QStringLiteral("серпень"), QStringLiteral("вересень"),
        QStringLiteral("жовтень"), QStringLiteral("листопад"), QStringLiteral("грудень")};
    l.shortDayNames = {
        QStringLiteral("пн"), QStringLiteral("вт"), QStringLiteral("ср"), QStringLiteral("чт"),
        QStringLiteral("пт"), QStringLiteral("сб"), QStringLiteral("нд")};
    l.longDayNames = {
        QStringLiteral("понеділок"), QStringLiteral("вівторок"), QStringLiteral("середа"),
        QStringLiteral("четвер"), QStringLiteral("п'ятниця"), QStringLiteral("субота"),
        QStringLiteral("неділя")};
    return l;
}

Locale Locale::fromSystem(const QLocale& system)
{
    Locale l = ukrainian();
    // The C locale carries no regional choice, so the Ukrainian set stays whole.
    if (system.language() == QLocale::C)
        return l;
    const QString decimal = system.decimalPoint();
    const QString group = system.groupSeparator();
    // The fields hold one QChar, so a longer or empty separator leaves the default in place.
    if (decimal.size() == 1)
        l.decimalSeparator = decimal[0];
    if (group.size() == 1)
        l.thousandSeparator = group[0];
    const QString shortDate = widenTwoDigitYear(system.dateFormat(QLocale::ShortFormat));
    if (!shortDate.isEmpty()) {
        l.shortDateFormat = shortDate;
        l.dateSeparator = firstSeparator(shortDate, l.dateSeparator);
    }
    return l;
}

const Locale& Locale::current()
{
    if (g_override)
        return *g_override;
    // Built once, on the first call without an override; later changes of the system settings are
    // not picked up.
    static const Locale system = fromSystem(QLocale::system());
    return system;
}

ScopedLocale::ScopedLocale(Locale locale)
    : m_locale(std::move(locale)), m_previous(g_override)
{
    g_override = &m_locale;
}

// Each object restores what it found, so nested ones must end in reverse order of their creation.
ScopedLocale::~ScopedLocale()
{
    g_override = m_previous;
}

} // namespace text
