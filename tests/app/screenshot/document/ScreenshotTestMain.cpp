#include <QGuiApplication>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

// Fonts and painting need a GUI application object; the offscreen platform needs no display.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
