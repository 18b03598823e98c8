// The payment-order templates book: its list and template part, its commands and modes.
#include "documents/pdrafttemplateform.h"

#include "common/helptopic.h"
#include "data/dbdatamodule.h"
#include "documents/listlookup.h"
#include "documents/pdrafttemplatestore.h"
#include "forms/host.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/statement.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/hint.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "refbooks/dialogwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

using refbooks::buddyLabel;
using refbooks::named;

namespace {

// The name doubles as the template's key in this form: a saved row is found again by it and
// deletions are made by it, so the list query must return this column.
const QString NameColumn = QStringLiteral("PT_SNAME");

// Columns count from 1 and the edits from 0: usageColumn(0) is PT_USAGE1, usageColumn(3) is
// PT_USAGE4.
QString usageColumn(int i) { return QStringLiteral("PT_USAGE%1").arg(i + 1); }

} // namespace

// The form borrows the module's PDraftTemplateQuery and the host's hint status bar while it lives,
// and done() gives both back. The widgets and actions must be complete before the data steps,
// because SetEditLimits() and SetEditMode() write to the edits and run the actions' update
// handlers.
TPDraftTemplateForm::TPDraftTemplateForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      DBGrid1(named(new ui::DataGrid(this), QStringLiteral("DBGrid1"))),
      SNameEdit(named(new QLineEdit(this), QStringLiteral("SNameEdit"))),
      CompanyDBLookupComboBox(named(new QComboBox(this), QStringLiteral("CompanyDBLookupComboBox"))),
      CompanyNameLabel(named(new QLabel(this), QStringLiteral("CompanyNameLabel"))),
      AccountDBLookupComboBox(named(new QComboBox(this), QStringLiteral("AccountDBLookupComboBox"))),
      AccountLabel(named(new QLabel(this), QStringLiteral("AccountLabel"))),
      BudgetPaymentCB(named(new QCheckBox(QStringLiteral("Б&юджетний платіж"), this), QStringLiteral("BudgetPaymentCB"))),
      CloseBtn(refbooks::dialogButton(QStringLiteral("CloseBtn"), QStringLiteral("Вих&ід"), QString(), this)),
      BitBtn1(refbooks::helpButton(this)), StatusBar1(named(new QStatusBar(this), QStringLiteral("StatusBar1"))),
      ActionList1(named(new ui::ActionList(this), QStringLiteral("ActionList1"))), m_module(module), m_host(host)
{
    setObjectName(QStringLiteral("PDraftTemplateForm"));
    setWindowTitle(QStringLiteral("Шаблони \"Платіжних доручень\""));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // buildForm() puts these edits into the group box and the tab order, so they must exist before
    // it runs.
    for (int i = 0; i < 4; ++i)
        UsageEdits[size_t(i)] = named(new QLineEdit(this), QStringLiteral("Usage%1Edit").arg(i + 1));
    createActions();
    buildForm();

    m_host.SetHintStatusBar(StatusBar1);
    dataset::QueryDataSet* list = m_module.PDraftTemplateQuery;
    // Kept so that done() can put it back. The list then has no scroll handler while it is
    // reopened and attached to the grid below.
    m_listAfterScroll = list->afterScroll();
    list->setAfterScroll({});
    SetEditLimits();
    DBGrid1->setDataSet(list);
    dataset::DataSet& firms = *m_module.FirmQuery;
    if (!firms.isActive())
        firms.open();
    documents::fillLookup(CompanyDBLookupComboBox, firms, "F_KEY_ID", {"F_SNAME"});
    CompanyDBLookupComboBox->setCurrentIndex(-1);
    SetEditMode(false, list->isEmpty());
    IsNewTemplate = false;
    // Attached last, once the form is ready. The check keeps a scroll from overwriting typed text:
    // Save reopens the list and moves in it while the form still counts as editing.
    list->setAfterScroll([this](dataset::DataSet&) {
        if (!editing())
            ShowCurrentTemplate();
    });
}

// A form destroyed without being closed, such as one that was never shown, must still take its
// scroll handler off the shared query: the handler captures this and would otherwise be called on
// a dead object.
TPDraftTemplateForm::~TPDraftTemplateForm()
{
    if (!m_closed)
        done(ui::mrCancel);
}

