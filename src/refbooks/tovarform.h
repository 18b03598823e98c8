#pragma once

#include "forms/columnmap.h"
#include "platform/dataset/dataset.h"
#include "platform/db/value.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class TDBDataModule;

namespace forms {
class Host;
}

namespace ui {
class Action;
class ActionList;
class DataGrid;
} // namespace ui

// "Товари (каталог)": the goods catalogue as a grid with an edit panel under it. Viewing, the panel
// follows the grid's current row; editing (New, Edit, Duplicate), the grid is disabled until Save or
// Cancel. Prices are conventional units without VAT, each for the quantity of its factor.
class TTovarForm : public QDialog {
    Q_OBJECT
public:
    TTovarForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);
    ~TTovarForm() override;

    void LoadTovarRecord();
    bool ValidateTovarCard();
    void SetEditLimits();
    void SetEditMode(bool Editing, bool Clear);
    void FindTovar();
    void TovarAfterScroll();
    void SNameEditExit();
    // Whether the item was written.
    bool SaveTovarActionExecute();
    void NewTovarActionExecute();
    void EditTovarActionExecute();
    void CancelTovarActionExecute();
    void DeleteTovarActionExecute();
    void DuplicateTovarActionExecute();
    // Runs the commands' update handlers, as the event loop does when it goes idle.
    void UpdateActions();

    bool IsNewMode = false;
    db::Value LoadedChangeDate;
    bool LocateOnClose = false;
    int LocateKey = 0;

    ui::DataGrid* TovarDBGrid;
    QLineEdit* FindEdit;
    QPushButton* btnAdvancedSearch;
    QLabel* PriceNoteLabel;
    QLineEdit* SNameEdit;
    QLineEdit* LNameEdit;
    QLineEdit* UnitsEdit;
    QComboBox* GroupCB;
    std::array<QLineEdit*, 5> PriceEdits;
    std::array<QLineEdit*, 5> FactorEdits;
    QLineEdit* User1Edit;
    QLineEdit* User2Edit;
    QPushButton* CloseBtn;
    QPushButton* HelpBtn;
    QStatusBar* StatusBar1;
    ui::ActionList* ActionList1;
    ui::Action* DuplicateTovarAction;
    ui::Action* NewTovarAction;
    ui::Action* EditTovarAction;
    ui::Action* DeleteTovarAction;
    ui::Action* SaveTovarAction;
    ui::Action* CancelTovarAction;

    void done(int result) override;
    void reject() override;

private:
    void buildForm();
    void createActions();
    bool editing() const;
    // The prices and factors as numbers; a text that reads as none is shown, its edit focused.
    bool readFigures(std::array<db::Value, 5>& prices, std::array<db::Value, 5>& factors);

    TDBDataModule& m_module;
    forms::Host& m_host;
    forms::ColumnMap m_columns;
    dataset::DataSet::Event m_foundAfterScroll;
    bool m_closed = false;
};
