/*
 * Checks the small rules behind the journals as plain functions, without a window or a database:
 * shortening a payment purpose to a column's width, rescaling column widths, cutting an exchange
 * rate out of a page, accepting it as a number and quoting it in a message. Text measuring is
 * passed in as a function, so the results do not depend on the fonts of the machine. Most tests
 * run a table of inputs with expected results, so a new edge case is one more line in a table.
 */
#include "mainwindow/columnautosize.h"
#include "mainwindow/journalpainting.h"
#include "mainwindow/kursextraction.h"

#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

// Every character 7 pixels wide.
int fakeWidth(const QString& text)
{
    // A fixed width makes the limits countable: 28 characters take 196 pixels.
    return int(text.size()) * 7;
}

} // namespace

TEST(PurposeText, ShortenedOnlyWhenItDoesNotFitAndThenFitsWithTheDots)
{
    EXPECT_EQ(shortenedPurpose(QStringLiteral("Оплата"), 200, fakeWidth), QStringLiteral("Оплата"));
    // The line break, two characters long, becomes a single space.
    EXPECT_EQ(shortenedPurpose(QStringLiteral("За рахунок\r\nПДВ 20%"), 200, fakeWidth),
              QStringLiteral("За рахунок ПДВ 20%"));
    EXPECT_EQ(shortenedPurpose(QString(), 200, fakeWidth), QString());

    const QString long_ = QStringLiteral("Оплата за товари згідно рахунку № 1234 від 01.02.2024, у т.ч. ПДВ");
    const QString shown = shortenedPurpose(long_, 200, fakeWidth);
    ASSERT_TRUE(shown.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(long_.startsWith(shown.chopped(3)));
    // Together with the next check this leaves one possible length. With 25 characters and the
    // dots the text takes 196 pixels, under 198; with 26, 182 + 21 + 2 is 205 and too much.
    EXPECT_LT(fakeWidth(shown), 200 - 2);
    // One more character would not have fitted.
    EXPECT_GE(fakeWidth(long_.left(shown.size() - 3 + 1)) + fakeWidth(QStringLiteral("...")) + 2, 200);
}

// The new width is width * client / saved, so 100 * 950 / 1000 gives 95. Both 7.5 and 10.5 are
// needed to tell rounding to even from always rounding up or down. A saved width of 0 cannot be
// divided by and leaves the column as it is.
TEST(ColumnAutoSize, WidthsFollowTheClientWidthWithHalvesToEven)
{
    struct Case {
        int width, client, saved, expected;
    } const cases[] = {
        {60, 900, 900, 60},   // unchanged window: unchanged widths
        {60, 1800, 900, 120}, {100, 950, 1000, 95},
        {5, 300, 200, 8},     // 7.5 goes to 8
        {7, 300, 200, 10},    // 10.5 goes to 10
        {3, 100, 200, 2},     // 1.5 goes to 2
        {60, 900, 0, 60},     // nothing saved yet
    };
    for (const Case& c : cases)
        EXPECT_EQ(rescaledColumnWidth(c.width, c.client, c.saved), c.expected)
            << c.width << " " << c.client << "/" << c.saved;
}

TEST(KursExtraction, TheTextBetweenTheMarkers)
{
    // In the first case "</td>" also occurs inside the left marker, so the search for the right
    // one has to start behind it. The blank is skipped and 41,2500 remains. Whenever a marker is
    // missing the text stays empty.
    struct Case {
        const char* what;
        QString page, left, right;
        KursExtraction::Result result;
        QString text;
    } const cases[] = {
        // The marker goes with the one character after it.
        {"found", "<td>USD</td> 41,2500</td>", "USD</td>", "</td>", KursExtraction::Found, "41,2500"},
        {"the character after the marker", "<td>USD</td><td>41</td>", "USD</td>", "</td>", KursExtraction::Found, "td>41"},
        {"left marker at the very start", "USD:41.25;", "USD", ";", KursExtraction::Found, "41.25"},
        {"line breaks as ^p", "USD\r\n 39,9\r\nEUR", "USD^p", "^p", KursExtraction::Found, "39,9"},
        {"left marker missing", "<td>EUR</td>", "USD</td>", "</td>", KursExtraction::LeftMarkerMissing, ""},
        {"right marker missing", "USD 41,25", "USD", "</td>", KursExtraction::RightMarkerMissing, ""},
        {"empty markers", "41,25", "", "", KursExtraction::LeftMarkerMissing, ""},
    };
    for (const Case& c : cases) {
        const KursExtraction found = extractKurs(c.page, c.left, c.right);
        EXPECT_EQ(found.result, c.result) << c.what;
        EXPECT_EQ(found.text, c.text) << c.what;
    }
}

TEST(KursExtraction, OnlyAPositiveNumberIsARate)
{
    // Blanks around the number are ignored, and a comma or a point may separate the decimals.
    // 1000000 is the largest rate accepted.
    EXPECT_EQ(positiveRate(QStringLiteral(" 41,2500 ")), 41.25);
    EXPECT_EQ(positiveRate(QStringLiteral("39.9")), 39.9);
    EXPECT_EQ(positiveRate(QStringLiteral("1000000")), 1'000'000);
    EXPECT_EQ(positiveRate(QStringLiteral("0,0001")), 0.0001);
    // Refused are zero and negative numbers, anything above the limit even by 0,0001, a fifth
    // decimal, an exponent, a second comma and text beside the number.
    for (const char* text : {"", "0", "0,00", "-41,25", "41,25 грн", "<b>41</b>", "1,2,3", "1000000,0001", "1000001",
                             "99999999999999999999", "41,12345", "1e3"})
        EXPECT_FALSE(positiveRate(QString::fromUtf8(text))) << text;
}

TEST(KursExtraction, AMessageQuotesAtMostTheFirst200CharactersFound)
{
    // Far longer than the limit, like a whole page caught between wrong markers.
    const QString longText = QString(100000, u'7');
    const struct {
        QString found;
        QString quoted;
    } cases[] = {
        {QStringLiteral("  41,25 грн "), QStringLiteral("41,25 грн")},
        {QString(200, u'x'), QString(200, u'x')},
        {QString(201, u'x'), QString(200, u'x') + u'…'},
        {QStringLiteral("\r\n") + longText, longText.left(200) + u'…'},
    };
    // Blanks and line breaks at the ends go before the counting, so the last case quotes 200
    // sevens. Exactly 200 characters get no ellipsis; the 201st brings it.
    for (const auto& c : cases)
        EXPECT_EQ(quotedRateText(c.found), c.quoted) << c.found.size();
}
