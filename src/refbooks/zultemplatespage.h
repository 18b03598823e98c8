#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class TDBDataModule;

namespace forms {
class Host;
}

namespace ui {
class Action;
class ActionList;
class DataGrid;
} // namespace ui

// The page "Заявка" of the program settings: the exhibition-application templates with their
// default goods lines, their commands, and the list of the template fields of the application's
// Word file. The settings dialog takes it in as its page; shown alone it is a small window.
class ZulTemplatesPage : public QWidget {
    Q_OBJECT
public:
    ZulTemplatesPage(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);

    void NewZULdef1ActionExecute();
    void EditZULdef1ActionExecute();
    void DeleteZULdef1ActionExecute();
    void NewZULdef2ActionExecute();
    void EditZULdef2ActionExecute();
    void DeleteZULdef2ActionExecute();
    // "_" + the alias of the clicked line + "_" on the clipboard, a marker for the Word file.
    void ZULfieldsListBoxDblClick();
    // Runs the commands' update handlers, as the event loop does when it goes idle.
    void UpdateActions();

    ui::DataGrid* ZULdef1DBGrid;
    ui::DataGrid* ZULdef2DBGrid;
    QListWidget* ZULfieldsListBox;
    QLabel* ZULdef2Label;
    ui::ActionList* ActionList1;
    ui::Action* NewZULdef1Action;
    ui::Action* EditZULdef1Action;
    ui::Action* DeleteZULdef1Action;
    ui::Action* NewZULdef2Action;
    ui::Action* EditZULdef2Action;
    ui::Action* DeleteZULdef2Action;

private:
    void bindActions();
    void editOnDoubleClick(ui::DataGrid* grid, ui::Action* edit);
    void runTemplateDialog(bool isNew);
    void runLineDialog(bool isNew);

    TDBDataModule& m_module;
    forms::Host& m_host;
};
