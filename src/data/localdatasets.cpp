/*
 * Builds two in-memory datasets and fills such datasets from files. The create functions only name
 * a dataset and define its fields; loadLocalDataSet then opens it, with the file's records or
 * empty. The fields defined at creation are also the layout a file is checked against, so creation
 * has to come first.
 */
#include "data/localdatasets.h"

#include "platform/dataset/dataseterror.h"
#include "platform/dataset/memorydataset.h"

#include <QFile>

namespace data {

using dataset::FieldType;

namespace {

dataset::MemoryDataSet* createNamed(QObject* owner, const char* name)
{
    auto* dataSet = new dataset::MemoryDataSet(owner);
    dataSet->setObjectName(QString::fromLatin1(name));
    return dataSet;
}

// Also clears up after a failed load, which may have left the file's fields in place. The list
// passed in must not be the dataset's own, because that one is cleared before it is read.
void createEmpty(dataset::MemoryDataSet& dataSet, const std::vector<dataset::FieldDef>& fields)
{
    dataSet.close();
    dataSet.clearFieldDefs();
    for (const dataset::FieldDef& field : fields)
        dataSet.addFieldDef(field);
    dataSet.createDataSet();
}

} // namespace

// A field changed here makes loadLocalDataSet refuse files saved with the former layout.
dataset::MemoryDataSet* createEventsClientDataSet(QObject* owner)
{
    dataset::MemoryDataSet* events = createNamed(owner, "EventsClientDataSet");
    events->addFieldDef("DDATE", FieldType::Date);
    events->addFieldDef("KEY_ID", FieldType::AutoInc);
    events->addFieldDef("EVENT", FieldType::String, 50);
    events->addFieldDef("COMPANY", FieldType::String, 250);
    events->addFieldDef("COMP_TEL", FieldType::String, 100);
    events->addFieldDef("COMP_CONTACT", FieldType::String, 100);
    events->addFieldDef("COMP_EMAIL", FieldType::String, 200);
    events->addFieldDef("DETAILS", FieldType::String, 30);
    events->addFieldDef("KEY_OUT", FieldType::Integer);
    events->addFieldDef("NUM1", FieldType::Money);
    events->addFieldDef("STR1", FieldType::String, 100);
    return events;
}

dataset::MemoryDataSet* createDBFExportDataSet(QObject* owner)
{
    dataset::MemoryDataSet* layout = createNamed(owner, "DBFExportDataSet");
    layout->addFieldDef("DBFExportFIndex", FieldType::Integer, 0, true);
    layout->addFieldDef("DBFExportFName", FieldType::String, 20, true);
    layout->addFieldDef("DBFExportFType", FieldType::String, 1);
    layout->addFieldDef("DBFExportFSize", FieldType::Integer);
    layout->addFieldDef("DBFExportFValue", FieldType::String, 255);
    layout->setIndex(QStringLiteral("DBFExportDataSetIndex1"), QStringLiteral("DBFExportFIndex"), true);
    return layout;
}

void loadLocalDataSet(dataset::MemoryDataSet& dataSet, const QString& fileName)
{
    // A copy, taken before loading can replace the definitions: it serves for the comparison and
    // for the reset.
    const std::vector<dataset::FieldDef> ownFields = dataSet.fieldDefs();
    if (!QFile::exists(fileName)) {
        createEmpty(dataSet, ownFields);
        return;
    }
    // The layout error is thrown inside the try on purpose, so that it takes the same way out as
    // an unreadable file.
    try {
        dataSet.loadFromFile(fileName);
        // Code elsewhere reads these fields by name; a file of another layout cannot serve.
        if (dataSet.fieldDefs() != ownFields)
            throw dataset::DataSetError(
                QStringLiteral("Файл %1 містить інші поля, ніж очікує програма.").arg(fileName));
    } catch (const dataset::DataSetError&) {
        // The reset comes before the rethrow, so the caller that reports the error already has an
        // open, empty dataset.
        createEmpty(dataSet, ownFields);
        throw;
    }
}

} // namespace data
