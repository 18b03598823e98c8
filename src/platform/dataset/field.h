#pragma once

#include "platform/dataset/fielddef.h"
#include "platform/db/value.h"
#include "platform/types/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace dataset {

class DataSet;

// One column of a dataset, read and written at the dataset's current record. Carries what the
// views need: the label, the display and edit patterns, alignment, visibility.
class Field {
public:
    Field(DataSet& owner, int index, FieldDef def);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    DataSet& dataSet() const { return m_owner; }
    int index() const { return m_index; }
    const FieldDef& def() const { return m_def; }
    const QString& fieldName() const { return m_def.name; }
    FieldType dataType() const { return m_def.type; }
    // The most characters a text field holds (0 for other fields); edits take their limit from it.
    int size() const { return m_def.size; }
    bool isNumeric() const { return dataset::isNumeric(m_def.type); }
    // Float and Money: the fields that carry money formats.
    bool isFloat() const { return m_def.type == FieldType::Float || m_def.type == FieldType::Money; }

    QString displayLabel() const { return m_label.isEmpty() ? m_def.name : m_label; }
    void setDisplayLabel(const QString& label) { m_label = label; }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& pattern) { m_displayFormat = pattern; }
    QString editFormat() const { return m_editFormat; }
    void setEditFormat(const QString& pattern) { m_editFormat = pattern; }
    // Numbers right, everything else left, unless set.
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isRequired() const { return m_def.required; }
    void setRequired(bool required) { m_def.required = required; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // The value at the current record; NULL when the dataset is closed or empty.
    db::Value value() const;
    QVariant asVariant() const { return value().toVariant(); }
    bool isNull() const { return value().isNull(); }
    // Plain text: general number format, the short date, date and time.
    QString asString() const;
    int asInteger() const { return value().toInt(); }
    std::int64_t asLargeInt() const { return value().toInt64(); }
    double asFloat() const { return value().toDouble(); }
    types::Money asMoney() const { return value().toMoney(); }
    QDate asDate() const { return value().toDate(); }
    QDateTime asDateTime() const { return value().toTimestamp().toDateTime(); }
    db::Timestamp asTimestamp() const { return value().toTimestamp(); }

    // The text shown in grids: the display pattern, or the plain text.
    QString displayText() const { return displayTextOf(value()); }
    // The text put into an edit: the edit pattern, else (numbers) the display pattern, else plain.
    QString editText() const { return editTextOf(value()); }
    QString displayTextOf(const db::Value& value) const;
    QString editTextOf(const db::Value& value) const;

    // Writing needs an editable dataset in edit or insert mode; the value is converted to the
    // field's type (text in the locale's formats) and refused with DataSetError when it does not fit.
    void setValue(const db::Value& value);
    void setAsString(const QString& text) { setValue(db::Value(text)); }
    void setAsInteger(std::int64_t value) { setValue(db::Value(value)); }
    void setAsFloat(double value) { setValue(db::Value(value)); }
    void setAsMoney(types::Money value) { setValue(db::Value(value)); }
    void setAsDate(QDate value) { setValue(db::Value(value)); }
    void setAsDateTime(const QDateTime& value) { setValue(db::Value(db::Timestamp::fromDateTime(value))); }
    void setAsTimestamp(db::Timestamp value) { setValue(db::Value(value)); }
    void clear() { setValue(db::Value()); }

private:
    DataSet& m_owner;
    int m_index;
    FieldDef m_def;
    QString m_label;
    QString m_displayFormat;
    QString m_editFormat;
    Qt::Alignment m_alignment;
    bool m_visible = true;
    bool m_readOnly = false;
};

} // namespace dataset
