/*
 * Runs the bank statement editor against the test database, from loading its header to the row
 * that a save leaves behind. New statements come from fromInvoice, which fills the header as a
 * creator would, and stored ones from addStatement and editStored. SaveDoc checks the fields,
 * writes the row and puts its key in SavedKey; done then closes the editor and leaves the journal
 * on that key. Answers to message boxes are queued before the call that asks, and the record is
 * cleared where a later count has to start from none.
 */
#include "documents/vypiskaform.h"
#include "editorfixture.h"

#include "data/docnumbering.h"
#include "documents/documentcommands.h"
#include "platform/os/clock.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/dbtext.h"
#include "platform/ui/help.h"
#include "platform/ui/helpwindow.h"
#include "support/modalhandler.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

namespace {

using types::Money;
using Rows = std::vector<std::vector<db::Value>>;

// The order matters: the tests pick values out of a stored row by position, such as 1 for the
// account, 4 for the number, 6 for the contract, 9 for the sum, 10 for the note and 11 for the
// user name. A column put in the middle shifts them.
const QString AllColumns = QStringLiteral("V_MY_COMP, V_MF_ACC, V_MF_CURR, V_DDATE, V_NUMBER, V_COMP_ID, V_DOG_KEY, "
                                          "V_SCHET_KEY, V_ORDER_TEXT, V_TOTAL, V_NOTES, V_USERNAME");

// The statement editor on the test's database, its main window faked; today is 3 June 2024.
// Invoice 5 of firm 1 for 1000.00 stands on the own firm's second account.
class StatementEditor : public EditorTest<TVypiskaForm> {
protected:
    StatementEditor()
    {
        addInvoice(5, QStringLiteral("5"));
        exec(QStringLiteral("UPDATE SCHET SET S_TOTAL = 1000, S_MF_ACC = '2600200', S_MF_CURR = 'USD' "
                            "WHERE S_KEY_ID = 5"));
    }

    // A new statement of the invoice as its creator makes it: the number drawn from the own firm's
    // counter, the invoice's firm, basis, sum and own account.
    std::unique_ptr<TVypiskaForm> fromInvoice(int invoice)
    {
        // Read by position below: 0 number, 1 date, 2 firm, 3 sum, 4 own account, 5 the firm's
        // name. at(0) throws when the invoice does not exist.
        const auto master = rows(QStringLiteral("SELECT S_NUMBER, S_DDATE, S_COMP_ID, S_TOTAL, S_MF_ACC, F_SNAME "
                                                "FROM SCHET JOIN FIRM ON F_KEY_ID = S_COMP_ID WHERE S_KEY_ID = :K"),
                                 {{"K", invoice}})
                                .at(0);
        TDBDataModule& data = dataModule();
        // Drawing moves the counter in the database at once, so a call uses up a number whether or
        // not the statement is later saved.
        const QString number =
            data::drawOwnFirmNumber(data.MainDatabase, 1, data::NumberedKind::Vypiska, os::today()).number;
        auto form = std::make_unique<TVypiskaForm>(data, host);
        form->IsNew = true;
        form->InsertNewDoc();
        dataset::MemoryDataSet& header = form->Header();
        header.fieldByName(QStringLiteral("V_NUMBER")).setAsString(number);
        header.fieldByName(QStringLiteral("V_DDATE")).setAsDate(os::today());
        header.fieldByName(QStringLiteral("V_SCHET_KEY")).setAsInteger(invoice);
        header.fieldByName(QStringLiteral("V_ORDER_TEXT"))
            .setAsString(QStringLiteral("Рах. %1 від %2")
                             .arg(master[0].toString(), master[1].toDate().toString(QStringLiteral("dd.MM.yyyy"))));
        header.fieldByName(QStringLiteral("V_COMP_ID")).setValue(master[2]);
        header.fieldByName(QStringLiteral("F_SNAME")).setValue(master[5]);
        header.fieldByName(QStringLiteral("V_TOTAL")).setAsMoney(Money::fromDouble(master[3].toDouble()));
        // Posting puts the values into the row, and opening it again for editing lets the form's
        // controls and the tests change fields afterwards.
        header.post();
        header.edit();
        data.SelectOwnAccount(master[4].toString(), form->AccountsCB);
        form->FormShow();
        return form;
    }

