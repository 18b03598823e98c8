/*
 * Checks the commands that make a new document from a contract or an invoice, its master. The path
 * is the same throughout: the journal is put on a row, TakeMasterSnapshot copies that row, and
 * CreateBasedOn draws a number and fills an editor that is neither shown nor stored. The fixture
 * gives the master other VAT rates and another account than the own firm's first, so a test can
 * tell where a value came from. Drawing a number changes the database at once, which is why many
 * tests check the counters and why the order of cases matters. The last test drives the whole path
 * through the actions, with the amount chooser and the saving of the editor.
 */
#include "documents/basedon.h"
#include "documentsfixture.h"

#include "data/listqueries.h"
#include "documents/basedonlines.h"
#include "documents/doceditorform.h"
#include "documents/documentcommands.h"
#include "documents/sumchooser.h"
#include "documents/vypiskaform.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/os/clock.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbtext.h"
#include "platform/ui/reportederror.h"
#include "support/fakehost.h"
#include "support/modalhandler.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <map>

namespace {

using data::DocKind;
using types::Money;

// The parse result is dereferenced unchecked, so the text must be a valid amount.
Money m(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

// Later than the contract and the invoice, earlier than both payment terms, so by default no term
// is past.
const QDate Today(2024, 3, 10);

// The members that make documents with goods.
const char* const GoodsMembers[] = {"NewDogSchetAction", "NewDogRashodAction", "NewDogNalogAction",
                                    "NewSchetRashodAction", "NewSchetNalogAction"};

// Contract 12 of 1 February 2024 (key 7) for firm 2 and its invoice Р-5 (key 5), both on the own
// firm's second account and at rates of their own (7 %), with goods lines; the own firm charges
// 20 % and its counters stand at 40.
class BasedOn : public DocumentsTest {
protected:
    BasedOn()
    {
        // With the counters at 40 the first number drawn is 41, and a counter still at 40 proves
        // that none was drawn.
        exec(QStringLiteral("UPDATE MY_FIRM SET M_ST_SCHET = 40, M_ST_RASHOD = 40, M_ST_NALOG = 40, "
                            "M_ST_VYPISKA = 40"));
        // The two partial sums, 300 and 700, make up the total of 1000, and each has its own term.
        // The tests choose among these amounts.
        exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_DDATE, D_COMP_ID, D_TOTAL, D_SUM1, "
                            "D_DATE1, D_SUM2, D_DATE2, D_TOV_NAME, D_TOV_NUM, D_VAT_VAL, D_NR_VAL, D_MF_ACC, "
                            "D_MF_CURR) VALUES (7, 1, '12', '2024-02-01', 2, 1000, 300, '2024-04-01', 700, "
                            "'2024-05-01', 'Монтаж', 3, 7, 0, '2600200', 'USD')"));
        // At the own firm's 20 % the two goods lines come to 833.3333 net and 166.6667 VAT,
        // exactly 1000. The VAT stored here is at the master's 7 % and must not be carried over.
        exec(QStringLiteral("INSERT INTO DOG_T (DT_DOG, DT_SNAME, DT_LNAME, DT_UNIT, DT_PRICE, DT_GRP, DT_USER1, "
                            "DT_USER2, DT_NUMBER, DT_TOTAL_NET, DT_VAT, DT_TOTAL) VALUES (7, 'Б-1', 'Болт', 'шт.', "
                            "250, 'Кріплення', 'примітка', NULL, 2, 500, 35, 535)"));
        // The nulls in unit, group and first note show that empty values are copied as empty.
        exec(QStringLiteral("INSERT INTO DOG_T (DT_DOG, DT_SNAME, DT_LNAME, DT_UNIT, DT_PRICE, DT_GRP, DT_USER1, "
                            "DT_USER2, DT_NUMBER, DT_TOTAL_NET, DT_VAT, DT_TOTAL) VALUES (7, 'Г-2', 'Гайка', NULL, "
                            "333.3333, NULL, NULL, 'друга', 1, 333.3333, 23.3333, 356.6666)"));
        // The invoice itself hangs on contract 7. A document made from it must still link to the
        // invoice alone.
        exec(QStringLiteral("INSERT INTO SCHET (S_KEY_ID, S_MY_COMP, S_DDATE, S_DATE_EX, S_NUMBER, S_COMP_ID, "
                            "S_DOG_KEY, S_VAT_VAL, S_NR_VAL, S_TOTAL, S_MF_ACC, S_MF_CURR) VALUES (5, 1, "
                            "'2024-03-01', '2024-03-15', 'Р-5', 2, 7, 7, 0, 1000, '2600200', 'USD')"));
        exec(QStringLiteral("INSERT INTO SCHET_T (ST_SCHET, ST_SNAME, ST_LNAME, ST_UNIT, ST_PRICE, ST_NUMBER, "
                            "ST_TOTAL_NET, ST_VAT, ST_TOTAL) VALUES (5, 'П-1', 'Проєкт', 'шт.', 1000, 1, 1000, "
                            "70, 1070)"));
    }

