// The goods catalogue: its grid and edit panel, its commands, the quick find.
#include "refbooks/tovarform.h"

#include "common/helptopic.h"
#include "common/keyfilters.h"
#include "data/dbdatamodule.h"
#include "forms/host.h"
#include "forms/rowdelete.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/exitwatcher.h"
#include "platform/ui/hint.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "refbooks/dialogwidgets.h"
#include "refbooks/searchadvancedform.h"
#include "refbooks/tovarrules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace refbooks;

namespace {

QLineEdit* plainEdit(const char* name, QWidget* parent)
{
    return named(new QLineEdit(parent), QString::fromLatin1(name));
}

// Names count from 1 while the array counts from 0: with the stem "Price", element 0 is Price1Edit
// and element 4 is Price5Edit.
std::array<QLineEdit*, 5> numberedEdits(const char* stem, QWidget* parent)
{
    std::array<QLineEdit*, 5> edits{};
    for (int i = 0; i < 5; ++i)
        edits[size_t(i)] = plainEdit(QStringLiteral("%1%2Edit").arg(QLatin1String(stem)).arg(i + 1).toLatin1(), parent);
    return edits;
}

// Turns an array index into a column name counted from 1, so "TV_PRICE" with index 1 gives
// TV_PRICE2.
QString numbered(const char* stem, int i) { return QString::fromLatin1(stem) + QString::number(i + 1); }

// Enter in the find box runs the find and goes no further (the dialog's default button).
class EnterFilter : public QObject {
public:
    EnterFilter(QObject* parent, std::function<void()> onEnter) : QObject(parent), m_onEnter(std::move(onEnter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both
            // are tested.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ui::guarded(m_onEnter);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEnter;
};

} // namespace

// Builds the window first and attaches it to the shared goods query second. The query belongs to
// the data module and outlives the form, so what is changed on it here is put back in done().
TTovarForm::TTovarForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      TovarDBGrid(named(new ui::DataGrid(this), QStringLiteral("TovarDBGrid"))), FindEdit(plainEdit("FindEdit", this)),
      btnAdvancedSearch(named(new QPushButton(QStringLiteral("..."), this), QStringLiteral("btnAdvancedSearch"))),
      PriceNoteLabel(named(new QLabel(QStringLiteral("Всі ціни потрібно вказувати в умовних одиницях без ПДВ"), this),
                           QStringLiteral("PriceNoteLabel"))),
      SNameEdit(plainEdit("SNameEdit", this)), LNameEdit(plainEdit("LNameEdit", this)),
      UnitsEdit(plainEdit("UnitsEdit", this)), GroupCB(named(new QComboBox(this), QStringLiteral("GroupCB"))),
      PriceEdits(numberedEdits("Price", this)), FactorEdits(numberedEdits("Factor", this)),
      User1Edit(plainEdit("User1Edit", this)), User2Edit(plainEdit("User2Edit", this)),
      CloseBtn(dialogButton(QStringLiteral("CloseBtn"), QStringLiteral("В&ихід"), QString(), this)),
      HelpBtn(helpButton(this)), StatusBar1(named(new QStatusBar(this), QStringLiteral("StatusBar1"))),
      ActionList1(named(new ui::ActionList(this), QStringLiteral("ActionList1"))), m_module(module), m_host(host)
{
    setObjectName(QStringLiteral("TovarForm"));
    setWindowTitle(QStringLiteral("Товари (каталог)"));
    // The actions must exist before buildForm(), which puts them on the toolbar.
    createActions();
    buildForm();

    // The validation order: the topmost empty field, the short name first, keeps the focus.
    m_columns.add(FactorEdits[0], QStringLiteral("TV_FACTOR1"), forms::ColumnKind::Text, forms::Required)
        .add(PriceEdits[0], QStringLiteral("TV_PRICE1"), forms::ColumnKind::Text, forms::Required)
        .add(UnitsEdit, QStringLiteral("TV_UNIT"), forms::ColumnKind::Text, forms::Required)
        .add(LNameEdit, QStringLiteral("TV_LNAME"), forms::ColumnKind::Text, forms::Required)
        .add(SNameEdit, QStringLiteral("TV_SNAME"), forms::ColumnKind::Text, forms::Required)
        .add(GroupCB, QStringLiteral("TV_GRP"))
        .add(User1Edit, QStringLiteral("TV_USER1"))
        .add(User2Edit, QStringLiteral("TV_USER2"));
    // Starts at 1 because the first price and factor are mapped above as required; the other four
    // pairs may stay empty.
    for (int i = 1; i < 5; ++i)
        m_columns.add(PriceEdits[size_t(i)], numbered("TV_PRICE", i)).add(FactorEdits[size_t(i)], numbered("TV_FACTOR", i));

    m_host.SetHintStatusBar(StatusBar1);
    // The groups arrive as one text with a group per line; skipping empty parts keeps a trailing
    // line break from adding a blank entry.
    GroupCB->addItems(module.TovarGroups().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    dataset::QueryDataSet* goods = module.TovarQuery;
    // The handler found on the query is kept for done() to restore. It is taken off before the
    // reopening, so that moving to a row calls neither it nor this form while the form is half set
    // up.
    m_foundAfterScroll = goods->afterScroll();
    goods->setAfterScroll({});
    module.ReopenAndLocate(QStringLiteral("TV_KEY_ID"), 0, goods);
    TovarDBGrid->setDataSet(goods);
    // Follows the reopening because the text lengths are taken from the goods query.
    SetEditLimits();
    // Puts the panel into viewing mode; fresh line edits are writable, so until this call
    // editing() would answer true. An empty catalogue also gets its panel cleared.
    SetEditMode(false, goods->isEmpty());
    IsNewMode = false;
    // Attached last, when the column map and the viewing mode that the handler relies on are in
    // place.
    goods->setAfterScroll([this](dataset::DataSet&) { TovarAfterScroll(); });
    UpdateActions();
}

TTovarForm::~TTovarForm()
{
    // A form destroyed without having been closed still has to detach itself, or the query would
    // keep a scroll handler that calls a dead object. After a normal close m_closed is set and
    // nothing is repeated.
    if (!m_closed)
        done(ui::mrCancel);
}

void TTovarForm::createActions()
{
    const auto add = [this](const char* name, const char* caption, const char* hint, const char* shortcut) {
        ui::Action* action = ActionList1->add(name, caption, hint, shortcut, "Tovar");
        // Adding the action to the form as well lets its shortcut work anywhere in the window, not
        // just through a toolbar button.
        addAction(action);
        return action;
    };
    DuplicateTovarAction = add("DuplicateTovarAction", "Копія", "Створити копію фірми", "Ctrl+D");
    NewTovarAction = add("NewTovarAction", "Новий", "Нова", "Ctrl+N");
    EditTovarAction = add("EditTovarAction", "Редагувати", "", "Ctrl+O");
    DeleteTovarAction = add("DeleteTovarAction", "Стерти", "", "Ctrl+Del");
    SaveTovarAction = add("SaveTovarAction", "Записати", "Записати зміни", "Ctrl+S");
    CancelTovarAction = add("CancelTovarAction", "Відмінити зміни", "", "Ctrl+Q");

    const auto listOpen = [this] { return m_module.TovarQuery->isActive(); };
    // The update handlers hold copies of these two lambdas, because they run long after the locals
    // of this method are gone.
    const auto viewingFilled = [this, listOpen] { return listOpen() && !m_module.TovarQuery->isEmpty() && !editing(); };
    NewTovarAction->setOnUpdate([this, listOpen](ui::Action& a) { a.setEnabled(listOpen() && !editing()); });
    EditTovarAction->setOnUpdate([this, viewingFilled](ui::Action& a) {
        // Edit and Duplicate work on one item, so they are disabled when several rows are
        // selected. Delete has no such limit.
        a.setEnabled(viewingFilled() && TovarDBGrid->selectedRowCount() <= 1);
    });
    DuplicateTovarAction->setOnUpdate([this, viewingFilled](ui::Action& a) {
        a.setEnabled(viewingFilled() && TovarDBGrid->selectedRowCount() <= 1);
    });
    DeleteTovarAction->setOnUpdate([viewingFilled](ui::Action& a) { a.setEnabled(viewingFilled()); });
    // Save and Cancel are enabled exactly while the panel is being edited, when the four other
    // commands are disabled.
    SaveTovarAction->setOnUpdate([this](ui::Action& a) { a.setEnabled(editing()); });
    CancelTovarAction->setOnUpdate([this](ui::Action& a) { a.setEnabled(editing()); });

    DuplicateTovarAction->setOnExecute([this](ui::Action&) { DuplicateTovarActionExecute(); });
    NewTovarAction->setOnExecute([this](ui::Action&) { NewTovarActionExecute(); });
    EditTovarAction->setOnExecute([this](ui::Action&) { EditTovarActionExecute(); });
    DeleteTovarAction->setOnExecute([this](ui::Action&) { DeleteTovarActionExecute(); });
    SaveTovarAction->setOnExecute([this](ui::Action&) { SaveTovarActionExecute(); });
    CancelTovarAction->setOnExecute([this](ui::Action&) { CancelTovarActionExecute(); });
}

void TTovarForm::buildForm()
{
    TovarDBGrid->setColumns({{QStringLiteral("TV_SNAME"), QStringLiteral("Коротка назва"), 140},
                             {QStringLiteral("TV_LNAME"), QStringLiteral("Повна назва"), 220},
                             {QStringLiteral("TV_UNIT"), QStringLiteral("Од. вим."), 60},
                             {QStringLiteral("TV_GRP"), QStringLiteral("Група"), 100},
                             {QStringLiteral("TV_PRICE1"), QStringLiteral("Ціна 1"), 80},
                             {QStringLiteral("TV_PRICE2"), QStringLiteral("Ціна 2"), 80},
                             {QStringLiteral("TV_PRICE3"), QStringLiteral("Ціна 3"), 80},
                             {QStringLiteral("TV_PRICE4"), QStringLiteral("Ціна 4"), 80},
                             {QStringLiteral("TV_PRICE5"), QStringLiteral("Ціна 5"), 80},
                             {QStringLiteral("TV_FACTOR1"), QStringLiteral("Множник 1"), 70},
                             {QStringLiteral("TV_FACTOR2"), QStringLiteral("Множник 2"), 70},
                             {QStringLiteral("TV_FACTOR3"), QStringLiteral("Множник 3"), 70},
                             {QStringLiteral("TV_FACTOR4"), QStringLiteral("Множник 4"), 70},
                             {QStringLiteral("TV_FACTOR5"), QStringLiteral("Множник 5"), 70},
                             {QStringLiteral("TV_USER1"), QStringLiteral("Прим.1"), 120},
                             {QStringLiteral("TV_USER2"), QStringLiteral("Прим.2"), 120}});
    TovarDBGrid->setMultiSelect(true);
    ui::setHint(TovarDBGrid, QStringLiteral("Список товарів відповідної групи"));
    ui::setHint(FindEdit, QStringLiteral("Введіть декілька літер і натисніть \"Enter\""));
    ui::setHint(btnAdvancedSearch, QStringLiteral("Розширений пошук за вмістом слова (Ctrl + F)"));
    // The advanced search over the goods, a window of its own run over this one (Ctrl+F too).
    connect(btnAdvancedSearch, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { refbooks::pickWithAdvancedSearch(m_module, m_host, m_module.TovarQuery, this); }); });
    // The shortcut clicks the button instead of calling the search itself, so both ways share one
    // handler and a disabled button would stop both.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this, [this] { btnAdvancedSearch->click(); });
    ui::setHint(PriceNoteLabel, QStringLiteral("Ціна, грн. = у.о. * курс. У.о.=1 для гривні"));
    GroupCB->setEditable(true);

