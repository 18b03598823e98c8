/*
 * Drives data-bound controls with focus, key and mouse events and checks both directions: what a
 * field holds appears in the control, and what the user enters reaches the dataset. A DataSource
 * stands between the dataset and its controls, and disabling it blanks them and stops their input.
 * Typed text waits in an edit until the focus leaves it or the source asks for pending edits,
 * while check box clicks and list choices are written at once. The later tests count the exits
 * from a panel and run a lookup over a database query fetched in chunks.
 */
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/text/locale.h"
#include "platform/ui/dbcheckbox.h"
#include "platform/ui/dbcombobox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/dbtext.h"
#include "platform/ui/exitwatcher.h"
#include "support/messagerecorder.h"
#include "support/testdatabase.h"
#include "support/typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using dataset::FieldType;
using testsupport::MessageRecorder;

namespace {

// A document header in the working copy, a firms list to look up, and one window of controls.
class DataControlsTest : public ::testing::Test {
protected:
    // Builds one posted document row and four firms, then binds the controls to them. FIRM holds
    // 2, so the lookup starts on the second firm, and KIND holds the first item of the combo. The
    // tests count their steps from these positions.
    DataControlsTest()
    {
        doc.addFieldDef("NAME", FieldType::String, 10);
        doc.addFieldDef("TOTAL", FieldType::Money);
        doc.addFieldDef("ACTIVE", FieldType::Integer);
        doc.addFieldDef("KIND", FieldType::String, 20);
        doc.addFieldDef("FIRM", FieldType::Integer);
        doc.addFieldDef("NOTES", FieldType::Memo);
        doc.createDataSet();
        doc.append();
        doc.fieldByName("NAME").setAsString("Альфа");
        // Raw money counts ten-thousandths: 12345000 / 10000 is 1234.50, which the display format
        // below turns into "1 234,50".
        doc.fieldByName("TOTAL").setAsMoney(types::Money::fromRaw(12345000));
        doc.fieldByName("ACTIVE").setAsInteger(1);
        doc.fieldByName("KIND").setAsString("Рахунок");
        doc.fieldByName("FIRM").setAsInteger(2);
        doc.fieldByName("NOTES").setAsString("рядок 1\nрядок 2");
        doc.post();
        doc.fieldByName("TOTAL").setDisplayFormat("# ##0.00");

        firms.addFieldDef("F_KEY_ID", FieldType::Integer);
        firms.addFieldDef("F_SNAME", FieldType::String, 30);
        firms.addFieldDef("F_CODE", FieldType::String, 10);
        firms.createDataSet();
        for (const auto& [key, name, code] : {std::tuple{1, "Бета", "111"}, {2, "Гамма", "222"},
                                              {3, "Гарант", "333"}, {4, "Дельта", "444"}}) {
            firms.append();
            firms.fieldByName("F_KEY_ID").setAsInteger(key);
            firms.fieldByName("F_SNAME").setAsString(name);
            firms.fieldByName("F_CODE").setAsString(code);
            firms.post();
        }
        // Appending left the cursor on the last firm. Tests that compare firms.currentRow() with 0
        // need it back on the first row.
        firms.first();

        auto* layout = new QVBoxLayout(&window);
        edit = add<ui::DBEdit>(layout, "NAME");
        total = add<ui::DBEdit>(layout, "TOTAL");
        memo = add<ui::DBMemo>(layout, "NOTES");
        label = add<ui::DBText>(layout, "NAME");
        check = add<ui::DBCheckBox>(layout, "ACTIVE");
        combo = add<ui::DBComboBox>(layout, "KIND");
        combo->addItems({"Рахунок", "Накладна", "Акт"});
        lookup = add<ui::DBLookupComboBox>(layout, "FIRM");
        lookup->setListSource(&firmsSource);
        lookup->setKeyField("F_KEY_ID");
        // The list fields are separated by semicolons. The first is what the box shows and what
        // typing searches, and the second appears as another column of the drop-down.
        lookup->setListField("F_SNAME;F_CODE");
        other = new QLineEdit(&window);
        layout->addWidget(other);
    }

