#pragma once

#include "forms/columnmap.h"
#include "forms/recorddialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace dataset {
class DataSource;
class MemoryDataSet;
} // namespace dataset

namespace ui {
class DBLookupComboBox;
}

// "Рахунок фірми ": one bank account of the counterparty current in the firm list. The bank's name
// comes from the registry by its code (MFO), typed or picked in the list beside it. The account
// is written by its key, so older data holding one number twice for a firm stays as it is.
class TFirmAccountForm : public forms::RecordDialog {
    Q_OBJECT
public:
    TFirmAccountForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);

    void SetEditLimits();
    void LoadAccountRecord();
    bool ValidateAccountCard();
    void SaveBtnClick();
    void MFOEditExit();
    void DBLookupComboBoxBanksDropDown();
    void DBLookupComboBoxBanksCloseUp();

    QLineEdit* MFOEdit;
    QLineEdit* BankEdit;
    QLineEdit* AccountEdit;
    QLineEdit* SNameAccountEdit;
    QComboBox* CurrCB;
    ui::DBLookupComboBox* DBLookupComboBoxBanks;
    QPushButton* SaveBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // The bank code the registry stood on when its list was opened.
    QString DropDownMFO;

protected:
    void save() override { SaveBtnClick(); }

private:
    bool accountAccepted(const QString& account);
    // The list shows the bank of the code.
    void showPickedBank(const QString& code);

    forms::ColumnMap m_columns;
    dataset::DataSource* m_banks;
    dataset::MemoryDataSet* m_pickedBank;
    int m_key = 0;
    QString m_loadedAccount;
};
