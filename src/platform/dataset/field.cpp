/*
 * Reads and writes one column by passing its index to the owning dataset, and turns values into
 * text through formatFieldValue. The field stores no value, so what it returns follows the
 * dataset's cursor.
 */
#include "platform/dataset/field.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/fieldtext.h"

namespace dataset {

Field::Field(DataSet& owner, int index, FieldDef def)
    : m_owner(owner), m_index(index), m_def(std::move(def)),
      m_alignment(dataset::isNumeric(m_def.type) ? Qt::AlignRight : Qt::AlignLeft),
      m_readOnly(m_def.type == FieldType::AutoInc)
{
}

db::Value Field::value() const { return m_owner.value(m_owner.currentRow(), m_index); }

QString Field::asString() const { return formatFieldValue(m_def.type, value()); }

QString Field::displayTextOf(const db::Value& value) const
{
    return formatFieldValue(m_def.type, value, m_displayFormat);
}

QString Field::editTextOf(const db::Value& value) const
{
    // A numeric field without an edit pattern borrows the display pattern; a date field does not
    // and falls back to plain text.
    const QString& pattern = !m_editFormat.isEmpty() || !isNumeric() ? m_editFormat : m_displayFormat;
    return formatFieldValue(m_def.type, value, pattern);
}

void Field::setValue(const db::Value& value) { m_owner.setFieldValue(m_index, value); }

} // namespace dataset
