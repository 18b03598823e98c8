/*
 * Checks the window that moves payment orders from PDRAFT to the archive table ARC_PDT, and the
 * move function beneath it. The tests insert orders by SQL, queue the answers to the expected
 * message boxes, press a button through its handler and then compare the keys left in both tables.
 * The clock is fixed, since the window derives its default date from it. The move has to be all or
 * nothing: a refused insert or a write from elsewhere must leave the orders live, and one test
 * calls moveOrdersToArchive directly to place such a write in the middle.
 */
#include "documents/archivedraftsform.h"
#include "documentsfixture.h"

#include "data/pdraftarchive.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "support/fakehost.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <map>

namespace {

// Every column an archived order keeps, with the value of order `key`: (archive column, order column).
const std::pair<const char*, const char*> CopiedColumns[] = {
    {"A_MY_COMP", "P_MY_COMP"},       {"A_MF_LNAME", "P_MF_LNAME"},   {"A_MF_CODE", "P_MF_CODE"},
    {"A_MF_ACCOUNT", "P_MF_ACCOUNT"}, {"A_MF_ACCOUNT2", "P_MF_ACCOUNT2"}, {"A_MF_BANK", "P_MF_BANK"},
    {"A_MF_MFO", "P_MF_MFO"},         {"A_MF_CURRENCY", "P_MF_CURRENCY"}, {"A_DDATE", "P_DDATE"},
    {"A_NUMBER", "P_NUMBER"},         {"A_COMP_ID", "P_COMP_ID"},     {"A_ACC_ID", "P_ACC_ID"},
    {"A_F_LNAME", "P_F_LNAME"},       {"A_F_B_CODE", "P_F_B_CODE"},   {"A_F_ACCOUNT", "P_F_ACCOUNT"},
    {"A_F_BANK", "P_F_BANK"},         {"A_F_MFO", "P_F_MFO"},         {"A_TOTAL", "P_TOTAL"},
    {"A_DATE_WRD", "P_DATE_WRD"},     {"A_TOTAL_WRD", "P_TOTAL_WRD"}, {"A_USAGE1", "P_USAGE1"},
    {"A_USAGE2", "P_USAGE2"},         {"A_USAGE3", "P_USAGE3"},       {"A_USAGE4", "P_USAGE4"},
    {"A_USAGE5VAT", "P_USAGE5VAT"},   {"A_USAGEALL", "P_USAGEALL"},   {"A_VAT_VAL", "P_VAT_VAL"},
    {"A_VAT_IS", "P_VAT_IS"},         {"A_BUDGET", "P_BUDGET"},       {"A_IS_PRINTED", "P_IS_PRINTED"},
    {"A_IS_EXPORTED", "P_IS_EXPORTED"}, {"A_NOTES", "P_NOTES"},       {"A_USERNAME", "P_USERNAME"},
};

// Compared word for word with the message shown, including the unusual order of the line break
// characters.
const QString MoveWarning = QStringLiteral(
    "В архів будуть переміщені всі доручення з датою по вказану включно.\n\rПісля цього, їх не можна буде "
    "відновити, а лише переглядати в даному вікні.\n\rПродовжити?");

// The archive window on the test's database, on 15 June 2026; own firm 2 has orders too.
class PaymentOrderArchive : public DocumentsTest {
protected:
    PaymentOrderArchive()
    {
        // The second own firm is added before the data module is created on the same database.
        addOwnFirm(2, QStringLiteral("Друга"));
        module = create();
    }