    // Creates a control and binds it to a field of the document. The window is its parent and
    // deletes it, so the returned pointer is for use only.
    template <class Control>
    Control* add(QVBoxLayout* layout, const char* field)
    {
        auto* control = new Control(&window);
        control->setDataSource(&source);
        control->setDataField(field);
        layout->addWidget(control);
        return control;
    }

    // Qt gives the keyboard focus to a control only in an active window, so tests that rely on
    // focus changes call this first.
    void showWindow()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Reads the field from the dataset's current row, bypassing source and controls. That way a
    // test can tell what was stored from what is merely displayed.
    db::Value value(const char* field) const { return doc.fieldByName(field).value(); }

    // Declared first, so it is constructed before the datasets and controls and destroyed after
    // them.
    text::ScopedLocale locale{text::Locale::ukrainian()};
    dataset::MemoryDataSet doc;
    dataset::MemoryDataSet firms;
    dataset::DataSource source{&doc};
    dataset::DataSource firmsSource{&firms};
    // Declared after the datasets and sources, so it is destroyed before them. Its child controls
    // go with it while the sources they are bound to still exist.
    QWidget window;
    ui::DBEdit* edit;
    ui::DBEdit* total;
    ui::DBMemo* memo;
    ui::DBText* label;
    ui::DBCheckBox* check;
    ui::DBComboBox* combo;
    ui::DBLookupComboBox* lookup;
    QLineEdit* other;
};

} // namespace

TEST_F(DataControlsTest, ShowTheirFieldsAndGoBlankAndDeafWhileTheSourceIsDisabled)
{
    showWindow();
    // The lambdas read a control at the moment they are called, so one table serves the enabled,
    // disabled, enabled again and closed states. The check box is turned into text, with unchecked
    // as the empty string, so that blank means the same for all rows.
    struct Case {
        const char* name;
        QWidget* control;
        std::function<QString()> shown;
        QString expected;
    } cases[] = {
        {"edit", edit, [&] { return edit->text(); }, "Альфа"},
        {"money edit", total, [&] { return total->text(); }, "1 234,50"},
        {"memo", memo, [&] { return memo->toPlainText(); }, "рядок 1\nрядок 2"},
        {"label", label, [&] { return label->text(); }, "Альфа"},
        {"check box", check, [&] { return QString(check->isChecked() ? "так" : ""); }, "так"},
        {"combo", combo, [&] { return combo->currentText(); }, "Рахунок"},
        {"lookup", lookup, [&] { return lookup->currentText(); }, "Гамма"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown(), c.expected) << c.name;

    source.setEnabled(false);
    // The same input goes to every kind of control: a letter for the edits and the lookup's
    // search, Down for the lists and a click for the check box.
    for (const Case& c : cases) {
        EXPECT_EQ(c.shown(), "") << c.name << " goes blank";
        c.control->setFocus();
        testsupport::typeText(c.control, "Ґ");
        QTest::keyClick(c.control, Qt::Key_Down);
        QTest::mouseClick(c.control, Qt::LeftButton);
        EXPECT_EQ(c.shown(), "") << c.name << " takes no input";
    }
    // Leaving the last control would write any input it had wrongly accepted, so the fields are
    // compared only after the focus has moved away.
    other->setFocus();
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(value("NAME"), db::Value("Альфа"));
    EXPECT_EQ(value("ACTIVE"), db::Value(1));
    EXPECT_EQ(value("FIRM"), db::Value(2));

    source.setEnabled(true);
    for (const Case& c : cases)
        EXPECT_EQ(c.shown(), c.expected) << c.name << " shows the field again";
    EXPECT_FALSE(edit->isReadOnly());

    doc.close();
    for (const Case& c : cases)
        EXPECT_EQ(c.shown(), "") << c.name << " of a closed dataset";
}

TEST_F(DataControlsTest, FollowTheCursorAndValuesWrittenByCode)
{
    doc.append();
    doc.fieldByName("NAME").setAsString("Бета");
    doc.fieldByName("ACTIVE").setAsInteger(0);
    doc.fieldByName("FIRM").setAsInteger(4);
    // KIND was not set in this row, so the combo has no value to match and its index becomes -1.
    doc.post();
    EXPECT_EQ(edit->text(), "Бета");
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(lookup->currentText(), "Дельта");
    EXPECT_EQ(combo->currentIndex(), -1) << "a value that is no item shows as nothing";

    doc.first();
    EXPECT_EQ(label->text(), "Альфа");
    EXPECT_TRUE(check->isChecked());
    // From here on nothing is posted. The controls have to react to the change of the field
    // itself, not to the post.
    doc.edit();
    doc.fieldByName("KIND").setAsString("Акт");
    doc.fieldByName("FIRM").setAsInteger(99);
    EXPECT_EQ(combo->currentText(), "Акт") << "an unposted edit shows at once";
    EXPECT_EQ(lookup->currentIndex(), -1) << "a key the list lacks";
}

// Separates two ways of losing the focus. Moving to another control of the same window writes the
// text and emits exited, whereas losing it to another window does neither and keeps the unfinished
// text.
TEST_F(DataControlsTest, WhatIsTypedReachesTheFieldWhenTheControlIsLeftWithinTheWindow)
{
    showWindow();
    QSignalSpy exits(edit, &ui::DBEdit::exited);
    edit->setFocus();
    edit->selectAll();
    testsupport::typeText(edit, "Зірка");
    EXPECT_EQ(value("NAME"), db::Value("Альфа")) << "nothing is written while typing";

    // A message box or another window taking the focus is no exit.
    QWidget box;
    // The box has no parent, so it is a window of its own and activating it takes the focus away
    // from the whole first window.
    auto* boxButton = new QLineEdit(&box);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    boxButton->setFocus();
    EXPECT_EQ(value("NAME"), db::Value("Альфа"));
    EXPECT_EQ(exits.count(), 0);
    box.hide();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "Зірка") << "the typing is kept";

    other->setFocus();
    EXPECT_EQ(value("NAME"), db::Value("Зірка"));
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(doc.state(), dataset::DataSet::State::Edit) << "the edit put the dataset into edit mode";

    memo->setFocus();
    // The memo's cursor stands at the start when it gets the focus, so the typed sign lands before
    // the first line.
    testsupport::typeText(memo, "!");
    total->setFocus();
    EXPECT_EQ(value("NOTES").toString(), "!рядок 1\nрядок 2");
}

