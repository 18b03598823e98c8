/*
 * Keeps records in memory with editing, an optional sort index, sums and files. An edit works on
 * m_buffer, which value() shows in place of the current record until post checks it and stores it,
 * or cancel drops it. With an index set, the records stay in its order: loading sorts them and
 * post moves the changed record to its place. Loaded rows reach doOpen through m_rowsToLoad. Sums
 * are only marked stale by changes and are worked out when next read.
 */
#include "platform/dataset/memorydataset.h"

#include "platform/dataset/datasetfile.h"
#include "platform/dataset/dataseterror.h"
#include "platform/dataset/fieldvalue.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace dataset {

MemoryDataSet::MemoryDataSet(QObject* parent) : DataSet(parent) {}

MemoryDataSet::~MemoryDataSet() = default;

void MemoryDataSet::requireClosed(const char* what) const
{
    if (isActive())
        throw DataSetError(QStringLiteral("Набір даних%1 відкритий: %2 неможливо.")
                               .arg(describedName(), QString::fromUtf8(what)));
}

void MemoryDataSet::addFieldDef(const FieldDef& def)
{
    requireClosed("змінити поля");
    // Names must differ by more than case, because lookups such as the one in setAggregate ignore
    // case.
    const bool taken = std::any_of(m_defs.begin(), m_defs.end(), [&](const FieldDef& d) {
        return d.name.compare(def.name, Qt::CaseInsensitive) == 0;
    });
    if (def.name.isEmpty() || taken)
        throw DataSetError(QStringLiteral("Поле «%1» вже є або не має назви.").arg(def.name));
    m_defs.push_back(def);
}

void MemoryDataSet::addFieldDef(const QString& name, FieldType type, int size, bool required)
{
    addFieldDef(FieldDef{name, type, size, required});
}

void MemoryDataSet::clearFieldDefs()
{
    requireClosed("змінити поля");
    m_defs.clear();
}

void MemoryDataSet::copyFieldDefs(const DataSet& source)
{
    requireClosed("змінити поля");
    std::vector<FieldDef> defs;
    for (int i = 0; i < source.fieldCount(); ++i)
        defs.push_back(source.field(i).def());
    m_defs = std::move(defs);
}

void MemoryDataSet::createDataSet()
{
    close();
    open();
}

void MemoryDataSet::emptyDataSet()
{
    requireActive();
    // A pending edit is dropped, not posted, and must end before the rows go, or value() would
    // still read the buffer. Automatic numbering carries on from where it was.
    finishEditing();
    replaceRows({});
    recomputeAggregates();
}

void MemoryDataSet::setIndex(const QString& name, const QString& fieldNames, bool unique)
{
    RecordIndex index(name, fieldNames, unique);
    // With no fields defined yet there is nothing to bind to; doOpen and the loading methods bind
    // the index later.
    if (!m_defs.empty())
        index.bind(m_defs);
    if (isActive()) {
        checkBrowseMode();
        std::vector<std::vector<db::Value>> rows;
        for (const auto& record : records())
            rows.push_back(record.values.values());
        // The sort runs on a copy and throws on a repeated key of a unique index, so the old index
        // and order stay in place until it succeeds.
        sortByIndex(rows, index);
        m_index = std::move(index);
        replaceRows(std::move(rows));
        fireAfterScroll();
    } else {
        m_index = std::move(index);
    }
}

// The records stay in their present order; later posts no longer move them.
void MemoryDataSet::clearIndex() { m_index.reset(); }

Aggregate& MemoryDataSet::setAggregate(const QString& name, const QString& expression)
{
    auto aggregate = std::make_unique<Aggregate>(name, expression);
    for (const QString& operand : {aggregate->fieldName(), aggregate->factorName()}) {
        if (operand.isEmpty())
            continue;
        const auto def = std::find_if(m_defs.begin(), m_defs.end(), [&](const FieldDef& d) {
            return d.name.compare(operand, Qt::CaseInsensitive) == 0;
        });
        if (def == m_defs.end() || !isNumeric(def->type))
            throw DataSetError(QStringLiteral("Підсумок %1: числового поля «%2» немає.").arg(name, operand));
    }
    recompute(*aggregate);
    const auto same = std::find_if(m_aggregates.begin(), m_aggregates.end(),
                                   [&](const auto& a) { return a->name().compare(name, Qt::CaseInsensitive) == 0; });
    // An aggregate of the same name is overwritten in place, so references handed out earlier stay
    // valid, and it keeps the display format it had.
    if (same != m_aggregates.end()) {
        aggregate->setDisplayFormat((*same)->displayFormat());
        **same = std::move(*aggregate);
        return **same;
    }
    m_aggregates.push_back(std::move(aggregate));
    return *m_aggregates.back();
}

