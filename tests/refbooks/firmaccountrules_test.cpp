/*
 * Puts tables of input and expected output through the rules that bring an account number to its
 * stored form, judge it together with the bank code, and reduce a currency to a known one. The
 * functions need no database or window. An IBAN typed in groups has to be normalized before it is
 * checked, and one case joins the two steps in that order.
 */
#include "refbooks/firmaccountrules.h"

#include <gtest/gtest.h>

namespace {

using refbooks::AccountCheck;

TEST(NormalizedAccount, IbansCompactAndInCapitalsOthersAsTyped)
{
    // A full IBAN loses spaces and tabs and gets capitals. Other text keeps even its inner spaces,
    // as "2600 6123 45678" does, and "UA" alone is not taken for an IBAN.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"UA21 3223 1300 0002 6007 2335 6600 1", "UA213223130000026007233566001"},
        {"ua213223130000026007233566001", "UA213223130000026007233566001"},
        {" UA21\t3223130000026007233566001 ", "UA213223130000026007233566001"},
        {"UA213223130000026007233566001", "UA213223130000026007233566001"},
        {"2600612345678", "2600612345678"},
        {"2600 6123 45678", "2600 6123 45678"},
        {"UA", "UA"},
        {"рахунок 1", "рахунок 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refbooks::normalizedAccount(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored)) << c.typed;
}

TEST(CheckAccount, OffPassesEverythingStrictRefusesOtherwiseAsks)
{
    const QString mfo = QStringLiteral("322313");
    const QString good = QStringLiteral("UA213223130000026007233566001");
    // Differs from the good number only in its check digits, 22 in place of 21.
    const QString bad = QStringLiteral("UA223223130000026007233566001");
    const struct {
        bool test, strict;
        // A reference, so the strings above must outlive the table.
        const QString& account;
        AccountCheck expected;
    } cases[] = {
        {false, true, bad, AccountCheck::Passed},     {false, false, bad, AccountCheck::Passed},
        {true, true, good, AccountCheck::Passed},     {true, false, good, AccountCheck::Passed},
        {true, true, bad, AccountCheck::Refused},     {true, false, bad, AccountCheck::Questioned},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refbooks::checkAccount(c.test, c.strict, mfo, c.account), c.expected)
            << c.test << c.strict << c.account.toStdString();
    // An IBAN pasted in groups passes once it is in the stored form.
    EXPECT_EQ(refbooks::checkAccount(true, true, mfo,
                                     refbooks::normalizedAccount(QStringLiteral("ua21 3223 1300 0002 6007 2335 6600 1"))),
              AccountCheck::Passed);
}

TEST(KnownCurrency, AnUnknownTextIsHryvnia)
{
    for (const char* code : {"UAH", "USD", "EUR", "RUR"})
        EXPECT_EQ(refbooks::knownCurrency(QString::fromLatin1(code)), QString::fromLatin1(code));
    // The match is exact and respects case: "usd" becomes UAH, not USD.
    for (const char* code : {"", "usd", "GBP", "грн"})
        EXPECT_EQ(refbooks::knownCurrency(QString::fromUtf8(code)), QStringLiteral("UAH")) << code;
}

} // namespace
