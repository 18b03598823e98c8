/*
 * Searches the records behind one source list and moves that list to the row picked among the
 * results. setSearchDataSet has to come first: it fixes the list and its kind, fits the filters
 * and field choices to them and loads the stored settings. RunSearch then gathers the widgets into
 * a request, has it turned into SQL with parameters and opens it in a query of its own, so the
 * source list does not move while searching. A pick carries the key from the results back to the
 * source list. pickWithAdvancedSearch runs the same steps as a modal chooser.
 */
#include "refbooks/searchadvancedform.h"

#include "common/helptopic.h"
#include "common/keyfilters.h"
#include "data/dbdatamodule.h"
#include "forms/host.h"
#include "platform/dataset/field.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/databaseerror.h"
#include "platform/ini/inifile.h"
#include "platform/os/clock.h"
#include "platform/text/parsetext.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/hint.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "refbooks/dialogwidgets.h"
#include "refbooks/searchkinds.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace refbooks;

namespace {

// Stands at index 0 of the second to fourth field combos but not in the first. The same index
// therefore means different fields: 1 is the second field in the first combo and the first field
// in the others.
const QString NoField = QStringLiteral("---");

// The "///" form is what the ini file holds; LoadSearchSettings and RunSearch split it at the same
// mark.
QString historyText(const QComboBox& combo)
{
    QStringList lines;
    for (int i = 0; i < combo.count(); ++i)
        lines << combo.itemText(i);
    return lines.join(QStringLiteral("///"));
}

// Enter on the results picks, and is consumed there.
class EnterPicks : public QObject {
public:
    // The grid becomes the parent and deletes the filter with itself, so the caller need not keep
    // the pointer.
    EnterPicks(QWidget* grid, std::function<void()> pick) : QObject(grid), m_pick(std::move(pick))
    {
        grid->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt::Key_Return is the main key and Qt::Key_Enter the one on the keypad. Other keys go on
        // to the grid.
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_pick();
        return true;
    }

private:
    std::function<void()> m_pick;
};

} // namespace

