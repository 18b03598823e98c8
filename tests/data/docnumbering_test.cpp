/*
 * Checks how document numbers are built and drawn. The first two tests cover the pure text
 * functions that fill a template or add a suffix. The rest run on a test database, where a draw
 * advances a counter in MY_FIRM, or in the contract or invoice that a document is made from, and
 * returns the number built from the new value. They set counters and templates by SQL, draw, and
 * read the counters back, including after a rollback, a missing row and a competing change from
 * another connection.
 */
#include "data/docnumberformat.h"
#include "data/docnumbering.h"
#include "support/concurrentchange.h"
#include "support/testdatabase.h"

#include <chrono>

using data::MasterKind;
using data::NumberedKind;
using namespace testing_support;

namespace {

TEST(DocNumberFormat, EveryPlaceholderAndTheTextAroundThem)
{
    // An empty template gives the bare number. Day and month are written without a leading zero,
    // and the quarter changes between 31 March (1) and 1 April (2). A placeholder may occur more
    // than once, and text that is not a placeholder stays as it is.
    struct {
        const char* number;
        const char* numberTemplate;
        QDate date;
        const char* result;
    } cases[] = {
        {"1", "", QDate(2004, 3, 5), "1"},
        {"42", "_номер_-_месяц_/_год_", QDate(2004, 3, 5), "42-3/2004"},
        {"17", "_номер_/_год_", QDate(2004, 12, 31), "17/2004"},
        {"7", "_день_._месяц_._год_ №_номер_", QDate(2004, 3, 5), "5.3.2004 №7"},
        {"7", "К_квартал_-_номер_", QDate(2004, 10, 1), "К4-7"},
        {"7", "К_квартал_-_номер_", QDate(2004, 3, 31), "К1-7"},
        {"7", "К_квартал_-_номер_", QDate(2004, 4, 1), "К2-7"},
        {"3", "_номер_/_номер_", QDate(2004, 3, 5), "3/3"},
        // No counter in the template: the same text for every document of the day.
        {"8", "РАХ-_день_", QDate(2004, 3, 5), "РАХ-5"},
        // Placeholders are case-sensitive.
        {"8", "_НОМЕР_-_номер_", QDate(2004, 3, 5), "_НОМЕР_-8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::formatDocNumber(QString::fromUtf8(c.number), QString::fromUtf8(c.numberTemplate), c.date),
                  QString::fromUtf8(c.result))
            << c.numberTemplate;
}

TEST(DocNumberFormat, AfterAMasterAndForACorrection)
{
    EXPECT_EQ(data::numberAfterMaster(QStringLiteral("12"), 3), QStringLiteral("12-3"));
    EXPECT_EQ(data::correctionNumber(QStringLiteral("15/2004")), QStringLiteral("15/2004-К"));
}

// Works on the own firm that the test database already contains. Its key is read once in the
// constructor, before a test body runs.
class DocNumbering : public DatabaseTest {
protected:
    DocNumbering() { firm = scalar(QStringLiteral("SELECT M_KEY_ID FROM MY_FIRM")).toInt(); }

    // A column name can't be a bound parameter, so it is put into the SQL text. The key is bound
    // as usual.
    db::Value firmColumn(const QString& column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM MY_FIRM WHERE M_KEY_ID = :K").arg(column), {{"K", firm}});
    }

    // The default date gives month 3 and year 2004 wherever a template asks for them.
    QString draw(NumberedKind kind, QDate date = QDate(2004, 3, 5))
    {
        return data::drawOwnFirmNumber(attachment, firm, kind, date).number;
    }

    int firm = 0;
};

TEST_F(DocNumbering, ANewFirmWithAnEmptyCounterAndTemplateGivesOne)
{
    // Both columns are NULL, as before the first document: a NULL counter counts as 0 and a NULL
    // template gives the number alone.
    exec(QStringLiteral("UPDATE MY_FIRM SET M_ST_SCHET = NULL, M_NF_SCHET = NULL"));
    const auto drawn = data::drawOwnFirmNumber(attachment, firm, NumberedKind::Schet, QDate(2004, 3, 5));
    EXPECT_EQ(drawn.counter, 1);
    EXPECT_EQ(drawn.number, QStringLiteral("1"));
    // The advanced counter is stored as well, so the next draw would give 2.
    EXPECT_EQ(firmColumn(QStringLiteral("M_ST_SCHET")).toInt(), 1);
}

// The counters start at different values and the templates begin with different letters, so a kind
// that used another one's column would give a visibly wrong number.
TEST_F(DocNumbering, EachKindAdvancesItsOwnCounterWithItsOwnTemplate)
{
    exec(QStringLiteral("UPDATE MY_FIRM SET M_ST_PDRAFT = 10, M_ST_DOG = 20, M_ST_SCHET = 41, M_ST_RASHOD = 40, "
                        "M_ST_NALOG = 50, M_ST_VYPISKA = 60, M_ST_ACT = 70, M_NF_PDRAFT = 'П_номер_', "
                        "M_NF_DOG = 'Д_номер_', M_NF_SCHET = '_номер_-_месяц_/_год_', M_NF_RASHOD = 'В_номер_', "
                        "M_NF_NALOG = 'Н_номер_', M_NF_VYPISKA = 'Б_номер_', M_NF_ACT = 'А_номер_'"));
    EXPECT_EQ(draw(NumberedKind::PDraft), QStringLiteral("П11"));
    EXPECT_EQ(draw(NumberedKind::Dog), QStringLiteral("Д21"));
    EXPECT_EQ(draw(NumberedKind::Schet), QStringLiteral("42-3/2004"));
    EXPECT_EQ(draw(NumberedKind::Rashod), QStringLiteral("В41"));
    EXPECT_EQ(draw(NumberedKind::Rashod), QStringLiteral("В42")); // waybills and acts alike
    EXPECT_EQ(draw(NumberedKind::Nalog), QStringLiteral("Н51"));
    EXPECT_EQ(draw(NumberedKind::Vypiska), QStringLiteral("Б61"));
    const auto counters = rows(QStringLiteral("SELECT M_ST_PDRAFT, M_ST_DOG, M_ST_SCHET, M_ST_RASHOD, M_ST_NALOG, "
                                              "M_ST_VYPISKA, M_ST_ACT FROM MY_FIRM"))[0];
    // A counter holds the last number used, not the next one. Rashod was drawn twice and went from
    // 40 to 42. No draw here uses M_ST_ACT, so it stays at 70.
    const int expected[] = {11, 21, 42, 42, 51, 61, 70};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(counters[size_t(i)].toInt(), expected[i]) << i;
}

TEST_F(DocNumbering, TheTemplateIsReadWithTheCounterNotFromAnEarlierRead)
{
    exec(QStringLiteral("UPDATE MY_FIRM SET M_ST_DOG = 4, M_NF_DOG = '_номер_'"));
    EXPECT_EQ(draw(NumberedKind::Dog), QStringLiteral("5"));
    // The template changes between two draws, as when another user edits the settings. The second
    // draw must use the new text and go on from the same counter: 6, in quarter 4.
    exec(QStringLiteral("UPDATE MY_FIRM SET M_NF_DOG = 'Д-_номер_/_квартал_'"));
    EXPECT_EQ(draw(NumberedKind::Dog, QDate(2004, 10, 2)), QStringLiteral("Д-6/4"));
}

TEST_F(DocNumbering, ADrawnNumberIsUsedUpEvenWhenTheCallersWriteIsRolledBack)
{
    exec(QStringLiteral("UPDATE MY_FIRM SET M_ST_DOG = 0, M_NF_DOG = NULL"));
    // Two contracts opened and cancelled, the second inside a write of the caller that fails.
    EXPECT_EQ(draw(NumberedKind::Dog), QStringLiteral("1"));
    {
        // This guard is never committed, so leaving the block rolls the insert back.
        db::TransactionGuard callersWrite(writing);
        db::Statement insert(attachment, writing);
        insert.prepare(QStringLiteral("INSERT INTO DOG (D_MY_COMP, D_NUMBER) VALUES (:F, 'x')"));
        insert.setParameter(QStringLiteral("F"), firm);
        insert.execute();
        // The draw receives the attachment and not the caller's transaction, so its advance is
        // kept when that transaction is undone.
        EXPECT_EQ(draw(NumberedKind::Dog), QStringLiteral("2"));
    }
    // The contract is gone, yet number 2 stays used and the next draw gives 3. A gap in the
    // numbers is accepted so that no number is given out twice.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DOG")).toInt(), 0);
    EXPECT_EQ(draw(NumberedKind::Dog), QStringLiteral("3"));
    EXPECT_EQ(firmColumn(QStringLiteral("M_ST_DOG")).toInt(), 3);
}

// A missing row must raise an error, since an UPDATE that matches no row succeeds silently in SQL.
// The first call has no such own firm, the second no such contract.
TEST_F(DocNumbering, AnOwnFirmThatIsGoneGetsNoNumber)
{
    EXPECT_THROW(data::drawOwnFirmNumber(attachment, firm + 1000, NumberedKind::Schet, QDate(2004, 3, 5)),
                 data::NumberingError);
    EXPECT_THROW(data::drawMasterSubNumber(attachment, MasterKind::Dog, 999, NumberedKind::Schet),
                 data::NumberingError);
}

// With fromMaster off the number would come from the own firm's counter, which exists, but the
// missing master still has to be noticed.
TEST_F(DocNumbering, AMasterThatIsGoneGivesNoNumberOfEitherCounter)
{
    exec(QStringLiteral("UPDATE MY_FIRM SET M_ST_SCHET = 10, M_ST_NALOG = 10"));
    for (const bool fromMaster : {false, true})
        for (const auto& [master, derived] : {std::pair{MasterKind::Dog, NumberedKind::Schet},
                                              std::pair{MasterKind::Schet, NumberedKind::Nalog}})
            EXPECT_THROW(data::drawDerivedDocNumber(attachment, firm, master, 999, derived, fromMaster,
                                                    QDate(2004, 3, 5)),
                         data::NumberingError);
    // Both counters are still at 10, so the failed calls with fromMaster off used up no number of
    // the own firm.
    EXPECT_EQ(firmColumn(QStringLiteral("M_ST_SCHET")).toInt(), 10);
    EXPECT_EQ(firmColumn(QStringLiteral("M_ST_NALOG")).toInt(), 10);
}

// Two workstations advance the same counter at almost the same time. The draw must count from the
// value the other one committed, otherwise two documents would carry the same number.
TEST_F(DocNumbering, ADrawThatAnotherWorkstationsAdvanceOvertookGetsTheNextNumber)
{
    using namespace std::chrono_literals;
    using testing_support::ConcurrentChange;
    exec(QStringLiteral("UPDATE MY_FIRM SET M_ST_SCHET = 7, M_NF_SCHET = NULL"));
    exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_LAST_SCH) VALUES (1, :F, '9', 3)"),
         {{"F", firm}});
    for (const char* table : {"MY_FIRM", "DOG"})
        ConcurrentChange::gateUpdatesOf(database.params(), QString::fromLatin1(table));
    {
        ConcurrentChange other(database.params());
        // The counter starts at 7, the other connection makes it 8, and the draw has to return 9.
        // An answer of 8 would mean that it counted from a stale value.
        other.commitAfter(200ms, QStringLiteral("UPDATE MY_FIRM SET M_ST_SCHET = M_ST_SCHET + 1"));
        EXPECT_EQ(draw(NumberedKind::Schet), QStringLiteral("9"));
    }
    {
        ConcurrentChange other(database.params());
        other.commitAfter(200ms, QStringLiteral("UPDATE DOG SET D_LAST_SCH = D_LAST_SCH + 1"));
        // The same for the contract's own counter: 3, then 4 by the other connection, then 5 here.
        EXPECT_EQ(data::drawMasterSubNumber(attachment, MasterKind::Dog, 1, NumberedKind::Schet).subNumber, 5);
    }
}