    // Created on first use, so a test can change the tables beforehand. Later calls return the
    // same module, and settings made on it last for the whole test.
    TDBDataModule& dataModule()
    {
        if (!module)
            module = create();
        return *module;
    }

    // The master as the command takes it from its journal's current row.
    documents::BasedOnMaster master(DocKind kind, int key = 0)
    {
        TDBDataModule& data = dataModule();
        dataset::QueryDataSet* journal = data::journalQuery(data, kind);
        data.ReopenDataSet(true, journal);
        if (key == 0)
            key = kind == DocKind::Dog ? 7 : 5;
        // A row that is not found is recorded as a failure, but the snapshot is still taken from
        // whatever row is current.
        EXPECT_TRUE(journal->locate(QString::fromLatin1(data::docKind(kind).keyColumn), db::Value(key)));
        return documents::TakeMasterSnapshot(data, kind);
    }

    // The action must be a known one: the check records a failure but does not stop the
    // dereference below.
    static const documents::BasedOnMember& member(const char* action)
    {
        const documents::BasedOnMember* found = documents::findBasedOnMember(action);
        EXPECT_NE(found, nullptr) << action;
        return *found;
    }

    // Each call takes the master anew and draws another number, so calling it twice is not the
    // same as reading one editor twice. The default amount equals the total of both masters and
    // therefore brings their goods lines along.
    std::unique_ptr<documents::DocEditorForm> make(const char* action, const char* sum = "1000")
    {
        const documents::BasedOnMember& which = member(action);
        return documents::CreateBasedOn(host, dataModule(), which, master(which.master), m(sum));
    }

    static QString text(const documents::DocEditorForm& form, const QString& column)
    {
        return form.Header().fieldByName(column).asString();
    }
    // Spares the tests the conversion when the column name is a literal.
    static QString text(const documents::DocEditorForm& form, const char* column)
    {
        return text(form, QLatin1String(column));
    }

    // "SNAME|LNAME|UNIT|PRICE|GRP|USER1|USER2|NUMBER" of each line, an empty value as "-".
    static QStringList lines(documents::DocEditorForm& form)
    {
        QStringList texts;
        dataset::MemoryDataSet& set = form.Lines();
        // The walk moves the editor's current line and leaves it at the end.
        for (set.first(); !set.eof(); set.next()) {
            QStringList values;
            for (const char* column : {"SNAME", "LNAME", "UNIT", "PRICE", "GRP", "USER1", "USER2", "NUMBER"}) {
                const dataset::Field& field = set.fieldByName(form.Kind().lineColumn(column));
                // Null is tested first, since it would otherwise read as zero or as an empty text.
                // Numbers are written with four decimals, so a quantity of 2 appears as 2.0000.
                values << (field.isNull()          ? QStringLiteral("-")
                           : field.isNumeric()     ? field.asMoney().toString(4)
                                                   : field.asString());
            }
            texts << values.join(u'|');
        }
        return texts;
    }

    // Read straight from the table, so it shows what has really been stored and not what the
    // module holds.
    int counter(const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM MY_FIRM WHERE M_KEY_ID = 1").arg(QLatin1String(column))).toInt();
    }

    // The clock and the host are declared before the module and so outlive it when the fixture is
    // destroyed.
    os::ScopedClock clock{QDateTime(Today, QTime(9, 0))};
    testsupport::FakeHost host;
    std::unique_ptr<TDBDataModule> module;
};

