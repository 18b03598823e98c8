/*
 * Runs the outgoing letter editor against a test database and checks the MAIL_OUT rows it writes,
 * the messages it shows, and where the focus and the journal end up. The fixture names two firms,
 * pins the clock and opens a letter either as a new row with defaults or from the journal's
 * current row. Tests then change the header through its data set or through the controls, save or
 * close, and compare with values read back by SQL. The forms of one test share one data module,
 * and a message box that is expected needs its answer set before the call that shows it.
 */
#include "documents/mailoutform.h"
#include "documentsfixture.h"

#include "documents/documentcommands.h"
#include "platform/dataset/memorydataset.h"
#include "platform/os/clock.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/help.h"
#include "support/fakehost.h"
#include "support/modalhandler.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

const QString AlphaAddress = QStringLiteral("м. Київ, вул. Січова, 1");
const QString BetaAddress = QStringLiteral("м. Львів, пл. Ринок, 2");
const QString NoteHead = QStringLiteral("Відправка пошти за адресою: \r\n");

// The letter editor on the test's database, its main window faked; today is 3 June 2024.
class LetterEditor : public DocumentsTest {
protected:
    // Both statements are updates, so firms 1 and 2 must already be in the base data; otherwise
    // nothing would change and the address checks would fail. They run before the data module is
    // made.
    LetterEditor()
    {
        exec(QStringLiteral("UPDATE FIRM SET F_LNAME = 'ТОВ Альфа', F_ADDR1 = :A WHERE F_KEY_ID = 1"),
             {{"A", AlphaAddress}});
        exec(QStringLiteral("UPDATE FIRM SET F_LNAME = 'ПП Бета', F_ADDR1 = :A WHERE F_KEY_ID = 2"), {{"A", BetaAddress}});
    }

    // Made on the first call, so rows that a test inserts before it are in the database by the
    // time the module is created.
    TDBDataModule& dataModule()
    {
        if (!module)
            module = create();
        return *module;
    }

    // Goes straight to the table with a fixed key. The name is the caller's and need not match the
    // firm's card, while the date, address and postage of 7.5 are filled in so that the letter can
    // be saved again without a complaint.
    void addLetter(int key, int firm, const QString& name)
    {
        exec(QStringLiteral("INSERT INTO MAIL_OUT (ML_KEY_ID, ML_MY_COMP, ML_DDATE, ML_COMP_ID, ML_COMP_NAME, "
                            "ML_COMP_ADDR, ML_TOTAL, ML_NOTES) VALUES (:K, 1, '2024-05-02', :F, :N, 'адреса', 7.5, '')"),
             {{"K", key}, {"F", firm}, {"N", name}});
    }

    // The order matters: the row is inserted, the defaults are written into it, and the post makes
    // them the row's values before edit() opens it for the test. The form is not shown, so a test
    // that depends on focus has to call showActive.
    std::unique_ptr<TMailOutForm> newLetter()
    {
        auto form = std::make_unique<TMailOutForm>(dataModule(), host);
        form->IsNew = true;
        form->InsertNewDoc();
        form->InitNewMailOut();
        form->Header().post();
        form->Header().edit();
        return form;
    }

    std::unique_ptr<TMailOutForm> editStored(int key)
    {
        // Reopened because a letter added by SQL may be missing from a journal that is already
        // open. LoadDoc below takes the letter from the journal's position, so the key is checked
        // first, with EXPECT because ASSERT cannot be used in a function that returns a value.
        dataModule().ReopenAndLocate(QStringLiteral("ML_KEY_ID"), key, dataModule().MailOutQuery);
        EXPECT_EQ(currentKey(dataModule().MailOutQuery, "ML_KEY_ID"), key);
        auto form = std::make_unique<TMailOutForm>(dataModule(), host);
        form->LoadDoc();
        return form;
    }

    // Widgets get real focus only in an active window, so focus checks depend on this wait. A
    // failed ASSERT here leaves just this helper, and the test itself goes on.
    static void showActive(QWidget& form)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // The firm box gets the focus, then the firm is chosen in its drop-down.
    static void chooseInBox(TMailOutForm& form, int firm)
    {
        // Focus comes first because the box remembers the firm it held on entry and compares with
        // it when it is left.
        form.FirmsLookupCB->setFocus();
        const int row = form.FirmsLookupCB->rowOfKey(db::Value(firm));
        ASSERT_GE(row, 0);
        // Emitted directly in place of the user's pick from the list, so the form reacts as to a
        // choice and not as to a value set by code.
        emit form.FirmsLookupCB->activated(row);
    }

