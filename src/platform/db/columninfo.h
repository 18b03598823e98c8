#pragma once

#include <QString>

namespace db {

enum class ColumnType { Integer, Double, Text, Timestamp, Blob, Boolean, Null };

// What a dataset needs to know of a result column; edits take their maximum length from it.
struct ColumnInfo {
    QString name;      // the column's own name in its table
    QString alias;     // the name the query gives it (what fields are looked up by)
    QString relation;  // the table, when the column comes from one
    ColumnType type = ColumnType::Text;
    int charLength = 0; // for text: the most characters the column holds
    int scale = 0;
    bool nullable = true;
};

} // namespace db
