#pragma once

#include "platform/dataset/fielddef.h"
#include "platform/db/value.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace dataset {

// What an in-memory dataset keeps in its file (the diary, the dBase export layout).
struct DataSetContent {
    std::vector<FieldDef> fields;
    std::vector<std::vector<db::Value>> rows;
    std::int64_t nextAutoInc = 1;
};

// The file is a QDataStream (Qt 6.4 encoding, big-endian) of:
//   quint32 magic 0x4B564453 ("KVDS"), quint16 format version 1;
//   quint32 field count, then per field: QString name, quint8 FieldType, qint32 size, bool required;
//   qint64 the next auto-increment number;
//   quint32 row count, then per row and field: quint8 1 for NULL (nothing follows) or 0 and the value:
//     Integer, AutoInc qint64; Float double; Money qint64 in 1/10000; String, Memo QString;
//     Date, DateTime qint64 Julian day and qint64 1/10000 s of the day.
// Every value reads back exactly as it was written.
//
// Written to a temporary file and renamed over the old one, so a failed save leaves the previous
// file whole. Throws DataSetError when the file cannot be written.
void writeDataSetFile(const QString& path, const DataSetContent& content);
// Throws DataSetError when the file cannot be read or is not such a file.
DataSetContent readDataSetFile(const QString& path);

} // namespace dataset
