/*
 * Links controls to a dataset and emits sourceChanged when the dataset is replaced or destroyed or
 * the switch is turned. Controls register writers with addEditWriter, and updateRecord runs them
 * so that pending input reaches the fields.
 */
#include "platform/dataset/datasource.h"

#include "platform/dataset/dataset.h"

namespace dataset {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(DataSet* dataSet, QObject* parent) : QObject(parent) { setDataSet(dataSet); }

void DataSource::setDataSet(DataSet* dataSet)
{
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        disconnect(m_dataSet, &QObject::destroyed, this, nullptr);
    m_dataSet = dataSet;
    // Qt clears the QPointer before it emits destroyed, so whoever handles sourceChanged already
    // sees no dataset.
    if (dataSet)
        connect(dataSet, &QObject::destroyed, this, &DataSource::sourceChanged);
    emit sourceChanged();
}

void DataSource::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit sourceChanged();
}

bool DataSource::isActive() const
{
    return m_enabled && m_dataSet && m_dataSet->isActive();
}

void DataSource::updateRecord()
{
    std::erase_if(m_writers, [](const EditWriter& w) { return w.owner.isNull(); });
    // A writer may add or drop others while it runs.
    const std::vector<EditWriter> writers = m_writers;
    // The owner is tested again for each writer, because an earlier one may have destroyed it.
    for (const EditWriter& writer : writers)
        if (writer.owner)
            writer.write();
}

void DataSource::addEditWriter(QObject* owner, std::function<void()> writer)
{
    std::erase_if(m_writers, [](const EditWriter& w) { return w.owner.isNull(); });
    m_writers.push_back({owner, std::move(writer)});
}

} // namespace dataset
