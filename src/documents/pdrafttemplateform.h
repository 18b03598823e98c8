#pragma once

#include "platform/dataset/dataset.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QCheckBox;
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

// "Шаблони "Платіжних доручень"": the book of payment-order templates, a list of names beside the
// chosen template. Browsing, the template follows the list; editing (New, Edit), the list is
// disabled until Save or Cancel. The payment-order editor drives New and Save on a form it never
// shows.
class TPDraftTemplateForm : public QDialog {
    Q_OBJECT
public:
    TPDraftTemplateForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);
    ~TPDraftTemplateForm() override;

    bool IsNewTemplate = false;

    void SetEditLimits();
    void SetEditMode(bool Editing, bool Clear);
    void ShowCurrentTemplate();
    void NewTemplateActionExecute();
    void EditTemplateActionExecute();
    // Whether the template was written.
    bool SaveTemplateActionExecute();
    void CancelTemplateActionExecute();
    void DeleteTemplateActionExecute();
    // The receiver firm and its account of the template being edited (0: none).
    void SetReceiver(int firmKey, int accountKey);
    int ReceiverFirmKey() const;
    int ReceiverAccountKey() const;
    // Runs the commands' update handlers, as the event loop does when it goes idle.
    void UpdateActions();

    ui::DataGrid* DBGrid1;
    QLineEdit* SNameEdit;
    QComboBox* CompanyDBLookupComboBox;
    QLabel* CompanyNameLabel;
    QComboBox* AccountDBLookupComboBox;
    QLabel* AccountLabel;
    std::array<QLineEdit*, 4> UsageEdits;
    QCheckBox* BudgetPaymentCB;
    QPushButton* CloseBtn;
    QPushButton* BitBtn1;
    QStatusBar* StatusBar1;
    ui::ActionList* ActionList1;
    ui::Action* NewTemplateAction;
    ui::Action* EditTemplateAction;
    ui::Action* DeleteTemplateAction;
    ui::Action* SaveTemplateAction;
    ui::Action* CancelTemplateAction;

    void done(int result) override;
    void reject() override;

private:
    void buildForm();
    void createActions();
    bool editing() const;
    bool listFilled() const;
    // The firm look-up's choice: that firm's accounts in the account look-up.
    void CompanyChanged();
    void fillAccounts(int firmKey);
    void showChosenNames();
    QStringList selectedNames() const;

    TDBDataModule& m_module;
    forms::Host& m_host;
    dataset::DataSet::Event m_listAfterScroll;
    bool m_closed = false;
};
