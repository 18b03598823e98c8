/*
 * Checks what the contract editor and the journal commands leave in the database: the header, the
 * lines, the application goods, the paid marks and the documents derived from a contract. Tests
 * fill a form, save it with SaveDoc, and read the tables back by SQL rather than trusting the
 * form. Where the order inside a save matters, the stored procedure UPD_PAYMENT_SIGN is replaced
 * by a body that logs or fails. Closing with done comes after the save and is the step that moves
 * or reopens the journals.
 */
#include "contractfixture.h"

#include "data/docnumbering.h"
#include "data/listqueries.h"
#include "documents/documentcommands.h"
#include "platform/os/clock.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbedit.h"
#include "support/modalhandler.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

using types::Money;

// A stored value as the tests compare it: amounts with four decimals, dates as ISO dates.
QString shown(const db::Value& value)
{
    // Null gets its own word, so an expected list can tell an empty column from an empty text.
    if (value.isNull())
        return QStringLiteral("NULL");
    // Four decimals make equal amounts equal as text, so 15.8 always reads 15.8000. Integers such
    // as the paid marks fall through to the last line and stay plain.
    if (value.isDouble())
        return Money::fromDouble(value.toDouble()).toString(4);
    if (value.isTimestamp())
        return value.toDate().toString(Qt::ISODate);
    return value.toString();
}

class ContractEditor : public ContractEditorTest {
protected:
    // Each column's stored value as "COLUMN=value".
    QStringList stored(int key, const QStringList& columns)
    {
        // The contract must exist, because the first row is taken without a check. The columns are
        // selected in the order of the list, which lets the loop below pair names and values by
        // index.
        const auto row = rows(QStringLiteral("SELECT %1 FROM DOG WHERE D_KEY_ID = :K").arg(columns.join(u',')),
                              {{"K", key}})
                             .at(0);
        QStringList texts;
        for (int i = 0; i < columns.size(); ++i)
            texts << columns[i] + u'=' + shown(row[size_t(i)]);
        return texts;
    }

    // The procedure as a test needs it: counting its calls, or failing.
    void replaceProcedure(const QString& body)
    {
        // The body is put between BEGIN and END as it stands, so it must bring its own semicolons.
        // It can use the parameter :DOG_KEY.
        exec(QStringLiteral("ALTER PROCEDURE UPD_PAYMENT_SIGN (DOG_KEY INTEGER, UPD_MODE INTEGER) AS BEGIN %1 END")
                 .arg(body));
    }
};

