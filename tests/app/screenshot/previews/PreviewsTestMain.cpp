#include <QApplication>

#include <gmock/gmock.h>

#include <cstdlib>

// Widgets, fonts and painting need an application object; the offscreen platform needs no
// display.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0); // a display run picks xcb
    QApplication application(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
