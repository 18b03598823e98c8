#pragma once

#include "data/lastpositions.h"
#include "data/localdatasets.h"
#include "data/mainformaccess.h"
#include "data/modulesettings.h"
#include "platform/dataset/memorydataset.h"

#include <QImage>
#include <QObject>

// The data module: the database connection, every list query, the working copy of the document
// being edited and the loaded settings. One instance, created after the main window.
class TDBDataModule : public QObject, public data::ModuleSettings {
    Q_OBJECT
public:
    explicit TDBDataModule(data::MainFormAccess& mainForm, QObject* parent = nullptr);
    ~TDBDataModule() override;

    data::MainFormAccess& MainForm() const { return m_mainForm; }

    // Loaded settings: the fields of data::ModuleSettings, the check mark of the grids, the
    // local files beside the settings, and the current record of every journal per own firm.
    QImage CheckBitmap;
    dataset::MemoryDataSet* const EventsClientDataSet = data::createEventsClientDataSet(this);
    dataset::MemoryDataSet* const DBFExportDataSet = data::createDBFExportDataSet(this);
    // Reads the settings and the local files again; a local file that cannot be read is
    // reported and loading goes on.
    void LoadSettings();
    // Writes the last-used values and saves the diary. Throws when the settings file or the
    // diary cannot be written.
    void SaveState();
    // The own-firm list (its key M_KEY_ID names the section) and the journals whose positions
    // are kept; given once the lists exist.
    void SetLastPositionLists(dataset::DataSet* myFirmQuery, const data::JournalLists& journals);
    void SaveLastPositions();
    void RestoreLastPositions();

private:
    data::MainFormAccess& m_mainForm;

    // Loaded settings
    QString currentOwnFirmText() const;
    dataset::DataSet* m_positionsMyFirmQuery = nullptr;
    QList<data::JournalPosition> m_journalPositions;
};

extern TDBDataModule* DBDataModule;
