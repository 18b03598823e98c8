/*
 * Exercises the path of a row between a dialog's controls and the database: values bound to a
 * statement, bad input refused, required fields walked, a stored row loaded and cleared. The tests
 * share one fixture, whose constructor fills the controls and registers seven columns, so the
 * order of its add calls fixes the indexes that a test later passes to columns(). The total is a
 * data-aware edit over an in-memory record, while the other controls hold their values themselves.
 * That difference shows in binding, in the required walk and in clearing.
 */
#include "forms/columnmap.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/text/locale.h"
#include "platform/ui/dbedit.h"
#include "support/testdatabase.h"
#include "support/typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using forms::ColumnKind;
using forms::ColumnMap;

namespace {

// A counterparty dialog of plain controls over FIRM, one data-aware edit over a working copy.
class ColumnMapTest : public testing_support::DatabaseTest {
protected:
    // The member initializers have already created the controls and the working record when this
    // body runs, so it can lay them out and register them straight away.
    ColumnMapTest()
    {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{sname, lname, callDate, compDocs, group, docs, total})
            layout->addWidget(w);
        group->addItems({"Клієнти", "Постачальники"});
        // A combo box selects its first item when items are added to an empty one. Index -1 takes
        // that back, so the required group starts out empty.
        group->setCurrentIndex(-1);
        total->setDataSource(&source);
        total->setDataField("TOTAL");
        // The field must be defined before createDataSet builds the record layout, and append then
        // gives the edit a record to write into.
        work.addFieldDef("TOTAL", dataset::FieldType::Money);
        work.createDataSet();
        work.append();

        // The order matters twice: tests address columns by position (0 is F_SNAME, 2 the date, 3
        // the flag, 5 the integer), and the required walk ends on the last empty required field,
        // which is TOTAL when nothing is filled.
        map.add(sname, "F_SNAME", ColumnKind::Text, forms::Required)
            .add(lname, "F_LNAME", ColumnKind::Text, forms::Required)
            .add(callDate, "F_CALL_DATE", ColumnKind::Date)
            .add(compDocs, "F_COMP_DOCS", ColumnKind::Flag)
            .add(group, "F_GRP", ColumnKind::Text, forms::Required)
            .add(docs, "F_B_CODE", ColumnKind::Integer)
            .add(total, "TOTAL", ColumnKind::Money, forms::Required);
    }

    // The tests type dates as 31.12.2024 and money with a decimal comma, so the Ukrainian formats
    // have to be in force. As the first member it is set before the controls exist.
    text::ScopedLocale locale{text::Locale::ukrainian()};
    // Parent and owner of the controls below. It must be declared before them, and it deletes
    // them, which is why the raw pointers are not freed here.
    QWidget dialog;
    QLineEdit* sname = new QLineEdit(&dialog);
    QPlainTextEdit* lname = new QPlainTextEdit(&dialog);
    QLineEdit* callDate = new QLineEdit(&dialog);
    QCheckBox* compDocs = new QCheckBox(&dialog);
    QComboBox* group = new QComboBox(&dialog);
    QLineEdit* docs = new QLineEdit(&dialog);
    dataset::MemoryDataSet work;
    // Takes the address of the working record, so it has to be declared after it.
    dataset::DataSource source{&work};
    ui::DBEdit* total = new ui::DBEdit(&dialog);
    ColumnMap map;
};

} // namespace

TEST_F(ColumnMapTest, BindsEveryControlTypedByItsKindAndTheServerGetsThoseValues)
{
    sname->setText("Зірка");
    lname->setPlainText("ТОВ «Зірка»\nКиїв");
    callDate->setText("31.12.2024");
    compDocs->setChecked(true);
    group->setCurrentIndex(1);
    // The spaces around the number must not stop it from being read as 42.
    docs->setText(" 42 ");
    // The focus stays in the edit after typing, so the amount has not been committed by leaving
    // the field when bind reads it.
    total->setFocus();
    testsupport::typeText(total, "1234,5");

    db::Statement statement(attachment, writing);
    // The casts give the parameters a type, which a bare parameter in a select list lacks.
    // RDB$DATABASE has exactly one row, so one fetch returns what the server received.
    statement.prepare("SELECT CAST(:F_SNAME AS VARCHAR(100)), CAST(:F_LNAME AS VARCHAR(250)), "
                      "CAST(:F_CALL_DATE AS TIMESTAMP), CAST(:F_COMP_DOCS AS INTEGER), CAST(:F_GRP AS VARCHAR(100)), "
                      "CAST(:F_B_CODE AS INTEGER), CAST(:TOTAL AS NUMERIC(15,4)), CAST(:F_USERNAME AS VARCHAR(100)) "
                      "FROM RDB$DATABASE");
    // Set before bind, so the last check would catch a bind that cleared or overwrote parameters
    // outside the map.
    statement.setParameter("F_USERNAME", db::Value("оператор"));
    map.bind(statement);
    statement.execute();
    ASSERT_TRUE(statement.fetch());
    EXPECT_EQ(statement.value(0), db::Value("Зірка"));
    EXPECT_EQ(statement.value(1), db::Value("ТОВ «Зірка»\nКиїв"));
    EXPECT_EQ(statement.value(2).toTimestamp(), db::Timestamp(QDate(2024, 12, 31)));
    EXPECT_EQ(statement.value(3).toInt(), 1);
    EXPECT_EQ(statement.value(4), db::Value("Постачальники"));
    EXPECT_EQ(statement.value(5).toInt(), 42);
    // The raw value counts ten-thousandths: 1234,5 typed is 1234.5 * 10000 = 12345000.
    EXPECT_EQ(statement.value(6).toMoney(), types::Money::fromRaw(12345000)) << "what the data-aware edit holds";
    EXPECT_EQ(statement.value(7), db::Value("оператор")) << "a parameter no control stands for is left alone";
    writing.rollback();
}

