// The program's start-up and shutdown, run on the program folder given as the argument and
// blind to the processes of this computer, so a database server running here (the server tests'
// own) never turns the embedded database into a "localhost" one.
// Prints "ready" once the program waits in its own event loop with its main window shown: the
// start-up, and the signal handlers it installs at its end, are done.
#include "app/applicationsetup.h"
#include "app/programrun.h"
#include "platform/text/storedpath.h"
#include "platform/ui/application.h"

#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

bool mainWindowShown()
{
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("TKVXMainForm") && window->isVisible())
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    app::setUpApplication(application);
    mainwindow::StartupEnvironment environment = mainwindow::StartupEnvironment::current();
    environment.programDir = text::withTrailingSeparator(QCoreApplication::arguments().value(1));
    environment.arguments.clear();
    environment.processList = [] { return QStringList(); };
    // Looked at whenever an event loop runs: only the program's own one, not a dialog's, counts.
    QTimer readiness;
    QObject::connect(&readiness, &QTimer::timeout, [&readiness] {
        if (QThread::currentThread()->loopLevel() != 1 || QApplication::activeModalWidget() || !mainWindowShown())
            return;
        readiness.stop();
        std::puts("ready");
        std::fflush(stdout);
    });
    readiness.start(50);
    return app::runProgram(environment);
}