TEST_F(DataControlsTest, TheEditTakesANumberWithThousandsSeparatorsAndRefusesOneThatIsNone)
{
    showWindow();
    total->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(total->text(), doc.fieldByName("TOTAL").editText()) << "the edit text (here the display format)";
    EXPECT_EQ(total->selectedText(), total->text()) << "tabbing in selects it all";
    testsupport::typeText(total, "1 250,75");
    other->setFocus();
    // "1 250,75" is read as 1250.75, which is 12507500 in ten-thousandths.
    EXPECT_EQ(value("TOTAL").toMoney(), types::Money::fromRaw(12507500)) << "thousands separators are dropped";
    EXPECT_EQ(total->text(), "1 250,75");

    QSignalSpy exits(total, &ui::DBEdit::exited);
    total->setFocus();
    total->selectAll();
    testsupport::typeText(total, "abc");
    MessageRecorder recorder;
    // The answer is set up before the focus moves, because the message is shown while setFocus
    // runs and the test could not reply to it afterwards.
    recorder.answer(ui::mrOk);
    other->setFocus();
    ASSERT_EQ(recorder.messages().size(), 1);
    EXPECT_TRUE(recorder.last().text.contains("abc")) << recorder.last().text.toStdString();
    EXPECT_TRUE(total->hasFocus()) << "the refused value keeps the focus";
    EXPECT_EQ(total->text(), "abc");
    EXPECT_EQ(total->selectedText(), "abc") << "selected, so that what is typed next replaces it";
    EXPECT_EQ(exits.count(), 0);
    EXPECT_EQ(value("TOTAL").toMoney(), types::Money::fromRaw(12507500));
}

TEST_F(DataControlsTest, TheFocusThatTheProgramPutsOnAnEditSelectsItsTextAClickDoesNot)
{
    showWindow();
    other->setFocus();
    // Called without a reason, setFocus passes Qt::OtherFocusReason. The edit selects its text for
    // that as it does for Tab, but not for a mouse click.
    total->setFocus(); // as a check that found the value wrong does
    ASSERT_FALSE(total->text().isEmpty());
    EXPECT_EQ(total->selectedText(), total->text());
    testsupport::typeText(total, "7");
    EXPECT_EQ(total->text(), "7") << "the typing replaces the value";

    other->setFocus();
    QTest::mouseClick(total, Qt::LeftButton, {}, QPoint(2, total->height() / 2));
    EXPECT_TRUE(total->hasFocus());
    EXPECT_TRUE(total->selectedText().isEmpty()) << "a click puts the cursor where it clicks";
}