// Follows one contract and one invoice through the two ways of numbering. With fromMaster on, the
// number is the master's number plus a counter kept in the master's row. With it off, the own
// firm's counter is used, as for a document without a master.
TEST_F(DocNumbering, DocumentsFromAContractOrAnInvoiceAreNumberedAfterItWhenSetSo)
{
    exec(QStringLiteral("UPDATE MY_FIRM SET M_ST_SCHET = 100, M_NF_SCHET = NULL, M_ST_RASHOD = 200, "
                        "M_NF_RASHOD = NULL"));
    // The NULL counter counts as 0, so the first invoice from this contract becomes 7-1.
    exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_LAST_SCH) VALUES (1, :F, '7', NULL)"),
         {{"F", firm}});
    exec(QStringLiteral("INSERT INTO SCHET (S_KEY_ID, S_MY_COMP, S_NUMBER) VALUES (2, :F, '12/2004')"),
         {{"F", firm}});
    const QDate day(2004, 3, 5);
    const auto derived = [&](MasterKind master, int key, NumberedKind kind, bool fromMaster) {
        return data::drawDerivedDocNumber(attachment, firm, master, key, kind, fromMaster, day);
    };

    EXPECT_EQ(derived(MasterKind::Dog, 1, NumberedKind::Schet, true), QStringLiteral("7-1"));
    EXPECT_EQ(derived(MasterKind::Dog, 1, NumberedKind::Schet, true), QStringLiteral("7-2"));
    // A new invoice and one from the contract with the setting off: the own firm's counter, and
    // the contract's counter does not move.
    EXPECT_EQ(draw(NumberedKind::Schet), QStringLiteral("101"));
    EXPECT_EQ(derived(MasterKind::Dog, 1, NumberedKind::Schet, false), QStringLiteral("102"));
    // A contract counts each kind of document separately, so its first waybill is 7-1 although an
    // invoice already has that number.
    EXPECT_EQ(derived(MasterKind::Dog, 1, NumberedKind::Rashod, true), QStringLiteral("7-1"));
    // The suffix follows the whole number of the invoice, including the year after the slash.
    EXPECT_EQ(derived(MasterKind::Schet, 2, NumberedKind::Rashod, true), QStringLiteral("12/2004-1"));
    EXPECT_EQ(derived(MasterKind::Schet, 2, NumberedKind::Nalog, true), QStringLiteral("12/2004-1"));

    // Two invoices and one waybill were numbered after the contract. The invoice drawn with the
    // setting off is not counted here, and the kinds never drawn read as 0.
    const auto dog = rows(QStringLiteral("SELECT D_LAST_SCH, D_LAST_RSH, D_LAST_NLG, D_LAST_VPS FROM DOG"))[0];
    EXPECT_EQ(dog[0].toInt(), 2);
    EXPECT_EQ(dog[1].toInt(), 1);
    EXPECT_EQ(dog[2].toInt(), 0);
    const auto schet = rows(QStringLiteral("SELECT S_LAST_RSH, S_LAST_NLG, S_LAST_VPS FROM SCHET"))[0];
    EXPECT_EQ(schet[0].toInt(), 1);
    EXPECT_EQ(schet[1].toInt(), 1);
    EXPECT_EQ(schet[2].toInt(), 0);
    // Two invoices took the own firm's numbers 101 and 102. The waybills were both numbered after
    // a master, so M_ST_RASHOD has not moved.
    EXPECT_EQ(firmColumn(QStringLiteral("M_ST_SCHET")).toInt(), 102);
    EXPECT_EQ(firmColumn(QStringLiteral("M_ST_RASHOD")).toInt(), 200);
}

} // namespace
