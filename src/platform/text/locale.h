#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <array>

namespace text {

// The regional settings that number and date texts follow. Date and time formats are patterns of
// formatDateTime; "dd.MM.yyyy" reads the same there as in Qt.
struct Locale {
    QString shortDateFormat = QStringLiteral("dd.MM.yyyy");
    QString longDateFormat = QStringLiteral("d MMMM yyyy");
    QString shortTimeFormat = QStringLiteral("h:nn");
    QString longTimeFormat = QStringLiteral("h:nn:ss");
    QChar dateSeparator = u'.';
    QChar timeSeparator = u':';
    QChar decimalSeparator = u',';
    QChar thousandSeparator = QChar(0x00A0);
    QString timeAmString = QStringLiteral("AM");
    QString timePmString = QStringLiteral("PM");
    // January first.
    std::array<QString, 12> shortMonthNames;
    std::array<QString, 12> longMonthNames;
    // Monday first, as QDate::dayOfWeek counts.
    std::array<QString, 7> shortDayNames;
    std::array<QString, 7> longDayNames;

    // The Ukrainian conventions of the office the program was written for.
    static Locale ukrainian();
    // Separators and short date format of the given system locale, the rest Ukrainian.
    // A two-digit year is widened to four: stored dates and documents need the century.
    static Locale fromSystem(const QLocale& system);

    // The process-wide instance: a ScopedLocale while one lives, else the system's.
    static const Locale& current();
};

// Makes a locale current for its lifetime; restores the previous one when it ends.
class ScopedLocale {
public:
    explicit ScopedLocale(Locale locale);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    Locale m_locale;
    const Locale* m_previous;
};

} // namespace text
