#pragma once

#include <QDialog>

class QPushButton;
class TDBDataModule;

namespace forms {
class Host;
}

namespace ui {
class Action;
class ActionList;
class DataGrid;
} // namespace ui

// "Банки України": the bank registry as a list, with its commands (new, edit, delete of the
// selected banks, clearing the whole registry). Run modally; Exit (Esc) ends it with OK.
class TBanksForm : public QDialog {
    Q_OBJECT
public:
    TBanksForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);

    void NewBankActionExecute();
    void EditBankActionExecute();
    void DeleteBankActionExecute();
    void ClearBanksActionExecute();
    void DBGrid1DblClick();
    // Runs the commands' update handlers, as the event loop does when it goes idle.
    void UpdateActions();

    ui::DataGrid* DBGrid1;
    ui::ActionList* ActionList1;
    ui::Action* NewBankAction;
    ui::Action* EditBankAction;
    ui::Action* DeleteBankAction;
    ui::Action* ClearBanksAction;
    QPushButton* btnExit;
    QPushButton* HelpBtn;

    void reject() override;

private:
    void runBankDialog(bool isNew);

    TDBDataModule& m_module;
    forms::Host& m_host;
};
