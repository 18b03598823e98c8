#include "app/programrun.h"

#include "app/formgate.h"
#include "app/programinstance.h"
#include "app/programstart.h"
#include "app/statustargets.h"
#include "common/statustext.h"
#include "mainwindow/kvxmainform.h"
#include "platform/os/singleinstance.h"
#include "platform/os/terminationsignals.h"
#include "platform/ui/help.h"
#include "platform/ui/helpwindow.h"

#include <QCoreApplication>
#include <memory>

namespace app {

int runProgram(const mainwindow::StartupEnvironment& environment)
{
    os::SingleInstance instance(InstanceKey);
    if (!instance.acquire()) {
        reportAlreadyRunning(instance);
        return 0;
    }

    // The help: a page per topic in the program folder's data/help.
    ui::HelpWindow help(environment.programDir + QStringLiteral("data/help"));
    ui::setHelpViewer([&help](const QString& topic) { return help.showTopic(topic); });

    auto gate = std::make_unique<TFormGate>();
    showStatusTextsOnSplash(*gate);
    gate->show();
    gate->repaint();

    // The main window first: the data module reads what its creation filled in.
    auto start = std::make_unique<ProgramStart>(environment);
    TKVXMainForm& mainForm = start->mainForm();
    bringForwardOnKnock(instance, &mainForm);
    start->openDatabase();
    // SIGTERM and SIGINT end the program as closing its window does; after the database client's
    // first attach, whose handlers these replace (the start-up's attach has ended by now).
    os::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &os::TerminationSignals::received, QCoreApplication::instance(),
                     [] { QCoreApplication::quit(); });

    gate->repaint();
    gate->repaint();
    gate->hide();
    showStatusTextsOnStatusBar(mainForm);

    mainForm.show();
    const int result = QCoreApplication::exec();

    // The data module saves the last-used values through the main window's settings file and
    // controls, so it goes first (ProgramStart ends them in that order).
    common::setStatusTextTarget({});
    start.reset();
    gate.reset();
    ui::setHelpViewer({});
    return result;
}

} // namespace app
