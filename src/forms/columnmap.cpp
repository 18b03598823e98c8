/*
 * Links form controls to table columns: load and clear put text into plain controls, while value
 * and bind turn what the controls hold into typed statement parameters. A data-aware control gets
 * its text from its own field, so load, clear and setMaxLengths pass over it, and value and
 * checkRequired read it through that field. The controls must still exist whenever the map is
 * used.
 */
#include "forms/columnmap.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/fieldtext.h"
#include "platform/dataset/fieldvalue.h"
#include "platform/db/statement.h"
#include "platform/ui/controltext.h"
#include "platform/ui/fieldlink.h"

#include <QWidget>

namespace forms {

namespace {

// Text maps to Memo, so the conversion in value() is given no length to work with. The return
// after the switch covers a value outside the enumeration.
dataset::FieldType fieldTypeOf(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Text: return dataset::FieldType::Memo;
    case ColumnKind::Integer: return dataset::FieldType::Integer;
    case ColumnKind::Money: return dataset::FieldType::Money;
    case ColumnKind::Date: return dataset::FieldType::Date;
    case ColumnKind::Flag: return dataset::FieldType::Integer;
    }
    return dataset::FieldType::Memo;
}

// Null means a plain widget, and the methods below choose their path by that.
ui::DataControl* dataControlOf(QWidget* control) { return dynamic_cast<ui::DataControl*>(control); }

// What a data-aware control holds, with what was typed and not yet written.
db::Value fieldValueOf(ui::DataControl& control)
{
    // Reading therefore has a side effect: pending text is written to the record first. A control
    // without a field gives null.
    control.updateRecord();
    const dataset::Field* field = control.field();
    return field ? field->value() : db::Value();
}

// A flag is 1 for "1" (a checked box) or any other non-zero number, else 0.
db::Value flagOf(const db::Value& value)
{
    if (value.isNull())
        return db::Value(0);
    // Text and numbers differ: the text "2" gives 0, the number 2 gives 1.
    if (value.isText())
        return db::Value(value.toString().trimmed() == u"1" ? 1 : 0);
    return db::Value(value.toInt64() != 0 ? 1 : 0);
}

} // namespace

// Columns keep the order of these calls, which also decides where checkRequired leaves the focus.
// Returning the map allows chained calls.
ColumnMap& ColumnMap::add(QWidget* control, const QString& column, ColumnKind kind, Requirement requirement)
{
    m_columns.push_back({control, column, kind, requirement});
    return *this;
}

QStringList ColumnMap::columnNames() const
{
    QStringList names;
    for (const MappedColumn& c : m_columns)
        names << c.column;
    return names;
}

void ColumnMap::load(const dataset::DataSet& record) const
{
    for (const MappedColumn& c : m_columns) {
        if (dataControlOf(c.control))
            continue;
        const dataset::Field& field = record.fieldByName(c.column);
        // Date columns are timestamps in the database; the control shows the day.
        ui::setControlText(c.control, c.kind == ColumnKind::Date
                                          ? dataset::formatFieldValue(dataset::FieldType::Date, field.value())
                                          : field.asString());
    }
}

void ColumnMap::clear() const
{
    // A flag is cleared to "0", the unchecked state, and the others to empty text.
    for (const MappedColumn& c : m_columns)
        if (!dataControlOf(c.control))
            ui::setControlText(c.control, c.kind == ColumnKind::Flag ? QStringLiteral("0") : QString());
}

db::Value ColumnMap::value(const MappedColumn& column) const
{
    ui::DataControl* data = dataControlOf(column.control);
    const db::Value raw = data ? fieldValueOf(*data) : db::Value(ui::controlText(column.control));
    // Flags leave before the general conversion, so an empty one is stored as 0 and not as null.
    if (column.kind == ColumnKind::Flag)
        return flagOf(raw);
    return dataset::toFieldValue({column.column, fieldTypeOf(column.kind)}, raw);
}

void ColumnMap::bind(db::Statement& statement) const
{
    // Parameters are matched by column name and missing ones are skipped, so one map can serve
    // statements that use only some of its columns.
    for (const MappedColumn& c : m_columns)
        if (statement.hasParameter(c.column))
            statement.setParameter(c.column, value(c));
}

bool ColumnMap::checkRequired() const
{
    // The loop does not stop at the first gap. If the first and third columns are empty, both get
    // the focus in turn and it stays on the third.
    bool filled = true;
    for (const MappedColumn& c : m_columns) {
        if (c.requirement != Required)
            continue;
        ui::DataControl* data = dataControlOf(c.control);
        // For a data-aware control, text of spaces alone counts as empty.
        const bool empty = data ? fieldValueOf(*data).toString().trimmed().isEmpty() : ui::isControlEmpty(c.control);
        if (empty) {
            c.control->setFocus();
            filled = false;
        }
    }
    return filled;
}

void ColumnMap::setMaxLengths(const dataset::DataSet& source) const
{
    // A column absent from the source is skipped, and only String fields pass on their size as a
    // limit.
    for (const MappedColumn& c : m_columns) {
        const dataset::Field* field = source.findField(c.column);
        if (c.kind == ColumnKind::Text && field && field->dataType() == dataset::FieldType::String
            && !dataControlOf(c.control))
            ui::setControlMaxLength(c.control, field->size());
    }
}

} // namespace forms
