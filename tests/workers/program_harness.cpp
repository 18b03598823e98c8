// The program's start-up and shutdown, run on the program folder given as the argument and
// blind to the processes of this computer, so a database server running here (the server tests'
// own) never turns the embedded database into a "localhost" one.
#include "app/applicationsetup.h"
#include "app/programrun.h"
#include "platform/text/storedpath.h"
#include "platform/ui/application.h"

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    app::setUpApplication(application);
    mainwindow::StartupEnvironment environment = mainwindow::StartupEnvironment::current();
    environment.programDir = text::withTrailingSeparator(QCoreApplication::arguments().value(1));
    environment.arguments.clear();
    environment.processList = [] { return QStringList(); };
    return app::runProgram(environment);
}
