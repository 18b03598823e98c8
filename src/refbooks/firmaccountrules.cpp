/*
 * Works on strings and flags alone: nothing here reads the database or shows a message, so the
 * caller acts on what is returned.
 */
#include "refbooks/firmaccountrules.h"

#include "common/checks.h"
#include "common/currencycodes.h"

#include <QRegularExpression>

namespace refbooks {

QString normalizedAccount(const QString& typed)
{
    QString compact = typed;
    // Spaces go before the match: "ua21 3223" is tested as "ua213223" and comes back as
    // "UA213223".
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    // A country code and two check digits: an IBAN of any country.
    static const QRegularExpression iban(QStringLiteral("^[A-Za-z]{2}[0-9]{2}[A-Za-z0-9]+$"));
    if (!iban.match(compact).hasMatch())
        return typed;
    return compact.toUpper();
}

AccountCheck checkAccount(bool testAccounts, bool strict, const QString& mfo, const QString& account)
{
    // With testAccounts off, CheckBankAccount is not called at all.
    if (!testAccounts || CheckBankAccount(mfo, account))
        return AccountCheck::Passed;
    return strict ? AccountCheck::Refused : AccountCheck::Questioned;
}

QString knownCurrency(const QString& stored)
{
    return CurrencyCodes.contains(stored) ? stored : CurrencyCodes.first();
}

} // namespace refbooks
