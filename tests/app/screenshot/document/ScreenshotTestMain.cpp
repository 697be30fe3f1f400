#include <QGuiApplication>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

// Fonts and painting need a GUI application object; the offscreen platform needs no display.
int main(int argc, char** argv)
{
    // Tesseract's OpenMP threads spin while they wait; on a loaded machine that makes one
    // recognition take minutes. OpenMP reads the limit when it loads, before main, so the
    // test program starts itself again with it set.
    if (std::getenv("OMP_THREAD_LIMIT") == nullptr) {
        setenv("OMP_THREAD_LIMIT", "1", 1);
        execv("/proc/self/exe", argv);
    }
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
