#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// Widgets, fonts and PDF reading need an application object; tests that show a window start
// their own display, the rest use the offscreen platform.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
