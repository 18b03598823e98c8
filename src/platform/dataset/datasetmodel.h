#pragma once

#include "platform/dataset/gridcolumn.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

namespace dataset {

class DataSet;
class Field;

// Shows a dataset in a view: one row per held record, one column per visible field or per
// configured column. Cells show the field's display text, aligned as the field says; the raw
// value is under ValueRole. Rows of a query come as the view scrolls (canFetchMore/fetchMore).
// Read-only unless made editable: then the cells of an in-memory dataset's writable fields take
// text (EditRole gives the field's edit text), written into the field of that record, which
// becomes current and goes into edit mode; a text the field refuses is not written and is told
// by editRefused, naming the column by its title.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ValueRole = Qt::UserRole + 1;

    explicit DataSetModel(DataSet& dataSet, QObject* parent = nullptr);

    DataSet& dataSet() const { return *m_dataSet; }
    // False once the dataset is gone (it may die before the views that show it).
    bool hasDataSet() const { return !m_dataSet.isNull(); }
    // An empty list shows the visible fields. A column whose field the dataset lacks stays empty.
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return m_columns; }
    // The field shown in a column; null when there is none.
    Field* fieldAt(int column) const;
    int columnOfField(const QString& fieldName) const;
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }
    // Whether the cell takes text.
    bool isCellEditable(const QModelIndex& index) const;

    // What a view shows of a cell, in one look-up: the field (null where the column has none or
    // the row is not held, and then nothing else is shown), its display text, alignment and the
    // column's own background (invalid for none).
    struct ShownCell {
        Field* field = nullptr;
        QString text;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        QColor background;
    };
    ShownCell shownCell(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // A cell's text was written (the record is in edit mode now) or refused with a message.
    void cellWritten(int row, int column);
    void editRefused(const QString& message);

private:
    struct Column {
        Field* field;
        QString title;
        int width;
        bool readOnly = false;
        QColor background = {};
    };
    void rebuild();
    static Qt::Alignment alignmentOf(const Field& field);
    // The column's title as the header shows it.
    QString titleOf(int column) const;
    void onReset();
    void onRowsAboutToBeInserted(int first, int count);
    void onRowsInserted(int count);
    void onRowsAboutToBeRemoved(int first, int count);
    void onRowsRemoved(int count);
    void onRowChanged(int row);

    QPointer<DataSet> m_dataSet;
    std::vector<GridColumn> m_columns;
    std::vector<Column> m_shown;
    // What the views were told: the dataset may hold more while its controls are disabled.
    int m_rowCount = 0;
    bool m_editable = false;
};

} // namespace dataset
