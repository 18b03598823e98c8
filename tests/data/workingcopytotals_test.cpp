/*
 * Checks recalcWorkingCopy, which computes net, VAT and total of the lines in an in-memory
 * document and carries the sums into its header row. The fixture builds a header at 20 % VAT and
 * an empty line set; a test adds lines, runs the calculation and reads both sets back. The line
 * set needs its aggregates defined before the calculation, because the header sums depend on them.
 * The last test does the same for a correction, where the changes of price and quantity count
 * instead of the price and quantity themselves.
 */
#include "data/workingcopytotals.h"
#include "platform/dataset/dataseterror.h"
#include "platform/dataset/memorydataset.h"

#include <gtest/gtest.h>

using dataset::FieldType;
using dataset::MemoryDataSet;
using types::Money;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid amount.
Money m(const char* text)
{
    return *Money::parse(QString::fromUtf8(text));
}

// An invoice's working copy: the header row and lines with their aggregates.
class WorkingCopyTotals : public ::testing::Test {
protected:
    WorkingCopyTotals()
    {
        for (const char* name : {"S_VAT_VAL", "S_NR_VAL", "S_TOTAL", "S_TOTAL_NET", "S_VAT", "S_NR"})
            header.addFieldDef(QString::fromUtf8(name), FieldType::Money);
        header.createDataSet();
        header.append();
        header.fieldByName(QStringLiteral("S_VAT_VAL")).setAsMoney(m("20"));
        header.fieldByName(QStringLiteral("S_NR_VAL")).setAsMoney(m("0"));
        // Posting here makes the Edit state seen after a calculation the work of the calculation
        // itself.
        header.post();

        lines.addFieldDef(QStringLiteral("ST_SNAME"), FieldType::String, 100);
        for (const char* name : {"ST_PRICE", "ST_NUMBER", "ST_TOTAL_NET", "ST_VAT", "ST_TOTAL"})
            lines.addFieldDef(QString::fromUtf8(name), FieldType::Money);
        // The aggregates are defined before the data set is created, in the same order as in the
        // correction test.
        data::setDocLineAggregates(lines, columns);
        lines.createDataSet();
    }

    // Without the last argument the VAT stays null, which means "compute it"; a stored 0 marks the
    // line as exempt.
    void addLine(const char* name, const char* price, const char* quantity, const db::Value& vat = {})
    {
        lines.append();
        lines.fieldByName(QStringLiteral("ST_SNAME")).setAsString(QString::fromUtf8(name));
        lines.fieldByName(QStringLiteral("ST_PRICE")).setAsMoney(m(price));
        lines.fieldByName(QStringLiteral("ST_NUMBER")).setAsMoney(m(quantity));
        lines.fieldByName(QStringLiteral("ST_VAT")).setValue(vat);
        lines.post();
    }

    // Reads by row number, so the current line, which the tests check as well, does not move.
    db::Value line(int row, const char* column) const
    {
        return lines.value(row, lines.fieldByName(QString::fromUtf8(column)).index());
    }

    Money head(const char* column) const { return header.fieldByName(QString::fromUtf8(column)).asMoney(); }

    data::DocTotalColumns columns = data::DocTotalColumns::ofKind(QStringLiteral("S"), QStringLiteral("ST"));
    MemoryDataSet header;
    MemoryDataSet lines;
};

