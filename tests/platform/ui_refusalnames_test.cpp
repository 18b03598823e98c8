/*
 * Types text that is no number or no date into database edits and grid cells, then checks the
 * wording of the message that comes up. EditorWindow builds the controls over two in-memory
 * datasets, and its typing helpers end by moving the focus away, which finishes the input. A test
 * sets the recorder's answer first, types, and then reads the single recorded message. The name in
 * that message comes from the control's caption or title, then from the field's display label, and
 * last from the field name.
 */
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydataset.h"
#include "platform/text/locale.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbedit.h"
#include "support/messagerecorder.h"
#include "support/typing.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using dataset::FieldType;
using testsupport::MessageRecorder;

namespace {

// A header's edits, captioned or not, and its lines' grid, titled or not, in one window: a text a
// field refuses is told naming what the user sees.
class EditorWindow {
public:
    EditorWindow()
    {
        header.addFieldDef("V_TOTAL", FieldType::Money);
        header.addFieldDef("V_DDATE", FieldType::Date);
        header.createDataSet();
        header.append();
        header.post();
        lines.addFieldDef("NT_PRICE", FieldType::Money);
        lines.addFieldDef("NT_NUMBER", FieldType::Money);
        lines.createDataSet();
        lines.append();
        lines.post();

        auto* layout = new QFormLayout(&window);
        total = new ui::DBEdit;
        date = new ui::DBEdit;
        for (auto [edit, field] : {std::pair{total, "V_TOTAL"}, {date, "V_DDATE"}}) {
            edit->setDataSource(&source);
            edit->setDataField(field);
        }
        // The ampersand marks a shortcut letter and the colon is decoration; the message is
        // expected to name this edit plainly as "Сума".
        layout->addRow(QStringLiteral("Су&ма:"), total);
        // A row added without a label leaves the date edit with no caption, so its name has to
        // come from the field.
        layout->addRow(date);
        grid = new ui::DataGrid;
        // The empty second title does the same for the grid: NT_NUMBER has nothing of its own to
        // show.
        grid->setColumns({{"NT_PRICE", "Ціна", 60}, {"NT_NUMBER", "", 60}});
        grid->setDataSet(&lines);
        grid->setEditable(true);
        layout->addRow(grid);
        other = new QLineEdit;
        layout->addRow(other);
        window.show();
        // Focus moves only take effect in an active window, and the typing helpers depend on them.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void typeIntoEdit(ui::DBEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        testsupport::typeText(edit, text);
        // Leaving the edit ends the input; without this step the typed text would stay pending.
        other->setFocus();
    }

    void typeIntoCell(int column, const QString& text)
    {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, column));
        // The first key opens the cell's editor, which takes the rest.
        for (const QChar c : text)
            testsupport::typeText(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    // Declared first, so the locale is set before the other members are built and lasts until they
    // are gone.
    text::ScopedLocale locale{text::Locale::ukrainian()};
    dataset::MemoryDataSet header;
    dataset::MemoryDataSet lines;
    dataset::DataSource source{&header};
    // Declared after the datasets and the source, so it is destroyed before them, together with
    // the controls its layout has made its children.
    QWidget window;
    ui::DBEdit* total;
    ui::DBEdit* date;
    ui::DataGrid* grid;
    QLineEdit* other;
};

} // namespace

TEST(RefusalNames, ARefusedTextNamesTheEditsCaptionOrTheColumnsTitleElseTheColumn)
{
    struct Case {
        const char* what;
        std::function<void(EditorWindow&)> type;
        QString message;
    } cases[] = {
        {"an edit with a caption", [](EditorWindow& w) { w.typeIntoEdit(w.total, "abc"); },
         QStringLiteral("Поле «Сума»: «abc» не є числом.")},
        {"a grid column with a title", [](EditorWindow& w) { w.typeIntoCell(0, "дорого"); },
         QStringLiteral("Поле «Ціна»: «дорого» не є числом.")},
        {"an edit without a caption", [](EditorWindow& w) { w.typeIntoEdit(w.date, "32.13.2026"); },
         QStringLiteral("Поле «V_DDATE»: «32.13.2026» не є датою.")},
        {"a grid column without a title", [](EditorWindow& w) { w.typeIntoCell(1, "5x"); },
         QStringLiteral("Поле «NT_NUMBER»: «5x» не є числом.")},
    };
    for (const Case& c : cases) {
        // A new window for each case keeps a refused text from one case out of the next.
        EditorWindow window;
        MessageRecorder recorder;
        recorder.answer(ui::mrOk);
        c.type(window);
        // Exactly one message is required before last() is read: a refusal must be neither silent
        // nor told twice.
        ASSERT_EQ(recorder.messages().size(), 1) << c.what;
        EXPECT_EQ(recorder.last().text, c.message) << c.what;
    }
}

TEST(RefusalNames, ALabelTheFieldWasGivenNamesItWhereTheControlHasNone)
{
    EditorWindow window;
    // Set after the edit is already bound to the field, and still used in place of V_DDATE.
    window.header.fieldByName("V_DDATE").setDisplayLabel(QStringLiteral("Дата виписки"));
    MessageRecorder recorder;
    recorder.answer(ui::mrOk);
    window.typeIntoEdit(window.date, "вчора");
    ASSERT_EQ(recorder.messages().size(), 1);
    EXPECT_EQ(recorder.last().text, QStringLiteral("Поле «Дата виписки»: «вчора» не є датою."));
}
