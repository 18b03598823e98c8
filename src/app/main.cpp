// The program block: one copy per user, the splash window while the main window and the data
// module are created, then the message loop. Shutdown runs the other way round.
#include "app/applicationsetup.h"
#include "app/formgate.h"
#include "app/programinstance.h"
#include "app/statustargets.h"
#include "common/statustext.h"
#include "data/dbdatamodule.h"
#include "mainwindow/kvxmainform.h"
#include "platform/os/singleinstance.h"
#include "platform/os/terminationsignals.h"
#include "platform/ui/application.h"
#include "platform/ui/help.h"
#include "platform/ui/helpwindow.h"

#include <memory>

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    app::setUpApplication(application);

    os::SingleInstance instance(app::InstanceKey);
    if (!instance.acquire()) {
        app::reportAlreadyRunning(instance);
        return 0;
    }

    // The help: a page per topic in the program folder's data/help.
    ui::HelpWindow help(QCoreApplication::applicationDirPath() + QStringLiteral("/data/help"));
    ui::setHelpViewer([&help](const QString& topic) { return help.showTopic(topic); });

    auto gate = std::make_unique<TFormGate>();
    app::showStatusTextsOnSplash(*gate);
    gate->show();
    gate->repaint();

    // The main window first: the data module reads what its creation filled in.
    auto mainForm = std::make_unique<TKVXMainForm>(mainwindow::StartupEnvironment::current());
    app::bringForwardOnKnock(instance, mainForm.get());
    auto dataModule = std::make_unique<TDBDataModule>(*mainForm);
    mainForm->AttachDataModule(*dataModule);
    dataModule->DataModuleCreate();
    // SIGTERM and SIGINT end the program as closing its window does; after the database client's
    // first attach, whose handlers these replace.
    os::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &os::TerminationSignals::received, &application,
                     [] { QCoreApplication::quit(); });

    gate->repaint();
    gate->repaint();
    gate->hide();
    app::showStatusTextsOnStatusBar(*mainForm);

    mainForm->show();
    const int result = application.exec();

    // The data module saves the last-used values through the main window's settings file and
    // controls, so it goes first.
    common::setStatusTextTarget({});
    dataModule.reset();
    mainForm.reset();
    gate.reset();
    ui::setHelpViewer({});
    return result;
}
