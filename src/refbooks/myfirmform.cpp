/*
 * Builds the own-firm window, wires its commands and runs its opening and closing. The constructor
 * creates the controls, then the actions, then both tabs, because the toolbars take the actions
 * and the card logic works from the column map that buildRequisites fills. After that it opens the
 * queries, sets limits and mode, and hooks the firm query's after-scroll event so that moving in
 * the list reloads the card. Closing goes through done, where FormClose compares the current firm
 * with the one noted at opening and gives the hook back. The queries belong to the data module, so
 * the hook must not outlive the form.
 */
#include "refbooks/myfirmform.h"

#include "common/currencycodes.h"
#include "common/helptopic.h"
#include "common/keyfilters.h"
#include "common/statustext.h"
#include "data/dbdatamodule.h"
#include "forms/host.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/exitwatcher.h"
#include "platform/ui/hint.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "refbooks/dialogwidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace refbooks;

namespace {

// The order matters: FillNewFirmDefaults takes item 0 as the format of a new firm. Each pattern
// holds _номер_, so picking one from the list passes the check in NumPDraftCBExit.
const QStringList NumberTemplatePatterns{
    QStringLiteral("_номер_"), QStringLiteral("_год_-_номер_"), QStringLiteral("_месяц_-_номер_"),
    QStringLiteral("_год_/_месяц_/_день_-_номер_"), QStringLiteral("_квартал_-_номер_")};

// The object name is set at creation, so a control can be found by the same name as its member. An
// empty hint means that no hint is set.
QLineEdit* edit(QWidget* parent, const QString& name, const QString& hint = QString())
{
    auto* e = named(new QLineEdit(parent), name);
    if (!hint.isEmpty())
        ui::setHint(e, hint);
    return e;
}

QComboBox* combo(QWidget* parent, const QString& name, bool editable)
{
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(editable);
    return c;
}

// Takes two grid columns, the label in column and the control in column + 1, so a second block of
// rows beside the first has to start two columns further on. The ampersand in a caption marks the
// key that moves focus to the buddy control.
void addRow(QGridLayout* grid, int row, int column, const QString& caption, QWidget* control, QWidget* parent)
{
    grid->addWidget(buddyLabel(caption, control, parent), row, column);
    grid->addWidget(control, row, column + 1);
}

// The buttons are bound through setDefaultAction, so text, enabled state and click all come from
// the action. The actions must exist before this is called, which is why buildActions runs ahead
// of both callers.
ui::ToolBar* actionBar(QWidget* parent, std::initializer_list<ui::Action*> actions)
{
    auto* bar = new ui::ToolBar(parent);
    for (ui::Action* action : actions) {
        QToolButton* button = commandButton(bar);
        button->setDefaultAction(action);
        bar->addWidget(button);
    }
    return bar;
}

} // namespace

