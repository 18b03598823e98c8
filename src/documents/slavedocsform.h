#pragma once

#include "data/keylist.h"
#include "data/slavedocs.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;
class TDBDataModule;

namespace dataset {
class DataSet;
}

namespace forms {
class Host;
}

namespace ui {
class Action;
class ActionList;
} // namespace ui

// "Підлеглі документи": the documents that depend on the masters chosen in a journal (firms,
// contracts or invoices), of every own firm. A row's fields can be shown; from the main window a
// document of the current own firm can also be found in its journal or opened in its editor, and
// any document deleted.
class TSlaveDocsForm : public QDialog {
    Q_OBJECT
public:
    // The main window's commands run Open's Edit command; none (from an editor) offers Show only.
    TSlaveDocsForm(TDBDataModule& module, forms::Host& host, ui::ActionList* mainActions, QWidget* parent = nullptr);

    // Set by the opener: the masters' list (the firm, contract or invoice list), their keys, and
    // whether Open, Go and Delete may be used.
    dataset::DataSet* MasterDataSet = nullptr;
    data::KeyList MasterKeys;
    bool AllowActions = false;

    // The list for the kind word ("всі" or a text that is no kind word: every kind).
    void ShowSlaveDocs(const QString& KindText);
    void BuildSlaveList(const QString& KindFilter);
    void ShowDocFields(int Key, const QString& KindWord);
    void DoOnSlaveDoc(bool Open, bool Go, bool Delete);
    // Runs the commands' update handlers, as the event loop does when it goes idle.
    void UpdateActions();
    // The listed documents, in the grid's order.
    const std::vector<data::SlaveDocRow>& SlaveRows() const { return m_rows; }

    QComboBox* SlaveDocsCB;
    QLabel* Animate1;
    QTabWidget* PageControl1;
    QWidget* ListTabSheet;
    QWidget* ViewTabSheet;
    QTableWidget* ListStringGrid;
    QTableWidget* ValueListEditor1;
    ui::ActionList* ActionList1;
    ui::Action* SlaveDocsActionShow;
    ui::Action* SlaveDocsActionOpen;
    ui::Action* SlaveDocsActionGo;
    ui::Action* SlaveDocsActionDelete;
    QPushButton* ShowBtn;
    QPushButton* OpenBtn;
    QPushButton* GoBtn;
    QPushButton* DelBtn;
    QPushButton* ExitBtn;
    QPushButton* HelpBtn;

private:
    void createActions();
    const data::SlaveDocRow* currentRow() const;
    bool isCurrentOwnFirm(const data::SlaveDocRow& row) const;
    // Locates the document in its journal and puts that journal forward; false when the journal
    // does not hold it (a document before the start date, or of another own firm).
    bool goToDocument(const data::SlaveDocRow& row);

    TDBDataModule& m_module;
    forms::Host& m_host;
    ui::ActionList* m_mainActions;
    std::vector<data::SlaveDocRow> m_rows;
};