void TPDraftTemplateForm::createActions()
{
    const auto add = [this](const char* name, const char* caption, const char* hint, const char* shortcut) {
        ui::Action* action = ActionList1->add(name, caption, hint, shortcut, "Template");
        // The action also belongs to the dialog itself, so its shortcut works wherever the focus
        // is in the window.
        addAction(action);
        return action;
    };
    NewTemplateAction = add("NewTemplateAction", "Новий", "", "Ctrl+N");
    EditTemplateAction = add("EditTemplateAction", "Редагувати", "", "Ctrl+O");
    DeleteTemplateAction = add("DeleteTemplateAction", "Стерти", "", "Ctrl+Del");
    SaveTemplateAction = add("SaveTemplateAction", "Записати", "Записати зміни", "Ctrl+S");
    CancelTemplateAction = add("CancelTemplateAction", "Відмінити зміни", "", "Ctrl+Q");

    const auto listOpen = [this] { return m_module.PDraftTemplateQuery->isActive(); };
    NewTemplateAction->setOnUpdate([listOpen](ui::Action& a) { a.setEnabled(listOpen()); });
    // Only the current row can be edited, so two or more selected rows switch the command off,
    // while none or one leaves it on. Delete has no such limit, since it takes the whole
    // selection.
    EditTemplateAction->setOnUpdate(
        [this](ui::Action& a) { a.setEnabled(listFilled() && DBGrid1->selectedRowCount() < 2); });
    DeleteTemplateAction->setOnUpdate([this](ui::Action& a) { a.setEnabled(listFilled()); });
    SaveTemplateAction->setOnUpdate([this](ui::Action& a) { a.setEnabled(editing()); });
    CancelTemplateAction->setOnUpdate([this](ui::Action& a) { a.setEnabled(editing()); });

    NewTemplateAction->setOnExecute([this](ui::Action&) { NewTemplateActionExecute(); });
    EditTemplateAction->setOnExecute([this](ui::Action&) { EditTemplateActionExecute(); });
    DeleteTemplateAction->setOnExecute([this](ui::Action&) { DeleteTemplateActionExecute(); });
    SaveTemplateAction->setOnExecute([this](ui::Action&) { SaveTemplateActionExecute(); });
    CancelTemplateAction->setOnExecute([this](ui::Action&) { CancelTemplateActionExecute(); });
}

