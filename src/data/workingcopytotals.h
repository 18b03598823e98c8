#pragma once

#include "data/doctotals.h"

#include <QString>

namespace dataset {
class DataSet;
class MemoryDataSet;
}

// The tax arithmetic applied to the working copy: the header row of the document being edited and
// its lines, both in-memory datasets.
namespace data {

// The working copy's columns of one kind, as the editors name them.
struct DocTotalColumns {
    QString vatPercent;   // header
    QString adTaxPercent;
    QString docTotal;
    QString docNet;
    QString docVat;
    QString docAdTax;
    QString linePrice;    // lines
    QString lineQuantity;
    QString lineNet;
    QString lineVat;
    QString lineTotal;

    // Every kind names them alike: "S" and "ST" give S_VAT_VAL, S_NR_VAL, S_TOTAL, ..., ST_PRICE, ...
    static DocTotalColumns ofKind(const QString& headerPrefix, const QString& linePrefix);
};

// The line set's sums the header is added from, shown as "# ##0.00".
void setDocLineAggregates(dataset::MemoryDataSet& lines, const DocTotalColumns& columns);

// The document's rates from its header row.
TaxRates docTaxRates(const dataset::DataSet& header, const DocTotalColumns& columns);

// Recomputes and posts every line, then stores the four sums in the header row (left in edit
// mode for the editor to post) and returns the total. The current line stays current. A correction
// reads the signed changes from NT_K_PRICE and NT_K_NUMBER and stores them back to four decimals.
// A failure in a line passes on (lines done before keep their values, the header is not touched);
// so does a failure to add the header sums, as DocTotalsError, and the header keeps its old sums.
types::Money recalcWorkingCopy(dataset::MemoryDataSet& header, dataset::MemoryDataSet& lines,
                               const DocTotalColumns& columns, DocLineMode mode);

// The header's net, VAT and advertising tax from its typed gross total (splitGross), the row left
// in edit mode; returns the total. No header row yet: nothing. A failure leaves the sums as they were.
types::Money recalcFromGross(dataset::MemoryDataSet& header, const DocTotalColumns& columns);

} // namespace data
