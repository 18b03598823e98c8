/*
 * Checks the in-memory dataset through the life of a record: append or edit makes it pending, post
 * checks it and moves it to its index place, cancel drops the change. Sums count only posted
 * values and stay empty when there is no value to add. The file tests save, load and damage a
 * stored dataset and expect a refused load to change nothing. The last tests fill a dataset from a
 * query and by loading records at once. Field definitions come before createDataSet(), except
 * where a file supplies them, and refusals are reported as DataSetError.
 */
#include "platform/dataset/dataseterror.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/text/locale.h"
#include "support/testdatabase.h"

#include <QFile>
#include <algorithm>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using dataset::DataSetError;
using dataset::FieldType;
using dataset::MemoryDataSet;
using db::Value;
using types::Money;

namespace {

// Amounts in the tests are written with a point, which parse() takes although the fixture's locale
// uses a comma.
std::optional<Money> money(const char* text)
{
    return Money::parse(QString::fromLatin1(text));
}

// The working copy of a document's lines with its sums.
class DocumentLines : public testing::Test {
protected:
    // The aggregates are defined before the dataset is created and are kept up from then on. The
    // spelling of TotalVAT shows that case and spaces in an expression do not matter. Only
    // TotalNet has a display pattern.
    DocumentLines()
    {
        lines.addFieldDef(QStringLiteral("ST_SNAME"), FieldType::String, 100);
        lines.addFieldDef(QStringLiteral("ST_TOTAL_NET"), FieldType::Money);
        lines.addFieldDef(QStringLiteral("ST_VAT"), FieldType::Money);
        lines.addFieldDef(QStringLiteral("ST_NUMBER"), FieldType::Float);
        lines.addFieldDef(QStringLiteral("ST_COUNT"), FieldType::Integer);
        lines.setAggregate(QStringLiteral("TotalNet"), QStringLiteral("SUM(ST_TOTAL_NET)"))
            .setDisplayFormat(QStringLiteral("# ##0.00"));
        lines.setAggregate(QStringLiteral("TotalVAT"), QStringLiteral(" sum ( st_vat ) "));
        lines.setAggregate(QStringLiteral("Quantity"), QStringLiteral("SUM(ST_NUMBER)"));
        lines.setAggregate(QStringLiteral("Count"), QStringLiteral("SUM(ST_COUNT)"));
        lines.createDataSet();
    }

    // Posts the line at once, so the sums count it on return. An argument left out is stored as
    // NULL, not as zero, which is the difference the sum tests depend on.
    void appendLine(std::optional<Money> net, Value vat = {}, Value number = {}, Value count = {})
    {
        lines.append();
        lines.fieldByName(QStringLiteral("ST_TOTAL_NET")).setValue(net ? Value(*net) : Value());
        lines.fieldByName(QStringLiteral("ST_VAT")).setValue(vat);
        lines.fieldByName(QStringLiteral("ST_NUMBER")).setValue(number);
        lines.fieldByName(QStringLiteral("ST_COUNT")).setValue(count);
        lines.post();
    }

    // Gives nullopt when no line has a value to add, so an empty sum can be told from one that is
    // zero.
    std::optional<Money> sum(const char* name) { return lines.aggregate(QString::fromLatin1(name)).value(); }

