/*
 * Goes through what a user does in the journals and around them: sorting, searching, selecting,
 * turning the wheel, resizing, opening help, minimising and checking for other users before
 * archiving. The tests call the form's handlers or trigger its actions, then read the result from
 * the data module's lists, the grids or the recorded messages. The cursor belongs to the list and
 * the selection to the grid, and some calls move the cursor as they read, so the tests set both
 * again where a check depends on them.
 */
#include "mainwindowfixture.h"

#include "data/dockinds.h"
#include "forms/selectedvalues.h"
#include "mainwindow/journalcolumns.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/help.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/statusbar.h"
#include "platform/ui/trayicon.h"

#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

using namespace mainwindow;

namespace {

// Walks the list itself, so the cursor is left at the end. A test that cares about the current row
// must check it before this call or set it afterwards.
QStringList column(dataset::DataSet& list, const QString& field)
{
    QStringList values;
    for (list.first(); !list.eof(); list.next())
        values << list.fieldByName(field).asString();
    return values;
}

// Replaces the selection without moving the current row, because select() on the selection model
// leaves the current index alone. An empty list of rows leaves nothing selected.
void selectRows(ui::DataGrid* grid, std::initializer_list<int> rows)
{
    grid->selectionModel()->clearSelection();
    for (int row : rows)
        grid->selectionModel()->select(grid->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

TEST_F(MainWindowTest, JournalsShowTheirColumnsAsTheTablesGiveThem)
{
    open();
    EXPECT_EQ(form->DBGridPDraft()->columns().size(), 10u);
    EXPECT_EQ(form->DBGridDog()->columns().size(), 16u);
    const auto letters = form->DBGridMailOut()->columns();
    // Must hold before the columns at 5 and 6 are read.
    ASSERT_EQ(letters.size(), 7u);
    EXPECT_EQ(letters[5].fieldName, "ML_CHNG_DDATE");
    EXPECT_EQ(letters[5].title, "Змінено");
    EXPECT_EQ(letters[6].fieldName, "ML_CRT_DDATE");
    EXPECT_EQ(letters[6].title, "Створено");
    const auto firms = form->DBGridFirm()->columns();
    EXPECT_EQ(firms[1].fieldName, "F_B_CODE");
    EXPECT_EQ(firms[1].title, "ЄДРПОУ");
    EXPECT_EQ(firms[1].width, 80);
    // Every column names a field of its list.
    for (int tab = 0; tab < EventsTab; ++tab)
        for (int c = 0; c < form->GridOfTab(tab)->gridColumnCount(); ++c)
            EXPECT_TRUE(form->GridOfTab(tab)->fieldAt(c)) << journalTab(tab).gridName << " " << c;
}

TEST_F(MainWindowTest, ATitleClickSortsByItsColumnAndKeepsTheOwnFirmAndDateFilter)
{
    addFirm(1, QStringLiteral("Альфа"));
    // Only the first three rows pass the filter set by open(), own firm 1 from 1 January 2024:
    // "old" fails on its date and "other" on its firm. If sorting rebuilt the query without the
    // filter, one of them would turn up in the lists below.
    for (const auto& [own, date, number] :
         {std::tuple(1, "2024-05-01", "B"), std::tuple(1, "2024-03-01", "C"), std::tuple(1, "2024-04-01", "A"),
          std::tuple(1, "2023-06-01", "old"), std::tuple(2, "2024-06-01", "other")})
        exec(QStringLiteral("INSERT INTO SCHET (S_MY_COMP, S_DDATE, S_NUMBER, S_COMP_ID) VALUES (:M, :D, :N, 1)"),
             {{"M", own}, {"D", QString::fromLatin1(date)}, {"N", QString::fromLatin1(number)}});
    open(SchetTab);
    dataset::QueryDataSet& list = *module->SchetQuery;
    // The order before any click is by date: March, April, May.
    EXPECT_EQ(column(list, "S_NUMBER"), (QStringList{"C", "A", "B"}));

    const int numberColumn = form->DBGridSchet()->dataModel()->columnOfField("S_NUMBER");
    // The second click repeats the first on purpose: the order stays ascending and is not
    // reversed.
    for (int click = 0; click < 2; ++click) {
        form->DBGridTitleClick(SchetTab, numberColumn);
        EXPECT_EQ(form->DBGridSchet()->boldTitle(), numberColumn);
        // Checked before column() moves the cursor again. The previous column() call left it at
        // the end, so 0 shows that sorting goes back to the first row.
        EXPECT_EQ(list.currentRow(), 0);
        EXPECT_EQ(column(list, "S_NUMBER"), (QStringList{"A", "B", "C"})) << "click " << click;
    }
    form->DBGridTitleClick(SchetTab, form->DBGridSchet()->dataModel()->columnOfField("S_DDATE"));
    EXPECT_EQ(column(list, "S_NUMBER"), (QStringList{"C", "A", "B"}));
}

TEST_F(MainWindowTest, QuickSearchFindsTheFirstRowWhoseTextBeginsWithTheWords)
{
    addFirm(1, QStringLiteral("Альфа"));
    addFirm(2, QStringLiteral("Бета плюс"));
    addFirm(3, QStringLiteral("Гама"));
    // Gives firm 1 a telephone that also begins with the searched word. Its row comes before firm
    // 2's, so a search going row by row through all fields would stop there instead of at the name
    // "Бета плюс".
    exec(QStringLiteral("UPDATE FIRM SET F_TEL1 = 'бета-лінія' WHERE F_KEY_ID = 1"));
    open(FirmsTab);
    dataset::QueryDataSet& firms = *module->FirmQuery;
    // Returns the name on the row where the list stands after the search, so a search that finds
    // nothing gives the name found before it.
    const auto search = [&](const QString& text) {
        form->FindEdit->setText(text);
        form->FindEditKeyDown();
        return firms.fieldByName("F_SNAME").asString();
    };
    // Fields in field order: the short name comes before the telephone.
    EXPECT_EQ(search("бЕТА"), "Бета плюс");
    EXPECT_EQ(search("гам"), "Гама");
    EXPECT_EQ(search("ніхто"), "Гама") << "no match leaves the position";
    EXPECT_EQ(search("плюс"), "Гама") << "only the beginning of a value matches";
}

TEST_F(MainWindowTest, SelectedValuesListTheCurrentRowFirstAndEveryOtherSelectedOnce)
{
    for (int key = 1; key <= 5; ++key)
        addFirm(key, QStringLiteral("Фірма %1").arg(key));
    open(FirmsTab);
    ui::DataGrid* grid = form->DBGridFirm();
    ASSERT_TRUE(grid->isMultiSelect());
    const auto values = [&] {
        // Both strings go in as field names and come back as lists of values, so they must be
        // filled anew for each call.
        QString keys = "F_KEY_ID", names = "F_SNAME";
        form->GetSelectedValues(grid, keys, names);
        return keys + " | " + names;
    };
    // Rows count from 0 and keys from 1, so row 1 is the firm with key 2. With nothing selected,
    // the current row alone is the answer.
    module->FirmQuery->setCurrentRow(1);
    selectRows(grid, {});
    EXPECT_EQ(values(), "2 | Фірма 2");

    module->FirmQuery->setCurrentRow(1);
    // The current row is selected as well and still appears once.
    selectRows(grid, {1});
    EXPECT_EQ(values(), "2 | Фірма 2");

    // The cursor is set again before each call because GetSelectedValues may leave it elsewhere.
    // Here row 1 is current but not selected: its key 2 comes first, then 4 and 5 from rows 3 and
    // 4.
    module->FirmQuery->setCurrentRow(1);
    selectRows(grid, {3, 4});
    EXPECT_EQ(values(), "2, 4, 5 | Фірма 2, Фірма 4, Фірма 5");
    EXPECT_EQ(module->FirmQuery->currentRow(), 4) << "left on the last selected row";
    form->UpdateActions();
}

TEST_F(MainWindowTest, OneWheelStepMovesOneRecord)
{
    for (int key = 1; key <= 4; ++key)
        addFirm(key, QStringLiteral("Фірма %1").arg(key));
    open(FirmsTab);
    dataset::QueryDataSet& firms = *module->FirmQuery;
    // A positive delta turns the wheel away from the user, towards earlier records; 120 is one
    // notch of an ordinary wheel. The event goes to the viewport, which is where a scroll area
    // receives its mouse input.
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->DBGridFirm()->viewport(), &event);
        return firms.currentRow();
    };
    EXPECT_EQ(firms.currentRow(), 0);
    EXPECT_EQ(wheel(120), 0) << "at the first record nothing moves";
    EXPECT_EQ(wheel(-120), 1);
    EXPECT_EQ(wheel(-30), 2) << "a small step of a fine wheel is a record too";
    EXPECT_EQ(wheel(-360), 3) << "a big one is still one record";
    EXPECT_EQ(wheel(120), 2);
}

TEST_F(MainWindowTest, AutoSizeScalesEveryColumnWithTheWindow)
{
    open();
    form->AutoSizeColumnsActionExecute();
    EXPECT_EQ(form->DBGridFirm()->columns()[0].width, 190) << "an unchanged width leaves every column";
    // Twice the saved width, so each column should double: 190 becomes 380.
    form->resize(form->SavedClientWidth() * 2, form->height());
    form->AutoSizeColumnsActionExecute();
    EXPECT_EQ(form->DBGridFirm()->columns()[0].width, 380);
    EXPECT_EQ(form->DBGridPDraft()->columns()[5].width, 60);
    // Auto-sizing stores the new width as the base for the next one. With the old base kept, a
    // second run at the same size would double the columns again.
    EXPECT_EQ(form->SavedClientWidth(), form->width());
}

TEST_F(MainWindowTest, EveryTabHasAHelpPageAndAMissingTopicIsReported)
{
    open();
    ui::HelpWindow help(QStringLiteral(KVX_SOURCE_DIR "/data/help"));
    // The viewer refers to the local help window, so it must be replaced before this test returns.
    // The viewer set before is kept and put back at the end.
    const auto previous = ui::setHelpViewer([&help](const QString& topic) { return help.showTopic(topic); });
    for (int tab = 0; tab < TabCount; ++tab) {
        auto* button = form->findChild<QPushButton*>(QLatin1String(journalTab(tab).helpButton));
        ASSERT_TRUE(button) << journalTab(tab).helpButton;
        // Hidden before each click, so that being visible afterwards is the work of this button
        // and not of the one before.
        help.hide();
        button->click();
        EXPECT_TRUE(help.isVisible()) << journalTab(tab).helpTopic;
        EXPECT_TRUE(help.browser()->source().toLocalFile().endsWith(QLatin1String(journalTab(tab).helpTopic) + ".html"));
    }
    help.hide();
    form->Action(u"HelpAction")->trigger();
    EXPECT_TRUE(help.browser()->source().toLocalFile().endsWith("index.html"));
    EXPECT_FALSE(help.showTopic("../index")) << "a topic is a name, never a path";

    // With an empty viewer no topic can be shown, so the help button has to report it in a
    // message.
    ui::setHelpViewer({});
    messages.answer(ui::mrOk);
    form->findChild<QPushButton*>("BitBtn2")->click();
    EXPECT_EQ(messages.last().text, "Довідка по темі не знайдена !");
    ui::setHelpViewer(previous);
}

TEST_F(MainWindowTest, WithoutANotificationAreaTheWindowMinimisesNormally)
{
    open();
    form->show();
    // The rest of the test describes the fallback, which is taken only where there is no
    // notification area.
    ASSERT_FALSE(ui::TrayIcon::isAvailable()) << "the offscreen desktop has none";
    form->Action(u"MinToTrayAction")->trigger();
    EXPECT_FALSE(form->TrayIcon1->isActive());
    // Minimised but not hidden: without an icon to click, a hidden window could not be brought
    // back.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isMinimized());
    form->TrayIcon1Click();
    EXPECT_FALSE(form->isMinimized());
    EXPECT_EQ(form->TrayIcon1->toolTip(), "Калвікс Pro 4.4");
}

TEST_F(MainWindowTest, ZipArchivingWaitsForTheOtherUsersToLeave)
{
    open();
    // The fixture's own connection would count as another user, so it is closed before the program
    // is checked alone.
    attachment.detach();
    EXPECT_TRUE(form->CheckNoOtherUsers()) << "the program alone";
    // A second connection to the same database plays the other user and gives the 1 at the end of
    // the message.
    db::Attachment other;
    other.attach(database.params());
    messages.answer(ui::mrOk);
    EXPECT_FALSE(form->CheckNoOtherUsers());
    EXPECT_EQ(messages.last().text, "Архівація неможлива, тому що є інші підключені користувачі: 1");
    EXPECT_EQ(messages.last().type, ui::mtWarning);
}

TEST_F(MainWindowTest, TheStatementGridSaysHowStatementsAreMade)
{
    open();
    EXPECT_EQ(form->DBGridVypiska()->toolTip(), "Вводяться лише на основі договору або рахунку");
    EXPECT_EQ(form->StatusBar1->panelText(0), "Фірма: Наша");
    form->ApplicationEvents1Hint("Підказка");
    EXPECT_EQ(form->StatusBar1->panelText(1), "Підказка");
}

TEST_F(MainWindowTest, EveryJournalTakesASelectionAndCommandsOnOneDocumentWaitForASingleRow)
{
    addFirm(1, QStringLiteral("Альфа"));
    for (int n = 0; n < 4; ++n)
        addDocument(QStringLiteral("DOG"));
    open(DogTab);
    recordEveryCommand();
    for (int tab = 0; tab < EventsTab; ++tab)
        EXPECT_TRUE(form->GridOfTab(tab)->isMultiSelect()) << tab;

    dataset::QueryDataSet& list = *module->DogQuery;
    // Read before the cursor is placed, because column() leaves it at the end.
    const QStringList keys = column(list, QStringLiteral("D_KEY_ID"));
    ASSERT_EQ(keys.size(), 4);
    // The cursor is set before the selection, since moving it can take a selected row along, as
    // the last check of this test shows.
    list.setCurrentRow(2);
    selectRows(form->DBGridDog(), {0, 1, 2});
    const data::KeyList selected = forms::selectedDocuments(*form, *module, data::DocKind::Dog);
    // Row 2 is current, so its key leads; rows 0 and 1 follow in list order and row 2 is not
    // repeated.
    EXPECT_EQ(selected, (data::KeyList{keys[2].toInt(), keys[0].toInt(), keys[1].toInt()})) << "the current first";
    // Unlike GetSelectedValues, which stays on the last selected row, selectedDocuments returns
    // the cursor to where it was.
    EXPECT_EQ(list.currentRow(), 2) << "the journal stays where it stood";

    // Refreshes the actions first, so the answer belongs to the present selection and not to an
    // earlier one.
    const auto enabled = [&](const char* name) {
        form->UpdateActions();
        return form->Action(QLatin1String(name))->isEnabled();
    };
    for (const char* one : {"EditDogAction", "CopyDogAction", "PropertiesDogAction", "PrintDogAction",
                            "GetFirmDogAction", "NewDogDocAction", "NewDogSchetAction", "NewDogVypiskaAction"})
        EXPECT_FALSE(enabled(one)) << one << " with three rows selected";
    for (const char* several : {"DeleteDogAction", "Paid1DogAction", "Paid2DogAction", "StatusDogAction",
                                "SlaveDocsDogAction"})
        EXPECT_TRUE(enabled(several)) << several << " with three rows selected";

    selectRows(form->DBGridDog(), {2});
    EXPECT_EQ(forms::selectedDocuments(*form, *module, data::DocKind::Dog), data::KeyList{keys[2].toInt()});
    EXPECT_TRUE(enabled("EditDogAction")) << "one row selected";
    EXPECT_TRUE(enabled("PropertiesDogAction"));

    // The program moves the cursor (a quick search): the one selected row goes with it.
    list.setCurrentRow(3);
    EXPECT_EQ(forms::selectedDocuments(*form, *module, data::DocKind::Dog), data::KeyList{keys[3].toInt()});
}
