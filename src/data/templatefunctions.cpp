/*
 * Evaluates a template function by its name. A table maps each name to a lambda that gets the
 * argument text and the context and returns the finished text. The lambdas read their argument
 * through small helpers that throw when it cannot be parsed, and callTemplateFunction is the one
 * place that turns an exception into the error text and a log line. Apart from that constant
 * table, nothing is kept between calls.
 */
#include "data/templatefunctions.h"

#include "common/datebywords.h"
#include "common/sumbywords.h"
#include "data/doctotaltexts.h"
#include "platform/text/locale.h"
#include "platform/text/parsetext.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace data {

namespace {

const QString kFunctionError = QStringLiteral("ПОМИЛКА В АРГУМЕНТІ ФУНКЦІЇ !!!");
// Returned as an ordinary value, not thrown, so an account that is not found leaves no line in the
// log.
const QString kNoAccount = QStringLiteral("ПОМИЛКА!, РАХУНОК НЕ ЗНАЙДЕНО");

// Carries its reason as UTF-8, since toStdString() encodes so; callTemplateFunction decodes what()
// the same way.
struct ArgumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

QDate dateArgument(const QString& argument) {
    if (auto date = text::tryStrToDate(argument.trimmed()))
        return *date;
    throw ArgumentError(("«" + argument + "» не є датою").toStdString());
}

// The decimal separator comes from the current locale, so the same argument text may parse under
// one locale and throw under another.
types::Money amountArgument(const QString& argument) {
    const auto number = text::tryStrToFloat(argument.trimmed(), text::Locale::current().decimalSeparator);
    if (!number)
        throw ArgumentError(("«" + argument + "» не є числом").toStdString());
    return types::Money::fromDouble(*number);
}

// The N-th character of a tax number; nothing outside it.
QString digitOf(const QString& number, const QString& argument) {
    const auto n = text::tryStrToInt(argument);
    if (!n)
        throw ArgumentError(("«" + argument + "» не є цілим числом").toStdString());
    // Positions count from 1: for the number "4071", argument "2" gives "0", while "0" and "5"
    // give an empty text. Only an argument that is no whole number is an error.
    return *n >= 1 && *n <= number.size() ? QString(number.at(*n - 1)) : QString();
}

// Amounts in words read the amount in fixed notation with two decimals.
QString wordsAmount(const QString& argument) {
    // Parsing follows the locale but this output has a point in every locale: with a comma as
    // separator, "1234,5" becomes "1234.50".
    return QString::number(amountArgument(argument).toDouble(), 'f', 2);
}

// The part is a pointer to member, so one search serves all the mfq functions. The first own
// account whose number equals the document's exactly is taken.
QString ownAccount(const TemplateFunctionContext& c, QString TemplateFunctionContext::OwnAccount::*part) {
    for (const auto& account : c.ownAccounts)
        if (account.account == c.accountNo)
            return account.*part;
    return kNoAccount;
}

using Evaluator = std::function<QString(const QString&, const TemplateFunctionContext&)>;

const std::map<QString, Evaluator>& evaluators() {
    using C = TemplateFunctionContext;
    using A = TemplateFunctionContext::OwnAccount;
    // Built on the first call and shared by the later ones. Names are matched exactly, letter case
    // included. A new function needs only an entry here, and its lambda may throw any
    // std::exception.
    static const std::map<QString, Evaluator> table = {
        {"_DateByWordsRus", [](const QString& a, const C&) { return DateByWordsRus(dateArgument(a)); }},
        {"_DateByWordsUkr", [](const QString& a, const C&) { return DateByWordsUkr(dateArgument(a)); }},
        {"_FirmNALOGDigit", [](const QString& a, const C& c) { return digitOf(c.firmTaxNumber, a); }},
        {"_FormatMoney", [](const QString& a, const C& c) { return formatMoney(c.currencyCode, amountArgument(a)); }},
        {"_GiveNRConstant", [](const QString&, const C& c) { return percentText(c.rates.adTaxPercent); }},
        {"_GiveVATConstant", [](const QString&, const C& c) { return percentText(c.rates.vatPercent); }},
        {"_GiveVATRateConstant", [](const QString&, const C& c) { return c.vatRate; }},
        {"_MyFirmNALOGDigit", [](const QString& a, const C& c) { return digitOf(c.ownTaxNumber, a); }},
        {"_NET", [](const QString& a, const C& c) { return totalPartText(amountArgument(a), 2, c.rates, TotalPart::Net); }},
        {"_NR", [](const QString& a, const C& c) { return totalPartText(amountArgument(a), 2, c.rates, TotalPart::AdTax); }},
        {"_VAT", [](const QString& a, const C& c) { return totalPartText(amountArgument(a), 2, c.rates, TotalPart::Vat); }},
        {"_SumByWordsRus",
         [](const QString& a, const C& c) { return SumByWordsRus(wordsAmount(a), c.currencyCode, c.fullCurrency); }},
        {"_SumByWordsUkr",
         [](const QString& a, const C& c) { return SumByWordsUkr(wordsAmount(a), c.currencyCode, c.fullCurrency); }},
        {"mfqBANK", [](const QString&, const C& c) { return ownAccount(c, &A::bank); }},
        {"mfqACCOUNT", [](const QString&, const C& c) { return ownAccount(c, &A::account); }},
        {"mfqACCOUNT2", [](const QString&, const C& c) { return ownAccount(c, &A::internalAccount); }},
        {"mfqMFO", [](const QString&, const C& c) { return ownAccount(c, &A::mfo); }},
        {"mfqCURRENCY", [](const QString&, const C& c) { return ownAccount(c, &A::currency); }},
    };
    return table;
}

} // namespace

QString callTemplateFunction(QStringList* log, const QString& argument, const QString& functionName,
                             const TemplateFunctionContext& context) {
    // Stands before the lookup, so functions that ignore their argument, such as mfqBANK, also
    // need a non-empty one to give their value.
    if (argument.isEmpty())
        return {};
    const auto found = evaluators().find(functionName);
    if (found == evaluators().end())
        return {};
    try {
        return found->second(argument, context);
    } catch (const std::exception& e) {
        if (log)
            log->append(QStringLiteral("2: ПОМИЛКА В АРГУМЕНТІ ФУНКЦІЇ (") + QString::fromUtf8(e.what()) + ")");
        return kFunctionError;
    }
}

} // namespace data
