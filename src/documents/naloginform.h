#pragma once

#include "documents/taxinvoiceform.h"

// The incoming tax invoice editor: one row of the NALOGIN table, a header without lines, its
// number typed as the supplier wrote it and its sums split from the gross total typed.
class TNalogInForm : public documents::TaxInvoiceForm {
    Q_OBJECT
public:
    TNalogInForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);

    // The defaults of a new incoming invoice: no number, today as its date and its date of
    // shipment, the own firm's rates and rate code, no links.
    void InitNewNalogIn();

private:
    void buildForm();
};