    // A stored statement of firm 2, made from contract 8 when `contract`, else from no master.
    void addStatement(int key, bool contract, const char* account = "2600200")
    {
        if (contract)
            exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_DDATE, D_COMP_ID) "
                                "VALUES (8, 1, 'Д-8', '2024-04-01', 2)"));
        // The user is Петро here, while a save writes tester, so a test can tell a row saved by
        // the editor from one left as stored.
        exec(QStringLiteral("INSERT INTO VYPISKA (V_KEY_ID, V_MY_COMP, V_MF_ACC, V_MF_CURR, V_DDATE, V_NUMBER, "
                            "V_COMP_ID, V_DOG_KEY, V_ORDER_TEXT, V_TOTAL, V_NOTES, V_USERNAME) VALUES (:K, 1, :A, "
                            "'USD', '2024-05-20', 'В-7', 2, :D, 'Дог. Д-8 від 01.04.2024', 250.5, 'перша', 'Петро')"),
             {{"K", key}, {"A", QString::fromLatin1(account)}, {"D", contract ? db::Value(8) : db::Value()}});
    }

    Rows stored(const QString& where = QStringLiteral("1 = 1"))
    {
        return rows(QStringLiteral("SELECT %1 FROM VYPISKA WHERE %2 ORDER BY V_KEY_ID").arg(AllColumns, where));
    }

    // Qt reports a focus widget just for the active window, so tests of focus wait for it here. A
    // failed ASSERT leaves this helper alone: the calling test goes on.
    static void showActive(QWidget& form)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    static void setTotal(TVypiskaForm& form, const char* total)
    {
        dataset::Field& field = form.Header().fieldByName(QStringLiteral("V_TOTAL"));
        // Empty text clears the field to null, which the editor's check must refuse like a sum of
        // 0 though it is a different value.
        if (*total)
            field.setAsMoney(*Money::parse(QString::fromLatin1(total)));
        else
            field.clear();
    }

    os::ScopedClock clock{QDateTime(QDate(2024, 6, 3), QTime(9, 0))};
};