// Line a gives 10 x 3 = 30 net and 6 VAT. The exempt line keeps its 0 and totals 100. Line b gives
// 0.9999 net and a VAT of 0.19998, stored as 0.2.
TEST_F(WorkingCopyTotals, LinesAndHeaderAreStoredAndTheCurrentLineStays)
{
    addLine("a", "10", "3");
    addLine("exempt", "100", "1", db::Value(0));
    addLine("b", "0.3333", "3", db::Value(99)); // a VAT that is not 0 is computed anew
    lines.setCurrentRow(1);

    const Money total = data::recalcWorkingCopy(header, lines, columns, data::DocLineMode::Ordinary);

    EXPECT_EQ(line(0, "ST_TOTAL_NET").toMoney(), m("30"));
    EXPECT_EQ(line(0, "ST_VAT").toMoney(), m("6"));
    EXPECT_EQ(line(0, "ST_TOTAL").toMoney(), m("36"));
    EXPECT_FALSE(line(1, "ST_VAT").isNull());
    EXPECT_EQ(line(1, "ST_TOTAL").toMoney(), m("100"));
    EXPECT_EQ(line(2, "ST_TOTAL_NET").toMoney(), m("0.9999"));
    EXPECT_EQ(line(2, "ST_VAT").toMoney(), m("0.2"));
    EXPECT_EQ(lines.currentRow(), 1);
    EXPECT_FALSE(lines.isEditing());

    // The line totals add up to 36 + 100 + 1.1999 = 137.1999, as the aggregate shows at the end;
    // the header and the returned total hold 137.2.
    EXPECT_EQ(total, m("137.2"));
    EXPECT_EQ(head("S_TOTAL"), m("137.2"));
    EXPECT_EQ(head("S_TOTAL_NET"), m("130.9999"));
    EXPECT_EQ(head("S_VAT"), m("6.2"));
    EXPECT_EQ(head("S_NR"), m("0"));
    // The editor posts the header when it saves.
    EXPECT_EQ(header.state(), dataset::DataSet::State::Edit);
    EXPECT_EQ(lines.aggregate(QStringLiteral("Total")).asMoney(), m("137.1999"));
}

// At a rate of 0 the computed VAT is stored as null, not 0. A stored 0 would turn the line into an
// exempt one, and the second pass at 20 % would then miss the 10 due on 50.
TEST_F(WorkingCopyTotals, AComputedZeroVatIsEmptyAndStaysComputable)
{
    header.edit();
    header.fieldByName(QStringLiteral("S_VAT_VAL")).setAsMoney(m("0"));
    addLine("a", "50", "1", db::Value(10));
    data::recalcWorkingCopy(header, lines, columns, data::DocLineMode::Ordinary);
    EXPECT_TRUE(line(0, "ST_VAT").isNull());
    EXPECT_EQ(head("S_VAT"), m("0"));

    header.fieldByName(QStringLiteral("S_VAT_VAL")).setAsMoney(m("20"));
    data::recalcWorkingCopy(header, lines, columns, data::DocLineMode::Ordinary);
    EXPECT_EQ(line(0, "ST_VAT").toMoney(), m("10"));
    EXPECT_EQ(head("S_TOTAL"), m("60"));
}

// The set is sorted by the very column the calculation writes. A walk that just stepped to the
// next row after a post could skip a line or meet one twice.
TEST_F(WorkingCopyTotals, EveryLineOnceWhenPostsReorderTheIndex)
{
    lines.setIndex(QStringLiteral("ByTotal"), QStringLiteral("ST_TOTAL"), false);
    addLine("a", "1", "1");
    addLine("b", "2", "1");
    addLine("c", "3", "1");
    // Line totals start empty; each post moves the line to the end of the order.
    data::recalcWorkingCopy(header, lines, columns, data::DocLineMode::Ordinary);
    // The rows are read in index order: 1.2, 2.4 and 3.6, which add up to the header's 7.2.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(line(row, "ST_TOTAL").toMoney(), Money::fromUnits(row + 1) + m("0.2") * Money::fromUnits(row + 1));
    EXPECT_EQ(head("S_TOTAL"), m("7.2"));
}

// The old 55 must give way to a real zero; null would not do.
TEST_F(WorkingCopyTotals, NoLinesGiveZerosInTheHeader)
{
    header.edit();
    header.fieldByName(QStringLiteral("S_TOTAL")).setAsMoney(m("55"));
    EXPECT_EQ(data::recalcWorkingCopy(header, lines, columns, data::DocLineMode::Ordinary), Money());
    EXPECT_EQ(head("S_TOTAL"), Money());
    EXPECT_FALSE(header.fieldByName(QStringLiteral("S_TOTAL")).isNull());
}