    text::ScopedLocale locale{text::Locale::ukrainian()};
    MemoryDataSet lines;
};

struct SumCase {
    std::vector<const char*> values; // nullptr: NULL
    const char* expected;            // nullptr: empty
};

TEST_F(DocumentLines, SumsAreExactAndLeaveNullsOut)
{
    // NULL beside 1.25 leaves 1.25, while -5 and 5 give 0 and not an empty sum. Three times 0.3333
    // stays 0.9999, and adding 0.0001 to a twelve-digit amount still changes its last decimal.
    const SumCase cases[] = {
        {{}, nullptr},
        {{nullptr}, nullptr},
        {{nullptr, "1.25"}, "1.25"},
        {{"0.1", "0.2"}, "0.3"},
        {{"-5", "5"}, "0"},
        {{"0.3333", "0.3333", "0.3333"}, "0.9999"},
        {{"123456789012.3456", "0.0001"}, "123456789012.3457"},
    };
    for (const SumCase& c : cases) {
        lines.emptyDataSet();
        for (const char* v : c.values)
            appendLine(v ? money(v) : std::nullopt);
        EXPECT_EQ(sum("TotalNet"), c.expected ? money(c.expected) : std::nullopt) << c.values.size();
    }
}

TEST_F(DocumentLines, SumsFollowPostsAndDeletesNotPendingEdits)
{
    appendLine(money("10"), Value(Money::fromUnits(2)), Value(0.1), Value(2));
    appendLine(money("20.5"), Value(), Value(0.2), Value(3));
    EXPECT_EQ(sum("TotalNet"), money("30.5"));
    EXPECT_EQ(sum("TotalVAT"), money("2"));
    EXPECT_EQ(sum("Quantity"), money("0.3")) << "a double field is summed in fixed point";
    EXPECT_EQ(sum("Count"), money("5"));
    EXPECT_EQ(lines.aggregate(QStringLiteral("TotalNet")).displayText(), QStringLiteral(" 30,50")) << "the pattern's space is literal";

    // The appends left the cursor on the second line; the edit is meant for the first, whose 10
    // becomes 100 and lifts the sum from 30.5 to 120.5.
    lines.first();
    lines.edit();
    lines.fieldByName(QStringLiteral("ST_TOTAL_NET")).setAsString(QStringLiteral("100"));
    EXPECT_EQ(sum("TotalNet"), money("30.5")) << "not posted yet";
    lines.post();
    EXPECT_EQ(sum("TotalNet"), money("120.5"));

    lines.edit();
    lines.fieldByName(QStringLiteral("ST_TOTAL_NET")).setAsString(QStringLiteral("1"));
    lines.cancel();
    EXPECT_EQ(sum("TotalNet"), money("120.5"));
    EXPECT_EQ(lines.fieldByName(QStringLiteral("ST_TOTAL_NET")).asMoney(), Money::fromUnits(100));

    // Removes the line of 100 with the VAT of 2. The line left has 20.5 and a NULL VAT, so
    // TotalVAT becomes empty again and not zero.
    lines.deleteRecord();
    EXPECT_EQ(sum("TotalNet"), money("20.5"));
    EXPECT_EQ(sum("TotalVAT"), std::nullopt);
    lines.emptyDataSet();
    EXPECT_EQ(sum("TotalNet"), std::nullopt);
    EXPECT_EQ(lines.aggregate(QStringLiteral("TotalNet")).displayText(), QString());
    // asMoney() turns an empty sum into zero, while value() keeps the difference.
    EXPECT_EQ(lines.aggregate(QStringLiteral("TotalNet")).asMoney(), Money());
}

TEST_F(DocumentLines, ASumOfProductsRoundsEachProductOnceHalfToEven)
{
    lines.setAggregate(QStringLiteral("Goods"), QStringLiteral("SUM(ST_TOTAL_NET * ST_NUMBER)"));
    // Rounding is to four decimals, line by line: 0.0003 * 0.5 and 0.0001 * 1.5 are both 0.00015
    // and go to the even 0.0002, while two lines of 0.00005 each go to 0, though together they
    // would make 0.0001. A line with NULL in either factor adds nothing, and when no other line is
    // left the sum is empty.
    const struct {
        std::vector<std::pair<const char*, Value>> rows; // price (nullptr: NULL) and quantity
        const char* expected;                            // nullptr: empty
    } cases[] = {
        {{}, nullptr},
        {{{"10", Value(2.0)}, {"1.5", Value(3.0)}}, "24.5"},
        {{{"0.0001", Value(0.5)}, {"0.0001", Value(0.5)}}, "0"}, // each 0.00005 rounds to even, not their sum
        {{{"0.0003", Value(0.5)}}, "0.0002"},
        {{{"0.0001", Value(1.5)}}, "0.0002"},
        {{{"-0.0003", Value(0.5)}}, "-0.0002"},
        {{{nullptr, Value(2.0)}, {"7", Value()}}, nullptr},
        {{{nullptr, Value(2.0)}, {"7", Value(1.0)}}, "7"},
    };
    for (const auto& c : cases) {
        lines.emptyDataSet();
        for (const auto& [price, quantity] : c.rows)
            appendLine(price ? money(price) : std::nullopt, Value(), quantity);
        EXPECT_EQ(sum("Goods"), c.expected ? money(c.expected) : std::nullopt) << c.rows.size();
        EXPECT_FALSE(lines.aggregate(QStringLiteral("Goods")).outOfRange());
    }
    // Beyond what an amount holds: empty and told so, until the rows fit again.
    lines.emptyDataSet();
    // The product is 10 to the power of 22, while each factor alone can be held.
    appendLine(money("100000000000"), Value(), Value(100000000000.0));
    EXPECT_EQ(sum("Goods"), std::nullopt);
    EXPECT_TRUE(lines.aggregate(QStringLiteral("Goods")).outOfRange());
    // The edit affects the one line there is; with quantity 2 the sum fits and the out-of-range
    // mark goes away.
    lines.edit();
    lines.fieldByName(QStringLiteral("ST_NUMBER")).setValue(Value(2.0));
    lines.post();
    EXPECT_EQ(sum("Goods"), money("200000000000"));
    EXPECT_FALSE(lines.aggregate(QStringLiteral("Goods")).outOfRange());
    EXPECT_THROW(lines.setAggregate(QStringLiteral("A"), QStringLiteral("SUM(ST_VAT * ST_SNAME)")), DataSetError);
    EXPECT_THROW(lines.setAggregate(QStringLiteral("A"), QStringLiteral("SUM(ST_VAT + ST_NUMBER)")), DataSetError);
}

TEST_F(DocumentLines, OnlySumsOfNumericFieldsAreAccepted)
{
    EXPECT_THROW(lines.setAggregate(QStringLiteral("A"), QStringLiteral("AVG(ST_VAT)")), DataSetError);
    EXPECT_THROW(lines.setAggregate(QStringLiteral("A"), QStringLiteral("SUM(ST_SNAME)")), DataSetError);
    EXPECT_THROW(lines.setAggregate(QStringLiteral("A"), QStringLiteral("SUM(NO_SUCH)")), DataSetError);
    EXPECT_THROW(lines.aggregate(QStringLiteral("NoSuch")), DataSetError);
    // A new expression for a name replaces the old one.
    appendLine(money("1"), Value(Money::fromUnits(7)));
    // Set while a line is already posted, so the sum has to be worked out from the existing data:
    // 1 before, 7 after.
    lines.setAggregate(QStringLiteral("TotalNet"), QStringLiteral("SUM(ST_VAT)"));
    EXPECT_EQ(sum("TotalNet"), money("7"));
}

TEST_F(DocumentLines, EditingInsertingAndDeletingMoveTheCursorAsTheToolkitDoes)
{
    int scrolls = 0;
    std::vector<QString> posted;
    lines.setAfterScroll([&](dataset::DataSet&) { ++scrolls; });
    lines.setAfterPost([&](dataset::DataSet& d) { posted.push_back(d.fieldByName(QStringLiteral("ST_SNAME")).asString()); });
    // An exception thrown here stops the post; the record stays pending and post() passes the
    // error on.
    lines.setBeforePost([&](dataset::DataSet& d) {
        if (d.fieldByName(QStringLiteral("ST_SNAME")).asString() == QStringLiteral("заборонено"))
            throw DataSetError(QStringLiteral("заборонено"));
    });
    const auto name = [&] { return lines.fieldByName(QStringLiteral("ST_SNAME")).asString(); };
    // Walks the whole dataset, so it posts a pending edit through first() and leaves the cursor at
    // the end; a caller has to find its record again.
    const auto names = [&] {
        QStringList all;
        for (lines.first(); !lines.eof(); lines.next())
            all << name();
        return all.join(u',');
    };

    // Edit of an empty dataset inserts.
    lines.edit();
    EXPECT_EQ(lines.state(), dataset::DataSet::State::Insert);
    lines.fieldByName(QStringLiteral("ST_SNAME")).setAsString(QStringLiteral("Б"));
    // Moving the cursor posts the pending edit.
    lines.first();
    EXPECT_EQ(lines.state(), dataset::DataSet::State::Browse);
    lines.append();
    lines.fieldByName(QStringLiteral("ST_SNAME")).setAsString(QStringLiteral("В"));
    lines.post();
    // insert() places the record before the current one, so going to the first makes А the new
    // first line.
    lines.first();
    lines.insert();
    lines.fieldByName(QStringLiteral("ST_SNAME")).setAsString(QStringLiteral("А"));
    lines.post();
    // The order of posting, not of the lines: Б was posted by first(), В and А by their own
    // post().
    EXPECT_EQ(posted, (std::vector<QString>{QStringLiteral("Б"), QStringLiteral("В"), QStringLiteral("А")}));
    EXPECT_EQ(names(), QStringLiteral("А,Б,В"));

    // A refused post keeps the edit pending; cancel of an insert removes the record.
    lines.locate(QStringLiteral("ST_SNAME"), Value(QStringLiteral("Б")));
    lines.insert();
    lines.fieldByName(QStringLiteral("ST_SNAME")).setAsString(QStringLiteral("заборонено"));
    EXPECT_THROW(lines.post(), DataSetError);
    EXPECT_EQ(lines.state(), dataset::DataSet::State::Insert);
    // The pending record counts here: three posted lines and the refused one.
    EXPECT_EQ(lines.bufferedRowCount(), 4);
    lines.cancel();
    EXPECT_EQ(lines.bufferedRowCount(), 3);
    EXPECT_EQ(name(), QStringLiteral("Б"));

    // Delete leaves the next record current, or the last one when the last was deleted.
    lines.deleteRecord();
    EXPECT_EQ(name(), QStringLiteral("В"));
    lines.deleteRecord();
    EXPECT_EQ(name(), QStringLiteral("А"));
    lines.deleteRecord();
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(lines.eof() && lines.bof());
    EXPECT_THROW(lines.deleteRecord(), DataSetError);

    // All the moves above were counted too, so the count starts afresh.
    scrolls = 0;
    lines.append();
    lines.cancel();
    EXPECT_EQ(scrolls, 2) << "insert and its cancel each move the cursor";
}

// The bank-client dBase layout: rows ordered by a primary unique index.
class ExportLayout : public testing::Test {
protected:
    // The trailing true marks a field as required. The index is unique because the flag for it is
    // left out; another test passes false for an index that allows repeats.
    ExportLayout()
    {
        layout.addFieldDef(QStringLiteral("DBFExportFIndex"), FieldType::Integer, 0, true);
        layout.addFieldDef(QStringLiteral("DBFExportFName"), FieldType::String, 20, true);
        layout.addFieldDef(QStringLiteral("DBFExportFType"), FieldType::String, 1);
        layout.addFieldDef(QStringLiteral("DBFExportFSize"), FieldType::Integer);
        layout.addFieldDef(QStringLiteral("DBFExportFValue"), FieldType::String, 255);
        layout.setIndex(QStringLiteral("DBFExportDataSetIndex1"), QStringLiteral("DBFExportFIndex"));
        layout.createDataSet();
    }