TEST_F(StatementEditor, AStatementFromAnInvoiceShowsItsMasterLockedAndGoesInUnderTheKeyItsInsertReturned)
{
    // Another workstation stores a statement before the save, or while the save runs (a transaction of
    // its own, committed in our insert before our key is drawn: its trigger runs first).
    const struct {
        const char* what;
        const char* before;
        // The trigger passes over rows numbered чужа, because its own insert into VYPISKA fires it
        // again and would otherwise repeat without end.
        const char* during;
    } cases[] = {
        {"before the save", "INSERT INTO VYPISKA (V_MY_COMP, V_NUMBER, V_COMP_ID, V_DDATE, V_TOTAL) "
                            "VALUES (1, 'чужа', 2, '2024-06-01', 5)",
         ""},
        {"during the save", "",
         "CREATE TRIGGER VYPISKA_A_THEIRS FOR VYPISKA ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
         "IF (NEW.V_NUMBER <> 'чужа') THEN IN AUTONOMOUS TRANSACTION DO "
         "INSERT INTO VYPISKA (V_MY_COMP, V_NUMBER, V_COMP_ID, V_DDATE, V_TOTAL) "
         "VALUES (1, 'чужа', 2, '2024-06-01', 5); END"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The trigger has to stand before the save fires it; the other case's row is stored after
        // the editor has opened, so the editor cannot have seen it while loading.
        if (*c.during)
            exec(QString::fromUtf8(c.during));
        auto form = fromInvoice(5);
        EXPECT_EQ(form->DBText5->text(), QStringLiteral("Альфа"));
        EXPECT_EQ(form->DBText6->text(), QStringLiteral("Рах. 5 від 01.05.2024"));
        EXPECT_EQ(form->FirmsLookupCB, nullptr) << "no firm to choose";
        EXPECT_EQ(form->SelectFirmBtn, nullptr);
        EXPECT_FALSE(form->AccountsCB->isEnabled()) << "the invoice's own account, locked";
        EXPECT_EQ(form->AccountsCB->currentText(), QStringLiteral("2: 2600200 / USD"));
        EXPECT_EQ(form->MBankDBText->text(), QStringLiteral("Банк другий"));
        if (*c.before)
            exec(QString::fromUtf8(c.before));

        ASSERT_TRUE(form->SaveDoc());
        EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
        const int theirs = scalar(QStringLiteral("SELECT V_KEY_ID FROM VYPISKA WHERE V_NUMBER = 'чужа'")).toInt();
        const int ours = scalar(QStringLiteral("SELECT V_KEY_ID FROM VYPISKA WHERE V_NUMBER <> 'чужа'")).toInt();
        // Their insert takes the next key and ours the one after: if theirs is 4, ours is 5. A key
        // worked out before the insert would have been theirs, so SavedKey has to come from the
        // insert itself.
        EXPECT_EQ(ours, theirs + 1);
        EXPECT_EQ(form->SavedKey, ours);
        EXPECT_FALSE(form->IsNew);
        // The expected number is read from the header, since it was drawn and not fixed. The
        // invoice link is 5, the contract and the note are null, and the user is written by the
        // save.
        EXPECT_EQ(stored(QStringLiteral("V_KEY_ID = %1").arg(ours)),
                  (Rows{{1, "2600200", "USD", QDate(2024, 6, 3), form->Header().fieldByName(QStringLiteral("V_NUMBER")).value(),
                         1, nullptr, 5, "Рах. 5 від 01.05.2024", 1000.0, nullptr, "tester"}}));
        EXPECT_EQ(stored(QStringLiteral("V_KEY_ID = %1").arg(theirs)).at(0).at(4).toString(), QStringLiteral("чужа"));
        form->done(ui::mrOk);
        EXPECT_EQ(currentKey(dataModule().VypiskaQuery, "V_KEY_ID"), ours) << "the journal stands on ours";
        // Empties the table for the next case, where the queries for theirs and ours expect one
        // row of each.
        exec(QStringLiteral("DELETE FROM VYPISKA"));
        if (*c.during)
            exec(QStringLiteral("DROP TRIGGER VYPISKA_A_THEIRS"));
    }
}

TEST_F(StatementEditor, TheThreeChecksInOrderOneMessageAndTheLastFailingControlFocused)
{
    const struct {
        const char* what;
        bool number;
        bool date;
        const char* total;
        const char* text;
        const char* focused;
    } cases[] = {
        {"a sum of 0", true, true, "0", "\r\nНе вказана сума!", "TotalDBE"},
        {"a sum below 0", true, true, "-1", "\r\nНе вказана сума!", "TotalDBE"},
        {"no sum", true, true, "", "\r\nНе вказана сума!", "TotalDBE"},
        {"no number", false, true, "10", "\r\nНе вказаний номер документу!", "NumberDBE"},
        {"no date", true, false, "10", "\r\nНе вказана дата документу!", "DateDBE"},
        {"all three", false, false, "0",
         "\r\nНе вказаний номер документу!\r\nНе вказана дата документу!\r\nНе вказана сума!", "TotalDBE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = fromInvoice(5);
        // Focus is checked below, which needs an active window. The fields are spoiled after
        // loading, so the save meets them as it would a user's edits.
        showActive(*form);
        setTotal(*form, c.total);
        if (!c.number)
            form->Header().fieldByName(QStringLiteral("V_NUMBER")).clear();
        if (!c.date)
            form->Header().fieldByName(QStringLiteral("V_DDATE")).clear();
        // One answer is enough, as the failures are gathered into a single message. With all
        // three, the texts follow in the order number, date, sum, and the focus ends on the sum.
        messages.answer(ui::mrOk);
        EXPECT_FALSE(form->SaveDoc());
        ASSERT_EQ(messages.messages().size(), 1);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(messages.last().type, ui::mtInformation);
        EXPECT_EQ(QApplication::focusWidget(), form->findChild<QWidget*>(QLatin1String(c.focused)));
        EXPECT_TRUE(form->IsNew);
        EXPECT_EQ(count(QStringLiteral("VYPISKA")), 0);
        messages.clear();
        // The No is for the question about unsaved changes on closing. The second clear drops it
        // from the record, so the next case counts from none.
        messages.answer(ui::mrNo);
        form->done(ui::mrCancel);
        messages.clear();
    }
    // A sum of a hundredth is a sum.
    auto form = fromInvoice(5);
    setTotal(*form, "0.01");
    ASSERT_TRUE(form->SaveDoc());
    EXPECT_EQ(count(QStringLiteral("VYPISKA")), 1);
    form->done(ui::mrOk);
}

TEST_F(StatementEditor, CancelStoresNothingAndTheDrawnNumberStaysUsed)
{
    auto form = fromInvoice(5);
    const QString drawn = form->Header().fieldByName(QStringLiteral("V_NUMBER")).asString();
    messages.answer(ui::mrNo);
    form->CloseWithoutSaveBtnClick();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("В документ були внесені зміни !\n\rЗаписати?"));
    EXPECT_EQ(form->result(), ui::mrCancel);
    EXPECT_EQ(count(QStringLiteral("VYPISKA")), 0);
    // The counter is not put back on cancel, so the numbers can have gaps, and the next editor
    // gets another one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT M_ST_VYPISKA FROM MY_FIRM WHERE M_KEY_ID = 1")).toString(), drawn);
    messages.clear();
    auto next = fromInvoice(5);
    EXPECT_NE(next->Header().fieldByName(QStringLiteral("V_NUMBER")).asString(), drawn);
    messages.answer(ui::mrNo);
    next->done(ui::mrCancel);
}

TEST_F(StatementEditor, TheAccountListHoldsTheFilledAccountsEachItemItsOwn)
{
    // Clearing the second account leaves a gap between the first and the third, so the place in
    // the list and the number of the account no longer agree: index 1 is account 3.
    exec(QStringLiteral("UPDATE MY_FIRM SET M_2ACCOUNT = NULL, M_3ACCOUNT = '2600300', M_3BANK = 'Банк третій', "
                        "M_3CURRENCY = 'EUR'"));
    addStatement(7, false, "2600300");
    auto form = editStored(7);
    QStringList items;
    for (int i = 0; i < form->AccountsCB->count(); ++i)
        items << form->AccountsCB->itemText(i);
    EXPECT_EQ(items, (QStringList{"1: 2600100 / UAH", "3: 2600300 / EUR"}));
    EXPECT_TRUE(form->AccountsCB->isEnabled()) << "a statement without a master chooses its account";
    EXPECT_EQ(form->AccountsCB->currentIndex(), 1) << "the stored account";
    // The stored currency is USD while account 3 has EUR, yet the item is found by the account,
    // and selecting it on load does not count as a change.
    EXPECT_FALSE(form->IsModified());

    form->AccountsCB->setCurrentIndex(0);
    EXPECT_EQ(form->OwnAccount, QStringLiteral("2600100"));
    EXPECT_TRUE(form->IsModified());
    form->AccountsCB->setCurrentIndex(1);
    EXPECT_EQ(form->OwnAccount, QStringLiteral("2600300"));
    EXPECT_EQ(form->OwnCurrency, QStringLiteral("EUR"));
    EXPECT_EQ(form->MBankDBText->text(), QStringLiteral("Банк третій"));
    form->AccountsCB->setCurrentIndex(0);
    ASSERT_TRUE(form->SaveDoc());
    EXPECT_EQ(stored().at(0).at(1).toString(), QStringLiteral("2600100"));
    EXPECT_EQ(stored().at(0).at(2).toString(), QStringLiteral("UAH"));
}

TEST_F(StatementEditor, OnlyTheNoteEditedWritesEveryColumnAgainAsItWas)
{
    // Alone, or over another workstation's change of every other column, saved all the same: either
    // way the row holds what the editor loaded, with the new note.
    const struct {
        const char* what;
        const char* meanwhile;
    } cases[] = {
        {"alone", ""},
        {"over their change",
         "UPDATE VYPISKA SET V_MY_COMP = 2, V_MF_ACC = '2600100', V_MF_CURR = 'UAH', V_DDATE = '2024-05-21', "
         "V_NUMBER = 'В-7а', V_COMP_ID = 1, V_DOG_KEY = NULL, V_SCHET_KEY = 5, V_ORDER_TEXT = 'Рах. 5', "
         "V_TOTAL = 99, V_USERNAME = 'Іван' WHERE V_KEY_ID = 7"},
    };
    addStatement(7, true);
    // Read from the table and changed in two places, the note at 10 and the user at 11, this is
    // the row expected after the save in both cases.
    Rows before = stored();
    before[0][10] = "друга";
    before[0][11] = "tester";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = editStored(7);
        EXPECT_FALSE(form->AccountsCB->isEnabled()) << "the contract's own account";
        EXPECT_EQ(form->AccountsCB->currentIndex(), 1);
        EXPECT_FALSE(form->IsModified());
        form->Header().fieldByName(QStringLiteral("V_NOTES")).setAsString(QStringLiteral("перша "));
        EXPECT_TRUE(form->IsModified()) << "a trailing blank is a change";
        form->Header().fieldByName(QStringLiteral("V_NOTES")).setAsString(QStringLiteral("друга"));
        // Their change comes after the editor has loaded the row, so the save finds it different
        // and asks; the Yes has to be queued by then. Alone, nothing is asked.
        if (*c.meanwhile) {
            exec(QString::fromUtf8(c.meanwhile));
            messages.answer(ui::mrYes);
        }
        ASSERT_TRUE(form->SaveDoc());
        EXPECT_EQ(messages.messages().size(), *c.meanwhile ? 1u : 0u);
        messages.clear();
        EXPECT_EQ(form->SavedKey, 7);
        EXPECT_EQ(stored(), before);
        form->done(ui::mrOk);
        EXPECT_EQ(currentKey(dataModule().VypiskaQuery, "V_KEY_ID"), 7);
        // Just the note needs putting back: the save has already overwritten their other changes,
        // and the user stays tester, as is expected again. The journal is then reread so that it
        // does not keep the second note.
        exec(QStringLiteral("UPDATE VYPISKA SET V_NOTES = 'перша' WHERE V_KEY_ID = 7"));
        dataModule().ReopenAndLocate(QStringLiteral("V_KEY_ID"), 7, dataModule().VypiskaQuery);
    }
}