const Aggregate& MemoryDataSet::aggregate(const QString& name) const
{
    refreshAggregates();
    for (const auto& a : m_aggregates)
        if (a->name().compare(name, Qt::CaseInsensitive) == 0)
            return *a;
    throw DataSetError(QStringLiteral("Підсумок %1 не знайдено в наборі даних%2.").arg(name, describedName()));
}

Aggregate& MemoryDataSet::aggregate(const QString& name)
{
    return const_cast<Aggregate&>(std::as_const(*this).aggregate(name));
}

void MemoryDataSet::edit()
{
    requireActive();
    if (isEditing())
        return;
    // With no record to edit, an insert is started instead.
    if (isEmpty()) {
        insert();
        return;
    }
    // The stored record stays untouched until post, so cancel has nothing to restore.
    m_buffer = records()[size_t(currentRow())].values.values();
    setState(State::Edit);
}

void MemoryDataSet::insert()
{
    requireActive();
    checkBrowseMode();
    // The new record takes the cursor's row and pushes that record down; in an empty dataset the
    // cursor is -1 and the row becomes 0.
    const int row = std::max(currentRow(), 0);
    startEditing(State::Insert);
    insertRow(row, m_buffer);
    placeCursor(row, false, false);
    fireAfterScroll();
}

void MemoryDataSet::append()
{
    requireActive();
    checkBrowseMode();
    // The record goes last for now; if there is an index, post moves it to where its key belongs.
    const int row = bufferedRowCount();
    startEditing(State::Insert);
    insertRow(row, m_buffer);
    placeCursor(row, false, true);
    fireAfterScroll();
}

void MemoryDataSet::startEditing(State state)
{
    m_buffer.assign(size_t(fieldCount()), db::Value());
    setState(state);
}

void MemoryDataSet::post()
{
    requireActive();
    if (!isEditing())
        return;
    // Fired before the buffer is copied, so field changes made by a handler are posted as well.
    fire(beforePost());
    std::vector<db::Value> values = m_buffer;
    const int row = currentRow();
    // Numbers come first, so that a required or unique automatic field is checked with its real
    // value. They go into the copy: if a check throws, the buffer and the edit mode remain, and
    // the next try takes a new number.
    assignAutoIncrements(values);
    checkRequired(values);
    checkUnique(values, row);
    // Editing ends before the row is stored, so views told of the change read the record and not
    // the buffer.
    setState(State::Browse);
    m_buffer.clear();
    setRowValues(row, values);
    if (m_index)
        moveRow(row, indexPlace(values, row));
    recomputeAggregates();
    fire(afterPost());
}

void MemoryDataSet::cancel()
{
    if (!isEditing())
        return;
    // Read now, because finishEditing sets the state to Browse.
    const bool inserting = state() == State::Insert;
    finishEditing();
    if (!inserting)
        return;
    removeRow(currentRow());
    // The cursor is now on the record that followed the dropped one, or on the last one if none
    // did.
    placeCursor(currentRow(), currentRow() <= 0, isEmpty());
    fireAfterScroll();
}

void MemoryDataSet::deleteRecord()
{
    requireActive();
    // A record not yet posted is simply cancelled. Its stored values are all NULL, so the sums
    // need no marking.
    if (state() == State::Insert) {
        cancel();
        return;
    }
    if (isEmpty())
        throw DataSetError(QStringLiteral("Набір даних%1 порожній: видаляти нічого.").arg(describedName()));
    finishEditing();
    removeRow(currentRow());
    recomputeAggregates();
    fireAfterScroll();
}

// Drops a pending edit; an inserted record is left to the caller to remove.
void MemoryDataSet::finishEditing()
{
    if (!isEditing())
        return;
    // The state changes before the notification, so that value() gives views the stored record
    // again.
    setState(State::Browse);
    m_buffer.clear();
    notifyRowChanged(currentRow());
}

void MemoryDataSet::assignAutoIncrements(std::vector<db::Value>& values)
{
    // A record being edited already has its number in the buffer, so only one without a number
    // gets the next.
    for (size_t i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].type == FieldType::AutoInc && values[i].isNull())
            values[i] = db::Value(m_nextAutoInc++);
}

void MemoryDataSet::checkRequired(const std::vector<db::Value>& values) const
{
    // The rule is asked of the field and not of m_defs, because setRequired changes the field's
    // own copy of the definition.
    for (int i = 0; i < fieldCount(); ++i)
        if (field(i).isRequired() && values[size_t(i)].isNull())
            throw DataSetError(QStringLiteral("Поле «%1» повинно мати значення.").arg(field(i).displayLabel()));
}

