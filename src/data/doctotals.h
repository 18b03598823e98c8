#pragma once

#include "platform/types/money.h"

#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

// The money and tax arithmetic of documents: lines, header sums and the split of a gross amount.
// Every amount is exact fixed point; a product is rounded once to 1/10000, half to even.
namespace data {

// The two rates of one document as its header keeps them (four decimals; 20 means 20 %).
// Callers pass the rates of the document at hand, so nothing depends on the document computed before.
struct TaxRates {
    types::Money vatPercent;
    types::Money adTaxPercent;
};

enum class DocLineMode {
    Ordinary,
    // A correcting tax invoice: the net is the change, price change × quantity + price × quantity change.
    Correction
};

// One line as the recalculation reads it. Empty price, quantity and changes count as 0.
struct DocLineInput {
    types::Money price;
    types::Money quantity;
    types::Money priceChange;    // correction only
    types::Money quantityChange; // correction only
    // The stored VAT is a 0 the user typed: the line is exempt and keeps it. An empty VAT or any
    // other is computed anew.
    bool vatExempt = false;
};

// What the recalculation stores in a line. An empty VAT is never written as 0, so it cannot be
// mistaken for an exempt line at the next recalculation. The advertising tax is only in the total.
struct DocLineAmounts {
    types::Money net;
    std::optional<types::Money> vat;
    types::Money total;
};

// The sums of the line columns, as the working copy's aggregates give them: empty VATs do not count.
struct DocLineSums {
    types::Money net;
    types::Money vat;
};

// The four header fields. Only the total is rounded to two decimals.
struct DocHeaderSums {
    types::Money total;
    types::Money net;
    types::Money vat;
    types::Money adTax;
};

struct DocTotals {
    std::vector<DocLineAmounts> lines;
    DocHeaderSums header;
};

// An amount beyond what the arithmetic can hold. The message is for the user.
class DocTotalsError : public std::runtime_error {
public:
    explicit DocTotalsError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The failure of a document's sum beyond what the arithmetic holds.
DocTotalsError docSumOutOfRange();

DocLineAmounts recalcDocLine(const DocLineInput& line, const TaxRates& rates, DocLineMode mode);
DocLineSums sumDocLines(const std::vector<DocLineAmounts>& lines);
DocHeaderSums docHeaderSums(const DocLineSums& sums, const TaxRates& rates);
// Every line and the header of one document.
DocTotals recalcDocTotals(const std::vector<DocLineInput>& lines, const TaxRates& rates, DocLineMode mode);

enum class TotalPart { Net, Vat, AdTax };
// One part of a gross amount, rounded half to even to `digits` decimals (0..9): the part of
// total × percent / (100 + VAT percent + advertising-tax percent), counted in 10^-digits.
// The parts are rounded independently, so their sum may miss the total in the last digit.
std::int64_t splitTotal(types::Money total, int digits, const TaxRates& rates, TotalPart part);

// The price of the one goods line that carries a gross total: the total's net part at five
// decimals over the quantity (not 0), rounded once, half to even, to the price's four.
types::Money oneLinePrice(types::Money total, const TaxRates& rates, types::Money quantity);

// The header of a document whose gross amount is typed (an incoming invoice): net, VAT and
// advertising tax each the gross amount's part rounded once to four decimals, half to even; the
// total is the gross amount as typed. Rates adding up to -100 % or less are a DocTotalsError.
DocHeaderSums splitGross(types::Money gross, const TaxRates& rates);

// A contract's exhibition application in its currency, without taxes: the goods' value, the area
// and the price per square metre of each floor, the registration fee.
struct ApplicationAmounts {
    types::Money goods;
    types::Money area1;
    types::Money price1;
    types::Money area2;
    types::Money price2;
    types::Money fee;
};

struct ApplicationTotals {
    types::Money application; // goods + area1 × price1 + area2 × price2 + fee
    types::Money contract;    // rate × application × (1 + (VAT + advertising tax) / 100)
};

// Each formed exactly and rounded once to 1/10000, half to even; DocTotalsError ("Не вдалося
// підсумувати документ: ...") when an amount is beyond what the arithmetic holds.
ApplicationTotals applicationTotals(const ApplicationAmounts& amounts, types::Money rate, const TaxRates& rates);

} // namespace data
