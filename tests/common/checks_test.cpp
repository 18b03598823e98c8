/*
 * Checks the validators and input helpers for typed data: account numbers, company codes, text
 * turned into numbers, and key filters for edit fields. The tests of decimal numbers and keys put
 * a ScopedLocale in place first, since the accepted separator depends on the current locale. The
 * key filters are tried first as plain functions over a table and then through EditKeyFilter on a
 * real line edit, where keys that type nothing matter too.
 */
#include "common/checks.h"
#include "common/editnumbers.h"
#include "common/keyfilters.h"
#include "platform/text/locale.h"
#include "platform/text/parsetext.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr bool Passes = true;
constexpr bool Fails = false;

// Expected results worked out from the control-key and ISO 13616 rules by hand, not by this code.
TEST(CheckBankAccount, OldAccountsByTheControlKeyIbansByCheckDigitsAndTheirMfo)
{
    // In an old account the key is the fifth digit: 2600 6 12345678 passes with 305299 and 2600 5
    // 12345678 does not. The key depends on the MFO as well, so the first account fails with
    // 300335. A five-character account passes whatever the MFO, even ABCDEF, so the length has to
    // be tested before the MFO.
    const struct {
        const char* mfo;
        const char* account;
        bool expected;
        const char* why;
    } cases[] = {
        {"305299", "2600612345678", Passes, "13 digits, key 6"},
        {"305299", "2600512345678", Fails, "13 digits, wrong key"},
        {"300335", "26008000012345", Passes, "14 digits, key 8"},
        {"300335", "26007000012345", Fails, "14 digits, wrong key"},
        {"322001", "260061", Passes, "6 digits, key 6"},
        {"322001", "260071", Fails, "6 digits, wrong key"},
        {"305299", "26003000000000", Passes, "key 3"},
        {"300335", "2600612345678", Fails, "key of another bank"},
        {"305299", "12345", Passes, "too short to check"},
        {"ABCDEF", "12345", Passes, "too short to check, whatever the MFO"},
        {"305299", "2600A12345678", Fails, "letter as the key"},
        {"305299", "2600612A45678", Fails, "letter in the account"},
        {"3O5299", "2600612345678", Fails, "letter in the MFO"},
        {"305299", "26001123456789A", Passes, "key 1; a letter past the 19 characters weighed is not looked at"},
        // Published example of the national bank.
        {"322313", "UA213223130000026007233566001", Passes, "IBAN"},
        {"305299", "UA743052990000026007233566001", Passes, "IBAN"},
        {"300335", "UA963003350000026000000012345", Passes, "IBAN"},
        {"322001", "UA1532200100000260031234567AB", Passes, "IBAN with letters in its account part"},
        {"305299", "UA753052990000026007233566001", Fails, "IBAN, check digits off by one"},
        {"305299", "UA743052990000026007233566010", Fails, "IBAN, last two digits swapped"},
        {"300335", "UA743052990000026007233566001", Fails, "IBAN of another bank than the MFO"},
        {"30529", "UA743052990000026007233566001", Fails, "IBAN, MFO cut short"},
        {"305299", "UA74305299000002600723356600", Fails, "IBAN of 28 characters"},
        {"305299", "UA7430529900000260072335660011", Fails, "IBAN of 30 characters"},
        {"305299", "UA743052990000026007233566001 ", Fails, "IBAN with a trailing blank"},
        {"305299", "UA7430529900000260072335660-1", Fails, "IBAN with a sign"},
        {"305299", "UA", Fails, "IBAN cut short"},
    };
    // An IBAN here is UA, 2 check digits, 6 digits of MFO and 19 characters of account, 29 in all.
    // UA 74 305299 0000026007233566001 has to agree with its check digits and with the MFO given,
    // so it fails with 300335 and with the shortened 30529.
    for (const auto& c : cases)
        EXPECT_EQ(CheckBankAccount(QString::fromLatin1(c.mfo), QString::fromLatin1(c.account)), c.expected)
            << c.mfo << " " << c.account << ": " << c.why;
}