    // After post() the cursor is on the record at its place in the index order, which need not be
    // the end. A repeated key makes post() throw and leaves the record pending, so the caller has
    // to cancel it.
    void appendColumn(int index, const QString& name)
    {
        layout.append();
        layout.fieldByName(QStringLiteral("DBFExportFIndex")).setAsInteger(index);
        layout.fieldByName(QStringLiteral("DBFExportFName")).setAsString(name);
        layout.post();
    }

    QString order()
    {
        QStringList all;
        for (layout.first(); !layout.eof(); layout.next())
            all << layout.fieldByName(QStringLiteral("DBFExportFName")).asString();
        return all.join(u',');
    }

    MemoryDataSet layout;
};

TEST_F(ExportLayout, ManyKeysInAnyOrderTakeTheirPlacesAndEveryRepeatIsRefused)
{
    // Mirrors the keys the dataset should hold: in order of posting during the loop, sorted after
    // it.
    std::vector<int> keys;
    for (int i = 0; i < 200; ++i) {
        // 73 and 200 have no common factor, so the remainders run through 0 to 199 once each in
        // scattered order: 0, 73, 146, 19 and so on. Doubled, the keys are the even numbers from 0
        // to 398, which leaves the odd ones free for the edits below.
        const int key = 2 * ((i * 73) % 200);
        appendColumn(key, QString::number(key));
        keys.push_back(key);
        // A repeat of any key posted so far, the first, the last or one between.
        const int repeated = keys[size_t((i * 31) % int(keys.size()))];
        layout.append();
        layout.fieldByName(QStringLiteral("DBFExportFIndex")).setAsInteger(repeated);
        layout.fieldByName(QStringLiteral("DBFExportFName")).setAsString(QStringLiteral("AGAIN"));
        EXPECT_THROW(layout.post(), DataSetError) << repeated;
        // The refused record is still pending; left so, the next append() would try to post it
        // again.
        layout.cancel();
    }
    std::sort(keys.begin(), keys.end());
    const auto expected = [&keys] {
        QStringList names;
        for (const int key : keys)
            names << QString::number(key);
        return names.join(u',');
    };
    EXPECT_EQ(order(), expected());

    // Edited to a key between two others, before all and after all; to its neighbour's, refused.
    for (const auto& [from, to] : {std::pair{10, 101}, std::pair{398, -1}, std::pair{0, 999}}) {
        // 10 goes to 101 between 100 and 102, 398 to -1 at the front, and 0 to 999 at the end.
        ASSERT_TRUE(layout.locate(QStringLiteral("DBFExportFIndex"), Value(from)));
        layout.edit();
        layout.fieldByName(QStringLiteral("DBFExportFIndex")).setAsInteger(to);
        layout.post();
        keys.erase(std::find(keys.begin(), keys.end(), from));
        // Searching after the old key is erased keeps the list sorted, so the new key's position
        // in it is the row expected of the dataset.
        keys.insert(std::upper_bound(keys.begin(), keys.end(), to), to);
        EXPECT_EQ(layout.currentRow(), int(std::find(keys.begin(), keys.end(), to) - keys.begin())) << to;
    }
    // Key 6 belongs to the next record, so the change is refused, and cancel() has to bring back 4
    // for the final comparison to hold.
    ASSERT_TRUE(layout.locate(QStringLiteral("DBFExportFIndex"), Value(4)));
    layout.edit();
    layout.fieldByName(QStringLiteral("DBFExportFIndex")).setAsInteger(6);
    EXPECT_THROW(layout.post(), DataSetError);
    layout.cancel();
    std::vector<int> held;
    for (layout.first(); !layout.eof(); layout.next())
        held.push_back(layout.fieldByName(QStringLiteral("DBFExportFIndex")).asInteger());
    EXPECT_EQ(held, keys);
}

TEST_F(ExportLayout, UniqueIndexOrdersTheRowsAndRefusesARepeatedKey)
{
    appendColumn(3, QStringLiteral("SUMMA"));
    appendColumn(1, QStringLiteral("NUMBER"));
    EXPECT_EQ(layout.fieldByName(QStringLiteral("DBFExportFName")).asString(), QStringLiteral("NUMBER"))
        << "the cursor follows the posted record to its place";
    appendColumn(2, QStringLiteral("DATE"));
    EXPECT_EQ(order(), QStringLiteral("NUMBER,DATE,SUMMA"));

    layout.append();
    layout.fieldByName(QStringLiteral("DBFExportFIndex")).setAsInteger(2);
    layout.fieldByName(QStringLiteral("DBFExportFName")).setAsString(QStringLiteral("AGAIN"));
    try {
        layout.post();
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("DBFExportFIndex = 2"))) << e.what();
    }
    EXPECT_TRUE(layout.isEditing());
    layout.cancel();
    EXPECT_EQ(order(), QStringLiteral("NUMBER,DATE,SUMMA"));

    // A record edited to a new key moves to its place; keeping its own key is no repeat.
    layout.locate(QStringLiteral("DBFExportFName"), Value(QStringLiteral("NUMBER")));
    layout.edit();
    layout.fieldByName(QStringLiteral("DBFExportFIndex")).setAsInteger(5);
    layout.post();
    EXPECT_EQ(layout.fieldByName(QStringLiteral("DBFExportFName")).asString(), QStringLiteral("NUMBER"));
    // With NUMBER moved from 1 to 5 the keys are 2, 3 and 5, so it is in the third row, counted
    // from 0 as 2.
    EXPECT_EQ(layout.currentRow(), 2);
    layout.edit();
    layout.fieldByName(QStringLiteral("DBFExportFValue")).setAsString(QStringLiteral("{P_NUMBER}"));
    layout.post();
    EXPECT_EQ(order(), QStringLiteral("DATE,SUMMA,NUMBER"));

    // Required fields.
    layout.append();
    layout.fieldByName(QStringLiteral("DBFExportFIndex")).setAsInteger(9);
    try {
        layout.post();
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("DBFExportFName"))) << e.what();
    }
}