TEST_F(ColumnMapTest, EmptyNumbersAndDatesAreNullAndAWrongOneIsRefusedNamingItsColumn)
{
    const forms::MappedColumn& date = map.columns()[2];
    const forms::MappedColumn& number = map.columns()[5];
    EXPECT_TRUE(map.value(date).isNull());
    EXPECT_TRUE(map.value(number).isNull());
    EXPECT_EQ(map.value(map.columns()[3]), db::Value(0)) << "an unchecked flag";
    EXPECT_EQ(map.value(map.columns()[0]), db::Value("")) << "empty text stays text";

    struct Case {
        const forms::MappedColumn& column;
        QLineEdit* edit;
        const char* typed;
    } cases[] = {{date, callDate, "31.02.2024"}, {number, docs, "сорок"}};
    // 31.02.2024 has the right shape but names no real day, and the other text is no number at
    // all. Both must throw instead of turning into null, which would lose the input silently.
    for (const Case& c : cases) {
        c.edit->setText(c.typed);
        try {
            map.value(c.column);
            ADD_FAILURE() << c.typed << " was taken";
        } catch (const std::exception& error) {
            // The message has to contain the column name, so that the user can tell which field
            // was refused.
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(c.column.column)) << error.what();
        }
    }
}

TEST_F(ColumnMapTest, TheRequiredWalkFocusesEveryEmptyFieldInTurnSoTheLastKeepsIt)
{
    // Qt reports a focus widget only while the application has an active window, so the focus
    // checks below need the dialog shown and active.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    struct Case {
        const char* name;
        std::function<void()> fill;
        bool filled;
        QWidget* focused;
    } cases[] = {
        {"all empty", [] {}, false, total},
        {"the data-aware total typed, not yet written",
         [&] {
             total->setFocus();
             testsupport::typeText(total, "10");
         },
         false, group},
        {"a blank name is empty", [&] { sname->setText("   "); group->setCurrentIndex(0); }, false, lname},
        {"all filled",
         [&] {
             sname->setText("Зірка");
             lname->setPlainText("ТОВ «Зірка»");
         },
         true, docs},
    };
    // The cases build on each other, since the controls keep what earlier ones filled. After the
    // total is typed, both names and the group are empty and the group comes last. With the group
    // chosen and only blanks in the short name, the two names remain and the long one comes last.
    for (const Case& c : cases) {
        // docs is not required, so finding the focus still there in the last case proves that the
        // walk moved nothing.
        docs->setFocus();
        c.fill();
        EXPECT_EQ(map.checkRequired(), c.filled) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), c.focused) << c.name;
    }
    EXPECT_EQ(work.fieldByName("TOTAL").asMoney(), types::Money::fromUnits(10));
}

TEST_F(ColumnMapTest, LoadsARowIntoThePlainControlsAndTakesTheLengthsFromItsColumns)
{
    exec("INSERT INTO FIRM (F_KEY_ID, F_SNAME, F_LNAME, F_CALL_DATE, F_COMP_DOCS, F_GRP, F_B_CODE) "
         "VALUES (7, 'Зірка', 'ТОВ «Зірка»', '2024-03-05 10:30:00', 1, 'Клієнти', '42')");
    dataset::QueryDataSet firms(attachment, reading);
    firms.setSql("SELECT * FROM FIRM");
    firms.open();
    // The lengths come from the opened query's columns, so the query must be open before this
    // call.
    map.setMaxLengths(firms);
    map.load(firms);

    EXPECT_EQ(sname->text(), "Зірка");
    EXPECT_EQ(lname->toPlainText(), "ТОВ «Зірка»");
    EXPECT_EQ(callDate->text(), "05.03.2024") << "the day of the timestamp";
    EXPECT_TRUE(compDocs->isChecked());
    EXPECT_EQ(group->currentText(), "Клієнти");
    EXPECT_EQ(docs->text(), "42");
    EXPECT_EQ(sname->maxLength(), 100);
    // A QPlainTextEdit has no maximum length of its own, so the limit must be applied to its text:
    // of 300 characters 250 stay.
    lname->setPlainText(QString(300, u'я'));
    EXPECT_EQ(lname->toPlainText().size(), 250) << "a memo keeps what fits its column";

    map.clear();
    EXPECT_EQ(sname->text(), "");
    EXPECT_FALSE(compDocs->isChecked());
    EXPECT_EQ(group->currentIndex(), -1);
    EXPECT_EQ(work.fieldByName("TOTAL").asString(), "") << "data-aware controls follow their own record";
}
