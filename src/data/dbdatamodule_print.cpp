// The data module's routines of printing through templates; the work is in fieldaliases,
// templatefunctions and printquery.
#include "data/dbdatamodule.h"

#include "data/fieldaliases.h"
#include "data/printquery.h"
#include "data/reportvariables.h"
#include "data/templatefunctions.h"
#include "platform/dataset/field.h"
#include "platform/dataset/querydataset.h"
#include "platform/text/locale.h"
#include "platform/text/parsetext.h"

#include "platform/os/clock.h"

void TDBDataModule::LoadFieldAliases() { data::loadFieldAliases(*this); }

bool TDBDataModule::RewriteFieldsTable(bool FromDictionary) { return data::rewriteFieldsTable(*this, FromDictionary); }

QString TDBDataModule::FieldAliasOf(const QString& FieldName, const QString& Alias) {
    return data::FieldAliasOf(FieldName, Alias);
}

// Hands the whole job to openPrintQuery on QueryPrintExport and spreads the returned facts over
// the four reference parameters, while the line count is the return value. The references are
// written only after the call has returned, so an exception leaves the caller's variables as they
// were.
int TDBDataModule::OpenPrintQuery(data::DocKind Kind, int Key, int& FirstLineEntry, int& LastLineEntry,
                                  QString& Currency, QString& Account) {
    const data::PrintQueryFacts facts = data::openPrintQuery(*QueryPrintExport, Kind, Key);
    FirstLineEntry = facts.firstLineEntry;
    LastLineEntry = facts.lastLineEntry;
    Currency = facts.docOwnCurrency;
    Account = facts.docOwnAccount;
    return facts.lineCount;
}

// Collects what the template functions need into one object, which is later passed to
// CallTemplateFunction. The currency, account and rates come from the caller; the tax numbers and
// own accounts come from whatever row the two queries stand on at this moment, so build the
// context after both are open and positioned.
data::TemplateFunctionContext TDBDataModule::TemplateFunctionContextFor(const QString& Currency,
                                                                        const QString& Account,
                                                                        const data::TaxRates& Rates,
                                                                        const QString& VatRate) const {
    data::TemplateFunctionContext c;
    c.currencyCode = Currency;
    c.accountNo = Account;
    c.rates = Rates;
    c.vatRate = VatRate;
    c.fullCurrency = FullCurrency;
    // The print query may be closed, empty or without this column; in each case firmTaxNumber
    // keeps its initial value.
    if (QueryPrintExport->isActive() && !QueryPrintExport->isEmpty())
        if (dataset::Field* tax = QueryPrintExport->findField(QStringLiteral("F_B_NALOG")))
            c.firmTaxNumber = tax->asString();
    if (MyFirmQuery->isActive() && !MyFirmQuery->isEmpty()) {
        // A column missing from the query gives an empty string here, so one absent field does not
        // stop the printing.
        auto text = [&](const QString& name) {
            dataset::Field* f = MyFirmQuery->findField(name);
            return f ? f->asString() : QString();
        };
        c.ownTaxNumber = text(QStringLiteral("M_NALOG"));
        for (int n = 1; n <= 3; ++n) {
            // The own firm's three accounts lie side by side in numbered columns: n = 2 with
            // "BANK" gives M_2BANK, stored in ownAccounts[1].
            auto column = [&](const char* suffix) { return QStringLiteral("M_%1%2").arg(n).arg(QLatin1String(suffix)); };
            c.ownAccounts[n - 1] = {text(column("ACCOUNT")), text(column("ACCOUNT2")), text(column("BANK")),
                                    text(column("MFO")), text(column("CURRENCY"))};
        }
    }
    return c;
}

QString TDBDataModule::CallTemplateFunction(QStringList* Log, const QString& Argument, const QString& FunctionName,
                                            const data::TemplateFunctionContext& Context) {
    return data::callTemplateFunction(Log, Argument, FunctionName, Context);
}

// Turns typed text into a value of the field's own type. Text that does not parse raises no error
// but becomes a default, so a caller that must reject bad input has to check it beforehand. A null
// data set or unknown field gives a default-constructed value.
db::Value TDBDataModule::TextToFieldVariant(dataset::DataSet* DataSet, const QString& FieldName, const QString& Text,
                                            int MaxLength) {
    dataset::Field* field = DataSet ? DataSet->findField(FieldName) : nullptr;
    if (!field)
        return {};
    switch (field->dataType()) {
    case dataset::FieldType::String:
        // The shorter of the two limits wins: size 20 with MaxLength 30 keeps 20 characters, size
        // 50 keeps 30, and a field reporting size 0 keeps 30.
        return db::Value(Text.left(std::min(field->size() > 0 ? field->size() : MaxLength, MaxLength)));
    case dataset::FieldType::Integer:
    case dataset::FieldType::AutoInc:
        return db::Value(std::int64_t(text::tryStrToInt(Text).value_or(0)));
    case dataset::FieldType::Float:
    case dataset::FieldType::Money:
        return db::Value(text::tryStrToFloat(Text, text::Locale::current().decimalSeparator).value_or(0.0));
    case dataset::FieldType::Date:
    case dataset::FieldType::DateTime:
        // An unreadable date becomes today, unlike the numbers, which fall back to 0.
        return db::Value(text::tryStrToDate(Text).value_or(os::today()));
    default:
        return db::Value(Text);
    }
}