// The two tab pages are created without a parent because addTab gives them to PageControl1 later.
// The other controls start as children of the form and move to their page when a layout takes them
// in.
TMyFirmForm::TMyFirmForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : forms::RecordDialog(module, host, QStringLiteral("MyFirmForm"), parent),
      MyFirmDBGrid(named(new ui::DataGrid(this), QStringLiteral("MyFirmDBGrid"))),
      PageControl1(named(new QTabWidget(this), QStringLiteral("PageControl1"))),
      TabSheetMain(named(new QWidget, QStringLiteral("TabSheetMain"))),
      TabSheetTemplates(named(new QWidget, QStringLiteral("TabSheetTemplates"))),
      SNameEdit(edit(this, QStringLiteral("SNameEdit"))), LNameEdit(edit(this, QStringLiteral("LNameEdit"))),
      CodeEdit(edit(this, QStringLiteral("CodeEdit"))),
      NalogEdit(edit(this, QStringLiteral("NalogEdit"), QStringLiteral("Індивідуальний податковий номер"))),
      SvidNoEdit(edit(this, QStringLiteral("SvidNoEdit"), QStringLiteral("Номер свідоцтва платника ПДВ"))),
      BAddrEdit(edit(this, QStringLiteral("BAddrEdit"))), BTelEdit(edit(this, QStringLiteral("BTelEdit"))),
      BDirEdit(edit(this, QStringLiteral("BDirEdit"))), BBuchEdit(edit(this, QStringLiteral("BBuchEdit"))),
      TaxesGB(named(new QGroupBox(QStringLiteral("Податки, %"), this), QStringLiteral("TaxesGB"))),
      VatRateCB(combo(this, QStringLiteral("VatRateCB"), false)),
      VATEdit(edit(this, QStringLiteral("VATEdit"), QStringLiteral("Податок на додану вартість"))),
      NREdit(edit(this, QStringLiteral("NREdit"), QStringLiteral("Податок з реклами"))),
      RateQuestionBtn(dialogButton(QStringLiteral("RateQuestionBtn"), QStringLiteral("?"),
                                   QStringLiteral("Розшифровка кодів податків"), this)),
      AccountsPages(named(new QTabWidget(this), QStringLiteral("AccountsPages"))),
      NumbersPages(named(new QTabWidget(this), QStringLiteral("NumbersPages"))),
      KursEdit(edit(this, QStringLiteral("KursEdit"), QStringLiteral("Поставте 0, якщо загальний"))),
      LastPDraftEdit(edit(this, QStringLiteral("LastPDraftEdit"))), LastDogEdit(edit(this, QStringLiteral("LastDogEdit"))),
      LastSchetEdit(edit(this, QStringLiteral("LastSchetEdit"))),
      LastRashodEdit(edit(this, QStringLiteral("LastRashodEdit"))),
      LastNalogEdit(edit(this, QStringLiteral("LastNalogEdit"))),
      LastVypiskaEdit(edit(this, QStringLiteral("LastVypiskaEdit"))), LastActEdit(edit(this, QStringLiteral("LastActEdit"))),
      NumPDraftCB(combo(this, QStringLiteral("NumPDraftCB"), true)), NumDogCB(combo(this, QStringLiteral("NumDogCB"), true)),
      NumSchetCB(combo(this, QStringLiteral("NumSchetCB"), true)),
      NumRashodCB(combo(this, QStringLiteral("NumRashodCB"), true)),
      NumNalogCB(combo(this, QStringLiteral("NumNalogCB"), true)),
      NumVypiskaCB(combo(this, QStringLiteral("NumVypiskaCB"), true)), NumActCB(combo(this, QStringLiteral("NumActCB"), true)),
      TemplatesDirEdit(edit(this, QStringLiteral("TemplatesDirEdit"))), DocsDirEdit(edit(this, QStringLiteral("DocsDirEdit"))),
      TemplatesDBGrid(named(new ui::DataGrid(this), QStringLiteral("TemplatesDBGrid"))),
      MyFirmStatusBar(named(new QStatusBar(this), QStringLiteral("MyFirmStatusBar"))),
      btnSaveAndClose(dialogButton(QStringLiteral("btnSaveAndClose"), QStringLiteral("Вих&ід"),
                                   QStringLiteral("Закрити вікно із збереженням"), this)),
      BitBtn1(helpButton(this)), BitBtn3(helpButton(this)),
      ActionList1(named(new ui::ActionList(this), QStringLiteral("ActionList1"))),
      MyFirmDS(new dataset::DataSource(module.MyFirmQuery, this))
{
    // Both buttons come from the same helper, so they get their own object names here to stay
    // distinguishable.
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    // The per-account controls are arrays and are filled here, before buildRequisites places them
    // and maps their columns. Index 0 carries number 1 in its name, so MFOEdit[0] is "MFO1Edit".
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        MFOEdit[i] = edit(this, QStringLiteral("MFO%1Edit").arg(n), QStringLiteral("МФО банку"));
        BankEdit[i] = edit(this, QStringLiteral("Bank%1Edit").arg(n), QStringLiteral("Назва банку"));
        AccountEdit[i] = edit(this, QStringLiteral("Account%1Edit").arg(n));
        InnerAccountEdit[i] = edit(this, QStringLiteral("InnerAccount%1Edit").arg(n));
        CurrCB[i] = combo(this, QStringLiteral("Curr%1CB").arg(n), false);
    }
    setWindowTitle(QStringLiteral("Наша фірма (реквізити)"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Has to come before the toolbars below and before buildTemplatesTab, since both read the
    // action pointers that this call sets.
    buildActions();

    MyFirmDBGrid->setColumns({{QStringLiteral("M_SNAME"), QStringLiteral("Коротка назва"), 120},
                              {QStringLiteral("M_LNAME"), QStringLiteral("Повна назва"), 160},
                              {QStringLiteral("M_KEY_ID"), QStringLiteral("Ключ"), 40}});
    MyFirmDBGrid->setMultiSelect(true);
    TemplatesDBGrid->setColumns({{QStringLiteral("FILE_NAME"), QStringLiteral("Назва"), 150},
                                 {QStringLiteral("FILE_KIND"), QStringLiteral("Тип документу"), 110},
                                 {QStringLiteral("FILE_FILENAME"), QStringLiteral("Файл"), 110},
                                 {QStringLiteral("FILE_USERNAME"), QStringLiteral("Користувач"), 80},
                                 {QStringLiteral("FILE_CHNG_DDATE"), QStringLiteral("Змінено"), 110},
                                 {QStringLiteral("FILE_CRT_DDATE"), QStringLiteral("Створено"), 110}});
    TemplatesDBGrid->setMultiSelect(true);
    ui::setHint(TemplatesDBGrid, QStringLiteral("Список шаблонів для документів, які пропонуються для документів"));

    PageControl1->addTab(TabSheetMain, QStringLiteral("Реквізити"));
    PageControl1->addTab(TabSheetTemplates, QStringLiteral("Шаблони документів"));
    // Fills m_columns and m_counters as well as the page. SetEditLimits, LoadMyFirmRecord and
    // cardSnapshot walk these two, so they must not run earlier.
    buildRequisites();
    buildTemplatesTab();

    auto* left = new QWidget(this);
    auto* leftBox = new QVBoxLayout(left);
    leftBox->setContentsMargins(0, 0, 0, 0);
    leftBox->addWidget(MyFirmDBGrid, 1);
    leftBox->addWidget(actionBar(left, {NewMyFirmAction, EditMyFirmAction, DuplicateMyFirmAction, DeleteMyFirmAction,
                                        SaveMyFirmAction, CancelMyFirmAction}));
    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(PageControl1);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnSaveAndClose);
    layout->addLayout(bottom);
    layout->addWidget(MyFirmStatusBar);
    resize(880, 560);

    // The same button is given for saving and for cancelling, so both roles lead to closeBook,
    // which asks before changes are written or dropped.
    keyPreview()->setSaveButton(btnSaveAndClose);
    keyPreview()->setCancelButton(btnSaveAndClose);
    keyPreview()->setEnterMovesFocus(true);
    connect(btnSaveAndClose, &QPushButton::clicked, this, [this] { ui::guarded([this] { closeBook(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [] { openHelpTopic(QStringLiteral("MyFirmForm.TabSheetMain")); });
    connect(BitBtn3, &QPushButton::clicked, this, [] { openHelpTopic(QStringLiteral("MyFirmForm.TabSheetTemplates")); });
    connect(RateQuestionBtn, &QPushButton::clicked, this, [this] { RateQuestionBtnClick(); });
    // Qt emits activated only for a choice made by the user. Loading a record or setting the index
    // in code therefore leaves VATEdit alone, and a stored rate value is not overwritten.
    connect(VatRateCB, qOverload<int>(&QComboBox::activated), this, [this] { ui::guarded([this] { VatRateCBCloseUp(); }); });
    connect(TemplatesDBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        ui::guarded([this] {
            // A double click can arrive before the enabled states were refreshed, so they are
            // recomputed first. The edit then runs under the same conditions as its toolbar
            // button.
            UpdateActions();
            if (EditTemplateAction->isEnabled())
                EditTemplateActionExecute();
        });
    });
    connectLeavingChecks();

    for (QLineEdit* e : {VATEdit, NREdit, KursEdit})
        new common::EditKeyFilter(e, AmountKeyFilter);

    // Creation, in the book's order: the template list, the own firm the book opened on, the limits,
    // the state, the hook that lets scrolling switch the program's own firm.
    TDBDataModule& m = dataModule();
    PageControl1->setCurrentWidget(TabSheetMain);
    // Index 1 is the page with the last numbers, because buildRequisites adds the formats page
    // first.
    NumbersPages->setCurrentIndex(1);
    for (QComboBox* c : {NumPDraftCB, NumDogCB, NumSchetCB, NumRashodCB, NumNalogCB, NumVypiskaCB, NumActCB}) {
        c->addItems(NumberTemplatePatterns);
        ui::setHint(c, QStringLiteral("Доступні поля: _номер_, _год_, _месяц_, _день_, _квартал_"));
    }
    // The currency lists are filled before SetEditMode below: with its Clear argument it selects
    // item 0, and a combo without items would get index -1 instead.
    for (QComboBox* c : CurrCB)
        c->addItems(CurrencyCodes);
    // The firm query must be open before currentFirmKey is asked, which otherwise answers 0 and
    // would open the template list for key 0.
    if (!m.MyFirmQuery->isActive())
        m.MyFirmQuery->open();
    // The statement and its key parameter are set before the query opens, so the first fetch
    // already belongs to the current firm.
    m.SetQuerySQL(m.FilesPrQuery, false, QStringLiteral("FILE_NAME"));
    m.FilesPrQuery->setParam(QStringLiteral("M_KEY_ID"), currentFirmKey());
    {
        // The status object lives only as long as this block, which ties the loading message to
        // the opening of the template query.
        const common::LoadingStatus loading(QStringLiteral("Загрузка таблиці: ФАЙЛИ ШАБЛОНІВ"));
        m.FilesPrQuery->open();
    }
    // Noted before the user can scroll. FormClose compares against this key to decide whether the
    // journals need reopening.
    OpenedFirmKey = currentFirmKey();
    // Runs while the form's after-scroll hook is not installed yet, so the repositioning here does
    // not call LoadMyFirmRecord.
    m.ReopenAndLocate(QStringLiteral("M_KEY_ID"), 0, m.MyFirmQuery);
    MyFirmDBGrid->setDataSet(m.MyFirmQuery);
    TemplatesDBGrid->setDataSet(m.FilesPrQuery);
    SetEditLimits();
    setHintStatusBar(MyFirmStatusBar);
    // With no firm in the list the second argument is true and the controls are emptied, otherwise
    // their contents stay. The form opens read-only in both cases.
    SetEditMode(false, m.MyFirmQuery->isEmpty());
    IsNew = 0;
    IsDuplicating = false;
    // Filling an empty, non-editable combo makes Qt select its first item, here "+". That does not
    // emit activated, so VatRateCBCloseUp does not run and VATEdit keeps its text.
    // RateQuestionBtnClick explains these same four codes, so a change to the list belongs there
    // too.
    VatRateCB->addItems({QStringLiteral("+"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("-")});
    // Comes after the controls, the column map and the combo lists are ready, because from here on
    // a scroll of the firm query calls LoadMyFirmRecord, which uses them.
    installAfterScrollHook();
    UpdateActions();
}

// Covers a form destroyed without having gone through done. The hook captures this, so a scroll of
// the module's query after destruction would otherwise call into a dead object. After a normal
// close restoreAfterScroll returns at once.
TMyFirmForm::~TMyFirmForm() { restoreAfterScroll(); }

// Creates the commands, binds each to its method, and gives each an update handler that derives
// the enabled state from the queries and grids. The states are not stored anywhere else, so they
// are only as fresh as the last updateActions or update call.
void TMyFirmForm::buildActions()
{
    ui::ActionList& l = *ActionList1;
    // The own-firm commands come first: a shortcut both lists share acts on the own firms.
    NewMyFirmAction = l.add("NewMyFirmAction", "Новий", "Нова", "Ctrl+N", "MyFirm");
    EditMyFirmAction = l.add("EditMyFirmAction", "Редагувати", "Редагувати", "Ctrl+O", "MyFirm");
    DuplicateMyFirmAction = l.add("DuplicateMyFirmAction", "Копія", "Створити копію фірми", "Ctrl+D", "MyFirm");
    DeleteMyFirmAction = l.add("DeleteMyFirmAction", "Стерти", "Стерти", "Ctrl+Del", "MyFirm");
    SaveMyFirmAction = l.add("SaveMyFirmAction", "Записати", "Записати зміни", "Ctrl+S", "MyFirm");
    CancelMyFirmAction = l.add("CancelMyFirmAction", "Відмінити зміни", "Відмінити зміни", "Ctrl+Q", "MyFirm");
    NewTemplateAction = l.add("NewTemplateAction", "Новий", "Нова", "Ctrl+N", "Template");
    EditTemplateAction = l.add("EditTemplateAction", "Редагувати", "Редагувати", "Ctrl+O", "Template");
    DeleteTemplateAction = l.add("DeleteTemplateAction", "Стерти", "Стерти", "Ctrl+Del", "Template");
    CreateDefsAction = l.add("CreateDefsAction", "За умовчанням", "Створити за умовчанням", "", "Template");

    // Turns a member function pointer into a callback that ignores the action passed in. It
    // accepts only void methods without arguments, so SaveMyFirmActionExecute, which returns bool,
    // gets a lambda of its own below.
    const auto handler = [this](void (TMyFirmForm::*method)()) {
        return [this, method](ui::Action&) { (this->*method)(); };
    };
    NewMyFirmAction->setOnExecute(handler(&TMyFirmForm::NewMyFirmActionExecute));
    EditMyFirmAction->setOnExecute(handler(&TMyFirmForm::EditMyFirmActionExecute));
    DuplicateMyFirmAction->setOnExecute(handler(&TMyFirmForm::DuplicateMyFirmActionExecute));
    DeleteMyFirmAction->setOnExecute(handler(&TMyFirmForm::DeleteMyFirmActionExecute));
    SaveMyFirmAction->setOnExecute([this](ui::Action&) { SaveMyFirmActionExecute(); });
    CancelMyFirmAction->setOnExecute(handler(&TMyFirmForm::CancelMyFirmActionExecute));
    NewTemplateAction->setOnExecute(handler(&TMyFirmForm::NewTemplateActionExecute));
    EditTemplateAction->setOnExecute(handler(&TMyFirmForm::EditTemplateActionExecute));
    DeleteTemplateAction->setOnExecute(handler(&TMyFirmForm::DeleteTemplateActionExecute));
    CreateDefsAction->setOnExecute(handler(&TMyFirmForm::CreateDefsActionExecute));

    dataset::QueryDataSet* firms = dataModule().MyFirmQuery;
    dataset::QueryDataSet* templates = dataModule().FilesPrQuery;
    const auto firmsOpen = [firms] { return firms->isActive(); };
    // isActive is tested first, so isEmpty is not asked of a closed query.
    const auto firmsFilled = [firms] { return firms->isActive() && !firms->isEmpty(); };
    NewMyFirmAction->setOnUpdate([firmsOpen](ui::Action& a) { a.setEnabled(firmsOpen()); });
    // Editing and copying work on one firm. A selected row count of 0 or 1 passes, since the
    // current row then decides, while 2 or more disables both commands. Deleting has no such
    // limit.
    const auto oneFirm = [this, firmsFilled](ui::Action& a) {
        a.setEnabled(firmsFilled() && MyFirmDBGrid->selectedRowCount() < 2);
    };
    EditMyFirmAction->setOnUpdate(oneFirm);
    DuplicateMyFirmAction->setOnUpdate(oneFirm);
    DeleteMyFirmAction->setOnUpdate([firmsFilled](ui::Action& a) { a.setEnabled(firmsFilled()); });
    // The read-only flag of SNameEdit is the mark of edit mode, the same one isEditing reads.
    // Changing that flag outside SetEditMode would switch these commands too.
    const auto editing = [this, firms](ui::Action& a) { a.setEnabled(!firms->isEmpty() && !SNameEdit->isReadOnly()); };
    SaveMyFirmAction->setOnUpdate(editing);
    CancelMyFirmAction->setOnUpdate(editing);
    // SetEditMode disables the template grid while the card is being edited, so testing the grid
    // here and in the two handlers below keeps the template commands off until editing ends.
    const auto templatesOpen = [this, templates](ui::Action& a) {
        a.setEnabled(templates->isActive() && TemplatesDBGrid->isEnabled());
    };
    NewTemplateAction->setOnUpdate(templatesOpen);
    CreateDefsAction->setOnUpdate(templatesOpen);
    EditTemplateAction->setOnUpdate([this, templates](ui::Action& a) {
        a.setEnabled(templates->isActive() && !templates->isEmpty() && TemplatesDBGrid->selectedRowCount() < 2 &&
                     TemplatesDBGrid->isEnabled());
    });
    DeleteTemplateAction->setOnUpdate([this, templates](ui::Action& a) {
        a.setEnabled(templates->isActive() && !templates->isEmpty() && TemplatesDBGrid->isEnabled());
    });
    // Qt fires neither of two enabled commands with one key: the first enabled one of the list has it.
    ActionList1->setShortcutRouter([this](const QKeySequence& key) -> ui::Action* {
        // Walks the actions in the order they were added and refreshes each one before testing it,
        // so a stale state cannot decide. With two firms selected, Ctrl+O finds EditMyFirmAction
        // disabled and goes on to EditTemplateAction, which gets the key if it is enabled. Without
        // an enabled match the result is null.
        for (ui::Action* action : ActionList1->actions()) {
            action->update();
            if (action->shortcut() == key && action->isEnabled())
                return action;
        }
        return nullptr;
    });
    // The actions are attached to the form as well as to the toolbar buttons, so their shortcuts
    // belong to the window and don't depend on which tab is showing.
    for (ui::Action* action : ActionList1->actions())
        addAction(action);
}

// Lays out the first tab and fills m_counters and m_columns on the way. A new card field needs
// both a place in a layout and an entry in the map, or it is neither loaded nor counted as a
// change.
QWidget* TMyFirmForm::buildRequisites()
{
    auto* box = new QVBoxLayout(TabSheetMain);
    auto* grid = new QGridLayout;
    addRow(grid, 0, 0, QStringLiteral("Корот&ка назва"), SNameEdit, TabSheetMain);
    addRow(grid, 1, 0, QStringLiteral("По&вна назва"), LNameEdit, TabSheetMain);
    addRow(grid, 2, 0, QStringLiteral("Є&ДРПОУ"), CodeEdit, TabSheetMain);
    addRow(grid, 3, 0, QStringLiteral("Інд. &номер"), NalogEdit, TabSheetMain);
    addRow(grid, 4, 0, QStringLiteral("№ св&ід. ПДВ"), SvidNoEdit, TabSheetMain);
    addRow(grid, 5, 0, QStringLiteral("Юр. адре&са"), BAddrEdit, TabSheetMain);
    addRow(grid, 6, 0, QStringLiteral("Т&елефон"), BTelEdit, TabSheetMain);
    addRow(grid, 7, 0, QStringLiteral("Ди&ректор"), BDirEdit, TabSheetMain);
    addRow(grid, 8, 0, QStringLiteral("Бу&хгалтер"), BBuchEdit, TabSheetMain);
    grid->setColumnStretch(1, 1);

    auto* taxes = new QGridLayout(TaxesGB);
    ui::setHint(VatRateCB, QStringLiteral("Ставка ПДВ"));
    taxes->addWidget(VatRateCB, 0, 0);
    taxes->addWidget(RateQuestionBtn, 0, 1);
    RateQuestionBtn->setMaximumWidth(28);
    addRow(taxes, 1, 0, QStringLiteral("&ПДВ"), VATEdit, TaxesGB);
    addRow(taxes, 2, 0, QStringLiteral("Пз&Р"), NREdit, TaxesGB);
    // Starts in column 2, beside the label and edit columns, and spans the first five rows, so the
    // rows from the address down have free space to their right.
    grid->addWidget(TaxesGB, 0, 2, 5, 1);

    for (int i = 0; i < 3; ++i) {
        auto* page = named(new QWidget, QStringLiteral("TabSheetAccount%1").arg(i + 1));
        auto* g = new QGridLayout(page);
        addRow(g, 0, 0, QStringLiteral("М&ФО"), MFOEdit[i], page);
        addRow(g, 1, 0, QStringLiteral("Ба&нк"), BankEdit[i], page);
        addRow(g, 2, 0, QStringLiteral("Ра&х."), AccountEdit[i], page);
        addRow(g, 3, 0, QStringLiteral("В&н. рах."), InnerAccountEdit[i], page);
        addRow(g, 4, 0, QStringLiteral("Валюта"), CurrCB[i], page);
        AccountsPages->addTab(page, QStringLiteral("Рахунок %1").arg(i + 1));
    }
    auto* kursPage = named(new QWidget, QStringLiteral("TabSheetKurs"));
    auto* kursGrid = new QGridLayout(kursPage);
    kursGrid->addWidget(new QLabel(QStringLiteral("Курс валюти товарів для даної фірми"), kursPage), 0, 0);
    kursGrid->addWidget(KursEdit, 1, 0);
    kursGrid->setRowStretch(2, 1);
    AccountsPages->addTab(kursPage, QStringLiteral("Курс"));

    auto* numbers = named(new QWidget, QStringLiteral("TabSheetNumbers"));
    auto* ng = new QGridLayout(numbers);
    // The order of this list is shared by position with the captions below, with the labels in
    // cardNumbersValid and with m_loadedCounters. Inserting or moving an entry means changing the
    // two label arrays in step.
    m_counters = {{LastPDraftEdit, "M_ST_PDRAFT"}, {LastDogEdit, "M_ST_DOG"},       {LastSchetEdit, "M_ST_SCHET"},
                  {LastRashodEdit, "M_ST_RASHOD"}, {LastNalogEdit, "M_ST_NALOG"},   {LastVypiskaEdit, "M_ST_VYPISKA"},
                  {LastActEdit, "M_ST_ACT"}};
    const char* counterCaptions[] = {"Останнє плат. доруч", "Останній договір", "&Останній рахунок",
                                     "Остання видаткова", "Остання податкова", "Остання виписка", "Останній акт"};
    // Four rows to a block, then a second block two columns to the right. For i = 5 the row is 5 %
    // 4 = 1 and the column is (5 / 4) * 2 = 2, so the label sits in column 2 and the edit in
    // column 3.
    for (int i = 0; i < 7; ++i) {
        addRow(ng, i % 4, (i / 4) * 2, QString::fromUtf8(counterCaptions[i]), m_counters[i].first, numbers);
        new common::EditKeyFilter(m_counters[i].first, DigitKeyFilter);
    }
    auto* formats = named(new QWidget, QStringLiteral("TabSheetFormats"));
    auto* fg = new QGridLayout(formats);
    const std::pair<QComboBox*, const char*> templates[] = {
        {NumPDraftCB, "Плат. доруч."}, {NumDogCB, "Договір"},     {NumSchetCB, "Рахунок"}, {NumRashodCB, "Видаткова"},
        {NumNalogCB, "Податкова"},     {NumVypiskaCB, "Виписка"}, {NumActCB, "Акт"}};
    for (int i = 0; i < 7; ++i)
        addRow(fg, i % 4, (i / 4) * 2, QString::fromUtf8(templates[i].second), templates[i].first, formats);
    // The order of these two pages fixes their indexes, 0 for formats and 1 for last numbers. The
    // constructor selects page 1 by number.
    NumbersPages->addTab(formats, QStringLiteral("Формат"));
    NumbersPages->addTab(numbers, QStringLiteral("Останні номери"));

    box->addLayout(grid);
    auto* lower = new QHBoxLayout;
    lower->addWidget(AccountsPages, 1);
    lower->addWidget(NumbersPages, 1);
    box->addLayout(lower);
    auto* help = new QHBoxLayout;
    help->addWidget(BitBtn1);
    help->addStretch(1);
    box->addLayout(help);

    // The column map, in the order the columns are loaded and written.
    using forms::ColumnKind;
    // This map drives loading, clearing and length limits, and cardSnapshot reads the controls
    // through it to detect changes.
    m_columns.add(SNameEdit, QStringLiteral("M_SNAME")).add(LNameEdit, QStringLiteral("M_LNAME"));
    m_columns.add(CodeEdit, QStringLiteral("M_CODE")).add(NalogEdit, QStringLiteral("M_NALOG"));
    m_columns.add(SvidNoEdit, QStringLiteral("M_SVID_NO")).add(BAddrEdit, QStringLiteral("M_ADDRESS"));
    m_columns.add(BTelEdit, QStringLiteral("M_TEL")).add(BDirEdit, QStringLiteral("M_DIR"));
    m_columns.add(BBuchEdit, QStringLiteral("M_BUCH")).add(VatRateCB, QStringLiteral("M_VAT_RATE"));
    // Money and Integer columns are marked by kind. The card methods check the texts of these
    // edits as numbers in cardNumbersValid, so a new numeric column needs an entry there as well.
    m_columns.add(VATEdit, QStringLiteral("M_VAT_VAL"), ColumnKind::Money);
    m_columns.add(NREdit, QStringLiteral("M_NR_VAL"), ColumnKind::Money);
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        // The account number stands inside the column name: for i = 0 the columns are M_1MFO,
        // M_1BANK, M_1ACCOUNT, M_1ACCOUNT2 and M_1CURRENCY.
        m_columns.add(MFOEdit[i], QStringLiteral("M_%1MFO").arg(n)).add(BankEdit[i], QStringLiteral("M_%1BANK").arg(n));
        m_columns.add(AccountEdit[i], QStringLiteral("M_%1ACCOUNT").arg(n));
        m_columns.add(InnerAccountEdit[i], QStringLiteral("M_%1ACCOUNT2").arg(n));
        m_columns.add(CurrCB[i], QStringLiteral("M_%1CURRENCY").arg(n));
    }
    m_columns.add(KursEdit, QStringLiteral("M_KURS"), ColumnKind::Money);
    for (const auto& [counter, column] : m_counters)
        m_columns.add(counter, QString::fromLatin1(column), ColumnKind::Integer);
    m_columns.add(NumPDraftCB, QStringLiteral("M_NF_PDRAFT")).add(NumDogCB, QStringLiteral("M_NF_DOG"));
    m_columns.add(NumSchetCB, QStringLiteral("M_NF_SCHET")).add(NumRashodCB, QStringLiteral("M_NF_RASHOD"));
    m_columns.add(NumNalogCB, QStringLiteral("M_NF_NALOG")).add(NumVypiskaCB, QStringLiteral("M_NF_VYPISKA"));
    m_columns.add(NumActCB, QStringLiteral("M_NF_ACT"));
    // The two folder edits are shown on the templates tab but belong to the firm's row, so a
    // changed folder counts as a changed card in closeBook.
    m_columns.add(TemplatesDirEdit, QStringLiteral("M_TPL_DIR")).add(DocsDirEdit, QStringLiteral("M_DOC_DIR"));
    return TabSheetMain;
}

// Lays out the second tab. The folder edits open a folder dialog when clicked, and pickFolder
// ignores the click outside edit mode.
QWidget* TMyFirmForm::buildTemplatesTab()
{
    auto* box = new QVBoxLayout(TabSheetTemplates);
    auto* grid = new QGridLayout;
    grid->addWidget(buddyLabel(QStringLiteral("Ш&аблони документів"), TemplatesDirEdit, TabSheetTemplates), 0, 0);
    grid->addWidget(TemplatesDirEdit, 1, 0);
    grid->addWidget(buddyLabel(QStringLiteral("Ар&хів документів"), DocsDirEdit, TabSheetTemplates), 2, 0);
    grid->addWidget(DocsDirEdit, 3, 0);
    box->addLayout(grid);
    auto* bar = actionBar(TabSheetTemplates, {NewTemplateAction, EditTemplateAction, DeleteTemplateAction, CreateDefsAction});
    bar->setObjectName(QStringLiteral("ToolBar2"));
    box->addWidget(bar);
    box->addWidget(TemplatesDBGrid, 1);
    auto* help = new QHBoxLayout;
    help->addWidget(BitBtn3);
    help->addStretch(1);
    box->addLayout(help);
    onClick(TemplatesDirEdit, [this] { pickFolder(TemplatesDirEdit, QStringLiteral("Вкажіть папку з шаблонами")); });
    onClick(DocsDirEdit, [this] { pickFolder(DocsDirEdit, QStringLiteral("Вкажіть папку для документів")); });
    return TabSheetTemplates;
}

void TMyFirmForm::UpdateActions() { ActionList1->updateActions(); }

void TMyFirmForm::installAfterScrollHook()
{
    dataset::QueryDataSet* firms = dataModule().MyFirmQuery;
    // The previous handler has to be read before it is replaced. Read afterwards, SavedAfterScroll
    // would hold the form's own handler, which would then call itself without end.
    SavedAfterScroll = firms->afterScroll();
    // The module's handler first, so the program's own firm follows the list, then the card.
    firms->setAfterScroll([this](dataset::DataSet& dataSet) {
        if (SavedAfterScroll)
            SavedAfterScroll(dataSet);
        LoadMyFirmRecord();
    });
}

// Puts the module's handler back exactly once. Both FormClose and the destructor call it, and
// m_closed stops the second call from overwriting a handler that was installed after the form
// closed.
void TMyFirmForm::restoreAfterScroll()
{
    if (m_closed)
        return;
    m_closed = true;
    dataModule().MyFirmQuery->setAfterScroll(SavedAfterScroll);
}

// Qt sends Escape and the window's close button here, so they get the same question about unsaved
// changes as the exit button.
void TMyFirmForm::reject() { ui::guarded([this] { closeBook(); }); }

// Asks only in edit mode and only if the card's texts differ from the snapshot taken when editing
// began; typing a value and then restoring it closes without a question. Cancel keeps the window
// open, and so does Yes when the save returns false. No closes without writing, also with the
// result mrOk.
void TMyFirmForm::closeBook()
{
    if (isEditing() && cardSnapshot() != m_editStart) {
        const int answer = ui::MessageDlg(QStringLiteral("В документ були внесені зміни !\n\rЗаписати?"),
                                          ui::mtConfirmation, ui::mbYesNoCancel);
        if (answer == ui::mrCancel)
            return;
        if (answer == ui::mrYes && !SaveMyFirmActionExecute())
            return;
    }
    done(ui::mrOk);
}

void TMyFirmForm::done(int result)
{
    // The closing work comes before the base class ends the dialog, while the form and its hook
    // are still in place.
    FormClose();
    forms::RecordDialog::done(result);
}

void TMyFirmForm::FormClose()
{
    // A second call to done finds the hook already returned and must not reopen the journals
    // again.
    if (m_closed)
        return;
    TDBDataModule& m = dataModule();
    m.MyFirmQueryAfterScroll();
    // Only the firm at opening and the firm at closing count. Opened on key 3 and closed on key 5,
    // the journals are reopened; scrolled from 3 to 5 and back to 3, they are left as they are.
    if (currentFirmKey() != OpenedFirmKey) {
        for (dataset::QueryDataSet* journal : m.DocumentQueries())
            m.ReopenDataSet(true, journal);
        // Follows the reopening loop, because positions can only be restored in the freshly opened
        // journals.
        m.RestoreLastPositions();
    }
    // Stays last, so the form's handler is in place during the steps above. If one of them throws,
    // m_closed is still false and the destructor gives the handler back.
    restoreAfterScroll();
}

// Answers 0 for a closed or empty firm query, so callers can ask without testing the query first.
// FormClose treats 0 like any other key when it compares.
int TMyFirmForm::currentFirmKey() const
{
    dataset::QueryDataSet* firms = dataModule().MyFirmQuery;
    if (!firms->isActive() || firms->isEmpty())
        return 0;
    return firms->fieldByName(QStringLiteral("M_KEY_ID")).asInteger();
}

// Follows the same rule as currentFirmKey: a closed or empty query gives an empty text instead of
// a field access.
QString TMyFirmForm::currentFirmText(const char* column) const
{
    dataset::QueryDataSet* firms = dataModule().MyFirmQuery;
    if (!firms->isActive() || firms->isEmpty())
        return {};
    return firms->fieldByName(QString::fromLatin1(column)).asString();
}

void TMyFirmForm::RateQuestionBtnClick()
{
    ui::ShowMessage(QStringLiteral("Податкова система \"Нашої фірми\" для товарів та послуг за умовчанням:\r\n"
                                   "+: По ставці ПДВ (\"+\" - це наявність ставки)\r\n"
                                   "01: 0% (реалізація на митній території України)\r\n"
                                   "02: 0% (експорт)\r\n"
                                   "-: Звільнення від ПДВ\r\n"
                                   "\r\n"
                                   "Використовується при створенні податкових накладних та інших нових документів"));
}
