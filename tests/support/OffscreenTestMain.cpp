#include <QApplication>

#include <gmock/gmock.h>

#include <cstdlib>

// Widgets and painting need an application object; the offscreen platform needs no display.
// No test run with this main starts the web engine: that runs on Xvfb with the integration
// tests.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
