#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

namespace dataset {

class DataSet;

// What data-aware controls are bound to: one dataset, and a switch that takes the controls off
// it. While the source is disabled (or has no dataset) its controls show nothing and take no
// input; enabling it brings them back to the dataset's current record.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(DataSet* dataSet, QObject* parent = nullptr);

    DataSet* dataSet() const { return m_dataSet; }
    void setDataSet(DataSet* dataSet);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Enabled, with a dataset that is open.
    bool isActive() const;

    // Has every control write what was typed and not yet written into its field, as a save does
    // before it reads the record. The first refusal (DataSetError) stops it and is passed on.
    void updateRecord();
    // A control's writer of its pending edit, called by updateRecord while the owner lives.
    void addEditWriter(QObject* owner, std::function<void()> writer);

signals:
    // The dataset was replaced or the source enabled or disabled.
    void sourceChanged();

private:
    struct EditWriter {
        QPointer<QObject> owner;
        std::function<void()> write;
    };

    QPointer<DataSet> m_dataSet;
    bool m_enabled = true;
    std::vector<EditWriter> m_writers;
};

} // namespace dataset
