#pragma once

#include "documents/doceditorform.h"

// The invoice editor: one invoice of the SCHET table with its lines, in a modal window.
class TSchetForm : public documents::DocEditorForm {
    Q_OBJECT
public:
    TSchetForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);

    // The defaults of a new invoice, for New and Copy: the next number of the own firm's counter,
    // today, the due date, the own firm's rates, the only template, no contract, counters 0.
    void InitNewSchet();

    QPushButton* SlaveDocsBtn;
    ui::DBPickEdit* ValidDateDBE;
    ui::DBEdit* DogOtherDBEdit;

private:
    void buildForm();
};