// The window is not shown here, so no focus change takes part and the typed text stays pending
// until updateRecord asks for it. A text the field refuses makes that call throw, so the caller
// learns that the record is not ready.
TEST_F(DataControlsTest, TheSourceWritesPendingEditsOnRequestAndPassesARefusalOn)
{
    edit->setText("");
    testsupport::typeText(edit, "Омега");
    testsupport::typeText(total, "x");
    EXPECT_THROW(source.updateRecord(), std::exception);
    // setText leaves the cursor at the end, so the typed zero makes "50". Typing it also marks the
    // corrected value as an edit of the user.
    total->setText("5");
    testsupport::typeText(total, "0");
    source.updateRecord();
    EXPECT_EQ(value("NAME"), db::Value("Омега"));
    EXPECT_EQ(value("TOTAL").toMoney(), types::Money::fromUnits(50));
}

TEST_F(DataControlsTest, TheEditTakesItsLengthFromTheTextFieldAndQueriesAreReadOnly)
{
    EXPECT_EQ(edit->maxLength(), 10);
    edit->setText("");
    // NAME was defined with size 10, so typing stops after the tenth letter and the rest of the
    // phrase is dropped.
    testsupport::typeText(edit, "Дванадцять літер");
    EXPECT_EQ(edit->text(), "Дванадцять");

    doc.fieldByName("NAME").setReadOnly(true);
    // The field became read-only after the edit was bound to it, so the edit is bound again before
    // the check.
    edit->setDataField("NAME");
    EXPECT_TRUE(edit->isReadOnly()) << "a read-only field";
}

TEST_F(DataControlsTest, TheCheckBoxStoresOneAndZero)
{
    check->click();
    EXPECT_EQ(value("ACTIVE"), db::Value(0));
    EXPECT_FALSE(check->isChecked());
    check->click();
    EXPECT_EQ(value("ACTIVE"), db::Value(1));

    // Bound to a text field, the box compares the text with "1" and stores strings. "Рахунок"
    // therefore shows unchecked, the first click writes "1" and the second "0".
    check->setDataField("KIND");
    EXPECT_FALSE(check->isChecked()) << "text that is not 1";
    check->click();
    EXPECT_EQ(value("KIND"), db::Value("1"));
    check->click();
    EXPECT_EQ(value("KIND"), db::Value("0"));
}

TEST_F(DataControlsTest, TheComboWritesTheChosenItemAtOnce)
{
    showWindow();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(value("KIND"), db::Value("Накладна"));

    // Once editable, the combo treats typing as an edit does: the length limit comes from KIND's
    // size of 20 and the text is written when the focus leaves. "Лист" is not among the items and
    // is stored all the same.
    combo->setEditable(true);
    EXPECT_EQ(combo->lineEdit()->maxLength(), 20);
    combo->lineEdit()->selectAll();
    testsupport::typeText(combo->lineEdit(), "Лист");
    EXPECT_EQ(value("KIND"), db::Value("Накладна"));
    other->setFocus();
    EXPECT_EQ(value("KIND"), db::Value("Лист"));
}

TEST_F(DataControlsTest, TheLookupShowsTheListFieldsAndChoosingMovesTheListsCursor)
{
    showWindow();
    EXPECT_EQ(lookup->model()->columnCount(), 2);
    EXPECT_EQ(lookup->model()->index(1, 1).data().toString(), "222") << "the second list field in the drop-down";
    EXPECT_EQ(firms.currentRow(), 0) << "showing a key leaves the list where it is";

    lookup->setFocus();
    // The box starts on key 2, the second row, so Down picks the third. Only a choice like this
    // moves the cursor of the firms list; displaying a value does not.
    QTest::keyClick(lookup, Qt::Key_Down);
    EXPECT_EQ(value("FIRM"), db::Value(3));
    EXPECT_EQ(lookup->currentText(), "Гарант");
    EXPECT_EQ(firms.currentRow(), 2);

    lookup->choose(0);
    EXPECT_EQ(value("FIRM"), db::Value(1));
    EXPECT_EQ(firms.fieldByName("F_SNAME").asString(), "Бета");

    lookup->setDropDownRows(15);
    lookup->setDropDownWidth(500);
    lookup->showPopup();
    EXPECT_GE(lookup->view()->window()->width(), 500) << "the drop-down is wider than the box";
    EXPECT_EQ(lookup->maxVisibleItems(), 15);
    lookup->hidePopup();
}

