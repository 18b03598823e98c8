// The goods picker: the catalogue, an item's prices, the line's amounts and its adding.
#include "refbooks/selecttovarform.h"

#include "common/helptopic.h"
#include "common/keyfilters.h"
#include "data/dbdatamodule.h"
#include "forms/host.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/text/locale.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbtext.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/exitwatcher.h"
#include "platform/ui/hint.h"
#include "platform/ui/messages.h"
#include "refbooks/dialogwidgets.h"
#include "refbooks/searchadvancedform.h"
#include "refbooks/refbookcommands.h"
#include "refbooks/selecttovarrules.h"
#include "refbooks/tovarrules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace refbooks;

namespace {

// Writes with the current locale's decimal separator. The price written this way is read back
// through Money::parse when totals are recalculated and when the line is added.
QString figureText(types::Money value) { return value.toString(4, text::Locale::current().decimalSeparator); }

// Returns the same pointer with its own type, so the constructor can create, name, bind and store
// a control in one expression. W may be any widget with setDataSource and setDataField.
template <class W>
W* boundEdit(W* edit, const QString& name, dataset::DataSource* source, const QString& field)
{
    edit->setObjectName(name);
    edit->setDataSource(source);
    edit->setDataField(field);
    return edit;
}

QLineEdit* lineEdit(const char* name, const char* text, QWidget* parent)
{
    auto* edit = named(new QLineEdit(QString::fromLatin1(text), parent), QString::fromLatin1(name));
    return edit;
}

// Only the keypad plus counts: the plus of the main key block comes without KeypadModifier and is
// left to the focused control.
bool isAddKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Plus && (key.modifiers() & Qt::ControlModifier) && (key.modifiers() & Qt::KeypadModifier);
}

} // namespace

// Creates the controls, lays them out, then attaches the form to the module's shared goods query.
// While the form is open it owns that query's after-scroll handler; done() gives the previous one
// back.
TSelectTovarForm::TSelectTovarForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      DBGrid1(named(new ui::DataGrid(this), QStringLiteral("DBGrid1"))), EditFind(lineEdit("EditFind", "", this)),
      btnAdvancedSearch(named(new QPushButton(QStringLiteral("..."), this), QStringLiteral("btnAdvancedSearch"))),
      btnEdit(dialogButton(QStringLiteral("btnEdit"), QStringLiteral("К&аталог"), QStringLiteral("Відкрити каталог товарів"),
                           this)),
      EditPrice(lineEdit("EditPrice", "0", this)), KursTEdit(lineEdit("KursTEdit", "1", this)),
      EditNumber(lineEdit("EditNumber", "1", this)), EditTotalWithoutTax(lineEdit("EditTotalWithoutTax", "0", this)),
      EditTotalWithTax(lineEdit("EditTotalWithTax", "", this)), EditTax(lineEdit("EditTax", "", this)),
      btnSelect(dialogButton(QStringLiteral("btnSelect"), QStringLiteral("Д&одати (Ctrl +)"),
                             QStringLiteral("Додати вибраний товар до списку товарів документу"), this)),
      btnClose(dialogButton(QStringLiteral("btnClose"), QStringLiteral("Закрит&и"), QString(), this)),
      HelpBtn(helpButton(this)), m_module(module), m_host(host),
      m_goodsSource(new dataset::DataSource(module.TovarQuery, this))
{
    setObjectName(QStringLiteral("SelectTovarForm"));
    setWindowTitle(QStringLiteral("Вибір товару з каталогу"));
    DBEdit1 = boundEdit(new ui::DBEdit(this), QStringLiteral("DBEdit1"), m_goodsSource, QStringLiteral("TV_LNAME"));
    UnitDBText = boundEdit(new ui::DBText(this), QStringLiteral("UnitDBText"), m_goodsSource, QStringLiteral("TV_UNIT"));
    // Arrays count from 0, names and columns from 1: index 0 holds PriceDBEdit1 on TV_PRICE1,
    // FactorDBEdit1 on TV_FACTOR1 and Button1.
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        PriceDBEdits[size_t(i)] = boundEdit(new ui::DBEdit(this), QStringLiteral("PriceDBEdit") + n, m_goodsSource,
                                            QStringLiteral("TV_PRICE") + n);
        FactorDBEdits[size_t(i)] = boundEdit(new ui::DBEdit(this), QStringLiteral("FactorDBEdit") + n, m_goodsSource,
                                             QStringLiteral("TV_FACTOR") + n);
        PriceButtons[size_t(i)] = dialogButton(QStringLiteral("Button") + n, QStringLiteral(">&") + n,
                                               QStringLiteral("Вибрати за ціною ") + n, this);
    }
    // Has to follow the creation of the bound controls above, because it puts them into layouts
    // and sets them read-only.
    buildForm();

    dataset::QueryDataSet* goods = module.TovarQuery;
    // The query is shared, so one already open is used as it stands, with its current row.
    if (!goods->isActive())
        goods->open();
    DBGrid1->setDataSet(goods);
    const bool filled = !goods->isEmpty();
    for (QPushButton* button : PriceButtons)
        button->setEnabled(filled);
    // The old handler must be saved before it is replaced. The new one resets quantity and price
    // whenever the current item changes; it captures this, so it must not stay on the query after
    // the form is gone.
    m_foundAfterScroll = goods->afterScroll();
    goods->setAfterScroll([this](dataset::DataSet&) { ResetQuantityAndPrice(); });
    // Fills the tax and total edits and m_amounts from the starting price 0 and quantity 1.
    RecalcTotals();
}

