#include "app/programstart.h"

#include "data/dbdatamodule.h"
#include "mainwindow/kvxmainform.h"
#include "platform/db/backgroundattach.h"

#include <utility>

namespace app {

// Overlaps the database attach with building the window: the callback stores the running attach in
// m_attach, the data module adopts it, and openDatabase later runs the module's start-up.
ProgramStart::ProgramStart(mainwindow::StartupEnvironment environment)
{
    // Has to be set before the environment is moved into the window, which receives the callback
    // with it.
    environment.connectionKnown = [this](const data::MainFormAccess& mainForm) {
        m_attach = TDBDataModule::StartEarlyAttach(mainForm);
    };
    m_mainForm = std::make_unique<TKVXMainForm>(std::move(environment));
    m_dataModule = std::make_unique<TDBDataModule>(*m_mainForm);
    m_dataModule->AdoptEarlyAttach(std::move(m_attach));
    // Meanwhile the window takes the data module and readies its first showing.
    m_mainForm->AttachDataModule(*m_dataModule);
    m_mainForm->PrepareFirstShow();
}

ProgramStart::~ProgramStart()
{
    m_dataModule.reset();
    m_mainForm.reset();
}

void ProgramStart::openDatabase()
{
    m_dataModule->DataModuleCreate();
}

} // namespace app
