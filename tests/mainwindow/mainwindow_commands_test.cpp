/*
 * Drives a main form over a test database and checks how the active tab, the command table and the
 * data decide what the toolbar, shortcuts and menus do. Rows a test needs at the start go in
 * before open. UpdateActions comes before any check of what is enabled or visible, as it
 * recomputes both. After recordEveryCommand a triggered command leaves its name in executed; tests
 * that need a command's true effect do without it. Modal windows are closed by scoped handlers,
 * and messages take answers queued beforehand.
 */
#include "mainwindowfixture.h"

#include "mainwindow/commanddefs.h"
#include "mainwindow/toolbarbindings.h"
#include "platform/ui/actionbutton.h"
#include "platform/text/formatdatetime.h"
#include "platform/ui/statusbar.h"
#include "refbooks/myfirmform.h"
#include "support/modalhandler.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

using namespace mainwindow;

TEST_F(MainWindowTest, EveryTabBindsTheToolbarToItsOwnCommands)
{
    open();
    // The order is that of the toolbar slots: the same index picks the button here and its entry
    // in the bindings, so a new slot needs its button at the same place.
    const char* const buttons[] = {"NewTB", "DuplicateTB", "OpenTB", "DeleteTB", "PrintTB", "ExportTB",
                                   "FindTB", "RefreshTB", "NewDocBasedOnTB", "StatusDocTB", "Paid1DocTB",
                                   "Paid2DocTB"};
    // The loop stops before the diary's tab, which is checked at the end because it does not
    // rebind the toolbar.
    for (int tab = 0; tab < EventsTab; ++tab) {
        form->PageControl1->setCurrentIndex(tab);
        EXPECT_EQ(form->ToolBarLabel->text(), QString::fromUtf8(journalTab(tab).toolbarTitle));
        const ToolbarBindings& bindings = *toolbarBindings(JournalTab(tab));
        for (int slot = 0; slot < SlotCount; ++slot) {
            auto* button = form->findChild<ui::ActionButton*>(QString::fromLatin1(buttons[slot]));
            ASSERT_TRUE(button);
            EXPECT_EQ(button->action()->objectName(), QLatin1String(bindings[size_t(slot)].action))
                << tab << " " << buttons[slot];
            // A button without a drop-down reads as an empty name, which must equal the table's
            // entry for a slot that has no menu.
            const QString menu = button->dropDownMenu() ? button->dropDownMenu()->objectName() : QString();
            EXPECT_EQ(menu, QLatin1String(bindings[size_t(slot)].menu)) << tab << " " << buttons[slot];
        }
    }
    // The table itself, at the places a slip would show.
    form->PageControl1->setCurrentIndex(DogTab);
    // The loop above takes its expected values from the same table the form uses, so a wrong entry
    // would pass there. These names are written out to catch one.
    EXPECT_EQ(form->ExportTB->action()->objectName(), "PrintZULdogAction");
    EXPECT_EQ(form->ExportTB->action()->text(), "Друк заявки");
    EXPECT_EQ(form->Paid2DocTB->dropDownMenu(), form->Menu(u"Paid2DogPopupMenu"));
    form->PageControl1->setCurrentIndex(PDraftsTab);
    EXPECT_EQ(form->ExportTB->action()->objectName(), "ExportSelectedPDraftAction");
    form->PageControl1->setCurrentIndex(VypiskaTab);
    // Statements can be neither created nor copied from the toolbar, so both buttons share
    // EmptyAction, which stays disabled.
    EXPECT_EQ(form->NewTB->action(), form->EmptyAction);
    EXPECT_EQ(form->DuplicateTB->action(), form->EmptyAction);
    form->UpdateActions();
    EXPECT_FALSE(form->NewTB->isEnabled());
    // The diary leaves the toolbar as the statements left it.
    form->PageControl1->setCurrentIndex(EventsTab);
    EXPECT_EQ(form->ToolBarLabel->text(), "Виписки");
    EXPECT_EQ(form->OpenTB->action()->objectName(), "EditVypiskaAction");
    EXPECT_EQ(form->HelpTB->action()->objectName(), "HelpAction");
}