    // An order of the own firm on the day (and time), every column filled after its key.
    void addOrder(int key, int ownFirm, const QDateTime& when)
    {
        // Texts and sums are built from the key, so a value copied into the wrong column or from
        // the wrong order shows up: key 7 gives number N7, total 107 and notes that end in 7. The
        // firm and bank fields are constants that differ from one another.
        exec(QStringLiteral(
                 "INSERT INTO PDRAFT (P_KEY_ID, P_MY_COMP, P_DDATE, P_NUMBER, P_COMP_ID, P_ACC_ID, P_TOTAL, "
                 "P_DATE_WRD, P_TOTAL_WRD, P_USAGE1, P_USAGE2, P_USAGE3, P_USAGE4, P_USAGE5VAT, P_USAGEALL, "
                 "P_VAT_VAL, P_VAT_IS, P_BUDGET, P_IS_PRINTED, P_IS_EXPORTED, P_NOTES, P_USERNAME, P_MF_LNAME, "
                 "P_MF_CODE, P_MF_ACCOUNT, P_MF_ACCOUNT2, P_MF_BANK, P_MF_MFO, P_MF_CURRENCY, P_F_LNAME, "
                 "P_F_B_CODE, P_F_ACCOUNT, P_F_BANK, P_F_MFO) VALUES (:K, :F, :D, 'N' || :K, 1, 11, 100 + :K, "
                 "'дата ' || :K, 'сума ' || :K, 'р1 ' || :K, 'р2 ' || :K, 'р3 ' || :K, 'р4 ' || :K, ' ПДВ=' || :K, "
                 "'все ' || :K, :K, 1, 0, 2, 3, 'прим ' || :K, 'автор', 'ТОВ Наша', '12345678', '2600100', "
                 "'2600199', 'Банк перший', '300001', 'USD', 'ТОВ Альфа', '11111111', '2600111', 'Банк А', "
                 "'300002')"),
             {{"K", key}, {"F", ownFirm}, {"D", db::Timestamp::fromDateTime(when)}});
    }
    // A plain day means midnight, the lower edge of that day; tests that need a later hour pass a
    // QDateTime.
    void addOrder(int key, int ownFirm, QDate day) { addOrder(key, ownFirm, QDateTime(day, QTime(0, 0))); }

    // Takes the first column of each row as an integer, in the order the query returns.
    std::vector<int> keys(const QString& sql)
    {
        std::vector<int> found;
        for (const auto& row : rows(sql))
            found.push_back(row[0].toInt());
        return found;
    }
    std::vector<int> live() { return keys(QStringLiteral("SELECT P_KEY_ID FROM PDRAFT ORDER BY P_KEY_ID")); }
    // The archived orders by the key of the order they were (their numbers are "N" + key).
    std::vector<int> archived()
    {
        // The archive is not asked for the old key, so the key is cut out of the number. The cast
        // makes the sort numeric, and N10 would come after N9.
        return keys(QStringLiteral("SELECT CAST(SUBSTRING(A_NUMBER FROM 2) AS INTEGER) FROM ARC_PDT ORDER BY 1"));
    }

    std::unique_ptr<TArchiveDraftsForm> window() { return std::make_unique<TArchiveDraftsForm>(*module, host); }

