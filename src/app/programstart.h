#pragma once

#include "mainwindow/startupenvironment.h"

#include <memory>

class TDBDataModule;
class TKVXMainForm;

namespace db {
class BackgroundAttach;
}

namespace app {

// The main window and its data module as the program starts them: the database attaches on a
// thread of its own while the window's widgets are built, and the data module's start-up takes
// that connection over where it attaches. The program and the start-up benchmark go this way.
class ProgramStart {
public:
    // Builds the main window, the attach starting as soon as the window knows the connection,
    // and the data module, which the window takes (TKVXMainForm::AttachDataModule); the window
    // is made ready to show while the attach goes on.
    explicit ProgramStart(mainwindow::StartupEnvironment environment);
    // The data module goes first: it saves the last values through the window's settings.
    ~ProgramStart();
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    TKVXMainForm& mainForm() const { return *m_mainForm; }
    TDBDataModule& dataModule() const { return *m_dataModule; }

    // The data module's start-up: settings, connection, lists.
    void openDatabase();

private:
    std::unique_ptr<db::BackgroundAttach> m_attach;
    std::unique_ptr<TKVXMainForm> m_mainForm;
    std::unique_ptr<TDBDataModule> m_dataModule;
};

} // namespace app
