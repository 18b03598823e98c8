#pragma once

#include "platform/dataset/fielddef.h"
#include "platform/db/packedrow.h"
#include "platform/db/value.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace dataset {

// The active index of an in-memory dataset: the order of its records by some fields, ascending,
// and (when unique) no two records with the same values of them.
class RecordIndex {
public:
    RecordIndex(const QString& name, const QString& fieldNames, bool unique);

    const QString& name() const { return m_name; }
    bool isUnique() const { return m_unique; }
    // Finds the fields among the definitions; throws DataSetError for a missing one.
    void bind(const std::vector<FieldDef>& defs);
    // -1, 0 or 1 by the index's fields, the first deciding.
    int compare(const std::vector<db::Value>& a, const std::vector<db::Value>& b) const;
    int compare(const db::PackedRow& a, const std::vector<db::Value>& b) const;
    // "DBFExportFIndex = 3" for the messages.
    QString describeKey(const std::vector<db::Value>& values) const;

private:
    struct Part {
        int field;
        FieldType type;
        QString name;
    };
    QString m_name;
    QStringList m_fieldNames;
    bool m_unique;
    std::vector<Part> m_parts;
};

} // namespace dataset