TSearchAdvancedForm::TSearchAdvancedForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : QDialog(parent), cbSearchText(named(new QComboBox(this), QStringLiteral("cbSearchText"))),
      btnSearch(dialogButton(QStringLiteral("btnSearch"), QStringLiteral("Шука&ти"), QString(), this)),
      ResultsDBGrid(named(new ui::DataGrid(this), QStringLiteral("ResultsDBGrid"))),
      PeriodGB(named(new QGroupBox(QStringLiteral("П&еріод пошуку"), this), QStringLiteral("PeriodGB"))),
      EditDate1(named(new QLineEdit(this), QStringLiteral("EditDate1"))),
      EditDate2(named(new QLineEdit(this), QStringLiteral("EditDate2"))),
      SelectPeriodCB(named(new QComboBox(this), QStringLiteral("SelectPeriodCB"))),
      AllUsersCB(named(new QCheckBox(QStringLiteral("В&сіх користувачів"), this), QStringLiteral("AllUsersCB"))),
      SumsGB(named(new QGroupBox(QStringLiteral("Діапазон суми"), this), QStringLiteral("SumsGB"))),
      SumCB(named(new QCheckBox(QStringLiteral("Обмеження по сумі"), this), QStringLiteral("SumCB"))),
      Sum1Edit(named(new QLineEdit(QStringLiteral("0"), this), QStringLiteral("Sum1Edit"))),
      Sum2Edit(named(new QLineEdit(QStringLiteral("0"), this), QStringLiteral("Sum2Edit"))),
      Results(named(new dataset::QueryDataSet(module.MainDatabase, module.MainTransaction, this),
                    QStringLiteral("SearchResultsQuery"))),
      m_module(module), m_host(host)
{
    setObjectName(QStringLiteral("SearchAdvancedForm"));
    setWindowTitle(QStringLiteral("Розширений пошук"));
    resize(640, 460);
    // Enter searches from the text and picks in the results, each once: no button is the default.
    btnSearch->setAutoDefault(false);
    cbSearchText->setEditable(true);
    // By default an editable combo adds the typed text on Enter; here RunSearch alone puts
    // searched texts into the history.
    cbSearchText->setInsertPolicy(QComboBox::NoInsert);
    cbSearchText->setMaxVisibleItems(15);
    cbSearchText->setMinimumWidth(300);

    auto* root = new QVBoxLayout(this);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(buddyLabel(QStringLiteral("Те&кст для пошуку:"), cbSearchText, this));
    textRow->addWidget(cbSearchText, 1);
    textRow->addWidget(btnSearch);
    root->addLayout(textRow);

    auto* fields = new QGroupBox(QStringLiteral("П&оля для пошуку"), this);
    auto* fieldsRow = new QHBoxLayout(fields);
    for (int i = 0; i < 4; ++i) {
        // The object name, "cbFieldsList1" to "cbFieldsList4", is also the key in the ini file, so
        // a renamed combo would lose its stored choice.
        cbFieldsList[i] = named(new QComboBox(fields), QStringLiteral("cbFieldsList%1").arg(i + 1));
        ui::setHint(cbFieldsList[i], QStringLiteral("Виберіть поле, в якому відбуватиметься пошук"));
        fieldsRow->addWidget(cbFieldsList[i]);
    }
    root->addWidget(fields);

    auto* filters = new QHBoxLayout;
    auto* period = new QGridLayout(PeriodGB);
    period->addWidget(buddyLabel(QStringLiteral("По&чаток"), EditDate1, PeriodGB), 0, 0);
    period->addWidget(EditDate1, 0, 1);
    period->addWidget(buddyLabel(QStringLiteral("Кін&ець"), EditDate2, PeriodGB), 0, 2);
    period->addWidget(EditDate2, 0, 3);
    period->addWidget(SelectPeriodCB, 0, 4);
    period->addWidget(AllUsersCB, 1, 0, 1, 5);
    // The position of an item is the number handed to PeriodStartDate, and 0 also serves there as
    // today. setSearchDataSet selects the last item by count, so "Всі" has to stay at the end.
    SelectPeriodCB->addItems({QStringLiteral("Сьогодні"), QStringLiteral("Вчора і сьогодні"),
                              QStringLiteral("З початку тижня"), QStringLiteral("З початку місяця"),
                              QStringLiteral("З початку року"), QStringLiteral("Всі")});
    ui::setHint(SelectPeriodCB, QStringLiteral("Вибір періоду для дати"));
    ui::setHint(AllUsersCB, QStringLiteral("Застосувати фільтр до всіх користувачів, які створюють документ"));
    for (QLineEdit* edit : {EditDate1, EditDate2}) {
        edit->setMaximumWidth(100);
        onClick(edit, [this, edit] { m_module.PickDate(edit); });
        // Dates edited by hand no longer stand for a named period, so the choice goes to -1.
        // m_settingPeriod holds this back while SelectPeriodCBChange fills the dates itself.
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            if (!m_settingPeriod)
                SelectPeriodCB->setCurrentIndex(-1);
        });
    }
    filters->addWidget(PeriodGB, 1);
    auto* sums = new QGridLayout(SumsGB);
    sums->addWidget(SumCB, 0, 0, 1, 4);
    sums->addWidget(buddyLabel(QStringLiteral("&Від"), Sum1Edit, SumsGB), 1, 0);
    sums->addWidget(Sum1Edit, 1, 1);
    sums->addWidget(buddyLabel(QStringLiteral("&До"), Sum2Edit, SumsGB), 1, 2);
    sums->addWidget(Sum2Edit, 1, 3);
    for (QLineEdit* edit : {Sum1Edit, Sum2Edit}) {
        // Matches the unticked SumCB: toggled comes only on a change, so the starting state has to
        // be set here.
        edit->setEnabled(false);
        new common::EditKeyFilter(edit, AmountKeyFilter);
        // The edit is rewritten only when NormalizeSumText returns true; otherwise the text stays
        // as typed.
        connect(edit, &QLineEdit::editingFinished, this, [edit] {
            QString text = edit->text();
            if (TDBDataModule::NormalizeSumText(edit, text))
                edit->setText(text);
        });
    }
    connect(SumCB, &QCheckBox::toggled, this, [this](bool on) {
        Sum1Edit->setEnabled(on);
        Sum2Edit->setEnabled(on);
    });
    filters->addWidget(SumsGB);
    root->addLayout(filters);

    ResultsDBGrid->setDataSet(Results);
    root->addWidget(ResultsDBGrid, 1);
    root->addLayout(buttonRow(helpButton(this), {}));

    // Searching and picking can throw, and Qt does not support exceptions leaving a slot, so the
    // entries that reach the database go through ui::guarded.
    connect(btnSearch, &QPushButton::clicked, this, [this] { ui::guarded([this] { RunSearch(); }); });
    connect(cbSearchText->lineEdit(), &QLineEdit::returnPressed, this, [this] { ui::guarded([this] { RunSearch(); }); });
    // textEdited comes from the user's typing only, so the corrected text that SearchTextEdited
    // sets does not call it again.
    connect(cbSearchText->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { SearchTextEdited(text); });
    // Connected after the items are in: the first item added to an empty combo becomes current and
    // would already have run the handler.
    connect(SelectPeriodCB, &QComboBox::currentIndexChanged, this, [this] { SelectPeriodCBChange(); });
    connect(ResultsDBGrid, &QAbstractItemView::doubleClicked, this, [this] { ui::guarded([this] { pick(); }); });
    new EnterPicks(ResultsDBGrid, [this] { ui::guarded([this] { pick(); }); });
}

