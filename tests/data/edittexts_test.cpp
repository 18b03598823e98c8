/*
 * Pins down two helpers behind text fields: one rewrites a typed sum in the current locale with
 * two decimals, the other turns a period kind into its first day. Both hand their result back
 * through a string argument, and both leave that string alone when the input gives no result.
 */
#include "data/dbdatamodule.h"
#include "platform/text/locale.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Starts from the Ukrainian locale and changes only the decimal separator, so the cases differ in
// nothing else.
text::Locale withDecimalSeparator(QChar separator)
{
    text::Locale locale = text::Locale::ukrainian();
    locale.decimalSeparator = separator;
    return locale;
}

TEST(NormalizeSumText, TwoDecimalsInTheLocalesFormOrTheCallerHearsItWasNoNumber)
{
    const struct {
        QChar separator;
        const char* typed;
        const char* expected; // nullptr: not a number
    } cases[] = {
        {u',', "", "0,00"},
        {u',', "0", "0,00"},
        {u',', "0,", "0,00"},
        {u',', "12", "12,00"},
        {u',', "12,5", "12,50"},
        {u',', "1234,567", "1234,57"},
        {u',', "12.5", nullptr},
        {u',', "abc", nullptr},
        {u'.', "", "0.00"},
        {u'.', "0", "0.00"},
        {u'.', "0.", "0.00"},
        {u'.', "0,", nullptr},
        {u'.', "12,5", nullptr},
        {u'.', "12.5", "12.50"},
        {u'.', "abc", nullptr},
        // Twelve significant digits at most.
        {u',', "12345678901,25", "12345678901,30"},
        {u',', "123456789012,5", "123456789013,00"},
    };
    // In 12345678901,25 the eleven digits before the separator leave room for one decimal, so 25
    // becomes 3 and is printed as 30.
    for (const auto& c : cases) {
        const text::ScopedLocale locale(withDecimalSeparator(c.separator));
        QLineEdit edit(QString::fromUtf8(c.typed));
        // Survives a refused input, which shows that the output is written only on success.
        QString text = QStringLiteral("before");
        const bool number = TDBDataModule::NormalizeSumText(&edit, text);
        EXPECT_EQ(number, c.expected != nullptr) << c.typed;
        EXPECT_EQ(text, c.expected ? QString::fromUtf8(c.expected) : QStringLiteral("before")) << c.typed;
    }
}

TEST(NormalizeSumText, NoNumberPutsTheFocusOnTheEdit)
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* edit = new QLineEdit(QStringLiteral("abc"), &window);
    window.show();
    // Qt gives a widget keyboard focus only in an active window, so hasFocus() would fail without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QString text;
    EXPECT_FALSE(TDBDataModule::NormalizeSumText(edit, text));
    EXPECT_TRUE(edit->hasFocus());
}

TEST(PeriodStartDate, EveryKindFromAGivenToday)
{
    const text::ScopedLocale locale(text::Locale::ukrainian());
    const QDate wednesday(2024, 3, 13);
    const QDate monday(2024, 3, 11);
    const QDate sunday(2024, 3, 17);
    // Kinds 0 to 5 mean today, yesterday, Monday of the week, the first of the month, the first of
    // the year and a fixed 01.01.1990. Sunday 17 March goes back to Monday 11 March, as the week
    // ends on Sunday.
    const struct {
        int kind;
        QDate today;
        const char* expected;
    } cases[] = {
        {0, wednesday, "13.03.2024"}, {1, wednesday, "12.03.2024"}, {1, QDate(2024, 3, 1), "29.02.2024"},
        {2, wednesday, "11.03.2024"}, {2, monday, "11.03.2024"},    {2, sunday, "11.03.2024"},
        {3, wednesday, "01.03.2024"}, {4, wednesday, "01.01.2024"}, {5, wednesday, "01.01.1990"},
        {6, wednesday, "unchanged"},  {-1, wednesday, "unchanged"},
    };
    for (const auto& c : cases) {
        QString text = QStringLiteral("unchanged");
        TDBDataModule::PeriodStartDate(c.kind, text, c.today);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.kind << " " << c.today.toString().toStdString();
    }
}

} // namespace