TEST_F(ExportLayout, AnIndexOverRepeatedKeysIsRefused)
{
    layout.clearIndex();
    appendColumn(1, QStringLiteral("A"));
    appendColumn(1, QStringLiteral("B"));
    EXPECT_THROW(layout.setIndex(QStringLiteral("I"), QStringLiteral("DBFExportFIndex")), DataSetError);
    layout.setIndex(QStringLiteral("ByName"), QStringLiteral("DBFExportFName"), false);
    // Two fields make one key: 1 with A and 1 with B differ, so a unique index over both is
    // accepted.
    layout.setIndex(QStringLiteral("Both"), QStringLiteral("DBFExportFIndex;DBFExportFName"));
    EXPECT_EQ(layout.indexName(), QStringLiteral("Both"));
}

class DataSetFile : public testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(DataSetFile, EveryValueComesBackExactly)
{
    MemoryDataSet events;
    events.addFieldDef(QStringLiteral("DDATE"), FieldType::Date);
    events.addFieldDef(QStringLiteral("KEY_ID"), FieldType::AutoInc);
    events.addFieldDef(QStringLiteral("EVENT"), FieldType::String, 50);
    events.addFieldDef(QStringLiteral("DETAILS"), FieldType::Memo);
    events.addFieldDef(QStringLiteral("NUM1"), FieldType::Money);
    events.addFieldDef(QStringLiteral("RATE"), FieldType::Float);
    events.addFieldDef(QStringLiteral("KEY_OUT"), FieldType::Integer);
    events.addFieldDef(QStringLiteral("AT"), FieldType::DateTime);
    events.createDataSet();