// Two lines make the totals: 10 × 2 + 1.5 × 1 = 21.50 net, 4.30 VAT at 20 %, 25.80 gross. The
// payment sums typed below, 10 and 15,8, add up to the same 25.80.
TEST_F(ContractEditor, ANewContractWritesEveryColumnAndItsGoodsUnderTheKeyItsInsertReturned)
{
    // The main window's rate, written with a decimal comma, must arrive in D_KURS as 1.5000.
    mainForm.kursText = QStringLiteral("1,5");
    addContract(5, QStringLiteral("5"));
    auto form = newContract();
    field(*form, "D_COMP_ID").setAsInteger(2);
    addLine(*form, QStringLiteral("Б"), "10", "2");
    addLine(*form, QStringLiteral("А"), "1.5", "1");
    addGoods(*form, QStringLiteral("Стенд"), "100", "2");
    addGoods(*form, QStringLiteral("Стіл"), "7.5", "1");
    // The values are typed as text, some with a decimal comma, to cover the conversion as well.
    // Amounts name their stored form with four decimals; a null third entry means the text is
    // stored unchanged.
    const struct {
        const char* column;
        const char* typed;
        const char* stored; // nullptr: as typed
    } typed[] = {
        {"D_SUM1", "10", "10.0000"},           {"D_SUM2", "15,8", "15.8000"},
        {"D_TOV_NAME", "Послуги", nullptr},    {"D_TOV_NUM", "3", "3.0000"},
        {"D_INV", "7", nullptr},               {"DZUL1_SHABLON_KEY", "4", nullptr},
        {"DZUL1_SNAME", "Заявка", nullptr},    {"DZUL1_LNAME", "Площа на виставці", nullptr},
        {"DZUL1_NUMBER1", "12,5", "12.5000"},  {"DZUL1_NUMBER2", "3", "3.0000"},
        {"DZUL1_PRICE1", "100", "100.0000"},   {"DZUL1_PRICE2", "80", "80.0000"},
        {"DZUL1_CURRENCY", "USD", nullptr},    {"DZUL1_REG", "50", "50.0000"},
        {"DZUL1_TOTAL", "1647,5", "1647.5000"}, {"DZUL1_FILENAME", "zul.doc", nullptr},
        {"DZUL1_NOTES", "стенд біля входу", nullptr}, {"DZUL1_USER1", "кутовий", nullptr},
        {"DZUL1_USER2", "з освітленням", nullptr}, {"D_PARAM1", "перший", nullptr},
        {"D_PARAM2", "другий", nullptr},       {"D_PARAM3", "третій", nullptr},
        {"D_PARAM4", "четвертий", nullptr},    {"D_PARAM5", "п'ятий", nullptr},
        {"D_NOTES", "примітка", nullptr},      {"D_STATUS", "новий", nullptr},
    };
    QStringList columns;
    QStringList expected;
    for (const auto& c : typed) {
        field(*form, c.column).setAsString(QString::fromUtf8(c.typed));
        columns << QLatin1String(c.column);
        expected << QLatin1String(c.column) + u'=' + QString::fromUtf8(c.stored ? c.stored : c.typed);
    }
    // Another workstation stores a contract meanwhile, through the generator.
    exec(QStringLiteral("INSERT INTO DOG (D_MY_COMP, D_NUMBER, D_COMP_ID, D_DDATE) VALUES (1, 'чужий', 1, '2024-06-01')"));
    // This row is inserted while the editor is already open. A key taken when the editor opened
    // would be lower than this one; only a key drawn at the insert can be the next after it.
    const int theirs = scalar(QStringLiteral("SELECT D_KEY_ID FROM DOG WHERE D_NUMBER = 'чужий'")).toInt();

    ASSERT_TRUE(form->SaveDoc());
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
    const int ours = scalar(QStringLiteral("SELECT D_KEY_ID FROM DOG WHERE D_NUMBER = '1'")).toInt();
    EXPECT_EQ(ours, theirs + 1);
    // The form has to learn the key its insert received and stop being new, since a further save
    // must update this contract and not add a second one.
    EXPECT_EQ(form->SavedKey, ours);
    EXPECT_FALSE(form->IsNew);
    EXPECT_EQ(stored(ours, columns), expected);
    const QDate today = os::today();
    // Columns nobody typed: the own firm's first account and VAT rate, the terms 10 and 60 days
    // from today, counters and paid marks at 0, and the user name.
    EXPECT_EQ(stored(ours, {"D_MY_COMP", "D_MF_ACC", "D_MF_CURR", "D_DDATE", "D_NUMBER", "D_COMP_ID", "D_TOTAL",
                            "D_TOTAL_NET", "D_VAT", "D_NR", "D_VAT_VAL", "D_NR_VAL", "D_VAT_RATE", "D_KURS",
                            "D_DATE1", "D_DATE2", "D_LAST_SCH", "D_LAST_NLG", "D_LAST_RSH", "D_LAST_VPS",
                            "D_USERNAME", "D_PAID1", "D_PAID2", "D_SHABLON"}),
              (QStringList{"D_MY_COMP=1", "D_MF_ACC=2600100", "D_MF_CURR=UAH",
                           "D_DDATE=" + today.toString(Qt::ISODate), "D_NUMBER=1", "D_COMP_ID=2",
                           "D_TOTAL=25.8000", "D_TOTAL_NET=21.5000", "D_VAT=4.3000", "D_NR=0.0000",
                           "D_VAT_VAL=20.0000", "D_NR_VAL=0.0000", "D_VAT_RATE=20", "D_KURS=1.5000",
                           "D_DATE1=" + today.addDays(10).toString(Qt::ISODate),
                           "D_DATE2=" + today.addDays(60).toString(Qt::ISODate), "D_LAST_SCH=0", "D_LAST_NLG=0",
                           "D_LAST_RSH=0", "D_LAST_VPS=0", "D_USERNAME=tester", "D_PAID1=0", "D_PAID2=0",
                           "D_SHABLON=NULL"}));
    // The lines are expected by name, not in the order they were added: Б was added first.
    EXPECT_EQ(storedRows("DOG_T", "DT_", ours), (QStringList{"А|1.50|1.00|tester", "Б|10.00|2.00|tester"}));
    EXPECT_EQ(storedRows("DOG_ZUL2", "DZUL2_", ours),
              (QStringList{"Стенд|100.00|2.00|tester", "Стіл|7.50|1.00|tester"}));
    // Contract 5 and the other workstation's contract have no goods, so a row under any other key
    // would be one of ours stored with a wrong link.
    EXPECT_EQ(count(QStringLiteral("DOG_T"), QStringLiteral("DT_DOG <> %1").arg(ours)), 0);
    EXPECT_EQ(count(QStringLiteral("DOG_ZUL2"), QStringLiteral("DZUL2_DOG <> %1").arg(ours)), 0);

    // Closing puts the journal on the saved contract.
    form->done(ui::mrOk);
    EXPECT_EQ(currentKey(dataModule().DogQuery, "D_KEY_ID"), ours);

    // Reopened, the contract and its goods are as saved and count as unchanged.
    auto again = editStored(ours);
    EXPECT_EQ(again->ZUL2_CDS().recordCount(), 2);
    // 100 × 2 + 7.5 × 1 = 207.5, computed again from the reloaded rows.
    EXPECT_EQ(again->ZUL2_CDS().aggregate(QStringLiteral("TotalSum")).value(), m("207.5"));
    EXPECT_FALSE(again->IsModified());
}

