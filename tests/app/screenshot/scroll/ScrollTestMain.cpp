#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// Text is painted into the test pages, which needs a GUI application object; the offscreen
// platform needs no display.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
