#pragma once

#include <QString>

// Check digits of the numbers a counterparty's card and a payment order carry. They report nothing
// themselves: the callers decide whether a failed check warns or blocks saving.

// A bank account with the bank's code (MFO). An account in IBAN form ("UA", two check digits, the
// six-digit MFO, 19 characters of account) passes when its ISO 13616 check digits hold and its embedded
// code is the MFO given. An older account passes when its fifth digit is the national bank's control
// key; one shorter than six characters is not checked.
bool CheckBankAccount(const QString& mfo, const QString& account);

// The 8-digit company registry code. A code of another length is not checked; eight characters that
// are not all digits fail.
bool CheckCompanyCode(const QString& code);
