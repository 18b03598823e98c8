/*
 * Checks how document numbers are drawn from counters kept in the database. A main counter is
 * advanced first and the new value is put into the own firm's template, while a counter inside a
 * contract gives its value and then advances. Each draw is stored at once, so the tests also read
 * the tables.
 */
#include "mainwindowfixture.h"

#include "platform/ui/reportederror.h"

namespace {

class MainWindowNumbering : public MainWindowTest {};

TEST_F(MainWindowNumbering, NumbersComeFromTheCurrentOwnFirmsCountersAndTemplates)
{
    // The counter holds the last number given, so 41 makes the next one 42, and the template turns
    // it into "42/2024".
    exec(QStringLiteral("UPDATE MY_FIRM SET M_ST_SCHET = 41, M_NF_SCHET = '_номер_/_год_' WHERE M_KEY_ID = 1"));
    exec(QStringLiteral("UPDATE MY_FIRM SET M_ST_SCHET = 7 WHERE M_KEY_ID = 2"));
    open();

    EXPECT_EQ(form->NextSchetNumber(), QStringLiteral("42/2024"));
    EXPECT_EQ(form->NextSchetNumber(), QStringLiteral("43/2024"));
    EXPECT_EQ(form->NextDogNumber(), QStringLiteral("1"));
    // Moving to the other own firm switches counters: 7 gives 8, without a template.
    ASSERT_TRUE(module->MyFirmQuery->locate(QStringLiteral("M_KEY_ID"), db::Value(2)));
    EXPECT_EQ(form->NextSchetNumber(), QStringLiteral("8"));
    // Two draws took 41 to 43; the draw for firm 2 left it alone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT M_ST_SCHET FROM MY_FIRM WHERE M_KEY_ID = 1")).toInt(), 43);
}

TEST_F(MainWindowNumbering, AWindowLeftOpenOverNewYearNumbersWithTheNewDate)
{
    exec(QStringLiteral("UPDATE MY_FIRM SET M_NF_SCHET = '_номер_/_день_._месяц_/_квартал_/_год_' WHERE M_KEY_ID = 1"));
    clock.set(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
    open();

    EXPECT_EQ(form->NextSchetNumber(), QStringLiteral("1/31.12/4/2024"));
    clock.set(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 1)));
    // Only the date parts change: the quarter goes from 4 to 1, day and month have no leading
    // zero, and the counter runs on to 2.
    EXPECT_EQ(form->NextSchetNumber(), QStringLiteral("2/1.1/1/2025"));
}

TEST_F(MainWindowNumbering, SubCountersGiveTheValueBeforeTheAdvance)
{
    addFirm(1, QStringLiteral("Альфа"));
    exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_DDATE, D_COMP_ID, D_NUMBER, D_LAST_SCH) "
                        "VALUES (5, 1, '2024-02-01', 1, '12', 2)"));
    open();
    ASSERT_FALSE(module->DogQuery->isEmpty());

    EXPECT_EQ(form->NextDogSchetIndex(), 2);
    EXPECT_EQ(form->NextDogSchetIndex(), 3);
    EXPECT_EQ(form->NextDogRashodIndex(), 0);
    // Draws of 2 and 3 leave 4 stored, the next value to give.
    EXPECT_EQ(scalar(QStringLiteral("SELECT D_LAST_SCH FROM DOG WHERE D_KEY_ID = 5")).toInt(), 4);
}

TEST_F(MainWindowNumbering, AFailedDrawIsReportedAsAWriteAndEndsTheCommand)
{
    open();
    // Another workstation holds the own firm's row: the draw cannot wait forever here, so the
    // test takes the row away instead and the draw finds nothing to advance.
    exec(QStringLiteral("DELETE FROM MY_FIRM WHERE M_KEY_ID = 1"));
    messages.answer(ui::mrOk);
    try {
        form->NextSchetNumber();
        ADD_FAILURE() << "a number was drawn";
    } catch (const std::exception& e) {
        // Shown once here; the application's error handler shows nothing more.
        EXPECT_TRUE(ui::isReported(e));
    }
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.last().type, ui::mtError);
}

} // namespace