TEST_F(ContractEditor, TheProcedureRunsOncePerSaveOfAStoredContractInItsTransactionNeverAfterAnInsert)
{
    exec(QStringLiteral("CREATE TABLE PROC_LOG (K INTEGER, SUM1 NUMERIC(15,4))"));
    // The logging body reads D_SUM1 from DOG instead of receiving it, so the log shows what the
    // procedure could see when it ran. A call made before the header was written would log the old
    // sum.
    replaceProcedure(QStringLiteral("INSERT INTO PROC_LOG SELECT D_KEY_ID, D_SUM1 FROM DOG WHERE D_KEY_ID = :DOG_KEY;"));
    addContract(5, QStringLiteral("5"), 1);
    // Each pass opens the contract again and saves a different first sum, 1 and then 2, so the two
    // log rows can be told apart.
    for (int save = 1; save <= 2; ++save) {
        auto form = editStored(5);
        field(*form, "D_SUM1").setAsString(QString::number(save));
        ASSERT_TRUE(form->SaveDoc());
        form->done(ui::mrOk);
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT K, SUM1 FROM PROC_LOG ORDER BY SUM1")),
              (std::vector<std::vector<db::Value>>{{5, 1.0}, {5, 2.0}}))
        << "once per save, seeing the sums just written";

    auto form = newContract();
    field(*form, "D_COMP_ID").setAsInteger(1);
    addLine(*form, QStringLiteral("А"), "100", "1");
    field(*form, "D_SUM1").setAsString(QStringLiteral("10"));
    ASSERT_TRUE(form->SaveDoc());
    // The count stays at the two rows of the earlier saves, so storing a new contract did not call
    // the procedure.
    EXPECT_EQ(count(QStringLiteral("PROC_LOG")), 2) << "not after an insert";
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ContractEditor, StatementsThatReachTheNewFirstSumMarkItPaidInTheSameCommit)
{
    // The database's own procedure is in place here, not a replaced one. The statement over 300 is
    // linked to the contract through V_DOG_KEY and equals the new first sum exactly, so reaching
    // the sum is enough. The second payment stays unpaid.
    addContract(5, QStringLiteral("5"), 1);
    exec(QStringLiteral("INSERT INTO VYPISKA (V_KEY_ID, V_MY_COMP, V_DDATE, V_NUMBER, V_COMP_ID, V_DOG_KEY, V_TOTAL) "
                        "VALUES (9, 1, '2024-05-05', 'В-9', 1, 5, 300)"));
    auto form = editStored(5);
    field(*form, "D_SUM1").setAsString(QStringLiteral("300"));
    ASSERT_TRUE(form->SaveDoc());
    EXPECT_EQ(rows(QStringLiteral("SELECT D_SUM1, D_PAID1, D_PAID2 FROM DOG WHERE D_KEY_ID = 5")),
              (std::vector<std::vector<db::Value>>{{300.0, 1, 0}}));
}

