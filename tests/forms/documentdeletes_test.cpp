/*
 * Deletes invoices and firms through the form commands and checks the questions asked, the rows
 * that go and the row the list stands on afterwards. The tests insert their rows before creating
 * the module, then queue the user's answers in messages before running a command, because the
 * questions are answered from that queue. Documents that refer to the doomed rows bring a warning
 * ahead of the final question, so such a case needs two answers.
 */
#include "forms/documentdeletes.h"
#include "documents/documentsfixture.h"

#include "platform/ui/errorhandler.h"

namespace {

using data::DocKind;

class JournalDeletes : public DocumentsTest {};

// After a delete the list looks for the deleted key minus one, and falls back to its first row if
// that key is absent.
TEST_F(JournalDeletes, TheListStandsOnTheKeyOneLessOrOnItsFirstRow)
{
    addInvoice(3, QStringLiteral("3"), 2);
    addInvoice(5, QStringLiteral("5"), 1, QDate(2024, 5, 2));
    addInvoice(6, QStringLiteral("6"), 1, QDate(2024, 5, 3));
    auto module = create();
    dataset::QueryDataSet* invoices = module->SchetQuery;
    const struct {
        int standOn;
        data::KeyList keys;
        int answer;
        int standsOn; // after the command; 0: the list is empty
        int left;
    } cases[] = {
        {6, {6}, ui::mrNo, 6, 3},    // No: nothing goes
        {6, {6}, ui::mrYes, 5, 2},   // the key one less is there
        {3, {3}, ui::mrYes, 5, 1},   // key 2 is not: the first row
        {5, {5}, ui::mrYes, 0, 0},   // the only row: an empty list
    };
    // The cases run in order on one list, and each starts from what the one before left: keys 3,
    // 5, 6, then 3, 5, then 5. Deleting 6 finds 5. Deleting 3 looks for 2, which does not exist,
    // and lands on the first row, again 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standOn);
        ASSERT_TRUE(invoices->locate(QStringLiteral("S_KEY_ID"), db::Value(c.standOn)));
        messages.answer(c.answer);
        // The command returns true only for the cases answered Yes, so a caller can tell a refusal
        // from a delete.
        EXPECT_EQ(forms::DeleteDocumentsCommand(*module, DocKind::Schet, c.keys), c.answer == ui::mrYes);
        ASSERT_EQ(messages.messages().size(), 1) << "nothing refers to them: no warning";
        EXPECT_EQ(messages.last().text, QStringLiteral("Відновлення буде неможливе! \n\rСтерти?"));
        EXPECT_EQ(messages.last().type, ui::mtConfirmation);
        // Emptied for each case, so that the size check above counts the messages of one command.
        messages.clear();
        EXPECT_EQ(currentKey(invoices, "S_KEY_ID"), c.standsOn);
        EXPECT_EQ(count(QStringLiteral("SCHET")), c.left);
    }
    EXPECT_EQ(count(QStringLiteral("SCHET_T")), 0) << "the lines went with their invoices";
}

TEST_F(JournalDeletes, TheWarningListsWhatGoesWithTheInvoices)
{
    addInvoice(4, QStringLiteral("4"), 1);
    // This document and the NALOGIN row below point at invoice 4 through their SCHET_KEY columns,
    // which is what makes the command warn.
    exec(QStringLiteral("INSERT INTO RASHOD (R_KEY_ID, R_NUMBER, R_DDATE, R_TOTAL, R_SCHET_KEY) "
                        "VALUES (9, 'В-9', '2024-05-02', 12, 4)"));
    exec(QStringLiteral("INSERT INTO RASHOD_T (RT_RASHOD) VALUES (9)"));
    exec(QStringLiteral("INSERT INTO NALOGIN (NIN_KEY_ID, NIN_NUMBER, NIN_DDATE, NIN_TOTAL, NIN_SCHET_KEY) "
                        "VALUES (2, 'ВХ-2', '2024-05-03', 12, 4)"));
    auto module = create();
    // The count is 2, one RASHOD and one NALOGIN row; the RASHOD_T line is not counted as a
    // document. The list gives the RASHOD row first, with tabs between the parts and dates as
    // day.month.year.
    const QString warning = QStringLiteral(
        "В програмі є документи, що посилаються на рахунки, які намагаєтесь стерти. \n\r\n\r"
        "1. Всього документів: \"2\".\n\r\n\r"
        "2. Перелік документів : (знаходиться в буфері обміну. Ctrl+V для вставки)"
        "\r\nВидаткова: \t№ В-9\tДата: 02.05.2024\tСума: 12"
        "\r\nНакладна: \t№ ВХ-2\tДата: 03.05.2024\tСума: 12.\n\r\n\r"
        "Ці документи будуть стерті разом з рахунками.\r\nСтерти рахунки все одно?");

    // No to the warning: no question follows, nothing goes.
    messages.answer(ui::mrNo);
    EXPECT_FALSE(forms::DeleteDocumentsCommand(*module, DocKind::Schet, {4}));
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.last().text, warning);
    EXPECT_EQ(messages.last().type, ui::mtWarning);
    EXPECT_EQ(count(QStringLiteral("RASHOD")), 1);

    // Yes to both: the invoice, its lines and what the warning named.
    messages.clear();
    // The first answer goes to the warning and the second to the usual question.
    messages.answer(ui::mrYes).answer(ui::mrYes);
    EXPECT_TRUE(forms::DeleteDocumentsCommand(*module, DocKind::Schet, {4}));
    EXPECT_EQ(messages.messages().size(), 2);
    // Counts cannot be negative, so a sum of 0 proves that all five tables are empty.
    EXPECT_EQ(count(QStringLiteral("SCHET")) + count(QStringLiteral("SCHET_T")) + count(QStringLiteral("RASHOD")) +
                  count(QStringLiteral("RASHOD_T")) + count(QStringLiteral("NALOGIN")),
              0);
}