    const QString ukrainian = QStringLiteral("Ґанок і їжак, «Є» — м'ята");
    // In ten-thousandths of a second: 13 hours, 59 seconds and 1234 more, so 13:00:59.1234.
    const db::Timestamp exact(QDate(2024, 2, 29), 13 * 3600 * 10000LL + 59 * 10000 + 1234);
    // One value for each field in order of definition; the empty second one stands where the
    // dataset numbers the record itself. The second row has empty texts and the third only NULLs,
    // so that both kinds of emptiness go through the file.
    const std::vector<std::vector<Value>> rows = {
        {QDate(2024, 3, 5), {}, ukrainian, QStringLiteral("два\r\nрядки"), Money::fromRaw(123456789012345), 0.1,
         std::int64_t(2147483647), exact},
        {QDate(1899, 12, 30), {}, QString(), QString(), Money::fromRaw(-1), -1e-300, -5, db::Timestamp(QDate(2000, 1, 1))},
        {{}, {}, {}, {}, {}, {}, {}, {}},
    };
    for (const auto& row : rows) {
        events.append();
        // AutoInc is left out because setting such a field throws.
        for (size_t i = 0; i < row.size(); ++i)
            if (events.field(int(i)).dataType() != FieldType::AutoInc)
                events.field(int(i)).setValue(row[i]);
        events.post();
    }
    events.saveToFile(path("events.cds"));

