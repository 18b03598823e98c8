/*
 * Checks how a dialog shaped like an editor handles Ctrl+Enter, Enter and Esc as a whole. The
 * tests send keys to single controls, and the preview set up on the dialog decides whether a key
 * saves, cancels, moves the focus or stays with the control. The handlers for exit, save and
 * cancel write into one shared event list, which shows both what happened and in which order.
 */
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydataset.h"
#include "platform/text/locale.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/exitwatcher.h"
#include "platform/ui/keypreview.h"
#include "support/messagerecorder.h"
#include "support/typing.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using dataset::FieldType;
using testsupport::MessageRecorder;

namespace {

// An editor's shape: a total that recomputes on exit, a name, a memo, a grid, Save and Cancel.
class KeyPreviewTest : public ::testing::Test {
protected:
    KeyPreviewTest()
    {
        doc.addFieldDef("TOTAL", FieldType::Money);
        doc.addFieldDef("NAME", FieldType::String, 20);
        doc.createDataSet();
        // Puts the dataset on a new record, without which the total would have nothing to write
        // its value into.
        doc.append();

        auto* layout = new QVBoxLayout(&dialog);
        total = new ui::DBEdit(&dialog);
        total->setDataSource(&source);
        total->setDataField("TOTAL");
        name = new QLineEdit(&dialog);
        memo = new QPlainTextEdit(&dialog);
        grid = new QTableWidget(2, 2, &dialog);
        save = new QPushButton("З&берегти", &dialog);
        cancel = new QPushButton("Відмінит&и", &dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{total, name, memo, grid, save, cancel})
            layout->addWidget(w);
        // The entry carries the field's value at that moment, so save:150 proves that the typed
        // value had reached the dataset by the time of the save.
        connect(total, &ui::DBEdit::exited, [this] { events << "exit:" + doc.fieldByName("TOTAL").asString(); });
        connect(save, &QPushButton::clicked, [this] { events << "save:" + doc.fieldByName("TOTAL").asString(); });
        connect(cancel, &QPushButton::clicked, [this] { events << "cancel"; });
        preview = new ui::KeyPreview(dialog);
        preview->setSaveButton(save);
        preview->setCancelButton(cancel);
        preview->setEnterMovesFocus(true);
        dialog.show();
        // hasFocus() is true only in the active window, so without this wait the focus checks
        // could fail at random.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Takes slots without arguments; the bool that clicked sends is dropped.
    static void connect(auto* sender, auto signal, std::function<void()> slot) { QObject::connect(sender, signal, slot); }

    text::ScopedLocale locale{text::Locale::ukrainian()};
    dataset::MemoryDataSet doc;
    dataset::DataSource source{&doc};
    QDialog dialog;
    ui::DBEdit* total;
    QLineEdit* name;
    QPlainTextEdit* memo;
    QTableWidget* grid;
    QPushButton* save;
    QPushButton* cancel;
    ui::KeyPreview* preview;
    QStringList events;
};

} // namespace

TEST_F(KeyPreviewTest, CtrlEnterLeavesTheControlFirstSoItsExitRunsBeforeTheSave)
{
    total->setFocus();
    testsupport::typeText(total, "150");
    QTest::keyClick(total, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(events, QStringList({"exit:150", "save:150"}));
    // The focus went to the Save button, and losing it is what made the total exit before the
    // click.
    EXPECT_TRUE(save->hasFocus());

    // From any control, the keypad's Enter too; with another modifier held it is no save.
    events.clear();
    // The total is not among these, so the list holds no exit, just one save for each control.
    for (QWidget* from : std::initializer_list<QWidget*>{name, memo, grid}) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    }
    EXPECT_EQ(events, QStringList({"save:150", "save:150", "save:150"}));
    events.clear();
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(events, QStringList());
}

TEST_F(KeyPreviewTest, CtrlEnterSavesNothingWhenTheControlLeftRefusesItsValue)
{
    total->setFocus();
    testsupport::typeText(total, "abc");
    MessageRecorder recorder;
    recorder.answer(ui::mrOk);
    QTest::keyClick(total, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(recorder.messages().size(), 1);
    // Neither an exit nor a save: the refused value stopped both.
    EXPECT_EQ(events, QStringList());
    EXPECT_TRUE(total->hasFocus());
}

// A real message box takes the activation, and the window system gives it back to the editor only
// after the box has closed: the refused control still keeps the save from running.
TEST_F(KeyPreviewTest, CtrlEnterSavesNothingWhenTheRefusalsMessageBoxLeftTheWindowInactive)
{
    total->setFocus();
    testsupport::typeText(total, "abc");
    QStringList told;
    // Shows a real dialog that takes the activation from the editor, as a message box would. The
    // sink returns with the box just hidden, without waiting for the editor to become active
    // again.
    const ui::MessageSink previous = ui::setMessageSink([&told](const ui::Message& message) {
        told << message.text;
        QDialog box;
        box.show();
        box.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        box.hide();
        return int(ui::mrOk);
    });
    QTest::keyClick(total, Qt::Key_Return, Qt::ControlModifier);
    ui::setMessageSink(previous);
    EXPECT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    EXPECT_EQ(events, QStringList());
    // focusWidget() names the control that holds the focus within the dialog even while the window
    // is inactive, where hasFocus() would be false.
    EXPECT_EQ(dialog.focusWidget(), total);
}

TEST_F(KeyPreviewTest, EnterMovesToTheNextControlExceptInGridsAndMemosThatKeepIt)
{
    total->setFocus();
    QTest::keyClick(total, Qt::Key_Return);
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClick(name, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(memo->hasFocus()) << "Enter with another modifier moves as well";
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), "\n") << "the memo takes Enter as a new line";
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    // The focus may sit in a child of the table, which still counts as staying in the grid.
    EXPECT_TRUE(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));

    preview->setKeepsEnter(memo, false);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(grid->hasFocus()) << "a memo told to let Enter go";
    // Still the one line break from before: this Enter moved the focus and wrote nothing.
    EXPECT_EQ(memo->toPlainText(), "\n");
    EXPECT_EQ(events, QStringList({"exit:"})) << "leaving the total; Enter alone saves nothing";
}

TEST_F(KeyPreviewTest, EscCancelsExceptWhileAGridCellIsEdited)
{
    grid->setFocus();
    // Drops the exit that the total may have logged when the grid took the focus.
    events.clear();
    grid->setCurrentCell(0, 0);
    // A new table has no items; the comma expression makes one for the cell, owned by the table,
    // and yields it.
    grid->editItem(grid->item(0, 0) ? grid->item(0, 0) : (grid->setItem(0, 0, new QTableWidgetItem), grid->item(0, 0)));
    QWidget* cellEditor = QApplication::focusWidget();
    ASSERT_TRUE(cellEditor && grid->isAncestorOf(cellEditor));
    QTest::keyClick(cellEditor, Qt::Key_Escape);
    EXPECT_EQ(events, QStringList()) << "Esc ends the cell's edit only";

    name->setFocus();
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(events, QStringList({"cancel"}));

    preview->setCancelButton(nullptr);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible()) << "a dialog without a cancel button is rejected";
}