TEST_F(DataControlsTest, TheLookupTypesAheadOnItsFirstListField)
{
    showWindow();
    lookup->setFocus();
    // Each step names the firm expected after the key and the search text gathered so far, kept in
    // the case it was typed. The steps build on one another: "га" still fits Гамма, and the added
    // "р" moves on to Гарант.
    struct Step {
        const char* typed;
        int key;
        const char* search;
    } steps[] = {
        {"г", 2, "г"},     // the first row that begins so, regardless of case
        {"а", 2, "га"},
        {"р", 3, "гар"},
        {"ю", 3, "гар"},   // no row begins so: nothing changes
        {"\b", 3, ""},      // Backspace starts again
        {"Д", 4, "Д"},
    };
    // The "\b" entry marks the step where the Backspace key is sent instead of text.
    for (const Step& s : steps) {
        if (QString(s.typed) == "\b")
            QTest::keyClick(lookup, Qt::Key_Backspace);
        else
            testsupport::typeText(lookup, s.typed);
        EXPECT_EQ(value("FIRM"), db::Value(s.key)) << s.typed;
        EXPECT_EQ(firms.fieldByName("F_KEY_ID").asInteger(), s.key) << s.typed << ": the list's cursor";
        EXPECT_EQ(lookup->searchText(), s.search) << s.typed;
    }
}

TEST_F(DataControlsTest, TheLookupBlanksWhileItsListIsDisabledOrReopened)
{
    firmsSource.setEnabled(false);
    EXPECT_EQ(lookup->currentText(), "");
    firmsSource.setEnabled(true);
    EXPECT_EQ(lookup->currentText(), "Гамма");
    firms.close();
    firms.open();
    EXPECT_EQ(lookup->currentText(), "") << "the reopened list is empty";
}

TEST_F(DataControlsTest, ThePickEditAsksForThePickerOnAClickAndTakesNoTyping)
{
    showWindow();
    auto* date = new ui::DBPickEdit(&window);
    date->setDataSource(&source);
    date->setDataField("NAME");
    // The window is already visible, and Qt does not show a child added after that until it is
    // told to.
    date->show();
    QSignalSpy picks(date, &ui::DBPickEdit::pickRequested);
    QTest::mouseClick(date, Qt::LeftButton);
    EXPECT_EQ(picks.count(), 1);
    testsupport::typeText(date, "x");
    EXPECT_EQ(date->text(), "Альфа");
    source.setEnabled(false);
    QTest::mouseClick(date, Qt::LeftButton);
    EXPECT_EQ(picks.count(), 1) << "nothing to pick for while the source is disabled";
}

namespace {

// A window with a panel of two edits, watched for exits, and an edit outside it.
struct PanelWindow {
    // The callback given to onExit captures this and counts in exits, so the object has to stay at
    // the same address as long as the panel is watched. Its QWidget member already rules out
    // copying.
    PanelWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        panel = new QWidget(&window);
        auto* inner = new QVBoxLayout(panel);
        first = new QLineEdit(panel);
        second = new QLineEdit(panel);
        inner->addWidget(first);
        inner->addWidget(second);
        outside = new QLineEdit(&window);
        layout->addWidget(panel);
        layout->addWidget(outside);
        ui::onExit(panel, [this] { ++exits; });
        window.show();
    }

    QWidget window;
    QWidget* panel;
    QLineEdit* first;
    QLineEdit* second;
    QLineEdit* outside;
    int exits = 0;
};

} // namespace