void TPDraftTemplateForm::buildForm()
{
    DBGrid1->setColumns({{NameColumn, QStringLiteral("Назва шаблону"), 200}});
    // selectedNames() collects the rows chosen this way for deletion.
    DBGrid1->setMultiSelect(true);
    ui::setHint(DBGrid1, QStringLiteral("Шаблони платіжок"));
    CompanyDBLookupComboBox->setMaxVisibleItems(15);
    CompanyDBLookupComboBox->view()->setMinimumWidth(300);
    CompanyDBLookupComboBox->setMinimumWidth(160);
    AccountDBLookupComboBox->setMinimumWidth(160);

    auto* toolBar = new ui::ToolBar(this);
    for (ui::Action* action :
         {NewTemplateAction, EditTemplateAction, DeleteTemplateAction, SaveTemplateAction, CancelTemplateAction}) {
        QToolButton* button = refbooks::commandButton(toolBar);
        button->setDefaultAction(action);
        toolBar->addWidget(button);
    }

    auto* card = new QGridLayout;
    card->addWidget(buddyLabel(QStringLiteral("Н&азва"), SNameEdit, this), 0, 0);
    card->addWidget(SNameEdit, 0, 1, 1, 2);
    card->addWidget(buddyLabel(QStringLiteral("Фірма"), CompanyDBLookupComboBox, this), 1, 0);
    card->addWidget(CompanyDBLookupComboBox, 1, 1);
    card->addWidget(CompanyNameLabel, 1, 2);
    card->addWidget(buddyLabel(QStringLiteral("Ра&хунок"), AccountDBLookupComboBox, this), 2, 0);
    card->addWidget(AccountDBLookupComboBox, 2, 1);
    card->addWidget(AccountLabel, 2, 2);
    card->setColumnStretch(2, 1);

    auto* usage = named(new QGroupBox(QStringLiteral("Пр&изначення платежу"), this), QStringLiteral("UsageGB"));
    auto* usageLines = new QVBoxLayout(usage);
    for (QLineEdit* edit : UsageEdits)
        usageLines->addWidget(edit);

    auto* part = new QVBoxLayout;
    part->addLayout(card);
    part->addWidget(usage);
    part->addWidget(BudgetPaymentCB);
    part->addStretch();

    auto* body = new QHBoxLayout;
    body->addWidget(DBGrid1, 2);
    body->addLayout(part, 5);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body, 1);
    layout->addLayout(refbooks::buttonRow(BitBtn1, {CloseBtn}));
    layout->addWidget(StatusBar1);
    resize(820, 420);

    // The card's order: name, receiver, the purpose lines, the budget mark.
    QList<QWidget*> order{DBGrid1, SNameEdit, CompanyDBLookupComboBox, AccountDBLookupComboBox};
    for (QLineEdit* edit : UsageEdits)
        order << edit;
    order << BudgetPaymentCB << BitBtn1 << CloseBtn;
    // setTabOrder() links two widgets at a time, so the 11 widgets need 10 links in sequence:
    // DBGrid1 to SNameEdit, SNameEdit to CompanyDBLookupComboBox, and so on.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // activated fires only on the user's own choice, so SetReceiver() can set the firm without
    // starting a second load of accounts. The account box uses currentIndexChanged, which also
    // fires on changes made by code unless its signals are blocked.
    connect(CompanyDBLookupComboBox, &QComboBox::activated, this, ui::guard([this](int) { CompanyChanged(); }));
    connect(AccountDBLookupComboBox, &QComboBox::currentIndexChanged, this, [this](int) { showChosenNames(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
    connect(BitBtn1, &QPushButton::clicked, this, [] { openHelpTopic(QStringLiteral("PDraftTemplateForm")); });
}

void TPDraftTemplateForm::UpdateActions() { ActionList1->updateActions(); }

// The name edit's read-only flag is the only record of the mode, so it must be changed through
// SetEditMode() alone; the scroll handler and the Save and Cancel commands depend on it.
bool TPDraftTemplateForm::editing() const { return !SNameEdit->isReadOnly(); }

bool TPDraftTemplateForm::listFilled() const
{
    const dataset::DataSet& list = *m_module.PDraftTemplateQuery;
    return list.isActive() && !list.isEmpty();
}

// Esc and the window's close button arrive here, and get the same result as CloseBtn.
void TPDraftTemplateForm::reject() { done(ui::mrCancel); }

void TPDraftTemplateForm::done(int result)
{
    // The flag makes the hand-back happen once. A later done(), or the destructor, must not put
    // the old handler over one that was set after this form closed.
    if (!m_closed) {
        m_closed = true;
        // The bar is released only if it is still this form's; one set by another form in the
        // meantime stays.
        if (m_host.HintStatusBar() == StatusBar1)
            m_host.SetHintStatusBar(nullptr);
        m_module.PDraftTemplateQuery->setAfterScroll(m_listAfterScroll);
    }
    QDialog::done(result);
}

void TPDraftTemplateForm::SetEditLimits()
{
    dataset::QueryDataSet* list = m_module.PDraftTemplateQuery;
    // The list is reopened first because the limits below are read from its fields. They keep
    // typed text within the size of the columns it is saved to.
    m_module.ReopenDataSet(true, list);
    SNameEdit->setMaxLength(list->fieldByName(NameColumn).size());
    for (int i = 0; i < 4; ++i)
        UsageEdits[size_t(i)]->setMaxLength(list->fieldByName(usageColumn(i)).size());
}

// The two arguments are independent: New passes (true, true), Edit (true, false), a finished Save
// (false, false), Cancel and Delete (false, true). Clear empties the card but never touches the
// stored row.
void TPDraftTemplateForm::SetEditMode(bool Editing, bool Clear)
{
    QPalette palette = SNameEdit->palette();
    // Outside editing the edits take the button colour as background, which marks them as
    // read-only.
    palette.setColor(QPalette::Base, Editing ? QColor(Qt::white) : palette.color(QPalette::Active, QPalette::Button));
    QList<QLineEdit*> edits{SNameEdit};
    for (QLineEdit* edit : UsageEdits)
        edits << edit;
    for (QLineEdit* edit : edits) {
        edit->setPalette(palette);
        edit->setReadOnly(!Editing);
        if (Clear)
            edit->clear();
    }
    BudgetPaymentCB->setEnabled(Editing);
    if (Clear) {
        BudgetPaymentCB->setChecked(false);
        // With keys of 0 this empties both look-ups and their labels without a query, as
        // fillAccounts() stops at a firm key of 0.
        SetReceiver(0, 0);
    }
    // Locking the grid holds the current row in place while editing, and Save reads the stored
    // name from that row.
    DBGrid1->setEnabled(!Editing);
    CompanyDBLookupComboBox->setEnabled(Editing);
    AccountDBLookupComboBox->setEnabled(Editing);
    // Run at once, so the commands match the new mode without waiting for the next idle pass.
    UpdateActions();
}

void TPDraftTemplateForm::ShowCurrentTemplate()
{
    const dataset::DataSet& list = *m_module.PDraftTemplateQuery;
    // With no row the card keeps what it shows, so callers that need it blank must clear it first
    // through SetEditMode().
    if (!list.isActive() || list.isEmpty())
        return;
    SNameEdit->setText(documents::currentText(list, "PT_SNAME"));
    for (int i = 0; i < 4; ++i)
        UsageEdits[size_t(i)]->setText(list.fieldByName(usageColumn(i)).asString());
    BudgetPaymentCB->setChecked(documents::currentKey(list, "PT_BUDGET") > 0);
    SetReceiver(documents::currentKey(list, "PT_COMP_ID"), documents::currentKey(list, "PT_ACC_ID"));
}

// The order matters: the firm decides which accounts are loaded, and only then can the account be
// found among them. For (5, 12), firm 5 is chosen, its accounts are read, and 12 is looked up in
// that list. A key that is not found leaves nothing chosen.
void TPDraftTemplateForm::SetReceiver(int firmKey, int accountKey)
{
    {
        const QSignalBlocker quiet(CompanyDBLookupComboBox);
        CompanyDBLookupComboBox->setCurrentIndex(firmKey > 0 ? CompanyDBLookupComboBox->findData(firmKey) : -1);
    }
    // The key is read back from the look-up, so a firm that is not in it gives 0 and an empty
    // account list.
    fillAccounts(ReceiverFirmKey());
    {
        const QSignalBlocker quiet(AccountDBLookupComboBox);
        // This replaces the choice fillAccounts() made: a template stored with account 0 shows
        // none, even if its firm has just one account.
        AccountDBLookupComboBox->setCurrentIndex(accountKey > 0 ? AccountDBLookupComboBox->findData(accountKey) : -1);
    }
    // Signals were blocked above, so the labels have to be refreshed by hand.
    showChosenNames();
}

int TPDraftTemplateForm::ReceiverFirmKey() const
{
    return CompanyDBLookupComboBox->currentIndex() < 0 ? 0 : CompanyDBLookupComboBox->currentData().toInt();
}

int TPDraftTemplateForm::ReceiverAccountKey() const
{
    return AccountDBLookupComboBox->currentIndex() < 0 ? 0 : AccountDBLookupComboBox->currentData().toInt();
}

void TPDraftTemplateForm::CompanyChanged()
{
    // Unlike SetReceiver(), this keeps the choice fillAccounts() makes, so a firm's only account
    // is selected for the user.
    fillAccounts(ReceiverFirmKey());
    showChosenNames();
}

// The firm's accounts, read on the read transaction; the firm and account lists of the main
// window stay where they stand.
void TPDraftTemplateForm::fillAccounts(int firmKey)
{
    // Clearing and refilling would otherwise fire currentIndexChanged along the way. Callers
    // refresh the labels themselves afterwards.
    const QSignalBlocker quiet(AccountDBLookupComboBox);
    AccountDBLookupComboBox->clear();
    if (firmKey <= 0)
        return;
    m_module.MainTransaction.ensureStarted();
    db::Statement accounts(m_module.MainDatabase, m_module.MainTransaction);
    accounts.prepare(QStringLiteral("SELECT FB_KEY_ID, FB_ACCOUNT FROM FIRM_BNK WHERE FB_COMP_ID = :K ORDER BY FB_KEY_ID"));
    accounts.setParameter(QStringLiteral("K"), db::Value(firmKey));
    accounts.execute();
    while (accounts.fetch())
        AccountDBLookupComboBox->addItem(accounts.value(1).toString(), accounts.value(0).toInt());
    // One account is chosen at once; with three, the index becomes -1 and the user has to pick.
    // The explicit -1 is needed because a combo box makes the first item added to it current.
    AccountDBLookupComboBox->setCurrentIndex(AccountDBLookupComboBox->count() == 1 ? 0 : -1);
}

void TPDraftTemplateForm::showChosenNames()
{
    CompanyNameLabel->setText(CompanyDBLookupComboBox->currentIndex() < 0 ? QString()
                                                                          : CompanyDBLookupComboBox->currentText());
    AccountLabel->setText(AccountDBLookupComboBox->currentIndex() < 0 ? QString()
                                                                      : AccountDBLookupComboBox->currentText());
}

void TPDraftTemplateForm::NewTemplateActionExecute()
{
    SetEditMode(true, true);
    // Makes Save pass an empty stored name, which the store takes as an insert.
    IsNewTemplate = true;
    SNameEdit->setFocus();
}

void TPDraftTemplateForm::EditTemplateActionExecute()
{
    SetEditMode(true, false);
    IsNewTemplate = false;
    SNameEdit->setFocus();
}

void TPDraftTemplateForm::CancelTemplateActionExecute()
{
    // Cleared first because ShowCurrentTemplate() does nothing on an empty list, and the abandoned
    // text would stay on the card.
    SetEditMode(false, true);
    ShowCurrentTemplate();
}

bool TPDraftTemplateForm::SaveTemplateActionExecute()
{
    // The name is the one required field; firm and account may be 0 and the purpose lines empty.
    if (SNameEdit->text().isEmpty()) {
        SNameEdit->setFocus();
        ui::MessageDlg(QStringLiteral("Не всі поля заповнені!"), ui::mtError, ui::mbOK);
        return false;
    }
    dataset::QueryDataSet* list = m_module.PDraftTemplateQuery;
    documents::PDraftTemplate record;
    record.name = SNameEdit->text();
    record.firmKey = ReceiverFirmKey();
    record.accountKey = ReceiverAccountKey();
    for (int i = 0; i < 4; ++i)
        record.usage[size_t(i)] = UsageEdits[size_t(i)]->text();
    record.budget = BudgetPaymentCB->isChecked();
    // Taken from the row, not from the edit, because the user may have changed the name: the
    // update must look for the old one.
    const QString storedName = IsNewTemplate ? QString() : documents::currentText(*list, "PT_SNAME");
    // An empty stored name would turn this edit into an insert, so it stops here.
    if (!IsNewTemplate && storedName.isEmpty())
        return false;
    // The store has already told the user why. The form stays in editing mode with the typed text,
    // so it can be corrected and saved again.
    if (documents::savePDraftTemplate(m_module, record, storedName) != documents::TemplateSave::Saved)
        return false;
    IsNewTemplate = false;
    m_module.ReopenDataSet(true, list);
    // Finds the row under its new name in the reopened list, so that the card and the grid agree
    // once browsing resumes.
    list->locate(NameColumn, db::Value(record.name));
    SetEditMode(false, false);
    ShowCurrentTemplate();
    return true;
}

// The current row comes first, then the selected ones without repeats: with B current and A, B, C
// selected, the result is B, A, C. The list must not be empty, which the caller checks.
QStringList TPDraftTemplateForm::selectedNames() const
{
    dataset::DataSet& list = *m_module.PDraftTemplateQuery;
    QStringList names{list.fieldByName(NameColumn).asString()};
    const dataset::Bookmark here = list.getBookmark();
    for (const dataset::Bookmark& bookmark : DBGrid1->selectedBookmarks()) {
        list.gotoBookmark(bookmark);
        const QString name = list.fieldByName(NameColumn).asString();
        if (!names.contains(name))
            names << name;
    }
    // Reading the selection moved the shared list's cursor, so it goes back to where the user left
    // it.
    if (list.bookmarkValid(here))
        list.gotoBookmark(here);
    return names;
}

void TPDraftTemplateForm::DeleteTemplateActionExecute()
{
    if (!listFilled())
        return;
    // Collected before the question, so the answer applies to the rows chosen when it was asked.
    const QStringList names = selectedNames();
    if (ui::MessageDlg(QStringLiteral("Відновлення буде неможливе! \n\rПродовжити?"), ui::mtConfirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    documents::deletePDraftTemplates(m_module, names);
    // Reopened whether or not the deletion succeeded, so the grid shows what the table really
    // holds. If no template is left, the card stays blank.
    m_module.ReopenDataSet(true, m_module.PDraftTemplateQuery);
    SetEditMode(false, true);
    ShowCurrentTemplate();
}
