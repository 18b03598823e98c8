// The counterparty card: its controls, tabs and commands, its life from creation to close.
#include "refbooks/firmsform.h"

#include "data/dbdatamodule.h"
#include "forms/host.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/querydataset.h"
#include "platform/ini/inifile.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dbtext.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/exitwatcher.h"
#include "platform/ui/hint.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "refbooks/dialogwidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace refbooks;

namespace {

// The constructor reads the last tab under these two names and done() writes it, so both must use
// the same constants.
const QString LastValues = QStringLiteral("Last values");
const QString LastFirmTabSheet = QStringLiteral("Last Firm Tab Sheet");

QLineEdit* edit(const char* name, QWidget* parent) { return named(new QLineEdit(parent), QString::fromLatin1(name)); }

QPlainTextEdit* memo(const char* name, QWidget* parent)
{
    auto* m = named(new QPlainTextEdit(parent), QString::fromLatin1(name));
    // Tab moves on to the next control instead of putting a tab character into the text.
    m->setTabChangesFocus(true);
    return m;
}

// "Label" and its edit on one row of a form grid.
void addRow(QGridLayout* grid, int row, const QString& caption, QWidget* field, QWidget* parent, const QString& hint = {})
{
    // Fills columns 0 and 1 only; tabs with more fields in a row place the rest themselves.
    grid->addWidget(buddyLabel(caption, field, parent), row, 0);
    grid->addWidget(field, row, 1);
    if (!hint.isEmpty())
        ui::setHint(field, hint);
}

// A button takes its text, enabled state and click from its action, so the update rules in
// createActions govern the bars as well.
ui::ToolBar* commandBar(const QList<ui::Action*>& actions, QWidget* parent)
{
    auto* bar = new ui::ToolBar(parent);
    for (ui::Action* action : actions) {
        QToolButton* button = commandButton(bar);
        button->setDefaultAction(action);
        bar->addWidget(button);
    }
    // What a caller adds later lands beyond the stretch, as CreateFullBuchDataBtn2 does on the
    // accounts bar.
    bar->addStretch();
    return bar;
}

} // namespace

