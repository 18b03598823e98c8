/*
 * Shows the banks of BanksQuery in a grid and runs the commands that add, edit, delete or clear
 * them. The constructor builds the widgets, ties each action to an execute and an update handler,
 * then opens the query if it is closed and hands it to the grid. New and edit share one modal
 * TBankChangeForm; delete and clear ask first, run the statements of bankstore inside
 * forms::runDelete and then reopen the query. BanksQuery belongs to the data module, not to the
 * form, which leaves it open on exit.
 */
#include "refbooks/banksform.h"

#include "common/helptopic.h"
#include "data/dbdatamodule.h"
#include "forms/host.h"
#include "forms/rowdelete.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/hint.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "refbooks/bankchangeform.h"
#include "refbooks/bankstore.h"
#include "refbooks/dialogwidgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace refbooks;

namespace {

// The caption and the hint are Ukrainian literals and must be read as UTF-8; the name is plain
// ASCII, for which Latin-1 is enough.
ui::Action* bankAction(ui::ActionList& list, const char* name, const char* caption, const char* hint)
{
    ui::Action* action = list.add(QString::fromLatin1(name));
    action->setText(QString::fromUtf8(caption));
    action->setHint(QString::fromUtf8(hint));
    action->setCategory(QStringLiteral("Banks"));
    return action;
}

} // namespace

TBanksForm::TBanksForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      DBGrid1(named(new ui::DataGrid(this), QStringLiteral("DBGrid1"))),
      ActionList1(named(new ui::ActionList(this), QStringLiteral("ActionList1"))),
      NewBankAction(bankAction(*ActionList1, "NewBankAction", "Новий", "Новий банк")),
      EditBankAction(bankAction(*ActionList1, "EditBankAction", "Редагувати", "Редагувати банк")),
      DeleteBankAction(bankAction(*ActionList1, "DeleteBankAction", "Стерти", "Стерти банк")),
      ClearBanksAction(bankAction(*ActionList1, "ClearBanksAction", "Очистити", "Стерти всю базу банків")),
      btnExit(dialogButton(QStringLiteral("btnExit"), QStringLiteral("Вих&ід"), QStringLiteral("Закрити вікно"), this)),
      HelpBtn(helpButton(this)),
      m_module(module), m_host(host)
{
    setObjectName(QStringLiteral("BanksForm"));
    setWindowTitle(QStringLiteral("Банки України"));
    DBGrid1->setColumns({{QStringLiteral("B_MFO"), QStringLiteral("МФО"), 70},
                         {QStringLiteral("B_NAME"), QStringLiteral("БАНК"), 340}});
    DBGrid1->setMultiSelect(true);
    ui::setHint(DBGrid1, QStringLiteral("Список банків України"));

    auto* toolBar = new ui::ToolBar(this);
    for (ui::Action* action : {NewBankAction, EditBankAction, DeleteBankAction, ClearBanksAction}) {
        QToolButton* button = commandButton(toolBar);
        button->setDefaultAction(action);
        toolBar->addWidget(button);
    }
    toolBar->addStretch();
    NewBankAction->setOnExecute([this](ui::Action&) { NewBankActionExecute(); });
    EditBankAction->setOnExecute([this](ui::Action&) { EditBankActionExecute(); });
    DeleteBankAction->setOnExecute([this](ui::Action&) { DeleteBankActionExecute(); });
    ClearBanksAction->setOnExecute([this](ui::Action&) { ClearBanksActionExecute(); });
    const auto listOpen = [this] { return m_module.BanksQuery->isActive(); };
    // isActive is tested first, so a closed query is never asked whether it is empty.
    const auto listFilled = [this] { return m_module.BanksQuery->isActive() && !m_module.BanksQuery->isEmpty(); };
    NewBankAction->setOnUpdate([listOpen](ui::Action& a) { a.setEnabled(listOpen()); });
    // The card holds one bank: 0 or 1 selected rows leave the command enabled, 2 switch it off.
    EditBankAction->setOnUpdate(
        [this, listFilled](ui::Action& a) { a.setEnabled(listFilled() && DBGrid1->selectedRowCount() <= 1); });
    DeleteBankAction->setOnUpdate([listFilled](ui::Action& a) { a.setEnabled(listFilled()); });
    ClearBanksAction->setOnUpdate([listFilled](ui::Action& a) { a.setEnabled(listFilled()); });
    for (ui::Action* action : ActionList1->actions())
        addAction(action);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(DBGrid1, 1);
    auto* buttons = buttonRow(HelpBtn, {btnExit});
    layout->addLayout(buttons);
    resize(620, 460);

    connect(btnExit, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { openHelpTopic(QStringLiteral("BanksForm")); });
    // Double click and Enter share one handler; ui::guarded keeps an exception of it from escaping
    // into Qt's event delivery.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { ui::guarded([this] { DBGrid1DblClick(); }); });
    connect(DBGrid1, &ui::DataGrid::enterPressed, this, [this] { ui::guarded([this] { DBGrid1DblClick(); }); });

    // A query that is already open stays as it is; a closed one is opened before the grid gets it.
    if (!m_module.BanksQuery->isActive())
        m_module.BanksQuery->open();
    DBGrid1->setDataSet(m_module.BanksQuery);
    DBGrid1->setFocus();
    // Sets the commands' first enabled states from the query just opened, without waiting for an
    // idle pass.
    UpdateActions();
}

