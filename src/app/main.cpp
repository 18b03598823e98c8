// The program's entry: the application object, then the program block.
#include "app/applicationsetup.h"
#include "app/programrun.h"
#include "mainwindow/startupenvironment.h"
#include "platform/ui/application.h"

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    app::setUpApplication(application);
    return app::runProgram(mainwindow::StartupEnvironment::current());
}