// What each member fills: the number from the own counter, today, the link to its direct master
// only, the basis text, the master's firm, the own firm's rates and the master's own account, in
// an editor not shown and nothing stored.
TEST_F(BasedOn, EachMemberFillsItsDocumentFromTheMaster)
{
    // The rows run against one database, and the counters carry over from one to the next. The
    // waybill from the contract takes 41, the one from the invoice 42, and the two statements do
    // the same. Reordering the rows changes the expected numbers.
    const struct {
        const char* action;
        const char* counter;
        int number; // the counter's next value: waybills and tax invoices draw twice here
        QStringList dates;
        const char* link;
        const char* otherLink; // empty: the kind has one master
        const char* basis;
        const char* basisText;
    } cases[] = {
        {"NewDogSchetAction", "M_ST_SCHET", 41, {"S_DDATE"}, "S_DOG_KEY", "", "S_DOGOVOR", "Дог. 12 від 01.02.2024"},
        {"NewDogRashodAction", "M_ST_RASHOD", 41, {"R_DDATE"}, "R_DOG_KEY", "R_SCHET_KEY", "R_ORDER_TEXT",
         "Дог. 12 від 01.02.2024"},
        {"NewDogNalogAction", "M_ST_NALOG", 41, {"N_DDATE", "N_DDATE_SELL"}, "N_DOG_KEY", "N_SCHET_KEY", "N_ORDER_TEXT",
         "Дог. 12 від 01.02.2024"},
        {"NewSchetRashodAction", "M_ST_RASHOD", 42, {"R_DDATE"}, "R_SCHET_KEY", "R_DOG_KEY", "R_ORDER_TEXT",
         "Рах. Р-5 від 01.03.2024"},
        {"NewSchetNalogAction", "M_ST_NALOG", 42, {"N_DDATE", "N_DDATE_SELL"}, "N_SCHET_KEY", "N_DOG_KEY",
         "N_ORDER_TEXT", "Рах. Р-5 від 01.03.2024"},
        {"NewDogVypiskaAction", "M_ST_VYPISKA", 41, {"V_DDATE"}, "V_DOG_KEY", "V_SCHET_KEY", "V_ORDER_TEXT",
         "Дог. 12 від 01.02.2024"},
        {"NewSchetVypiskaAction", "M_ST_VYPISKA", 42, {"V_DDATE"}, "V_SCHET_KEY", "V_DOG_KEY", "V_ORDER_TEXT",
         "Рах. Р-5 від 01.03.2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        std::unique_ptr<documents::DocEditorForm> form = make(c.action);
        ASSERT_NE(form, nullptr);
        const documents::EditorKind& kind = form->Kind();
        EXPECT_TRUE(form->IsNew);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(text(*form, kind.column("NUMBER")), QString::number(c.number));
        // The counter is already moved on in the database although the document has not been
        // saved.
        EXPECT_EQ(counter(c.counter), c.number);
        for (const QString& date : c.dates)
            EXPECT_EQ(form->Header().fieldByName(date).asDate(), Today) << date.toStdString();
        // The link holds the key of the direct master: 7 for the contract, 5 for the invoice.
        EXPECT_EQ(form->Header().fieldByName(QLatin1String(c.link)).asInteger(),
                  member(c.action).master == DocKind::Dog ? 7 : 5);
        if (*c.otherLink)
            EXPECT_TRUE(form->Header().fieldByName(QLatin1String(c.otherLink)).isNull())
                << "only the direct master is linked";
        EXPECT_EQ(text(*form, c.basis), QString::fromUtf8(c.basisText));
        EXPECT_EQ(form->Header().fieldByName(kind.column("COMP_ID")).asInteger(), 2);
        // Not every editor has this lookup, hence the test for null.
        if (form->FirmsLookupCB)
            EXPECT_EQ(form->FirmsLookupCB->currentText(), QStringLiteral("Бета"));
        if (kind.totals == documents::TotalsMode::None) {
            // A statement: the amount is its total, the firm shown by its name.
            EXPECT_EQ(form->Header().fieldByName(kind.column("TOTAL")).asMoney(), m("1000"));
            EXPECT_EQ(text(*form, "F_SNAME"), QStringLiteral("Бета"));
        } else {
            // The master carries 7 %, so a rate of 20 can only have come from the own firm.
            EXPECT_EQ(form->Header().fieldByName(kind.column("VAT_VAL")).asMoney(), m("20")) << "the own firm's rate";
            EXPECT_EQ(form->Header().fieldByName(kind.column("NR_VAL")).asMoney(), Money());
            EXPECT_EQ(text(*form, kind.column("VAT_RATE")), QStringLiteral("20"));
        }
        // Index 1 is the second account, 2600200, which both masters name.
        EXPECT_EQ(form->AccountsCB->currentIndex(), 1);
        EXPECT_EQ(form->OwnAccount, QStringLiteral("2600200"));
        // The invoice table already holds the fixture's invoice 5; the other target tables start
        // empty.
        EXPECT_EQ(count(QLatin1String(kind.doc().table)), kind.docKind == DocKind::Schet ? 1 : 0) << "nothing stored";
        // The own firm's requisites are checked once for each document. The counter is set back so
        // that the next case can expect 1 again.
        EXPECT_EQ(host.myFirmChecks, 1);
        host.myFirmChecks = 0;
    }
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
}

// "Number From Dogovor": the master's sub-counter gives 12-1, 12-2, and the own counter stays.
TEST_F(BasedOn, NumberedAfterTheMasterWhenSetSo)
{
    // The settings live on the shared module, so they are switched on once for all the cases.
    TDBDataModule& data = dataModule();
    data.SchetNumberFromDogovor = data.RashodNumberFromDogovor = data.NalogNumberFromDogovor =
        data.VypiskaNumberFromDogovor = true;
    const struct {
        const char* action;
        const char* counter;
        const char* first;
        const char* second;
    } cases[] = {
        {"NewDogSchetAction", "M_ST_SCHET", "12-1", "12-2"},
        {"NewDogRashodAction", "M_ST_RASHOD", "12-1", "12-2"},
        {"NewDogNalogAction", "M_ST_NALOG", "12-1", "12-2"},
        // The contract's and the invoice's counters are apart.
        {"NewSchetRashodAction", "M_ST_RASHOD", "Р-5-1", "Р-5-2"},
        {"NewSchetNalogAction", "M_ST_NALOG", "Р-5-1", "Р-5-2"},
        {"NewDogVypiskaAction", "M_ST_VYPISKA", "12-1", "12-2"},
        {"NewSchetVypiskaAction", "M_ST_VYPISKA", "Р-5-1", "Р-5-2"},
    };
    // Each kind of document has its own sub-counter in the master, which is why every first
    // document from the contract is 12-1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const QString number = QLatin1String(data::docKind(member(c.action).target).numberColumn);
        // The editor is destroyed at the end of this statement without being saved. Its number is
        // not given back, so the next call gets the second one.
        EXPECT_EQ(text(*make(c.action), number), QString::fromUtf8(c.first));
        EXPECT_EQ(text(*make(c.action), number), QString::fromUtf8(c.second));
        EXPECT_EQ(counter(c.counter), 40);
    }
}

