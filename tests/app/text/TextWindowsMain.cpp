#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// The lens and the result window need a display: one private Xvfb and one QApplication for
// the run (offscreen when Xvfb is missing).
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    quillarbor::testing::XvfbFixture xvfb;
    setenv("QT_QPA_PLATFORM", xvfb.available() ? "xcb" : "offscreen", 1);
    auto application = std::make_unique<QApplication>(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const int result = RUN_ALL_TESTS();
    application.reset();
    return result;
}