TEST_F(StatementEditor, AStatementDeletedMeanwhileGoesInAnewUnderTheKeyItsInsertReturned)
{
    addStatement(7, true);
    auto form = editStored(7);
    form->Header().fieldByName(QStringLiteral("V_NOTES")).setAsString(QStringLiteral("друга"));
    // Deleted behind the open editor, so an update would have no row to write. On Yes the save
    // turns into an insert with a new key, and the link to contract 8 is kept.
    exec(QStringLiteral("DELETE FROM VYPISKA WHERE V_KEY_ID = 7"));
    messages.answer(ui::mrYes);
    ASSERT_TRUE(form->SaveDoc());
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Автор: Невідомий користувач стер запис, ")));
    const int key = scalar(QStringLiteral("SELECT V_KEY_ID FROM VYPISKA")).toInt();
    EXPECT_NE(key, 7);
    EXPECT_EQ(form->SavedKey, key);
    EXPECT_EQ(stored().at(0).at(10).toString(), QStringLiteral("друга"));
    EXPECT_EQ(stored().at(0).at(6).toInt(), 8) << "still the contract's";
    form->done(ui::mrOk);
    EXPECT_EQ(currentKey(dataModule().VypiskaQuery, "V_KEY_ID"), key);
}

TEST_F(StatementEditor, AFailedSaveIsShownOnceKeepsNothingAndTheEditorStaysNew)
{
    exec(QStringLiteral("CREATE EXCEPTION NO_BIG 'забагато'"));
    // The exception is created before the trigger that names it. The trigger fires after the
    // insert for sums over 500, so the invoice's 1000 fails when the row is already written, and
    // the 400 tried later passes.
    exec(QStringLiteral("CREATE TRIGGER VYPISKA_NO FOR VYPISKA ACTIVE AFTER INSERT AS BEGIN "
                        "IF (NEW.V_TOTAL > 500) THEN EXCEPTION NO_BIG; END"));
    auto form = fromInvoice(5);
    messages.answer(ui::mrOk);
    EXPECT_FALSE(form->SaveDoc());
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Помилка запису до бази даних. \r\n")));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("забагато")));
    messages.clear();
    EXPECT_TRUE(form->IsNew);
    EXPECT_EQ(count(QStringLiteral("VYPISKA")), 0);
    // The same editor is saved again, so the failed try must have left no half-done state: one row
    // is stored and SavedKey is its key.
    setTotal(*form, "400");
    ASSERT_TRUE(form->SaveDoc());
    EXPECT_EQ(count(QStringLiteral("VYPISKA")), 1);
    EXPECT_EQ(form->SavedKey, scalar(QStringLiteral("SELECT V_KEY_ID FROM VYPISKA")).toInt());
    form->done(ui::mrOk);
}