// The own firm's only template of the kind is chosen; of two, none.
TEST_F(BasedOn, TheOnlyTemplateIsChosen)
{
    // The rounds add up: the second inserts its templates beside those of the first, which makes
    // two of each kind and leaves no single one to choose. Its empty map therefore expects 0
    // throughout.
    const struct {
        std::vector<std::pair<int, const char*>> added;
        std::map<DocKind, int> chosen; // none: 0
    } rounds[] = {
        {{{1, "Рахунок"}, {2, "Видаткова"}, {3, "Податкова"}},
         {{DocKind::Schet, 1}, {DocKind::Rashod, 2}, {DocKind::Nalog, 3}}},
        // A waybill's templates are of both its kinds.
        {{{4, "Рахунок"}, {5, "Акт"}, {6, "Податкова"}}, {}},
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.chosen.empty() ? "two of each kind" : "one of each kind");
        for (const auto& [key, kind] : round.added)
            exec(QStringLiteral("INSERT INTO FILES_PR (FILE_KEY_ID, FILE_MY_COMP, FILE_KIND, FILE_NAME) "
                                "VALUES (:K, 1, :KIND, :N)"),
                 {{"K", key}, {"KIND", QString::fromUtf8(kind)}, {"N", QStringLiteral("шаблон %1").arg(key)}});
        for (const char* action : GoodsMembers) {
            SCOPED_TRACE(action);
            const auto form = make(action);
            // The lookup goes by the kind of the document made, so both waybill members expect
            // template 2 in the first round.
            const auto chosen = round.chosen.find(form->Kind().docKind);
            EXPECT_EQ(form->Header().fieldByName(QLatin1String(form->Kind().templateColumn)).asInteger(),
                      chosen == round.chosen.end() ? 0 : chosen->second);
        }
    }
}

// A master on an account the own firm no longer has: the message, and account 1.
TEST_F(BasedOn, AnAccountTheOwnFirmNoLongerHasGivesAccountOne)
{
    // 2600999 is neither of the own firm's accounts, 2600100 and 2600200.
    exec(QStringLiteral("UPDATE DOG SET D_MF_ACC = '2600999'"));
    exec(QStringLiteral("UPDATE SCHET SET S_MF_ACC = '2600999'"));
    // The whole member table is walked, so a member added later is tested here as well.
    for (const documents::BasedOnMember& each : documents::basedOnMembers()) {
        const char* action = each.action;
        SCOPED_TRACE(action);
        // The answer is queued for each member anew, because the message comes up on each
        // creation.
        messages.answer(ui::mrOk);
        const auto form = make(action);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("Не знайдено відповідний рахунок для Нашої фірми. Встановлено \"Рахунок 1\""));
        messages.clear();
        EXPECT_EQ(form->AccountsCB->currentIndex(), 0);
        EXPECT_EQ(form->OwnAccount, QStringLiteral("2600100"));
    }
}

