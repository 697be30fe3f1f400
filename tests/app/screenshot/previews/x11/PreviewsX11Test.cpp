#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ShotMaterials.h"
#include "app/screenshot/editor/EditorRenderer.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/previews/ScreenshotLargePreview.h"
#include "app/screenshot/previews/ScreenshotPreviewController.h"
#include "app/screenshot/previews/ShotFloatingImageContainer.h"
#include "app/screenshot/previews/ShotImageDragView.h"
#include "app/ui/AppAppearance.h"
#include "tests/app/screenshot/previews/PreviewHostRecorder.h"

#include "base/Sha256.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "platform/x11/X11TaskbarHints.h"
#include "platform/x11/XcbConnection.h"
#include "tests/platform/x11/DropReceiver.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/OpenboxTest.h"
#include "tests/support/TemporaryDirectory.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <thread>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using platform::x11test::DropReceiver;
using platform::x11test::waitUntil;

// xdotool moves the real pointer of the private display while our event loop runs the drag.
class Pointer {
public:
    explicit Pointer(const QStringList& arguments) { process_.start(QStringLiteral("xdotool"), arguments); }
    bool finish()
    {
        return waitUntil([&] { return process_.state() == QProcess::NotRunning; }, 20s)
            && process_.exitCode() == 0;
    }

private:
    QProcess process_;
};

