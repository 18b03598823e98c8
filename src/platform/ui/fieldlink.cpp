/*
 * Carries values between a field and its control through two callbacks: one shows the field, the
 * other has the control pass its value to write. Signals of the source and dataset lead to
 * refresh, and leaving the control leads through ExitWatcher to commit. refresh clears m_modified,
 * so controls call it after write; if write throws, the edit stays pending.
 */
#include "platform/ui/fieldlink.h"

#include "platform/dataset/dataseterror.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydataset.h"
#include "platform/ui/controltext.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/exitwatcher.h"

#include <QWidget>

namespace ui {

FieldLink::FieldLink(QWidget& control, std::function<void()> refresh, std::function<void()> updateRecord)
    : QObject(&control), m_control(control), m_refresh(std::move(refresh)), m_updateRecord(std::move(updateRecord))
{
    new ExitWatcher(control, [this] {
        if (commit())
            emit exited();
    });
}

void FieldLink::setDataSource(dataset::DataSource* source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &dataset::DataSource::sourceChanged, this, [this] {
            connectDataSet();
            refresh();
        });
        // A writer left behind on a source the control was moved away from does nothing.
        source->addEditWriter(this, [this, source] {
            if (m_source == source)
                m_updateRecord();
        });
        // QPointers to the source are already null when destroyed is sent, so connectDataSet lets
        // the dataset go and the control shows no field.
        connect(source, &QObject::destroyed, this, [this] {
            connectDataSet();
            refresh();
        });
    }
    connectDataSet();
    refresh();
}

void FieldLink::setDataField(const QString& name)
{
    m_fieldName = name;
    refresh();
}

void FieldLink::connectDataSet()
{
    dataset::DataSet* dataSet = m_source ? m_source->dataSet() : nullptr;
    // Returning here for the same dataset also keeps its signals from being connected twice.
    if (m_connected == dataSet)
        return;
    if (m_connected)
        disconnect(m_connected, nullptr, this, nullptr);
    m_connected = dataSet;
    if (!dataSet)
        return;
    connect(dataSet, &dataset::DataSet::dataReset, this, &FieldLink::refresh);
    connect(dataSet, &dataset::DataSet::currentRowChanged, this, &FieldLink::refresh);
    connect(dataSet, &dataset::DataSet::rowChanged, this, [this](int row) {
        if (m_connected && row == m_connected->currentRow() && !m_modified)
            refresh();
    });
}

dataset::Field* FieldLink::field() const
{
    if (!m_source || !m_source->isActive() || m_fieldName.isEmpty())
        return nullptr;
    return m_source->dataSet()->findField(m_fieldName);
}

int FieldLink::maxLength() const
{
    const dataset::Field* target = field();
    return target && target->dataType() == dataset::FieldType::String ? target->size() : 0;
}

bool FieldLink::canModify() const
{
    const dataset::Field* target = field();
    // The cast lets only an in-memory dataset through, which is what makes the static_cast in
    // write valid.
    return target && !target->isReadOnly() && qobject_cast<dataset::MemoryDataSet*>(&target->dataSet());
}

void FieldLink::write(const db::Value& value)
{
    dataset::Field* target = field();
    // A field that cannot be modified is passed over without an error; the caller's refresh then
    // shows the field's own value again.
    if (!target || !canModify())
        return;
    auto& dataSet = static_cast<dataset::MemoryDataSet&>(target->dataSet());
    if (!dataSet.isEditing())
        dataSet.edit();
    try {
        target->setValue(value);
    } catch (const dataset::FieldValueError& refusal) {
        // Named as the user knows the control.
        throw refusal.naming(controlCaption(&m_control));
    }
}

bool FieldLink::commit()
{
    try {
        m_updateRecord();
        return true;
    } catch (const std::exception& error) {
        reportException(error);
    } catch (...) {
        reportUnknownException();
    }
    // The focus has already moved on when the exit handler runs, so it is brought back once the
    // message is closed, for the user to correct the value.
    m_control.setFocus();
    return false;
}

void FieldLink::refresh()
{
    m_modified = false;
    m_refresh();
}

} // namespace ui