    MemoryDataSet loaded;
    loaded.loadFromFile(path("events.cds"));
    ASSERT_EQ(loaded.fieldCount(), events.fieldCount());
    for (int i = 0; i < events.fieldCount(); ++i)
        EXPECT_EQ(loaded.field(i).def(), events.field(i).def()) << i;
    ASSERT_EQ(loaded.recordCount(), 3);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < events.fieldCount(); ++i)
            EXPECT_EQ(loaded.value(row, i), events.value(row, i)) << row << "/" << i;
    // What came back is what was given.
    EXPECT_EQ(loaded.value(0, 2).toString(), ukrainian);
    EXPECT_EQ(loaded.value(0, 3).toString(), QStringLiteral("два\r\nрядки"));
    EXPECT_EQ(loaded.value(0, 4).toMoney().raw(), 123456789012345);
    EXPECT_EQ(loaded.value(1, 4).toMoney().raw(), -1);
    EXPECT_EQ(loaded.value(1, 5).toDouble(), -1e-300);
    EXPECT_EQ(loaded.value(0, 7).toTimestamp(), exact);
    EXPECT_EQ(loaded.value(1, 0).toDate(), QDate(1899, 12, 30));
    EXPECT_EQ(loaded.value(2, 1).toInt(), 3);
    for (int i = 0; i < loaded.fieldCount(); ++i)
        EXPECT_EQ(loaded.value(2, i).isNull(), i != 1) << i;

    // The numbering goes on after the loaded records.
    loaded.append();
    loaded.post();
    EXPECT_EQ(loaded.fieldByName(QStringLiteral("KEY_ID")).asInteger(), 4);
}