    auto* toolBar = new ui::ToolBar(this);
    for (ui::Action* action : {DuplicateTovarAction, NewTovarAction, EditTovarAction, DeleteTovarAction,
                               SaveTovarAction, CancelTovarAction}) {
        QToolButton* button = commandButton(toolBar);
        // As its default action, the command gives the button its caption, hint and enabled state,
        // so the update handlers reach the toolbar with no further code.
        button->setDefaultAction(action);
        toolBar->addWidget(button);
    }

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(buddyLabel(QStringLiteral("По&шук"), FindEdit, this));
    findRow->addWidget(FindEdit, 1);
    findRow->addWidget(btnAdvancedSearch);

    auto* panel = new QGridLayout;
    // Places a caption in column c and its control in the next one. With c = 0 and a span of 3 the
    // control covers columns 1 to 3, the full width beside the caption; with a span of 1 two pairs
    // fit on a row.
    const auto row = [&](int r, int c, const QString& caption, QWidget* control, int span = 1) {
        panel->addWidget(buddyLabel(caption, control, this), r, c);
        panel->addWidget(control, r, c + 1, 1, span);
    };
    row(0, 0, QStringLiteral("Корот&ка назва"), SNameEdit, 3);
    row(1, 0, QStringLiteral("По&вна назва"), LNameEdit, 3);
    row(2, 0, QStringLiteral("О&д. вим."), UnitsEdit);
    row(2, 2, QStringLiteral("Гру&па:"), GroupCB);
    panel->addWidget(PriceNoteLabel, 3, 0, 1, 4);
    // The five price and factor pairs take grid rows 4 to 8, between the price note on row 3 and
    // the remarks from row 9. The ampersand before the number makes Alt+1 to Alt+5 jump to the
    // prices.
    for (int i = 0; i < 5; ++i) {
        row(4 + i, 0, QStringLiteral("Ціна &%1").arg(i + 1), PriceEdits[size_t(i)]);
        row(4 + i, 2, QStringLiteral("За кількість"), FactorEdits[size_t(i)]);
        new common::EditKeyFilter(PriceEdits[size_t(i)], AmountKeyFilter);
        new common::EditKeyFilter(FactorEdits[size_t(i)], DigitKeyFilter);
    }
    row(9, 0, QStringLiteral("При&мітка 1"), User1Edit, 3);
    row(10, 0, QStringLiteral("Примітка 2"), User2Edit, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(findRow);
    layout->addWidget(TovarDBGrid, 1);
    layout->addLayout(panel);
    layout->addLayout(buttonRow(HelpBtn, {CloseBtn}));
    layout->addWidget(StatusBar1);
    resize(860, 590);

    // The filter is a child of the form, so it is deleted with it and its captured pointer stays
    // valid.
    FindEdit->installEventFilter(new EnterFilter(this, [this] { FindTovar(); }));
    ui::onExit(SNameEdit, [this] { SNameEditExit(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { openHelpTopic(QStringLiteral("TovarForm")); });
}

void TTovarForm::UpdateActions() { ActionList1->updateActions(); }

// The mode has no flag of its own: it is read from the short name edit, which SetEditMode() makes
// read-only or writable. That edit must therefore stay in the column map and must not be made
// read-only anywhere else.
bool TTovarForm::editing() const { return !SNameEdit->isReadOnly(); }

// Escape and the window's close button come here in Qt, and so go through the same clean-up as the
// exit button.
void TTovarForm::reject() { done(ui::mrCancel); }

// The clean-up runs once, however often the dialog is closed, and the destructor relies on that
// too.
void TTovarForm::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        // The hint bar is released only if it is still this form's own, so that a bar set by
        // another window since then is not lost.
        if (m_host.HintStatusBar() == StatusBar1)
            m_host.SetHintStatusBar(nullptr);
        dataset::QueryDataSet* goods = m_module.TovarQuery;
        // Restored before the query is reopened below, so that the move to LocateKey reaches the
        // former handler and not this closing form.
        goods->setAfterScroll(m_foundAfterScroll);
        if (LocateOnClose)
            m_module.ReopenAndLocate(QStringLiteral("TV_KEY_ID"), LocateKey, goods);
    }
    QDialog::done(result);
}

void TTovarForm::LoadTovarRecord()
{
    const dataset::QueryDataSet& goods = *m_module.TovarQuery;
    if (!goods.isActive() || goods.isEmpty()) {
        // An emptied catalogue shows an empty card.
        m_columns.clear();
        // The editable group box keeps typed text apart from its list, so its text is emptied
        // explicitly.
        GroupCB->setEditText(QString());
        LoadedChangeDate = db::Value();
        return;
    }
    m_columns.load(goods);
    // The change date is read together with the row, so LoadedChangeDate belongs to the values the
    // panel was loaded with.
    LoadedChangeDate = goods.fieldByName(QStringLiteral("TV_CHNG_DDATE")).value();
}

void TTovarForm::TovarAfterScroll()
{
    // Scrolling must not overwrite what the user is typing. The grid is disabled during editing,
    // but the find box stays usable, so the query's row may still change.
    if (!editing())
        LoadTovarRecord();
}

void TTovarForm::SetEditLimits()
{
    m_columns.setMaxLengths(*m_module.TovarQuery);
    // The figure edits are mapped columns too, so their own length is set after the general limits
    // and replaces whatever those gave.
    for (int i = 0; i < 5; ++i) {
        PriceEdits[size_t(i)]->setMaxLength(FigureEditLength);
        FactorEdits[size_t(i)]->setMaxLength(FigureEditLength);
    }
}

// The one switch between viewing and editing: it keeps the panel, the grid and the commands in
// step. Clear empties the panel in either mode, and the caller sets IsNewMode itself.
void TTovarForm::SetEditMode(bool Editing, bool Clear)
{
    QPalette palette = SNameEdit->palette();
    palette.setColor(QPalette::Base, Editing ? palette.color(QPalette::Active, QPalette::Window).lighter(200)
                                             : palette.color(QPalette::Active, QPalette::Button));
    if (Editing)
        palette.setColor(QPalette::Base, Qt::white);
    for (const forms::MappedColumn& c : m_columns.columns()) {
        c.control->setPalette(palette);
        // Line edits are locked by being read-only, which still lets their text be selected and
        // copied. The group box is not a line edit, so it is enabled or disabled below.
        if (auto* edit = qobject_cast<QLineEdit*>(c.control))
            edit->setReadOnly(!Editing);
    }
    GroupCB->setEnabled(Editing);
    if (Clear) {
        m_columns.clear();
        GroupCB->setEditText(QString());
    }
    // With the grid disabled, the user cannot click to another row while the panel holds unsaved
    // changes.
    TovarDBGrid->setEnabled(!Editing);
    FindEdit->setReadOnly(false);
    FindEdit->setPalette(QPalette());
    // Comes last because the handlers ask editing(), which depends on the read-only state set
    // above.
    UpdateActions();
}

void TTovarForm::SNameEditExit()
{
    // The short name is offered as the long one only where the long one is empty, so a long name
    // already typed or loaded is kept.
    if (editing() && !SNameEdit->text().isEmpty() && LNameEdit->text().isEmpty())
        LNameEdit->setText(SNameEdit->text());
}

void TTovarForm::NewTovarActionExecute()
{
    SetEditMode(true, true);
    // editing() is true for a new card and an edited one alike; IsNewMode is what tells them
    // apart.
    IsNewMode = true;
    SNameEdit->setFocus();
}

void TTovarForm::EditTovarActionExecute()
{
    // The panel is not cleared, since it already shows the current row from the last load.
    SetEditMode(true, false);
    IsNewMode = false;
    SNameEdit->setFocus();
}

void TTovarForm::CancelTovarActionExecute()
{
    // Typed text is wiped first and the current row is then read back from the query. In an empty
    // catalogue the load finds no row and the card stays empty.
    SetEditMode(false, true);
    LoadTovarRecord();
}

// The lower-case findTovar is a separate function that takes the query and the text, so this is
// not a recursion.
void TTovarForm::FindTovar() { findTovar(*m_module.TovarQuery, FindEdit->text()); }

bool TTovarForm::ValidateTovarCard()
{
    if (m_columns.checkRequired())
        return true;
    ui::MessageDlg(QStringLiteral("Не всі поля заповнені!"), ui::mtError, ui::mbOK);
    return false;
}

// Reads the pairs from first to last, price before factor, and stops at the first text that gives
// no number: with factor 1 and price 2 both wrong, factor 1 is reported. On false the arrays may
// be partly filled, so the caller must use them only after true.
bool TTovarForm::readFigures(std::array<db::Value, 5>& prices, std::array<db::Value, 5>& factors)
{
    for (int i = 0; i < 5; ++i) {
        const std::optional<types::Money> price = tovarPrice(PriceEdits[size_t(i)]->text());
        const std::optional<int> factor = tovarFactor(FactorEdits[size_t(i)]->text());
        QLineEdit* wrong = !price ? PriceEdits[size_t(i)] : !factor ? FactorEdits[size_t(i)] : nullptr;
        if (wrong) {
            ui::MessageBox(this, QStringLiteral("Помилка у виразі. Перевірте числа !"), QStringLiteral("Помилка"),
                           ui::MB_OK | ui::MB_ICONERROR);
            wrong->setFocus();
            return false;
        }
        prices[size_t(i)] = db::Value(*price);
        factors[size_t(i)] = db::Value(*factor);
    }
    return true;
}
