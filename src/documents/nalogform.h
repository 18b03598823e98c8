#pragma once

#include "documents/taxinvoiceform.h"

class QGroupBox;

namespace ui {
class DBText;
}

// The tax invoice editor: one tax invoice of the NALOG table with its lines, or a correction of
// one (N_K_NALOG_KEY holds the corrected invoice's key, the lines carry the changes of quantity
// and price), in a modal window.
class TNalogForm : public documents::TaxInvoiceForm {
    Q_OBJECT
public:
    TNalogForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);

    // The defaults of a new tax invoice, for New and Copy: the next number of the own firm's
    // counter, today as the date and the sale date, the own firm's rates, the only template, no
    // master. A copy of a correction stays a correction of the same invoice: it keeps its number
    // (the corrected one's + "-К"), draws none, and its template is among the correction templates.
    void InitNewNalog();
    // The working copy, loaded from a tax invoice, becomes a new correction of it: its key, number,
    // date, total and VAT in the N_K_ columns, the number + "-К", today, the only correction
    // template (else none); the firm, texts, rates, masters and lines stay the invoice's.
    void MakeCorrection();

    // A correction first switches to its mode: the correction templates, the fourteen line columns,
    // the correction group in place of the own firm, the header it may not change locked.
    void FormShow() override;

    // Handlers
    // The journal goes to the corrected tax invoice and the editor closes as Cancel does; else
    // "Податкова не знайдена!".
    void LocateMasterNalogBtnClick();

    QGroupBox* KoregGB;
    ui::DBText* KOrderDBText;
    ui::DBText* KDateDBText;
    ui::DBText* KTotalDBText;
    ui::DBText* KVatDBText;
    QPushButton* LocateMasterNalogBtn;

private:
    void buildForm();
    QWidget* buildCorrectionGroup();
    void useCorrectionTemplates();
    void setCorrectionMode();

    bool m_correctionTemplates = false;
};