TEST_F(DataSetFile, AnUnreadableFileLeavesTheDataSetAsItWas)
{
    MemoryDataSet layout;
    layout.addFieldDef(QStringLiteral("N"), FieldType::Integer);
    layout.addFieldDef(QStringLiteral("NAME"), FieldType::String, 20);
    layout.createDataSet();
    // The names stay NULL, and the unique index over NAME at the end of the test depends on that.
    for (int n : {2, 1}) {
        layout.append();
        layout.fieldByName(QStringLiteral("N")).setAsInteger(n);
        layout.post();
    }
    layout.saveToFile(path("exp_dbf.cds"));

    QFile whole(path("exp_dbf.cds"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const auto write = [&](const char* name, const QByteArray& content) {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    // The first file ends too early and the second has one byte too many: a load must use up the
    // content exactly.
    write("cut.cds", bytes.left(bytes.size() - 3));
    write("longer.cds", bytes + "x");
    write("other.cds", QByteArray("<?xml version=\"1.0\"?><DATAPACKET/>"));
    QByteArray huge = bytes;
    huge[6] = char(0x7f); // an absurd field count
    write("huge.cds", huge);

    // Has other fields than the file, so a load that replaced the definitions before failing would
    // be noticed, as KEPT would be gone.
    MemoryDataSet target;
    target.addFieldDef(QStringLiteral("KEPT"), FieldType::Integer);
    target.createDataSet();
    target.append();
    target.fieldByName(QStringLiteral("KEPT")).setAsInteger(7);
    target.post();
    // missing.cds is never written, so a file that cannot be opened is tested in the same way.
    for (const char* name : {"cut.cds", "longer.cds", "other.cds", "huge.cds", "missing.cds"}) {
        try {
            target.loadFromFile(path(name));
            FAIL() << name;
        } catch (const DataSetError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(name))) << e.what();
        }
        EXPECT_EQ(target.fieldByName(QStringLiteral("KEPT")).asInteger(), 7) << name;
    }

    // A file whose records repeat the key of the dataset's unique index is refused too.
    MemoryDataSet indexed;
    // Set while the dataset has no fields yet; the name is matched against those the file brings.
    indexed.setIndex(QStringLiteral("ByName"), QStringLiteral("NAME"));
    EXPECT_THROW(indexed.loadFromFile(path("exp_dbf.cds")), DataSetError) << "both names are NULL";
    // Replaces ByName. The keys 2 and 1 differ, so the same file now loads.
    indexed.setIndex(QStringLiteral("ByN"), QStringLiteral("N"));
    indexed.loadFromFile(path("exp_dbf.cds"));
    EXPECT_EQ(indexed.fieldByName(QStringLiteral("N")).asInteger(), 1) << "loaded records take the index order";

    EXPECT_THROW(layout.saveToFile(path("no/such/folder/x.cds")), DataSetError);
}

// The editors copy a document's lines into the working copy, whose sums then follow the lines.
class WorkingCopy : public testing_support::DatabaseTest {};

// Copies a query's fields and lines into memory, then compares the sums with the inserted amounts.
// The target needs no definitions of its own, and matching the fields by position works because
// both sides have the same ones in the same order.
TEST_F(WorkingCopy, DefinitionsCopiedFromAQuery)
{
    exec(QStringLiteral("INSERT INTO SCHET_T (ST_SCHET, ST_SNAME, ST_TOTAL_NET, ST_VAT) VALUES (1, 'Цвях', 0.1, NULL)"));
    exec(QStringLiteral("INSERT INTO SCHET_T (ST_SCHET, ST_SNAME, ST_TOTAL_NET, ST_VAT) VALUES (1, 'Шуруп', 0.2, 0.04)"));
    dataset::QueryDataSet source(attachment, reading);
    source.setSql(QStringLiteral("SELECT ST.* FROM schet_t ST WHERE ST.ST_SCHET=:S_KEY_ID ORDER BY ST_SNAME"));
    source.setParam(QStringLiteral("S_KEY_ID"), 1);
    source.open();

    MemoryDataSet copy;
    copy.copyFieldDefs(source);
    copy.setAggregate(QStringLiteral("TotalNet"), QStringLiteral("SUM(ST_TOTAL_NET)"));
    copy.setAggregate(QStringLiteral("TotalVAT"), QStringLiteral("SUM(ST_VAT)"));
    copy.createDataSet();
    EXPECT_EQ(copy.fieldByName(QStringLiteral("ST_SNAME")).size(), 100);
    EXPECT_EQ(copy.fieldByName(QStringLiteral("ST_VAT")).dataType(), FieldType::Money);
    for (source.first(); !source.eof(); source.next()) {
        copy.append();
        for (int i = 0; i < source.fieldCount(); ++i)
            copy.field(i).setValue(source.field(i).value());
        copy.post();
    }
    EXPECT_EQ(copy.aggregate(QStringLiteral("TotalNet")).value(), Money::parse(QStringLiteral("0.3")));
    // One of the two VAT amounts is NULL and is left out, so the other is the whole sum.
    EXPECT_EQ(copy.aggregate(QStringLiteral("TotalVAT")).value(), Money::parse(QStringLiteral("0.04")));
}


// loadRecords() takes whole rows with their ID values as given, which a field setter would refuse
// for an AutoInc field. Sorted by NAME the IDs read 9, 2, 4, and the next number is 10, one above
// the highest loaded and not one after the last row's.
TEST(MemoryDataSetRecords, LoadedAtOnceTheyTakeTheIndexOrderAndAUniqueIndexRefusesARepeat)
{
    MemoryDataSet copy;
    copy.addFieldDef(QStringLiteral("ID"), FieldType::AutoInc);
    copy.addFieldDef(QStringLiteral("NAME"), FieldType::String, 20);
    copy.setIndex(QStringLiteral("ByName"), QStringLiteral("NAME"));
    copy.createDataSet();
    copy.loadRecords({{Value(4), Value(QStringLiteral("c"))}, {Value(9), Value(QStringLiteral("a"))},
                      {Value(2), Value(QStringLiteral("b"))}});
    QStringList names;
    for (copy.first(); !copy.eof(); copy.next())
        names << copy.fieldByName(QStringLiteral("NAME")).asString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    copy.first();
    EXPECT_EQ(copy.fieldByName(QStringLiteral("ID")).asInteger(), 9) << "open on the first";
    copy.append();
    copy.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("d"));
    copy.post();
    EXPECT_EQ(copy.fieldByName(QStringLiteral("ID")).asInteger(), 10) << "numbering goes on above the loaded";

    // Refused, the records stay as they were.
    const std::vector<std::vector<Value>> refused[] = {
        {{Value(1), Value(QStringLiteral("x"))}, {Value(2), Value(QStringLiteral("x"))}},
        {{Value(1)}},
    };
    // The first set repeats the name x under the unique index, the second has one value for two
    // fields. In both cases the three loaded records and the one appended stay, which makes 4.
    for (const auto& rows : refused) {
        EXPECT_THROW(copy.loadRecords(rows), DataSetError);
        EXPECT_TRUE(copy.isActive());
        EXPECT_EQ(copy.recordCount(), 4);
    }
}

} // namespace
