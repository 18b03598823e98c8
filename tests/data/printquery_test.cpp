// The print query of the four kinds on documents written straight into a fresh database.
#include "datamodule_fixture.h"

#include "data/printquery.h"
#include "platform/dataset/field.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/statement.h"
#include "platform/text/locale.h"

#include <gtest/gtest.h>

namespace {

class PrintQuery : public DataModule {
protected:
    // The rows go in before the module is created. The keys are fixed because the documents refer
    // to one another by them and the cases name them.
    void SetUp() override {
        addOwnFirm(2, "Наша");
        exec("INSERT INTO FIRM (F_KEY_ID, F_SNAME, F_B_NALOG) VALUES (10, 'Покупець', '123456789012')");
        exec("INSERT INTO FIRM_BNK (FB_KEY_ID, FB_COMP_ID, FB_ACCOUNT) VALUES (20, 10, 'перший')");
        // Both accounts belong to firm 10; the later one, with the higher key, is expected in
        // every print row.
        exec("INSERT INTO FIRM_BNK (FB_KEY_ID, FB_COMP_ID, FB_ACCOUNT) VALUES (21, 10, 'останній')");
        exec("INSERT INTO FILES_PR (FILE_KEY_ID, FILE_MY_COMP, FILE_KIND, FILE_NAME, FILE_FILENAME) "
             "VALUES (30, 2, 'Рахунок', 'Рахунок', 'schet.xls')");
        exec("INSERT INTO DOG (D_KEY_ID, D_NUMBER, D_COMP_ID, D_MY_COMP, D_SHABLON, D_MF_ACC, D_MF_CURR) "
             "VALUES (40, 'Д-1', 10, 2, 30, '26001', 'UAH')");
        // Currency and account differ from those of contract 40, so a value taken from the master
        // instead of the invoice would show.
        exec("INSERT INTO SCHET (S_KEY_ID, S_NUMBER, S_COMP_ID, S_MY_COMP, S_SHABLON, S_MF_ACC, S_MF_CURR, S_DOG_KEY) "
             "VALUES (50, 'Р-1', 10, 2, 30, '26002', 'USD', 40)");
        // Name and number both follow n, which lets a test check the order of the lines.
        for (int n = 1; n <= 3; ++n)
            exec("INSERT INTO SCHET_T (ST_SCHET, ST_LNAME, ST_NUMBER) VALUES (50, :N, :Q)",
                 {{"N", QStringLiteral("Товар %1").arg(n)}, {"Q", n}});
        // No template has key 999, and the invoice has no lines, contract, account or currency; it
        // must still give its header row.
        exec("INSERT INTO SCHET (S_KEY_ID, S_NUMBER, S_COMP_ID, S_MY_COMP, S_SHABLON) VALUES (51, 'Р-2', 10, 2, 999)");
        // Reaches invoice 51 through R_SCHET_KEY, and that invoice has no contract.
        exec("INSERT INTO RASHOD (R_KEY_ID, R_NUMBER, R_COMP_ID, R_MY_COMP, R_SHABLON, R_SCHET_KEY) "
             "VALUES (60, 'В-1', 10, 2, 30, 51)");
        exec("INSERT INTO RASHOD_T (RT_RASHOD, RT_LNAME) VALUES (60, 'Послуга')");
        // Corrects key 69, which is not among the rows added here; the document must open all the
        // same.
        exec("INSERT INTO NALOG (N_KEY_ID, N_NUMBER, N_COMP_ID, N_MY_COMP, N_SHABLON, N_K_NALOG_KEY, N_SCHET_KEY) "
             "VALUES (70, 'П-1', 10, 2, 30, 69, 50)");
        exec("INSERT INTO NALOG_T (NT_NALOG, NT_LNAME, NT_K_NUMBER, NT_K_REASON) VALUES (70, 'Товар', -2, 'Повернення')");
        module = create();
    }

    // Reads the row the print query stands on, so OpenPrintQuery has to come first.
    QString columnText(const char* column) const { return module->QueryPrintExport->fieldByName(column).asString(); }

