#pragma once

#include "documents/doceditorform.h"

class QCheckBox;

namespace ui {
class DBCheckBox;
class DBComboBox;
} // namespace ui

// The incoming tax invoice editor: one row of the NALOGIN table, a header without lines, its
// number typed as the supplier wrote it and its sums split from the gross total typed.
class TNalogInForm : public documents::DocEditorForm {
    Q_OBJECT
public:
    TNalogInForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);

    // The defaults of a new incoming invoice: no number, today as its date and its date of
    // shipment, the own firm's rates and rate code, no links.
    void InitNewNalogIn();
    // The pattern's load, then the VAT-payer mark from the card.
    void LoadDoc() override;

    // The chosen code's VAT percent ("+", "01", "02", "-"; the others keep it), then the totals.
    void VatRateCBExit();
    void RateQuestionBtnClick();
    void FirmsLookupCBExit();

    ui::DBCheckBox* DBCheckBoxVAT_Payer;
    ui::DBComboBox* VatRateCB;
    QPushButton* RateQuestionBtn;
    ui::DBEdit* OrderDBEdit;
    ui::DBComboBox* FormOfPaymentDBComboBox;
    ui::DBPickEdit* DateSellDBE;

private:
    void buildForm();
};
