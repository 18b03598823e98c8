#pragma once

#include "data/doctotals.h"

#include <QString>
#include <QStringList>

#include <array>

namespace data {

// What the template functions read besides their argument: the printed document's rates and its
// own account, the counterparty's and the own firm's tax numbers and the own firm's accounts.
struct TemplateFunctionContext {
    QString currencyCode; // of the document's own account
    QString accountNo;    // the document's own account
    TaxRates rates;
    QString vatRate;       // the document's VAT-rate code
    QString firmTaxNumber; // F_B_NALOG of the print query
    QString ownTaxNumber;  // M_NALOG of the own firm
    struct OwnAccount {
        QString account, internalAccount, bank, mfo, currency;
    };
    std::array<OwnAccount, 3> ownAccounts; // M_1…, M_2…, M_3…
    bool fullCurrency = true;              // amounts in words with whole currency words
};

// One template function of the dictionary (its ObjField, "_SumByWordsUkr") on its argument. An
// empty argument gives an empty text, a name that is no function too. A failure never goes
// further: its value is "ПОМИЛКА В АРГУМЕНТІ ФУНКЦІЇ !!!" and the log (when given) gets
// "2: ПОМИЛКА В АРГУМЕНТІ ФУНКЦІЇ (" + the reason + ")".
QString callTemplateFunction(QStringList* log, const QString& argument, const QString& functionName,
                             const TemplateFunctionContext& context);

} // namespace data
