#pragma once

#include "documents/doceditorform.h"

namespace ui {
class DBComboBox;
}

// The waybill and act editor: one row of the RASHOD table with its lines, in a modal window.
// Waybills and acts are one kind; the template chosen makes the row the one or the other.
class TRashodForm : public documents::DocEditorForm {
    Q_OBJECT
public:
    TRashodForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);

    // The defaults of a new waybill, for New and Copy: the next number of the own firm's counter,
    // today as its date and the power of attorney's, the own firm's rates, the only template of
    // both kinds, no master.
    void InitNewRashod();

    QGroupBox* DovGroupBox;
    ui::DBEdit* DovNameDBEdit;
    ui::DBEdit* DovNumDBEdit;
    ui::DBPickEdit* DovDateDBEdit;
    ui::DBComboBox* TermsOfSaleDBComboBox;
    ui::DBEdit* OrderDBEdit;

private:
    void buildForm();
};