TEST_F(ContractEditor, AFailingProcedureRollsTheWholeSaveBackAndTheEditorStaysAsItWas)
{
    // The exception has to exist before the procedure that raises it can be altered.
    exec(QStringLiteral("CREATE EXCEPTION PAYMENTS_LOCKED 'оплати закриті'"));
    replaceProcedure(QStringLiteral("EXCEPTION PAYMENTS_LOCKED;"));
    addContract(5, QStringLiteral("5"), 2, 1);
    // A derived invoice on the first account. The save below also changes the contract's account,
    // so this row shows whether that change was rolled back with the rest.
    exec(QStringLiteral("INSERT INTO SCHET (S_KEY_ID, S_MY_COMP, S_DDATE, S_NUMBER, S_COMP_ID, S_DOG_KEY, S_MF_ACC) "
                        "VALUES (7, 1, '2024-05-02', 'Р-7', 1, 5, '2600100')"));
    auto form = editStored(5);
    // One change for each part of the save: a header text, a line, a goods row and the own
    // account.
    field(*form, "D_PARAM1").setAsString(QStringLiteral("змінено"));
    addLine(*form, QStringLiteral("Нове"), "1", "1");
    addGoods(*form, QStringLiteral("Стіл"), "3", "1");
    form->AccountsCB->setCurrentIndex(1);
    messages.answer(ui::mrOk);
    EXPECT_FALSE(form->SaveDoc());
    ASSERT_EQ(messages.messages().size(), 1) << messages.texts().join(u'|').toStdString();
    // The message opens with a fixed text and carries the database's own reason after it, so the
    // user can see what refused the save.
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Помилка запису до бази даних. \r\n")));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("оплати закриті")));
    messages.clear();
    // The tables must be as before: no text, two lines, one goods row and the old account on the
    // invoice. A half-written save would show in one of these.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT D_PARAM1 FROM DOG WHERE D_KEY_ID = 5")).isNull());
    EXPECT_EQ(count(QStringLiteral("DOG_T"), QStringLiteral("DT_DOG = 5")), 2);
    EXPECT_EQ(count(QStringLiteral("DOG_ZUL2"), QStringLiteral("DZUL2_DOG = 5")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT S_MF_ACC FROM SCHET WHERE S_KEY_ID = 7")).toString(),
              QStringLiteral("2600100"));
    EXPECT_FALSE(form->IsNew);
    EXPECT_EQ(form->Lines().recordCount(), 3) << "the working copy stays";
    EXPECT_EQ(form->ZUL2_CDS().recordCount(), 2);
    // AccountChanged must stay false after a failed save, because no derived document was changed.
    EXPECT_FALSE(form->AccountChanged);
    form->Header().cancel();
}

TEST_F(ContractEditor, NewContractDefaultsTakeTheTermsFromDaysOrFixedDatesAndTheMainWindowsRate)
{
    // Fixes today at 10 March 2026 for the whole test, so the terms can be written as plain dates:
    // 10 days on is 20 March, 60 days on is 9 May.
    os::ScopedClock clock(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    // The four cases cover each mix of day counts and fixed dates, as the two terms are chosen
    // independently. A rate that is empty or not a number leaves D_KURS null instead of 0.
    const struct {
        bool days1;
        bool days2;
        const char* kurs;
        QDate date1;
        QDate date2;
        const char* storedKurs; // nullptr: empty
    } cases[] = {
        {true, true, "1", QDate(2026, 3, 20), QDate(2026, 5, 9), "1.0000"},
        {false, true, "8,25", QDate(2026, 4, 1), QDate(2026, 5, 9), "8.2500"},
        {true, false, "", QDate(2026, 3, 20), QDate(2026, 12, 31), nullptr},
        {false, false, "курс", QDate(2026, 4, 1), QDate(2026, 12, 31), nullptr},
    };
    TDBDataModule& data = dataModule();
    data.DateForSum1 = QDate(2026, 4, 1);
    data.DateForSum2 = QDate(2026, 12, 31);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kurs);
        data.UseDaysForSum1 = c.days1;
        data.UseDaysForSum2 = c.days2;
        mainForm.kursText = QString::fromUtf8(c.kurs);
        auto form = newContract();
        const dataset::MemoryDataSet& header = form->Header();
        const auto value = [&](const char* column) -> const dataset::Field& { return header.fieldByName(QLatin1String(column)); };
        EXPECT_EQ(value("D_DDATE").asDate(), QDate(2026, 3, 10));
        EXPECT_EQ(value("D_DATE1").asDate(), c.date1);
        EXPECT_EQ(value("D_DATE2").asDate(), c.date2);
        // A new contract starts unpaid, and the VAT values come from the own firm's requisites.
        EXPECT_EQ(value("D_PAID1").asInteger(), 0);
        EXPECT_EQ(value("D_PAID2").asInteger(), 0);
        EXPECT_EQ(value("D_INV").asInteger(), 1);
        EXPECT_EQ(value("D_VAT_VAL").asMoney(), Money::fromUnits(20));
        EXPECT_EQ(value("D_VAT_RATE").asString(), QStringLiteral("20"));
        if (c.storedKurs)
            EXPECT_EQ(value("D_KURS").asMoney().toString(4), QLatin1String(c.storedKurs));
        else
            EXPECT_TRUE(value("D_KURS").isNull());
        form->Header().cancel();
    }
}

