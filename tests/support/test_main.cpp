#include <QApplication>
#include <gtest/gtest.h>

// Every test program gets a QApplication, so widget tests run offscreen and text codecs,
// locale and event loop are there for the rest.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
