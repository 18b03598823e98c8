#include "data/dbdatamodule.h"

#include "data/docnumberformat.h"
#include "data/doctotaltexts.h"
#include "platform/dataset/memorydataset.h"

TDBDataModule* DBDataModule = nullptr;

TDBDataModule::TDBDataModule(data::MainFormAccess& mainForm, QObject* parent)
    : QObject(parent), m_mainForm(mainForm)
{
    _DocDataSet = new dataset::MemoryDataSet(this);
    _DocDataSet->setObjectName(QStringLiteral("_DocDataSet"));
    _DocTDataSet = new dataset::MemoryDataSet(this);
    _DocTDataSet->setObjectName(QStringLiteral("_DocTDataSet"));
    DBDataModule = this;
}

TDBDataModule::~TDBDataModule()
{
    if (DBDataModule == this)
        DBDataModule = nullptr;
}

// --- Document totals, tax and numbers

types::Money TDBDataModule::RecalcDocLines(const data::DocTotalColumns& Columns, bool IsCorrection)
{
    return data::recalcWorkingCopy(*_DocDataSet, *_DocTDataSet, Columns,
                                   IsCorrection ? data::DocLineMode::Correction : data::DocLineMode::Ordinary);
}

QString TDBDataModule::NetFromTotal(types::Money Total, int Digits, const data::TaxRates& Rates)
{
    return data::totalPartText(Total, Digits, Rates, data::TotalPart::Net);
}

QString TDBDataModule::VatFromTotal(types::Money Total, int Digits, const data::TaxRates& Rates)
{
    return data::totalPartText(Total, Digits, Rates, data::TotalPart::Vat);
}

QString TDBDataModule::AdTaxFromTotal(types::Money Total, int Digits, const data::TaxRates& Rates)
{
    return data::totalPartText(Total, Digits, Rates, data::TotalPart::AdTax);
}

QString TDBDataModule::DocVatPercentText(const data::TaxRates& Rates)
{
    return data::percentText(Rates.vatPercent);
}

QString TDBDataModule::DocAdTaxPercentText(const data::TaxRates& Rates)
{
    return data::percentText(Rates.adTaxPercent);
}

QString TDBDataModule::FormatMoney(const QString& CurrencyCode, types::Money Value)
{
    return data::formatMoney(CurrencyCode, Value);
}

QString TDBDataModule::FormatDocNumber(const QString& Number, const QString& Template, QDate Date)
{
    return data::formatDocNumber(Number, Template, Date);
}