// A tax invoice checks the master's firm's VAT-payer mark, read by its key, before it is shown:
// both numbers on the card give the mark, one of them the question.
TEST_F(BasedOn, ATaxInvoiceChecksTheMastersFirmAsAPayerOfVat)
{
    // With both numbers filled the mark is 1 and no question is asked.
    exec(QStringLiteral("UPDATE FIRM SET F_B_SVID_NO = '100200', F_B_NALOG = '1234567890' WHERE F_KEY_ID = 2"));
    for (const char* action : {"NewDogNalogAction", "NewSchetNalogAction"}) {
        SCOPED_TRACE(action);
        EXPECT_EQ(make(action)->Header().fieldByName(QStringLiteral("N_VAT_PAYER")).asInteger(), 1);
    }
    EXPECT_TRUE(messages.messages().empty());

    // Taking away just the individual tax number is enough to bring up the question.
    exec(QStringLiteral("UPDATE FIRM SET F_B_NALOG = NULL WHERE F_KEY_ID = 2"));
    for (const char* action : {"NewDogNalogAction", "NewSchetNalogAction"}) {
        SCOPED_TRACE(action);
        // Cancel declines the offer to edit the firm's card; the creation itself goes on.
        messages.answer(ui::IDCANCEL);
        make(action);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("У вибраної фірми не вказано Індивідуальний податковий номер. Зайти у вікно "
                                 "редагування?"));
        messages.clear();
    }
    // The other kinds have no such mark and ask nothing.
    make("NewDogSchetAction");
    make("NewSchetRashodAction");
    EXPECT_TRUE(messages.messages().empty());
}

// The own firm's requisites not filled: no number drawn, no editor.
TEST_F(BasedOn, AnIncompleteOwnFirmDrawsNoNumber)
{
    // With this setting the invoice would take its number from the contract, so the test covers
    // that sub-counter as well as the own ones.
    dataModule().SchetNumberFromDogovor = true;
    host.myFirmFilled = false;
    for (const documents::BasedOnMember& each : documents::basedOnMembers()) {
        SCOPED_TRACE(each.action);
        EXPECT_EQ(make(each.action), nullptr);
    }
    // The requisites are checked for each member, including those refused before.
    EXPECT_EQ(host.myFirmChecks, int(documents::basedOnMembers().size()));
    // Four counters at 40 make 160; a single number drawn would give 161.
    EXPECT_EQ(counter("M_ST_SCHET") + counter("M_ST_RASHOD") + counter("M_ST_NALOG") + counter("M_ST_VYPISKA"), 160);
    // The contract's sub-counter for invoices has not moved either.
    EXPECT_EQ(scalar(QStringLiteral("SELECT D_LAST_SCH FROM DOG")).toInt(), 0);
}

// A master deleted elsewhere after the command took it: told as the sub-counter's draw tells it,
// with the setting on or off, no number used up and no editor.
TEST_F(BasedOn, AMasterDeletedMeanwhileIsToldAndMakesNothing)
{
    // The own counters need this check as much as the sub-counters do: with the setting off the
    // number does not come from the master, yet a missing master must still stop the creation
    // before a number is drawn.
    for (const bool fromMaster : {false, true}) {
        for (const char* action :
             {"NewDogSchetAction", "NewDogRashodAction", "NewSchetNalogAction", "NewSchetVypiskaAction"}) {
            SCOPED_TRACE(std::string(action) + (fromMaster ? " numbered after the master" : ""));
            TDBDataModule& data = dataModule();
            data.SchetNumberFromDogovor = data.RashodNumberFromDogovor = data.NalogNumberFromDogovor =
                data.VypiskaNumberFromDogovor = fromMaster;
            const documents::BasedOnMember& which = member(action);
            // The snapshot must be taken before the keys change below, otherwise the journal would
            // not find the row.
            const documents::BasedOnMaster taken = master(which.master, which.master == DocKind::Dog ? 7 : 5);
            // Giving the row another key makes it disappear for whoever looks for the old one, and
            // it can be put back for the next case.
            exec(QStringLiteral("UPDATE DOG SET D_KEY_ID = 70 WHERE D_KEY_ID = 7"));
            exec(QStringLiteral("UPDATE SCHET SET S_KEY_ID = 50 WHERE S_KEY_ID = 5"));
            messages.answer(ui::mrOk);
            try {
                documents::CreateBasedOn(host, data, which, taken, m("1000"));
                ADD_FAILURE() << "an editor was made";
            } catch (const std::exception& e) {
                // The error counts as reported, meaning the user has already seen the message. It
                // is shown once, as the count below confirms.
                EXPECT_TRUE(ui::isReported(e));
            }
            ASSERT_EQ(messages.messages().size(), 1u);
            // The wording follows the kind of master, not the kind of document asked for.
            EXPECT_EQ(messages.last().text, which.master == DocKind::Dog
                                                ? QStringLiteral("Договір не знайдено в базі даних: номер документа "
                                                                 "не видано.")
                                                : QStringLiteral("Рахунок не знайдено в базі даних: номер документа "
                                                                 "не видано."));
            EXPECT_EQ(messages.last().type, ui::mtError);
            messages.clear();
            EXPECT_EQ(counter("M_ST_SCHET") + counter("M_ST_RASHOD") + counter("M_ST_NALOG") +
                          counter("M_ST_VYPISKA"),
                      160);
            // The old keys come back, since the next case takes the same masters again.
            exec(QStringLiteral("UPDATE DOG SET D_KEY_ID = 7 WHERE D_KEY_ID = 70"));
            exec(QStringLiteral("UPDATE SCHET SET S_KEY_ID = 5 WHERE S_KEY_ID = 50"));
        }
    }
}