    // Declared ahead of the module, the clock and the host outlive it when the fixture is
    // destroyed.
    os::ScopedClock clock{QDateTime(QDate(2026, 6, 15), QTime(9, 0))};
    testsupport::FakeHost host;
    std::unique_ptr<TDBDataModule> module;
};

// Order 3 is dated 17:30 on the last day, so the range has to reach to the end of that day and not
// stop at its midnight. Order 5 is old enough but belongs to own firm 2.
TEST_F(PaymentOrderArchive, TheDefaultDateMovesTheOwnFirmsOrdersUpToTheFirstOfJanuaryInclusive)
{
    addOrder(1, 1, QDate(2025, 12, 31));
    addOrder(2, 1, QDate(2026, 1, 1));
    addOrder(3, 1, QDateTime(QDate(2026, 1, 1), QTime(17, 30)));
    addOrder(4, 1, QDate(2026, 1, 2));
    addOrder(5, 2, QDate(2025, 6, 1));
    // The journal is open before the move, so the count further down can show that it was read
    // again: order 4 is what remains for own firm 1.
    module->PDraftQuery->open();
    auto form = window();
    // The first of January of the current year, taken from the fixed clock of 15 June 2026.
    EXPECT_EQ(form->DateEdit->text(), QStringLiteral("01.01.2026"));
    messages.answer(ui::mrYes);
    form->MoveToArchiveBtnClick();
    ASSERT_EQ(messages.messages().size(), 1u) << messages.texts().join('|').toStdString();
    EXPECT_EQ(messages.last().text, MoveWarning);
    EXPECT_EQ(archived(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(live(), (std::vector<int>{4, 5})) << "a later order and another own firm's stay";
    EXPECT_EQ(TDBDataModule::CountRecords(module->PDraftQuery), 1) << "the journal read again";
    EXPECT_FALSE(form->ProgressBarOperations->isVisible());
    EXPECT_FALSE(module->ArcPDraftQuery->isActive()) << "the archive list is read only when asked for";
}

TEST_F(PaymentOrderArchive, AnArchivedOrderKeepsEveryColumn)
{
    addOrder(7, 1, QDate(2025, 3, 4));
    // The values are read before the move, because the row is gone from PDRAFT afterwards.
    std::map<QString, QString> original;
    for (const auto& [archiveColumn, orderColumn] : CopiedColumns)
        original[QLatin1String(archiveColumn)] =
            scalar(QStringLiteral("SELECT %1 FROM PDRAFT").arg(QLatin1String(orderColumn))).toString();
    auto form = window();
    messages.answer(ui::mrYes);
    form->MoveToArchiveBtnClick();
    for (const auto& [column, value] : original)
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM ARC_PDT").arg(column)).toString(), value) << column.toStdString();
    // A literal check beside the comparison: two empty values would also be equal.
    EXPECT_EQ(scalar(QStringLiteral("SELECT A_MF_CURRENCY FROM ARC_PDT")).toString(), QStringLiteral("USD"));
}

// The one order is dated 31 December 2025, so 30.12.2025 is the nearest date that leaves the range
// empty. A bad date is refused before the warning is asked; an empty range is found after the
// warning has been answered Yes.
TEST_F(PaymentOrderArchive, NothingMovesOnNoABadDateOrAnEmptyRange)
{
    addOrder(1, 1, QDate(2025, 12, 31));
    struct Case {
        const char* what;
        QString date;
        int answer; // to the warning; 0 when none is asked
        QString told;
    };
    const Case cases[] = {
        {"the warning answered No", QStringLiteral("01.01.2026"), ui::mrNo, QString()},
        {"a date that is none", QStringLiteral("32.01.2026"), 0, QStringLiteral("'32.01.2026' не є правильною датою.")},
        {"a text", QStringLiteral("вчора"), 0, QStringLiteral("'вчора' не є правильною датою.")},
        {"no order up to the date", QStringLiteral("30.12.2025"), ui::mrYes, QStringLiteral("Список пустий. Виберіть іншу дату")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = window();
        form->DateEdit->setText(c.date);
        // The answers are queued in the order of the boxes: first the warning, then the notice.
        if (c.answer)
            messages.answer(c.answer);
        if (!c.told.isEmpty())
            messages.answer(ui::mrOk);
        form->MoveToArchiveBtnClick();
        if (!c.told.isEmpty())
            EXPECT_EQ(messages.last().text, c.told);
        // This gives one message for the No and for each bad date, and two for the empty range.
        EXPECT_EQ(messages.messages().size(), (c.answer ? 1u : 0u) + (c.told.isEmpty() ? 0u : 1u));
        EXPECT_EQ(live(), (std::vector<int>{1}));
        EXPECT_TRUE(archived().empty());
        // The recorder is shared by the cases, so the count has to start again from nothing.
        messages.clear();
    }
}

// The trigger refuses N4, which comes after three orders that can be inserted. Finding the archive
// empty afterwards proves that these were rolled back too.
TEST_F(PaymentOrderArchive, AFailureMidMoveLeavesEveryOrderLive)
{
    for (int key = 1; key <= 5; ++key)
        addOrder(key, 1, QDate(2025, 5, key));
    exec(QStringLiteral("CREATE EXCEPTION NO_ARCHIVE 'архів недоступний'"));
    exec(QStringLiteral("CREATE TRIGGER ARC_PDT_REFUSE FOR ARC_PDT BEFORE INSERT AS BEGIN "
                        "IF (NEW.A_NUMBER = 'N4') THEN EXCEPTION NO_ARCHIVE; END"));
    auto form = window();
    // Yes goes to the warning, OK to the error message that follows the refused insert.
    messages.answer(ui::mrYes).answer(ui::mrOk);
    form->MoveToArchiveBtnClick();
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Помилка запису до бази даних."))) << messages.last().text.toStdString();
    EXPECT_EQ(live(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(archived().empty());
    EXPECT_FALSE(form->ProgressBarOperations->isVisible());
}

// Another workstation's write, committed once the move has copied its first block.
struct WriteDuringTheMove {
    const char* what;
    // Run once through the fixture's exec while the move's own transaction is still open.
    QString sql;
    data::ArchiveMoveOutcome outcome;
    // The keys expected in the two tables after the transaction has ended, with the other write
    // counted in.
    std::vector<int> live;
    std::vector<int> archived;
};

// The move works on a snapshot, so an order inserted after its start is not seen and stays live. A
// changed or deleted order collides with the move, which then gives up as a whole: after the
// deletion of 3, orders 1 and 2 are live and the archive is empty.
TEST_F(PaymentOrderArchive, AnotherWorkstationsWriteDuringTheMoveNeverLeavesAnOrderHalfMoved)
{
    const WriteDuringTheMove cases[] = {
        {"an order added to the range stays live",
         QStringLiteral("INSERT INTO PDRAFT (P_KEY_ID, P_MY_COMP, P_DDATE, P_NUMBER) VALUES (9, 1, '2025-05-09', 'N9')"),
         data::ArchiveMoveOutcome::Moved, {9}, {1, 2, 3}},
        {"an order changed stops the move", QStringLiteral("UPDATE PDRAFT SET P_NOTES = 'змінено' WHERE P_KEY_ID = 2"),
         data::ArchiveMoveOutcome::ChangedMeanwhile, {1, 2, 3}, {}},
        {"an order deleted stops the move", QStringLiteral("DELETE FROM PDRAFT WHERE P_KEY_ID = 3"),
         data::ArchiveMoveOutcome::ChangedMeanwhile, {1, 2}, {}},
    };
    for (const WriteDuringTheMove& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so each starts from the same three orders.
        exec(QStringLiteral("DELETE FROM PDRAFT"));
        for (int key = 1; key <= 3; ++key)
            addOrder(key, 1, QDate(2025, 5, key));
        data::ArchiveMoveProgress progress;
        // The progress callback may come more than once, and a second insert of key 9 would fail.
        bool written = false;
        progress.copied = [&](int) {
            if (!written)
                exec(c.sql);
            written = true;
        };
        {
            // The inner block ends the transaction before the tables are compared. Without the
            // commit, leaving it drops whatever the move had done.
            db::Transaction move(module->MainDatabase, db::TransactionOptions::writingSnapshot());
            db::TransactionGuard write(move);
            const data::ArchiveMoveResult result =
                data::moveOrdersToArchive(module->MainDatabase, move, 1, QDate(2026, 1, 1), progress);
            EXPECT_EQ(result.outcome, c.outcome);
            // Committed for Moved alone; with ChangedMeanwhile the copied rows must not survive.
            if (result.outcome == data::ArchiveMoveOutcome::Moved)
                write.commit();
        }
        EXPECT_EQ(live(), c.live);
        EXPECT_EQ(archived(), c.archived);
        exec(QStringLiteral("DELETE FROM ARC_PDT"));
    }
}

TEST_F(PaymentOrderArchive, TheListOpensWhenAskedForAndClearingEmptiesEveryOwnFirmsArchive)
{
    addOrder(1, 1, QDate(2025, 1, 5));
    addOrder(2, 2, QDate(2025, 1, 6));
    // The archive is filled by SQL, without the move, because this test needs rows of two own
    // firms.
    exec(QStringLiteral("INSERT INTO ARC_PDT (A_MY_COMP, A_NUMBER, A_TOTAL) SELECT P_MY_COMP, P_NUMBER, P_TOTAL FROM PDRAFT"));
    exec(QStringLiteral("DELETE FROM PDRAFT"));
    auto form = window();
    EXPECT_FALSE(module->ArcPDraftQuery->isActive());
    EXPECT_EQ(form->ArcDraftsDBGrid->columns().size(), 31u);
    // The bold button tells the user that the list has not been read yet; reading it takes the
    // bold away.
    EXPECT_TRUE(form->UploadBtn->font().bold());
    form->UploadBtnClick();
    EXPECT_EQ(TDBDataModule::CountRecords(module->ArcPDraftQuery), 2) << "every own firm's";
    EXPECT_FALSE(form->UploadBtn->font().bold());

    // Closed on purpose: a click on a column title has to open the list as well as sort it. Column
    // 2 sorts by A_TOTAL.
    module->ArcPDraftQuery->close();
    form->ArcDraftsDBGridTitleClick(2);
    EXPECT_TRUE(module->ArcPDraftQuery->isActive());
    EXPECT_EQ(form->ArcDraftsDBGrid->boldTitle(), 2);
    EXPECT_TRUE(module->ArcPDraftQuery->sql().endsWith(QStringLiteral("A_TOTAL"))) << module->ArcPDraftQuery->sql().toStdString();

    // The No comes first and must leave both rows, so that the Yes below has something to clear.
    messages.answer(ui::mrNo);
    form->ClearArchiveBtnClick();
    EXPECT_EQ(archived().size(), 2u);
    messages.answer(ui::mrYes);
    form->ClearArchiveBtnClick();
    EXPECT_EQ(messages.last().text, QStringLiteral("Архів буде очищено повністю!\n\rПродовжити?"));
    EXPECT_TRUE(archived().empty());
    // The list was open before the clearing and stays open, now without rows.
    EXPECT_TRUE(module->ArcPDraftQuery->isActive());
    EXPECT_TRUE(module->ArcPDraftQuery->isEmpty());

    form->done(ui::mrOk);
    EXPECT_FALSE(module->ArcPDraftQuery->isActive()) << "closed with the window";
}

} // namespace
