#pragma once

#include "documents/doceditorform.h"

#include <QStringList>

namespace ui {
class DBCheckBox;
class DBComboBox;
} // namespace ui

namespace documents {

// What the issued and the incoming tax invoice editors share beyond the pattern: the
// counterparty's VAT-payer mark from its card, the VAT-rate code with its "?" button, and the
// order, the form of payment and the date of shipment on the further-data page. The kind's
// columns are <prefix>VAT_PAYER, VAT_RATE, ORDER_TEXT, TERMS and DDATE_SELL.
class TaxInvoiceForm : public DocEditorForm {
    Q_OBJECT
public:
    TaxInvoiceForm(TDBDataModule& module, forms::Host& host, const EditorKind& kind, QStringList rateCodes,
                   QWidget* parent = nullptr);

    // As every editor loads, then the counterparty's VAT-payer mark.
    void LoadDoc() override;

    // Handlers
    // The chosen code's VAT percent (documents/vatratecodes), then the totals.
    void VatRateCBExit();
    void RateQuestionBtnClick();
    void FirmsLookupCBExit();

    ui::DBCheckBox* DBCheckBoxVAT_Payer = nullptr;
    ui::DBComboBox* VatRateCB = nullptr;
    QPushButton* RateQuestionBtn = nullptr;
    ui::DBEdit* OrderDBEdit = nullptr;
    ui::DBComboBox* FormOfPaymentDBComboBox = nullptr;
    ui::DBPickEdit* DateSellDBE = nullptr;

protected:
    // The rates with the rate code, its "?" and the VAT-payer mark; built after BuildFirmRow, whose
    // firm, once left, is checked for the mark.
    QFormLayout* BuildTaxRates();
    // The further data's first three rows: the order, the form of payment, the date of shipment.
    void AddPaymentRows(QGridLayout* further);

private:
    QStringList m_rateCodes;
};

} // namespace documents
