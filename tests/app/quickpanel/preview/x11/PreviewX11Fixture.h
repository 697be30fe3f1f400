#pragma once

// What the preview tests on a private Xvfb display share: bounded waits on the event loop,
// script in the page, the colour schemes, screenshots, and a bubble controller with a manual
// clock over a parent window.
#include "app/quickpanel/preview/PreviewBubbleController.h"
#include "app/quickpanel/preview/QuickPanelDocumentPreview.h"
#include "app/quickpanel/preview/QuickPanelPreviewContent.h"
#include "app/quickpanel/preview/QuickPanelPreviewImageCache.h"
#include "app/quickpanel/preview/QuickPanelPreviewWindow.h"
#include "app/quickpanel/preview/TextPreviewWebView.h"
#include "platform/x11/X11GraphicsDriver.h"
#include "tests/support/EventLoopTurns.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/TemporaryDirectory.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace quillarbor::testing {

// Runs the event loop until `done` holds or ten seconds passed; true when it held.
inline bool waitUntil(const std::function<bool()>& done, int milliseconds = 20'000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds) {
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

inline QVariant evaluate(TextPreviewWebView& view, const QString& script)
{
    std::optional<QVariant> result;
    view.runScript(script, [&](const QVariant& value) { result = value; });
    waitUntil([&] { return result.has_value(); });
    return result.value_or(QVariant());
}

inline void setDark(bool dark)
{
    QPalette palette = QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette();
    if (dark) {
        palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2e));
        palette.setColor(QPalette::WindowText, QColor(0xec, 0xec, 0xf0));
        palette.setColor(QPalette::Base, QColor(0x1f, 0x1f, 0x22));
        palette.setColor(QPalette::Text, QColor(0xec, 0xec, 0xf0));
        palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3e));
        palette.setColor(QPalette::ButtonText, QColor(0xec, 0xec, 0xf0));
        palette.setColor(QPalette::Mid, QColor(0x60, 0x60, 0x66));
        palette.setColor(QPalette::PlaceholderText, QColor(0xa1, 0xa1, 0xa8));
    }
    QApplication::setPalette(palette);
}

inline void saveScreenshot(QWidget* window, const QString& name)
{
    const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
    QDir().mkpath(folder);
    // From the screen, so the web view's own surface is in the picture.
    QPixmap shot = window->screen()->grabWindow(
        0, window->x() - 20, window->y() - 20, window->width() + 40, window->height() + 40);
    ASSERT_TRUE(shot.save(folder + QStringLiteral("/") + name + QStringLiteral(".png")));
}

inline ClipboardEntry fileEntry(
    const std::filesystem::path& path, ClipboardKind kind, std::optional<ImageMetadata> metadata)
{
    ClipboardEntry entry;
    entry.id = base::Uuid::random();
    entry.primaryKind = kind;
    ClipboardRepresentation representation;
    representation.uti = kind == ClipboardKind::image ? "public.png" : "com.adobe.pdf";
    representation.setStoragePath(path.string());
    representation.setImageMetadata(metadata);
    ClipboardItem item;
    item.representations = { representation };
    entry.items.push_back(item);
    return entry;
}

inline const char* markdownSample
    = "# Release notes\n\nThe **preview** renders *Markdown*, `code` and lists:\n\n"
      "- fast decoding\n- [x] safe HTML\n\n```cpp\nint main() { return 0; }\n```\n\n"
      "> Quoted text stays readable.\n\n[Project page](https://example.com/quillarbor)\n";

class PreviewX11Fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDark(false);
        QuickPanelPreviewImageCache::shared().clear();
        makeController();
        parent_.setGeometry(0, 500, 1280, 300);
    }
    void TearDown() override { setDark(false); }

    void makeController()
    {
        PreviewBubbleController::Environment environment;
        environment.scheduler = &scheduler_;
        environment.reduceMotion = [] { return true; };
        environment.isDark = [this] { return dark_; };
        environment.compositing = false;
        environment.loadGraphicsDriver = platform::loadGraphicsDriver;
        environment.visibleFrame = [](QWidget*) { return std::optional<QRectF>(QRectF(0, 0, 1280, 800)); };
        environment.parentFrame = [](QWidget*) { return QRectF(0, 0, 1280, 300); };
        environment.toTopLeft
            = [](const QRectF& r) { return QRectF(r.x(), 800 - r.bottom(), r.width(), r.height()); };
        controller_ = std::make_unique<PreviewBubbleController>(std::move(environment));
    }

    bool waitForContent()
    {
        bool loaded = false;
        auto connection = QObject::connect(
            controller_.get(), &PreviewBubbleController::contentLoaded, [&] { loaded = true; });
        const bool done = waitUntil([&] { return loaded; });
        QObject::disconnect(connection);
        return done;
    }

    bool waitForRender()
    {
        QuickPanelDocumentPreview* document = controller_->content()->documentPreview();
        if (document == nullptr) {
            return false;
        }
        bool rendered = false;
        auto connection
            = QObject::connect(document, &QuickPanelDocumentPreview::rendered, [&] { rendered = true; });
        // The render may have come in the same turn as the content, before this wait began.
        const bool done = waitUntil([&] { return rendered || document->shownEntry().has_value(); });
        QObject::disconnect(connection);
        // One more turn for the compositor-less window to repaint.
        waitUntil([] { return false; }, 300);
        return done;
    }

    TemporaryDirectory folder_;
    ManualScheduler scheduler_;
    std::unique_ptr<PreviewBubbleController> controller_;
    QWidget parent_;
    bool dark_ = false;
    const QRectF card_ { 590, 40, 100, 220 };
};

} // namespace quillarbor::testing