TEST_F(MainWindowTest, ASharedShortcutReachesTheActiveTabsCommandOnEveryTab)
{
    addOneOfEachDocument();
    open();
    recordEveryCommand();
    form->show();
    // Qt delivers shortcuts to the active window only; without this wait the first keys could be
    // lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // %1 takes the tab's kind: for the kind Dog, "Edit%1Action" becomes EditDogAction.
    const std::pair<const char*, const char*> shared[] = {
        {"Ctrl+N", "New%1Action"},   {"Ctrl+O", "Edit%1Action"},    {"Ctrl+Del", "Delete%1Action"},
        {"Ctrl+P", "Print%1Action"}, {"Ctrl+K", "GetFirm%1Action"}, {"Ctrl+F", "Find%1Action"},
        {"F5", "Refresh%1Action"},   {"Ctrl+G", "Properties%1Action"},
    };
    for (int tab = 0; tab < TabCount; ++tab) {
        form->PageControl1->setCurrentIndex(tab);
        // A disabled action ignores its shortcut, so the state must first follow the change of tab
        // and row.
        form->UpdateActions();
        for (const auto& [key, pattern] : shared) {
            executed.clear();
            const QKeySequence sequence(QString::fromLatin1(key));
            QTest::keySequence(form.get(), sequence);
            const QString own = QString::fromLatin1(pattern).arg(QLatin1String(journalTab(tab).kind));
            QStringList expected;
            // The tab's own command is expected only if it exists and carries this very shortcut;
            // a command of that name with another key falls through to the firm commands below.
            if (const CommandDef* def = findCommandDef(own); def && QKeySequence(QString::fromLatin1(def->shortcut)) == sequence)
                expected << own;
            // Where the tab has no such command, the firm commands that need no tab still answer.
            else if (QString::fromLatin1(key) == "Ctrl+N")
                expected << "NewFirmAction";
            else if (QString::fromLatin1(key) == "Ctrl+F")
                expected << "FindFirmAction";
            else if (QString::fromLatin1(key) == "F5")
                expected << "RefreshFirmAction";
            // The whole list is compared. Two commands answering one key fail here, and so does a
            // key Qt finds ambiguous, since then neither command is triggered. Where the tab has
            // no command and no firm command steps in, as with Ctrl+P, the list must stay empty.
            EXPECT_EQ(executed, expected) << journalTab(tab).kind << " " << key;
        }
    }
}

TEST_F(MainWindowTest, WithoutTheDatabaseOnlyTheProgramsOwnCommandsStayEnabled)
{
    addOneOfEachDocument();
    open(DogTab);
    // A command with nothing to execute is disabled whatever its rule. Giving each one a handler
    // leaves the rule alone to decide.
    recordEveryCommand();
    form->UpdateActions();
    EXPECT_TRUE(form->Action(u"EditDogAction")->isEnabled());
    EXPECT_TRUE(form->Action(u"TovaryAction")->isEnabled());

    // The form stays open while its database goes, so the commands enabled just above must now
    // turn off.
    module->CloseDatabase();
    form->UpdateActions();
    const QStringList alwaysThere = {"MinToTrayAction", "AutoSizeColumnsAction", "ExitAction", "OptionsAction",
                                     "ArchiveAction", "ZIPArchiveAction", "AboutAction", "HelpAction"};
    // Each action in the list must have an entry in the command table, as its rule is read from
    // there.
    for (ui::Action* action : form->ActionList1->actions()) {
        const CommandDef* def = findCommandDef(action->objectName());
        if (def->rule == CommandRule::Always)
            EXPECT_TRUE(action->isEnabled()) << def->name;
        else
            EXPECT_FALSE(action->isEnabled()) << def->name;
    }
    // The loop above trusts the rule in the table. These names are fixed here, so a command that
    // loses its Always rule is still noticed.
    for (const QString& name : alwaysThere)
        EXPECT_TRUE(form->Action(name)->isEnabled()) << name.toStdString();
}

