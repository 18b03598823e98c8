#pragma once

#include "forms/columnmap.h"
#include "forms/recorddialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Подія з фірмою": one dated contact event of the counterparty current in the firm list.
class TFirmHisForm : public forms::RecordDialog {
    Q_OBJECT
public:
    TFirmHisForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);

    void SetEditLimits();
    void LoadHisRecord();
    bool ValidateHisCard();
    void SaveBtnClick();
    void DateEditClick();

    QLineEdit* DateEdit;
    QLineEdit* ShortEdit;
    QPlainTextEdit* LongMemo;
    QPushButton* SaveBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

protected:
    void save() override { SaveBtnClick(); }

private:
    forms::ColumnMap m_columns;
    int m_key = 0;
};