TEST(CheckCompanyCode, WeightsByRangeSecondWeightsOnTenAndNonNumbersFail)
{
    // Only codes of 8 characters are checked: the first seven digits are multiplied by the
    // weights, and the sum's remainder by 11 is compared with the eighth. 2999999 with weights
    // 1234567 gives 245, remainder 3; with 7123456 it gives 203, remainder 5. So 29999993 passes
    // and 29999995 fails. 60000000 itself still takes the middle weights: 6 * 7 = 42, remainder 9.
    const struct {
        const char* code;
        bool expected;
        const char* why;
    } cases[] = {
        {"14360570", Passes, "a bank's code"},
        {"00032129", Passes, "a bank's code"},
        {"14360571", Fails, "wrong check digit"},
        {"1436057", Passes, "7 characters are not checked"},
        {"143605701", Passes, "9 characters are not checked"},
        {"", Passes, "empty is not checked"},
        {"29999993", Passes, "just below 30000000: weights 1234567"},
        {"29999995", Fails, "just below 30000000: the other weights would give 5"},
        {"30000005", Passes, "30000000 and up: weights 7123456, remainder 10, then 9345678"},
        {"30000003", Fails, "30000000 and up: the low weights would give 3"},
        {"59999994", Passes, "below 60000000: weights 7123456"},
        {"59999996", Fails, "below 60000000: the low weights would give 6"},
        {"60000000", Fails, "60000000 itself: weights 7123456 give 9"},
        {"60000006", Passes, "above 60000000: weights 1234567"},
        {"60000009", Fails, "above 60000000: the middle weights would give 9"},
        {"00002810", Passes, "both remainders 10: check digit 0"},
        {"30000440", Passes, "both remainders 10 in the middle range: check digit 0"},
        {"30000443", Fails, "both remainders 10: only 0 passes"},
        {"1436057A", Fails, "a letter"},
        {"$1436057", Fails, "hexadecimal notation"},
        {"-1436057", Fails, "a sign"},
        {" 1436057", Fails, "a blank"},
        {"1436 570", Fails, "a blank inside"},
    };
    // A remainder of 10 is no digit, so second weights are used: 3000000 gives 21, remainder 10,
    // then 27, remainder 5, and 30000005 passes. For 3000044 the sums are 65 and 87, both with
    // remainder 10, and the check digit becomes 0.
    for (const auto& c : cases)
        EXPECT_EQ(CheckCompanyCode(QString::fromLatin1(c.code)), c.expected) << "'" << c.code << "': " << c.why;
}

// Changes just the separator of the Ukrainian locale, so a test does not rest on the one that
// locale has by default.
text::Locale withDecimalSeparator(QChar separator)
{
    text::Locale locale = text::Locale::ukrainian();
    locale.decimalSeparator = separator;
    return locale;
}

TEST(StrToFloatOrZero, EmptyIsZeroTheRestReadWithTheLocalesSeparator)
{
    {
        const text::ScopedLocale comma(withDecimalSeparator(u','));
        EXPECT_EQ(StrToFloatOrZero(QString()), 0);
        EXPECT_EQ(StrToFloatOrZero(QStringLiteral("   ")), 0);
        EXPECT_DOUBLE_EQ(StrToFloatOrZero(QStringLiteral(" 12,5 ")), 12.5);
        // The other separator is an error, not a second spelling: with a comma set, "12.5" throws
        // and is not read as 125 or 12.
        EXPECT_THROW(StrToFloatOrZero(QStringLiteral("12.5")), text::ConvertError);
    }
    {
        const text::ScopedLocale point(withDecimalSeparator(u'.'));
        EXPECT_DOUBLE_EQ(StrToFloatOrZero(QStringLiteral("12.5")), 12.5);
        EXPECT_THROW(StrToFloatOrZero(QStringLiteral("12,5")), text::ConvertError);
        EXPECT_THROW(StrToFloatOrZero(QStringLiteral("12x")), text::ConvertError);
    }
}

