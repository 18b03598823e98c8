#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace dataset {
class DataSet;
} // namespace dataset

namespace db {
class Statement;
class Value;
} // namespace db

namespace forms {

// How a column's value is read from its control and bound to a statement.
enum class ColumnKind {
    Text,    // as typed
    Integer, // a whole number; empty is NULL
    Money,   // an amount in the locale's decimal format, kept to 1/10000; empty is NULL
    Date,    // the locale's short date; empty is NULL
    Flag     // a check box: 1 or 0
};

enum Requirement { Optional, Required };

// One control of a dialog and the column it edits.
struct MappedColumn {
    QWidget* control = nullptr;
    QString column;
    ColumnKind kind = ColumnKind::Text;
    Requirement requirement = Optional;
};

// A dialog's controls and their columns, written once and used for everything a record dialog
// does with them: loading a row, binding the save's parameters (named as the columns), the walk
// over the required fields and the maximum lengths. Controls are plain Qt ones (line edits, memos,
// check boxes, combo boxes) or data-aware ones, whose value is their field's; a data-aware control
// shows its record by itself, so loading leaves it alone. The columns' order is the order of the
// required-field walk.
class ColumnMap {
public:
    ColumnMap() = default;
    ColumnMap(std::initializer_list<MappedColumn> columns) : m_columns(columns) {}

    ColumnMap& add(QWidget* control, const QString& column, ColumnKind kind = ColumnKind::Text,
                   Requirement requirement = Optional);
    const std::vector<MappedColumn>& columns() const { return m_columns; }
    // The column names in the map's order (what a save writes).
    QStringList columnNames() const;

    // Puts the current record's values into the plain controls. Throws DataSetError for a column
    // the dataset lacks.
    void load(const dataset::DataSet& record) const;
    // Empties the plain controls (a check box unchecked), as for a new record.
    void clear() const;

    // The control's value typed by its kind. Throws DataSetError naming the column for a text that
    // is not a number or date.
    db::Value value(const MappedColumn& column) const;
    // Binds every column that the statement has as a parameter (":COLUMN"); the others are left
    // alone, as are the statement's parameters that no control stands for.
    void bind(db::Statement& statement) const;

    // Walks the required columns in order: every empty one gets the focus in turn, so the last
    // empty one keeps it. Returns whether all were filled.
    bool checkRequired() const;

    // Gives each text control the size of its column in the dataset (a list query opened for its
    // fields) as its maximum length.
    void setMaxLengths(const dataset::DataSet& source) const;

private:
    std::vector<MappedColumn> m_columns;
};

} // namespace forms