// The controls are created here as children of the card and move to their tabs when the layouts
// take them. The tab pointers stay null until buildForm assigns them.
TFirmsForm::TFirmsForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : forms::RecordDialog(module, host, QStringLiteral("FirmsForm"), parent),
      SNameEdit(edit("SNameEdit", this)), LNameEdit(edit("LNameEdit", this)),
      PageControl1(named(new QTabWidget(this), QStringLiteral("PageControl1"))),
      CardTabSheet(nullptr), Buch1TabSheet(nullptr), Buch2TabSheet(nullptr), CallTabSheet(nullptr),
      HistoryTabSheet(nullptr), AddressMemo(memo("AddressMemo", this)),
      GroupCB(named(new QComboBox(this), QStringLiteral("GroupCB"))), Contact1Edit(edit("Contact1Edit", this)),
      Tel1Edit(edit("Tel1Edit", this)), Mobile1Edit(edit("Mobile1Edit", this)), Email1Edit(edit("Email1Edit", this)),
      SendEmail1Btn(dialogButton(QStringLiteral("SendEmail1Btn"), QStringLiteral("@"), QStringLiteral("Послати e-mail"), this)),
      CodeEdit(edit("CodeEdit", this)), NalogEdit(edit("NalogEdit", this)), SvidNoEdit(edit("SvidNoEdit", this)),
      BAddrEdit(edit("BAddrEdit", this)), BTelEdit(edit("BTelEdit", this)), BDirEdit(edit("BDirEdit", this)),
      BBuchEdit(edit("BBuchEdit", this)), AccountsDBGrid(named(new ui::DataGrid(this), QStringLiteral("AccountsDBGrid"))),
      CreateFullBuchDataBtn2(dialogButton(QStringLiteral("CreateFullBuchDataBtn2"), QStringLiteral("Сформувати"),
                                          QStringLiteral("Сформувати підпис з реквізитами фірми"), this)),
      NalogSystemEdit(edit("NalogSystemEdit", this)), UstavEdit(edit("UstavEdit", this)), F1Edit(edit("F1Edit", this)),
      F2Edit(edit("F2Edit", this)), F3Edit(edit("F3Edit", this)), FullBuchDataMemo(memo("FullBuchDataMemo", this)),
      CreateFullBuchDataBtn(dialogButton(QStringLiteral("CreateFullBuchDataBtn"), QStringLiteral("Сформувати"),
                                         QStringLiteral("Сформувати підпис з реквізитами фірми"), this)),
      CallDateEdit(edit("CallDateEdit", this)),
      ClearDateBtn(dialogButton(QStringLiteral("ClearDateBtn"), QStringLiteral("О&чистити дату"), QString(), this)),
      CallTxtEdit(edit("CallTxtEdit", this)), NotesMemo(memo("NotesMemo", this)),
      HisDBGrid(named(new ui::DataGrid(this), QStringLiteral("HisDBGrid"))),
      HisLongText(named(new ui::DBText(this), QStringLiteral("HisLongText"))),
      DBNavigator1(named(new ui::DBNavigator(this), QStringLiteral("DBNavigator1"))),
      NewFirmBtn(named(commandButton(this), QStringLiteral("NewFirmBtn"))),
      FindFirmBtn(named(commandButton(this), QStringLiteral("FindFirmBtn"))),
      SaveBtn(dialogButton(QStringLiteral("SaveBtn"), QStringLiteral("За&писати"), QStringLiteral("Записати зміни"), this)),
      CloseBtn(dialogButton(QStringLiteral("CloseBtn"), QStringLiteral("Вих&ід"), QStringLiteral("Закрити вікно"), this)),
      HelpBtn(helpButton(this)), FirmStatusBar(named(new QStatusBar(this), QStringLiteral("FirmStatusBar"))),
      ActionList1(named(new ui::ActionList(this), QStringLiteral("ActionList1"))),
      m_hisSource(new dataset::DataSource(module.FirmHisQuery, this))
{
    setWindowTitle(QStringLiteral("Картка фірми"));
    // The order matters: the tabs built by buildForm put the actions on their bars and link Edit
    // to the grids, so the actions must exist first.
    createActions();
    buildForm();
    mapColumns();
    setButtons(SaveBtn, CloseBtn, HelpBtn);
    // Only the small dialogs save on Ctrl+Enter; the card saves by its button.
    keyPreview()->setSaveButton(nullptr);

    // Creation, in the order the card depends on.
    dataset::QueryDataSet& firms = *module.FirmQuery;
    // The field sizes below are read from this query. A list already open is not reopened, which
    // would risk losing the row the caller stands on.
    if (!firms.isActive())
        firms.open();
    m_columns.setMaxLengths(firms);
    const int nameSize = firms.fieldByName(QStringLiteral("F_LNAME")).size();
    // Narrows the limit just set from the column, so it has to follow setMaxLengths. With a column
    // of 100 and CompNameMax of 60 the edit takes 60 characters; a CompNameMax of 0 still leaves
    // 1.
    LNameEdit->setMaxLength(std::max(1, std::min(nameSize, module.CompNameMax)));
    setHintStatusBar(FirmStatusBar);
    // Needs the tabs in place, because QTabWidget ignores an index it does not have. With no
    // stored value the first tab opens.
    PageControl1->setCurrentIndex(module.MainForm().Ini().readInteger(LastValues, LastFirmTabSheet, 0));
    // Empty lines are dropped: "A\r\n\r\nB" gives the two groups A and B.
    GroupCB->addItems(module.FirmGroups().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    // The handler found here is kept before the card installs its own, and is put back by done()
    // or the destructor. Swapping these two lines would save the card's own handler instead.
    m_foundAfterScroll = firms.afterScroll();
    firms.setAfterScroll([this](dataset::DataSet&) { FirmAfterScroll(); });
    module.ReopenDataSet(true, module.FirmHisQuery);
    module.ReopenDataSet(true, module.FirmBankQuery);
    DBNavigator1->setDataSource(new dataset::DataSource(&firms, this));
    // Moving to another firm asks the same question as closing the card does in reject().
    DBNavigator1->setBeforeMove([this](ui::DBNavigator::Button) { return confirmLeave(); });
    UpdateActions();
}

// After done() has run, m_closing is set and nothing is left to do. Otherwise the firm list would
// keep a handler that calls into a destroyed card.
TFirmsForm::~TFirmsForm()
{
    // A card freed without being closed still gives the firm list its own handler back.
    if (!m_closing)
        dataModule().FirmQuery->setAfterScroll(m_foundAfterScroll);
}

// Each command gets two functions: one that runs it and a rule that enables or disables it
// whenever UpdateActions is called.
void TFirmsForm::createActions()
{
    const auto add = [this](const char* name, const char* caption, const char* hint, const char* shortcut) {
        ui::Action* action = ActionList1->add(name, caption, hint, shortcut);
        // Adding the action to the card itself, and not only to a bar on one tab, lets its
        // shortcut work whichever tab is in front.
        addAction(action);
        return action;
    };
    NewAccountAction = add("NewAccountAction", "Новий", "Новий рахунок", "Ctrl+N");
    EditAccountAction = add("EditAccountAction", "Редагувати", "Редагувати рахунок", "Ctrl+O");
    DeleteAccountAction = add("DeleteAccountAction", "Стерти", "Стерти рахунок", "Ctrl+Del");
    NewHisAction = add("NewHisAction", "Новий запис", "Створити новий запис", "");
    EditHisAction = add("EditHisAction", "Редагувати", "Змінити запис", "");
    DeleteHisAction = add("DeleteHisAction", "Стерти", "Стерти запис", "");

    // The handlers take no row: what a command works on is found when it runs, not when it is
    // bound.
    NewAccountAction->setOnExecute([this](ui::Action&) { NewAccountActionExecute(); });
    EditAccountAction->setOnExecute([this](ui::Action&) { EditAccountActionExecute(); });
    DeleteAccountAction->setOnExecute([this](ui::Action&) { DeleteAccountActionExecute(); });
    NewHisAction->setOnExecute([this](ui::Action&) { NewHisActionExecute(); });
    EditHisAction->setOnExecute([this](ui::Action&) { EditHisActionExecute(); });
    DeleteHisAction->setOnExecute([this](ui::Action&) { DeleteHisActionExecute(); });

    // New needs only an open list, since the first record goes into an empty one; Edit and Delete
    // need a row. The open test comes first, so a closed list is not asked whether it is empty.
    const auto open = [](dataset::DataSet* list) { return list->isActive(); };
    const auto filled = [](dataset::DataSet* list) { return list->isActive() && !list->isEmpty(); };
    dataset::DataSet* accounts = dataModule().FirmBankQuery;
    dataset::DataSet* events = dataModule().FirmHisQuery;
    // The rules copy the two helpers and the list pointers, because they run long after this
    // method has returned.
    NewAccountAction->setOnUpdate([=](ui::Action& a) { a.setEnabled(open(accounts)); });
    EditAccountAction->setOnUpdate(
        [=, this](ui::Action& a) { a.setEnabled(filled(accounts) && AccountsDBGrid->selectedRowCount() <= 1); });
    // Unlike Edit, it has no limit on selected rows: with three accounts marked Delete stays
    // enabled while Edit is off.
    DeleteAccountAction->setOnUpdate([=](ui::Action& a) { a.setEnabled(filled(accounts)); });
    // A firm not saved yet has no history.
    NewHisAction->setOnUpdate([=, this](ui::Action& a) { a.setEnabled(IsNew != 1 && open(events)); });
    // Zero or one selected row passes, two or more disable editing. The history rules also test
    // IsNew, because a new card could otherwise reach events of a list that happens to be open.
    EditHisAction->setOnUpdate([=, this](ui::Action& a) {
        a.setEnabled(IsNew != 1 && filled(events) && HisDBGrid->selectedRowCount() <= 1);
    });
    DeleteHisAction->setOnUpdate([=, this](ui::Action& a) { a.setEnabled(IsNew != 1 && filled(events)); });
}

// The rules read IsNew and the state of the lists at the moment of the call, so code that changes
// these calls it afterwards, as newFirm does.
void TFirmsForm::UpdateActions() { ActionList1->updateActions(); }

// Gives double click and Enter in a grid the same effect as the Edit command, with the same
// conditions.
void TFirmsForm::openOnEnter(ui::DataGrid* grid, ui::Action* edit)
{
    // Edit runs only where its rule enables it: one row, a list that is not empty.
    const auto open = [this, edit] {
        ui::guarded([this, edit] {
            // The selection may have changed since the last update, so the rule is worked out
            // again before isEnabled is trusted.
            UpdateActions();
            if (edit->isEnabled())
                edit->trigger();
        });
    };
    connect(grid, &QAbstractItemView::doubleClicked, this, open);
    connect(grid, &ui::DataGrid::enterPressed, this, open);
}

// Assembles the window from top to bottom: commands and navigator, the two names, the tabs, the
// buttons, the status bar. The names stay outside the tabs and so are visible on each of them.
void TFirmsForm::buildForm()
{
    auto* names = new QGridLayout;
    addRow(names, 0, QStringLiteral("Корот&ка назва"), SNameEdit, this);
    addRow(names, 1, QStringLiteral("По&вна назва"), LNameEdit, this);

    CardTabSheet = buildCardTab();
    Buch1TabSheet = buildBuch1Tab();
    Buch2TabSheet = buildBuch2Tab();
    CallTabSheet = buildCallTab();
    HistoryTabSheet = buildHistoryTab();
    // The order of these calls fixes the tab indexes, from 0 for CardTabSheet to 4 for
    // HistoryTabSheet. The last index is stored between runs, so after a reordering an old value
    // would open a different tab.
    PageControl1->addTab(CardTabSheet, QStringLiteral("КАРТКА"));
    PageControl1->addTab(Buch1TabSheet, QStringLiteral("БУХГАЛТЕРІЯ 1"));
    PageControl1->addTab(Buch2TabSheet, QStringLiteral("БУХГАЛТЕРІЯ 2"));
    PageControl1->addTab(CallTabSheet, QStringLiteral("ПРИМІТКИ"));
    PageControl1->addTab(HistoryTabSheet, QStringLiteral("ІСТОРІЯ КОНТАКТІВ"));

    NewFirmBtn->setText(QStringLiteral("Нова фірма"));
    ui::setHint(NewFirmBtn, QStringLiteral("Нова фірма"));
    // Qt does not support exceptions that leave a slot, so the handler runs inside ui::guarded.
    connect(NewFirmBtn, &QToolButton::clicked, this, [this] { ui::guarded([this] { NewFirmBtnClick(); }); });
    FindFirmBtn->setText(QStringLiteral("Розширений пошук"));
    ui::setHint(FindFirmBtn, QStringLiteral("Розширений пошук фірми (Ctrl + F)"));
    connect(FindFirmBtn, &QToolButton::clicked, this, [this] { ui::guarded([this] { FindFirmBtnClick(); }); });
    // Goes through the button's click, so the shortcut takes the same guarded path and does
    // nothing while the button is disabled.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this, [this] { FindFirmBtn->click(); });
    auto* top = new QHBoxLayout;
    top->addWidget(NewFirmBtn);
    top->addWidget(FindFirmBtn);
    top->addStretch();
    top->addWidget(DBNavigator1);

    auto* buttons = buttonRow(HelpBtn, {SaveBtn, CloseBtn});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(names);
    // The only part with a stretch, so the tabs take the extra height when the window grows.
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    layout->addWidget(FirmStatusBar);
    resize(720, 540);
}

// The page is made without a parent; addTab in buildForm hands it to PageControl1, which then owns
// it.
QWidget* TFirmsForm::buildCardTab()
{
    auto* tab = named(new QWidget, QStringLiteral("CardTabSheet"));
    auto* grid = new QGridLayout(tab);
    addRow(grid, 0, QStringLiteral("По&штова адреса"), AddressMemo, tab);
    AddressMemo->setMaximumHeight(70);
    // The stored groups are suggestions: a group that is not in the list can be typed.
    GroupCB->setEditable(true);
    addRow(grid, 1, QStringLiteral("Гру&па"), GroupCB, tab, QStringLiteral("Група, до якої належить фірма"));
    auto* contact = new QGroupBox(QStringLiteral("Контактна інформація"), tab);
    auto* contactGrid = new QGridLayout(contact);
    addRow(contactGrid, 0, QStringLiteral("І&м’я"), Contact1Edit, contact);
    addRow(contactGrid, 1, QStringLiteral("Т/&ф"), Tel1Edit, contact);
    addRow(contactGrid, 2, QStringLiteral("М&об."), Mobile1Edit, contact);
    addRow(contactGrid, 3, QStringLiteral("&e-mail"), Email1Edit, contact);
    // Shares row 3 with the e-mail edit, in a third column that addRow does not use.
    contactGrid->addWidget(SendEmail1Btn, 3, 2);
    connect(SendEmail1Btn, &QPushButton::clicked, this, [this] { ui::guarded([this] { SendEmail1BtnClick(); }); });
    grid->addWidget(contact, 2, 0, 1, 2);
    // Row 3 is empty and takes the spare height, which keeps the fields together at the top.
    grid->setRowStretch(3, 1);
    return tab;
}

// The grid has six columns, three pairs of label and field. The first row uses all three pairs;
// the edits below span the five columns after their label.
QWidget* TFirmsForm::buildBuch1Tab()
{
    auto* tab = named(new QWidget, QStringLiteral("Buch1TabSheet"));
    auto* grid = new QGridLayout(tab);
    addRow(grid, 0, QStringLiteral("Є&ДРПОУ"), CodeEdit, tab);
    grid->addWidget(buddyLabel(QStringLiteral("Інд.номер"), NalogEdit, tab), 0, 2);
    grid->addWidget(NalogEdit, 0, 3);
    grid->addWidget(buddyLabel(QStringLiteral("№ свід. ПДВ"), SvidNoEdit, tab), 0, 4);
    grid->addWidget(SvidNoEdit, 0, 5);
    grid->addWidget(buddyLabel(QStringLiteral("Юр. адре&са"), BAddrEdit, tab), 1, 0);
    grid->addWidget(BAddrEdit, 1, 1, 1, 5);
    ui::setHint(BAddrEdit, QStringLiteral("Юридична адреса"));
    grid->addWidget(buddyLabel(QStringLiteral("Т&елефон"), BTelEdit, tab), 2, 0);
    grid->addWidget(BTelEdit, 2, 1, 1, 5);
    grid->addWidget(buddyLabel(QStringLiteral("Ди&ректор"), BDirEdit, tab), 3, 0);
    grid->addWidget(BDirEdit, 3, 1, 1, 5);
    ui::setHint(BDirEdit, QStringLiteral("Прізвище та ім’я директора"));
    grid->addWidget(buddyLabel(QStringLiteral("Бу&хгалтер"), BBuchEdit, tab), 4, 0);
    grid->addWidget(BBuchEdit, 4, 1, 1, 5);
    ui::setHint(BBuchEdit, QStringLiteral("Прізвище та ім’я бухгалтера"));

    auto* accounts = new QGroupBox(QStringLiteral("Розрахункові рахунки фірми"), tab);
    auto* box = new QVBoxLayout(accounts);
    auto* bar = commandBar({NewAccountAction, EditAccountAction, DeleteAccountAction}, accounts);
    // Sits on the accounts bar but is a plain button, not an action, so UpdateActions does not
    // touch it.
    bar->addWidget(CreateFullBuchDataBtn2);
    box->addWidget(bar);
    AccountsDBGrid->setColumns({{QStringLiteral("FB_SNAME"), QStringLiteral("Примітка"), 70},
                                {QStringLiteral("FB_ACCOUNT"), QStringLiteral("Рахунок"), 185},
                                {QStringLiteral("FB_BANK"), QStringLiteral("Банк"), 150},
                                {QStringLiteral("FB_MFO"), QStringLiteral("МФО"), 45}});
    // Several accounts can be marked for Delete; the rule for Edit turns that command off as soon
    // as there are two.
    AccountsDBGrid->setMultiSelect(true);
    // The grid shows the data module's own query, not a copy, so closing or reopening that query
    // anywhere changes what is seen here.
    AccountsDBGrid->setDataSet(dataModule().FirmBankQuery);
    box->addWidget(AccountsDBGrid);
    grid->addWidget(accounts, 5, 0, 1, 6);
    grid->setRowStretch(5, 1);
    // The field columns 1, 3 and 5 share the spare width equally, while the label columns keep
    // their own.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    // Runs the same method as CreateFullBuchDataBtn on the next tab, so a change there affects
    // both buttons.
    connect(CreateFullBuchDataBtn2, &QPushButton::clicked, this, [this] { CreateFullBuchDataBtnClick(); });
    openOnEnter(AccountsDBGrid, EditAccountAction);
    // The seven edits share one handler, which is not told which of them was left.
    for (QLineEdit* e : {CodeEdit, NalogEdit, SvidNoEdit, BAddrEdit, BTelEdit, BDirEdit, BBuchEdit})
        ui::onExit(e, [this] { CodeEditExit(); });
    return tab;
}

// Row 5 holds both the memo's label and, at the right, the button. The memo spans both columns
// below them and takes the spare height.
QWidget* TFirmsForm::buildBuch2Tab()
{
    auto* tab = named(new QWidget, QStringLiteral("Buch2TabSheet"));
    auto* grid = new QGridLayout(tab);
    addRow(grid, 0, QStringLiteral("Система податків"), NalogSystemEdit, tab,
           QStringLiteral("Наприклад: \"платник єдиного податку\" або \"платник податку на прибуток на загальних "
                          "підставах\""));
    addRow(grid, 1, QStringLiteral("Діє на основі"), UstavEdit, tab, QStringLiteral("Як правило тут вказуємо \"Статуту\""));
    addRow(grid, 2, QStringLiteral("Поле 1"), F1Edit, tab);
    addRow(grid, 3, QStringLiteral("Поле 2"), F2Edit, tab);
    addRow(grid, 4, QStringLiteral("Поле 3"), F3Edit, tab);
    grid->addWidget(buddyLabel(QStringLiteral("Реквізити:"), FullBuchDataMemo, tab), 5, 0);
    grid->addWidget(CreateFullBuchDataBtn, 5, 1, Qt::AlignRight);
    grid->addWidget(FullBuchDataMemo, 6, 0, 1, 2);
    grid->setRowStretch(6, 1);
    connect(CreateFullBuchDataBtn, &QPushButton::clicked, this, [this] { CreateFullBuchDataBtnClick(); });
    return tab;
}

// Two groups: the call's date and message, and the free notes, which get the spare height.
QWidget* TFirmsForm::buildCallTab()
{
    auto* tab = named(new QWidget, QStringLiteral("CallTabSheet"));
    auto* layout = new QVBoxLayout(tab);
    auto* call = new QGroupBox(QStringLiteral("Дзвінок"), tab);
    auto* callGrid = new QGridLayout(call);
    callGrid->addWidget(buddyLabel(QStringLiteral("Залишилос&ь днів:"), CallDateEdit, call), 0, 0);
    callGrid->addWidget(CallDateEdit, 0, 1);
    callGrid->addWidget(ClearDateBtn, 0, 2);
    callGrid->addWidget(buddyLabel(QStringLiteral("Повідомлення:"), CallTxtEdit, call), 1, 0);
    callGrid->addWidget(CallTxtEdit, 1, 1, 1, 3);
    callGrid->setColumnStretch(3, 1);
    // The date cannot be typed: a click on the edit opens CallDateEditClick, and the button beside
    // it empties it. Read-only stops the user's typing only, so clear() still works.
    CallDateEdit->setReadOnly(true);
    CallDateEdit->setMaximumWidth(110);
    onClick(CallDateEdit, [this] { CallDateEditClick(); });
    connect(ClearDateBtn, &QPushButton::clicked, CallDateEdit, &QLineEdit::clear);
    auto* notes = new QGroupBox(QStringLiteral("Примітки"), tab);
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->addWidget(NotesMemo);
    layout->addWidget(call);
    layout->addWidget(notes, 1);
    return tab;
}

// The grid and the text under it both read FirmHisQuery: the grid lists the short descriptions and
// the text shows FH_LONG of the current event.
QWidget* TFirmsForm::buildHistoryTab()
{
    auto* tab = named(new QWidget, QStringLiteral("HistoryTabSheet"));
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(commandBar({NewHisAction, EditHisAction, DeleteHisAction}, tab));
    HisDBGrid->setColumns({{QStringLiteral("FH_DDATE"), QStringLiteral("Дата"), 70},
                           {QStringLiteral("FH_SHORT"), QStringLiteral("Опис"), 250},
                           {QStringLiteral("FH_USERNAME"), QStringLiteral("Користувач"), 90},
                           {QStringLiteral("FH_CRT_DDATE"), QStringLiteral("Дата створення"), 110},
                           {QStringLiteral("FH_CHNG_DDATE"), QStringLiteral("Дата зміни"), 110}});
    HisDBGrid->setMultiSelect(true);
    HisDBGrid->setDataSet(dataModule().FirmHisQuery);
    layout->addWidget(HisDBGrid, 1);
    // m_hisSource is made in the constructor's initializer list, ahead of buildForm, so it is
    // ready here.
    HisLongText->setDataSource(m_hisSource);
    HisLongText->setDataField(QStringLiteral("FH_LONG"));
    HisLongText->setWordWrap(true);
    HisLongText->setMinimumHeight(60);
    HisLongText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::setHint(HisLongText, QStringLiteral("Повний опис події"));
    layout->addWidget(HisLongText);
    // EditHisAction must already exist, since its pointer is copied into the handler.
    openOnEnter(HisDBGrid, EditHisAction);
    return tab;
}

// Ties the controls to the columns of the firm record. A new field needs a line here and, if it is
// a plain edit or memo, a place in m_snapshotControls too; in the first alone it would be missing
// from the unsaved changes check.
void TFirmsForm::mapColumns()
{
    // The two names are the only columns marked as required; the rest may stay empty.
    m_columns.add(LNameEdit, QStringLiteral("F_LNAME"), forms::ColumnKind::Text, forms::Required);
    m_columns.add(SNameEdit, QStringLiteral("F_SNAME"), forms::ColumnKind::Text, forms::Required);
    m_columns.add(CodeEdit, QStringLiteral("F_B_CODE"));
    m_columns.add(GroupCB, QStringLiteral("F_GRP"));
    m_columns.add(Contact1Edit, QStringLiteral("F_CONTACT1"));
    m_columns.add(Tel1Edit, QStringLiteral("F_TEL1"));
    m_columns.add(Mobile1Edit, QStringLiteral("F_MOBILE1"));
    m_columns.add(Email1Edit, QStringLiteral("F_EMAIL1"));
    m_columns.add(AddressMemo, QStringLiteral("F_ADDR1"));
    m_columns.add(BAddrEdit, QStringLiteral("F_B_ADDR"));
    m_columns.add(BTelEdit, QStringLiteral("F_B_TEL"));
    m_columns.add(BDirEdit, QStringLiteral("F_B_DIR"));
    m_columns.add(BBuchEdit, QStringLiteral("F_B_BUCH"));
    m_columns.add(NalogEdit, QStringLiteral("F_B_NALOG"));
    m_columns.add(SvidNoEdit, QStringLiteral("F_B_SVID_NO"));
    m_columns.add(NalogSystemEdit, QStringLiteral("F_B_NALOGSYS"));
    m_columns.add(UstavEdit, QStringLiteral("F_B_USTAV"));
    m_columns.add(F1Edit, QStringLiteral("F_B_F1"));
    m_columns.add(F2Edit, QStringLiteral("F_B_F2"));
    m_columns.add(F3Edit, QStringLiteral("F_B_F3"));
    m_columns.add(FullBuchDataMemo, QStringLiteral("F_B_BUCHDATA"), forms::ColumnKind::Text);
    // Mapped as a date, unlike the other edits of this card, whose content is text.
    m_columns.add(CallDateEdit, QStringLiteral("F_CALL_DATE"), forms::ColumnKind::Date);
    m_columns.add(CallTxtEdit, QStringLiteral("F_CALL_TXT"));
    m_columns.add(NotesMemo, QStringLiteral("F_NOTES"), forms::ColumnKind::Text);
    // Every plain edit and memo, in the order of creation; the group is left out.
    m_snapshotControls = {SNameEdit,   LNameEdit,  AddressMemo, Contact1Edit,    Tel1Edit,     Mobile1Edit,
                          Email1Edit,  CodeEdit,   NalogEdit,   SvidNoEdit,      BAddrEdit,    BTelEdit,
                          BDirEdit,    BBuchEdit,  NalogSystemEdit, UstavEdit,   F1Edit,       F2Edit,
                          F3Edit,      FullBuchDataMemo, CallDateEdit, CallTxtEdit, NotesMemo};
    // The handlers are attached after both lists are filled, one method for each edit; the e-mail
    // edit has its own as well.
    ui::onExit(SNameEdit, [this] { SNameEditExit(); });
    ui::onExit(LNameEdit, [this] { LNameEditExit(); });
    ui::onExit(Email1Edit, [this] { Email1EditExit(); });
}

// Changes the caption and hint of the closing button and the modal result. Must be called before
// the card closes, because reject() reads m_chooser.
void TFirmsForm::SetChooserMode()
{
    m_chooser = true;
    CloseBtn->setText(QStringLiteral("Вибрати"));
    ui::setHint(CloseBtn, QStringLiteral("Вибрати фірму"));
}

void TFirmsForm::showEvent(QShowEvent* event)
{
    forms::RecordDialog::showEvent(event);
    // Runs after the caller has loaded or cleared the card, so the values it starts with are the
    // state that later changes are measured against.
    SnapshotOrCompare(true);
}

// QDialog sends Escape and the window's close box here too, so each of these ways out asks about
// leaving first. A refusal keeps the card open with nothing changed.
void TFirmsForm::reject()
{
    if (!confirmLeave())
        return;
    // For a chooser mrOk tells the caller that a firm was picked; which one is the current row of
    // FirmQuery.
    done(m_chooser ? ui::mrOk : ui::mrCancel);
}

// Takes both ways of closing, by reject() or by a direct call with a result, so the cleanup
// belongs here and not in reject().
void TFirmsForm::done(int result)
{
    // The flag lets the cleanup run once: a second call does not write the tab again, and the
    // destructor leaves the firm list's handler alone.
    if (!m_closing) {
        m_closing = true;
        dataModule().FirmQuery->setAfterScroll(m_foundAfterScroll);
        // The index is read while the tabs still stand as the user left them; the next card opens
        // on the same one.
        dataModule().MainForm().Ini().writeInteger(LastValues, LastFirmTabSheet, PageControl1->currentIndex());
    }
    forms::RecordDialog::done(result);
}
