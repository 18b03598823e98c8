// The diary: how far each date filter reaches, the six statements, and a rebuild that fails.
#include "data/datamodule_fixture.h"

#include "data/diary.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/os/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(DiaryHorizon, EachFilterOnEachKindOfDay)
{
    // The order matters: diaryFilter takes the period as a plain number, so these values must
    // match the positions it expects. The last case in the table passes -1, which reaches as far
    // as All.
    enum { Today, Tomorrow, Week, Month, Year, All };
    struct Case {
        QDate today;
        int period;
        QDate lastDay;
    };
    // Week ends on the coming Sunday, but a Sunday reaches seven days on, from 27 December to 3
    // January. Month adds 31 minus the day number, so 29 February gives two more days, 2 March.
    // All adds 3650 days, which is why it ends on 28 December and not on the 31st.
    const Case cases[] = {
        {{2026, 12, 21}, Week, {2026, 12, 27}}, // Monday: to Sunday
        {{2026, 12, 22}, Week, {2026, 12, 27}}, {{2026, 12, 23}, Week, {2026, 12, 27}},
        {{2026, 12, 24}, Week, {2026, 12, 27}}, {{2026, 12, 25}, Week, {2026, 12, 27}},
        {{2026, 12, 26}, Week, {2026, 12, 27}}, // Saturday: one day
        {{2026, 12, 27}, Week, {2027, 1, 3}},   // Sunday: to the Sunday after
        {{2026, 4, 30}, Month, {2026, 5, 1}},   // "31 minus the day" in a month of 30
        {{2028, 2, 29}, Month, {2028, 3, 2}},   // end of February in a leap year
        {{2028, 2, 29}, Year, {2028, 12, 31}},  {{2026, 12, 31}, Year, {2026, 12, 31}},
        {{2026, 12, 31}, Today, {2026, 12, 31}}, {{2026, 12, 31}, Tomorrow, {2027, 1, 1}},
        {{2026, 12, 31}, All, {2036, 12, 28}},  {{2026, 12, 31}, -1, {2036, 12, 28}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data::diaryFilter(c.period, "Всі", c.today).lastDay, c.lastDay)
            << c.today.toString(Qt::ISODate).toStdString() << " period " << c.period;
    // A filter has an upper bound but no lower one, and the kind must match as well. The three
    // checks below cover an old event, a wrong kind on a good day, and a good kind one day too
    // late.
    const data::DiaryFilter calls = data::diaryFilter(Today, "Телефонний дзвінок", {2026, 12, 31});
    EXPECT_TRUE(calls.accepts({2020, 1, 1}, "Телефонний дзвінок")) << "events before today stay";
    EXPECT_FALSE(calls.accepts({2026, 12, 31}, "Рахунок до сплати"));
    EXPECT_FALSE(calls.accepts({2027, 1, 1}, "Телефонний дзвінок"));
}

// Fills the database with rows that should produce events next to rows that differ from them in
// one respect, so that a dropped condition in a statement shows up as an extra line.
class Diary : public DataModule {
protected:
    void SetUp() override
    {
        addOwnFirm(3, "Інша");
        // The call text is longer than 30 characters on purpose, as the diary keeps only the first
        // 30 of it.
        exec("INSERT INTO FIRM (F_KEY_ID, F_SNAME, F_TEL1, F_CONTACT1, F_EMAIL1, F_CALL_DATE, F_CALL_TXT) VALUES "
             "(10, 'Світ', '044 1', 'Іван', 'a@svit.ua', '2026-12-20 15:30', "
             "'Передзвонити щодо договору поставки на 2027 рік')");
        // No call date, so this firm gives no phone call event. It serves as the partner of the
        // invoices and the act.
        exec("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (11, 'Мир')");
        // Of the four invoices only this one is listed. The next three are paid, without a due
        // date, and issued by own firm 3.
        exec("INSERT INTO SCHET (S_KEY_ID, S_NUMBER, S_COMP_ID, S_MY_COMP, S_DATE_EX, S_PAID) VALUES "
             "(50, 'Р-1', 11, 1, '2026-12-29', 0)");
        exec("INSERT INTO SCHET (S_KEY_ID, S_NUMBER, S_COMP_ID, S_MY_COMP, S_DATE_EX, S_PAID) VALUES "
             "(51, 'Р-2', 11, 1, '2026-12-29', 1)");
        exec("INSERT INTO SCHET (S_KEY_ID, S_NUMBER, S_COMP_ID, S_MY_COMP, S_PAID) VALUES (52, 'Р-3', 11, 1, 0)");
        exec("INSERT INTO SCHET (S_KEY_ID, S_NUMBER, S_COMP_ID, S_MY_COMP, S_DATE_EX, S_PAID) VALUES "
             "(53, 'Р-4', 11, 3, '2026-12-29', 0)");
        // One contract with two payment dates and neither sum paid gives two events. Its status
        // '+' keeps it out of the status events.
        exec("INSERT INTO DOG (D_KEY_ID, D_NUMBER, D_COMP_ID, D_MY_COMP, D_DDATE, D_DATE1, D_DATE2, D_PAID1, D_PAID2, "
             "D_STATUS) VALUES (40, 'Д-1', 10, 1, '2026-12-01', '2026-12-10', '2027-01-10', 0, 0, '+')");
        // An empty status is listed and a NULL one, as in contract 42 below, is not.
        exec("INSERT INTO DOG (D_KEY_ID, D_NUMBER, D_COMP_ID, D_MY_COMP, D_DDATE, D_STATUS) VALUES "
             "(41, 'Д-2', 10, 1, '2026-12-02', '')");
        exec("INSERT INTO DOG (D_KEY_ID, D_NUMBER, D_COMP_ID, D_MY_COMP, D_DDATE) VALUES (42, 'Д-3', 10, 1, '2026-12-03')");
        exec("INSERT INTO DOG (D_KEY_ID, D_NUMBER, D_COMP_ID, D_MY_COMP, D_DDATE, D_STATUS) VALUES "
             "(43, 'Д-4', 10, 1, '2026-12-04', 'чекаємо')");
        // No status is given here, yet the act is listed, unlike contract 42.
        exec("INSERT INTO RASHOD (R_KEY_ID, R_NUMBER, R_COMP_ID, R_MY_COMP, R_DDATE) VALUES "
             "(60, 'В-1', 11, 1, '2026-12-05')");
        module = create();
    }

    // Puts each event on one line of text, so that a mismatch shows up as a readable difference.
    // The steps pointer may be null, in which case the progress calls are not counted.
    QStringList gathered(int* steps = nullptr)
    {
        QStringList lines;
        for (const data::DiaryEvent& e : data::gatherDiaryEvents(*module, [steps] { if (steps) ++*steps; }))
            lines << QStringLiteral("%1|%2|%3|%4|%5").arg(e.due.toString("dd.MM.yyyy"), e.kind, e.company, e.details)
                         .arg(e.sourceKey);
        return lines;
    }

    std::unique_ptr<TDBDataModule> module;
};

TEST_F(Diary, TheSixStatementsOnTheCurrentOwnFirm)
{
    int steps = 0;
    // The events come statement by statement and are not sorted by date: the invoice due on 29
    // December stands before the contract due on the 10th.
    EXPECT_EQ(gathered(&steps).join("\n").toStdString(), QStringList({
                                    "20.12.2026|Телефонний дзвінок|Світ|Передзвонити щодо договору пос|10",
                                    "29.12.2026|Рахунок до сплати|Мир|Р-1|50",
                                    "10.12.2026|Договір перша сума|Світ|Д-1|40",
                                    "10.01.2027|Договір друга сума|Світ|Д-1|40",
                                    "02.12.2026|Статус договору|Світ|Д-2. Статус: |41",
                                    "04.12.2026|Статус договору|Світ|Д-4. Статус: чекаємо|43",
                                    "05.12.2026|Статус акту/вид.|Мир|В-1. Статус: |60",
                                }).join("\n").toStdString())
        << "a paid invoice, one without a due date, another own firm's and a NULL status are not listed";
    // Progress is reported once per statement, not per event: seven events, six steps.
    EXPECT_EQ(steps, 6);
}

// Gathering and replacing are separate calls. A statement that fails throws out of
// gatherDiaryEvents before replaceDiaryEvents could touch the data set, so the user keeps the
// seven old events.
TEST_F(Diary, AFailedRebuildKeepsThePreviousDiary)
{
    dataset::MemoryDataSet& events = *module->EventsClientDataSet;
    data::replaceDiaryEvents(events, data::gatherDiaryEvents(*module, {}));
    ASSERT_EQ(events.recordCount(), 7);
    // fieldByName reads the current record, which after the replacement is the phone call: its
    // text is cut to 30 characters and its telephone is that of firm 10.
    EXPECT_EQ(events.fieldByName("DETAILS").asString().size(), 30);
    EXPECT_EQ(events.fieldByName("COMP_TEL").asString(), "044 1");
    // Without this column the statement for the second contract sum can't run, while the three
    // before it still do.
    exec("ALTER TABLE DOG DROP D_DATE2");
    int steps = 0;
    EXPECT_ANY_THROW(data::gatherDiaryEvents(*module, [&] { ++steps; }));
    // A step is reported only after its statement has succeeded, so a failure in the fourth leaves
    // the count at three.
    EXPECT_EQ(steps, 3) << "it failed in the fourth statement";
    EXPECT_EQ(events.recordCount(), 7);
}

} // namespace