// The creator works on what the command took: the journals moved on meanwhile change nothing,
// and the contract's detail list stays as it stands.
TEST_F(BasedOn, TheMasterIsWhatTheCommandTook)
{
    exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_DDATE, D_COMP_ID, D_TOTAL, D_MF_ACC) "
                        "VALUES (8, 1, '13', '2024-02-02', 1, 50, '2600100')"));
    // Taken while the journal stands on contract 7; the journal is then moved to contract 8, which
    // has another firm, number and account.
    const documents::BasedOnMaster taken = master(DocKind::Dog, 7);
    TDBDataModule& data = dataModule();
    ASSERT_TRUE(data.DogQuery->locate(QStringLiteral("D_KEY_ID"), db::Value(8)));
    // The state is remembered and compared afterwards, whether the detail list happens to be open
    // or closed.
    const bool detailOpen = data.DogTQuery->isActive();
    const auto form = documents::CreateBasedOn(host, data, member("NewDogSchetAction"), taken, m("1000"));
    EXPECT_EQ(text(*form, "S_DOGOVOR"), QStringLiteral("Дог. 12 від 01.02.2024"));
    EXPECT_EQ(form->Header().fieldByName(QStringLiteral("S_COMP_ID")).asInteger(), 2);
    // The two lines of contract 7. Contract 8 has none, so reading by the journal's current row
    // would give another count.
    EXPECT_EQ(form->Lines().recordCount(), 2);
    EXPECT_EQ(data.DogTQuery->isActive(), detailOpen);
    // The creation must not move the journal back to the contract it worked on.
    EXPECT_EQ(data.DogQuery->fieldByName(QStringLiteral("D_KEY_ID")).asInteger(), 8);
}

// The goods: the master's total takes every line as values; any other amount one line for it,
// whose total at the document's own rates is the amount.
TEST_F(BasedOn, TheGoodsFollowTheAmountChosen)
{
    // The expected texts follow the format of lines(), with "-" for the values stored as null.
    const QStringList contractLines{"Б-1|Болт|шт.|250.0000|Кріплення|примітка|-|2.0000",
                                    "Г-2|Гайка|-|333.3333|-|-|друга|1.0000"};
    const struct {
        const char* action;
        const char* sum;
        bool useCount;      // "Use NumberTovar for Price"
        const char* count;  // D_TOV_NUM
        QStringList lines;
        // The document's total as the editor's header shows it, to two decimals. The full invoice
        // is worth 1000 net, so at the own firm's 20 % it gives 1200, while the full contract
        // gives 1000.
        const char* total;
    } cases[] = {
        {"NewDogSchetAction", "1000", true, "3", contractLines, "1000.00"},
        {"NewDogRashodAction", "1000", true, "3", contractLines, "1000.00"},
        {"NewDogNalogAction", "1000", true, "3", contractLines, "1000.00"},
        // 300 at 20 %: a net of 250.00000 over 3.
        {"NewDogSchetAction", "300", true, "3", {"Монтаж|Монтаж|шт.|83.3333|АВТОМАТИЧНО|-|-|3.0000"}, "300.00"},
        {"NewDogNalogAction", "300", true, "3", {"Монтаж|Монтаж|шт.|83.3333|АВТОМАТИЧНО|-|-|3.0000"}, "300.00"},
        {"NewDogSchetAction", "300", true, "0", {"Монтаж|Монтаж|грн.|250.0000|АВТОМАТИЧНО|-|-|1.0000"}, "300.00"},
        {"NewDogRashodAction", "300", false, "3", {"Монтаж|Монтаж|грн.|250.0000|АВТОМАТИЧНО|-|-|1.0000"}, "300.00"},
        // A hundredth off the total is not the total.
        {"NewDogSchetAction", "999.99", true, "0", {"Монтаж|Монтаж|грн.|833.3250|АВТОМАТИЧНО|-|-|1.0000"}, "999.99"},
        {"NewSchetRashodAction", "1000", true, "3", {"П-1|Проєкт|шт.|1000.0000|-|-|-|1.0000"}, "1200.00"},
        {"NewSchetNalogAction", "250", true, "3", {"Предоплата|Предоплата|грн.|208.3333|АВТОМАТИЧНО|-|-|1.0000"},
         "250.00"},
    };
    // For a single line the amount is first freed of VAT: 999.99 / 1.2 = 833.325. With the count
    // in use, 300 becomes 250 net over 3, or 83.3333 each, and the total still rounds to 300.00.
    // With a count of 0 or the setting off, the line is one unit in грн. at the whole net price.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.sum + " count " + c.count + (c.useCount ? "" : " off"));
        dataModule().UseNumberTovarForPrice = c.useCount;
        // The count is set on the stored contract before make() reads it into the snapshot.
        exec(QStringLiteral("UPDATE DOG SET D_TOV_NUM = :N"), {{"N", m(c.count).toDouble()}});
        const auto form = make(c.action, c.sum);
        EXPECT_EQ(lines(*form), c.lines);
        EXPECT_EQ(form->Header().fieldByName(form->Kind().column("TOTAL")).asMoney().toString(2),
                  QString::fromUtf8(c.total));
    }
}