void TBanksForm::UpdateActions() { ActionList1->updateActions(); }

// QDialog sends both Esc and the window's close button through reject(), so these end with mrOk
// just like btnExit.
void TBanksForm::reject() { done(ui::mrOk); }

// For an existing bank the card is filled before the modal loop starts; a new one skips the load.
// The dialog lives on the stack, so nothing of it is left for the next call.
void TBanksForm::runBankDialog(bool isNew)
{
    TBankChangeForm dialog(m_module, m_host, this);
    dialog.IsNew = isNew ? 1 : 0;
    if (!isNew)
        dialog.LoadBankRecord();
    ui::runModal(&dialog);
}

void TBanksForm::NewBankActionExecute() { runBankDialog(true); }

void TBanksForm::EditBankActionExecute() { runBankDialog(false); }

// The enabled state may date from before the last change of selection, so the update handlers run
// first. With an empty list or two selected rows the command is disabled and nothing opens.
void TBanksForm::DBGrid1DblClick()
{
    UpdateActions();
    if (EditBankAction->isEnabled())
        EditBankActionExecute();
}

void TBanksForm::DeleteBankActionExecute()
{
    // Both strings go in as column names and are used afterwards as the joined values of the
    // selected rows: names in the question, codes in the statements.
    QString codes = QStringLiteral("B_MFO");
    QString names = QStringLiteral("B_NAME");
    m_host.GetSelectedValues(DBGrid1, codes, names);
    if (ui::MessageDlg(QStringLiteral("Стерти банк(и): ") + names + u'?', ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // All chunks run within one runDelete call and on the same UpdateTransaction. The joined codes
    // are split back at comma and blank, so "A, B" gives two codes to delete.
    forms::runDelete(m_module, [&] {
        for (const auto& chunk : bankstore::deleteStatements(codes.split(QStringLiteral(", "))))
            runStatement(m_module.MainDatabase, m_module.UpdateTransaction, chunk.sql, chunk.params);
    });
    // The grid shows the rows the query fetched earlier, so the query is read again; answering No
    // returns before this point.
    m_module.ReopenDataSet(true, m_module.BanksQuery);
}

// The selection plays no part here: the statement has no WHERE and takes every row, whatever is
// marked in the grid.
void TBanksForm::ClearBanksActionExecute()
{
    if (ui::MessageDlg(QStringLiteral("Стерти всю базу банків?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    forms::runDelete(m_module,
                     [&] { runStatement(m_module.MainDatabase, m_module.UpdateTransaction, bankstore::clearSql()); });
    m_module.ReopenDataSet(true, m_module.BanksQuery);
}
