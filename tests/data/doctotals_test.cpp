/*
 * Checks the money arithmetic of documents and the texts made from it. A line's price and quantity
 * give its net, VAT and total at four decimals, the stored line amounts are summed, and the header
 * total is rounded to two. Other tests go the opposite way, splitting a total back into net, VAT
 * and advertising tax, and check percents and sums in words. Most cases sit in tables whose
 * amounts are text, so that they are parsed exactly and never pass through a double.
 */
#include "data/doctotals.h"
#include "data/doctotaltexts.h"

#include <gtest/gtest.h>
#include <optional>

using data::DocLineInput;
using data::DocLineMode;
using data::TaxRates;
using types::Money;

namespace {

// The parse result is dereferenced without a check, so the text must be a valid amount.
Money m(const char* text)
{
    return *Money::parse(QString::fromUtf8(text));
}

TaxRates rates(const char* vat, const char* adTax)
{
    return {m(vat), m(adTax)};
}

// Makes an empty amount and a zero distinguishable in a comparison: "NULL" against "0.0000".
std::string show(const std::optional<Money>& value)
{
    return value ? value->toString(4).toStdString() : "NULL";
}

// One row of the line table: the inputs first, then the expected net, VAT and total. The change
// fields matter only in Correction mode.
struct LineCase {
    const char* what;
    DocLineMode mode;
    const char* vatPercent;
    const char* adTaxPercent;
    const char* price;
    const char* quantity;
    const char* priceChange;
    const char* quantityChange;
    bool exempt;
    const char* net;
    const char* vat; // nullptr: empty
    const char* total;
};

constexpr auto Ordinary = DocLineMode::Ordinary;
constexpr auto Correction = DocLineMode::Correction;

// A tie at the fifth decimal goes to the even digit: 0.0001 × 0.5 = 0.00005 gives 0, and 0.0003 ×
// 0.5 = 0.00015 gives 0.0002. A correction is the price change times the quantity plus the price
// times the quantity change: -2 × 10 + 50 × -3 = -170. The product of the two changes is not part
// of it.
const LineCase lineCases[] = {
    {"plain line", Ordinary, "20", "0", "10", "3", "0", "0", false, "30", "6", "36"},
    {"four decimals, never two", Ordinary, "20", "0", "0.3333", "3", "0", "0", false, "0.9999", "0.2", "1.1999"},
    {"net tie goes down to even", Ordinary, "0", "0", "0.0001", "0.5", "0", "0", false, "0", nullptr, "0"},
    {"net tie goes up to even", Ordinary, "0", "0", "0.0003", "0.5", "0", "0", false, "0.0002", nullptr, "0.0002"},
    {"VAT tie goes down to even", Ordinary, "10", "0", "0.0025", "1", "0", "0", false, "0.0025", "0.0002", "0.0027"},
    {"VAT tie goes up to even", Ordinary, "10", "0", "0.0035", "1", "0", "0", false, "0.0035", "0.0004", "0.0039"},
    {"exempt line keeps its 0", Ordinary, "20", "5", "100", "1", "0", "0", true, "100", "0", "105"},
    {"VAT percent 0 empties the VAT", Ordinary, "0", "0", "50", "1", "0", "0", false, "50", nullptr, "50"},
    {"advertising tax only in the total", Ordinary, "20", "5", "100", "1", "0", "0", false, "100", "20", "125"},
    // The total is net + VAT + the exact advertising tax, rounded once: 0.00275 and 0.03225.
    {"advertising tax rounded once", Ordinary, "0", "10", "0.0025", "1", "0", "0", false, "0.0025", nullptr, "0.0028"},
    {"advertising tax not rounded first", Ordinary, "7", "0.5", "0.03", "1", "0", "0", false, "0.03", "0.0021",
     "0.0322"},
    {"empty line", Ordinary, "20", "5", "0", "0", "0", "0", false, "0", nullptr, "0"},
    {"returned goods", Ordinary, "20", "0", "10", "-2", "0", "0", false, "-20", "-4", "-24"},
    {"correction of the price", Correction, "20", "0", "50", "10", "-2", "0", false, "-20", "-4", "-24"},
    {"correction of the quantity", Correction, "20", "0", "50", "10", "0", "-3", false, "-150", "-30", "-180"},
    {"correction of both", Correction, "20", "0", "50", "10", "-2", "-3", false, "-170", "-34", "-204"},
    // 0.00005 + 0.00005: each product rounded alone would give 0.
    {"correction rounded once", Correction, "0", "0", "0.0001", "0.5", "0.0001", "0.5", false, "0.0001", nullptr,
     "0.0001"},
    {"correction ignores nothing but the changes", Correction, "20", "0", "50", "10", "0", "0", false, "0", nullptr,
     "0"},
};

TEST(DocLineArithmetic, EveryCaseOfTheTable)
{
    for (const LineCase& c : lineCases) {
        SCOPED_TRACE(c.what);
        DocLineInput line;
        line.price = m(c.price);
        line.quantity = m(c.quantity);
        line.priceChange = m(c.priceChange);
        line.quantityChange = m(c.quantityChange);
        line.vatExempt = c.exempt;
        const auto amounts = data::recalcDocLine(line, rates(c.vatPercent, c.adTaxPercent), c.mode);
        EXPECT_EQ(amounts.net, m(c.net)) << amounts.net.toString(4).toStdString();
        // Compared as text because an empty VAT is not the same as 0: an exempt line stores 0,
        // while a zero percent or a zero net leaves the VAT empty.
        EXPECT_EQ(show(amounts.vat), show(c.vat ? std::optional(m(c.vat)) : std::nullopt));
        EXPECT_EQ(amounts.total, m(c.total)) << amounts.total.toString(4).toStdString();
    }
}

// One row of the header table: the summed net and VAT, the two rates, and the expected total and
// advertising tax.
struct HeaderCase {
    const char* what;
    const char* net;
    const char* vat;
    const char* vatPercent;
    const char* adTaxPercent;
    const char* total;
    const char* adTax;
};

// The total has two decimals and again rounds a tie to the even digit, so 0.125 gives 0.12 and
// 0.135 gives 0.14.
const HeaderCase headerCases[] = {
    {"no lines", "0", "0", "20", "5", "0", "0"},
    {"tie at half a cent goes down to even", "0.125", "0", "0", "0", "0.12", "0"},
    {"tie at half a cent goes up to even", "0.135", "0", "0", "0", "0.14", "0"},
    // As a double 1.015 is 1.01499..., which would give 1.01.
    {"tie decided on the exact amount", "1.015", "0", "0", "0", "1.02", "0"},
    {"negative tie", "-0.125", "0", "0", "0", "-0.12", "0"},
    {"advertising tax on the net", "100", "20", "20", "5", "125", "5"},
    // The advertising tax 0.0000909 is stored as 0.0001, but the total takes it unrounded:
    // 1.0149909 gives 1.01, where 1.0150 would give 1.02.
    {"total from the unrounded advertising tax", "1.01", "0.0049", "0", "0.009", "1.01", "0.0001"},
};

TEST(DocHeaderArithmetic, EveryCaseOfTheTable)
{
    for (const HeaderCase& c : headerCases) {
        SCOPED_TRACE(c.what);
        const auto header = data::docHeaderSums({m(c.net), m(c.vat)}, rates(c.vatPercent, c.adTaxPercent));
        EXPECT_EQ(header.total, m(c.total)) << header.total.toString(4).toStdString();
        // Net and VAT pass through unchanged at four decimals; only the total is cut to cents.
        EXPECT_EQ(header.net, m(c.net));
        EXPECT_EQ(header.vat, m(c.vat));
        EXPECT_EQ(header.adTax, m(c.adTax)) << header.adTax.toString(4).toStdString();
    }
}

TEST(DocTotalsArithmetic, HeaderAddsTheStoredLinesNotTheUnroundedProducts)
{
    // Each line: 0.3333 × 0.5 = 0.16665, stored 0.1666; VAT 0.03332, stored 0.0333.
    // Unrounded the thousand lines would be 166.65 + 33.33 = 199.98.
    DocLineInput line;
    line.price = m("0.3333");
    line.quantity = m("0.5");
    const std::vector<DocLineInput> lines(1000, line);
    const auto totals = data::recalcDocTotals(lines, rates("20", "0"), Ordinary);
    ASSERT_EQ(totals.lines.size(), 1000u);
    // The line total is 0.1666 + 0.0333.
    EXPECT_EQ(totals.lines.back().total, m("0.1999"));
    // A thousand stored lines give 1000 × 0.1666 = 166.6 and 1000 × 0.0333 = 33.3. The header
    // therefore agrees with the lines a user can add up, and not with 199.98.
    EXPECT_EQ(totals.header.net, m("166.6"));
    EXPECT_EQ(totals.header.vat, m("33.3"));
    EXPECT_EQ(totals.header.total, m("199.9"));
}

TEST(DocTotalsArithmetic, EmptyAndExemptVatsAddAsZeroInTheHeader)
{
    DocLineInput exempt;
    exempt.price = m("100");
    exempt.quantity = m("1");
    exempt.vatExempt = true;
    DocLineInput taxed = exempt;
    taxed.vatExempt = false;
    // Price and quantity are left at their defaults, which count as zero, so this line has an
    // empty VAT.
    DocLineInput empty;
    const auto totals = data::recalcDocTotals({exempt, taxed, empty}, rates("20", "0"), Ordinary);
    EXPECT_EQ(show(totals.lines[0].vat), "0.0000");
    EXPECT_EQ(show(totals.lines[2].vat), "NULL");
    EXPECT_EQ(totals.header.net, m("200"));
    // 0 from the exempt line, 20 from the taxed one and nothing from the empty one. An empty VAT
    // must not make the sum empty, as NULL would in SQL.
    EXPECT_EQ(totals.header.vat, m("20"));
    EXPECT_EQ(totals.header.total, m("220"));
}

TEST(DocTotalsArithmetic, AmountsBeyondTheTypeAreRefusedNeverWrapped)
{
    DocLineInput line;
    // Each factor fits the type on its own, but the product of 8.1e29 is far beyond a 64-bit
    // integer.
    line.price = m("900000000000000");
    line.quantity = m("900000000000000");
    EXPECT_THROW(data::recalcDocLine(line, rates("20", "0"), Ordinary), data::DocTotalsError);

    // Slightly more than half of the largest raw value: one such amount is valid, and adding two
    // of them passes the limit.
    const Money big = Money::fromRaw(std::numeric_limits<std::int64_t>::max() / 2 + Money::Scale);
    EXPECT_THROW(data::sumDocLines({{big, std::nullopt, big}, {big, std::nullopt, big}}), data::DocTotalsError);
    // Written as try and catch because the message is checked too, which EXPECT_THROW can't do.
    // FAIL reports the case where nothing is thrown.
    try {
        data::docHeaderSums({big, big}, rates("20", "0"));
        FAIL() << "no error";
    } catch (const data::DocTotalsError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Не вдалося підсумувати документ"))) << error.what();
    }
}

// One row of the split table: the rates, the total to split and the number of decimals, then the
// three expected parts as text.
struct SplitCase {
    const char* vatPercent;
    const char* adTaxPercent;
    const char* total;
    int digits;
    const char* net;
    const char* vat;
    const char* adTax;
};

// Both taxes are charged on the net, so the net is the total divided by 1 plus the sum of the
// rates: 125 / 1.25 = 100, of which 20% is 20 and 5% is 5. At 7%, 100 / 1.07 = 93.457... gives
// 93.46, and the VAT 6.542... gives 6.54. Trailing zeros are not written, and ties go to the even
// digit here too.
const SplitCase splitCases[] = {
    {"20", "0", "120", 2, "100", "20", "0"},
    {"20", "0", "100", 5, "83.33333", "16.66667", "0"},
    {"20", "5", "125", 2, "100", "20", "5"},
    {"7", "0", "107", 2, "100", "7", "0"},
    {"7", "0", "100", 2, "93.46", "6.54", "0"},
    {"7", "0", "1", 2, "0.93", "0.07", "0"},
    {"0", "0", "100", 2, "100", "0", "0"},
    {"0", "0", "0.125", 2, "0.12", "0", "0"},
    {"0", "0", "0.135", 2, "0.14", "0", "0"},
    {"20", "0", "0", 2, "0", "0", "0"},
    {"20", "0", "-120", 2, "-100", "-20", "0"},
};

TEST(TotalSplit, EveryCaseOfTheTable)
{
    // The Ukrainian locale writes a decimal comma. A point is set instead, so that the expected
    // texts look like the other numbers in the table.
    text::Locale point = text::Locale::ukrainian();
    point.decimalSeparator = u'.';
    for (const SplitCase& c : splitCases) {
        SCOPED_TRACE(std::string(c.total) + " at " + c.vatPercent + "% + " + c.adTaxPercent + "%");
        const TaxRates r = rates(c.vatPercent, c.adTaxPercent);
        EXPECT_EQ(data::totalPartText(m(c.total), c.digits, r, data::TotalPart::Net, point), QString::fromUtf8(c.net));
        EXPECT_EQ(data::totalPartText(m(c.total), c.digits, r, data::TotalPart::Vat, point), QString::fromUtf8(c.vat));
        EXPECT_EQ(data::totalPartText(m(c.total), c.digits, r, data::TotalPart::AdTax, point),
                  QString::fromUtf8(c.adTax));
    }
}

TEST(TotalSplit, UsesTheLocalesSeparatorAndRefusesRatesThatCancelTheAmount)
{
    EXPECT_EQ(data::totalPartText(m("100"), 5, rates("20", "0"), data::TotalPart::Net, text::Locale::ukrainian()),
              QStringLiteral("83,33333"));
    // Rates of -60 and -40 add up to -100%, which would make the divisor zero. This has to end in
    // an error and not in a division.
    EXPECT_THROW(data::splitTotal(m("100"), 2, rates("-60", "-40"), data::TotalPart::Net), data::DocTotalsError);
}

TEST(DocTaxTexts, PercentsInTheGeneralNumberText)
{
    EXPECT_EQ(data::percentText(m("20"), text::Locale::ukrainian()), QStringLiteral("20"));
    // Only the decimals that are needed are written, with the locale's comma: 7,5 and not 7,50.
    EXPECT_EQ(data::percentText(m("7.5"), text::Locale::ukrainian()), QStringLiteral("7,5"));
    EXPECT_EQ(data::percentText(m("0"), text::Locale::ukrainian()), QStringLiteral("0"));
}

TEST(DocTaxTexts, MoneyWithCurrencyWords)
{
    // The code picks the words for the currency and its coins, and an unknown or empty code falls
    // back to those of UAH. The coins take two digits, so 0.07 gives 07, and the minus sign stands
    // before the whole part only.
    struct {
        const char* code;
        const char* value;
        const char* text;
    } cases[] = {
        {"UAH", "1234.5", "1234 грн. 50 коп."},
        {"EUR", "-3", "-3 евро 00 цт."},
        {"USD", "12.34", "12 долл. 34 цт."},
        {"RUR", "1", "1 руб. 00 коп."},
        {"XYZ", "0", "0 грн. 00 коп."},
        {"", "0.07", "0 грн. 07 коп."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data::formatMoney(QString::fromUtf8(c.code), m(c.value), text::Locale::ukrainian()),
                  QString::fromUtf8(c.text))
            << c.code << " " << c.value;
    }
}

} // namespace
