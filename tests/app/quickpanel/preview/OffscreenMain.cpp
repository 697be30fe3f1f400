#include "app/quickpanel/preview/TextPreviewWebView.h"

#include <QApplication>

#include <gmock/gmock.h>

#include <unistd.h>

#include <cstdlib>

// Widgets and painting need an application object; the offscreen platform needs no display.
// The web engine's scheme is registered before the application exists, as the program does;
// Chromium's sandbox cannot start for root, which only test containers run as.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (::geteuid() == 0) {
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    quillarbor::registerTextPreviewScheme();
    QApplication application(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
