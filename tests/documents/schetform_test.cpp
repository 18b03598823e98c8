/*
 * Drives the invoice editor against a real test database and checks what ends up stored. A test
 * puts rows in with plain SQL, opens a form with editStored() or newInvoice(), changes it through
 * its header and line datasets or by typing into its controls, saves, and reads the SCHET header
 * and the SCHET_T lines back with SQL. Message boxes take their answers from the messages object
 * and modal dialogs from a ScopedModalHandler, so both must be prepared before the call that opens
 * the box or dialog. The journal's current row decides which invoice a form or a command works on,
 * hence the locate() calls before them.
 */
#include "documents/schetform.h"
#include "documentsfixture.h"

#include "documents/documentcommands.h"
#include "platform/os/clock.h"
#include "platform/dataset/memorydataset.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "refbooks/firmsform.h"
#include "refbooks/refbookcommands.h"
#include "refbooks/selecttovarform.h"
#include "support/fakehost.h"
#include "support/modalhandler.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using types::Money;

// The parse result is dereferenced unchecked, so the text has to be a valid amount with a point as
// decimal separator, such as "1.5".
Money m(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

// The invoice editor on the test's database, its main window faked.
class InvoiceEditor : public DocumentsTest {
protected:
    // Creates the module on the first call and hands out the same one afterwards. Tests store
    // their rows before that call and then locate them without a reopen; rows inserted later need
    // the journal reopened, as the firm card test does.
    TDBDataModule& dataModule()
    {
        if (!module)
            module = create();
        return *module;
    }

    // Opens a stored invoice the way the journal does. The key reaches the form only through the
    // journal's current row, so the locate() must come before LoadDoc(). A missing key is reported
    // with EXPECT, because ASSERT needs a function returning void; the form is then still built on
    // whatever row is current.
    std::unique_ptr<TSchetForm> editStored(int key)
    {
        EXPECT_TRUE(dataModule().SchetQuery->locate(QStringLiteral("S_KEY_ID"), db::Value(key)));
        auto form = std::make_unique<TSchetForm>(dataModule(), host);
        form->LoadDoc();
        form->FormShow();
        return form;
    }

    // Opens an unsaved invoice. IsNew is set before the header row is inserted and filled with its
    // defaults. The post() and edit() then close off those defaults and leave the header in edit
    // state, so a test can set fields straight away. Nothing is in SCHET until SaveDoc().
    std::unique_ptr<TSchetForm> newInvoice()
    {
        auto form = std::make_unique<TSchetForm>(dataModule(), host);
        form->IsNew = true;
        form->InsertNewDoc();
        form->InitNewSchet();
        form->Header().post();
        form->Header().edit();
        form->FormShow();
        return form;
    }

    // Adds one line to the working copy, using the name as both short and long name. The price is
    // without tax: at the default 20 percent, price 10 and quantity 2 are stored as a total of
    // 24.00. The quantity is a Money field as well, so it is parsed like a price.
    static void addLine(TSchetForm& form, const QString& name, const char* price, const char* quantity)
    {
        dataset::MemoryDataSet& lines = form.Lines();
        lines.append();
        lines.fieldByName(QStringLiteral("ST_SNAME")).setAsString(name);
        lines.fieldByName(QStringLiteral("ST_LNAME")).setAsString(name);
        lines.fieldByName(QStringLiteral("ST_PRICE")).setAsMoney(m(price));
        lines.fieldByName(QStringLiteral("ST_NUMBER")).setAsMoney(m(quantity));
        lines.post();
        // As the user leaves the lines.
        form.Panel1Exit();
    }

    // Calls edit() first because a field can be set only while its dataset is being edited; the
    // tests may have posted or saved the header before.
    static void setFirm(TSchetForm& form, int firm)
    {
        form.Header().edit();
        form.Header().fieldByName(QStringLiteral("S_COMP_ID")).setAsInteger(firm);
    }

    // Returns the stored lines as "name|total|user", sorted by name, so expectations do not depend
    // on the order of insertion. The total goes through Money to get two fixed decimals: 1.8 reads
    // as "1.80".
    QStringList storedLines(int invoice)
    {
        QStringList texts;
        for (const auto& row : rows(QStringLiteral("SELECT ST_SNAME, ST_TOTAL, ST_USERNAME FROM SCHET_T "
                                                   "WHERE ST_SCHET = :K ORDER BY ST_SNAME"),
                                    {{"K", invoice}}))
            texts << QStringLiteral("%1|%2|%3").arg(row[0].toString(), Money::fromDouble(row[1].toDouble()).toString(),
                                                     row[2].toString());
        return texts;
    }

    // Forms keep using the host and the module they were built with. Both belong to the fixture
    // and so outlive the forms, which are locals of the test bodies.
    testsupport::FakeHost host;
    std::unique_ptr<TDBDataModule> module;
};

// Guards against taking the wrong key when two workstations insert at once: the lines, SavedKey
// and the journal position must all follow the key of this editor's own insert.
TEST_F(InvoiceEditor, ANewInvoiceGetsTheKeyItsInsertReturnedWhileAnotherWorkstationInserts)
{
    addInvoice(5, QStringLiteral("5"));
    auto form = newInvoice();
    setFirm(*form, 2);
    addLine(*form, QStringLiteral("Б"), "10", "2");
    addLine(*form, QStringLiteral("А"), "1.5", "1");
    // Another workstation stores an invoice meanwhile, through the generator.
    exec(QStringLiteral("INSERT INTO SCHET (S_MY_COMP, S_NUMBER, S_COMP_ID, S_DDATE) VALUES (1, 'чужий', 1, '2024-06-01')"));
    const int theirs = scalar(QStringLiteral("SELECT S_KEY_ID FROM SCHET WHERE S_NUMBER = 'чужий'")).toInt();

    ASSERT_TRUE(form->SaveDoc());
    EXPECT_TRUE(messages.messages().empty());
    const int ours = scalar(QStringLiteral("SELECT S_KEY_ID FROM SCHET WHERE S_NUMBER = '1'")).toInt();
    // The foreign insert came after the editor was opened and before its save. A key drawn at
    // opening would be below theirs; theirs + 1 shows it is drawn by the save.
    EXPECT_EQ(ours, theirs + 1);
    EXPECT_EQ(form->SavedKey, ours);
    EXPECT_FALSE(form->IsNew);
    // Б was added first but sorts second. The totals include 20 percent tax: 1.5 x 1 x 1.2 = 1.80
    // and 10 x 2 x 1.2 = 24.00.
    EXPECT_EQ(storedLines(ours), (QStringList{"А|1.80|tester", "Б|24.00|tester"}));
    // Lines saved under a guessed key would turn up here, on the other workstation's invoice.
    EXPECT_EQ(storedLines(theirs), QStringList());
    const auto header = rows(QStringLiteral("SELECT S_TOTAL, S_VAT_RATE, S_USERNAME, S_MY_COMP, S_MF_ACC, S_DATE_EX, "
                                            "S_DDATE FROM SCHET WHERE S_KEY_ID = :K"),
                             {{"K", ours}})
                            .at(0);
    // The header's total is the sum of the taxed lines, 1.80 + 24.00.
    EXPECT_EQ(Money::fromDouble(header[0].toDouble()), m("25.8"));
    EXPECT_EQ(header[1].toString(), QStringLiteral("20")) << "the rate code is stored for printing";
    EXPECT_EQ(header[2].toString(), QStringLiteral("tester"));
    EXPECT_EQ(header[3].toInt(), 1);
    EXPECT_EQ(header[4].toString(), QStringLiteral("2600100"));
    // The payment date is compared with the invoice's own date, three days earlier, so the check
    // holds on whatever day the test runs.
    EXPECT_EQ(header[6].toDate().addDays(3), header[5].toDate());

    // Closing puts the journal on the saved invoice.
    form->done(ui::mrOk);
    EXPECT_EQ(currentKey(dataModule().SchetQuery, "S_KEY_ID"), ours);
}

// Runs the same conflict twice on invoice 5, first refusing and then confirming. The order
// matters: No must leave their text stored, which the second pass then overwrites.
TEST_F(InvoiceEditor, AChangeMeanwhileAsksAndNoWritesNothingYesWritesOverIt)
{
    addInvoice(5, QStringLiteral("5"), 2);
    for (const int answer : {ui::mrNo, ui::mrYes}) {
        SCOPED_TRACE(answer);
        // The form must be loaded before the foreign update below, or it would start from the
        // changed row and there would be no conflict to find.
        auto form = editStored(5);
        form->Header().fieldByName(QStringLiteral("S_DOGOVOR")).setAsString(QStringLiteral("наша умова"));
        // Their workstation also numbered a waybill after the invoice meanwhile.
        exec(QStringLiteral("UPDATE SCHET SET S_DOGOVOR = 'їхня', S_USERNAME = 'Петро', S_LAST_RSH = 9 "
                            "WHERE S_KEY_ID = 5"));
        messages.answer(answer);
        EXPECT_EQ(form->SaveDoc(), answer == ui::mrYes);
        ASSERT_EQ(messages.messages().size(), 1);
        EXPECT_TRUE(messages.last().text.startsWith(
            QStringLiteral("Інформація була змінена під час редагування іншим користувачем:\n\rАвтор: Петро, ")));
        EXPECT_TRUE(messages.last().text.endsWith(QStringLiteral("\r\nЗберегти все одно?")));
        // Emptied so that the next pass again finds exactly one message.
        messages.clear();
        EXPECT_EQ(scalar(QStringLiteral("SELECT S_DOGOVOR FROM SCHET WHERE S_KEY_ID = 5")).toString(),
                  answer == ui::mrYes ? QStringLiteral("наша умова") : QStringLiteral("їхня"));
        // Both answers must leave two lines: No touches none, and Yes must not add the working
        // copy's lines to the stored ones.
        EXPECT_EQ(count(QStringLiteral("SCHET_T"), QStringLiteral("ST_SCHET = 5")), 2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT S_LAST_RSH FROM SCHET WHERE S_KEY_ID = 5")).toInt(), 9)
            << "the update leaves the counters alone";
        form->done(ui::mrOk);
    }
}

// With header and lines both gone from the database, the save can only take them from the form's
// working copy. The invoice keeps its number 5 but gets a new key, and its three lines must hang
// on that key.
TEST_F(InvoiceEditor, AnInvoiceDeletedMeanwhileGoesInAsNewWithItsLines)
{
    addInvoice(5, QStringLiteral("5"), 3);
    auto form = editStored(5);
    exec(QStringLiteral("DELETE FROM SCHET WHERE S_KEY_ID = 5"));
    exec(QStringLiteral("DELETE FROM SCHET_T WHERE ST_SCHET = 5"));
    messages.answer(ui::mrYes);
    ASSERT_TRUE(form->SaveDoc());
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Автор: Невідомий користувач стер запис, ")));
    const int key = scalar(QStringLiteral("SELECT S_KEY_ID FROM SCHET WHERE S_NUMBER = '5'")).toInt();
    EXPECT_NE(key, 5);
    EXPECT_EQ(form->SavedKey, key);
    EXPECT_EQ(count(QStringLiteral("SCHET_T"), QStringLiteral("ST_SCHET = %1").arg(key)), 3);
}

// Checks that a save is all or nothing. Each case fails one save, finds both tables empty and the
// form still new with its lines, then repairs the data and saves again from the same form. The
// second save must store one header and three lines, without leftovers of the first.
TEST_F(InvoiceEditor, AFailedSaveLeavesNothingShowsOnceAndARetryIsClean)
{
    exec(QStringLiteral("CREATE EXCEPTION NO_B 'рядок B не приймається'"));
    // The trigger refuses one exact name, so the lines A and C of the first case pass and the
    // second case, with D E F, never meets it.
    exec(QStringLiteral("CREATE TRIGGER SCHET_T_BI FOR SCHET_T ACTIVE BEFORE INSERT AS BEGIN "
                        "IF (NEW.ST_SNAME = 'B') THEN EXCEPTION NO_B; END"));
    const struct {
        const char* what;
        // Applied after the lines are added and before the failing save; the first case needs
        // nothing here, as its line B is already the cause.
        std::function<void(TSchetForm&)> spoil;
        // Applied to the same form between the failed save and the retry.
        std::function<void(TSchetForm&)> mend;
        const char* shown; // part of the message
        const char* lines;
    } cases[] = {
        {"the second of three lines refused by the database",
         [](TSchetForm&) {},
         [](TSchetForm& f) {
             // The edit works on the current row, so the cursor has to be moved to B first.
             // Renamed to B2, the line no longer matches the trigger's comparison.
             f.Lines().locate(QStringLiteral("ST_SNAME"), db::Value(QStringLiteral("B")));
             f.Lines().edit();
             f.Lines().fieldByName(QStringLiteral("ST_SNAME")).setAsString(QStringLiteral("B2"));
             f.Lines().post();
         },
         "Помилка запису до бази даних. \r\n", "A B C"},
        {"a character the database's code page cannot hold",
         [](TSchetForm& f) { f.Header().fieldByName(QStringLiteral("S_NOTES")).setAsString(QStringLiteral("ціна в ¥")); },
         [](TSchetForm& f) { f.Header().fieldByName(QStringLiteral("S_NOTES")).setAsString(QStringLiteral("ціна")); },
         "¥", "D E F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = newInvoice();
        setFirm(*form, 1);
        // Only a line named B is refused.
        for (const QString& name : QString::fromUtf8(c.lines).split(u' '))
            addLine(*form, name, "1", "1");
        c.spoil(*form);
        messages.answer(ui::mrOk);
        EXPECT_FALSE(form->SaveDoc());
        ASSERT_EQ(messages.messages().size(), 1);
        EXPECT_TRUE(messages.last().text.contains(QString::fromUtf8(c.shown))) << messages.last().text.toStdString();
        messages.clear();
        EXPECT_TRUE(form->IsNew);
        // Adding both counts catches a header left without lines as well as lines left without a
        // header.
        EXPECT_EQ(count(QStringLiteral("SCHET")) + count(QStringLiteral("SCHET_T")), 0);
        EXPECT_EQ(form->Lines().recordCount(), 3) << "the working copy stays";

        c.mend(*form);
        ASSERT_TRUE(form->SaveDoc());
        EXPECT_EQ(count(QStringLiteral("SCHET")), 1);
        EXPECT_EQ(count(QStringLiteral("SCHET_T")), 3);
        form->done(ui::mrOk);
        // The next case counts from zero again, so both tables are emptied once the form is
        // closed.
        exec(QStringLiteral("DELETE FROM SCHET"));
        exec(QStringLiteral("DELETE FROM SCHET_T"));
    }
}

// Three things are wrong at once: no firm, no lines and so no sum, and a cleared payment date. The
// texts are joined in one box, each preceded by a line break, and the date, checked last, gets the
// focus.
TEST_F(InvoiceEditor, ValidationShowsOneMessageAndTheLastFailingControlKeepsTheFocus)
{
    auto form = newInvoice();
    form->show();
    QApplication::setActiveWindow(form.get());
    // Qt reports a focus widget only for the active window, so the focus check further down needs
    // the form shown and activated first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Header().fieldByName(QStringLiteral("S_DATE_EX")).clear();
    messages.answer(ui::mrOk);
    EXPECT_FALSE(form->SaveDoc());
    EXPECT_EQ(messages.last().text, QStringLiteral("\r\nНе вибрана фірма!\r\nНе вказана сума!\r\nНе вказана дата платежу!"));
    EXPECT_EQ(messages.last().type, ui::mtInformation);
    EXPECT_EQ(QApplication::focusWidget(), form->findChild<QWidget*>(QStringLiteral("ValidDateDBE")));
    EXPECT_EQ(count(QStringLiteral("SCHET")), 0);
    EXPECT_FALSE(form->RelocateOnClose) << "nothing passed validation";
    messages.clear();
    // The invoice is still new, so closing it asks whether to save; No lets it go without another
    // validation.
    messages.answer(ui::mrNo);
    form->done(ui::mrCancel);
}

TEST_F(InvoiceEditor, TwoTemplatesAndNoneChosenStopTheSave)
{
    // Two templates of the same kind for the same own firm leave the choice open, so the save
    // cannot settle on one by itself.
    for (int i = 1; i <= 2; ++i)
        exec(QStringLiteral("INSERT INTO FILES_PR (FILE_KEY_ID, FILE_MY_COMP, FILE_KIND, FILE_NAME) "
                            "VALUES (:K, 1, 'Рахунок', :N)"),
             {{"K", i}, {"N", QStringLiteral("Шаблон %1").arg(i)}});
    auto form = newInvoice();
    setFirm(*form, 1);
    addLine(*form, QStringLiteral("А"), "1", "1");
    messages.answer(ui::IDOK);
    EXPECT_FALSE(form->SaveDoc());
    ASSERT_EQ(messages.messages().size(), 1) << "the template's box, not the collected texts";
    EXPECT_EQ(messages.last().text, QStringLiteral("Не вибрано шаблон документу !"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("Помилка"));
    EXPECT_EQ(messages.last().type, ui::mtError);
    messages.clear();
    // Choosing a template on the same form is enough to let the next save through, and the chosen
    // key is stored with the invoice.
    form->Header().fieldByName(QStringLiteral("S_SHABLON")).setAsInteger(2);
    EXPECT_TRUE(form->SaveDoc());
    EXPECT_EQ(scalar(QStringLiteral("SELECT S_SHABLON FROM SCHET")).toInt(), 2);
}

TEST_F(InvoiceEditor, ClosingAChangedInvoiceAsks)
{
    addInvoice(5, QStringLiteral("5"), 1);
    const QString question = QStringLiteral("В документ були внесені зміни !\n\rЗаписати?");
    {
        // Unchanged: no question.
        auto form = editStored(5);
        form->CloseWithoutSaveBtnClick();
        EXPECT_EQ(form->result(), ui::mrCancel);
        EXPECT_TRUE(messages.messages().empty());
    }
    {
        // New: always; No discards it, the number stays used.
        auto form = newInvoice();
        messages.answer(ui::mrNo);
        form->CloseWithoutSaveBtnClick();
        EXPECT_EQ(messages.last().text, question);
        // The one invoice counted is number 5 from the start of the test; the discarded one left
        // no row.
        EXPECT_EQ(count(QStringLiteral("SCHET")), 1);
        messages.clear();
    }
    {
        // Cancel keeps the window; Yes saves and closes.
        auto form = editStored(5);
        form->Header().fieldByName(QStringLiteral("S_DOGOVOR")).setAsString(QStringLiteral("нова"));
        form->show();
        // The answers are used up in the order given: the first close() gets Cancel and stays
        // open, the second gets Yes.
        messages.answer(ui::mrCancel).answer(ui::mrYes);
        form->close();
        EXPECT_TRUE(form->isVisible());
        form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), ui::mrOk);
        EXPECT_EQ(scalar(QStringLiteral("SELECT S_DOGOVOR FROM SCHET WHERE S_KEY_ID = 5")).toString(),
                  QStringLiteral("нова"));
    }
}

// Waybill 7 and document 8 refer to invoice 5 and must take over its new account. The account is
// not part of the typed header fields, so the form also has to count it as a change by itself.
TEST_F(InvoiceEditor, AChangedOwnAccountGoesToTheDerivedDocumentsAndTheirJournals)
{
    addInvoice(5, QStringLiteral("5"), 1);
    exec(QStringLiteral("INSERT INTO RASHOD (R_KEY_ID, R_MY_COMP, R_DDATE, R_NUMBER, R_COMP_ID, R_SCHET_KEY, R_MF_ACC) "
                        "VALUES (7, 1, '2024-05-02', 'В-7', 1, 5, '2600100')"));
    exec(QStringLiteral("INSERT INTO VYPISKA (V_KEY_ID, V_MY_COMP, V_DDATE, V_NUMBER, V_COMP_ID, V_SCHET_KEY, V_MF_ACC) "
                        "VALUES (8, 1, '2024-05-02', 'ВП-8', 1, 5, '2600100')"));
    // A control row: it refers to invoice 6, so it must keep its account and its empty currency
    // when invoice 5 is saved.
    exec(QStringLiteral("INSERT INTO RASHOD (R_KEY_ID, R_MY_COMP, R_DDATE, R_NUMBER, R_COMP_ID, R_SCHET_KEY, R_MF_ACC) "
                        "VALUES (9, 1, '2024-05-02', 'В-9', 1, 6, '2600100')"));
    auto form = editStored(5);
    EXPECT_TRUE(form->AccountsCB->isEnabled());
    ASSERT_EQ(form->AccountsCB->count(), 2);
    form->AccountsCB->setCurrentIndex(1);
    EXPECT_EQ(form->OwnAccount, QStringLiteral("2600200"));
    EXPECT_TRUE(form->IsModified()) << "the account alone counts";
    ASSERT_TRUE(form->SaveDoc());
    form->done(ui::mrOk);
    // Row 7 gets the currency along with the account. The null currency in row 9 shows that the
    // update was limited to the invoice's own documents.
    EXPECT_EQ(rows(QStringLiteral("SELECT R_KEY_ID, R_MF_ACC, R_MF_CURR FROM RASHOD ORDER BY 1")),
              (std::vector<std::vector<db::Value>>{{7, QStringLiteral("2600200"), QStringLiteral("USD")},
                                                   {9, QStringLiteral("2600100"), db::Value()}}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT V_MF_ACC FROM VYPISKA")).toString(), QStringLiteral("2600200"));
    EXPECT_EQ(dataModule().RashodQuery->recordCount(), 2);
    ASSERT_TRUE(dataModule().RashodQuery->locate(QStringLiteral("R_KEY_ID"), db::Value(7)));
    EXPECT_EQ(dataModule().RashodQuery->fieldByName(QStringLiteral("R_MF_ACC")).asString(), QStringLiteral("2600200"))
        << "the journal was reopened";

    // Reopened, the invoice shows its new account.
    auto again = editStored(5);
    EXPECT_EQ(again->AccountsCB->currentIndex(), 1);
    EXPECT_FALSE(again->IsModified());
}

// The typed total becomes a line only when the field is left, and Ctrl+Enter is pressed while the
// focus is still in it. Saved without that exit, the invoice would have no line. At 20 percent tax
// the total 120 gives a price of 120 / 1.2 = 100.
TEST_F(InvoiceEditor, CtrlEnterFromTheTotalRunsItsExitBeforeTheSave)
{
    auto form = newInvoice();
    setFirm(*form, 1);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The exit under test can run only if the field really holds the focus.
    form->TotalDBE->setFocus();
    form->TotalDBE->selectAll();
    QTest::keyClicks(form->TotalDBE, QStringLiteral("120"));
    QTest::keyClick(form->TotalDBE, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), ui::mrOk);
    const int key = scalar(QStringLiteral("SELECT S_KEY_ID FROM SCHET")).toInt();
    EXPECT_EQ(storedLines(key), QStringList{"Товар ...|120.00|tester"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT ST_PRICE FROM SCHET_T")).toDouble(), 100);
}

TEST_F(InvoiceEditor, EnterStaysInTheLinesAndCtrlDelDeletesNoLine)
{
    addInvoice(5, QStringLiteral("5"), 2);
    auto form = editStored(5);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_EQ(form->DBGrid1->model()->rowCount(), 2) << "the grid shows the lines";
    EXPECT_EQ(form->DBGrid1->model()->index(0, 1).data().toString(), QStringLiteral("Товар 1"));
    form->DBGrid1->setFocus();
    QTest::keyClick(form->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(form->Lines().recordCount(), 2);
    QTest::keyClick(form->DBGrid1, Qt::Key_Return);
    // The focus may sit in a cell editor inside the grid instead of the grid itself; both count as
    // having stayed.
    EXPECT_TRUE(form->DBGrid1->hasFocus() || form->DBGrid1->isAncestorOf(QApplication::focusWidget()));
    // Elsewhere Enter moves on.
    form->NumberDBE->setFocus();
    QTest::keyClick(form->NumberDBE, Qt::Key_Return);
    EXPECT_FALSE(form->NumberDBE->hasFocus());
    form->done(ui::mrOk);
}

// Runs the commands one after another on shared data: the copy made first is the invoice deleted
// last, so the steps cannot be reordered.
TEST_F(InvoiceEditor, TheJournalCommandsNewEditCopyAndDelete)
{
    addInvoice(5, QStringLiteral("5"), 2);
    // Gives the source a counter, a contract and a tax rate that differ from a new invoice's
    // values, so the checks below can tell a reset field from a copied one. The copy must come out
    // with 0, null and 20.
    exec(QStringLiteral("UPDATE SCHET SET S_LAST_RSH = 4, S_DOG_KEY = 3, S_VAT_RATE = '7' WHERE S_KEY_ID = 5"));
    TDBDataModule& data = dataModule();
    ui::ActionList actions;
    for (const char* name : {"NewSchetAction", "EditSchetAction", "CopySchetAction", "DeleteSchetAction",
                             "RefreshSchetAction", "PaidSchetAction", "P1_SAction", "P2_SAction"})
        actions.add(QString::fromLatin1(name))->setEnabled(true);
    ui::DataGrid grid;
    grid.setDataSet(data.SchetQuery);
    // Lets the fake host find the grid that belongs to the journal's dataset.
    host.grids[data.SchetQuery] = &grid;
    documents::bindSchetCommands(actions, host, data);
    // The found action is used unchecked, so the name has to be one of those added above.
    const auto run = [&](const char* name) { actions.find(QString::fromLatin1(name))->trigger(); };

    // Copy: saved as a new invoice with the source's lines, a new number, no contract, counters 0.
    {
        // The editor runs modally inside the command, so the test gets no turn until it closes.
        // The handler presses Save from within, and its block limits it to this one command.
        testsupport::ScopedModalHandler save([](QDialog* dialog) {
            dialog->findChild<QPushButton*>(QStringLiteral("SaveBtn"))->click();
            return dialog->result();
        });
        data.SchetQuery->locate(QStringLiteral("S_KEY_ID"), db::Value(5));
        run("CopySchetAction");
    }
    const auto copy = rows(QStringLiteral("SELECT S_KEY_ID, S_NUMBER, S_DOG_KEY, S_LAST_RSH, S_VAT_RATE, S_DDATE "
                                          "FROM SCHET WHERE S_KEY_ID <> 5"));
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0][1].toString(), QStringLiteral("1"));
    EXPECT_TRUE(copy[0][2].isNull());
    EXPECT_EQ(copy[0][3].toInt(), 0);
    EXPECT_EQ(copy[0][4].toString(), QStringLiteral("20"));
    EXPECT_EQ(copy[0][5].toDate(), os::today());
    EXPECT_EQ(count(QStringLiteral("SCHET_T"), QStringLiteral("ST_SCHET = %1").arg(copy[0][0].toInt())), 2);
    EXPECT_EQ(currentKey(data.SchetQuery, "S_KEY_ID"), copy[0][0].toInt()) << "the journal stands on the copy";

    // New refused while the own firm is incomplete: no editor.
    host.myFirmFilled = false;
    run("NewSchetAction");
    EXPECT_EQ(host.myFirmChecks, 1);

    // Edit, Esc on an unchanged invoice: nothing asked, nothing written.
    {
        testsupport::ScopedModalHandler escape([](QDialog* dialog) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return dialog->result();
        });
        data.SchetQuery->locate(QStringLiteral("S_KEY_ID"), db::Value(5));
        run("EditSchetAction");
    }
    EXPECT_TRUE(messages.messages().empty());

    // Delete the copy: the list stands on the key one less.
    data.SchetQuery->locate(QStringLiteral("S_KEY_ID"), db::Value(copy[0][0].toInt()));
    // The own firm is still marked incomplete from the New step; deleting goes ahead regardless
    // once the question is answered with Yes.
    messages.answer(ui::mrYes);
    run("DeleteSchetAction");
    EXPECT_EQ(count(QStringLiteral("SCHET")), 1);
    // The two lines left are the source's: the copy's own two went with its header.
    EXPECT_EQ(count(QStringLiteral("SCHET_T")), 2);
}

// The counterparty card a test's modal handler met: the firm it showed and how it was left.
struct MetCard {
    // Copied as text while the card is open, so a test can compare it after the card has closed.
    QString firm;
    QString closeCaption;
};

// Answers the card: Esc, or its close button (as the chooser: Вибрати).
testsupport::ScopedModalHandler answerCard(MetCard& met, bool close)
{
    // The handler writes into met when the card opens, so met must be declared before the handler
    // and outlive it.
    return testsupport::ScopedModalHandler([&met, close](QDialog* dialog) {
        auto* card = qobject_cast<TFirmsForm*>(dialog);
        EXPECT_NE(card, nullptr);
        // ASSERT cannot be used in a lambda that returns a value, so a wrong dialog is reported
        // above and left here before the null pointer is used.
        if (!card)
            return dialog->result();
        card->show(); // as the modal run shows it: the card keeps its texts to compare
        met = {card->SNameEdit->text(), card->CloseBtn->text()};
        if (close)
            card->CloseBtn->click();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        return dialog->result();
    });
}

// Covers a firm that was set, the one addInvoice() gives, and one that the loaded firm list does
// not hold.
TEST_F(InvoiceEditor, TheFirmCardCommandOpensTheCurrentInvoicesFirmOrSaysThereIsNone)
{
    addInvoice(5, QStringLiteral("5"));
    addInvoice(6, QStringLiteral("6"));
    exec(QStringLiteral("UPDATE SCHET SET S_COMP_ID = 2 WHERE S_KEY_ID = 5"));
    TDBDataModule& data = dataModule();
    // Another workstation's firm and invoice, the firm list not yet read again.
    exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (3, 'Гамма')"));
    addInvoice(7, QStringLiteral("7"));
    exec(QStringLiteral("UPDATE SCHET SET S_COMP_ID = 3 WHERE S_KEY_ID = 7"));
    // Only the invoice journal is read again. Invoice 7 becomes visible while its firm 3 is still
    // absent from the firm list, which is what leads to the message.
    data.ReopenDataSet(true, data.SchetQuery);
    ui::ActionList actions;
    // The binding covers the documents of every kind, so an action is added for each, though just
    // the invoice's is triggered here.
    for (const data::DocKindInfo& kind : data::docKinds())
        actions.add(QStringLiteral("GetFirm%1Action").arg(QLatin1String(kind.word)));
    refbooks::bindDocumentFirmCommands(actions, host, data);

    const struct {
        int invoice;
        const char* firm; // the card's firm; empty: no card but the message
    } cases[] = {{5, "Бета"}, {6, "Альфа"}, {7, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.invoice);
        ASSERT_TRUE(data.SchetQuery->locate(QStringLiteral("S_KEY_ID"), db::Value(c.invoice)));
        MetCard met;
        if (*c.firm) {
            auto handler = answerCard(met, false);
            actions.find(QStringLiteral("GetFirmSchetAction"))->trigger();
            EXPECT_EQ(met.firm, QString::fromUtf8(c.firm));
            // Opened from the journal the card is for viewing and its button says exit; opened
            // from the editor the same button picks the firm.
            EXPECT_EQ(met.closeCaption, QStringLiteral("Вих&ід"));
            EXPECT_TRUE(messages.messages().empty());
        } else {
            messages.answer(ui::mrOk);
            actions.find(QStringLiteral("GetFirmSchetAction"))->trigger();
            EXPECT_EQ(messages.texts(),
                      QStringList{QStringLiteral("Фірма в базі не знайдена! Рахунок не \nвідповідає певній фірмі!")});
        }
    }
}

// The card must follow the firm in the form, not the stored one: firm 2 is set but unsaved.
// Leaving by Esc and picking both end with firm 2, so the last part clears the field to see the
// pick really write.
TEST_F(InvoiceEditor, TheFirmButtonOpensTheChosenFirmsCardAndItsCloseButtonPicksIt)
{
    addInvoice(5, QStringLiteral("5"));
    auto form = editStored(5);
    ASSERT_FALSE(form->OpenFirmBtn->isHidden());
    setFirm(*form, 2); // chosen, not yet saved
    for (const bool pick : {false, true}) {
        SCOPED_TRACE(pick);
        MetCard met;
        {
            auto handler = answerCard(met, pick);
            form->OpenFirmBtn->click();
        }
        EXPECT_EQ(met.firm, QStringLiteral("Бета"));
        EXPECT_EQ(met.closeCaption, QStringLiteral("Вибрати"));
        EXPECT_EQ(form->Header().fieldByName(QStringLiteral("S_COMP_ID")).asInteger(), 2);
        EXPECT_EQ(currentKey(dataModule().FirmQuery, "F_KEY_ID"), 2);
    }

    // No firm chosen: the list's current firm, and Вибрати puts it into the invoice.
    form->Header().fieldByName(QStringLiteral("S_COMP_ID")).clear();
    // The loop left the list on firm 2. Moving it to firm 1 makes the result distinguishable from
    // the earlier choice.
    ASSERT_TRUE(dataModule().FirmQuery->locate(QStringLiteral("F_KEY_ID"), db::Value(1)));
    MetCard met;
    {
        auto handler = answerCard(met, true);
        form->OpenFirmBtn->click();
    }
    EXPECT_EQ(met.firm, QStringLiteral("Альфа"));
    EXPECT_EQ(form->Header().fieldByName(QStringLiteral("S_COMP_ID")).asInteger(), 1);
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace

namespace {

// Follows a linked contract from its label through a refused and a confirmed unlinking to the
// saved row. The label names the contract's own firm, Бета, and while the link stands the account
// cannot be chosen.
TEST_F(InvoiceEditor, TheContractsLabelAndUnlinkingIt)
{
    exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_DDATE, D_COMP_ID) "
                        "VALUES (8, 1, 'Д-2026/41', '2026-11-02', 2)"));
    addInvoice(5, QStringLiteral("5"), 1);
    exec(QStringLiteral("UPDATE SCHET SET S_DOG_KEY = 8 WHERE S_KEY_ID = 5"));
    auto form = editStored(5);
    const QString full = QStringLiteral("дог. Д-2026/41 від 02.11.2026, Бета");
    // The full text has 35 characters. The first 30 end with the comma before the firm's name, so
    // the label loses the firm and the tooltip keeps it.
    EXPECT_EQ(form->MasterDocLabelLabel->text(), full.left(30) + QStringLiteral("..."));
    EXPECT_EQ(form->MasterDocLabelLabel->toolTip(), full);
    EXPECT_TRUE(form->ClearDocBtn->isEnabled());
    EXPECT_FALSE(form->AccountsCB->isEnabled()) << "the contract's account";

    messages.answer(ui::mrNo);
    form->ClearDocBtn->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Розірвати зв’язок з документом: \r\n") + full + QStringLiteral(" ?"));
    // The refused question must leave the link in the header untouched.
    EXPECT_EQ(form->Header().fieldByName(QStringLiteral("S_DOG_KEY")).asInteger(), 8);

    messages.answer(ui::mrYes);
    form->ClearDocBtn->click();
    EXPECT_EQ(form->Header().fieldByName(QStringLiteral("S_DOG_KEY")).asInteger(), 0);
    EXPECT_TRUE(form->MasterDocLabelLabel->text().isEmpty());
    EXPECT_FALSE(form->ClearDocBtn->isEnabled());
    EXPECT_TRUE(form->AccountsCB->isEnabled()) << "unlinked, it chooses its own account";
    // Unlinking changes just the working copy; the stored link goes with this save.
    ASSERT_TRUE(form->SaveDoc());
    EXPECT_EQ(scalar(QStringLiteral("SELECT S_DOG_KEY FROM SCHET WHERE S_KEY_ID = 5")).toInt(), 0);
    form->done(ui::mrOk);
}

// Price 5 at exchange rate 8 is 40, two pieces make 80.0000, and 7 percent tax adds 5.6000, so the
// invoice's total is 85.60. At the default 20 percent the tax would be 16.0000, which shows
// whether the typed rate was used.
TEST_F(InvoiceEditor, TheCatalogueButtonAddsLinesAtTheInvoicesOwnRatesAndTheTotalsFollow)
{
    exec(QStringLiteral("INSERT INTO tovar (TV_SNAME, TV_LNAME, TV_UNIT, TV_PRICE1, TV_FACTOR1) "
                        "VALUES ('Папір', 'Папір А4', 'пач', 5, 1)"));
    // Set before the form is created, so that the new invoice starts with this exchange rate.
    mainForm.kursText = QStringLiteral("8");
    auto form = newInvoice();
    // A rate typed and not yet left is the one the picker uses.
    form->VATDBE->selectAll();
    QTest::keyClicks(form->VATDBE, QStringLiteral("7"));
    QStringList shownTotals;
    testsupport::ScopedModalHandler pick([&](QDialog* dialog) {
        auto* picker = qobject_cast<TSelectTovarForm*>(dialog);
        EXPECT_NE(picker, nullptr);
        // Both returns have to be of type int, since the lambda's return type is deduced from
        // them.
        if (!picker)
            return int(ui::mrCancel);
        picker->PickPrice(1);
        picker->EditNumber->setText(QStringLiteral("2"));
        picker->btnSelectClick();
        // The picker's totals are read before its close button is clicked, while the selection is
        // still on display.
        shownTotals << picker->EditTotalWithoutTax->text() << picker->EditTax->text();
        picker->btnClose->click();
        return picker->result();
    });
    // A programmatic click() does not move the focus, so the 7 typed above is not committed by
    // leaving the field; the button's own handling has to take it over.
    form->SelectTovarBtn->click();
    EXPECT_EQ(shownTotals, (QStringList{"80,0000", "5,6000"}));
    dataset::MemoryDataSet& lines = form->Lines();
    ASSERT_EQ(TDBDataModule::CountRecords(&lines), 1);
    EXPECT_EQ(lines.fieldByName(QStringLiteral("ST_LNAME")).asString(), QStringLiteral("Папір А4"));
    EXPECT_EQ(form->Header().fieldByName(QStringLiteral("S_TOTAL")).asMoney(), m("85.60"))
        << form->Header().fieldByName(QStringLiteral("S_TOTAL")).asString().toStdString() << " "
        << form->Header().fieldByName(QStringLiteral("S_VAT_VAL")).asString().toStdString() << " "
        << lines.fieldByName(QStringLiteral("ST_PRICE")).asString().toStdString() << " "
        << lines.fieldByName(QStringLiteral("ST_NUMBER")).asString().toStdString();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
}

} // namespace