TEST_F(MainWindowTest, ACommandWithoutItsWindowIsHiddenAndDisabled)
{
    addOneOfEachDocument();
    open(VypiskaTab);
    form->UpdateActions();
    // Bank statements are not printed yet: Print is hidden, whatever its rule says; Edit and Refresh work.
    EXPECT_FALSE(form->Action(u"PrintVypiskaAction")->isVisible());
    EXPECT_FALSE(form->Action(u"PrintVypiskaAction")->isEnabled());
    // isVisibleTo tells whether the button would show along with the form, so the form need not be
    // on the screen.
    EXPECT_FALSE(form->PrintTB->isVisibleTo(form.get()));
    EXPECT_TRUE(form->OpenTB->isVisibleTo(form.get()));
    EXPECT_TRUE(form->Action(u"RefreshVypiskaAction")->isEnabled());
    EXPECT_TRUE(form->RefreshTB->isVisibleTo(form.get()));
    // A menu of hidden commands is not offered; the menu bar's "Сервіс" keeps only its archive of payment orders.
    EXPECT_FALSE(form->Action(u"ZIPArchiveAction")->isVisible());
    EXPECT_TRUE(form->Menu(u"ServiceMenu")->menuAction()->isVisible());
    // A submenu whose commands have all lost their windows goes with them.
    for (const char* name :
         {"NewDogDocAction", "NewDogSchetAction", "NewDogRashodAction", "NewDogNalogAction", "NewDogVypiskaAction"})
        form->Action(QLatin1String(name))->setOnExecute({});
    // An empty handler is how a command loses its window. Visibility is worked out in
    // UpdateActions, for the commands and then for the menus that hold them, so nothing changes
    // before this call. ProgramMenu stays because it still has commands to offer.
    form->UpdateActions();
    EXPECT_FALSE(form->Menu(u"NewDogDocPopupMenu")->menuAction()->isVisible());
    EXPECT_TRUE(form->Menu(u"ProgramMenu")->menuAction()->isVisible());

    // Once its window exists the command is there.
    recordEveryCommand();
    // Handlers alone do not bring a command back; it shows again, and its submenu with it, when
    // the state is recomputed.
    form->UpdateActions();
    EXPECT_TRUE(form->Action(u"PrintVypiskaAction")->isEnabled());
    EXPECT_TRUE(form->Menu(u"NewDogDocPopupMenu")->menuAction()->isVisible());
    EXPECT_TRUE(form->Action(u"NewDogDocAction")->isVisible());
}

TEST_F(MainWindowTest, CommandsCarryTheirCaptionsShortcutsAndHints)
{
    open();
    // A command added to the list or dropped from it has to change this number.
    EXPECT_EQ(form->ActionList1->actions().size(), 139);
    const ui::Action* copy = form->Action(u"CopyPDraftAction");
    EXPECT_EQ(copy->text(), "Копія доручення");
    EXPECT_EQ(copy->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(copy->category(), "PDraft");
    EXPECT_EQ(form->Action(u"NewForPDraftFirmAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+N")));
    EXPECT_EQ(form->Action(u"StatusDogAction")->toolTip(), "Змінити статус документу договору (пошта, підпис)");
    EXPECT_EQ(form->EmptyAction->toolTip(), "Недоступно");
    form->UpdateActions();
    // The caption is today's date, rewritten by UpdateActions from the test clock. One second past
    // midnight is enough to turn 15 March into 16 March.
    EXPECT_EQ(form->Action(u"S6_DAction")->text(), text::dateToStr(QDate(2024, 3, 15)));
    // A window left open over midnight shows the new day.
    clock.set(QDateTime(QDate(2024, 3, 16), QTime(0, 0, 1)));
    form->UpdateActions();
    EXPECT_EQ(form->Action(u"S6_DAction")->text(), text::dateToStr(QDate(2024, 3, 16)));
}