TEST(StrToIntOrZero, EmptyIsZeroTheRestMustBeAnInteger)
{
    EXPECT_EQ(StrToIntOrZero(QString()), 0);
    EXPECT_EQ(StrToIntOrZero(QStringLiteral("  ")), 0);
    EXPECT_EQ(StrToIntOrZero(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(StrToIntOrZero(QStringLiteral("-7")), -7);
    // The dollar sign marks hexadecimal: 15 * 16 + 15 = 255. CheckCompanyCode() must refuse this
    // notation, so such a conversion alone cannot tell whether a code is all digits.
    EXPECT_EQ(StrToIntOrZero(QStringLiteral("$FF")), 255);
    // 2147483648 is one more than the largest 32-bit int: overflow throws like bad text and does
    // not wrap round.
    for (const char* bad : {"1,5", "abc", "12 3", "2147483648"}) {
        try {
            StrToIntOrZero(QString::fromLatin1(bad));
            // Reached only when nothing was thrown; without it a bad text that was accepted would
            // go unnoticed.
            ADD_FAILURE() << bad << " was read";
        } catch (const text::ConvertError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' не є правильним цілим числом.").arg(QLatin1String(bad)));
        }
    }
}

// A filter returns the key itself to let it through, or this null character to drop it.
constexpr QChar Refused(0);
constexpr QChar Backspace(8);

TEST(KeyFilters, DigitsAlwaysOneDecimalSeparatorOfTheLocaleBackspaceAlways)
{
    // The amount column is for AmountKeyFilter and the digit column for DigitKeyFilter, on the
    // same text and key. The locale's separator is refused once the text has one: "12" takes a
    // comma, "12,5" does not, and empty text takes one as its first character. The rest of the
    // text is not judged, as "abc," still takes a 0.
    const struct {
        QChar separator;
        const char* text;
        QChar key;
        QChar amount;
        QChar digit;
    } cases[] = {
        {u',', "12,5", u'7', u'7', u'7'},
        {u',', "12,5", u',', Refused, Refused},
        {u',', "12", u',', u',', Refused},
        {u',', "", u',', u',', Refused},
        {u',', "12", u'.', Refused, Refused},
        {u',', "12,5", Backspace, Backspace, Backspace},
        {u'.', "12", u'.', u'.', Refused},
        {u'.', "12.5", u'.', Refused, Refused},
        {u'.', "12", u',', Refused, Refused},
        {u',', "abc,", u'0', u'0', u'0'},
        {u',', "", u'9', u'9', u'9'},
        {u',', "", u'a', Refused, Refused},
        {u',', "", u'-', Refused, Refused},
        {u',', "", u' ', Refused, Refused},
        {u',', "", QChar(0x0663), Refused, Refused}, // a digit of another script
        {u',', "", QChar(13), Refused, Refused},
    };
    for (const auto& c : cases) {
        const text::ScopedLocale locale(withDecimalSeparator(c.separator));
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(AmountKeyFilter(text, c.key), c.amount) << c.text << " + " << int(c.key.unicode());
        EXPECT_EQ(DigitKeyFilter(text, c.key), c.digit) << c.text << " + " << int(c.key.unicode());
    }
}

TEST(EditKeyFilter, SwallowsRefusedTypingAndLetsEditingKeysThrough)
{
    const text::ScopedLocale comma(withDecimalSeparator(u','));
    QLineEdit edit;
    new common::EditKeyFilter(&edit, AmountKeyFilter);
    QSignalSpy returnPressed(&edit, &QLineEdit::returnPressed);

    // Key by key: a is dropped, the comma after 12 goes in, the second comma and x are dropped, 7
    // goes in, and the point is dropped because the separator is a comma. That leaves 12,57.
    QTest::keyClicks(&edit, QStringLiteral("1a2,5,x7."));
    EXPECT_EQ(edit.text(), QStringLiteral("12,57"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("12,5"));
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("2,5"));
    // The table above has both filters refuse character 13, yet Return must still reach the edit,
    // so EditKeyFilter cannot simply swallow each key its function refuses.
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(returnPressed.count(), 1);

    QLineEdit digits;
    // With DigitKeyFilter even a first comma is dropped, so 4,2-0 becomes 420.
    new common::EditKeyFilter(&digits, DigitKeyFilter);
    QTest::keyClicks(&digits, QStringLiteral("4,2-0"));
    EXPECT_EQ(digits.text(), QStringLiteral("420"));
}

} // namespace
