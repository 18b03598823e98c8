#pragma once

#include "data/mainformaccess.h"

#include <QObject>

// The data module: the database connection, every list query, the working copy of the document
// being edited and the loaded settings. One instance, created after the main window.
class TDBDataModule : public QObject {
    Q_OBJECT
public:
    explicit TDBDataModule(data::MainFormAccess& mainForm, QObject* parent = nullptr);
    ~TDBDataModule() override;

    data::MainFormAccess& MainForm() const { return m_mainForm; }

private:
    data::MainFormAccess& m_mainForm;
};

extern TDBDataModule* DBDataModule;
