#pragma once

#include "platform/dataset/dataset.h"
#include "platform/dataset/datasource.h"
#include "platform/db/value.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace ui {

// Ties one data-aware control to a field of its data source's dataset: tells the control to
// show the field again whenever the record, its values, the dataset or the source change, and
// writes the control's value into the field, putting the dataset into edit mode first. Only an
// in-memory dataset (the working copy) is written; a query's controls are read-only.
// Owned by the control.
class FieldLink : public QObject {
    Q_OBJECT
public:
    // refresh shows the field (or nothing); updateRecord writes what the control holds unwritten.
    FieldLink(QWidget& control, std::function<void()> refresh, std::function<void()> updateRecord);

    void setDataSource(dataset::DataSource* source);
    dataset::DataSource* dataSource() const { return m_source; }
    void setDataField(const QString& name);
    const QString& dataField() const { return m_fieldName; }

    // The field at the source's current record; null while the source is disabled, its dataset
    // closed or without that field.
    dataset::Field* field() const;
    // The most characters the text field holds; 0 for no limit.
    int maxLength() const;
    // Whether the control may change the field.
    bool canModify() const;
    // Writes the value into the field (DataSetError when the field refuses it; a value it cannot
    // hold is a FieldValueError naming the control's caption).
    void write(const db::Value& value);
    // Runs the control's updateRecord; on an error reports it and keeps the focus on the control.
    bool commit();

    // The user changed the control's value and it is not written yet. A change of other values of
    // the same record (another control writing its own) leaves such a control as it is; a move to
    // another record, a reopening or a change of the source shows the field again.
    void setModified() { m_modified = true; }
    bool isModified() const { return m_modified; }
    // Shows the field again, dropping what was not written.
    void refresh();

signals:
    // The control was left for another control of the window after its value was written.
    void exited();

private:
    void connectDataSet();

    QWidget& m_control;
    std::function<void()> m_refresh;
    std::function<void()> m_updateRecord;
    QPointer<dataset::DataSource> m_source;
    QPointer<dataset::DataSet> m_connected;
    QString m_fieldName;
    bool m_modified = false;
};

// What every data-aware control offers: its binding and the writing of a pending edit.
class DataControl {
public:
    virtual ~DataControl() = default;

    void setDataSource(dataset::DataSource* source) { m_link->setDataSource(source); }
    dataset::DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataField(const QString& name) { m_link->setDataField(name); }
    const QString& dataField() const { return m_link->dataField(); }
    dataset::Field* field() const { return m_link->field(); }
    // Writes what the user typed and is not written yet; throws DataSetError when the field
    // refuses it.
    virtual void updateRecord() {}

protected:
    FieldLink* m_link = nullptr;
};

} // namespace ui
