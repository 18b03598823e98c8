/*
 * Changes the rows in m_records and tells views about it, keeping m_current on the same record
 * where that record survives. Inserts and removals pass the answer of an announce method to the
 * matching notify method, so views get both halves of a change or neither. While controls are
 * disabled, changes are folded into m_held, and enableControls compares it with the present rows
 * to emit one reset or one insert at the end. While m_loading is set, the announce and notify
 * methods stay silent.
 */
#include "platform/dataset/dataset.h"

#include <iterator>

// The rows a dataset holds and how views hear of their changes, held back while controls are
// disabled.

namespace dataset {

void DataSet::disableControls()
{
    // Calls nest, and the outermost one takes the snapshot that enableControls later compares
    // with.
    if (m_controlsDisabled++ == 0)
        m_held = {false, int(m_records.size()), m_current};
}

void DataSet::enableControls()
{
    // A call without a matching disableControls is ignored, and an inner one just lowers the
    // count.
    if (m_controlsDisabled == 0 || --m_controlsDisabled > 0)
        return;
    const int rows = int(m_records.size());
    // With 10 rows held and 13 now, views hear of 3 rows inserted at 10. Any change that is not a
    // plain append has set reset by then.
    if (m_held.reset || rows < m_held.rowCount)
        emit dataReset();
    else if (rows > m_held.rowCount) {
        emit rowsAboutToBeInserted(m_held.rowCount, rows - m_held.rowCount);
        emit rowsInserted(m_held.rowCount, rows - m_held.rowCount);
    }
    if (m_held.reset || m_current != m_held.current)
        emit currentRowChanged(m_current);
}

void DataSet::appendRows(std::vector<std::vector<db::Value>> rows)
{
    std::vector<db::PackedRow> packed;
    packed.reserve(rows.size());
    for (const auto& values : rows)
        packed.emplace_back(values);
    appendRows(std::move(packed));
}

void DataSet::appendRows(std::vector<db::PackedRow> rows)
{
    if (rows.empty())
        return;
    const int first = int(m_records.size());
    for (auto& values : rows)
        m_records.push_back({nextRecordId(), std::move(values)});
    // Views see no row past the count they were told of: appended rows can be told afterwards.
    notifyInserted(first, int(rows.size()), announceInsert(first, int(rows.size())));
}

void DataSet::prependRows(std::vector<db::PackedRow> rows)
{
    if (rows.empty())
        return;
    const int count = int(rows.size());
    // Views are told before m_records changes, because these rows push down rows they already
    // know.
    const bool announced = announceInsert(0, count);
    std::vector<Record> records;
    records.reserve(m_records.size() + rows.size());
    for (auto& values : rows)
        records.push_back({nextRecordId(), std::move(values)});
    // The old records are moved whole and keep their ids, so a bookmark still finds its record at
    // the new row.
    std::move(m_records.begin(), m_records.end(), std::back_inserter(records));
    m_records = std::move(records);
    // A cursor on no record (nothing from the place on) stands on the last of those before it.
    m_current = m_current >= 0 ? m_current + count : count - 1;
    notifyInserted(0, count, announced);
    notifyCurrent();
}

void DataSet::insertRow(int row, std::vector<db::Value> values)
{
    const bool announced = announceInsert(row, 1);
    m_records.insert(m_records.begin() + row, Record{nextRecordId(), db::PackedRow(values)});
    // A cursor at or below the new row moves down with its record: with the cursor on 3, an insert
    // at 3 makes it 4.
    const bool shifted = m_current >= row;
    if (shifted)
        ++m_current;
    notifyInserted(row, 1, announced);
    if (shifted)
        notifyCurrent();
}

void DataSet::removeRow(int row)
{
    const bool announced = announceRemove(row, 1);
    m_records.erase(m_records.begin() + row);
    // Decided before the cursor is adjusted. Removing the cursor's own row leaves m_current on the
    // record that follows, or on the one before if it was last; removing the sole record gives -1.
    const bool affected = m_current >= row;
    if (m_current > row || m_current >= int(m_records.size()))
        --m_current;
    if (m_records.empty())
        m_bof = m_eof = true;
    notifyRemoved(row, 1, announced);
    if (affected)
        notifyCurrent();
}

void DataSet::setRowValues(int row, std::vector<db::Value> values)
{
    m_records[size_t(row)].values = db::PackedRow(values);
    notifyRowChanged(row);
}

void DataSet::moveRow(int from, int to)
{
    if (from == to)
        return;
    // The cursor is found again by record id after the move, because both steps shift rows. The
    // target row counts the records without the moved one.
    const Bookmark current = getBookmark();
    const bool removing = announceRemove(from, 1);
    Record record = std::move(m_records[size_t(from)]);
    m_records.erase(m_records.begin() + from);
    notifyRemoved(from, 1, removing);
    const bool inserting = announceInsert(to, 1);
    m_records.insert(m_records.begin() + to, std::move(record));
    notifyInserted(to, 1, inserting);
    m_current = current.isNull() ? -1 : rowOfRecord(current.m_record);
    notifyCurrent();
}

void DataSet::replaceRows(std::vector<std::vector<db::Value>> rows)
{
    m_records.clear();
    for (const auto& values : rows)
        m_records.push_back({nextRecordId(), db::PackedRow(values)});
    m_current = m_records.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_records.empty();
    notifyReset();
    notifyCurrent();
}

void DataSet::placeCursor(int row, bool bof, bool eof)
{
    // The two end flags are set even when the row stays the same, but views hear only of a change
    // of row.
    const bool moved = row != m_current;
    m_current = row;
    m_bof = bof;
    m_eof = eof;
    if (moved)
        notifyCurrent();
}

void DataSet::notifyReset()
{
    if (m_loading)
        return;
    if (controlsDisabled())
        m_held.reset = true;
    else
        emit dataReset();
}

bool DataSet::announceInsert(int first, int count)
{
    if (m_loading)
        return false;
    if (controlsDisabled()) {
        // An insert at the held count or later still reads as an append; with 10 rows held, one at
        // row 4 can be told only as a reset.
        if (first < m_held.rowCount)
            m_held.reset = true;
        return false;
    }
    emit rowsAboutToBeInserted(first, count);
    return true;
}

void DataSet::notifyInserted(int first, int count, bool announced)
{
    if (announced)
        emit rowsInserted(first, count);
}

bool DataSet::announceRemove(int first, int count)
{
    if (m_loading)
        return false;
    if (controlsDisabled()) {
        // A removal forces a reset, since the row count alone could hide it behind later appends.
        m_held.reset = true;
        return false;
    }
    emit rowsAboutToBeRemoved(first, count);
    return true;
}

void DataSet::notifyRemoved(int first, int count, bool announced)
{
    if (announced)
        emit rowsRemoved(first, count);
}

void DataSet::notifyRowChanged(int row)
{
    if (m_loading)
        return;
    if (controlsDisabled())
        m_held.reset = true;
    else
        emit rowChanged(row);
}

void DataSet::notifyCurrent()
{
    if (m_loading)
        return;
    // Nothing is recorded here while controls are disabled: enableControls finds the move by
    // comparing m_current with m_held.current.
    if (!controlsDisabled())
        emit currentRowChanged(m_current);
}

} // namespace dataset