TEST_F(ContractEditor, ACopyIsANewContractWithTheSourcesGoodsAndCountersFromZero)
{
    addContract(5, QStringLiteral("5"), 2, 3);
    // The source gets counters, a status, a paid mark and an application text, so the check below
    // can tell what a copy takes over from what it starts anew.
    exec(QStringLiteral("UPDATE DOG SET D_LAST_SCH = 4, D_LAST_NLG = 2, D_LAST_RSH = 3, D_LAST_VPS = 1, "
                        "D_STATUS = 'узгоджено', D_PAID1 = 1, DZUL1_LNAME = 'Площа' WHERE D_KEY_ID = 5"));
    TDBDataModule& data = dataModule();
    ui::ActionList actions;
    for (const char* name : {"NewDogAction", "EditDogAction", "CopyDogAction", "DeleteDogAction", "RefreshDogAction",
                             "Paid1DogAction", "P11_DAction", "P12_DAction", "Paid2DogAction", "P21_DAction",
                             "P22_DAction", "StatusDogAction", "S1_DAction", "S2_DAction", "S3_DAction", "S4_DAction",
                             "S5_DAction", "S6_DAction"})
        actions.add(QString::fromLatin1(name))->setEnabled(true);
    ui::DataGrid grid;
    // The commands work through the host, so the journal's grid is registered there before they
    // are bound.
    grid.setDataSet(data.DogQuery);
    host.grids[data.DogQuery] = &grid;
    documents::bindDogCommands(actions, host, data);
    const auto run = [&](const char* name) { actions.find(QString::fromLatin1(name))->trigger(); };
    {
        // The editor opens modally inside trigger(), so the handler has to press Save while that
        // call is still running. The inner block ends its effect before the next command.
        testsupport::ScopedModalHandler save([](QDialog* dialog) {
            dialog->findChild<QPushButton*>(QStringLiteral("SaveBtn"))->click();
            return dialog->result();
        });
        // The command copies the contract the journal stands on, so the cursor is put on the
        // source first.
        data.DogQuery->locate(QStringLiteral("D_KEY_ID"), db::Value(5));
        run("CopyDogAction");
    }
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
    const int copy = scalar(QStringLiteral("SELECT D_KEY_ID FROM DOG WHERE D_KEY_ID <> 5")).toInt();
    ASSERT_GT(copy, 0);
    // Status and application text are taken over, while the number, the counters and the paid mark
    // start fresh. The total is 24.0000 from two lines of 12.00 gross.
    EXPECT_EQ(stored(copy, {"D_NUMBER", "D_LAST_SCH", "D_LAST_NLG", "D_LAST_RSH", "D_LAST_VPS", "D_STATUS", "D_PAID1",
                            "DZUL1_LNAME", "D_TOTAL"}),
              (QStringList{"D_NUMBER=1", "D_LAST_SCH=0", "D_LAST_NLG=0", "D_LAST_RSH=0", "D_LAST_VPS=0",
                           "D_STATUS=узгоджено", "D_PAID1=0", "DZUL1_LNAME=Площа", "D_TOTAL=24.0000"}));
    EXPECT_EQ(storedRows("DOG_T", "DT_", copy), (QStringList{"Т1|10.00|1.00|tester", "Т2|10.00|1.00|tester"}));
    EXPECT_EQ(count(QStringLiteral("DOG_ZUL2"), QStringLiteral("DZUL2_DOG = %1").arg(copy)), 3);
    EXPECT_EQ(count(QStringLiteral("DOG_ZUL2"), QStringLiteral("DZUL2_DOG = 5")), 3) << "the source keeps its own";
    EXPECT_EQ(currentKey(data.DogQuery, "D_KEY_ID"), copy) << "the journal stands on the copy";
    // The copy's first invoice numbered after it starts its own sub-numbers.
    EXPECT_EQ(data::drawDerivedDocNumber(data.MainDatabase, 1, data::DocKind::Dog, copy, data::DocKind::Schet, true,
                                         os::today()),
              QStringLiteral("1-1"));

    // New refused while the own firm is incomplete: no editor.
    host.myFirmFilled = false;
    run("NewDogAction");
    // The count covers the whole test, so the earlier copy did not ask for this check; only New
    // did. The flag stays false from here on, and Edit and Delete still have to work.
    EXPECT_EQ(host.myFirmChecks, 1);

    // Edit, Esc on an unchanged contract: nothing asked, nothing written.
    {
        testsupport::ScopedModalHandler escape([](QDialog* dialog) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return dialog->result();
        });
        data.DogQuery->locate(QStringLiteral("D_KEY_ID"), db::Value(5));
        run("EditDogAction");
    }
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();

    // Delete the copy with its goods.
    data.DogQuery->locate(QStringLiteral("D_KEY_ID"), db::Value(copy));
    // The answer is queued before the command, because the delete question is asked while it runs.
    messages.answer(ui::mrYes);
    run("DeleteDogAction");
    // What remains is the source alone, with its own three goods rows and two lines, so the delete
    // did not reach beyond the copy.
    EXPECT_EQ(count(QStringLiteral("DOG")), 1);
    EXPECT_EQ(count(QStringLiteral("DOG_ZUL2")), 3);
    EXPECT_EQ(count(QStringLiteral("DOG_T")), 2);
}

