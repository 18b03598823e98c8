/*
 * Computes document money exactly in 128-bit integers and rounds half to even only when a result
 * is stored. Lines are calculated first, their rounded net and VAT are summed, and the header is
 * formed from those sums; other functions go the opposite way, from a gross total to its parts, or
 * total a contract's application. Every step that could leave the range throws DocTotalsError with
 * a text for the line, the header or the split, so no wrapped amount is returned.
 */
#include "data/doctotals.h"

#include <limits>

namespace data {

namespace {

using types::Money;
using Wide = __int128;

constexpr std::int64_t Scale = Money::Scale;
// A percent of an amount: amount × percent / 100, both in 1/10000.
constexpr std::int64_t PercentDivisor = Scale * 100;

const char* const LineOutOfRange = "Не вдалося перерахувати рядок документа: сума виходить за допустимі межі.";
const char* const HeaderOutOfRange = "Не вдалося підсумувати документ: сума виходить за допустимі межі.";
const char* const SplitOutOfRange = "Не вдалося розкласти суму на складові: сума виходить за допустимі межі.";

[[noreturn]] void fail(const char* message)
{
    throw DocTotalsError(QString::fromUtf8(message));
}

// The message names the operation under way, so the same overflow check serves lines, headers and
// splits.
Wide checkedMul(Wide a, Wide b, const char* message)
{
    Wide result;
    if (__builtin_mul_overflow(a, b, &result))
        fail(message);
    return result;
}

Wide checkedAdd(Wide a, Wide b, const char* message)
{
    Wide result;
    if (__builtin_add_overflow(a, b, &result))
        fail(message);
    return result;
}

// The check has to come before the cast, which would otherwise drop the high bits silently.
std::int64_t narrowed(Wide value, const char* message)
{
    if (value > std::numeric_limits<std::int64_t>::max() || value < std::numeric_limits<std::int64_t>::min())
        fail(message);
    return static_cast<std::int64_t>(value);
}

// numerator / divisor rounded once, half to even; the divisor is positive.
std::int64_t roundedQuotient(Wide numerator, Wide divisor, const char* message)
{
    // One unit of headroom either way for the rounding step.
    const Wide whole = numerator / divisor;
    if (whole >= std::numeric_limits<std::int64_t>::max() || whole <= std::numeric_limits<std::int64_t>::min())
        fail(message);
    return types::divideHalfEven(numerator, divisor);
}

// 100.00 at 20 % is 1000000 × 200000 / 1000000 = 200000, that is 20.00. The product of two 64-bit
// values always fits in 128 bits, so only the quotient is checked.
Money percentOf(Money amount, Money percent, const char* message)
{
    return Money::fromRaw(roundedQuotient(Wide(amount.raw()) * percent.raw(), PercentDivisor, message));
}

// In a correction the net is price change × quantity + price × quantity change: a change of 1 on 5
// pieces and 2 pieces fewer at 10 give 5 - 20 = -15. Each product fits in 128 bits, but their sum
// may not, hence checkedAdd.
Money lineNet(const DocLineInput& line, DocLineMode mode)
{
    if (mode == DocLineMode::Correction) {
        // Both products and their sum are rounded once, not each product on its own.
        const Wide change = checkedAdd(Wide(line.priceChange.raw()) * line.quantity.raw(),
                                       Wide(line.price.raw()) * line.quantityChange.raw(), LineOutOfRange);
        return Money::fromRaw(roundedQuotient(change, Scale, LineOutOfRange));
    }
    return Money::fromRaw(roundedQuotient(Wide(line.price.raw()) * line.quantity.raw(), Scale, LineOutOfRange));
}

} // namespace

// Returns the error instead of throwing it, so the caller writes the throw.
DocTotalsError docSumOutOfRange() { return DocTotalsError(QString::fromUtf8(HeaderOutOfRange)); }

DocLineAmounts recalcDocLine(const DocLineInput& line, const TaxRates& rates, DocLineMode mode)
{
    DocLineAmounts result;
    result.net = lineNet(line, mode);
    // An exempt line stores an explicit zero, while a calculated VAT that comes to zero is left
    // unassigned. The sums treat both as 0, but the two results stay distinguishable.
    if (line.vatExempt) {
        result.vat = Money();
    } else {
        const Money vat = percentOf(result.net, rates.vatPercent, LineOutOfRange);
        if (!vat.isZero())
            result.vat = vat;
    }
    // net + VAT + net × percent / 100 formed exactly, in 1/10^10, and rounded once to 1/10000.
    const Wide netAndVat = Wide(result.net.raw()) + result.vat.value_or(Money()).raw();
    // Net 100.00, VAT 20.00 and 0.5 % give 1200000 × 10^6 + 1000000 × 5000 = 1.205 × 10^12,
    // divided by 10^6 1205000, that is 120.50.
    const Wide exact = checkedAdd(checkedMul(netAndVat, PercentDivisor, LineOutOfRange),
                                  Wide(result.net.raw()) * rates.adTaxPercent.raw(), LineOutOfRange);
    result.total = Money::fromRaw(roundedQuotient(exact, PercentDivisor, LineOutOfRange));
    return result;
}

// Adding in 128 bits lets a partial sum pass the 64-bit range as long as the final one fits. Line
// totals are not added up: the header works out its own. No lines give zeros.
DocLineSums sumDocLines(const std::vector<DocLineAmounts>& lines)
{
    Wide net = 0;
    Wide vat = 0;
    for (const DocLineAmounts& line : lines) {
        net += line.net.raw();
        if (line.vat)
            vat += line.vat->raw();
    }
    return {Money::fromRaw(narrowed(net, HeaderOutOfRange)), Money::fromRaw(narrowed(vat, HeaderOutOfRange))};
}

DocHeaderSums docHeaderSums(const DocLineSums& sums, const TaxRates& rates)
{
    DocHeaderSums header;
    header.net = sums.net;
    header.vat = sums.vat;
    header.adTax = percentOf(sums.net, rates.adTaxPercent, HeaderOutOfRange);
    // The total takes the advertising tax unrounded; in 1/10^10: (net + VAT) × 10^6 + net × percent.
    const Wide exact = checkedAdd(checkedMul(Wide(sums.net.raw()) + sums.vat.raw(), PercentDivisor, HeaderOutOfRange),
                                  Wide(sums.net.raw()) * rates.adTaxPercent.raw(), HeaderOutOfRange);
    // Rounds to whole cents, then × 100 returns to 1/10000. Net 10.05, VAT 2.01 and 0.5 % give
    // 1211.025 cents, so the total is 12.11, while adTax above keeps 0.0502.
    const std::int64_t cents = roundedQuotient(exact, Wide(PercentDivisor) * 100, HeaderOutOfRange);
    header.total = Money::fromRaw(narrowed(Wide(cents) * 100, HeaderOutOfRange));
    return header;
}

// The lines keep their order. One line out of range stops the whole calculation, and no partial
// totals are returned.
DocTotals recalcDocTotals(const std::vector<DocLineInput>& lines, const TaxRates& rates, DocLineMode mode)
{
    DocTotals totals;
    totals.lines.reserve(lines.size());
    for (const DocLineInput& line : lines)
        totals.lines.push_back(recalcDocLine(line, rates, mode));
    totals.header = docHeaderSums(sumDocLines(totals.lines), rates);
    return totals;
}

// The result is a whole number of 10^-digits units. 120.00 with VAT 20 %, no advertising tax and 2
// digits gives net 10000 (100.00) and VAT 2000 (20.00). Each part is rounded on its own, so the
// parts need not add up exactly to the total.
std::int64_t splitTotal(Money total, int digits, const TaxRates& rates, TotalPart part)
{
    if (digits < 0 || digits > 9)
        throw std::invalid_argument("splitTotal: digits out of 0..9");
    Wide power = 1;
    for (int d = 0; d < digits; ++d)
        power *= 10;
    // Everything in 1/10000: total × 10^digits × percent / (100 + VAT + advertising tax).
    const Wide divisor = Wide(PercentDivisor) + rates.vatPercent.raw() + rates.adTaxPercent.raw();
    // Rates of -100 % together make the divisor 0 and lower ones make it negative; roundedQuotient
    // needs it positive.
    if (divisor <= 0)
        throw DocTotalsError(QStringLiteral("Не вдалося розкласти суму на складові: ставки податків разом "
                                            "не можуть бути -100 % або менше."));
    const Wide percent = part == TotalPart::Net   ? Wide(PercentDivisor)
                         : part == TotalPart::Vat ? Wide(rates.vatPercent.raw())
                                                  : Wide(rates.adTaxPercent.raw());
    const Wide numerator = checkedMul(checkedMul(Wide(total.raw()), power, SplitOutOfRange), percent, SplitOutOfRange);
    // The extra Scale takes out the 1/10000 of the total; the percent units cancel between
    // numerator and divisor.
    return roundedQuotient(numerator, checkedMul(divisor, Scale, SplitOutOfRange), SplitOutOfRange);
}

// 120.00 with VAT 20 % for 3 pieces: the net is 10000000 in 1/10^5, × 1000 / 30000 gives 333333, a
// price of 33.3333.
Money oneLinePrice(Money total, const TaxRates& rates, Money quantity)
{
    // net / 10^5 / (quantity / 10^4) in 1/10^4 is net × 1000 / quantity, rounded once.
    const std::int64_t net = splitTotal(total, 5, rates, TotalPart::Net);
    Wide numerator = Wide(net) * 1000;
    Wide divisor = quantity.raw();
    // The sign moves to the numerator because roundedQuotient takes a positive divisor; the
    // quotient stays the same.
    if (divisor < 0) {
        numerator = -numerator;
        divisor = -divisor;
    }
    return Money::fromRaw(roundedQuotient(numerator, divisor, SplitOutOfRange));
}

DocHeaderSums splitGross(Money gross, const TaxRates& rates)
{
    // Tested before splitTotal makes the same test, so that the message speaks of summing the
    // document and not of splitting an amount.
    if (Wide(PercentDivisor) + rates.vatPercent.raw() + rates.adTaxPercent.raw() <= 0)
        throw DocTotalsError(QStringLiteral("Не вдалося підсумувати документ: ставки податків разом становлять "
                                            "-100 % або менше."));
    // Four digits make the result of splitTotal a raw Money value. The gross itself is stored
    // unchanged.
    const auto part = [&](TotalPart which) { return Money::fromRaw(splitTotal(gross, 4, rates, which)); };
    return {gross, part(TotalPart::Net), part(TotalPart::Vat), part(TotalPart::AdTax)};
}

// Goods 100, a fee of 50 and 10 × 20 for the first area make an application of 350.00. At rate 2
// with VAT 20 % the contract is 20000 × 3500000 × 1200000 / 10^10 = 8400000, that is 840.00. The
// contract starts from the application as already rounded, so it agrees with the stored figure.
ApplicationTotals applicationTotals(const ApplicationAmounts& amounts, Money rate, const TaxRates& rates)
{
    // In 1/10^8: the amounts times 10^4 and the products as they are.
    Wide exact = checkedMul(checkedAdd(amounts.goods.raw(), amounts.fee.raw(), HeaderOutOfRange), Scale,
                            HeaderOutOfRange);
    exact = checkedAdd(exact, Wide(amounts.area1.raw()) * amounts.price1.raw(), HeaderOutOfRange);
    exact = checkedAdd(exact, Wide(amounts.area2.raw()) * amounts.price2.raw(), HeaderOutOfRange);
    ApplicationTotals totals;
    totals.application = Money::fromRaw(roundedQuotient(exact, Scale, HeaderOutOfRange));
    // In 1/10^14: rate × total × (100 + VAT + advertising tax percents), each in 1/10^4.
    const Wide percents =
        checkedAdd(checkedAdd(PercentDivisor, rates.vatPercent.raw(), HeaderOutOfRange), rates.adTaxPercent.raw(),
                   HeaderOutOfRange);
    const Wide gross = checkedMul(Wide(rate.raw()) * totals.application.raw(), percents, HeaderOutOfRange);
    totals.contract = Money::fromRaw(roundedQuotient(gross, Wide(Scale) * PercentDivisor, HeaderOutOfRange));
    return totals;
}

} // namespace data
