#pragma once

#include "forms/columnmap.h"
#include "forms/recorddialog.h"
#include "platform/dataset/dataset.h"

#include <map>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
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
class DBNavigator;
class DBText;
} // namespace ui

// "Картка фірми": one counterparty with its bank accounts and its contact history. It works on
// the firm list's current row, stays open after a save, keeps a snapshot of its texts to ask
// before unsaved changes are lost, and moves through the list with its navigator. Its save also
// runs unseen: a caller fills the names and the code and clicks Save.
class TFirmsForm : public forms::RecordDialog {
    Q_OBJECT
public:
    TFirmsForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);
    ~TFirmsForm() override;

    void LoadFirmRecord();
    void ClearFirmCard();
    // Whether the card was saved.
    bool SaveFirmCard();
    bool ValidateFirmCard();
    QString BuildRequisitesText();
    // Snapshot true: keeps the card's texts and returns false; false: whether any text differs.
    bool SnapshotOrCompare(bool Snapshot);
    void FirmAfterScroll();
    // The card as the document editors' firm chooser: its Close button reads "Вибрати" and ends with OK.
    void SetChooserMode();

    void NewAccountActionExecute();
    void EditAccountActionExecute();
    void DeleteAccountActionExecute();
    void NewHisActionExecute();
    void EditHisActionExecute();
    void DeleteHisActionExecute();
    void NewFirmBtnClick();
    void SendEmail1BtnClick();
    // Another firm of the book picked in the advanced search; the card then shows it.
    void FindFirmBtnClick();
    void CreateFullBuchDataBtnClick();
    void CallDateEditClick();
    void CodeEditExit();
    void SNameEditExit();
    void LNameEditExit();
    void Email1EditExit();
    void UpdateActions();

    QLineEdit* SNameEdit;
    QLineEdit* LNameEdit;
    QTabWidget* PageControl1;
    QWidget* CardTabSheet;
    QWidget* Buch1TabSheet;
    QWidget* Buch2TabSheet;
    QWidget* CallTabSheet;
    QWidget* HistoryTabSheet;
    QPlainTextEdit* AddressMemo;
    QComboBox* GroupCB;
    QLineEdit* Contact1Edit;
    QLineEdit* Tel1Edit;
    QLineEdit* Mobile1Edit;
    QLineEdit* Email1Edit;
    QPushButton* SendEmail1Btn;
    QLineEdit* CodeEdit;
    QLineEdit* NalogEdit;
    QLineEdit* SvidNoEdit;
    QLineEdit* BAddrEdit;
    QLineEdit* BTelEdit;
    QLineEdit* BDirEdit;
    QLineEdit* BBuchEdit;
    ui::DataGrid* AccountsDBGrid;
    QPushButton* CreateFullBuchDataBtn2;
    QLineEdit* NalogSystemEdit;
    QLineEdit* UstavEdit;
    QLineEdit* F1Edit;
    QLineEdit* F2Edit;
    QLineEdit* F3Edit;
    QPlainTextEdit* FullBuchDataMemo;
    QPushButton* CreateFullBuchDataBtn;
    QLineEdit* CallDateEdit;
    QPushButton* ClearDateBtn;
    QLineEdit* CallTxtEdit;
    QPlainTextEdit* NotesMemo;
    ui::DataGrid* HisDBGrid;
    ui::DBText* HisLongText;
    ui::DBNavigator* DBNavigator1;
    QToolButton* NewFirmBtn;
    QToolButton* FindFirmBtn;
    QPushButton* SaveBtn;
    QPushButton* CloseBtn;
    QPushButton* HelpBtn;
    QStatusBar* FirmStatusBar;
    ui::ActionList* ActionList1;
    ui::Action* NewAccountAction;
    ui::Action* EditAccountAction;
    ui::Action* DeleteAccountAction;
    ui::Action* NewHisAction;
    ui::Action* EditHisAction;
    ui::Action* DeleteHisAction;

    // "<control name>" to its text, as last loaded or saved; the group is not part of it.
    std::map<QString, QString> ChangeSnapshot;

    void reject() override;
    void done(int result) override;

protected:
    void save() override { SaveFirmCard(); }
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    QWidget* buildCardTab();
    QWidget* buildBuch1Tab();
    QWidget* buildBuch2Tab();
    QWidget* buildCallTab();
    QWidget* buildHistoryTab();
    void createActions();
    void openOnEnter(ui::DataGrid* grid, ui::Action* edit);
    void mapColumns();
    // Asks before unsaved changes are lost: true when the card may leave the firm.
    bool confirmLeave();
    bool codeAccepted(bool strict);
    std::map<QString, QString> cardTexts() const;

    forms::ColumnMap m_columns;
    QList<QWidget*> m_snapshotControls;
    dataset::DataSource* m_hisSource;
    dataset::DataSet::Event m_foundAfterScroll;
    bool m_chooser = false;
    bool m_closing = false;
};