TSearchAdvancedForm::~TSearchAdvancedForm() = default;

// May be called again with another list, or with null. Without a kind the filters stay visible,
// the field combos have no fields to offer and RunSearch returns false.
void TSearchAdvancedForm::setSearchDataSet(dataset::DataSet* list)
{
    m_list = list;
    m_kind = list ? searchKindOf(list->objectName()) : nullptr;
    // The old rows belong to the previous list, so they are closed before the grid goes back to
    // its single untitled column.
    Results->close();
    ResultsDBGrid->setColumns({{QStringLiteral("F_SNAME"), QString(), 0}});
    // Compared as texts, since comparing the raw pointers would compare addresses. Firms lose the
    // period, user and sum filters; goods keep the sums.
    const bool firms = m_kind && QLatin1String(m_kind->listName) == QLatin1String("FirmQuery");
    const bool goods = m_kind && QLatin1String(m_kind->listName) == QLatin1String("TovarQuery");
    PeriodGB->setVisible(!firms && !goods);
    AllUsersCB->setVisible(!firms && !goods);
    SumsGB->setVisible(!firms);
    setWindowTitle(m_kind ? QString::fromUtf8(m_kind->caption) : QStringLiteral("Розширений пошук"));
    const QStringList items = m_kind ? searchFieldItems(*m_kind) : QStringList();
    for (int i = 0; i < 4; ++i) {
        cbFieldsList[i]->clear();
        if (i > 0)
            cbFieldsList[i]->addItem(NoField);
        cbFieldsList[i]->addItems(items);
    }
    // Has to follow the filling of the combos, because stored indexes are checked against their
    // item counts.
    LoadSearchSettings();
    SelectPeriodCB->setCurrentIndex(SelectPeriodCB->count() - 1);
    // Called directly as well, because setCurrentIndex sends no signal when the index is already
    // the last one, and the dates must be filled in that case too.
    SelectPeriodCBChange();
    cbSearchText->setFocus();
}

QString TSearchAdvancedForm::settingsSection() const
{
    // Each list has its own section, such as "Search for FirmQuery", and so its own fields and
    // history.
    return QStringLiteral("Search for ") + (m_list ? m_list->objectName() : QString());
}

