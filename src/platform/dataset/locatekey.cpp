/*
 * Tests rows against a set of wanted field values. The constructor resolves the names and converts
 * the values once, so matches only has to read each stored value and compare it, stopping at the
 * first part that differs.
 */
#include "platform/dataset/locatekey.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/dataseterror.h"
#include "platform/dataset/fieldvalue.h"

namespace dataset {

LocateKey::LocateKey(const DataSet& dataSet, const QString& fieldNames, const std::vector<db::Value>& values,
                     LocateOptions options)
    : m_dataSet(dataSet), m_options(options)
{
    // Empty pieces are dropped before the counts are compared, so "A;;B;" names two fields and
    // needs two values.
    const QStringList names = fieldNames.split(u';', Qt::SkipEmptyParts);
    if (size_t(names.size()) != values.size())
        throw DataSetError(QStringLiteral("Пошук за полями «%1»: значень %2, а полів %3.")
                               .arg(fieldNames).arg(values.size()).arg(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const Field& field = dataSet.fieldByName(names[i].trimmed());
        Part part{&field, values[size_t(i)], true};
        if (isText(field.dataType())) {
            // Text is kept whole and not put through toFieldValue, which would cut it to the
            // field's size and let an overlong search text match a shorter stored one.
            part.value = db::Value(values[size_t(i)].toString());
        } else {
            // A value the field cannot hold equals no record.
            try {
                part.value = toFieldValue(field.def(), values[size_t(i)]);
            } catch (const DataSetError&) {
                part.convertible = false;
            }
        }
        m_parts.push_back(std::move(part));
    }
}

bool LocateKey::matches(int row) const
{
    // All parts must match; a key without parts matches any row.
    for (const Part& part : m_parts)
        if (!partMatches(part, m_dataSet.value(row, part.field->index())))
            return false;
    return true;
}

bool LocateKey::partMatches(const Part& part, const db::Value& stored) const
{
    if (!part.convertible)
        return false;
    if (isText(part.field->dataType())) {
        const Qt::CaseSensitivity cs = m_options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString text = stored.toString();
        const QString wanted = part.value.toString();
        return m_options.partialKey ? text.startsWith(wanted, cs) : text.compare(wanted, cs) == 0;
    }
    // Partial and case options do not apply to these types. A NULL searched for finds records
    // where the field is NULL.
    return compareFieldValues(part.field->dataType(), stored, part.value) == 0;
}

} // namespace dataset