// Covers a form destroyed without being closed: done() takes the handler that captures this off
// the shared query. The module must therefore outlive the form.
TSelectTovarForm::~TSelectTovarForm()
{
    if (!m_closed)
        done(ui::mrOk);
}

void TSelectTovarForm::buildForm()
{
    DBGrid1->setColumns({{QStringLiteral("TV_SNAME"), QStringLiteral("Коротка назва"), 150},
                         {QStringLiteral("TV_LNAME"), QStringLiteral("Повна назва"), 260},
                         {QStringLiteral("TV_USER1"), QStringLiteral("Примітка 1"), 120},
                         {QStringLiteral("TV_USER2"), QStringLiteral("Примітка 2"), 120}});
    ui::setHint(EditFind, QStringLiteral("Для пошуку натисніть Enter"));
    ui::setHint(btnAdvancedSearch, QStringLiteral("Розширений пошук за вмістом слова (Ctrl + F)"));
    // The advanced search over the goods, a window of its own run over this one (Ctrl+F too).
    connect(btnAdvancedSearch, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { refbooks::pickWithAdvancedSearch(m_module, m_host, m_module.TovarQuery, this); }); });
    // Goes through the button's click, so the key and the mouse share one path and its error
    // guard.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this, [this] { btnAdvancedSearch->click(); });
    ui::setHint(UnitDBText, QStringLiteral("Одиниці вим."));
    ui::setHint(KursTEdit, QStringLiteral("Курс у.о. до грн. Весь каталог товарів в у.о."));
    DBEdit1->setReadOnly(true);
    for (int i = 0; i < 5; ++i) {
        PriceDBEdits[size_t(i)]->setReadOnly(true);
        FactorDBEdits[size_t(i)]->setReadOnly(true);
    }
    // Both are results that RecalcTotals writes, never inputs.
    EditTotalWithTax->setReadOnly(true);
    EditTax->setReadOnly(true);
    new common::EditKeyFilter(EditNumber, AmountKeyFilter);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(buddyLabel(QStringLiteral("По&шук"), EditFind, this));
    findRow->addWidget(EditFind, 1);
    findRow->addWidget(btnAdvancedSearch);
    findRow->addWidget(btnEdit);

    auto* prices = new QGridLayout;
    prices->addWidget(DBEdit1, 0, 0, 1, 5);
    for (int i = 0; i < 5; ++i) {
        prices->addWidget(new QLabel(QStringLiteral("Ціна %1").arg(i + 1), this), 1, i);
        prices->addWidget(PriceDBEdits[size_t(i)], 2, i);
        prices->addWidget(new QLabel(QStringLiteral("За кількість"), this), 3, i);
        prices->addWidget(FactorDBEdits[size_t(i)], 4, i);
        prices->addWidget(PriceButtons[size_t(i)], 5, i);
    }

    auto* line = new QGridLayout;
    // Puts the label in column c and its control in c + 1. The pairs start at columns 0 and 3,
    // which leaves column 2 free for the unit text beside the price.
    const auto row = [&](int r, int c, const QString& caption, QWidget* control) {
        line->addWidget(buddyLabel(caption, control, this), r, c);
        line->addWidget(control, r, c + 1);
    };
    row(0, 0, QStringLiteral("Ціна"), EditPrice);
    line->addWidget(UnitDBText, 0, 2);
    row(0, 3, QStringLiteral("К&урс"), KursTEdit);
    row(1, 0, QStringLiteral("Кі&лькість"), EditNumber);
    row(1, 3, QStringLiteral("Всього (без ПДВ):"), EditTotalWithoutTax);
    row(2, 0, QStringLiteral("В тому числі ПДВ:"), EditTax);
    row(2, 3, QStringLiteral("Всього (з ПДВ):"), EditTotalWithTax);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(findRow);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(prices);
    layout->addLayout(line);
    layout->addLayout(buttonRow(HelpBtn, {btnSelect, btnClose}));
    resize(760, 600);

    // i is captured by value, since the loop is over when a click arrives. PickPrice counts prices
    // from 1.
    for (int i = 0; i < 5; ++i)
        connect(PriceButtons[size_t(i)], &QPushButton::clicked, this, [this, i] { ui::guarded([this, i] { PickPrice(i + 1); }); });
    // Leaving any of these edits checks its text and recalculates. The result of EditExit is not
    // needed here, as it has already told the error and returned the focus.
    for (QLineEdit* edit : {EditNumber, KursTEdit, EditPrice, EditTotalWithoutTax})
        ui::onExit(edit, [this, edit] { EditExit(edit); });
    connect(btnSelect, &QPushButton::clicked, this, [this] { ui::guarded([this] { btnSelectClick(); }); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { ui::guarded([this] { btnEditClick(); }); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { ui::guarded([this] { btnEditClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { openHelpTopic(QStringLiteral("SelectTovarForm")); });
    EditFind->installEventFilter(this);
    EditNumber->installEventFilter(this);
    // Every child gets the filter so that the add key works wherever the focus is; the two edits
    // left out received it just above. findChildren sees only widgets that exist now, so this must
    // stay after all of them are created.
    for (QWidget* child : findChildren<QWidget*>())
        if (child != EditFind && child != EditNumber)
            child->installEventFilter(this);
}

// Handles the add key from any child, and Enter in the search and quantity edits. Returning true
// consumes the key, so Enter there does not go on to QDialog, where it could press a default
// button.
bool TSelectTovarForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (isAddKey(key)) {
        ui::guarded([this] { btnSelectClick(); });
        return true;
    }
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (enter && watched == EditFind) {
        ui::guarded([this] { FindTovar(); });
        return true;
    }
    // Enter in the quantity checks it and recalculates; it does not add the line.
    if (enter && watched == EditNumber) {
        ui::guarded([this] { EditExit(EditNumber); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Kurs keeps the text as given, even when empty, while the edit shows 1 in that case so that the
// rate can be parsed.
void TSelectTovarForm::SetKurs(const QString& kurs)
{
    Kurs = kurs;
    KursTEdit->setText(kurs.isEmpty() ? QStringLiteral("1") : kurs);
}

// Every way of closing meets here, as QDialog's reject also ends in done(). m_closed makes the
// handler go back only once, so a later call, or the destructor, cannot overwrite a handler set on
// the query since then.
void TSelectTovarForm::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        m_module.TovarQuery->setAfterScroll(m_foundAfterScroll);
    }
    QDialog::done(result);
}

void TSelectTovarForm::showError(const QString& text)
{
    ui::MessageBox(this, text, QStringLiteral("Помилка"), ui::MB_OK | ui::MB_ICONERROR);
}

void TSelectTovarForm::FindTovar() { findTovar(*m_module.TovarQuery, EditFind->text()); }

// Turns price n of the current item into the line's price, using the rate and that price's factor,
// then recalculates. The rate takes effect only here: editing it later leaves EditPrice as it is
// until a price button is pressed again.
void TSelectTovarForm::PickPrice(int n)
{
    std::optional<types::Money> rate = types::Money::parse(KursTEdit->text().trimmed());
    if (!rate) {
        KursTEdit->setText(QStringLiteral("1"));
        showError(QStringLiteral("Невірний курс! Встановлений рівним 1!"));
        KursTEdit->setFocus();
        // The calculation goes on with the same rate of 1 that the edit now shows.
        rate = types::Money::fromUnits(1);
    }
    const dataset::QueryDataSet& goods = *m_module.TovarQuery;
    if (goods.isActive() && !goods.isEmpty()) {
        const dataset::Field& price = goods.fieldByName(QStringLiteral("TV_PRICE%1").arg(n));
        const dataset::Field& factor = goods.fieldByName(QStringLiteral("TV_FACTOR%1").arg(n));
        // A null price counts as zero, but a null factor gives no result, which ends in the error
        // message and leaves EditPrice unchanged.
        const std::optional<types::Money> picked =
            factor.value().isNull() ? std::nullopt
                                    : pickedPrice(price.value().isNull() ? types::Money() : price.asMoney(), *rate,
                                                  factor.asInteger());
        if (picked)
            EditPrice->setText(figureText(*picked));
        else
            showError(QStringLiteral("Помилка при розрахунку суми!"));
    }
    RecalcTotals();
    // The quantity is the next thing to type; with its text selected, the first digit replaces it.
    EditNumber->setFocus();
    EditNumber->selectAll();
}

// Recomputes the line from the price and quantity texts and keeps the result in m_amounts, which
// btnSelectClick requires. Each failure resets m_amounts, so a line cannot be added on figures
// from an earlier calculation, though the edits still show them.
void TSelectTovarForm::RecalcTotals()
{
    const std::optional<types::Money> price = types::Money::parse(EditPrice->text().trimmed());
    const std::optional<types::Money> quantity = types::Money::parse(EditNumber->text().trimmed());
    if (!price || !quantity) {
        m_amounts.reset();
        showError(QStringLiteral("Помилка у виразі. Перевірте числа !"));
        return;
    }
    try {
        m_amounts = data::recalcDocLine({*price, *quantity}, Rates, data::DocLineMode::Ordinary);
    } catch (const data::DocTotalsError&) {
        m_amounts.reset();
        showError(QStringLiteral("Помилка при розрахунку суми!"));
        return;
    }
    EditTotalWithoutTax->setText(figureText(m_amounts->net));
    // A line without VAT has no vat value and is shown as zero.
    EditTax->setText(figureText(m_amounts->vat.value_or(types::Money())));
    EditTotalWithTax->setText(figureText(m_amounts->total));
}

// Replaces a blank with a neutral value (1 for quantity and rate, 0 for the amounts), then checks
// that the text is a number. False means that the text could not be read. True does not promise
// valid totals, because RecalcTotals may still fail, so callers that need them check m_amounts.
bool TSelectTovarForm::EditExit(QLineEdit* edit)
{
    const bool quantityLike = edit == EditNumber || edit == KursTEdit;
    if (edit->text().trimmed().isEmpty())
        edit->setText(quantityLike ? QStringLiteral("1") : QStringLiteral("0"));
    if (!types::Money::parse(edit->text().trimmed())) {
        showError(quantityLike ? QStringLiteral("Помилка у виразі. Перевірте число !")
                               : QStringLiteral("Помилка у виразі. Перевірте числа !"));
        edit->setFocus();
        return false;
    }
    RecalcTotals();
    return true;
}

// Run by the after-scroll handler, so a price picked for one item is not carried over to the next.
// The rate is kept, as it applies to the whole catalogue.
void TSelectTovarForm::ResetQuantityAndPrice()
{
    EditNumber->setText(QStringLiteral("1"));
    EditPrice->setText(QStringLiteral("0"));
    EditTotalWithoutTax->setText(QStringLiteral("0"));
    RecalcTotals();
}

// Finds the dataset of the target document's lines and the prefix of its columns: for SchetQuery,
// the module's _DocTDataSet and "ST_". For an unknown or null target it returns null and leaves
// prefix untouched.
dataset::DataSet* TSelectTovarForm::targetLines(QString& prefix) const
{
    const struct {
        dataset::DataSet* query;
        const char* prefix;
    } targets[] = {{m_module.SchetQuery, "ST_"}, {m_module.DogQuery, "DT_"}, {m_module.NalogQuery, "NT_"},
                   {m_module.RashodQuery, "RT_"}};
    for (const auto& target : targets)
        if (TargetDocQuery && TargetDocQuery == target.query) {
            prefix = QString::fromLatin1(target.prefix);
            return m_module._DocTDataSet;
        }
    if (TargetDocQuery && TargetDocQuery == m_module.DogZUL2_Query) {
        prefix = QStringLiteral("DZUL2_");
        return ApplicationLines;
    }
    return nullptr;
}

// Adds the current item as a new line of the target document. The form stays open, so more items
// can be added one after another.
void TSelectTovarForm::btnSelectClick()
{
    // What is typed in the edit being left counts, not the figure from before.
    QWidget* focused = focusWidget();
    // The add key does not move the focus, so the exit handler of the edit being typed in has not
    // run yet. Running EditExit here brings m_amounts up to date, and unreadable text stops the
    // adding.
    for (QLineEdit* edit : {EditNumber, KursTEdit, EditPrice, EditTotalWithoutTax})
        if (focused == edit && !EditExit(edit))
            return;
    // AllowZeroSum permits a zero net or total, but missing amounts are refused in any case.
    if (!m_amounts || ((m_amounts->net.isZero() || m_amounts->total.isZero()) && !m_module.AllowZeroSum)) {
        showError(QStringLiteral("Не вибраний товар! Виберіть потрібний и вкажіть ціну та кількість"));
        return;
    }
    QString prefix;
    // The cast also gives null for a null target or another kind of dataset; the method then ends
    // without a message.
    auto* lines = dynamic_cast<dataset::MemoryDataSet*>(targetLines(prefix));
    const dataset::QueryDataSet& goods = *m_module.TovarQuery;
    if (!lines || !goods.isActive() || goods.isEmpty())
        return;
    // A line still being edited is posted first, so its changes are stored before the new line
    // begins.
    if (lines->state() == dataset::DataSet::State::Edit || lines->state() == dataset::DataSet::State::Insert)
        lines->post();
    lines->append();
    // Both sides share the suffix, so TV_SNAME goes to ST_SNAME for an invoice. Each prefix in
    // targetLines needs all six of these columns, plus PRICE and NUMBER.
    for (const char* column : {"GRP", "SNAME", "LNAME", "UNIT", "USER1", "USER2"})
        lines->fieldByName(prefix + QLatin1String(column))
            .setValue(goods.fieldByName(QStringLiteral("TV_") + QLatin1String(column)).value());
    // Dereferenced without a check, relying on m_amounts being set only after RecalcTotals has
    // parsed both texts. Only price and quantity are written here, not the totals.
    lines->fieldByName(prefix + QStringLiteral("PRICE")).setValue(*types::Money::parse(EditPrice->text().trimmed()));
    lines->fieldByName(prefix + QStringLiteral("NUMBER")).setValue(*types::Money::parse(EditNumber->text().trimmed()));
    lines->post();
}

void TSelectTovarForm::btnEditClick() { showTovarBook(m_host, m_module); }