void TSearchAdvancedForm::LoadSearchSettings()
{
    ini::IniFile& ini = m_module.MainForm().Ini();
    const QString section = settingsSection();
    for (int i = 0; i < 4; ++i) {
        // With nothing stored the first combo takes its second item, the others "---".
        const int index = ini.readInteger(section, cbFieldsList[i]->objectName(), i == 0 ? 1 : 0);
        // A stored index outside the list (a list that changed, a file edited by hand) takes the default.
        const int fallback = i == 0 ? std::min(1, cbFieldsList[i]->count() - 1) : 0;
        // With 5 stored and 4 items, the first combo takes min(1, 3) = 1 and the others 0. An
        // empty first combo gives min(1, -1) = -1, which is no selection.
        cbFieldsList[i]->setCurrentIndex(index >= 0 && index < cbFieldsList[i]->count() ? index : fallback);
    }
    AllUsersCB->setChecked(ini.readBool(section, QStringLiteral("AllUsersCB"), true));
    const QString history = ini.readString(section, QStringLiteral("cbSearchText"));
    cbSearchText->clear();
    // Splitting an empty string would give one empty entry, hence the check.
    if (!history.isEmpty())
        cbSearchText->addItems(history.split(QStringLiteral("///")));
    // Adding items makes the first one current and shows its text; both calls leave the box blank
    // with the history in its drop-down.
    cbSearchText->setCurrentIndex(-1);
    cbSearchText->setEditText(QString());
}

// Fields are stored by position, so a stored choice follows the order of the kind's field list.
// The period and the sums are not kept.
void TSearchAdvancedForm::SaveSearchSettings()
{
    ini::IniFile& ini = m_module.MainForm().Ini();
    const QString section = settingsSection();
    for (int i = 0; i < 4; ++i)
        ini.writeInteger(section, cbFieldsList[i]->objectName(), cbFieldsList[i]->currentIndex());
    ini.writeBool(section, QStringLiteral("AllUsersCB"), AllUsersCB->isChecked());
    ini.writeString(section, QStringLiteral("cbSearchText"), historyText(*cbSearchText));
}

void TSearchAdvancedForm::SelectPeriodCBChange()
{
    const int choice = SelectPeriodCB->currentIndex();
    // -1 comes from a date edited by hand; going on would overwrite that date.
    if (choice < 0)
        return;
    m_settingPeriod = true;
    QString start;
    TDBDataModule::PeriodStartDate(choice, start);
    EditDate1->setText(start);
    QString today;
    // The end of the period is today for every choice; only the start differs.
    TDBDataModule::PeriodStartDate(0, today);
    EditDate2->setText(today);
    m_settingPeriod = false;
}

void TSearchAdvancedForm::SearchTextEdited(const QString& text)
{
    if (!text.contains(QLatin1Char('"')))
        return;
    QString kept = text;
    // Every quote goes at once, so a pasted text with several brings one message. The text is
    // corrected before the message opens.
    cbSearchText->setEditText(kept.remove(QLatin1Char('"')));
    ui::MessageDlg(QStringLiteral("Недозволений символ !"), ui::mtError, ui::mbOK);
}