    static QString text(const TMailOutForm& form, const char* column)
    {
        return form.Header().fieldByName(QLatin1String(column)).asString();
    }

    // Writes to the data set and not to the controls, so the firm box fetches neither name nor
    // address. ML_COMP_NAME is left alone on purpose of the tests that check where the name comes
    // from. An empty total clears the postage to null, which differs from "0"; other text must be
    // a number that Money can parse.
    static void fill(TMailOutForm& form, int firm, const QString& address, const char* total)
    {
        dataset::MemoryDataSet& header = form.Header();
        header.edit();
        header.fieldByName(QStringLiteral("ML_COMP_ID")).setAsInteger(firm);
        header.fieldByName(QStringLiteral("ML_COMP_ADDR")).setAsString(address);
        dataset::Field& postage = header.fieldByName(QStringLiteral("ML_TOTAL"));
        if (*total)
            postage.setAsMoney(*types::Money::parse(QString::fromLatin1(total)));
        else
            postage.clear();
    }

    // Tests read the result by position: 0 firm, 1 name, 2 address, 3 postage, 4 notes, 5 user, 6
    // own firm, 7 date. New columns therefore belong at the end. A key with no row makes at(0)
    // throw, which fails the test.
    std::vector<db::Value> stored(int key)
    {
        return rows(QStringLiteral("SELECT ML_COMP_ID, ML_COMP_NAME, ML_COMP_ADDR, ML_TOTAL, ML_NOTES, ML_USERNAME, "
                                   "ML_MY_COMP, ML_DDATE FROM MAIL_OUT WHERE ML_KEY_ID = :K"),
                    {{"K", key}})
            .at(0);
    }

    // Pinned before the constructor body runs, so the default date of a new letter can be compared
    // with a fixed day.
    os::ScopedClock clock{QDateTime(QDate(2024, 6, 3), QTime(9, 0))};
    testsupport::FakeHost host;
    // Declared after the host and the clock, so it is destroyed before them. Forms are locals of
    // the tests and are gone by then, which they must be, as they hold a reference to the module.
    std::unique_ptr<TDBDataModule> module;
};

// The address and name follow every choice made here, but the note is written by the first one
// alone. After Бета and then Альфа the address field holds Альфа's address while the note still
// quotes Бета's.
TEST_F(LetterEditor, TheChosenFirmGivesAddressNameAndNoteAndAnotherFirmKeepsTheNote)
{
    auto form = newLetter();
    showActive(*form);
    EXPECT_EQ(form->Header().fieldByName(QStringLiteral("ML_DDATE")).asDate(), QDate(2024, 6, 3));
    chooseInBox(*form, 2);
    EXPECT_EQ(text(*form, "ML_COMP_ADDR"), BetaAddress);
    EXPECT_EQ(text(*form, "ML_COMP_NAME"), QStringLiteral("ПП Бета"));
    EXPECT_EQ(text(*form, "ML_NOTES"), NoteHead + BetaAddress);

    chooseInBox(*form, 1);
    EXPECT_EQ(text(*form, "ML_COMP_ADDR"), AlphaAddress);
    EXPECT_EQ(text(*form, "ML_COMP_NAME"), QStringLiteral("ТОВ Альфа"));
    EXPECT_EQ(text(*form, "ML_NOTES"), NoteHead + BetaAddress) << "the note stays";

    // Left with the firm it had when it got the focus, the box changes nothing typed.
    form->TotalDBE->setFocus();
    EXPECT_EQ(text(*form, "ML_COMP_ADDR"), AlphaAddress);
    form->Header().fieldByName(QStringLiteral("ML_COMP_ADDR")).setAsString(QStringLiteral("до запитання"));
    form->FirmsLookupCB->setFocus();
    form->TotalDBE->setFocus();
    EXPECT_EQ(text(*form, "ML_COMP_ADDR"), QStringLiteral("до запитання"));
    // The letter is changed and unsaved, so closing it asks; No lets it go without writing.
    messages.answer(ui::mrNo);
    form->done(ui::mrCancel);
}