TEST_F(StatementEditor, EnterMovesOnInsideTheNoteAndCtrlEnterSaves)
{
    auto form = fromInvoice(5);
    showActive(*form);
    form->NotesDBMemo->setFocus();
    QTest::keyClicks(form->NotesDBMemo, QStringLiteral("part"));
    QTest::keyClick(form->NotesDBMemo, Qt::Key_Return);
    EXPECT_FALSE(form->NotesDBMemo->hasFocus());
    EXPECT_EQ(form->NotesDBMemo->toPlainText(), QStringLiteral("part")) << "no new line";

    form->TotalDBE->setFocus();
    // Ctrl+A selects the 1000 taken from the invoice, so the typed 250 replaces it.
    QTest::keyClick(form->TotalDBE, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->TotalDBE, QStringLiteral("250"));
    // The focus is still in the sum box, so the save has to take over the typed text first,
    // without waiting for the box to be left.
    QTest::keyClick(form->TotalDBE, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(form->result(), ui::mrOk);
    const Rows statement = stored();
    ASSERT_EQ(statement.size(), 1u);
    EXPECT_EQ(statement[0][9].toDouble(), 250.0) << "the typed sum, not yet left, is saved";
    EXPECT_EQ(statement[0][10].toString(), QStringLiteral("part"));
}

TEST_F(StatementEditor, TheJournalHasEditAndDeleteOnlyAndTheEditorItsHelpPage)
{
    addStatement(7, true);
    TDBDataModule& data = dataModule();
    ui::ActionList actions;
    for (const char* name : {"EditVypiskaAction", "DeleteVypiskaAction", "RefreshVypiskaAction"})
        actions.add(QString::fromLatin1(name))->setEnabled(true);
    ui::DataGrid grid;
    grid.setDataSet(data.VypiskaQuery);
    // The fake host maps a data set to its grid, so the commands can find the grid of this
    // journal.
    host.grids[data.VypiskaQuery] = &grid;
    documents::bindVypiskaCommands(actions, host, data);
    EXPECT_EQ(actions.find(QStringLiteral("NewVypiskaAction")), nullptr);
    EXPECT_EQ(actions.find(QStringLiteral("CopyVypiskaAction")), nullptr);
    const auto run = [&](const char* name) { actions.find(QString::fromLatin1(name))->trigger(); };

    {
        ui::HelpWindow help(QStringLiteral(KVX_SOURCE_DIR "/data/help"));
        // The viewer outlives this block and holds a reference to help, so the former one is put
        // back before help goes out of scope.
        const auto previous = ui::setHelpViewer([&help](const QString& topic) { return help.showTopic(topic); });
        testsupport::ScopedModalHandler edit([](QDialog* dialog) {
            auto* form = qobject_cast<TVypiskaForm*>(dialog);
            EXPECT_NE(form, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Банківська виписка"));
            EXPECT_FALSE(form->IsNew);
            EXPECT_EQ(form->DBText5->text(), QStringLiteral("Бета"));
            EXPECT_EQ(form->NumberDBE->text(), QStringLiteral("В-7"));
            // The button opens the editor's help page, which is checked after the run. Escape then
            // closes the unchanged editor with no question.
            form->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
            QTest::keyClick(dialog, Qt::Key_Escape);
            return dialog->result();
        });
        ASSERT_TRUE(data.VypiskaQuery->locate(QStringLiteral("V_KEY_ID"), db::Value(7)));
        run("EditVypiskaAction");
        ui::setHelpViewer(previous);
        EXPECT_TRUE(help.browser()->source().toLocalFile().endsWith(QLatin1String("VypiskaForm.html")));
    }
    EXPECT_TRUE(messages.messages().empty()) << "unchanged: nothing asked";
    EXPECT_EQ(host.myFirmChecks, 0);

    messages.answer(ui::mrYes);
    run("DeleteVypiskaAction");
    EXPECT_EQ(messages.last().text, QStringLiteral("Відновлення буде неможливе! \n\rСтерти?"));
    EXPECT_EQ(count(QStringLiteral("VYPISKA")), 0);
    // The journal itself must show the deletion too, not just the table.
    EXPECT_TRUE(data.VypiskaQuery->isEmpty());
}

} // namespace
