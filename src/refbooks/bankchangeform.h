#pragma once

#include "forms/columnmap.h"
#include "forms/recorddialog.h"

class QLineEdit;
class QPushButton;

// "Банк України": one bank of the registry, keyed by its code (MFO), which may change. Banks have
// no change time: an update that finds no row means another user deleted the bank meanwhile.
class TBankChangeForm : public forms::RecordDialog {
    Q_OBJECT
public:
    TBankChangeForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);

    void SetEditLimits();
    void LoadBankRecord();
    bool ValidateBankCard();
    void SaveBtnClick();

    QLineEdit* MFOEdit;
    QLineEdit* BankEdit;
    QPushButton* SaveBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

protected:
    void save() override { SaveBtnClick(); }

private:
    enum class Write { Saved, CodeTaken, Missing };
    Write writeBank(bool insert, const QString& code, const QString& name);
    void locateBank(const QString& code);

    forms::ColumnMap m_columns;
    QString m_loadedCode;
};
