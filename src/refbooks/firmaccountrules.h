#pragma once

#include <QString>

// What the counterparty account dialog decides from its texts alone.
namespace refbooks {

// An IBAN as people paste it ("ua21 3223 1300 ..."), compact and in capitals, as it is stored and
// checked; an account of the older kind stays as typed.
QString normalizedAccount(const QString& typed);

enum class AccountCheck {
    Passed,    // checked and right, or not checked at all ("Test Accounts" off)
    Refused,   // wrong, and "Test Accounts Strict" forbids saving it
    Questioned // wrong; the user may keep it
};
AccountCheck checkAccount(bool testAccounts, bool strict, const QString& mfo, const QString& account);

// The currency the dialog shows and saves: the stored text when it is one of CurrencyCodes, else
// the first of them, hryvnia.
QString knownCurrency(const QString& stored);

} // namespace refbooks