TEST_F(LetterEditor, TheFourChecksInOrderOneMessageAndTheLastFailingControlFocused)
{
    // Firm 0 stands for none, and an empty total becomes null. In the last case all the checks
    // fail: the text lists date, amount, firm and address in that order, and the focus ends on the
    // address memo because its check comes last.
    const struct {
        const char* what;
        int firm;
        const char* address;
        const char* total;
        bool clearDate;
        const char* text;
        const char* focused;
    } cases[] = {
        {"postage 0", 1, "адреса", "0", false, "\r\nНе вказана сума!", "TotalDBE"},
        {"postage below 0", 1, "адреса", "-1", false, "\r\nНе вказана сума!", "TotalDBE"},
        {"an address of blanks", 1, "  \r\n ", "2.5", false, "\r\nНе вказана адреса!", "AddressDBMemo"},
        {"no firm", 0, "адреса", "2.5", false, "\r\nНе вибрана фірма!", "FirmsLookupCB"},
        {"all four", 0, "", "", true,
         "\r\nНе вказана дата документу!\r\nНе вказана сума!\r\nНе вибрана фірма!\r\nНе вказана адреса!",
         "AddressDBMemo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = newLetter();
        showActive(*form);
        fill(*form, c.firm, QString::fromUtf8(c.address), c.total);
        if (c.clearDate)
            form->Header().fieldByName(QStringLiteral("ML_DDATE")).clear();
        messages.answer(ui::mrOk);
        EXPECT_FALSE(form->SaveDoc());
        // However many checks fail, there is one box; each complaint adds its own line, which is
        // why the expected texts begin with a line break.
        ASSERT_EQ(messages.messages().size(), 1);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(messages.last().type, ui::mtInformation);
        EXPECT_EQ(QApplication::focusWidget(), form->findChild<QWidget*>(QLatin1String(c.focused)));
        messages.clear();
        EXPECT_EQ(count(QStringLiteral("MAIL_OUT")), 0);
        // The refused letter still counts as changed, so closing it asks as well. The messages are
        // cleared afterwards so that the next case starts its count from zero.
        messages.answer(ui::mrNo);
        form->done(ui::mrCancel);
        messages.clear();
    }
}

// Uses real key events, so that the memos' own key handling and their link to the fields both take
// part.
TEST_F(LetterEditor, EnterMovesOnInsideTheMemosAndCtrlEnterSaves)
{
    auto form = newLetter();
    showActive(*form);
    // The address starts empty, so the memo's text afterwards is exactly what was typed.
    fill(*form, 1, QString(), "3");
    form->AddressDBMemo->setFocus();
    QTest::keyClicks(form->AddressDBMemo, QStringLiteral("Nova 5"));
    QTest::keyClick(form->AddressDBMemo, Qt::Key_Return);
    EXPECT_FALSE(form->AddressDBMemo->hasFocus());
    EXPECT_EQ(form->AddressDBMemo->toPlainText(), QStringLiteral("Nova 5")) << "no new line";
    form->NotesDBMemo->setFocus();
    QTest::keyClick(form->NotesDBMemo, Qt::Key_Return);
    EXPECT_FALSE(form->NotesDBMemo->hasFocus());

    form->NotesDBMemo->setFocus();
    QTest::keyClicks(form->NotesDBMemo, QStringLiteral("registered"));
    // Saves while the memo still has the focus. The text just typed must reach ML_NOTES before the
    // row is written, which the stored value below confirms.
    QTest::keyClick(form->NotesDBMemo, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(form->result(), ui::mrOk);
    const auto letter = stored(form->SavedKey);
    EXPECT_EQ(letter[2].toString(), QStringLiteral("Nova 5"));
    EXPECT_EQ(letter[4].toString(), QStringLiteral("registered"));
}

// Three sources for the name are kept apart: the firm list stands on firm 1, the letter's firm is
// 2, and the name field is never filled by the test. Only a lookup by the letter's own firm key
// gives ПП Бета.
TEST_F(LetterEditor, TheStoredNameIsTheChosenFirmsReadAtTheSaveAndAnotherInsertStaysTheirs)
{
    auto form = newLetter();
    // The firm list stands on Альфа; the letter goes to Бета, chosen without the box.
    ASSERT_TRUE(dataModule().FirmQuery->locate(QStringLiteral("F_KEY_ID"), db::Value(1)));
    fill(*form, 2, QStringLiteral("адреса"), "2.5");
    // Another workstation writes a letter meanwhile, through the generator.
    exec(QStringLiteral("INSERT INTO MAIL_OUT (ML_MY_COMP, ML_COMP_ID, ML_COMP_NAME, ML_DDATE) "
                        "VALUES (1, 1, 'їхній', '2024-06-01')"));
    // No WHERE is needed: the letter in the editor is not in the table yet, so the other one is
    // its only row.
    const int theirs = scalar(QStringLiteral("SELECT ML_KEY_ID FROM MAIL_OUT")).toInt();

    ASSERT_TRUE(form->SaveDoc());
    EXPECT_TRUE(messages.messages().empty());
    const int ours = form->SavedKey;
    // The key right after theirs shows that the editor draws its key at the save and not when it
    // opens; a key taken earlier would be the lower one.
    EXPECT_EQ(ours, theirs + 1);
    EXPECT_FALSE(form->IsNew);
    const auto letter = stored(ours);
    EXPECT_EQ(letter[0].toInt(), 2);
    EXPECT_EQ(letter[1].toString(), QStringLiteral("ПП Бета"));
    EXPECT_EQ(letter[3].toDouble(), 2.5);
    EXPECT_EQ(letter[5].toString(), QStringLiteral("tester"));
    EXPECT_EQ(letter[6].toInt(), 1);
    EXPECT_EQ(letter[7].toDate(), QDate(2024, 6, 3));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ML_COMP_NAME FROM MAIL_OUT WHERE ML_KEY_ID = :K"), {{"K", theirs}})
                  .toString(),
              QStringLiteral("їхній"));
    form->done(ui::mrOk);
    EXPECT_EQ(currentKey(dataModule().MailOutQuery, "ML_KEY_ID"), ours) << "the journal stands on it";
}

// The letter's name differs from the one on the firm's card, so the check can tell a kept name
// from one read from the card while loading. The firm disappears between loading and saving, and
// the save must still go through.
TEST_F(LetterEditor, AFirmDeletedMeanwhileLeavesTheNameTheLetterHolds)
{
    addLetter(5, 2, QStringLiteral("ПП Бета (стара назва)"));
    auto form = editStored(5);
    EXPECT_FALSE(form->IsModified()) << "as loaded";
    form->Header().fieldByName(QStringLiteral("ML_NOTES")).setAsString(QStringLiteral("друге відправлення"));
    EXPECT_TRUE(form->IsModified());
    exec(QStringLiteral("DELETE FROM FIRM WHERE F_KEY_ID = 2"));
    ASSERT_TRUE(form->SaveDoc());
    const auto letter = stored(5);
    EXPECT_EQ(letter[1].toString(), QStringLiteral("ПП Бета (стара назва)"));
    EXPECT_EQ(letter[4].toString(), QStringLiteral("друге відправлення"));
    form->done(ui::mrOk);
}

TEST_F(LetterEditor, AFailedSaveIsShownOnceAndTheEditorStaysWithItsLetter)
{
    exec(QStringLiteral("CREATE EXCEPTION NO_POST 'пошту не приймаємо'"));
    // Refuses postage above 100 only, so the same letter fails with 500 and passes with 50 without
    // being opened again.
    exec(QStringLiteral("CREATE TRIGGER MAIL_OUT_NO FOR MAIL_OUT ACTIVE BEFORE INSERT AS BEGIN "
                        "IF (NEW.ML_TOTAL > 100) THEN EXCEPTION NO_POST; END"));
    auto form = newLetter();
    fill(*form, 1, QStringLiteral("адреса"), "500");
    messages.answer(ui::mrOk);
    EXPECT_FALSE(form->SaveDoc());
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Помилка запису до бази даних. \r\n")));
    messages.clear();
    // Still marked new, so the second save is again an insert; were the mark dropped by the
    // failure, there would be no row to update.
    EXPECT_TRUE(form->IsNew);
    EXPECT_EQ(count(QStringLiteral("MAIL_OUT")), 0);
    form->Header().fieldByName(QStringLiteral("ML_TOTAL")).setAsMoney(types::Money::fromUnits(50));
    ASSERT_TRUE(form->SaveDoc());
    EXPECT_EQ(count(QStringLiteral("MAIL_OUT")), 1);
    form->done(ui::mrOk);
}

// A new letter counts as changed even with nothing but its defaults, while a stored one does not
// until a field differs from what was loaded. No answer is set for the second part, since no
// question may come.
TEST_F(LetterEditor, ANewLetterClosedUnchangedAsksAndAStoredOneDoesNot)
{
    const QString question = QStringLiteral("В документ були внесені зміни !\n\rЗаписати?");
    {
        auto form = newLetter();
        messages.answer(ui::mrNo);
        form->CloseWithoutSaveBtnClick();
        EXPECT_EQ(messages.last().text, question);
        EXPECT_EQ(form->result(), ui::mrCancel);
        EXPECT_EQ(count(QStringLiteral("MAIL_OUT")), 0);
        messages.clear();
    }
    addLetter(5, 1, QStringLiteral("ТОВ Альфа"));
    auto form = editStored(5);
    form->CloseWithoutSaveBtnClick();
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(LetterEditor, TheJournalCommandsNewEditDeleteAndTheHelpTopic)
{
    addLetter(5, 1, QStringLiteral("ТОВ Альфа"));
    TDBDataModule& data = dataModule();
    ui::ActionList actions;
    for (const char* name : {"NewMailOutAction", "EditMailOutAction", "DeleteMailOutAction", "RefreshMailOutAction"})
        actions.add(QString::fromLatin1(name))->setEnabled(true);
    ui::DataGrid grid;
    grid.setDataSet(data.MailOutQuery);
    // The commands get the host and not the grid, so this entry is how they reach the rows
    // selected for deletion.
    host.grids[data.MailOutQuery] = &grid;
    documents::bindMailOutCommands(actions, host, data);
    const auto run = [&](const char* name) { actions.find(QString::fromLatin1(name))->trigger(); };

    // New: filled and saved in the editor as the user does.
    {
        // Takes the user's place while the command runs the editor modally, and its result is what
        // the command sees. The block ends its scope before Edit installs a handler of its own.
        testsupport::ScopedModalHandler save([this](QDialog* dialog) {
            auto* form = qobject_cast<TMailOutForm*>(dialog);
            EXPECT_NE(form, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Поштове відправлення"));
            EXPECT_FALSE(form->SelectFirmBtn->isHidden());
            EXPECT_FALSE(form->OpenFirmBtn->isHidden());
            fill(*form, 2, QStringLiteral("адреса"), "4");
            form->SaveBtn->click();
            return dialog->result();
        });
        run("NewMailOutAction");
    }
    EXPECT_EQ(host.myFirmChecks, 1);
    ASSERT_EQ(count(QStringLiteral("MAIL_OUT")), 2);
    const int added = scalar(QStringLiteral("SELECT ML_KEY_ID FROM MAIL_OUT WHERE ML_KEY_ID <> 5")).toInt();
    EXPECT_EQ(currentKey(data.MailOutQuery, "ML_KEY_ID"), added);

    // Edit: the letter's own values; its help topic.
    {
        QStringList asked;
        // The viewer is global. The old one is put back after the command, because this one writes
        // into a list that lives only in this block.
        const ui::HelpViewer previous = ui::setHelpViewer([&](const QString& topic) {
            asked << topic;
            return true;
        });
        testsupport::ScopedModalHandler edit([](QDialog* dialog) {
            auto* form = qobject_cast<TMailOutForm*>(dialog);
            EXPECT_EQ(form->AddressDBMemo->toPlainText(), QStringLiteral("адреса"));
            // Asking for help must leave the letter unchanged, so that the Esc after it closes the
            // editor without a question.
            form->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
            QTest::keyClick(dialog, Qt::Key_Escape);
            return dialog->result();
        });
        ASSERT_TRUE(data.MailOutQuery->locate(QStringLiteral("ML_KEY_ID"), db::Value(5)));
        run("EditMailOutAction");
        ui::setHelpViewer(previous);
        EXPECT_EQ(asked, QStringList{QStringLiteral("MailOutForm")});
    }
    EXPECT_TRUE(messages.messages().empty()) << "unchanged: nothing asked";

    // Delete of both, selected together.
    grid.setMultiSelect(true);
    // Both letters, the seeded one and the one saved above, go with a single Yes.
    grid.selectAll();
    messages.answer(ui::mrYes);
    run("DeleteMailOutAction");
    EXPECT_EQ(messages.last().text, QStringLiteral("Відновлення буде неможливе! \n\rСтерти?"));
    EXPECT_EQ(count(QStringLiteral("MAIL_OUT")), 0);
}

} // namespace