TEST_F(ContractEditor, AChangedOwnAccountGoesToTheFourDerivedKindsAndTheirJournalsAreReopened)
{
    addContract(5, QStringLiteral("5"), 1);
    // One document of each derived kind, with keys that differ so a mix-up between the tables
    // would be noticed.
    const struct {
        data::DocKind kind;
        int key;
    } derived[] = {{data::DocKind::Schet, 11}, {data::DocKind::Rashod, 12}, {data::DocKind::Nalog, 13},
                   {data::DocKind::Vypiska, 14}};
    // Builds a statement for any kind from its table, column prefix and the column that links it
    // to a contract. For an invoice these are SCHET, S_ and S_DOG_KEY. The link is used without a
    // null check, so the kind must be derivable from a contract.
    const auto sql = [](const char* text, const data::DocKindInfo& info) {
        return QString::fromUtf8(text).arg(QLatin1String(info.table), QLatin1String(info.prefix),
                                           QLatin1String(info.masterLink(data::DocKind::Dog)->linkColumn));
    };
    for (const auto& d : derived)
        exec(sql("INSERT INTO %1 (%2KEY_ID, %2MY_COMP, %2DDATE, %2NUMBER, %2COMP_ID, %3, %2MF_ACC) "
                 "VALUES (:K, 1, '2024-05-02', 'Н', 1, 5, '2600100')",
                 data::docKind(d.kind)),
             {{"K", d.key}});
    // An invoice of another contract keeps its account.
    exec(QStringLiteral("INSERT INTO SCHET (S_KEY_ID, S_MY_COMP, S_DDATE, S_NUMBER, S_COMP_ID, S_DOG_KEY, S_MF_ACC) "
                        "VALUES (15, 1, '2024-05-02', 'Р-15', 1, 6, '2600100')"));
    TDBDataModule& data = dataModule();
    auto form = editStored(5);
    EXPECT_TRUE(form->AccountsCB->isEnabled()) << "a contract stands on no master";
    // Index 1 is the own firm's second account, 2600200 in USD, so both the account number and the
    // currency have to reach the documents.
    form->AccountsCB->setCurrentIndex(1);
    EXPECT_TRUE(form->IsModified());
    ASSERT_TRUE(form->SaveDoc());
    // Set by the successful save, in contrast to the failed save above, where it stays false.
    EXPECT_TRUE(form->AccountChanged);
    // Changed meanwhile, seen only by a reopened journal.
    for (const auto& d : derived)
        exec(sql("UPDATE %1 SET %2NUMBER = 'нове' WHERE %2KEY_ID = :K", data::docKind(d.kind)), {{"K", d.key}});
    // The numbers were changed after the save and before this call. A journal that shows the new
    // text must therefore have been reread during closing; one refreshed during the save would
    // still show the old number.
    form->done(ui::mrOk);
    for (const auto& d : derived) {
        const data::DocKindInfo& info = data::docKind(d.kind);
        SCOPED_TRACE(info.table);
        EXPECT_EQ(rows(sql("SELECT %2MF_ACC, %2MF_CURR FROM %1 WHERE %2KEY_ID = :K", info), {{"K", d.key}}),
                  (std::vector<std::vector<db::Value>>{{QStringLiteral("2600200"), QStringLiteral("USD")}}));
        dataset::QueryDataSet* journal = data::journalQuery(data, d.kind);
        // The assertion stops the test when the row is not found, because the next check would
        // otherwise read some other document's number.
        ASSERT_TRUE(journal->locate(QLatin1String(info.keyColumn), db::Value(d.key)));
        EXPECT_EQ(journal->fieldByName(info.column("NUMBER")).asString(), QStringLiteral("нове"))
            << "the journal was reopened";
    }
    // This invoice has the same account but belongs to contract 6, so the update must choose by
    // contract and not by the old account.
    EXPECT_EQ(scalar(QStringLiteral("SELECT S_MF_ACC FROM SCHET WHERE S_KEY_ID = 15")).toString(),
              QStringLiteral("2600100"));
}

} // namespace
