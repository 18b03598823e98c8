/*
 * Shows the application templates, the default goods lines and a list of report fields on one
 * page, with commands to add, edit and delete rows. The grids share the data module's two queries
 * with the dialogs: an edit opens a dialog over the current row, and the dialog writes and reopens
 * its query itself, while deletes go through deleteRows. Whether a command is enabled is worked
 * out in the update handlers set by bindActions. The actions must exist before the toolbar is
 * built, and the handlers before the first update at the end of the constructor.
 */
#include "refbooks/zultemplatespage.h"

#include "data/dbdatamodule.h"
#include "data/reportvariables.h"
#include "forms/host.h"
#include "forms/rowdelete.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/hint.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/reportederror.h"
#include "platform/ui/toolbar.h"
#include "refbooks/dialogwidgets.h"
#include "refbooks/zuldef1form.h"
#include "refbooks/zuldef2form.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace refbooks;

namespace {

ui::Action* command(ui::ActionList& list, const char* name, const char* caption)
{
    return list.add(name, caption, caption, "", "ZUL");
}

// Each button takes its text, enabled state and click from the action, so enabling the action is
// enough to enable the button.
void addButtons(ui::ToolBar* bar, std::initializer_list<ui::Action*> actions)
{
    for (ui::Action* action : actions) {
        QToolButton* button = commandButton(bar);
        button->setDefaultAction(action);
        bar->addWidget(button);
    }
}

// The keys and short names of the grid's rows, the question naming them, and, on Yes, one write
// of the statements over the keys; the list is read again whatever came of it.
void deleteRows(TDBDataModule& module, forms::Host& host, ui::DataGrid* grid, const char* prefix,
                const std::vector<data::KeyStatement>& statements, dataset::QueryDataSet* list)
{
    // These go in as column names, such as "ZULD1_KEY_ID" for the prefix "ZULD1_", and come back
    // holding the selected rows' values.
    QString keys = QString::fromLatin1(prefix) + QStringLiteral("KEY_ID");
    QString names = QString::fromLatin1(prefix) + QStringLiteral("SNAME");
    host.GetSelectedValues(grid, keys, names);
    if (ui::MessageDlg(QStringLiteral("Стерти шаблон(и): ") + forms::shortenedNames(names) + u'?', ui::mtConfirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    try {
        // The whole list of statements goes in a single call, so what must vanish together is not
        // split over separate writes.
        module.ExecUpdateForKeys(statements, forms::keyListOf(keys));
    } catch (const std::exception& e) {
        // Shown once by the write path; nothing was deleted.
        if (!ui::isReported(e))
            throw;
    }
    module.ReopenDataSet(true, list);
}

} // namespace

ZulTemplatesPage::ZulTemplatesPage(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : QWidget(parent), ZULdef1DBGrid(named(new ui::DataGrid(this), QStringLiteral("ZULdef1DBGrid"))),
      ZULdef2DBGrid(named(new ui::DataGrid(this), QStringLiteral("ZULdef2DBGrid"))),
      ZULfieldsListBox(named(new QListWidget(this), QStringLiteral("ZULfieldsListBox"))),
      ZULdef2Label(new QLabel(QStringLiteral("Товари за умовчанням  "), this)),
      ActionList1(named(new ui::ActionList(this), QStringLiteral("ActionList1"))),
      NewZULdef1Action(command(*ActionList1, "NewZULdef1Action", "Новий")),
      EditZULdef1Action(command(*ActionList1, "EditZULdef1Action", "Редагувати")),
      DeleteZULdef1Action(command(*ActionList1, "DeleteZULdef1Action", "Стерти")),
      NewZULdef2Action(command(*ActionList1, "NewZULdef2Action", "Новий")),
      EditZULdef2Action(command(*ActionList1, "EditZULdef2Action", "Редагувати")),
      DeleteZULdef2Action(command(*ActionList1, "DeleteZULdef2Action", "Стерти")),
      m_module(module), m_host(host)
{
    setObjectName(QStringLiteral("TabSheetZUL"));
    setWindowTitle(QStringLiteral("Заявка"));
    ZULdef1DBGrid->setColumns({{QStringLiteral("ZULD1_SNAME"), QStringLiteral("Коротка назва"), 120},
                               {QStringLiteral("ZULD1_LNAME"), QStringLiteral("Повна назва"), 180},
                               {QStringLiteral("ZULD1_PRICE1"), QStringLiteral("Ціна 1"), 64},
                               {QStringLiteral("ZULD1_PRICE2"), QStringLiteral("Ціна 2"), 64},
                               {QStringLiteral("ZULD1_REG"), QStringLiteral("Рег."), 64},
                               {QStringLiteral("ZULD1_FILENAME"), QStringLiteral("Файл"), 160},
                               {QStringLiteral("ZULD1_USERNAME"), QStringLiteral("Користувач"), 80},
                               {QStringLiteral("ZULD1_CRT_DDATE"), QStringLiteral("Дата створення"), 110},
                               {QStringLiteral("ZULD1_CHNG_DDATE"), QStringLiteral("Дата зміни"), 110}});
    ZULdef2DBGrid->setColumns({{QStringLiteral("ZULD2_SNAME"), QStringLiteral("Назва "), 120},
                               {QStringLiteral("ZULD2_LNAME"), QStringLiteral("Товар"), 180},
                               {QStringLiteral("ZULD2_PRICE"), QStringLiteral("Ціна"), 64},
                               {QStringLiteral("ZULD2_NUMBER"), QStringLiteral("Кількість"), 64},
                               {QStringLiteral("ZULD2_UNIT"), QStringLiteral("Од.вим."), 50},
                               {QStringLiteral("ZULD2_GRP"), QStringLiteral("Група"), 80},
                               {QStringLiteral("ZULD2_USER1"), QStringLiteral("Примітка 1"), 100},
                               {QStringLiteral("ZULD2_USER2"), QStringLiteral("Примітка 2"), 100}});
    ui::setHint(ZULdef1DBGrid, QStringLiteral("Шаблони для заявок"));
    ui::setHint(ZULdef2DBGrid, QStringLiteral("Товари за умовчанням для заявки."));
    // The equals sign is more than looks: ZULfieldsListBoxDblClick cuts the alias out of the line
    // there, so the two have to change together.
    for (const data::TReportVariable& field : data::ZulReportVariables)
        ZULfieldsListBox->addItem(QString::fromLatin1(field.ObjField) + QStringLiteral(" = ") +
                                  QString::fromUtf8(field.Alias));
    ui::setHint(ZULfieldsListBox, QStringLiteral("Двічі клікніть мишкою, щоб скопіювати поле в буфер обміну"));

    auto* bar = new ui::ToolBar(this);
    addButtons(bar, {NewZULdef1Action, EditZULdef1Action, DeleteZULdef1Action});
    bar->addSeparator();
    bar->addWidget(ZULdef2Label);
    addButtons(bar, {NewZULdef2Action, EditZULdef2Action, DeleteZULdef2Action});
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ZULdef1DBGrid, 3);
    layout->addWidget(bar);
    layout->addWidget(ZULdef2DBGrid, 3);
    layout->addWidget(ZULfieldsListBox, 2);
    resize(760, 560);

    // The handlers have to be in place before UpdateActions at the end, or that first pass would
    // have no rules to apply.
    bindActions();
    connect(ZULfieldsListBox, &QListWidget::itemDoubleClicked, this, [this] { ZULfieldsListBoxDblClick(); });

    // A page made while the database is open shows its lists read anew.
    if (m_module.MainDatabase.isAttached()) {
        m_module.ReopenDataSet(true, m_module.ZULdef1_Query);
        m_module.ReopenDataSet(true, m_module.ZULdef2_Query);
    }
    ZULdef1DBGrid->setDataSet(m_module.ZULdef1_Query);
    ZULdef2DBGrid->setDataSet(m_module.ZULdef2_Query);
    UpdateActions();
}

// Sets two handlers on each of the six actions: one that works out whether it is enabled, one that
// runs it. The query pointers and the small test are captured by value, so they outlast this call;
// the queries themselves have to outlive the handlers.
void ZulTemplatesPage::bindActions()
{
    dataset::QueryDataSet* templates = m_module.ZULdef1_Query;
    dataset::QueryDataSet* lines = m_module.ZULdef2_Query;
    // The open test stands first, so emptiness is asked only of an open list.
    const auto filled = [](const dataset::QueryDataSet* list) { return list->isActive() && !list->isEmpty(); };
    // An open list is enough here, as the first template is made while the list is still empty.
    NewZULdef1Action->setOnUpdate([templates](ui::Action& a) { a.setEnabled(templates->isActive()); });
    EditZULdef1Action->setOnUpdate([this, templates, filled](ui::Action& a) {
        // The dialog loads only the current row, so with two or more rows selected it would be
        // unclear which one is meant. No selected row is fine, since the current one is used.
        a.setEnabled(filled(templates) && ZULdef1DBGrid->selectedRowCount() < 2);
    });
    DeleteZULdef1Action->setOnUpdate([templates, filled](ui::Action& a) { a.setEnabled(filled(templates)); });
    // A line is written under the current template: without one it would belong to none.
    NewZULdef2Action->setOnUpdate(
        [templates, lines, filled](ui::Action& a) { a.setEnabled(lines->isActive() && filled(templates)); });
    EditZULdef2Action->setOnUpdate([this, lines, filled](ui::Action& a) {
        a.setEnabled(filled(lines) && ZULdef2DBGrid->selectedRowCount() < 2);
    });
    DeleteZULdef2Action->setOnUpdate([lines, filled](ui::Action& a) { a.setEnabled(filled(lines)); });

    NewZULdef1Action->setOnExecute([this](ui::Action&) { NewZULdef1ActionExecute(); });
    EditZULdef1Action->setOnExecute([this](ui::Action&) { EditZULdef1ActionExecute(); });
    DeleteZULdef1Action->setOnExecute([this](ui::Action&) { DeleteZULdef1ActionExecute(); });
    NewZULdef2Action->setOnExecute([this](ui::Action&) { NewZULdef2ActionExecute(); });
    EditZULdef2Action->setOnExecute([this](ui::Action&) { EditZULdef2ActionExecute(); });
    DeleteZULdef2Action->setOnExecute([this](ui::Action&) { DeleteZULdef2ActionExecute(); });
    editOnDoubleClick(ZULdef1DBGrid, EditZULdef1Action);
    editOnDoubleClick(ZULdef2DBGrid, EditZULdef2Action);
}

void ZulTemplatesPage::editOnDoubleClick(ui::DataGrid* grid, ui::Action* edit)
{
    connect(grid, &QAbstractItemView::doubleClicked, this, [this, edit] {
        ui::guarded([this, edit] {
            // The enabled state may date from before the click moved to this row, so it is worked
            // out again; a double click then obeys the same rules as the button.
            UpdateActions();
            if (edit->isEnabled())
                edit->trigger();
        });
    });
}

void ZulTemplatesPage::UpdateActions() { ActionList1->updateActions(); }

// SaveBtnClick reads IsNew to choose between insert and update. It has to be set, and an existing
// row loaded, before the modal run, because the run returns only when the dialog is closed.
void ZulTemplatesPage::runTemplateDialog(bool isNew)
{
    TZULdef1Form dialog(m_module, m_host, this);
    dialog.IsNew = isNew ? 1 : 0;
    if (!isNew)
        dialog.LoadZulTemplateRecord();
    ui::runModal(&dialog);
}

// Works as runTemplateDialog does, but the saved line takes its owner from the current row of the
// template list, so that list should stay put while the dialog is open.
void ZulTemplatesPage::runLineDialog(bool isNew)
{
    TZULdef2Form dialog(m_module, m_host, this);
    dialog.IsNew = isNew ? 1 : 0;
    if (!isNew)
        dialog.LoadZulTemplateItemRecord();
    ui::runModal(&dialog);
}

void ZulTemplatesPage::NewZULdef1ActionExecute() { runTemplateDialog(true); }
void ZulTemplatesPage::EditZULdef1ActionExecute() { runTemplateDialog(false); }
void ZulTemplatesPage::NewZULdef2ActionExecute() { runLineDialog(true); }
void ZulTemplatesPage::EditZULdef2ActionExecute() { runLineDialog(false); }

// A template goes with its goods lines, in the same write.
void ZulTemplatesPage::DeleteZULdef1ActionExecute()
{
    // The lines are listed first, found by the template key in ZULD2_DOG, so that no line is left
    // pointing to a template already gone. With keys 4 and 7 selected, both statements cover the
    // same two templates.
    deleteRows(m_module, m_host, ZULdef1DBGrid, "ZULD1_",
               {{QStringLiteral("DELETE FROM ZUL_DEF2 WHERE ZULD2_DOG IN (")},
                {QStringLiteral("DELETE FROM ZUL_DEF1 WHERE ZULD1_KEY_ID IN (")}},
               m_module.ZULdef1_Query);
}

void ZulTemplatesPage::DeleteZULdef2ActionExecute()
{
    // ZULD2_KEY_ID is the line's own key, so the template and its other lines stay.
    deleteRows(m_module, m_host, ZULdef2DBGrid, "ZULD2_", {{QStringLiteral("DELETE FROM ZUL_DEF2 WHERE ZULD2_KEY_ID IN (")}},
               m_module.ZULdef2_Query);
}

void ZulTemplatesPage::ZULfieldsListBoxDblClick()
{
    const QListWidgetItem* item = ZULfieldsListBox->currentItem();
    // currentItem is null when nothing is current, as in an empty list.
    if (!item)
        return;
    const QString line = item->text();
    const qsizetype equals = line.indexOf(u'=');
    // Cuts at the first equals sign, so one inside the alias survives: "NAME = Price" puts
    // "_Price_" on the clipboard. Without the sign indexOf gives -1 and mid(0) takes the whole
    // line.
    QApplication::clipboard()->setText(u'_' + line.mid(equals + 1).trimmed() + u'_');
}
