#include "platform/ui/application.h"
#include "uiguards.h"

#include <gtest/gtest.h>

// Every test program gets the program's application object, so widget tests run offscreen,
// exceptions from event handlers reach the error handler, and text codecs, locale and event
// loop are there for the rest. No dialog may wait for a user.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    testsupport::installUiGuards();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