// The invoice's due date: the first term for exactly the first sum, else the second; a term
// already past, or none, gives today + "Days before expiry".
TEST_F(BasedOn, TheInvoicesDueDateFollowsTheContractsTerms)
{
    // The function is called on a hand-made snapshot, since these three fields of the contract are
    // enough for it.
    documents::BasedOnMaster contract;
    contract.sum1 = m("300");
    contract.term1 = QDate(2024, 4, 1);
    contract.term2 = QDate(2024, 5, 1);
    const struct {
        const char* sum;
        std::optional<Money> sum1;
        QDate term1;
        QDate term2;
        QDate due;
    } cases[] = {
        {"300", m("300"), QDate(2024, 4, 1), QDate(2024, 5, 1), QDate(2024, 4, 1)},
        {"300.0001", m("300"), QDate(2024, 4, 1), QDate(2024, 5, 1), QDate(2024, 5, 1)},
        {"700", m("300"), QDate(2024, 4, 1), QDate(2024, 5, 1), QDate(2024, 5, 1)},
        {"300", m("300"), QDate(2024, 3, 9), QDate(2024, 5, 1), QDate(2024, 3, 13)},
        {"300", m("300"), Today, QDate(2024, 5, 1), Today},
        {"700", m("300"), QDate(2024, 4, 1), QDate(), QDate(2024, 3, 13)},
        // An empty first sum counts as 0.
        {"0", std::nullopt, QDate(2024, 4, 1), QDate(2024, 5, 1), QDate(2024, 4, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sum) + " due " + c.due.toString().toStdString());
        contract.sum1 = c.sum1;
        contract.term1 = c.term1;
        contract.term2 = c.term2;
        EXPECT_EQ(documents::basedOnDueDate(contract, m(c.sum), Today, 3), c.due);
    }

    // The same rule through the whole creation: 300 is the contract's first sum, so its term of 1
    // April wins over the 5 days set here.
    dataModule().SchetDaysBeforeExpiry = 5;
    EXPECT_EQ(make("NewDogSchetAction", "300")->Header().fieldByName(QStringLiteral("S_DATE_EX")).asDate(),
              QDate(2024, 4, 1));
    // With the second term moved into the past, the date comes from the setting: 10 March plus 5
    // days is the 15th.
    exec(QStringLiteral("UPDATE DOG SET D_DATE2 = '2024-03-01'"));
    EXPECT_EQ(make("NewDogSchetAction", "300.0001")->Header().fieldByName(QStringLiteral("S_DATE_EX")).asDate(),
              QDate(2024, 3, 15));
}

