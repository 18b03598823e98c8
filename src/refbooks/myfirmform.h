#pragma once

#include "forms/columnmap.h"
#include "forms/recorddialog.h"
#include "platform/dataset/dataset.h"

#include <QStringList>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace dataset {
class DataSource;
}

namespace ui {
class Action;
class ActionList;
class DataGrid;
} // namespace ui

// "Наша фірма (реквізити)": the own firms as a list beside the card of the current one, with its
// template list on a second tab. The book works on the data module's MyFirmQuery, whose current
// row is the program's own firm: scrolling the list switches it. Closing reopens the journals at
// their stored positions when the own firm changed.
class TMyFirmForm : public forms::RecordDialog {
    Q_OBJECT
public:
    TMyFirmForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);
    ~TMyFirmForm() override;

    void SetEditLimits();
    void SetEditMode(bool Editing, bool Clear);
    void LoadMyFirmRecord();
    void FillNewFirmDefaults();
    bool ValidateMyFirmCard();
    void ChooseTemplateFolder();
    // Writes the defaults over the firm's template rows in a write of their own; a failure is rolled
    // back and shown once, and the list shows what was stored before.
    void CreateDefaultTemplates(int FirmKey);
    // Copies the current own firm's template rows to another firm inside the write the caller holds.
    void CopyTemplates(int SourceFirmKey, int NewFirmKey);

    void NewMyFirmActionExecute();
    void EditMyFirmActionExecute();
    void DuplicateMyFirmActionExecute();
    void DeleteMyFirmActionExecute();
    // True when the card was written.
    bool SaveMyFirmActionExecute();
    void CancelMyFirmActionExecute();
    void RateQuestionBtnClick();
    void VatRateCBCloseUp();

    void NewTemplateActionExecute();
    void EditTemplateActionExecute();
    void DeleteTemplateActionExecute();
    void CreateDefsActionExecute();

    // Runs the commands' update handlers, as the event loop does when it goes idle.
    void UpdateActions();
    bool isEditing() const;

    bool IsDuplicating = false;
    int OpenedFirmKey = 0;
    dataset::DataSet::Event SavedAfterScroll;
    bool VatWasSet = false;
    bool AdTaxWasSet = false;

    ui::DataGrid* MyFirmDBGrid;
    QTabWidget* PageControl1;
    QWidget* TabSheetMain;
    QWidget* TabSheetTemplates;
    QLineEdit* SNameEdit;
    QLineEdit* LNameEdit;
    QLineEdit* CodeEdit;
    QLineEdit* NalogEdit;
    QLineEdit* SvidNoEdit;
    QLineEdit* BAddrEdit;
    QLineEdit* BTelEdit;
    QLineEdit* BDirEdit;
    QLineEdit* BBuchEdit;
    QGroupBox* TaxesGB;
    QComboBox* VatRateCB;
    QLineEdit* VATEdit;
    QLineEdit* NREdit;
    QPushButton* RateQuestionBtn;
    QTabWidget* AccountsPages;
    QLineEdit* MFOEdit[3];
    QLineEdit* BankEdit[3];
    QLineEdit* AccountEdit[3];
    QLineEdit* InnerAccountEdit[3];
    QComboBox* CurrCB[3];
    QTabWidget* NumbersPages;
    QLineEdit* KursEdit;
    QLineEdit* LastPDraftEdit;
    QLineEdit* LastDogEdit;
    QLineEdit* LastSchetEdit;
    QLineEdit* LastRashodEdit;
    QLineEdit* LastNalogEdit;
    QLineEdit* LastVypiskaEdit;
    QLineEdit* LastActEdit;
    QComboBox* NumPDraftCB;
    QComboBox* NumDogCB;
    QComboBox* NumSchetCB;
    QComboBox* NumRashodCB;
    QComboBox* NumNalogCB;
    QComboBox* NumVypiskaCB;
    QComboBox* NumActCB;
    QLineEdit* TemplatesDirEdit;
    QLineEdit* DocsDirEdit;
    ui::DataGrid* TemplatesDBGrid;
    QStatusBar* MyFirmStatusBar;
    QPushButton* btnSaveAndClose;
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;

    ui::ActionList* ActionList1;
    ui::Action* NewMyFirmAction;
    ui::Action* EditMyFirmAction;
    ui::Action* DuplicateMyFirmAction;
    ui::Action* DeleteMyFirmAction;
    ui::Action* SaveMyFirmAction;
    ui::Action* CancelMyFirmAction;
    ui::Action* NewTemplateAction;
    ui::Action* EditTemplateAction;
    ui::Action* DeleteTemplateAction;
    ui::Action* CreateDefsAction;

    // The data source of the own-firm list, for the template dialog's label.
    dataset::DataSource* MyFirmDS;

protected:
    void save() override { SaveMyFirmActionExecute(); }
    void done(int result) override;
    void reject() override;

private:
    void buildActions();
    QWidget* buildRequisites();
    QWidget* buildTemplatesTab();
    void connectLeavingChecks();
    void installAfterScrollHook();
    void restoreAfterScroll();
    void closeBook();
    void FormClose();

    void SNameEditExit();
    void CodeEditExit();
    void AccountEditExit(int page);
    void MFOEditExit(int page);
    void NumPDraftCBExit();
    void TaxesGBEnter();
    void TaxesGBExit();
    void pickFolder(QLineEdit* edit, const QString& caption);

    QString currentFirmText(const char* column) const;
    int currentFirmKey() const;
    bool cardNumbersValid();
    bool strictChecksPass();
    void focusOnPage(QWidget* control);
    QStringList cardSnapshot() const;
    void runTemplateDialog(bool isNew);

    forms::ColumnMap m_columns;
    std::vector<std::pair<QLineEdit*, const char*>> m_counters; // last-number edits and their columns
    QStringList m_loadedCounters;
    QStringList m_editStart;
    bool m_closed = false;
    bool m_inTaxes = false;
};