QStringList dragPath(QPoint from, QPoint to)
{
    QStringList arguments { QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
        QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousedown"), QStringLiteral("1") };
    for (int step = 1; step <= 8; ++step) {
        const QPoint at = from + (to - from) * step / 8;
        arguments << QStringLiteral("sleep") << QStringLiteral("0.08") << QStringLiteral("mousemove")
                  << QString::number(at.x()) << QString::number(at.y());
    }
    arguments << QStringLiteral("sleep") << QStringLiteral("0.4") << QStringLiteral("mouseup")
              << QStringLiteral("1");
    return arguments;
}

class PreviewsX11Test : public testing::OpenboxTest {
protected:
    void SetUp() override
    {
        OpenboxTest::SetUp();
        if (!ready()) {
            return;
        }

        // A capture of 800 × 500 in the materials folder, named by its digest as the repository
        // names them.
        QImage capture(800, 500, QImage::Format_RGB32);
        for (int y = 0; y < capture.height(); ++y) {
            for (int x = 0; x < capture.width(); ++x) {
                capture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
            }
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        capture.save(&buffer, "PNG");
        const std::string digest
            = base::sha256HexString(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
        const std::filesystem::path materials = folder_ / "Materials";
        testing::writeFile(
            materials / digest, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
        document_.canvasSize = QSizeF(800, 500);
        ShotImage image;
        image.assetPath = QString::fromStdString((materials / digest).string());
        image.sha256 = QString::fromStdString(digest);
        image.frame = QRectF(0, 0, 800, 500);
        document_.images.push_back(image);
        document_.background.kind = ShotBackground::Kind::gradient;
        render_ = shotDocumentPngRenderer(std::make_shared<ShotMaterials>(materials));
        auto expected = render_(document_, {});
        ASSERT_TRUE(expected);
        expectedPng_ = *expected;
        folder = std::make_shared<ShotDragFolder>(folder_.path());
        captureImage_ = capture;
    }

    void TearDown() override
    {
        host_.reset();
        OpenboxTest::TearDown();
    }

    // A tile of 240 × 150 at `topLeft` in an override-redirect host, as the shelf shows it.
    // `prepares` false: the view's own preparation never runs, so a drag offers the promise.
    ShotImageDragView& showTile(QPoint topLeft, bool prepares)
    {
        host_ = std::make_unique<QWidget>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        host_->setGeometry(QRect(topLeft, QSize(240, 150)));
        ShotImageDragEnvironment environment;
        environment.clock = &scheduler_;
        environment.mainThread = &mainThread_;
        environment.background = [prepares](std::function<void()> job) {
            if (prepares) {
                std::thread(std::move(job)).detach();
            }
        };
        environment.folder = folder;
        environment.render = render_;
        environment.reduceMotion = [] { return false; };
        auto* view = new ShotImageDragView(std::move(environment), host_.get());
        view->setGeometry(0, 0, 240, 150);
        view->setEmbedded(true);
        view->setImage(captureImage_);
        view->applyLayer = [host = host_.get(), topLeft](double translation, double opacity) {
            host->move(topLeft + QPoint(qRound(translation), 0));
            host->setWindowOpacity(opacity);
        };
        view->onDismiss = [this] { ++dismissed_; };
        view->update(document_);
        host_->show();
        waitUntil([&] { return host_->isVisible() && host_->windowHandle()->isExposed(); }, 5s);
        return *view;
    }

    QByteArray expectedDigest() const
    {
        return QCryptographicHash::hash(expectedPng_, QCryptographicHash::Sha256).toHex();
    }

    testing::TemporaryDirectory folder_;
    platform::QtMainThread mainThread_;
    platform::QtScheduler scheduler_;
    ScreenshotDocument document_;
    ShotPngRenderer render_;
    QByteArray expectedPng_;
    QImage captureImage_;
    std::shared_ptr<ShotDragFolder> folder;
    std::unique_ptr<QWidget> host_;
    int dismissed_ = 0;
};

// Dragged before its file exists and after: the receiver reads the whole PNG, equal to the render,
// from the bytes and from the file alike; the tile then leaves.
TEST_F(PreviewsX11Test, ReceiverGetsTheRenderedPngBeforeAndAfterItIsReady)
{
    for (const bool ready : { false, true }) {
        SCOPED_TRACE(ready ? "payload ready" : "payload not ready");
        DropReceiver receiver;
        ASSERT_TRUE(receiver.start());
        ShotImageDragView& view = showTile({ 900, 560 }, ready);
        if (ready) {
            ASSERT_TRUE(waitUntil([&] { return view.payload().has_value(); }, 20s));
        } else {
            EXPECT_FALSE(view.payload());
        }
        const std::size_t before = receiver.drops().size();
        Pointer pointer(dragPath({ 1020, 635 }, receiver.frame().center()));
        ASSERT_TRUE(pointer.finish());
        ASSERT_TRUE(waitUntil(
            [&] { return receiver.drops().size() > before && receiver.drops().back().pngSize >= 0; }, 15s));
        const DropReceiver::Drop& drop = receiver.drops().back();
        EXPECT_TRUE(drop.formats.contains(QStringLiteral("text/uri-list")))
            << drop.formats.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(drop.formats.contains(QStringLiteral("image/png")));
        EXPECT_EQ(drop.pngSize, expectedPng_.size());
        EXPECT_EQ(drop.pngDigest, expectedDigest());
        const QUrl url(drop.urls);
        ASSERT_TRUE(url.isLocalFile()) << drop.urls.toStdString();
        EXPECT_EQ(QFileInfo(url.toLocalFile()).fileName(), QStringLiteral("Screenshot.png"));
        QFile file(url.toLocalFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), expectedPng_);
        ASSERT_TRUE(waitUntil([&] { return dismissed_ > 0; }, 5s)) << "a drop a receiver took ends the tile";
        dismissed_ = 0;
    }
}

TEST_F(PreviewsX11Test, DropNearTheEdgeDismissesElsewhereTheTileReturns)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect desktop = screen->geometry();
    struct Case {
        std::string name;
        QPoint drop;
        bool dismissed;
    };
    const std::vector<Case> cases {
        { "10 points from the right edge", { desktop.right() - 9, 200 }, true },
        { "in the middle of the screen", { desktop.center().x(), 200 }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dismissed_ = 0;
        ShotImageDragView& view = showTile({ desktop.right() - 300, desktop.bottom() - 200 }, true);
        const QPoint centre = host_->geometry().center();
        // Upward first, so the press turns into a drag-out rather than a push off the edge.
        Pointer pointer(dragPath(centre, c.drop));
        ASSERT_TRUE(pointer.finish());
        if (c.dismissed) {
            EXPECT_TRUE(waitUntil([&] { return dismissed_ == 1; }, 5s));
        } else {
            waitUntil([] { return false; }, 600ms);
            EXPECT_EQ(dismissed_, 0);
            EXPECT_FALSE(view.exitPending());
            EXPECT_EQ(host_->windowOpacity(), 1.0);
        }
    }
}

// Scrolling right with the wheel's side buttons pushes a bottom-right tile off the screen.
TEST_F(PreviewsX11Test, FiveClicksOfButtonSevenDismissABottomRightTile)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect desktop = screen->geometry();
    showTile({ desktop.right() - 260, desktop.bottom() - 170 }, false);
    const QPoint centre = host_->geometry().center();
    Pointer pointer({ QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
        QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("--repeat"),
        QStringLiteral("5"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("7") });
    ASSERT_TRUE(pointer.finish());
    EXPECT_TRUE(waitUntil([&] { return dismissed_ == 1; }, 5s));
}

// Tiles as the shelf shows them, light and dark, for a look: hovered with the countdown badge,
// still preparing, and with the editor's error.
TEST_F(PreviewsX11Test, TileScreenshots)
{
    ShotMaterials materials(folder_ / "Materials");
    ThreadPoolEditorRenderer renderer(&materials);
    testing::PreviewHostRecorder host;
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        QWidget desk(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        desk.setGeometry(100, 100, 3 * 196 + 24, 130 + 48);
        // A desktop picture behind the tiles, in its own palette so the tiles keep theirs.
        auto* wallpaper = new QWidget(&desk);
        wallpaper->setAutoFillBackground(true);
        QPalette backdrop = wallpaper->palette();
        backdrop.setColor(QPalette::Window,
            QString::fromLatin1(appearance) == QStringLiteral("dark") ? QColor(0x3b, 0x4a, 0x5c)
                                                                      : QColor(0x9f, 0xb8, 0xcf));
        wallpaper->setPalette(backdrop);
        wallpaper->setGeometry(desk.rect());
        struct Shown {
            std::string name;
            bool rendered;
            bool hovered;
            std::optional<std::int64_t> seconds;
            std::optional<QString> error;
        };
        const std::vector<Shown> tiles {
            { "hovered-badge", true, true, 8, std::nullopt },
            { "preparing", false, false, std::nullopt, std::nullopt },
            { "error", true, false, std::nullopt, QStringLiteral("The image could not be rendered.") },
        };
        std::vector<std::unique_ptr<ScreenshotEditorState>> states;
        std::vector<std::unique_ptr<ScreenshotPreviewController>> controllers;
        int x = 24;
        for (const Shown& shown : tiles) {
            auto state = std::make_unique<ScreenshotEditorState>(document_,
                ScreenshotEditorState::Services {
                    .scheduler = scheduler_, .mainThread = mainThread_, .renderer = renderer });
            ScreenshotPreviewEnvironment environment;
            environment.drag.clock = &scheduler_;
            environment.drag.mainThread = &mainThread_;
            environment.drag.background
                = [](std::function<void()> job) { std::thread(std::move(job)).detach(); };
            environment.drag.folder = folder;
            environment.drag.render = render_;
            environment.drag.reduceMotion = [] { return true; };
            auto tile = std::make_unique<ScreenshotPreviewController>(
                *state, host, std::move(environment), 0, QStringLiteral("bottomRight"));
            tile->content().setParent(&desk);
            tile->content().setRestingPosition({ x, 24 });
            x += 196;
            if (shown.rendered) {
                state->commitDocumentEdit(
                    [](ScreenshotDocument& document) { document.title = QStringLiteral("Shot"); });
                EXPECT_TRUE(waitUntil(
                    [&] { return !state->preview().isNull() && !tile->dragView().thumbnail().isNull(); },
                    10s));
            }
            tile->overlay().setHovered(shown.hovered);
            tile->countdown.setSeconds(shown.seconds);
            if (shown.error) {
                state->setError(shown.error);
            }
            states.push_back(std::move(state));
            controllers.push_back(std::move(tile));
        }
        desk.show();
        waitUntil([&] { return desk.windowHandle() != nullptr && desk.windowHandle()->isExposed(); }, 5s);
        waitUntil([] { return false; }, 200ms);
        const QString folderName = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
        QDir().mkpath(folderName);
        EXPECT_TRUE(desk.grab().save(folderName + QStringLiteral("/previews-tiles-")
            + QString::fromLatin1(appearance) + QStringLiteral(".png")));
        controllers.clear();
    }
    applyAppAppearance("light");
}

// The large preview of a capture once its full render is in, light and dark, for a look.
TEST_F(PreviewsX11Test, LargePreviewScreenshots)
{
    auto materials = std::make_shared<ShotMaterials>(folder_ / "Materials");
    ThreadPoolEditorRenderer renderer(materials.get());
    testing::PreviewHostRecorder host;
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        ScreenshotEditorState state(document_,
            ScreenshotEditorState::Services {
                .scheduler = scheduler_, .mainThread = mainThread_, .renderer = renderer });
        state.commitDocumentEdit(
            [](ScreenshotDocument& document) { document.title = QStringLiteral("Capture"); });
        ASSERT_TRUE(waitUntil([&] { return !state.preview().isNull(); }, 10s));
        ScreenshotLargePreviewController::Environment environment;
        environment.mainThread = &mainThread_;
        environment.background = [](std::function<void()> job) { std::thread(std::move(job)).detach(); };
        environment.render = [materials](const ScreenshotDocument& document,
                                 std::stop_token stop) -> std::expected<QImage, QString> {
            ShotRenderOptions options;
            options.materials = materials.get();
            options.stopToken = stop;
            auto image = renderScreenshotDocument(document, std::nullopt, true, options);
            if (!image) {
                return std::unexpected(QStringLiteral("The image could not be rendered."));
            }
            return *image;
        };
        ScreenshotLargePreviewController preview(state, host, std::move(environment));
        QScreen* screen = QGuiApplication::primaryScreen();
        preview.present(screen->availableGeometry(), screen->devicePixelRatio());
        ASSERT_TRUE(waitUntil([&] { return !preview.content().isLoading; }, 10s));
        waitUntil([] { return false; }, 300ms);
        const QString folderName = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
        QDir().mkpath(folderName);
        EXPECT_TRUE(preview.panel().grab().save(folderName + QStringLiteral("/previews-large-preview-")
            + QString::fromLatin1(appearance) + QStringLiteral(".png")));
        preview.panel().close();
    }
    applyAppAppearance("light");
}

// What a pin's window carries, as another program reads it: kept above, out of the task bar and
// the pager, on the current desktop from its mapping, then on every desktop.
TEST_F(PreviewsX11Test, PinWindowHintsAsXpropReadsThem)
{
    platform::X11TaskbarHints hints;
    QWidget pin(nullptr, Qt::Window | Qt::FramelessWindowHint);
    pin.resize(240, 160);
    pin.winId();
    const std::uint64_t window = pin.winId();
    hints.setSkipTaskbar(window, true, false);
    hints.setKeepAbove(window, true, false);
    hints.setDesktop(window, hints.currentDesktop(), false);
    pin.show();
    const auto xprop = [window](const char* property) {
        auto result = platform::x11test::runProgram("xprop", { "-id", std::to_string(window), property });
        return result ? QString::fromStdString(result->output) : QString();
    };
    const auto states = [&] { return xprop("_NET_WM_STATE"); };
    EXPECT_TRUE(waitUntil(
        [&] {
            const QString shown = states();
            return shown.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))
                && shown.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))
                && shown.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER"));
        },
        5s))
        << states().toStdString();
    EXPECT_TRUE(xprop("_NET_WM_DESKTOP").contains(QStringLiteral("= %1").arg(hints.currentDesktop())))
        << xprop("_NET_WM_DESKTOP").toStdString();
    EXPECT_FALSE(states().contains(QStringLiteral("_NET_WM_STATE_STICKY")));

    // Openbox keeps a window on every desktop through its desktop number alone, without the
    // sticky state, so the number is what is checked.
    hints.setSticky(window, true, true);
    EXPECT_TRUE(
        waitUntil([&] { return xprop("_NET_WM_DESKTOP").contains(QStringLiteral("4294967295")); }, 5s))
        << xprop("_NET_WM_DESKTOP").toStdString();
    hints.setSticky(window, false, true);
    hints.setKeepAbove(window, false, true);
    EXPECT_TRUE(waitUntil(
        [&] {
            const QString shown = states();
            return xprop("_NET_WM_DESKTOP").contains(QStringLiteral("= %1").arg(hints.currentDesktop()))
                && !shown.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))
                && shown.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"));
        },
        5s))
        << states().toStdString() << xprop("_NET_WM_DESKTOP").toStdString();
}