TEST_F(MainWindowTest, RefreshReadsEachJournalAgainAndStaysOnTheRowThatWasCurrent)
{
    const std::pair<JournalTab, const char*> tables[] = {
        {FirmsTab, "FIRM"},       {PDraftsTab, "PDRAFT"}, {DogTab, "DOG"},         {SchetTab, "SCHET"},
        {RashodTab, "RASHOD"},    {NalogTab, "NALOG"},    {VypiskaTab, "VYPISKA"}, {MailOutTab, "MAIL_OUT"},
        {NalogInTab, "NALOGIN"},
    };
    addOneOfEachDocument();
    addFirm(2, QStringLiteral("Бета"));
    for (const auto& [tab, table] : tables)
        if (tab != FirmsTab)
            addDocument(QString::fromLatin1(table));
    open();
    for (const auto& [tab, table] : tables) {
        SCOPED_TRACE(journalTab(tab).kind);
        form->PageControl1->setCurrentIndex(tab);
        dataset::QueryDataSet* list = form->ListQueryOfTab(tab);
        const QString keyField = QString::fromLatin1(journalTab(tab).keyField);
        // One row comes from addOneOfEachDocument and one from the calls after it. The third is
        // added while the list is already open.
        ASSERT_EQ(module->CountRecords(list), 2);
        // Rows count from 0, so this is the second row. A refresh that fell back to the first row
        // would be caught.
        list->setCurrentRow(1);
        // The key is kept and not the row number, because the record added next may sort before
        // this one and move it.
        const int current = list->fieldByName(keyField).asInteger();
        if (tab == FirmsTab)
            addFirm(3, QStringLiteral("Гама"));
        else
            addDocument(QString::fromLatin1(table));

        // The record was written past the form, so the list knows nothing of it until the Refresh
        // command runs.
        form->UpdateActions();
        form->Action(QStringLiteral("Refresh%1Action").arg(QLatin1String(journalTab(tab).kind)))->trigger();

        // Three rows show that the query was read again; the same key shows that the place was
        // found again.
        EXPECT_EQ(module->CountRecords(list), 3);
        EXPECT_EQ(list->fieldByName(keyField).asInteger(), current);
    }
}

TEST_F(MainWindowTest, TheOwnFirmPanelOpensTheBookOncePerDoubleClickOrRightPress)
{
    open();
    recordEveryCommand();
    form->UpdateActions();
    // A double click arrives as two presses, the second marked true. For the right button the
    // first press already opens the book and the second must add nothing, so the count stays 1.
    // For the left button the first press does nothing and the second opens it. At x = 300 the
    // press falls on the hint panel, where nothing opens.
    struct Case {
        const char* what;
        std::vector<std::pair<Qt::MouseButton, bool>> presses;
        int x;
        int opened;
    } const cases[] = {
        {"left click", {{Qt::LeftButton, false}}, 100, 0},
        {"left double click", {{Qt::LeftButton, false}, {Qt::LeftButton, true}}, 100, 1},
        {"right click", {{Qt::RightButton, false}}, 100, 1},
        {"right double click", {{Qt::RightButton, false}, {Qt::RightButton, true}}, 100, 1},
        {"right click on the hint panel", {{Qt::RightButton, false}}, 300, 0},
    };
    for (const Case& c : cases) {
        executed.clear();
        for (const auto& [button, doubleClick] : c.presses)
            form->StatusBar1MouseDown(QPoint(c.x, 5), button, doubleClick);
        EXPECT_EQ(executed.count("MyFirmAction"), c.opened) << c.what;
    }
}