// The product of the huge line is 8.1e29, more than the calculation can store, so it throws at the
// second line. Line a is already posted with 12, line c is not reached, the edit of the failed
// line is cancelled and the current row goes back to 2.
TEST_F(WorkingCopyTotals, AFailedLineIsNotHalfPostedAndTheHeaderKeepsItsSums)
{
    header.edit();
    header.fieldByName(QStringLiteral("S_TOTAL")).setAsMoney(m("55"));
    addLine("a", "10", "1");
    addLine("huge", "900000000000000", "900000000000000");
    addLine("c", "10", "1");
    lines.setCurrentRow(2);
    EXPECT_THROW(data::recalcWorkingCopy(header, lines, columns, data::DocLineMode::Ordinary), data::DocTotalsError);
    EXPECT_EQ(line(0, "ST_TOTAL").toMoney(), m("12"));
    EXPECT_TRUE(line(1, "ST_TOTAL").isNull());
    EXPECT_TRUE(line(2, "ST_TOTAL").isNull());
    EXPECT_EQ(lines.currentRow(), 2);
    EXPECT_FALSE(lines.isEditing());
    EXPECT_EQ(head("S_TOTAL"), m("55"));
}

// This line set never went through setDocLineAggregates, so there are no sums to read. The header
// keeps its 12; taking a missing sum for zero would wipe it out.
TEST_F(WorkingCopyTotals, MissingSumsAreReportedAndNeverStoredAsAZeroTotal)
{
    MemoryDataSet bare;
    for (const char* name : {"ST_PRICE", "ST_NUMBER", "ST_TOTAL_NET", "ST_VAT", "ST_TOTAL"})
        bare.addFieldDef(QString::fromUtf8(name), FieldType::Money);
    bare.createDataSet();
    bare.append();
    bare.fieldByName(QStringLiteral("ST_PRICE")).setAsMoney(m("10"));
    bare.fieldByName(QStringLiteral("ST_NUMBER")).setAsMoney(m("1"));
    bare.post();
    header.edit();
    header.fieldByName(QStringLiteral("S_TOTAL")).setAsMoney(m("12"));
    try {
        data::recalcWorkingCopy(header, bare, columns, data::DocLineMode::Ordinary);
        FAIL() << "no error";
    } catch (const data::DocTotalsError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Не вдалося підсумувати документ: "))) << error.what();
    }
    EXPECT_EQ(head("S_TOTAL"), m("12"));
}

TEST(WorkingCopyCorrection, ChangesAreStoredBackToFourDecimalsAndGiveTheNet)
{
    const auto columns = data::DocTotalColumns::ofKind(QStringLiteral("N"), QStringLiteral("NT"));
    MemoryDataSet header;
    for (const char* name : {"N_VAT_VAL", "N_NR_VAL", "N_TOTAL", "N_TOTAL_NET", "N_VAT", "N_NR"})
        header.addFieldDef(QString::fromUtf8(name), FieldType::Money);
    header.createDataSet();
    header.append();
    header.fieldByName(QStringLiteral("N_VAT_VAL")).setAsMoney(m("20"));
    MemoryDataSet lines;
    for (const char* name : {"NT_PRICE", "NT_NUMBER", "NT_TOTAL_NET", "NT_VAT", "NT_TOTAL"})
        lines.addFieldDef(QString::fromUtf8(name), FieldType::Money);
    lines.addFieldDef(QStringLiteral("NT_K_PRICE"), FieldType::Float);
    lines.addFieldDef(QStringLiteral("NT_K_NUMBER"), FieldType::Float);
    data::setDocLineAggregates(lines, columns);
    lines.createDataSet();
    lines.append();
    lines.fieldByName(QStringLiteral("NT_PRICE")).setAsMoney(m("50"));
    lines.fieldByName(QStringLiteral("NT_NUMBER")).setAsMoney(m("10"));
    // The price change is cut to -2.0000 and applied to the quantity of 10: net -20, VAT -4, total
    // -24. The price of 50 plays no part, as the quantity does not change.
    lines.fieldByName(QStringLiteral("NT_K_PRICE")).setAsFloat(-2.00004);
    lines.post();

    EXPECT_EQ(data::recalcWorkingCopy(header, lines, columns, data::DocLineMode::Correction), m("-24"));
    EXPECT_DOUBLE_EQ(lines.fieldByName(QStringLiteral("NT_K_PRICE")).asFloat(), -2.0);
    // The quantity change was left null and is stored as a value by the calculation.
    EXPECT_FALSE(lines.fieldByName(QStringLiteral("NT_K_NUMBER")).isNull());
    EXPECT_EQ(lines.fieldByName(QStringLiteral("NT_TOTAL_NET")).asMoney(), m("-20"));
    EXPECT_EQ(header.fieldByName(QStringLiteral("N_VAT")).asMoney(), m("-4"));
}

} // namespace
