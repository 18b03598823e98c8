#pragma once

#include "data/mainformaccess.h"
#include "data/modulesettings.h"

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

    // Loaded settings: the fields of data::ModuleSettings, the check mark of the grids and the
    // local files beside the settings.
    QImage CheckBitmap;
    // Reads the settings and the local files again; a local file that cannot be read is
    // reported and loading goes on.
    void LoadSettings();
    // Writes the last-used values and saves the diary. Throws when the settings file or the
    // diary cannot be written.
    void SaveState();

private:
    data::MainFormAccess& m_mainForm;
};

extern TDBDataModule* DBDataModule;
