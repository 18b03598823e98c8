/*
 * Keeps the fetched records of a dataset, the cursor among them and the events around opening and
 * scrolling. Rows arrive in pieces: the navigation methods ask for as many as they need through
 * fetchUntil, fetchBefore or fetchAll, then set the cursor and fire the scroll event. Derived
 * classes supply the rows through doOpen and the fetch hooks. A navigation call needs an open
 * dataset and first calls checkBrowseMode.
 */
#include "platform/dataset/dataset.h"

#include "platform/dataset/dataseterror.h"
#include "platform/dataset/locatekey.h"

#include <algorithm>
#include <climits>

namespace dataset {

namespace {

std::uint64_t nextOpening()
{
    // Counting starts at 1, because an opening of 0 marks a null bookmark.
    static std::uint64_t counter = 0;
    return ++counter;
}

} // namespace

DataSet::DataSet(QObject* parent) : QObject(parent) {}

DataSet::~DataSet() = default;

void DataSet::open()
{
    if (isActive())
        return;
    fire(m_beforeOpen);
    m_records.clear();
    // Record ids start again at 0 with each opening, so only the pair of opening and id identifies
    // a record.
    m_nextRecordId = 0;
    m_opening = nextOpening();
    m_loading = true;
    // A failed open drops the rows already loaded and passes the error on. The state is set to
    // Browse only after success, and the after-open events are not fired.
    try {
        doOpen();
    } catch (...) {
        m_loading = false;
        m_records.clear();
        doClose();
        throw;
    }
    m_loading = false;
    m_state = State::Browse;
    m_current = m_records.empty() ? -1 : 0;
    // Opened on a record far into the rows, the dataset has records before it.
    m_bof = !canFetchBefore();
    m_eof = m_records.empty();
    // Views are told only once the state, cursor and end flags agree; the handlers run after that.
    notifyReset();
    notifyCurrent();
    fire(m_afterOpen);
    fireAfterScroll();
}

void DataSet::close()
{
    if (!isActive())
        return;
    doClose();
    m_state = State::Inactive;
    m_records.clear();
    m_current = -1;
    m_bof = m_eof = true;
    notifyReset();
    notifyCurrent();
}

void DataSet::setActive(bool active)
{
    if (active)
        open();
    else
        close();
}

Field* DataSet::findField(const QString& name) const
{
    for (const auto& field : m_fields)
        if (field->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

Field& DataSet::fieldByName(const QString& name) const
{
    if (Field* field = findField(name))
        return *field;
    throw DataSetError(objectName().isEmpty()
                           ? QStringLiteral("Поле «%1» не знайдено.").arg(name)
                           : QStringLiteral("Поле «%1» не знайдено в наборі даних %2.").arg(name, objectName()));
}

void DataSet::first()
{
    requireActive();
    checkBrowseMode();
    // Rows lying before the held ones come in first, otherwise row 0 would not be the first
    // record.
    fetchBefore();
    if (m_records.empty())
        fetchUntil(0);
    placeCursor(m_records.empty() ? -1 : 0, true, m_records.empty());
    fireAfterScroll();
}

void DataSet::last()
{
    requireActive();
    checkBrowseMode();
    fetchAll();
    placeCursor(int(m_records.size()) - 1, m_records.empty(), true);
    fireAfterScroll();
}

// Returns how far the cursor really moved, with its sign, which may be less than asked.
int DataSet::moveBy(int distance)
{
    requireActive();
    checkBrowseMode();
    if (distance == 0 || (distance > 0 && m_eof) || (distance < 0 && m_bof))
        return 0;
    // The target is worked out only after this fetch, from m_current as the fetch leaves it.
    if (distance < 0 && m_current + (long long)distance < 0)
        fetchBefore();
    int row = m_current;
    bool bof = false;
    bool eof = false;
    // Computed in 64 bits, so a huge distance cannot overflow int.
    const long long target = (long long)m_current + distance;
    if (distance > 0) {
        // With 5 rows in all and the cursor on row 3, a distance of 4 aims at row 7: the cursor
        // stops on row 4, eof is set and 1 is returned. Landing exactly on the last row leaves eof
        // false.
        const bool reached = target <= INT_MAX && fetchUntil(int(target));
        row = reached ? int(target) : int(m_records.size()) - 1;
        eof = !reached;
    } else {
        // From row 2 a distance of -5 stops at row 0, sets bof and returns -2.
        row = int(std::max(target, 0LL));
        bof = target < 0;
    }
    if (m_records.empty())
        bof = eof = true;
    const int moved = row - m_current;
    placeCursor(row, bof, eof);
    fireAfterScroll();
    return moved;
}

// An out-of-range row is clamped to the nearest end. If the cursor is already there nothing
// changes, the end flags included, and no event fires.
void DataSet::setCurrentRow(int row)
{
    requireActive();
    checkBrowseMode();
    fetchUntil(row);
    if (m_records.empty())
        return;
    row = std::clamp(row, 0, int(m_records.size()) - 1);
    if (row == m_current)
        return;
    placeCursor(row, false, false);
    fireAfterScroll();
}

// Not a cheap question: it loads all remaining rows to count them.
int DataSet::recordCount()
{
    if (!isActive())
        return 0;
    fetchAll();
    return int(m_records.size());
}

void DataSet::fetchMore()
{
    if (isActive() && canFetchMore())
        fetchChunk();
}

void DataSet::fetchAll()
{
    fetchBefore();
    // Stops as well when a fetch reports failure, so a source that still claims to have rows
    // cannot keep the loop going.
    while (isActive() && canFetchMore())
        if (!fetchChunk())
            break;
}

void DataSet::fetchBefore()
{
    if (isActive() && canFetchBefore())
        fetchHead();
}

// True when the row is held, fetching what it takes.
bool DataSet::fetchUntil(int row)
{
    while (row >= int(m_records.size()) && canFetchMore())
        if (!fetchChunk())
            break;
    return row < int(m_records.size());
}

Bookmark DataSet::bookmarkAt(int row) const
{
    if (!isActive() || row < 0 || row >= int(m_records.size()))
        return {};
    return Bookmark(m_opening, m_records[size_t(row)].id);
}

bool DataSet::bookmarkValid(const Bookmark& bookmark) const
{
    // The opening is compared first, since ids repeat from one opening to the next.
    return isActive() && !bookmark.isNull() && bookmark.m_opening == m_opening && rowOfRecord(bookmark.m_record) >= 0;
}

void DataSet::gotoBookmark(const Bookmark& bookmark)
{
    requireActive();
    checkBrowseMode();
    if (!bookmarkValid(bookmark))
        throw DataSetError(QStringLiteral("Запис не знайдено: він видалений або набір даних відкрито знову."));
    placeCursor(rowOfRecord(bookmark.m_record), false, false);
    fireAfterScroll();
}

int DataSet::rowOfRecord(std::uint64_t id) const
{
    // Rows fetched and never moved keep their id as their place.
    if (id < m_records.size() && m_records[size_t(id)].id == id)
        return int(id);
    const auto it = std::find_if(m_records.begin(), m_records.end(), [id](const Record& r) { return r.id == id; });
    return it == m_records.end() ? -1 : int(it - m_records.begin());
}

bool DataSet::locate(const QString& fieldNames, const std::vector<db::Value>& values, LocateOptions options)
{
    requireActive();
    checkBrowseMode();
    // Built before any fetching or moving. When nothing matches the cursor stays on its record,
    // though the search has fetched the rows.
    const LocateKey key(*this, fieldNames, values, options);
    fetchBefore();
    for (int row = 0; fetchUntil(row); ++row) {
        if (key.matches(row)) {
            placeCursor(row, false, false);
            fireAfterScroll();
            return true;
        }
    }
    return false;
}

bool DataSet::locate(const QString& fieldName, const db::Value& value, LocateOptions options)
{
    return locate(fieldName, std::vector<db::Value>{value}, options);
}

db::Value DataSet::value(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(m_records.size()))
        return {};
    return m_records[size_t(row)].values.value(fieldIndex);
}

// The base version refuses every change; a dataset that can be edited overrides it.
void DataSet::setFieldValue(int fieldIndex, const db::Value&)
{
    throw DataSetError(QStringLiteral("Набір даних%1 лише для читання: поле «%2» не можна змінити.")
                           .arg(describedName(), field(fieldIndex).fieldName()));
}

void DataSet::resumeAfterScroll(bool fireOnce)
{
    // Suspensions nest: the event comes back only when the last one is lifted, and fireOnce then
    // makes up for the scrolls in between with a single call.
    if (m_afterScrollSuspended > 0)
        --m_afterScrollSuspended;
    if (m_afterScrollSuspended == 0 && fireOnce)
        fire(m_afterScroll);
}

QString DataSet::describedName() const
{
    return objectName().isEmpty() ? QString() : QStringLiteral(" %1").arg(objectName());
}

void DataSet::requireActive() const
{
    if (!isActive())
        throw DataSetError(QStringLiteral("Набір даних%1 закритий.").arg(describedName()));
}

void DataSet::fire(const Event& handler)
{
    // A handler may replace itself while it runs.
    if (Event copy = handler)
        copy(*this);
}

void DataSet::fireAfterScroll()
{
    if (m_afterScrollSuspended == 0)
        fire(m_afterScroll);
}

void DataSet::setFieldDefs(const std::vector<FieldDef>& defs)
{
    // Equal definitions keep the existing Field objects. Otherwise all of them are replaced, and
    // pointers got earlier from findField or fieldByName are no longer valid.
    if (defs == fieldDefsOfFields())
        return;
    m_fields.clear();
    for (size_t i = 0; i < defs.size(); ++i)
        m_fields.push_back(std::make_unique<Field>(*this, int(i), defs[i]));
    // Views hold the fields they show: they hear of new ones at once, disabled or not.
    if (controlsDisabled())
        m_held.reset = true;
    emit dataReset();
}

std::vector<FieldDef> DataSet::fieldDefsOfFields() const
{
    std::vector<FieldDef> defs;
    for (const auto& field : m_fields)
        defs.push_back(field->def());
    return defs;
}

} // namespace dataset
