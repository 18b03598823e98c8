/*
 * Orders records by a list of named fields. The constructor only splits the names; bind() resolves
 * them to positions and types in m_parts, which compare() and describeKey() work from. It
 * therefore has to run before them, and again when the definitions change: unbound, any two
 * records compare equal.
 */
#include "platform/dataset/recordindex.h"

#include "platform/dataset/dataseterror.h"
#include "platform/dataset/fieldvalue.h"

namespace dataset {

RecordIndex::RecordIndex(const QString& name, const QString& fieldNames, bool unique)
    : m_name(name), m_unique(unique)
{
    for (const QString& part : fieldNames.split(u';', Qt::SkipEmptyParts))
        m_fieldNames << part.trimmed();
    if (m_fieldNames.isEmpty())
        throw DataSetError(QStringLiteral("Індекс %1 не має полів.").arg(name));
}

void RecordIndex::bind(const std::vector<FieldDef>& defs)
{
    // Emptied first, so binding again replaces the old positions instead of adding to them.
    m_parts.clear();
    for (const QString& fieldName : m_fieldNames) {
        const auto it = std::find_if(defs.begin(), defs.end(), [&](const FieldDef& d) {
            return d.name.compare(fieldName, Qt::CaseInsensitive) == 0;
        });
        if (it == defs.end())
            throw DataSetError(QStringLiteral("Індекс %1: поле «%2» не знайдено.").arg(m_name, fieldName));
        m_parts.push_back({int(it - defs.begin()), it->type, it->name});
    }
}

int RecordIndex::compare(const std::vector<db::Value>& a, const std::vector<db::Value>& b) const
{
    // For a key \"A;B\", (1, 9) against (2, 0) is settled by A; B counts only when the A values
    // are equal.
    for (const Part& part : m_parts)
        if (const int c = compareFieldValues(part.type, a[size_t(part.field)], b[size_t(part.field)]))
            return c;
    return 0;
}

int RecordIndex::compare(const db::PackedRow& a, const std::vector<db::Value>& b) const
{
    for (const Part& part : m_parts)
        if (const int c = compareFieldValues(part.type, a.value(part.field), b[size_t(part.field)]))
            return c;
    return 0;
}

QString RecordIndex::describeKey(const std::vector<db::Value>& values) const
{
    QStringList parts;
    for (const Part& part : m_parts)
        parts << QStringLiteral("%1 = %2").arg(part.name, values[size_t(part.field)].toString());
    return parts.join(QStringLiteral(", "));
}

} // namespace dataset
