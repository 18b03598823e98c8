#pragma once

#include "platform/dataset/dataset.h"
#include "platform/dataset/memorydataset.h"
#include "platform/db/value.h"

#include <vector>

// Rows of the working copy as plain values by position: what a snapshot keeps and gives back.
namespace documents {

inline std::vector<db::Value> rowValues(const dataset::DataSet& set, int row)
{
    std::vector<db::Value> values;
    for (int i = 0; i < set.fieldCount(); ++i)
        values.push_back(set.value(row, i));
    return values;
}

inline std::vector<std::vector<db::Value>> allRows(const dataset::MemoryDataSet& set)
{
    std::vector<std::vector<db::Value>> rows;
    for (int row = 0; row < set.bufferedRowCount(); ++row)
        rows.push_back(rowValues(set, row));
    return rows;
}

// The values into the current record, which is being edited.
inline void assignRow(dataset::DataSet& target, const std::vector<db::Value>& values)
{
    for (int i = 0; i < target.fieldCount() && i < int(values.size()); ++i)
        target.setFieldValue(i, values[size_t(i)]);
}

// The current row deleted, a pending edit dropped first; nothing when there are no rows.
inline void deleteCurrentRow(dataset::MemoryDataSet& set)
{
    if (set.isEditing())
        set.cancel();
    if (!set.isEmpty())
        set.deleteRecord();
}

// Every row deleted, a pending edit dropped first.
inline void deleteAllRows(dataset::MemoryDataSet& set)
{
    if (set.isEditing())
        set.cancel();
    if (!set.isEmpty())
        set.emptyDataSet();
}

} // namespace documents
