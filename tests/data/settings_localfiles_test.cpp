/*
 * Checks the two datasets the data module keeps in files of their own: the diary of events and the
 * column layout of the DBF export. LoadSettings opens both, from their files or empty with a fixed
 * set of fields, and SaveState writes the diary, though not over a file that could not be loaded.
 * LoadSettings must therefore run before events are added. A file that cannot be used is reported
 * in a message, and the remaining settings still load.
 */
#include "settings_fixture.h"

#include "platform/dataset/datasetfile.h"
#include "support/messagerecorder.h"

using namespace settings_test;

namespace {

// Keeps the order of the fields, so a comparison with the lists below also fails when two fields
// are swapped.
QStringList fieldNames(const dataset::DataSet& dataSet)
{
    QStringList names;
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        names << dataSet.field(i).fieldName();
    return names;
}

const QStringList EventFields{"DDATE", "KEY_ID", "EVENT", "COMPANY", "COMP_TEL", "COMP_CONTACT",
                              "COMP_EMAIL", "DETAILS", "KEY_OUT", "NUM1", "STR1"};
const QStringList LayoutFields{"DBFExportFIndex", "DBFExportFName", "DBFExportFType", "DBFExportFSize",
                               "DBFExportFValue"};

class LocalFiles : public SettingsTest {
protected:
    // The separator is added here but not in layoutPath: LocalDataDir() comes without one at its
    // end, DataDir() with one.
    QString eventsPath() const { return mainForm.LocalDataDir() + QStringLiteral("/events.cds"); }
    QString layoutPath() const { return mainForm.DataDir() + QStringLiteral("exp_dbf.cds"); }

    // Leaves KEY_ID to the dataset, which numbers new records itself: 1, 2, and then 3 after a
    // reload.
    static void addEvent(dataset::MemoryDataSet& events, QDate due, const char* kind, const char* company, int keyOut)
    {
        events.append();
        events.fieldByName("DDATE").setAsDate(due);
        events.fieldByName("EVENT").setAsString(u8(kind));
        events.fieldByName("COMPANY").setAsString(u8(company));
        events.fieldByName("KEY_OUT").setAsInteger(keyOut);
        events.post();
    }

    static void addColumn(dataset::MemoryDataSet& layout, int index, const char* name, const char* value)
    {
        layout.append();
        layout.fieldByName("DBFExportFIndex").setAsInteger(index);
        layout.fieldByName("DBFExportFName").setAsString(u8(name));
        layout.fieldByName("DBFExportFType").setAsString("C");
        layout.fieldByName("DBFExportFSize").setAsInteger(40);
        layout.fieldByName("DBFExportFValue").setAsString(u8(value));
        layout.post();
    }