    std::unique_ptr<TDBDataModule> module;
};

TEST_F(PrintQuery, AllFourStatementsPrepare) {
    for (data::DocKind kind : {data::DocKind::Dog, data::DocKind::Schet, data::DocKind::Rashod, data::DocKind::Nalog}) {
        // Preparing makes the server check each table and column name without needing a document.
        db::Statement statement(module->MainDatabase, module->MainTransaction);
        EXPECT_NO_THROW(statement.prepare(data::printQuerySql(kind))) << data::printQuerySql(kind).toStdString();
    }
    // A payment order has no print query, and asking for one throws instead of returning empty
    // SQL.
    EXPECT_THROW(data::printQuerySql(data::DocKind::PDraft), std::invalid_argument);
}

TEST_F(PrintQuery, OneRowPerLineWithTheHeaderTheLastAccountAndTheMasters) {
    struct Case {
        // lines is the returned count of document lines, rows the size of the result. They differ
        // for a document without lines: 0 lines, but 1 row that carries the header.
        data::DocKind kind; int key; int lines; int rows; int first; int last;
        const char* currency; const char* account; const char* column; const char* expected;
    };
    // The column ranges of the kinds follow one another without a gap: 104 to 114, 115 to 125, 126
    // to 136 and 137 to 150.
    const Case cases[] = {
        {data::DocKind::Schet, 50, 3, 3, 115, 125, "USD", "26002", "D_NUMBER", "Д-1"},    // 3 lines, its contract
        {data::DocKind::Dog, 40, 0, 1, 104, 114, "UAH", "26001", "FILE_FILENAME", "schet.xls"}, // no lines: the header
        {data::DocKind::Schet, 51, 0, 1, 115, 125, "", "", "S_NUMBER", "Р-2"},           // a dangling template
        {data::DocKind::Rashod, 60, 1, 1, 126, 136, "", "", "S_NUMBER", "Р-2"},          // from an invoice, no contract
        {data::DocKind::Nalog, 70, 1, 1, 137, 150, "", "", "NT_K_REASON", "Повернення"}, // a correction's lines
    };
    for (const Case& c : cases) {
        // Declared anew for each case, so no value can be left over from the one before.
        int first = 0, last = 0;
        QString currency, account;
        EXPECT_EQ(module->OpenPrintQuery(c.kind, c.key, first, last, currency, account), c.lines) << c.key;
        EXPECT_EQ(module->QueryPrintExport->recordCount(), c.rows) << c.key;
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(currency, c.currency);
        EXPECT_EQ(account, c.account);
        EXPECT_EQ(columnText(c.column), QString::fromUtf8(c.expected)) << c.key << c.column;
        EXPECT_EQ(columnText("FB_ACCOUNT"), "останній") << "the account added last";
        EXPECT_EQ(columnText("F_SNAME"), "Покупець");
        EXPECT_EQ(columnText("M_SNAME"), "Наша");
        // Counting the rows must not leave the cursor elsewhere: callers read the header columns
        // at once and loop from here.
        EXPECT_EQ(module->QueryPrintExport->recNo(), 1);
    }
    int first = 0, last = 0;
    QString currency, account;
    // Opening again replaces the previous document's result. The chain goes from 60 to invoice 51
    // and ends there.
    module->OpenPrintQuery(data::DocKind::Rashod, 60, first, last, currency, account);
    EXPECT_TRUE(module->QueryPrintExport->fieldByName("D_NUMBER").isNull()) << "no contract: its columns are empty";
    module->OpenPrintQuery(data::DocKind::Schet, 50, first, last, currency, account);
    QStringList names;
    // Starts without first(), relying on the query being opened on its first row.
    for (auto* q = module->QueryPrintExport; !q->eof(); q->next())
        names << q->fieldByName("ST_LNAME").asString();
    EXPECT_EQ(names, QStringList({"Товар 1", "Товар 2", "Товар 3"}));
}

TEST_F(PrintQuery, TextToFieldVariantTakesTheFieldsType) {
    // Fixes the locale the number texts are read under, so the result does not depend on the
    // machine.
    text::ScopedLocale locale(text::Locale{});
    int first = 0, last = 0;
    QString currency, account;
    module->OpenPrintQuery(data::DocKind::Schet, 50, first, last, currency, account);
    // The conversion looks up the field in this open result, so a document must be open even
    // though its values are not used.
    dataset::DataSet* q = module->QueryPrintExport;
    EXPECT_DOUBLE_EQ(TDBDataModule::TextToFieldVariant(q, "ST_NUMBER", "12,5", 254).toDouble(), 12.5);
    // Text that is no number becomes 0, neither null nor an exception; the integer key below
    // behaves alike.
    EXPECT_DOUBLE_EQ(TDBDataModule::TextToFieldVariant(q, "ST_NUMBER", "abc", 254).toDouble(), 0);
    EXPECT_EQ(TDBDataModule::TextToFieldVariant(q, "S_KEY_ID", "x", 254).toInt(), 0);
    // The limit passed is 254, yet only 5 characters remain: the field's own width cuts as well.
    // In the next case the limit of 10 is what cuts.
    EXPECT_EQ(TDBDataModule::TextToFieldVariant(q, "S_MF_CURR", "ABCDEFGH", 254).toString(), "ABCDE");
    EXPECT_EQ(TDBDataModule::TextToFieldVariant(q, "S_NUMBER", QString(30, 'x'), 10).toString(), QString(10, 'x'));
    // An unknown column gives null, which tells it apart from the 0 of unreadable text.
    EXPECT_TRUE(TDBDataModule::TextToFieldVariant(q, "NO_SUCH", "1", 254).isNull());
}

} // namespace