// The commands: the amount asked first (Esc makes nothing), then the editor shown unsaved, which
// stores the document when the user saves it.
TEST_F(BasedOn, TheCommandsAskTheAmountThenShowTheEditorUnsaved)
{
    TDBDataModule& data = dataModule();
    // The actions and their parents are put in the list before the commands are bound to it.
    ui::ActionList actions;
    for (const char* parent : {"NewDogDocAction", "NewSchetDocAction"})
        actions.add(QString::fromLatin1(parent))->setEnabled(true);
    for (const documents::BasedOnMember& each : documents::basedOnMembers())
        actions.add(QString::fromLatin1(each.action))->setEnabled(true);
    // Shared by the commands and the test; it keeps the kind and the amount last chosen, which are
    // checked after each run.
    documents::BasedOnChoice choice;
    documents::bindBasedOnCommands(actions, host, data, choice);
    const auto run = [&](const char* name) { actions.find(QString::fromLatin1(name))->trigger(); };
    // The snapshots returned are not needed. What counts is that both journals are now open and
    // stand on contract 7 and invoice 5, the rows the commands will take.
    master(DocKind::Dog);
    master(DocKind::Schet);

    {
        // The handler runs in place of the user for each modal dialog, so one run means that the
        // chooser was shown and no editor followed.
        testsupport::ScopedModalHandler escape([](QDialog* dialog) {
            EXPECT_NE(qobject_cast<TSelectSumDocBasedForm*>(dialog), nullptr);
            QTest::keyClick(dialog, Qt::Key_Escape);
            return dialog->result();
        });
        run("NewSchetVypiskaAction");
        EXPECT_EQ(escape.runs(), 1) << "no editor after Esc";
    }
    // The kind is noted even though the choice was abandoned.
    EXPECT_EQ(choice.kind, u'v');
    EXPECT_EQ(counter("M_ST_VYPISKA"), 40) << "no number drawn";

    // The statement from invoice 5 for its total, Enter at once.
    {
        // Two dialogs pass through the same handler, the chooser first and then the editor; the
        // cast tells them apart.
        testsupport::ScopedModalHandler chooseAndSave([&](QDialog* dialog) {
            if (auto* chooser = qobject_cast<TSelectSumDocBasedForm*>(dialog)) {
                // Return on the row selected at the start takes the invoice's total, 1000.
                QTest::keyClick(chooser->StringGrid1, Qt::Key_Return);
                return dialog->result();
            }
            auto* form = qobject_cast<TVypiskaForm*>(dialog);
            EXPECT_NE(form, nullptr);
            EXPECT_TRUE(form->IsNew);
            EXPECT_EQ(form->DBText5->text(), QStringLiteral("Бета"));
            EXPECT_EQ(form->DBText6->text(), QStringLiteral("Рах. Р-5 від 01.03.2024"));
            EXPECT_FALSE(form->AccountsCB->isEnabled()) << "the invoice's account, locked";
            // At this moment the editor is visible and its number drawn, but the table is still
            // empty; the click on Save below does the storing.
            EXPECT_EQ(count(QStringLiteral("VYPISKA")), 0) << "shown unsaved";
            form->SaveBtn->click();
            return dialog->result();
        });
        run("NewSchetVypiskaAction");
        EXPECT_EQ(chooseAndSave.runs(), 2);
    }
    EXPECT_EQ(choice.sum, m("1000"));
    // The number is 41 because the run ended by Esc drew none. The link to the invoice is stored,
    // the one to the contract stays null.
    EXPECT_EQ(rows(QStringLiteral("SELECT V_NUMBER, V_COMP_ID, V_SCHET_KEY, V_DOG_KEY, V_TOTAL, V_MF_ACC, V_ORDER_TEXT "
                                  "FROM VYPISKA")),
              (std::vector<std::vector<db::Value>>{
                  {"41", 2, 5, nullptr, 1000.0, "2600200", "Рах. Р-5 від 01.03.2024"}}));

    // An invoice from contract 12 for its first sum, one row down.
    {
        testsupport::ScopedModalHandler chooseAndSave([&](QDialog* dialog) {
            if (auto* chooser = qobject_cast<TSelectSumDocBasedForm*>(dialog)) {
                // One row below the total stands the contract's first sum, 300.
                QTest::keyClick(chooser->StringGrid1, Qt::Key_Down);
                QTest::keyClick(chooser->StringGrid1, Qt::Key_Return);
                return dialog->result();
            }
            qobject_cast<documents::DocEditorForm*>(dialog)->SaveBtn->click();
            return dialog->result();
        });
        run("NewDogSchetAction");
    }
    EXPECT_EQ(choice.kind, u's');
    EXPECT_EQ(choice.sum, m("300"));
    // The fixture's own invoice, key 5, is left out. The due date of 1 April is the first term, as
    // the amount equals the first sum exactly.
    EXPECT_EQ(rows(QStringLiteral("SELECT S_NUMBER, S_DOG_KEY, S_TOTAL, S_DATE_EX, S_DOGOVOR FROM SCHET "
                                  "WHERE S_KEY_ID <> 5")),
              (std::vector<std::vector<db::Value>>{
                  {"41", 7, 300.0, QDate(2024, 4, 1), "Дог. 12 від 01.02.2024"}}));
    // An amount other than the total gives a single line named after the contract's goods, with
    // its count of 3.
    EXPECT_EQ(rows(QStringLiteral("SELECT ST_LNAME, ST_NUMBER, ST_UNIT FROM SCHET_T WHERE ST_SCHET <> 5")),
              (std::vector<std::vector<db::Value>>{{"Монтаж", 3.0, "шт."}}));
    // None of the three runs may have raised a message box; the chooser and the editors are
    // dialogs and are not recorded here.
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
}

} // namespace