TEST_F(JournalDeletes, AFailedDeleteLeavesTheListWhereItWas)
{
    addInvoice(3, QStringLiteral("3"));
    addInvoice(5, QStringLiteral("5"), 0, QDate(2024, 5, 2));
    exec(QStringLiteral("CREATE EXCEPTION KEEP_INVOICES 'рахунки не стирати'"));
    // The trigger makes the server refuse to delete an invoice, so the failure comes after the
    // user has agreed.
    exec(QStringLiteral("CREATE TRIGGER SCHET_BD FOR SCHET ACTIVE BEFORE DELETE AS BEGIN EXCEPTION KEEP_INVOICES; END"));
    auto module = create();
    ASSERT_TRUE(module->SchetQuery->locate(QStringLiteral("S_KEY_ID"), db::Value(5)));
    // A row added meanwhile shows only if the list were reopened.
    addInvoice(7, QStringLiteral("7"), 0, QDate(2024, 5, 3));
    // Yes answers the question, OK closes the error message.
    messages.answer(ui::mrYes).answer(ui::mrOk);
    // ui::guarded reports the failure and returns false. Exactly two messages are expected, so the
    // delete must not show the error as well.
    EXPECT_FALSE(ui::guarded([&] { forms::DeleteSchets(*module, {5}); }));
    ASSERT_EQ(messages.messages().size(), 2) << "the question and the error, once";
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("рахунки не стирати")));
    EXPECT_EQ(currentKey(module->SchetQuery, "S_KEY_ID"), 5);
    // Invoices 3 and 5 only: a reopened list would also show invoice 7 and count 3.
    EXPECT_EQ(module->SchetQuery->recordCount(), 2);
}

TEST_F(JournalDeletes, FirmsGoWithTheirDocumentsButPaymentOrdersOnceTheUserAgrees)
{
    addInvoice(4, QStringLiteral("4"), 2);
    exec(QStringLiteral("INSERT INTO PDRAFT (P_KEY_ID, P_NUMBER, P_DDATE, P_TOTAL, P_COMP_ID) "
                        "VALUES (1, '1', '2024-05-01', 5, 1)"));
    exec(QStringLiteral("INSERT INTO FIRM_BNK (FB_KEY_ID, FB_COMP_ID) VALUES (1, 1)"));
    auto module = create();
    ASSERT_TRUE(module->FirmQuery->locate(QStringLiteral("F_KEY_ID"), db::Value(2)));
    // 150 names of 10 characters: the question shows the first 1000.
    QString names;
    // Numbers below 100 are padded to two digits, as in "Фірма 07, ", which is 10 characters. From
    // 100 on the text has 11, and left(10) drops the final space, so 150 names always make 1500
    // characters.
    for (int i = 0; i < 150; ++i)
        names += QStringLiteral("Фірма %1, ").arg(i, 2, 10, QLatin1Char('0')).left(10);
    ASSERT_EQ(names.size(), 1500);

    messages.answer(ui::mrYes).answer(ui::mrYes);
    // The keys choose what is deleted, while the names serve the question: one key goes with 150
    // made-up names here.
    EXPECT_TRUE(forms::DeleteFirms(*module, {1}, names));
    ASSERT_EQ(messages.messages().size(), 2);
    EXPECT_TRUE(messages.messages()[0].text.startsWith(
        QStringLiteral("В програмі є документи, що посилаються на фірми, які намагаєтесь стерти. \n\r\n\r"
                       "1. Всього документів: \"2\".")));
    EXPECT_TRUE(messages.messages()[0].text.endsWith(
        QStringLiteral(".\n\r\n\rСтерти разом з документами? (залишаться лише плат. доручення)")));
    EXPECT_EQ(messages.last().text, QStringLiteral("Стерти фірми: ") + names.left(1000) + QStringLiteral("  ... ?"));
    EXPECT_EQ(count(QStringLiteral("FIRM")), 1);
    EXPECT_EQ(count(QStringLiteral("SCHET")) + count(QStringLiteral("SCHET_T")) + count(QStringLiteral("FIRM_BNK")), 0);
    // The payment order stays although its P_COMP_ID names the deleted firm, as the warning
    // promised.
    EXPECT_EQ(count(QStringLiteral("PDRAFT")), 1);
    EXPECT_EQ(currentKey(module->FirmQuery, "F_KEY_ID"), 1 + 1) << "key 1 is gone: the list's first row";
}

} // namespace
