/*
 * Finds the row of a list dataset whose key equals the field's value and shows it, and writes the
 * key of a chosen row back. The model, the key search and the type-ahead work on the same list
 * dataset, so a combo row is also a row number in the dataset's buffer. showField runs after a
 * link refresh and when the model resets or gains or loses rows; choose is where the field is
 * written, for an activated row as for a typed letter.
 */
#include "platform/ui/dblookupcombobox.h"

#include "platform/dataset/dataseterror.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "platform/dataset/locatekey.h"
#include "platform/ui/errorhandler.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>

namespace ui {

namespace {

// The first row that matches, fetching rows as it goes without moving the cursor; -1 for none.
int firstMatch(dataset::DataSet& list, const dataset::LocateKey& key)
{
    // The loop has no end test of its own: it stops on a match or when a fetch brings no row at
    // this position. With 50 rows buffered, reaching row 50 fetches more, and -1 is returned if
    // there are still 50.
    for (int row = 0;; ++row) {
        if (row >= list.bufferedRowCount()) {
            list.fetchMore();
            if (row >= list.bufferedRowCount())
                return -1;
        }
        if (key.matches(row))
            return row;
    }
}

} // namespace

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : DataComboBox(parent)
{
    auto* view = new QTableView(this);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    view->horizontalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->hide();
    view->setWordWrap(false);
    setView(view);
    m_models = new QObject(this);
    // Stands in while there is no list dataset, because a combo box does not accept a null model.
    m_noList = new QStandardItemModel(m_models);
    setModel(m_noList);
    // The update callback is empty because choose writes at once and leaves nothing pending.
    link([this] { showField(); }, [] {});
    connect(this, &QComboBox::activated, this, ui::guard([this](int row) { choose(row); }));
    m_link->refresh();
}

void DBLookupComboBox::setListSource(dataset::DataSource* source)
{
    if (m_listSource)
        disconnect(m_listSource, nullptr, this, nullptr);
    m_listSource = source;
    if (source)
        connect(source, &dataset::DataSource::sourceChanged, this, &DBLookupComboBox::rebuildList);
    rebuildList();
}

void DBLookupComboBox::setKeyField(const QString& name)
{
    m_keyField = name;
    m_link->refresh();
}

void DBLookupComboBox::setListField(const QString& names)
{
    m_listFields = names;
    rebuildList();
}

void DBLookupComboBox::setDropDownWidth(int width) { view()->setMinimumWidth(width); }

dataset::DataSet* DBLookupComboBox::listDataSet() const
{
    // A disabled source gives no list to search or choose from, while rebuildList still builds the
    // model for its dataset.
    return m_listSource && m_listSource->isEnabled() ? m_listSource->dataSet() : nullptr;
}

void DBLookupComboBox::rebuildList()
{
    dataset::DataSet* list = m_listSource ? m_listSource->dataSet() : nullptr;
    // A new model is made only for another dataset or when there is none yet. A change of the list
    // fields alone keeps the model and replaces its columns below.
    if (list != m_listConnected || !m_model) {
        m_listConnected = list;
        dataset::DataSetModel* old = m_model;
        m_model = nullptr;
        if (list) {
            // Not the combo's child: the combo would delete it when it gets the next model.
            m_model = new dataset::DataSetModel(*list, m_models);
            // The box follows its field whatever the combo made of the list's changes.
            connect(m_model, &QAbstractItemModel::modelReset, this, &DBLookupComboBox::showField);
            connect(m_model, &QAbstractItemModel::rowsInserted, this, &DBLookupComboBox::showField);
            connect(m_model, &QAbstractItemModel::rowsRemoved, this, &DBLookupComboBox::showField);
        }
        // Holds off showField while the combo switches models; the refresh at the end shows the
        // field once the columns are set.
        m_refreshing = true;
        setModel(m_model ? static_cast<QAbstractItemModel*>(m_model) : m_noList);
        m_refreshing = false;
        // Deleted only now that the combo has moved to the other model.
        delete old;
    }
    if (m_model) {
        std::vector<dataset::GridColumn> columns;
        // Empty parts are skipped and blanks trimmed, so "Code; Name;" gives the two columns Code
        // and Name.
        for (const QString& name : m_listFields.split(u';', Qt::SkipEmptyParts))
            columns.push_back({name.trimmed(), QString(), 0});
        m_model->setColumns(std::move(columns));
        setModelColumn(0);
    }
    m_link->refresh();
}

int DBLookupComboBox::rowOfKey(const db::Value& key) const
{
    dataset::DataSet* list = listDataSet();
    // A null key is not looked up, so a field without a value selects nothing even if some list
    // row has a null key.
    if (!list || !list->isActive() || key.isNull() || !list->findField(m_keyField))
        return -1;
    return firstMatch(*list, dataset::LocateKey(*list, m_keyField, {key}, {}));
}

void DBLookupComboBox::showField()
{
    if (m_refreshing)
        return;
    // Looking the key up may fetch rows, which the model announces: that is no new refresh.
    m_refreshing = true;
    const dataset::Field* shown = field();
    const int row = shown ? rowOfKey(shown->value()) : -1;
    {
        const QSignalBlocker blocker(this);
        // A row found in the dataset but beyond what the combo counts is shown as no selection.
        setCurrentIndex(row < count() ? row : -1);
    }
    m_refreshing = false;
}

void DBLookupComboBox::choose(int row)
{
    dataset::DataSet* list = listDataSet();
    const dataset::Field* key = list && list->isActive() ? list->findField(m_keyField) : nullptr;
    if (!key || !m_link->canModify() || row < 0 || row >= list->bufferedRowCount())
        return;
    // The key is taken before the cursor moves, so nothing the move sets off can change what is
    // written. The cursor moves before the write, so code that reacts to the field's new value
    // finds the list already on its row.
    const db::Value value = list->value(row, key->index());
    list->setCurrentRow(row);
    m_link->write(value);
    m_link->refresh();
}

bool DBLookupComboBox::typeAhead(const QString& typed)
{
    dataset::DataSet* list = listDataSet();
    const QString first = m_listFields.section(u';', 0, 0).trimmed();
    if (!list || !list->isActive() || !list->findField(first))
        return false;
    // The new letter is tried together with the earlier ones. After "ab", typing "c" looks for a
    // row starting with "abc" in any case; if there is none, the search text stays "ab" and the
    // field is not touched.
    const QString wanted = m_search + typed;
    const int row = firstMatch(
        *list, dataset::LocateKey(*list, first, {db::Value(wanted)}, {.caseInsensitive = true, .partialKey = true}));
    if (row < 0)
        return false;
    m_search = wanted;
    choose(row);
    return true;
}

void DBLookupComboBox::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (event->key() == Qt::Key_Backspace) {
        m_search.clear();
        event->accept();
        return;
    }
    // Unlike Backspace, Escape is still passed on to the combo after the search is cleared.
    if (event->key() == Qt::Key_Escape)
        m_search.clear();
    // A printable key is used up here even when no row matches, so the combo's own keyboard search
    // does not run beside this one.
    if (plain && !typed.isEmpty() && typed.at(0).isPrint() && m_link->canModify()) {
        ui::guarded([&] { typeAhead(typed); });
        event->accept();
        return;
    }
    DataComboBox::keyPressEvent(event);
}

void DBLookupComboBox::focusInEvent(QFocusEvent* event)
{
    // Letters typed on an earlier visit do not count towards the next search.
    m_search.clear();
    QComboBox::focusInEvent(event);
}

void DBLookupComboBox::showPopup()
{
    if (!m_model)
        return;
    // Every list field but the last as wide as its texts; the last takes the rest.
    auto* table = static_cast<QTableView*>(view());
    for (int column = 0; column + 1 < m_model->columnCount(); ++column)
        table->resizeColumnToContents(column);
    DataComboBox::showPopup();
}

} // namespace ui