// The editor footer's "Drag Image" handle, light and dark, for a look.
TEST_F(PreviewsX11Test, ExportHandleScreenshots)
{
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        QWidget footer;
        footer.setAutoFillBackground(true);
        ShotImageDragEnvironment environment;
        environment.clock = &scheduler_;
        environment.mainThread = &mainThread_;
        environment.folder = folder;
        environment.render = render_;
        auto* handle = new ShotImageDragView(std::move(environment), &footer);
        handle->setEmbedded(true);
        handle->setExportOnly(true);
        handle->setImage(captureImage_);
        handle->setGeometry(12, 8, handle->dragLabelWidth(), 28);
        footer.resize(handle->dragLabelWidth() + 24, 44);
        footer.show();
        waitUntil([&] { return footer.windowHandle() != nullptr && footer.windowHandle()->isExposed(); }, 5s);
        const QString folderName = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
        QDir().mkpath(folderName);
        const QString name
            = folderName + QStringLiteral("/previews-export-handle-") + QString::fromLatin1(appearance);
        // At rest, then under the pointer, which deepens its tint; three times as large for a look.
        (void)platform::x11test::runProgram("xdotool", { "mousemove", "1", "1" });
        const QImage resting = footer.grab().toImage();
        EXPECT_TRUE(resting.save(name + QStringLiteral(".png")));
        const QPoint centre = handle->mapToGlobal(handle->rect().center());
        ASSERT_TRUE(platform::x11test::runProgram(
            "xdotool", { "mousemove", std::to_string(centre.x()), std::to_string(centre.y()) }));
        ASSERT_TRUE(waitUntil([&] { return handle->underMouse(); }, 5s));
        // The tint answers the pointer: the capsule's middle, right of the label, changes once
        // the handle has heard of the pointer, which a loaded machine can take a while to tell it.
        const QPoint inside = handle->geometry().topRight() + QPoint(-6, 14);
        QImage hovered;
        waitUntil(
            [&] {
                hovered = footer.grab().toImage();
                return hovered.pixel(inside) != resting.pixel(inside);
            },
            5s);
        EXPECT_TRUE(hovered.save(name + QStringLiteral("-hovered.png")));
        QImage pair(resting.width(), resting.height() * 2, QImage::Format_ARGB32);
        QPainter both(&pair);
        both.drawImage(0, 0, resting);
        both.drawImage(0, resting.height(), hovered);
        both.end();
        EXPECT_TRUE(pair.scaled(pair.size() * 3).save(name + QStringLiteral("-large.png")));
        EXPECT_NE(resting.pixel(inside), hovered.pixel(inside)) << "no hover feedback";
        (void)platform::x11test::runProgram("xdotool", { "mousemove", "1", "1" });
        // Escape on the handle is the editor window's: the handle stays where it is.
        handle->setFocus();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(handle, &escape);
        EXPECT_FALSE(handle->exitPending());
        EXPECT_EQ(handle->pos(), QPoint(12, 8));
    }
    applyAppAppearance("light");
}

} // namespace
} // namespace quillarbor
