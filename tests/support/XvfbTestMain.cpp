#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// The main() of the test programs whose windows need a display: one private Xvfb and one
// QApplication for the run, offscreen when Xvfb is missing. Listing the tests starts neither.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    quillarbor::testing::XvfbFixture xvfb;
    setenv("QT_QPA_PLATFORM", xvfb.available() ? "xcb" : "offscreen", 1);
    quillarbor::testing::startApplicationsWithoutTrayWait();
    auto application = std::make_unique<QApplication>(argc, argv);
    // The style a bare X server gets anyway, named so that pictures do not depend on plugins.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const int result = RUN_ALL_TESTS();
    application.reset();
    return result;
}