    TDBDataModule module{mainForm};
};

TEST_F(LocalFiles, MissingFilesGiveEmptyDataSetsWithTheirFields)
{
    module.LoadSettings();

    for (dataset::MemoryDataSet* dataSet : {module.EventsClientDataSet, module.DBFExportDataSet}) {
        EXPECT_TRUE(dataSet->isActive());
        EXPECT_TRUE(dataSet->isEmpty());
    }
    EXPECT_EQ(fieldNames(*module.EventsClientDataSet), EventFields);
    EXPECT_EQ(fieldNames(*module.DBFExportDataSet), LayoutFields);
    EXPECT_EQ(module.DBFExportDataSet->indexName(), QStringLiteral("DBFExportDataSetIndex1"));
    EXPECT_FALSE(QFile::exists(eventsPath()));
}

TEST_F(LocalFiles, DiaryAndLayoutRoundTrip)
{
    module.LoadSettings();
    addEvent(*module.EventsClientDataSet, QDate(2024, 3, 7), "Рахунок до сплати", "ТОВ \"Калина\"", 17);
    addEvent(*module.EventsClientDataSet, QDate(2024, 3, 9), "Телефонний дзвінок", "ФОП Іваненко", 4);
    // Added out of order, index 2 before index 0, to show that the loaded layout is walked by its
    // index: NUMBER comes first below.
    addColumn(*module.DBFExportDataSet, 2, "SUMMA", "_ДорученняСума(#)_");
    addColumn(*module.DBFExportDataSet, 0, "NUMBER", "_ДорученняНомер_");
    module.DBFExportDataSet->saveToFile(layoutPath()); // as the settings dialog saves it
    module.SaveState();

    // A second module plays the part of the next start: it can get the records only through the
    // files.
    TDBDataModule next(mainForm);
    next.LoadSettings();

    dataset::MemoryDataSet& events = *next.EventsClientDataSet;
    ASSERT_EQ(events.recordCount(), 2);
    events.first();
    EXPECT_EQ(events.fieldByName("DDATE").asDate(), QDate(2024, 3, 7));
    EXPECT_EQ(events.fieldByName("COMPANY").asString(), u8("ТОВ \"Калина\""));
    EXPECT_EQ(events.fieldByName("KEY_OUT").asInteger(), 17);
    EXPECT_TRUE(events.fieldByName("NUM1").isNull());
    events.last();
    EXPECT_EQ(events.fieldByName("EVENT").asString(), u8("Телефонний дзвінок"));
    EXPECT_EQ(events.fieldByName("KEY_ID").asInteger(), 2);
    addEvent(events, QDate(2024, 3, 10), "Статус договору", "ПП Віра", 1);
    EXPECT_EQ(events.fieldByName("KEY_ID").asInteger(), 3); // numbering goes on

    dataset::MemoryDataSet& layout = *next.DBFExportDataSet;
    ASSERT_EQ(layout.recordCount(), 2);
    layout.first();
    EXPECT_EQ(layout.fieldByName("DBFExportFName").asString(), QStringLiteral("NUMBER"));
    layout.next();
    EXPECT_EQ(layout.fieldByName("DBFExportFValue").asString(), u8("_ДорученняСума(#)_"));
    EXPECT_EQ(layout.fieldByName("DBFExportFSize").asInteger(), 40);
}

// Loading again (after the settings dialog saved a page) gives the diary as last saved.
TEST_F(LocalFiles, LoadingAgainReplacesTheDiaryInMemory)
{
    module.LoadSettings();
    addEvent(*module.EventsClientDataSet, QDate(2024, 3, 7), "Рахунок до сплати", "A", 1);
    module.SaveState();
    // Added after the save, so it exists in memory alone. A reload that appended would give three
    // records, and one that kept the old data two.
    addEvent(*module.EventsClientDataSet, QDate(2024, 3, 8), "Рахунок до сплати", "B", 2);

    module.LoadSettings();

    EXPECT_EQ(module.EventsClientDataSet->recordCount(), 1);
}

TEST_F(LocalFiles, ADiaryThatNeverOpenedLeavesTheFile)
{
    // LoadSettings is not called here, so the diary is not open; a save that ignored this would
    // overwrite the file.
    QFile file(eventsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();

    module.SaveState();

    EXPECT_EQ(bytesOf(eventsPath()), QByteArray("kept"));
}

// A damaged file, or one of another layout, is reported; the dataset is empty with its own
// fields and the rest of the settings load.
TEST_F(LocalFiles, UnusableFilesAreReportedAndLoadingGoesOn)
{
    QFile damaged(eventsPath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("KVDS but not really");
    damaged.close();
    // A well-formed dataset file with the wrong columns: the first name matches and the rest do
    // not, so this reaches the check of the fields rather than of the file format.
    dataset::DataSetContent otherLayout;
    otherLayout.fields = {{"DBFExportFIndex", dataset::FieldType::Integer, 0, true},
                          {"NAME", dataset::FieldType::String, 20, false}};
    otherLayout.rows = {{db::Value(1), db::Value("A")}};
    dataset::writeDataSetFile(layoutPath(), otherLayout);
    writeWindowsIni("[Options]\nKurs Auto=1\n");
    testsupport::MessageRecorder messages;
    messages.answer(ui::mrOk).answer(ui::mrOk);

    module.LoadSettings();

    ASSERT_EQ(messages.messages().size(), 2);
    // The layout file is the first to be reported, so a change in the loading order would show
    // here.
    EXPECT_TRUE(messages.messages()[0].text.contains(layoutPath()));
    EXPECT_EQ(messages.messages()[1].type, ui::mtError);
    EXPECT_EQ(fieldNames(*module.EventsClientDataSet), EventFields);
    EXPECT_EQ(fieldNames(*module.DBFExportDataSet), LayoutFields);
    EXPECT_TRUE(module.EventsClientDataSet->isEmpty());
    EXPECT_TRUE(module.DBFExportDataSet->isEmpty());
    // The default is false, so true shows that the ini file was read despite the two unusable
    // files.
    EXPECT_TRUE(module.KursAuto);

    // The empty diary shown in its place never replaces the file.
    module.SaveState();
    EXPECT_EQ(bytesOf(eventsPath()), QByteArray("KVDS but not really"));
}

} // namespace