// Returns true only when the query has opened. A wrong date or a failed open closes the results,
// shows a message and leaves the stored settings as they were, though the text has joined the
// history in the combo by then.
bool TSearchAdvancedForm::RunSearch()
{
    if (!m_kind || !m_list)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt stacks override cursors, so each one set needs one restore; the destructor gives it on
    // every return and on an exception.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    const QString text = cbSearchText->currentText().toUpper();
    // An empty history joins to an empty string; skipping empty parts keeps that from becoming a
    // blank entry.
    const QStringList history = pushSearchHistory(historyText(*cbSearchText).split(QStringLiteral("///"),
                                                                                    Qt::SkipEmptyParts),
                                                  text);
    cbSearchText->clear();
    cbSearchText->addItems(history);
    // clear() has also removed the typed text, so it is put back, now in upper case.
    cbSearchText->setEditText(text);

    SearchRequest request;
    request.text = text;
    for (int i = 0; i < 4; ++i)
        request.fields[i] = cbFieldsList[i]->currentIndex();
    request.allUsers = AllUsersCB->isChecked();
    request.amountRange = SumCB->isChecked();
    request.amountFrom = Sum1Edit->text();
    request.amountTo = Sum2Edit->text();
    request.user = m_host.UserName();
    // The own firm is passed on only when its query is open and has a row to read the key from;
    // otherwise ownFirm keeps its initial value.
    if (m_module.MyFirmQuery->isActive() && !m_module.MyFirmQuery->isEmpty())
        request.ownFirm = m_module.MyFirmQuery->fieldByName(QStringLiteral("M_KEY_ID")).value();
    // The dates are read only for kinds that search by period, so whatever stands in the edits
    // cannot stop a search of the other kinds. Both dates must parse.
    if (m_kind->periodAndUser) {
        const std::optional<QDate> from = text::tryStrToDate(EditDate1->text().trimmed());
        const std::optional<QDate> to = text::tryStrToDate(EditDate2->text().trimmed());
        if (!from || !to) {
            Results->close();
            ui::MessageDlg(QStringLiteral("Невірна дата періоду пошуку."), ui::mtError, ui::mbOK);
            return false;
        }
        request.from = *from;
        request.to = *to;
    }
    const SearchStatement statement = buildSearchStatement(*m_kind, request);
    Results->close();
    Results->setSql(statement.sql);
    for (const auto& [name, value] : statement.params)
        Results->setParam(name, value);
    // A failed open is shown here and the query closed, so a later pick finds no active results.
    try {
        Results->open();
    } catch (const std::exception& e) {
        Results->close();
        ui::MessageDlg(db::errorMessage(e), ui::mtError, ui::mbOK);
        return false;
    }
    std::vector<dataset::GridColumn> columns{{QStringLiteral("F_SNAME"), QStringLiteral("Коротка назва"), 0}};
    // Column names and captions are paired by index, so the statement has to supply as many
    // captions as columns.
    for (qsizetype i = 0; i < statement.chosenColumns.size(); ++i)
        columns.push_back({statement.chosenColumns[i], statement.chosenCaptions[i], 0});
    ResultsDBGrid->setColumns(columns);
    // Called with no event just to spread the widths over the new columns, which were all given 0
    // above.
    resizeEvent(nullptr);
    SaveSearchSettings();
    return true;
}

// The after-scroll handling is held back while locate moves the list and is resumed on both ways
// out; without the resume in the catch, an exception would leave it suspended. A closed list
// counts as not found, and the message waits until the list is resumed.
bool TSearchAdvancedForm::LocateInSource(dataset::DataSet& list, const db::Value& key, const QString& keyColumn)
{
    list.suspendAfterScroll();
    bool found = false;
    try {
        found = list.isActive() && list.locate(keyColumn, key);
    } catch (...) {
        list.resumeAfterScroll(true);
        throw;
    }
    list.resumeAfterScroll(true);
    if (!found)
        ui::MessageDlg(QStringLiteral("Не знайдено..."), ui::mtError, ui::mbOK);
    return found;
}

bool TSearchAdvancedForm::LocateFoundRecord()
{
    if (!m_kind || !m_list || !Results->isActive() || Results->isEmpty())
        return false;
    // The same column name is read in the results and searched in the source list, so the key must
    // bear one name in both.
    const QString keyColumn = QString::fromLatin1(m_kind->keyColumn);
    return LocateInSource(*m_list, Results->fieldByName(keyColumn).value(), keyColumn);
}

// When the row is not found the dialog stays open, so another can be chosen.
void TSearchAdvancedForm::pick()
{
    // A modal use ends with OK once the list stands on the row; beside the main window it stays.
    if (LocateFoundRecord() && isModal())
        accept();
}

void TSearchAdvancedForm::resizeEvent(QResizeEvent* event)
{
    if (event)
        QDialog::resizeEvent(event);
    // Every column gets a fifth of the visible width less 5, but at least 20: 600 gives 115, while
    // 100 gives 15 and is raised to 20.
    const int width = ResultsDBGrid->viewport()->width() / 5 - 5;
    std::vector<int> widths(size_t(ResultsDBGrid->gridColumnCount()), std::max(width, 20));
    ResultsDBGrid->setColumnWidths(widths);
}

namespace refbooks {

// True means that the list now stands on the picked row; closing the dialog without a pick gives
// false. setModal matters beyond the display, since pick() accepts only when the form is modal.
bool pickWithAdvancedSearch(TDBDataModule& module, forms::Host& host, dataset::DataSet* list, QWidget* parent)
{
    TSearchAdvancedForm form(module, host, parent);
    form.setModal(true);
    form.setSearchDataSet(list);
    return ui::runModal(&form) == QDialog::Accepted;
}

} // namespace refbooks
