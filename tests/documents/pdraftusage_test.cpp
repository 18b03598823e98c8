#include "documents/pdraftusage.h"

#include <gtest/gtest.h>

namespace {

using namespace documents::usage;

const LineMaxima Eighty{80, 80, 80, 80};

QString chars(int count, QChar c = u'а') { return QString(count, c); }

TEST(PurposeText, CountersAndWrapOfTheWholeText)
{
    // One line of 320 characters fills the four lines exactly.
    const QStringList full{chars(320)};
    EXPECT_EQ(count(full, Eighty, 0).left, 0);
    EXPECT_EQ(wrap(full, Eighty, QString(), false, false), QStringList(4, chars(80)));

    // One more is over the limit: the counter goes red and the text stays as typed.
    const QStringList over{chars(321)};
    const Counters counters = count(over, Eighty, 0);
    EXPECT_EQ(counters.left, -1);
    EXPECT_FALSE(counters.fits());
    EXPECT_EQ(wrap(over, Eighty, QString(), false, true), (QStringList{chars(321), "", "", ""}));
    // Lines to be rewrapped are counted joined: the blank that joins them is a character.
    EXPECT_EQ(count({chars(200), chars(119)}, Eighty, 0).left, 0);

    // Lines that each fit are counted as they stand: four full lines are no overflow.
    EXPECT_EQ(count(QStringList(4, chars(80)), Eighty, 0).left, 0);
    // No counting while a maximum is 0.
    EXPECT_FALSE(count(full, {80, 80, 0, 80}, 0).shown);
}

TEST(PurposeText, ALineBreakJoinsWithOneBlank)
{
    // A long first line forces the rewrap: the break between "оплата" and "за" becomes one blank.
    const QStringList typed{chars(76) + QStringLiteral(" оплата"), QStringLiteral("за товар")};
    const QStringList wrapped = wrap(typed, Eighty, QString(), false, false);
    EXPECT_EQ(wrapped.join(QString()), chars(76) + QStringLiteral(" оплата за товар"));
    EXPECT_EQ(joinLines({"оплата ", "за"}), QStringLiteral("оплата за")) << "no second blank beside one";
    EXPECT_EQ(joinLines({"оплата", "за"}), QStringLiteral("оплата за"));
}

TEST(PurposeText, TheVatSentence)
{
    const QString sentence = vatSentence(true, QStringLiteral("20,00"), QStringLiteral("ПДВ="), QStringLiteral("Без ПДВ"));
    EXPECT_EQ(sentence, QStringLiteral(" ПДВ=20,00"));
    EXPECT_EQ(vatSentence(false, QStringLiteral("20,00"), QStringLiteral("ПДВ="), QStringLiteral("Без ПДВ")),
              QStringLiteral(" Без ПДВ"));

    struct Case {
        QStringList lines;
        QStringList stored;
    } cases[] = {
        {{"перший рядок", "другий"}, {"перший рядок", "другий", sentence, ""}},
        {{"1", "2", "3", "4"}, {"1", "2", "3", "4" + sentence}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrap(c.lines, Eighty, sentence, true, false), c.stored) << c.lines.join('|').toStdString();

    // Line 4 of 75 with a 10-character sentence is too long even when it is not appended.
    const QStringList four{chars(10), chars(10), chars(10), chars(75)};
    EXPECT_FALSE(linesFit(four, Eighty, 10));
    EXPECT_NE(wrap(four, Eighty, chars(10, u'x'), false, false), four);
    // Appended, it takes its room from line 4's counter.
    EXPECT_EQ(count(four, Eighty, 10).lines[3], -5);
}

TEST(PurposeText, BudgetAndCleaning)
{
    struct Case {
        const char* line;
        bool budget;
    } cases[] = {
        {"*;101;12345678", true}, {"  -123456789  ", false}, {"+12345678901", true}, {"*123456789", false},
        {"оплата за товар", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isBudgetPurpose(QString::fromUtf8(c.line), QStringLiteral("*-+")), c.budget) << c.line;

    EXPECT_EQ(withoutBlankLines({"а", "  ", "", "б"}), (QStringList{"а", "б"}));
    EXPECT_EQ(withoutTrailingControls(QStringLiteral("а\r\nб\n\t\n")), QStringLiteral("а\r\nб"));
}

} // namespace