namespace {

TEST_F(MainWindowTest, ANewInvoiceWaitsForTheOwnFirmsRequisites)
{
    // Every requisite set here has a value but the VAT percent, so it alone must hold the invoice
    // back.
    exec(QStringLiteral("UPDATE MY_FIRM SET M_LNAME = 'ТОВ Наша', M_CODE = '1234', M_1BANK = 'Банк', "
                        "M_1ACCOUNT = '2600', M_1MFO = '300001', M_VAT_VAL = NULL WHERE M_KEY_ID = 1"));
    open(SchetTab);
    form->UpdateActions();
    ui::Action* newInvoice = form->Action(u"NewSchetAction");
    // Missing requisites do not disable the command; the check is made when it is triggered.
    ASSERT_TRUE(newInvoice->isEnabled());

    // No VAT percent: the message and the own-firm book, no editor.
    messages.answer(ui::mrOk);
    {
        // The book is modal and would wait for a user. The handler closes it unsaved, so the own
        // firm stays incomplete.
        testsupport::ScopedModalHandler book([](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Наша фірма (реквізити)"));
            dialog->reject();
            return dialog->result();
        });
        newInvoice->trigger();
    }
    // One message means that the refusal ended there and no editor asked to save anything.
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Для початку роботи з програмою заповніть\n\rдовідник "
                                                   "\"Наша фірма\" та читайте Довідку !"));
    EXPECT_EQ(messages.last().type, ui::mtInformation);

    // Filled (a VAT of 0 is filled too): the editor opens on a new invoice; cancelled, it asks.
    exec(QStringLiteral("UPDATE MY_FIRM SET M_VAT_VAL = 0 WHERE M_KEY_ID = 1"));
    // The UPDATE went past the form's open queries. The journal and the own firm's row are read
    // again, or the check would still see the NULL.
    form->Action(u"RefreshSchetAction")->trigger();
    module->ReopenAndLocate(QStringLiteral("M_KEY_ID"), 1, module->MyFirmQuery);
    messages.clear();
    // The answer to the editor's question about saving, given in advance: No lets it close without
    // writing the invoice.
    messages.answer(ui::mrNo);
    QString caption;
    {
        testsupport::ScopedModalHandler cancel([&](QDialog* dialog) {
            // The title is read while the dialog is open and compared after trigger returns.
            caption = dialog->windowTitle();
            dialog->reject();
            return dialog->result();
        });
        newInvoice->trigger();
    }
    EXPECT_EQ(caption, QStringLiteral("Рахунок"));
    EXPECT_EQ(messages.last().text, QStringLiteral("В документ були внесені зміни !\n\rЗаписати?"));
}

} // namespace

namespace {

TEST_F(MainWindowTest, TheFirstStartsOwnFirmIsFilledInItsBookBeforeTheFirstInvoice)
{
    // An empty list: the start writes the own firm "COMPANY" with nothing but its name.
    exec(QStringLiteral("DELETE FROM MY_FIRM"));
    open(SchetTab);
    form->UpdateActions();
    ui::Action* newInvoice = form->Action(u"NewSchetAction");
    QStringList windows;
    // Called for the modal window that opens, it returns the result the window closes with. Titles
    // are collected, so the test can tell which windows came and in what order.
    const auto fillOwnFirm = [&](QDialog* dialog) -> int {
        windows << dialog->windowTitle();
        auto* book = qobject_cast<TMyFirmForm*>(dialog);
        // Another window in the book's place is cancelled at once; its title is already noted and
        // fails the comparison of windows below.
        if (!book)
            return ui::mrCancel;
        EXPECT_EQ(book->SNameEdit->text(), QStringLiteral("COMPANY"));
        // The order is the user's: switch to editing, fill the fields, save, then close. The VAT
        // percent is not typed, yet New must pass afterwards, so the saved row has to hold one
        // without it.
        book->EditMyFirmActionExecute();
        book->LNameEdit->setText(QStringLiteral("ТОВ «Компанія»"));
        book->CodeEdit->setText(QStringLiteral("1234"));
        book->AccountEdit[0]->setText(QStringLiteral("2600"));
        book->BankEdit[0]->setText(QStringLiteral("Банк"));
        book->MFOEdit[0]->setText(QStringLiteral("300001"));
        EXPECT_TRUE(book->SaveMyFirmActionExecute());
        book->btnSaveAndClose->click();
        return book->result();
    };
    messages.answer(ui::mrOk);
    {
        testsupport::ScopedModalHandler handler(fillOwnFirm);
        newInvoice->trigger();
    }
    EXPECT_EQ(messages.last().text, QStringLiteral("Для початку роботи з програмою заповніть\n\rдовідник "
                                                   "\"Наша фірма\" та читайте Довідку !"));
    // A single title: filling in the book does not carry the same click on to the editor, and New
    // has to be pressed again.
    EXPECT_EQ(windows, QStringList{QStringLiteral("Наша фірма (реквізити)")});

    // Saved there, the own firm passes: New goes on to the editor.
    messages.clear();
    messages.answer(ui::mrNo);
    {
        testsupport::ScopedModalHandler cancel([&](QDialog* dialog) {
            windows << dialog->windowTitle();
            dialog->reject();
            return dialog->result();
        });
        // Nothing is refreshed between the two presses, so saving in the book must by itself bring
        // the new requisites to the check.
        newInvoice->trigger();
    }
    EXPECT_EQ(windows.last(), QStringLiteral("Рахунок"));
}

} // namespace
