/*
 * Does the check-digit arithmetic for bank accounts and company codes. An account starting with
 * "UA" goes to the IBAN test, another to the control-key test, and a company code to a weighted
 * sum modulo 11. The digit tests accept just the characters 0 to 9, and they run before
 * digitValue, whose subtraction means nothing for other characters.
 */
#include "common/checks.h"

#include <algorithm>

namespace {

constexpr qsizetype UkrainianIbanLength = 29;
constexpr qsizetype MfoLength = 6;

bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool isUpperLatin(QChar ch)
{
    return ch >= u'A' && ch <= u'Z';
}

int digitValue(QChar ch)
{
    return ch.unicode() - u'0';
}

bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}

// ISO 13616: the first four characters moved to the end, letters read as 10 to 35, the whole number
// modulo 97 must be 1.
bool ibanCheckDigitsHold(QStringView iban)
{
    // Taking the remainder at each character keeps the number small: at most 96 * 100 + 35 = 9635.
    // A letter stands for two digits, hence the factor 100; "U" counts as 30 and "A" as 10.
    int remainder = 0;
    for (const QStringView part : {iban.sliced(4), iban.first(4)}) {
        for (const QChar ch : part) {
            if (isDigit(ch))
                remainder = (remainder * 10 + digitValue(ch)) % 97;
            else if (isUpperLatin(ch))
                remainder = (remainder * 100 + (ch.unicode() - u'A' + 10)) % 97;
            else
                return false;
        }
    }
    return remainder == 1;
}

bool ukrainianIbanMatches(const QString& mfo, const QString& iban)
{
    // The length test comes first, because sliced() requires its range to lie inside the text.
    if (iban.size() != UkrainianIbanLength)
        return false;
    const QStringView checkDigits = QStringView(iban).sliced(2, 2);
    const QStringView embeddedMfo = QStringView(iban).sliced(4, MfoLength);
    const QStringView accountPart = QStringView(iban).sliced(4 + MfoLength);
    if (!allDigits(checkDigits) || !allDigits(embeddedMfo))
        return false;
    if (!std::all_of(accountPart.begin(), accountPart.end(), [](QChar ch) { return isDigit(ch) || isUpperLatin(ch); }))
        return false;
    return embeddedMfo == mfo && ibanCheckDigitsHold(iban);
}

// The national bank's control key: the fifth digit of the account, computed from the MFO without its
// last digit and the account with that digit as 0.
bool controlKeyMatches(const QString& mfo, const QString& account)
{
    if (account.size() < 6)
        return true;
    QString keyed = account;
    keyed[4] = u'0';
    const QString digits = mfo.left(std::max<qsizetype>(mfo.size() - 1, 0)) + keyed;
    static constexpr char weights[] = "1371337137137137137";
    constexpr qsizetype weightCount = sizeof(weights) - 1;
    int sum = 0;
    for (qsizetype i = 0; i < std::min(weightCount, digits.size()); ++i) {
        if (!isDigit(digits[i]))
            return false;
        // The product is cut to its last digit before it is added: 8 with weight 7 is 56 and adds
        // 6.
        sum += digitValue(digits[i]) * (weights[i] - '0') % 10;
    }
    sum += int(account.size());
    // Evaluated from left to right: a sum of 43 gives 3, then 21, then the key 1.
    const int key = sum % 10 * 7 % 10;
    return account[4] == QChar(u'0' + key);
}

int weightedRemainder(QStringView code, const char* weights)
{
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += digitValue(code[i]) * (weights[i] - '0');
    return sum % 11;
}

} // namespace

bool CheckBankAccount(const QString& mfo, const QString& account)
{
    if (account.startsWith(u"UA"))
        return ukrainianIbanMatches(mfo, account);
    return controlKeyMatches(mfo, account);
}

bool CheckCompanyCode(const QString& code)
{
    if (code.size() != 8)
        return true;
    // Must precede toInt and weightedRemainder, which rely on digits; eight of them fit an int.
    if (!allDigits(code))
        return false;
    const int number = code.toInt();
    const bool middleRange = number >= 30000000 && number <= 60000000;
    const char* firstWeights = middleRange ? "7123456" : "1234567";
    const char* secondWeights = middleRange ? "9345678" : "3456789";
    // For 12345678 the weights 1 to 7 give 140, and 140 % 11 is 8, which equals the last digit, so
    // the code passes.
    int remainder = weightedRemainder(code, firstWeights);
    // A remainder of 10 does not fit one digit, so the second weights are tried; a second 10
    // counts as 0.
    if (remainder == 10) {
        remainder = weightedRemainder(code, secondWeights);
        if (remainder == 10)
            remainder = 0;
    }
    return digitValue(code[7]) == remainder;
}
