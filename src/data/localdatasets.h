#pragma once

#include <QString>

class QObject;

namespace dataset {
class MemoryDataSet;
}

namespace data {

// The bank-client dBase export layout, in the data folder.
inline constexpr char DBFExportFileName[] = "exp_dbf.cds";
// The diary, in the local data folder of the workstation.
inline constexpr char EventsFileName[] = "events.cds";

// The diary (EventsClientDataSet): one record per thing that is due, closed, with its fields.
dataset::MemoryDataSet* createEventsClientDataSet(QObject* owner);
// The dBase export layout (DBFExportDataSet): one record per column of the table, kept in the
// order of the column position, which is unique.
dataset::MemoryDataSet* createDBFExportDataSet(QObject* owner);

// Replaces the records with those of the file; a missing file leaves the dataset open and empty
// with its own fields. A file that cannot be read, or that holds other fields than the
// dataset's, leaves it so as well and then throws dataset::DataSetError for the caller to report.
void loadLocalDataSet(dataset::MemoryDataSet& dataSet, const QString& fileName);

} // namespace data