TEST(ExitWatcher, RunsWhenTheFocusLeavesAPanelForAControlOutsideIt)
{
    PanelWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));

    w.first->setFocus();
    w.second->setFocus();
    EXPECT_EQ(w.exits, 0) << "moving within the panel";
    w.outside->setFocus();
    EXPECT_EQ(w.exits, 1);
    // Focusing a control that already has the focus changes nothing, and going back into the panel
    // is no exit, so the count stays at 1.
    w.outside->setFocus();
    w.first->setFocus();
    EXPECT_EQ(w.exits, 1);
}

TEST(ExitWatcher, RunsWhenTheFocusComesBackFromAnotherWindowToAControlOutside)
{
    struct Case {
        const char* what;
        bool focusOutsideMeanwhile;
        int exits;
    } cases[] = {
        {"back to the control it left", false, 0},
        {"the window's control moved outside while the other window was shown", true, 1},
    };
    for (const Case& c : cases) {
        // A new window for each case makes the count start from 0.
        PanelWindow w;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        w.first->setFocus();

        QWidget box;
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        // While the box is active, this only changes which control the first window will focus
        // when it becomes active again. The exit can therefore be noticed only on the way back.
        if (c.focusOutsideMeanwhile)
            w.outside->setFocus();
        // Closed, it leaves no window active until the window system activates the first again.
        box.hide();
        QApplication::processEvents();
        w.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        EXPECT_EQ(w.exits, c.exits) << c.what;
    }
}

namespace {

// A firms list from the database, fetched in chunks, as the editors' lookups read it.
class DataControlsOverAQuery : public testing_support::DatabaseTest {
protected:
    // Fills FIRM with 300 rows and opens the list over them. The names are padded to three digits,
    // so key 7 is "Фірма 007" and the order of the names equals the order of the keys. With chunks
    // of 50, the document's key 250 lies in the fifth chunk, beyond the rows of the first fetch.
    DataControlsOverAQuery()
    {
        db::TransactionGuard guard(writing);
        db::Statement insert(attachment, writing);
        insert.prepare("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (:K, :N)");
        for (int key = 1; key <= 300; ++key) {
            insert.setParameter("K", key);
            insert.setParameter("N", QStringLiteral("Фірма %1").arg(key, 3, 10, QChar(u'0')));
            insert.execute();
        }
        // The rows are committed before the query opens, because it reads through a different
        // transaction from the one that inserted them.
        guard.commit();
        firms.setSql("SELECT F_KEY_ID, F_SNAME FROM FIRM ORDER BY F_KEY_ID");
        firms.setChunkSize(50);
        firms.open();
        doc.addFieldDef("FIRM", FieldType::Integer);
        doc.createDataSet();
        doc.append();
        doc.fieldByName("FIRM").setAsInteger(250);
    }

    dataset::QueryDataSet firms{attachment, reading};
    dataset::DataSource firmsSource{&firms};
    dataset::MemoryDataSet doc;
    dataset::DataSource source{&doc};
};

} // namespace

TEST_F(DataControlsOverAQuery, TheLookupFindsKeysPastTheRowsFetchedAndQueryControlsAreReadOnly)
{
    ui::DBLookupComboBox lookup;
    lookup.setListSource(&firmsSource);
    lookup.setKeyField("F_KEY_ID");
    lookup.setListField("F_SNAME");
    lookup.setDataSource(&source);
    lookup.setDataField("FIRM");
    EXPECT_EQ(lookup.currentText(), "Фірма 250");
    EXPECT_EQ(firms.currentRow(), 0);

    // The search runs again at each key. At "фірма 2" the first match is 200, as the padded names
    // put "0" before smaller numbers, and the 7 then moves it to 270. That row is in the sixth
    // chunk, so the search has to go on past the fetched rows.
    testsupport::typeText(&lookup, "фірма 27");
    EXPECT_EQ(doc.fieldByName("FIRM").asInteger(), 270);
    EXPECT_EQ(firms.fieldByName("F_KEY_ID").asInteger(), 270);

    // This edit is bound to the firms list rather than to the document, so it shows the row on
    // which the search left the list's cursor.
    ui::DBEdit name;
    name.setDataSource(&firmsSource);
    name.setDataField("F_SNAME");
    EXPECT_EQ(name.text(), "Фірма 270");
    EXPECT_TRUE(name.isReadOnly()) << "a query is not written through its controls";
    EXPECT_EQ(name.maxLength(), 100) << "the column's character length";
}
