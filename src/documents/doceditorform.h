#pragma once

#include "documents/doceditor.h"

#include <QDialog>

class QComboBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace dataset {
class DataSource;
}

namespace forms {
class Host;
}

namespace ui {
class DataGrid;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class DBPickEdit;
class DBText;
class KeyPreview;
} // namespace ui

namespace documents {

// The window every document editor shares: the pattern of DocEditor with the controls it drives.
// The kind's form builds its controls (the members below it uses, named as the system names them;
// a kind without one leaves it null), then calls FormCreate. Created for one document, shown
// modally once, and closed: closing runs FormCloseQuery and FormClose.
class DocEditorForm : public QDialog, public DocEditor {
    Q_OBJECT
public:
    DocEditorForm(TDBDataModule& module, forms::Host& host, const EditorKind& kind, QWidget* parent = nullptr);
    ~DocEditorForm() override;

    forms::Host& Host() const { return m_host; }

    // The working copy's sources and the lists the controls show.
    dataset::DataSource* _DocDS;
    dataset::DataSource* _DocTDS;
    dataset::DataSource* FirmDS;
    dataset::DataSource* MyFirmDS;
    dataset::DataSource* FilesPrDS;

    // New: a header row inserted for the caller's defaults; Edit and Copy: LoadDoc.
    void InsertNewDoc();
    virtual void LoadDoc();
    bool ValidateDoc();
    bool SaveDoc();
    void SaveLines(int key);
    // A contract's application goods, deleted and written anew under the key.
    void SaveApplicationLines(int key);
    void PropagateOwnAccount(int key, const QString& account, const QString& currency);
    void ShowMasterDoc();
    // The documents of the document's firm for viewing, the kind word chosen.
    void SlaveDocsBtnClick(const QString& KindWord);
    // Each tab of ParamsPageControl whose memos hold text is highlighted, the others not.
    void UpdateNotesTab();
    // The own-account list locked while the document stands on a master.
    void UpdateAccountLock();

    // FormShow, then the modal run; returns ui::mrOk after a save, ui::mrCancel otherwise.
    int ShowModal();

    // The counterparty's VAT-payer mark (<prefix>VAT_PAYER) from its card (documents/vatpayer);
    // OK to its question opens the card as OpenFirmBtnClick does.
    void CheckVatPayer();

    // Handlers
    virtual void FormShow();
    void SaveBtnClick();
    void CloseWithoutSaveBtnClick();
    void AccountsCBChange();
    void ClearDocBtnClick();
    // The card of the chosen firm (else of the firm list's current row) as a chooser: Вибрати puts
    // the card's firm into the document.
    void OpenFirmBtnClick();
    // The firm picked in the advanced search over the firm list.
    void SelectFirmBtnClick();
    void TotalDBEExit();
    void RatesExit();
    void Panel1Exit();
    // The goods picker over this document's lines, with its rate and tax rates; then the totals.
    void SelectTovarBtnClick();
    void DeleteTovarBtnClick();
    void ClearTovarBtnClick();
    void DatePickClick(const char* column);
    void NotesDBMemoChange();
    void BitBtn2Click();

    // Closing: with OK, or unchanged, at once; else the question, Yes closing only after a save.
    void done(int result) override;

    // Controls the pattern drives.
    ui::DBEdit* NumberDBE = nullptr;
    ui::DBPickEdit* DateDBE = nullptr;
    QPushButton* SelectFirmBtn = nullptr;
    QGroupBox* MyFirmGB = nullptr;
    ui::DBText* MLNameDBText = nullptr;
    ui::DBText* MCodeDBText = nullptr;
    QPushButton* SelectTovarBtn = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    ui::DBText* TotalNetDBText = nullptr;
    ui::DBText* VatDBText = nullptr;
    ui::DBText* NrDBText = nullptr;
    QWidget* P1TabSheet = nullptr;
    ui::DBEdit* TotalDBE = nullptr;
    ui::DBEdit* VATDBE = nullptr;
    ui::DBEdit* NRDBE = nullptr;
    ui::DBLookupComboBox* FirmsLookupCB = nullptr;
    QPushButton* OpenFirmBtn = nullptr;
    ui::DBLookupComboBox* ShablonDBLookupComboBox = nullptr;
    QComboBox* AccountsCB = nullptr;
    QLabel* MBankDBText = nullptr;
    QWidget* Panel1 = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QPushButton* DeleteTovarBtn = nullptr;
    QPushButton* ClearTovarBtn = nullptr;
    QLabel* MasterDocLabelLabel = nullptr;
    QPushButton* ClearDocBtn = nullptr;
    QTabWidget* ParamsPageControl = nullptr;
    QWidget* NotesTabSheet = nullptr;
    ui::DBMemo* NotesDBMemo = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* CloseWithoutSaveBtn = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    // The pieces every editor shows alike (doceditorform_build.cpp), over the kind's columns; the
    // kind's form lays them out with its own controls before FormCreate.
    // Number, date (the picker on a click), firm with its search and card buttons.
    QHBoxLayout* BuildFirmRow();
    // "Документи": the firm's subordinate documents, the kind of kindWord chosen.
    QPushButton* BuildSlaveDocsButton(const QString& kindWord);
    QFormLayout* BuildRates();
    // The own firm with its code, account list and bank; the account list's caption given.
    QGroupBox* BuildOwnFirm(const QString& accountCaption = QStringLiteral("Р&ахунок"));
    // The goods buttons over the line grid.
    QWidget* BuildLinesPanel();
    // The rows a master document (a contract, an invoice) opens with: the firm row with the documents
    // button (kindWord chosen, the button returned), the rates beside the own firm, and the goods lines.
    QPushButton* BuildMasterHead(QVBoxLayout* root, const QString& kindWord);
    // The master's caption, label and unlink button as a row of the grid.
    void AddMasterRow(QGridLayout* grid, int row, const QString& title);
    // "Додаткові дані" (the kind's page) and "Примітки" with the notes.
    QTabWidget* BuildParams(QWidget* further);
    // Below the lines: the two tabs (the further data a grid on its page, the caption column
    // first) beside the sums, then the buttons and the status bar.
    void BuildLowerPart(QVBoxLayout* root, QGridLayout* further);
    // Net, VAT, advertising tax and the total one types.
    QGroupBox* BuildSums();
    // The template list (a kind with templates), save, cancel and help.
    QHBoxLayout* BuildButtons();
    QStatusBar* BuildStatusBar();

    // The working copy, the line grid, the templates, the own accounts and the handlers; run by
    // the kind's form once its controls exist.
    void FormCreate();
    // The window's keys, made by FormCreate.
    ui::KeyPreview& Keys() const { return *m_keys; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The rate the goods picker prices at: the main window's.
    virtual QString GoodsPickerKurs() const;

private:
    void FormClose();
    void fillAccounts();
    void writeRestOfSave(int key, bool stored);
    void saveLineSet(const data::DocLinesInfo& table, const std::vector<const char*>& columns,
                     const dataset::MemoryDataSet& lines, int key);

    forms::Host& m_host;
    ui::KeyPreview* m_keys = nullptr;
    QString m_masterText;
    bool m_closed = false;
};

} // namespace documents