void MemoryDataSet::checkUnique(const std::vector<db::Value>& values, int exceptRow) const
{
    if (!m_index || !m_index->isUnique())
        return;
    // The place comes after all records with an equal key, so a duplicate can only be the record
    // right before it.
    const int place = indexPlace(values, exceptRow);
    if (place > 0 && m_index->compare(records()[size_t(otherRow(place - 1, exceptRow))].values, values) == 0)
        throw DataSetError(QStringLiteral("Запис з таким ключем уже є (%1): повторювати його не можна.")
                               .arg(m_index->describeKey(values)));
}

// The place among the other records (exceptRow left out) after those that do not sort above it.
// The others stand in the index's order (the one being posted is the only one that may not), so
// the place is found by halving.
int MemoryDataSet::indexPlace(const std::vector<db::Value>& values, int exceptRow) const
{
    const int count = bufferedRowCount();
    int low = 0;
    int high = exceptRow >= 0 && exceptRow < count ? count - 1 : count;
    while (low < high) {
        // With keys 10, 20, 30 and the first changed to 25, the others are 20 and 30. Middle 1 is
        // 30, so high becomes 1; middle 0 is 20, so low becomes 1. Place 1 gives 20, 25, 30, and
        // is the target row that moveRow expects.
        const int middle = low + (high - low) / 2;
        if (m_index->compare(records()[size_t(otherRow(middle, exceptRow))].values, values) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The row of the n-th record but exceptRow.
int MemoryDataSet::otherRow(int n, int exceptRow) { return exceptRow >= 0 && n >= exceptRow ? n + 1 : n; }

void MemoryDataSet::sortByIndex(std::vector<std::vector<db::Value>>& rows, const RecordIndex& index) const
{
    // The stable sort keeps records with equal keys in the order they had.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return index.compare(a, b) < 0; });
    if (!index.isUnique())
        return;
    // Equal keys are neighbours after the sort, so one pass finds a repeat.
    const auto repeat = std::adjacent_find(rows.begin(), rows.end(),
                                           [&](const auto& a, const auto& b) { return index.compare(a, b) == 0; });
    if (repeat != rows.end())
        throw DataSetError(QStringLiteral("Індекс %1: ключ повторюється (%2).").arg(index.name(), index.describeKey(*repeat)));
}

void MemoryDataSet::recomputeAggregates()
{
    // A run of posts (lines copied, totals applied line by line) sums the records once, when a sum
    // is next read.
    m_aggregatesStale = !m_aggregates.empty();
}

void MemoryDataSet::refreshAggregates() const
{
    if (!m_aggregatesStale)
        return;
    m_aggregatesStale = false;
    for (const auto& aggregate : m_aggregates)
        recompute(*aggregate);
}

void MemoryDataSet::recompute(Aggregate& aggregate) const
{
    const Field* field = isActive() ? findField(aggregate.fieldName()) : nullptr;
    const bool product = !aggregate.factorName().isEmpty();
    const Field* factor = product && isActive() ? findField(aggregate.factorName()) : nullptr;
    // A closed dataset, or an operand that is missing or not a number, leaves the sum without a
    // value.
    if (!field || !field->isNumeric() || (product && (!factor || !factor->isNumeric()))) {
        aggregate.setValue(std::nullopt);
        return;
    }
    const auto amount = [](const db::Value& v) {
        return v.isInteger() ? types::Money::fromUnits(v.toInt64()) : v.toMoney();
    };
    std::optional<std::int64_t> sum;
    for (const auto& record : records()) {
        const db::Value v = record.values.value(field->index());
        const db::Value f = product ? record.values.value(factor->index()) : db::Value();
        // A NULL operand leaves the record out. If no record counts, sum stays unset and the
        // result is no value, not zero.
        if (v.isNull() || (product && f.isNull()))
            continue;
        std::int64_t term = amount(v).raw();
        // Both raw amounts carry the scale, so the product is divided by it once: 2.5 by 1.5 is
        // 25000 * 15000 = 375000000, which gives 37500, or 3.75. Two 64-bit factors always fit in
        // 128 bits.
        if (product) {
            // Each product rounded once to 1/10000, half to even.
            const __int128 exact = static_cast<__int128>(term) * amount(f).raw();
            const __int128 whole = exact / types::Money::Scale;
            // The limits themselves are excluded, because the rounding below may move the quotient
            // one further.
            if (whole >= std::numeric_limits<std::int64_t>::max() || whole <= std::numeric_limits<std::int64_t>::min()) {
                aggregate.setOutOfRange();
                return;
            }
            term = types::divideHalfEven(exact, types::Money::Scale);
        }
        std::int64_t next = 0;
        // An overflowing sum is marked as out of range and does not wrap round.
        if (__builtin_add_overflow(sum.value_or(0), term, &next)) {
            aggregate.setOutOfRange();
            return;
        }
        sum = next;
    }
    aggregate.setValue(sum ? std::optional(types::Money::fromRaw(*sum)) : std::nullopt);
}

void MemoryDataSet::saveToFile(const QString& path)
{
    requireActive();
    // A pending edit is posted first; if it is refused, nothing is written.
    checkBrowseMode();
    DataSetContent content;
    content.fields = m_defs;
    content.nextAutoInc = m_nextAutoInc;
    for (const auto& record : records())
        content.rows.push_back(record.values.values());
    writeDataSetFile(path, content);
}

void MemoryDataSet::loadFromFile(const QString& path)
{
    DataSetContent content = readDataSetFile(path);
    // Reading, converting and sorting all come before close, so a file that fails any of them
    // leaves the open records as they were.
    for (auto& row : content.rows)
        for (size_t i = 0; i < content.fields.size(); ++i)
            row[i] = toFieldValue(content.fields[i], row[i]);
    if (m_index) {
        // A copy is bound to the file's fields, so a failure leaves m_index bound to the present
        // ones.
        RecordIndex index = *m_index;
        index.bind(content.fields);
        sortByIndex(content.rows, index);
        m_index = std::move(index);
    }
    close();
    m_defs = std::move(content.fields);
    openWithRecords(std::move(content.rows), content.nextAutoInc);
}

void MemoryDataSet::loadRecords(std::vector<std::vector<db::Value>> rows)
{
    // Only the number of values is checked. They are stored without toFieldValue, so the caller
    // must supply them in the form their fields keep.
    for (const auto& row : rows)
        if (row.size() != m_defs.size())
            throw DataSetError(QStringLiteral("Набір даних%1: запис має %2 значень на %3 полів.")
                                   .arg(describedName())
                                   .arg(row.size())
                                   .arg(m_defs.size()));
    if (m_index) {
        m_index->bind(m_defs);
        sortByIndex(rows, *m_index);
    }
    close();
    openWithRecords(std::move(rows), m_nextAutoInc);
}

void MemoryDataSet::openWithRecords(std::vector<std::vector<db::Value>> rows, std::int64_t nextAutoInc)
{
    nextAutoInc = std::max<std::int64_t>(nextAutoInc, 1);
    // The counter ends above every number already used: with 5 passed in and 9 the highest in the
    // rows, it becomes 10.
    for (size_t i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].type == FieldType::AutoInc)
            for (const auto& row : rows)
                nextAutoInc = std::max(nextAutoInc, row[i].toInt64() + 1);
    m_nextAutoInc = nextAutoInc;
    m_rowsToLoad = std::move(rows);
    open();
}

db::Value MemoryDataSet::value(int row, int fieldIndex) const
{
    // The buffer stands in for the current row alone; other rows come from the stored records even
    // during an edit.
    if (isEditing() && row == currentRow() && fieldIndex >= 0 && size_t(fieldIndex) < m_buffer.size())
        return m_buffer[size_t(fieldIndex)];
    return DataSet::value(row, fieldIndex);
}

void MemoryDataSet::setFieldValue(int fieldIndex, const db::Value& value)
{
    requireActive();
    const Field& target = field(fieldIndex);
    if (!isEditing())
        throw DataSetError(QStringLiteral("Набір даних%1 не в режимі редагування: поле «%2» не можна змінити.")
                               .arg(describedName(), target.fieldName()));
    if (target.isReadOnly())
        throw DataSetError(QStringLiteral("Поле «%1» лише для читання.").arg(target.displayLabel()));
    // The conversion names the column in its refusal; the error is thrown again under the label
    // users see. The buffer keeps its old value in that case.
    try {
        m_buffer[size_t(fieldIndex)] = toFieldValue(target.def(), value);
    } catch (const FieldValueError& refusal) {
        throw refusal.naming(target.displayLabel());
    }
    notifyRowChanged(currentRow());
}

void MemoryDataSet::doOpen()
{
    // Taken out before anything can throw, so a failed open leaves no rows behind for the next
    // one.
    std::vector<std::vector<db::Value>> rows = std::move(m_rowsToLoad);
    m_rowsToLoad.clear();
    if (m_defs.empty())
        throw DataSetError(QStringLiteral("Набір даних%1 не має полів.").arg(describedName()));
    // Bound again at each opening, because the field definitions may have changed while the
    // dataset was closed.
    if (m_index)
        m_index->bind(m_defs);
    setFieldDefs(m_defs);
    appendRows(std::move(rows));
    recomputeAggregates();
}

void MemoryDataSet::doClose()
{
    m_buffer.clear();
    // Nothing is left to sum, so the mark is cleared and the aggregates stay defined, but without
    // a value.
    m_aggregatesStale = false;
    for (auto& aggregate : m_aggregates)
        aggregate->setValue(std::nullopt);
}

void MemoryDataSet::checkBrowseMode()
{
    // Posting may throw, which stops the calling method before it changes anything.
    if (isEditing())
        post();
}

} // namespace dataset
