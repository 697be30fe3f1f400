#include "app/quickpanel/preview/QuickPanelPreviewFactory.h"
#include "tests/support/XvfbFixture.h"

#include <QApplication>

#include <gmock/gmock.h>

#include <unistd.h>

#include <cstdlib>
#include <iostream>

// The preview on a private Xvfb display with the real web engine. Chromium's sandbox cannot
// start for root, which only test containers run as.
int main(int argc, char** argv)
{
    quillarbor::testing::XvfbFixture display;
    if (!display.available()) {
        std::cerr << "no X server: " << display.problem() << "\n";
        return 0;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (::geteuid() == 0) {
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    }
    // Software rendering: Xvfb has no GPU.
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage", 0);
    quillarbor::prepareQuickPanelPreviewEngine();
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
