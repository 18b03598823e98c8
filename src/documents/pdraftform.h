#pragma once

#include "platform/db/value.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class TDBDataModule;

namespace dataset {
class DataSet;
}

namespace forms {
class Host;
}

namespace ui {
class KeyPreview;
}

// The payment-order editor. Unlike the other editors it keeps no working copy: plain edits are
// filled from the current row of the payment-order list and written back by its own save. The
// receiver group (its look-ups, checks and offers to add to the books) lives in pdraftreceiver.cpp,
// the purpose text in pdraftpurpose.cpp.
class TPDraftForm : public QDialog {
    Q_OBJECT
public:
    TPDraftForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);
    ~TPDraftForm() override;

    bool IsNew = true;
    db::Value LoadedChangeTime;
    bool Saved = false;
    int SavedKey = 0;
    QString OwnMFO, OwnBank, OwnAccount, OwnAccount2, OwnCurrency;

    void LoadPDraft();
    bool ValidatePDraft();
    bool SavePDraft();
    // FormShow, then the modal run.
    int ShowModal();
    void FormShow();
    // The copy of a stored order: new, its marks cleared and disabled, the VAT box as the setting says.
    void PrepareCopy();

    // The VAT in an amount that includes it, at the own firm's rate: in cents, half to even.
    QString VatFromGross(const QString& totalText) const;

    // The receiver (pdraftreceiver.cpp).
    bool ShowReceiverFirm(int FirmKey);
    void ShowReceiverBank(const QString& MFO);
    void ShowReceiverAccount(int AccountKey);
    void SetReceiverFirmEditable(bool New);
    void SetReceiverAccountEditable(bool New);
    bool ReceiverComplete() const;
    void CodeEditExit();
    void AccountEditExit();
    void MFOEditExit();
    void ReceiverGBExit();
    void OpenFirmBtnClick();
    void SelectFirmBtnClick();
    void BitBtn2Click();
    // The firm and account keys the order stores: those the receiver group last took, while the
    // code and account edits still hold what they held then; else 0.
    int ReceiverFirmKey() const;
    int ReceiverAccountKey() const;

    // The purpose (pdraftpurpose.cpp).
    void BuildVatSentence();
    bool UpdateUsageCounters();
    QStringList UsageMemoLines() const;
    QStringList WrapUsage(bool WithVat) const;
    void AutoWrapUsage();
    void UsageMemoExit();
    // Enter in the memo: false when the line is refused (a fifth line).
    bool UsageMemoEnter();

    // Handlers.
    void MyAccountsCBChange();
    void DateToWords();
    void TotalEditExit();
    void VATValueEditExit();
    void rbPlusVATClick();
    void rbMinusVATClick();
    void DBLookupComboBoxTemplateCloseUp(int row);
    void SaveAsTemplateBtnClick();
    void CloseWithSaveBtnClick();
    void CloseWithoutSaveBtnClick();
    void BitBtn1Click();
    bool IsModified(bool Snapshot);

    void done(int result) override;

    QLineEdit* NumberEdit;
    QLineEdit* DateEdit;
    QLineEdit* DateWordsEdit;
    QGroupBox* ReceiverGB;
    QLineEdit* CodeEdit;
    QComboBox* FirmsLookupCB;
    QLineEdit* LNameEdit;
    QLineEdit* MFOEdit;
    QComboBox* BanksLookupCB;
    QLineEdit* AccountEdit;
    QLineEdit* BankEdit;
    QComboBox* AccountsLookupCB;
    QPushButton* SelectFirmBtn;
    QPushButton* OpenFirmBtn;
    QPushButton* BitBtn2;
    QLineEdit* TotalEdit;
    QLineEdit* TotalWordsEdit;
    QLineEdit* VATValueEdit;
    QRadioButton* rbPlusVAT;
    QRadioButton* rbMinusVAT;
    QPlainTextEdit* UsageMemo;
    QLineEdit* Usage5VATEdit;
    QCheckBox* UsageAddVatCB;
    QLabel* UsageNumLabel;
    QLabel* Num1Lbl;
    QLabel* Num2Lbl;
    QLabel* Num3Lbl;
    QLabel* Num4Lbl;
    QPlainTextEdit* NotesMemo;
    QCheckBox* BudgetPaymentCB;
    QCheckBox* PrintedCB;
    QCheckBox* ExportedCB;
    QComboBox* MyAccountsCB;
    QLabel* MyFirmNameLabel;
    QLabel* MyBankLabel;
    QComboBox* DBLookupComboBoxTemplate;
    QLabel* LabelTemplateName;
    QPushButton* CloseWithSaveBtn;
    QPushButton* CloseWithoutSaveBtn;
    QPushButton* SaveAsTemplateBtn;
    QPushButton* BitBtn1;
    QStatusBar* PDraftStatusBar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    QWidget* buildReceiverGroup();
    QWidget* buildPurposeGroup();
    void connectHandlers();
    void SetEditLimits();
    void fillOwnAccounts();
    void fillTemplates();
    void takeReceiverKeys(int firmKey, int accountKey);
    int markCount(QCheckBox* box, const char* column) const;
    void FormClose();

    TDBDataModule& m_module;
    forms::Host& m_host;
    ui::KeyPreview* m_keys = nullptr;
    QStringList m_snapshot;
    // The stored order's marks as loaded, kept by a save that keeps the box checked.
    int m_loadedPrinted = 0;
    int m_loadedExported = 0;
    // What the receiver group last took from the books and the code and account it showed then.
    int m_firmKey = 0;
    int m_accountKey = 0;
    QString m_firmCode;
    QString m_account;
    bool m_closed = false;
    bool m_showing = false;
};
