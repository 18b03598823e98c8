/*
 * Recomputes a document's sums in the in-memory header and lines. recalcWorkingCopy works upwards:
 * it recalculates and posts each line, reads the sums from the lines' aggregates and derives the
 * header from them. recalcFromGross works from the header's total alone and reads no lines. Both
 * take the tax rates from the header and leave it in edit state, unposted, for the caller.
 * setDocLineAggregates has to run on the lines first, since the sums are read by aggregate name.
 */
#include "data/workingcopytotals.h"

#include "platform/dataset/dataseterror.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/scopedsuspension.h"

#include <vector>

namespace data {

namespace {

using types::Money;

// The correction columns of tax-invoice lines.
const QString PriceChangeColumn = QStringLiteral("NT_K_PRICE");
const QString QuantityChangeColumn = QStringLiteral("NT_K_NUMBER");

// These names link setDocLineAggregates, which defines the aggregates, with lineSumsOf, which
// reads the net and VAT ones.
const QString TotalAggregate = QStringLiteral("Total");
const QString TotalNetAggregate = QStringLiteral("TotalNet");
const QString TotalVatAggregate = QStringLiteral("TotalVAT");

// The exempt mark is the VAT as its text: a zero the user typed, never an empty field.
DocLineInput readLine(const dataset::DataSet& lines, const DocTotalColumns& columns, DocLineMode mode)
{
    DocLineInput line;
    line.price = lines.fieldByName(columns.linePrice).asMoney();
    line.quantity = lines.fieldByName(columns.lineQuantity).asMoney();
    // The correction columns are looked up in this mode only, so the lines of other documents need
    // not have them.
    if (mode == DocLineMode::Correction) {
        line.priceChange = lines.fieldByName(PriceChangeColumn).asMoney();
        line.quantityChange = lines.fieldByName(QuantityChangeColumn).asMoney();
    }
    // The text is compared, not the amount: "0" marks the line exempt, while "0.00" and an empty
    // field do not.
    line.vatExempt = lines.fieldByName(columns.lineVat).asString() == u"0";
    return line;
}

void writeLine(dataset::DataSet& lines, const DocTotalColumns& columns, const DocLineInput& input,
               const DocLineAmounts& amounts, DocLineMode mode)
{
    if (mode == DocLineMode::Correction) {
        lines.fieldByName(PriceChangeColumn).setAsMoney(input.priceChange);
        lines.fieldByName(QuantityChangeColumn).setAsMoney(input.quantityChange);
    }
    lines.fieldByName(columns.lineNet).setAsMoney(amounts.net);
    // The VAT of an exempt line is left alone, so its "0" is still there as the mark at the next
    // recalculation.
    if (!input.vatExempt) {
        dataset::Field& vat = lines.fieldByName(columns.lineVat);
        // A missing VAT amount clears the field instead of storing zero, which could read back as
        // the exempt mark.
        if (amounts.vat)
            vat.setAsMoney(*amounts.vat);
        else
            vat.clear();
    }
    lines.fieldByName(columns.lineTotal).setAsMoney(amounts.total);
}

void recalcLines(dataset::MemoryDataSet& lines, const DocTotalColumns& columns, const TaxRates& rates,
                 DocLineMode mode)
{
    // Bookmarks, not positions: a post may move a line to its place in the active index.
    std::vector<dataset::Bookmark> bookmarks;
    for (int row = 0; row < lines.recordCount(); ++row)
        bookmarks.push_back(lines.bookmarkAt(row));
    for (const dataset::Bookmark& bookmark : bookmarks) {
        lines.gotoBookmark(bookmark);
        const DocLineInput input = readLine(lines, columns, mode);
        const DocLineAmounts amounts = recalcDocLine(input, rates, mode);
        // On failure only an edit begun here is cancelled; one that was already open when the line
        // was reached stays open with its values.
        const bool startedEdit = !lines.isEditing();
        lines.edit();
        try {
            writeLine(lines, columns, input, amounts, mode);
            lines.post();
        } catch (...) {
            // A half-written line is not posted by the move back to the current line.
            if (startedEdit)
                lines.cancel();
            throw;
        }
    }
}

DocLineSums lineSumsOf(const dataset::MemoryDataSet& lines)
{
    // An aggregate that cannot be computed reaches the caller as DocTotalsError with the data
    // set's message in it, so the header is not touched.
    try {
        return {lines.aggregate(TotalNetAggregate).asMoney(), lines.aggregate(TotalVatAggregate).asMoney()};
    } catch (const dataset::DataSetError& error) {
        throw DocTotalsError(QStringLiteral("Не вдалося підсумувати документ: %1").arg(error.message()));
    }
}

// Every header field is found before the first is written, so a missing one changes nothing.
void storeHeaderSums(dataset::MemoryDataSet& header, const DocTotalColumns& columns, const DocHeaderSums& sums,
                     bool withTotal)
{
    dataset::Field& total = header.fieldByName(columns.docTotal);
    dataset::Field& net = header.fieldByName(columns.docNet);
    dataset::Field& vat = header.fieldByName(columns.docVat);
    dataset::Field& adTax = header.fieldByName(columns.docAdTax);
    header.edit();
    // When the sums were split from the total, that total is the source and stays as it was
    // entered.
    if (withTotal)
        total.setAsMoney(sums.total);
    net.setAsMoney(sums.net);
    vat.setAsMoney(sums.vat);
    adTax.setAsMoney(sums.adTax);
}

} // namespace

// The prefixes are joined with an underscore: header prefix "AB" gives "AB_TOTAL_NET", line prefix
// "NT" gives "NT_PRICE". The values are matched by position and are all strings, so a swapped pair
// would compile and read the wrong column.
DocTotalColumns DocTotalColumns::ofKind(const QString& headerPrefix, const QString& linePrefix)
{
    const auto h = [&](const char* name) { return headerPrefix + u'_' + QLatin1String(name); };
    const auto l = [&](const char* name) { return linePrefix + u'_' + QLatin1String(name); };
    return {h("VAT_VAL"), h("NR_VAL"), h("TOTAL"), h("TOTAL_NET"), h("VAT"), h("NR"),
            l("PRICE"), l("NUMBER"), l("TOTAL_NET"), l("VAT"), l("TOTAL")};
}

void setDocLineAggregates(dataset::MemoryDataSet& lines, const DocTotalColumns& columns)
{
    // For the column "NT_TOTAL" the expression is "SUM(NT_TOTAL)".
    const auto set = [&](const QString& name, const QString& column) {
        lines.setAggregate(name, QStringLiteral("SUM(%1)").arg(column)).setDisplayFormat(QStringLiteral("# ##0.00"));
    };
    set(TotalAggregate, columns.lineTotal);
    set(TotalNetAggregate, columns.lineNet);
    set(TotalVatAggregate, columns.lineVat);
}

TaxRates docTaxRates(const dataset::DataSet& header, const DocTotalColumns& columns)
{
    return {header.fieldByName(columns.vatPercent).asMoney(), header.fieldByName(columns.adTaxPercent).asMoney()};
}

Money recalcWorkingCopy(dataset::MemoryDataSet& header, dataset::MemoryDataSet& lines,
                        const DocTotalColumns& columns, DocLineMode mode)
{
    const TaxRates rates = docTaxRates(header, columns);
    // Null when there is no current line. The lines are then skipped, but the header sums are
    // still computed and stored below.
    const dataset::Bookmark current = lines.getBookmark();
    if (!current.isNull()) {
        // Holds until the current line is restored, so attached views do not follow the loop from
        // line to line.
        const dataset::ScopedControlsDisabled quietViews(lines);
        try {
            recalcLines(lines, columns, rates, mode);
        } catch (...) {
            // The bookmark may have lost its line by now; the check keeps a failed move from
            // replacing the original exception.
            if (lines.bookmarkValid(current))
                lines.gotoBookmark(current);
            throw;
        }
        lines.gotoBookmark(current);
    }
    // Must follow the loop, because the aggregates have to sum the recalculated lines.
    const DocHeaderSums sums = docHeaderSums(lineSumsOf(lines), rates);
    storeHeaderSums(header, columns, sums, true);
    return sums.total;
}

Money recalcFromGross(dataset::MemoryDataSet& header, const DocTotalColumns& columns)
{
    // Without a header record there is nothing to split: the result is a default amount and no
    // field changes.
    if (!header.isActive() || header.isEmpty())
        return {};
    const DocHeaderSums sums = splitGross(header.fieldByName(columns.docTotal).asMoney(), docTaxRates(header, columns));
    storeHeaderSums(header, columns, sums, false);
    return sums.total;
}

} // namespace data
