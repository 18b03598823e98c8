#pragma once

#include "data/mainformaccess.h"
#include "data/workingcopytotals.h"

#include <QDate>
#include <QObject>

namespace dataset {
class MemoryDataSet;
}

// The data module: the database connection, every list query, the working copy of the document
// being edited and the loaded settings. One instance, created after the main window.
class TDBDataModule : public QObject {
    Q_OBJECT
public:
    explicit TDBDataModule(data::MainFormAccess& mainForm, QObject* parent = nullptr);
    ~TDBDataModule() override;

    data::MainFormAccess& MainForm() const { return m_mainForm; }

    // --- Document totals, tax and numbers. The working copy of the document being edited: its
    // header row and its lines. The tax rates are the document's own, passed by the caller, never
    // those of the document computed or printed before.
    dataset::MemoryDataSet* _DocDataSet;
    dataset::MemoryDataSet* _DocTDataSet;
    // Recomputes the working copy's lines and header sums; returns the total (two decimals).
    types::Money RecalcDocLines(const data::DocTotalColumns& Columns, bool IsCorrection);
    // Parts of a gross amount in the general number text, rounded to Digits decimals.
    static QString NetFromTotal(types::Money Total, int Digits, const data::TaxRates& Rates);
    static QString VatFromTotal(types::Money Total, int Digits, const data::TaxRates& Rates);
    static QString AdTaxFromTotal(types::Money Total, int Digits, const data::TaxRates& Rates);
    static QString DocVatPercentText(const data::TaxRates& Rates);
    static QString DocAdTaxPercentText(const data::TaxRates& Rates);
    static QString FormatMoney(const QString& CurrencyCode, types::Money Value);
    static QString FormatDocNumber(const QString& Number, const QString& Template, QDate Date);
    // --- end of document totals, tax and numbers

private:
    data::MainFormAccess& m_mainForm;
};

extern TDBDataModule* DBDataModule;
