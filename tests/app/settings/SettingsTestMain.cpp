#include "app/localization/LocalizedContent.h"
#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QIcon>

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

// The unit tests paint offscreen; the window tests run on their own Xvfb display.
int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
#ifdef QUILLARBOR_SETTINGS_ON_XVFB
    auto display = std::make_unique<quillarbor::testing::XvfbFixture>();
    if (!display->available()) {
        std::fprintf(stderr, "No Xvfb (%s); painting offscreen\n", display->problem().c_str());
    }
    setenv("QT_QPA_PLATFORM", display->available() ? "xcb" : "offscreen", 1);
#else
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
#endif
    QApplication application(argc, argv);
    // What a desktop session sets; a bare X server has no icon theme.
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    return RUN_ALL_TESTS();
}
