/*
 * Lists the documents subordinate to the chosen masters and lets the user view, open, go to or
 * delete one. The opener sets MasterDataSet, MasterKeys and AllowActions and then calls
 * ShowSlaveDocs(), which fills m_rows and the grid together. The four buttons mirror actions that
 * find their document through currentRow(), so grid row and m_rows index must always match.
 * ShowDocFields() fills the second page, while DoOnSlaveDoc() serves the three commands that leave
 * the list or change it.
 */
#include "documents/slavedocsform.h"

#include "common/helptopic.h"
#include "data/dbdatamodule.h"
#include "data/listqueries.h"
#include "forms/commandbinding.h"
#include "forms/documentdeletes.h"
#include "forms/host.h"
#include "platform/dataset/querydataset.h"
#include "platform/text/formatfloat.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/hint.h"
#include "platform/ui/messages.h"
#include "refbooks/dialogwidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

using refbooks::named;

namespace {

// The order has to match the titles and widths given to the list grid in the constructor.
enum ListColumn { KindColumn, DescriptionColumn, SumColumn, OwnFirmColumn, KeyColumn, ListColumnCount };

// The grid starts without rows, and the number of titles sets the number of columns. Cells are
// read-only and a click selects the whole row, since the commands work on a document and not on a
// cell.
QTableWidget* table(const QString& name, const QStringList& titles, const QList<int>& widths, QWidget* parent)
{
    auto* grid = named(new QTableWidget(0, int(titles.size()), parent), name);
    grid->setHorizontalHeaderLabels(titles);
    for (int column = 0; column < widths.size(); ++column)
        grid->setColumnWidth(column, widths[column]);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

// The item has no owner until setItem() hands it to a grid.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

// The caption and tooltip are taken once, while the enabled state follows the action through its
// changed signal. A click goes through trigger(), so the button runs the same handler as the
// action itself.
QPushButton* commandPushButton(ui::Action* action, const QString& name, QWidget* parent)
{
    auto* button = named(new QPushButton(action->text(), parent), name);
    // In a dialog push buttons are auto-default; without this Enter could set off a command such
    // as Delete.
    button->setAutoDefault(false);
    button->setToolTip(action->toolTip());
    button->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    QObject::connect(button, &QPushButton::clicked, action, [action] { action->trigger(); });
    return button;
}

} // namespace

// The pages are created inside PageControl1 and the grids inside the pages, so the class has to
// declare them in that order: members are initialised as declared, not as listed here.
TSlaveDocsForm::TSlaveDocsForm(TDBDataModule& module, forms::Host& host, ui::ActionList* mainActions,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      SlaveDocsCB(named(new QComboBox(this), QStringLiteral("SlaveDocsCB"))),
      Animate1(named(new QLabel(QStringLiteral("Пошук документів ..."), this), QStringLiteral("Animate1"))),
      PageControl1(named(new QTabWidget(this), QStringLiteral("PageControl1"))),
      ListTabSheet(named(new QWidget(PageControl1), QStringLiteral("ListTabSheet"))),
      ViewTabSheet(named(new QWidget(PageControl1), QStringLiteral("ViewTabSheet"))),
      ListStringGrid(table(QStringLiteral("ListStringGrid"),
                           {QStringLiteral("Документ"), QStringLiteral("Опис"), QStringLiteral("Сума"),
                            QStringLiteral("Наша фірма"), QString()},
                           {133, 201, 84, 204, 71}, ListTabSheet)),
      ValueListEditor1(table(QStringLiteral("ValueListEditor1"), {QStringLiteral("Поле"), QStringLiteral("Значення")},
                             {138, 525}, ViewTabSheet)),
      ActionList1(named(new ui::ActionList(this), QStringLiteral("ActionList1"))),
      m_module(module), m_host(host), m_mainActions(mainActions)
{
    setObjectName(QStringLiteral("SlaveDocsForm"));
    setWindowTitle(QStringLiteral("Підлеглі документи"));
    // The actions come first, because each button below reads its caption and state from one.
    createActions();
    ShowBtn = commandPushButton(SlaveDocsActionShow, QStringLiteral("ShowBtn"), this);
    OpenBtn = commandPushButton(SlaveDocsActionOpen, QStringLiteral("OpenBtn"), this);
    GoBtn = commandPushButton(SlaveDocsActionGo, QStringLiteral("GoBtn"), this);
    DelBtn = commandPushButton(SlaveDocsActionDelete, QStringLiteral("DelBtn"), this);
    ExitBtn = refbooks::dialogButton(QStringLiteral("ExitBtn"), QStringLiteral("Вихід"), QString(), this);
    HelpBtn = refbooks::helpButton(this);

    ui::setHint(SlaveDocsCB, QStringLiteral("Тип підлеглих документів, що показувати"));
    ui::setHint(ListStringGrid, QStringLiteral("Кнопки внизу для переходу"));
    // The titles stay hidden until BuildSlaveList() has rows to show under them.
    ListStringGrid->horizontalHeader()->setVisible(false);
    ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
    Animate1->hide();

    for (auto [sheet, grid] : {std::pair{ListTabSheet, ListStringGrid}, std::pair{ViewTabSheet, ValueListEditor1}}) {
        auto* fill = new QVBoxLayout(sheet);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(grid);
    }
    PageControl1->addTab(ListTabSheet, QStringLiteral("Список"));
    PageControl1->addTab(ViewTabSheet, QStringLiteral("Перегляд"));
    PageControl1->setCurrentWidget(ListTabSheet);

    auto* top = new QHBoxLayout;
    top->addWidget(SlaveDocsCB);
    top->addWidget(Animate1);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(refbooks::buttonRow(HelpBtn, {ShowBtn, OpenBtn, GoBtn, DelBtn, ExitBtn}));
    resize(740, 420);

    connect(ExitBtn, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { openHelpTopic(QStringLiteral("SlaveDocsForm")); });
    // The activated signal comes only from a choice by the user. Openers can therefore fill and
    // set the combo box in code without starting a search before the masters are known.
    connect(SlaveDocsCB, &QComboBox::activated, this,
            [this] { ui::guarded([this] { ShowSlaveDocs(SlaveDocsCB->currentText()); }); });
    // Both the visible page and the current row decide which actions are enabled, so a change of
    // either one updates them.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { UpdateActions(); });
    connect(ListStringGrid, &QTableWidget::currentCellChanged, this, [this] { UpdateActions(); });
    UpdateActions();
}

void TSlaveDocsForm::createActions()
{
    // Each handler is stored by value in its action and runs inside ui::guarded, so the four need
    // no error handling of their own.
    const auto add = [this](const char* name, const char* caption, const char* hint, std::function<void()> run) {
        ui::Action* action = ActionList1->add(name, caption, hint, "", "SlaveDocs");
        action->setOnExecute([run](ui::Action&) { ui::guarded(run); });
        addAction(action);
        return action;
    };
    SlaveDocsActionShow = add("SlaveDocsActionShow", "Показати", "Показати дані документу", [this] {
        if (const data::SlaveDocRow* row = currentRow())
            ShowDocFields(row->key, row->word);
    });
    SlaveDocsActionOpen =
        add("SlaveDocsActionOpen", "Відкрити", "Відкрити документ", [this] { DoOnSlaveDoc(true, false, false); });
    SlaveDocsActionGo = add("SlaveDocsActionGo", "Перейти", "Перейти до вибраного документу",
                            [this] { DoOnSlaveDoc(false, true, false); });
    SlaveDocsActionDelete = add("SlaveDocsActionDelete", "Стерти", "Стерти вибраний документ з бази даних",
                                [this] { DoOnSlaveDoc(false, false, true); });

    // One rule for the four: a document row on the list page; Open and Go for the current own
    // firm's documents, and with Delete only where the opener allows them.
    const auto update = [this](ui::Action& action) {
        // On the view page the row counts as null, which disables all four actions there, even
        // though the grid still has a current row.
        const data::SlaveDocRow* row = PageControl1->currentWidget() == ListTabSheet ? currentRow() : nullptr;
        bool enabled = row != nullptr;
        if (&action != SlaveDocsActionShow)
            enabled = enabled && AllowActions;
        // The test of enabled has to come first: it keeps *row from being evaluated when there is
        // no row. A row of another own firm can still be shown and, where allowed, deleted.
        if (&action == SlaveDocsActionOpen || &action == SlaveDocsActionGo)
            enabled = enabled && isCurrentOwnFirm(*row);
        action.setEnabled(enabled);
    };
    for (ui::Action* action : ActionList1->actions())
        action->setOnUpdate(update);
}

void TSlaveDocsForm::UpdateActions() { ActionList1->updateActions(); }

// Qt gives -1 when no row is current, and the size test covers moments when grid and m_rows differ
// in length. The pointer leads into m_rows and is good only until the list is rebuilt.
const data::SlaveDocRow* TSlaveDocsForm::currentRow() const
{
    const int row = ListStringGrid->currentRow();
    return row >= 0 && size_t(row) < m_rows.size() ? &m_rows[size_t(row)] : nullptr;
}

// The comparison is by the M_SNAME text, since that is what the list row carries. With the own
// firms closed or empty no row qualifies.
bool TSlaveDocsForm::isCurrentOwnFirm(const data::SlaveDocRow& row) const
{
    const dataset::DataSet* ownFirms = m_module.MyFirmQuery;
    return ownFirms->isActive() && !ownFirms->isEmpty() &&
           row.ownFirm == ownFirms->fieldByName(QStringLiteral("M_SNAME")).asString();
}

void TSlaveDocsForm::ShowSlaveDocs(const QString& KindText)
{
    Animate1->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A destructor undoes the wait cursor and the label, so they are also undone when building the
    // list throws. Override cursors stack up in Qt, and a missed restore would leave the wait
    // cursor on.
    struct Restore {
        QLabel* animation;
        ~Restore()
        {
            QApplication::restoreOverrideCursor();
            animation->hide();
        }
    } restore{Animate1};
    BuildSlaveList(KindText);
}

void TSlaveDocsForm::BuildSlaveList(const QString& KindFilter)
{
    // The old rows go before the new query, so if that fails the window shows an empty list and
    // not documents of the former choice.
    ListStringGrid->setRowCount(0);
    m_rows.clear();
    // Firm is the default: a MasterDataSet that is neither the contract nor the invoice query is
    // treated as firms.
    data::SlaveMaster master = data::SlaveMaster::Firm;
    if (MasterDataSet == m_module.DogQuery)
        master = data::SlaveMaster::Dog;
    else if (MasterDataSet == m_module.SchetQuery)
        master = data::SlaveMaster::Schet;
    m_rows = data::BuildSlaveList(m_module, master, MasterKeys, KindFilter);
    ListStringGrid->setRowCount(int(m_rows.size()));
    // Grid row i shows m_rows[i], and currentRow() relies on it. Sorting the grid alone would make
    // the commands act on another document than the one selected.
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const data::SlaveDocRow& row = m_rows[size_t(i)];
        ListStringGrid->setItem(i, KindColumn, cell(row.word));
        ListStringGrid->setItem(i, DescriptionColumn, cell(row.description));
        ListStringGrid->setItem(i, SumColumn, cell(text::formatFloat(u"#,###,##0.00", row.total),
                                                 Qt::AlignRight | Qt::AlignVCenter));
        ListStringGrid->setItem(i, OwnFirmColumn, cell(row.ownFirm));
        // The key stays in the row, unseen.
        auto* key = cell(QString());
        key->setData(Qt::UserRole, row.key);
        ListStringGrid->setItem(i, KeyColumn, key);
    }
    ListStringGrid->horizontalHeader()->setVisible(!m_rows.empty());
    // The first document becomes current at once, so the buttons apply without a click.
    if (!m_rows.empty())
        ListStringGrid->setCurrentCell(0, 0);
    // The update is called outright because an empty list may bring no change of cell to trigger
    // it.
    UpdateActions();
}

void TSlaveDocsForm::ShowDocFields(int Key, const QString& KindWord)
{
    // A word that stands for no kind leaves the window as it was, on the list page.
    const std::optional<data::DocKind> kind = data::slaveKindOfWord(KindWord);
    if (!kind)
        return;
    // The fields are read before the grid is emptied, so a failed read leaves the former contents
    // in place.
    const std::vector<data::DocFieldRow> fields = data::readDocFields(m_module, *kind, Key);
    ValueListEditor1->setRowCount(0);
    ValueListEditor1->setRowCount(int(fields.size()));
    for (int i = 0; i < int(fields.size()); ++i) {
        ValueListEditor1->setItem(i, 0, cell(fields[size_t(i)].name));
        ValueListEditor1->setItem(i, 1, cell(fields[size_t(i)].value));
    }
    // Changing the page raises currentChanged, which in turn disables the four actions until the
    // user returns to the list.
    PageControl1->setCurrentWidget(ViewTabSheet);
}

bool TSlaveDocsForm::goToDocument(const data::SlaveDocRow& row)
{
    dataset::QueryDataSet* journal = data::journalQuery(m_module, row.kind);
    // The conditions run in order: the journal must exist and be open before locate() may move its
    // cursor. On failure false is returned and no journal is brought forward.
    if (!journal || !journal->isActive() ||
        !journal->locate(QString::fromLatin1(data::docKind(row.kind).keyColumn), db::Value(row.key)))
        return false;
    m_host.ShowJournalOf(journal);
    return true;
}

// The flags are tested in the order Go, Open, Delete, and each action passes exactly one of them
// as true. Go closes this window with mrOk; Open and Delete leave it on the screen.
void TSlaveDocsForm::DoOnSlaveDoc(bool Open, bool Go, bool Delete)
{
    const data::SlaveDocRow* current = currentRow();
    if (!current)
        return;
    // The row is copied because currentRow() points into m_rows, which a rebuild of the list
    // replaces.
    const data::SlaveDocRow row = *current;
    if (Go) {
        goToDocument(row);
        done(ui::mrOk);
    } else if (Open) {
        // The journal must stand on the document before its editor is started, because the Edit
        // command works on the journal's current row. Without main actions Open goes no further
        // than the journal.
        if (goToDocument(row) && m_mainActions) {
            ui::Action& edit = forms::command(*m_mainActions,
                                              QStringLiteral("Edit%1Action").arg(QLatin1String(data::docKind(row.kind).word)));
            // The command's state may date from the previous row, so it is worked out again before
            // it is tested.
            edit.update();
            if (edit.isEnabled())
                edit.trigger();
        }
    } else if (Delete) {
        // Contracts and invoices take what refers to them: the journal's warning comes first.
        forms::DeleteDocumentsCommand(m_module, row.kind, {row.key});
        // The list is rebuilt for the kind still chosen in the combo box, so it shows what the
        // database holds after the command, whether or not the document was deleted.
        ShowSlaveDocs(SlaveDocsCB->currentText());
    }
}
