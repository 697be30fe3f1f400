#include "app/localization/Localization.h"
#include "app/localization/LocalizedContent.h"
#include "app/screenshot/ScreenshotSettings.h"
#include "app/screenshot/editor/EditorRenderer.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/previews/ScreenshotPreviewController.h"
#include "app/screenshot/previews/ScreenshotPreviewCountdown.h"
#include "app/screenshot/previews/ScreenshotShelfBar.h"
#include "app/screenshot/previews/ScreenshotShelfController.h"
#include "app/screenshot/previews/ScreenshotShelfDockController.h"
#include "app/screenshot/previews/ScreenshotShelfDockPanel.h"
#include "app/screenshot/previews/ScreenshotShelfDockState.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"
#include "app/ui/AppAppearance.h"
#include "base/Settings.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/X11PanelFocus.h"
#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/XcbConnection.h"
#include "tests/app/screenshot/previews/PreviewHostRecorder.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/OpenboxTest.h"
#include "tests/support/TemporaryDirectory.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QThreadPool>
#include <QWindow>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <xcb/xcb.h>

#include <memory>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using platform::x11test::runProgram;
using platform::x11test::waitUntil;

// A capture's tile as the shelf stacks it: a card painted with a colour of its own.
class PaintedTile final : public ScreenshotShelfTile {
public:
    explicit PaintedTile(QColor colour)
    {
        content = std::make_unique<Card>(colour);
        content->resize(172, 130);
    }
    base::Uuid shelfID() const override { return id; }
    QWidget& shelfContent() override { return *content; }
    ScreenshotPreviewCountdown& shelfCountdown() override { return countdown; }
    bool hasImage() const override { return true; }
    bool isTracking() const override { return false; }
    bool exitPending() const override { return false; }
    bool isDraggingImage() const override { return false; }
    void resetMotion() override { }
    void setShelfCorner(const QString&) override { }
    bool handleShelfScroll(const QWheelEvent&) override { return false; }

    base::Uuid id = base::Uuid::random();
    ScreenshotPreviewCountdown countdown;
    std::unique_ptr<QWidget> content;

private:
    class Card final : public QWidget {
    public:
        explicit Card(QColor colour) : colour_(colour) { }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            QLinearGradient fill(0, 0, width(), height());
            fill.setColorAt(0, colour_.lighter(130));
            fill.setColorAt(1, colour_);
            painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
            painter.setBrush(fill);
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        }

    private:
        QColor colour_;
    };
};

struct WindowInfo {
    QRect frame;
    bool overrideRedirect = false;
    bool viewable = false;
};

std::optional<WindowInfo> xwininfo(WId window)
{
    auto result = runProgram("xwininfo", { "-id", std::to_string(window) });
    if (!result || result->exitCode != 0) {
        return std::nullopt;
    }
    const QString text = QString::fromStdString(result->output);
    auto number = [&text](const char* label) {
        const QRegularExpression pattern(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)"));
        return pattern.match(text).captured(1).toInt();
    };
    WindowInfo info;
    info.frame = QRect(
        number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
    info.overrideRedirect = text.contains(QStringLiteral("Override Redirect State: yes"));
    info.viewable = text.contains(QStringLiteral("Map State: IsViewable"));
    return info;
}

class ShelfX11Test : public testing::OpenboxTest {
protected:
    void SetUp() override
    {
        startOpenbox({ "_NET_WORKAREA" });
        if (!ready()) {
            return;
        }
        platform::XcbConnection x;
        // A task bar along the bottom edge, 40 high, as the window manager publishes it: the
        // work area of every desktop ends above it.
        xcb_connection_t* c = x.get();
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        screenSize_ = QSize(screen->width_in_pixels, screen->height_in_pixels);
        std::vector<std::uint32_t> area;
        for (int desktop = 0; desktop < 4; ++desktop) {
            area.insert(area.end(),
                { 0, 0, static_cast<std::uint32_t>(screenSize_.width()),
                    static_cast<std::uint32_t>(screenSize_.height() - 40) });
        }
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, x.root(), x.atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL,
            32, static_cast<std::uint32_t>(area.size()), area.data());
        xcb_flush(c);
        ASSERT_TRUE(waitUntil(
            [&] {
                const auto displays = screens_.displays();
                if (displays.empty()
                    || displays.front().visibleFrame
                        != QRectF(0, 40, screenSize_.width(), screenSize_.height() - 40)) {
                    return false;
                }
                display_ = displays.front();
                return true;
            },
            5s));
        (void)settings_.setInteger(screenshotSettings::previewAutoHideSeconds, 15);
    }

    void TearDown() override
    {
        shelf_.reset();
        OpenboxTest::TearDown();
    }

public:
    testing::ManualScheduler& clock() { return clock_; }
    const platform::DisplayInfo& display() const { return display_; }

    ScreenshotShelfEnvironment shelfEnvironment(bool translucent, bool reduceMotion = false)
    {
        ScreenshotShelfEnvironment environment;
        environment.translucent = translucent;
        environment.clock = &clock_;
        environment.settings = &settings_;
        environment.screens = &screens_;
        environment.reduceMotion = [reduceMotion] { return reduceMotion; };
        return environment;
    }

    bool exposed(QWidget& window)
    {
        return waitUntil(
            [&] { return window.windowHandle() != nullptr && window.windowHandle()->isExposed(); }, 5s);
    }

protected:
    ScreenshotShelfController& makeShelf(const QString& corner, bool reduceMotion, bool translucent = false)
    {
        shelf_.reset();
        shelf_ = std::make_unique<ScreenshotShelfController>(
            shelfEnvironment(translucent, reduceMotion), display_, corner);
        return *shelf_;
    }

    std::vector<ScreenshotShelfTile*> threeTiles()
    {
        tiles_.clear();
        std::vector<ScreenshotShelfTile*> list;
        for (QColor colour : { QColor(52, 120, 246), QColor(255, 149, 0), QColor(52, 199, 89) }) {
            tiles_.push_back(std::make_unique<PaintedTile>(colour));
            list.push_back(tiles_.back().get());
        }
        return list;
    }

    // A compositor and, behind the panels, a desk of one colour filling the screen: what blends
    // shows over a known colour. None when there is no compositor to start.
    std::unique_ptr<QWidget> deskUnderCompositor(QProcess& compositor, QColor colour)
    {
        compositor.start(QStringLiteral("xcompmgr"), {});
        if (!compositor.waitForStarted(5000)) {
            return nullptr;
        }
        waitUntil([] { return false; }, 300ms);
        auto desk = std::make_unique<QWidget>(
            nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        desk->setAutoFillBackground(true);
        QPalette palette = desk->palette();
        palette.setColor(QPalette::Window, colour);
        desk->setPalette(palette);
        desk->setGeometry(QRect(QPoint(), screenSize_));
        desk->show();
        EXPECT_TRUE(exposed(*desk));
        return desk;
    }

    // Folds the stack and lets the clock run through the 3 s the folded stack waits before it
    // retires into the dock.
    void retireIntoDock(ScreenshotShelfController& shelf)
    {
        shelf.setCollapsed(true);
        clock_.advance(400ms);
        double now = 50.0;
        for (int tick = 0; tick < 20 && !shelf.isRetired(); ++tick) {
            clock_.advance(250ms);
            now += 0.25;
            shelf.tick(false, {}, now);
        }
    }

    // What the screen shows around the panel: the panel's shape over the desk behind it.
    void save(QWidget& panel, const QString& name, QRect area = {})
    {
        waitUntil([] { return false; }, 100ms);
        const QString folderName = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
        QDir().mkpath(folderName);
        if (area.isEmpty()) {
            area = panel.geometry().adjusted(-20, -20, 0, 20);
        }
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
            0, area.x(), area.y(), area.width(), area.height());
        EXPECT_TRUE(shot.save(folderName + QStringLiteral("/") + name + QStringLiteral(".png")));
    }

    QSize screenSize_;
    platform::X11Screens screens_;
    // The monitor as read with the task bar's work area (the window manager may publish its own
    // again later).
    platform::DisplayInfo display_;
    testing::ManualScheduler clock_;
    base::Settings settings_;
    std::vector<std::unique_ptr<PaintedTile>> tiles_;
    std::unique_ptr<ScreenshotShelfController> shelf_;
};

// The panel is the window manager's to leave alone: override-redirect, in the corner of the
// work area (above the task bar), and still mapped on another desktop.
TEST_F(ShelfX11Test, PanelStandsInEachCornerOfTheWorkAreaOnEveryDesktop)
{
    const int w = screenSize_.width();
    const int h = screenSize_.height();
    struct Case {
        QString corner;
        QRect frame;
    };
    const std::vector<Case> cases {
        { QStringLiteral("bottomRight"), { w - 200, h - 40 - 12 - 466, 200, 466 } },
        { QStringLiteral("bottomLeft"), { 0, h - 40 - 12 - 466, 200, 466 } },
        { QStringLiteral("topRight"), { w - 200, 12, 200, 466 } },
        { QStringLiteral("topLeft"), { 0, 12, 200, 466 } },
    };
    for (const Case& c : cases) {
        ScreenshotShelfController& shelf = makeShelf(c.corner, true);
        shelf.syncTiles(threeTiles(), true);
        ASSERT_TRUE(exposed(shelf.panel())) << c.corner.toStdString();
        auto info = xwininfo(shelf.panel().winId());
        ASSERT_TRUE(info) << c.corner.toStdString();
        EXPECT_TRUE(info->overrideRedirect) << c.corner.toStdString();
        EXPECT_EQ(info->frame, c.frame) << c.corner.toStdString();
    }
    ASSERT_TRUE(runProgram("xdotool", { "set_desktop", "1" }));
    waitUntil([] { return false; }, 300ms);
    auto info = xwininfo(shelf_->panel().winId());
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->viewable) << "the shelf stays on every desktop";
    (void)runProgram("xdotool", { "set_desktop", "0" });
}

// A click on the count bar folds the stack into the bar, and the next one unfolds it.
TEST_F(ShelfX11Test, BarClickFoldsAndUnfolds)
{
    ScreenshotShelfController& shelf = makeShelf(QStringLiteral("bottomRight"), true);
    shelf.syncTiles(threeTiles(), true);
    ASSERT_TRUE(exposed(shelf.panel()));
    auto clickBar = [&] {
        const QPoint centre
            = shelf.panel().geometry().topLeft() + shelf.root().bar->geometry().topLeft() + QPoint(40, 18);
        return runProgram(
            "xdotool", { "mousemove", std::to_string(centre.x()), std::to_string(centre.y()), "click", "1" });
    };
    ASSERT_TRUE(clickBar());
    ASSERT_TRUE(waitUntil(
        [&] {
            clock_.advance(10ms);
            return shelf.panel().geometry().height() == 38;
        },
        5s));
    EXPECT_TRUE(shelf.isCollapsed());
    auto info = xwininfo(shelf.panel().winId());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frame, QRect(screenSize_.width() - 200, screenSize_.height() - 40 - 12 - 38, 200, 38));
    ASSERT_TRUE(clickBar());
    ASSERT_TRUE(waitUntil(
        [&] {
            clock_.advance(10ms);
            return shelf.panel().geometry().height() == 466;
        },
        5s));
    EXPECT_FALSE(shelf.isCollapsed());
}

// For a look, light and dark: three tiles, the folded bar, a fold halfway and the stack's
// countdown on the bar.
TEST_F(ShelfX11Test, ShelfScreenshots)
{
    // Away from the corner, where an earlier case may have left the pointer: on the stack it
    // would hold the countdown pictured below.
    (void)runProgram("xdotool", { "mousemove", "400", "300" });
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        QWidget desk(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        desk.setAutoFillBackground(true);
        QPalette palette = desk.palette();
        palette.setColor(QPalette::Window,
            std::string_view(appearance) == "dark" ? QColor(58, 64, 78) : QColor(214, 222, 232));
        desk.setPalette(palette);
        desk.setGeometry(QRect(QPoint(), screenSize_));
        desk.show();
        ASSERT_TRUE(exposed(desk));
        const QString suffix = QStringLiteral("-") + QString::fromLatin1(appearance);
        ScreenshotShelfController& shelf = makeShelf(QStringLiteral("bottomRight"), false);
        shelf.syncTiles(threeTiles(), true);
        clock_.advance(500ms);
        ASSERT_TRUE(exposed(shelf.panel()));
        save(shelf.panel(), QStringLiteral("shelf-three-tiles") + suffix);

        shelf.setCollapsed(true);
        clock_.advance(150ms);
        waitUntil([] { return false; }, 50ms);
        save(shelf.panel(), QStringLiteral("shelf-mid-fold") + suffix);
        clock_.advance(400ms);
        waitUntil([] { return false; }, 50ms);
        save(shelf.panel(), QStringLiteral("shelf-folded") + suffix);

        // Unfolded again the stack counts down as one: its seconds show on the bar.
        shelf.setCollapsed(false);
        clock_.advance(500ms);
        double now = 100.0;
        for (int tick = 0; tick < 24; ++tick) {
            clock_.advance(250ms);
            now += 0.25;
            shelf.tick(false, {}, now);
        }
        ASSERT_TRUE(shelf.barState().seconds);
        waitUntil([] { return false; }, 50ms);
        save(shelf.panel(), QStringLiteral("shelf-countdown") + suffix);
        auto* bar = qobject_cast<ScreenshotShelfBar*>(shelf.root().bar.data());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->shownTitle(), QStringLiteral("Recent Screenshots"))
            << "the countdown does not cut the title";

        // The stack retires into the dock: the bar fades where it stands while the handle fades
        // in at the edge; resting on it slides the tab out.
        retireIntoDock(shelf);
        ScreenshotShelfDockController& dock = shelf.dock();
        ASSERT_TRUE(exposed(dock.panel()));
        const QRect band(screenSize_.width() - 240, dock.panel().y() - 30, 240, 96);
        clock_.advance(100ms);
        save(dock.panel(), QStringLiteral("dock-mid-retire") + suffix, band);
        clock_.advance(300ms);
        save(dock.panel(), QStringLiteral("dock-handle") + suffix, band);
        dock.setOpen(true);
        clock_.advance(400ms);
        save(dock.panel(), QStringLiteral("dock-tab") + suffix, band);
        shelf.setCollapsed(false);
    }
    applyAppAppearance("light");
}

// With a compositor the panels blend: the stack's soft fold edge shows over the desk, and the
// dock's tab is drawn see-through at its rounded corners.
// For a look: the bar in German, the longest language, holding 999 previews, folded and
// unfolded, with and without the countdown, light and dark, at 1x and 2x; the title stays
// whole in each.
TEST_F(ShelfX11Test, TheBarInGermanAtBothScales)
{
    installLocalizer({ .lookup = [](std::string_view key) { return translate(AppLanguage::german, key); },
        .byteCount = englishByteCount,
        .countedLookup = nullptr });
    const QString folderName = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
    QDir().mkpath(folderName);
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        const QColor desk
            = std::string_view(appearance) == "dark" ? QColor(58, 64, 78) : QColor(214, 222, 232);
        for (const double ratio : { 1.0, 2.0 }) {
            const std::vector<ScreenshotShelfBarState> states {
                { 999, std::nullopt, true, false },
                { 999, std::nullopt, false, false },
                { 999, 10, false, false },
                { 999, 10, true, false },
            };
            QImage sheet((QSizeF(172 + 16, static_cast<double>(states.size()) * 44 + 8) * ratio).toSize(),
                QImage::Format_ARGB32_Premultiplied);
            sheet.setDevicePixelRatio(ratio);
            sheet.fill(desk);
            for (std::size_t index = 0; index < states.size(); ++index) {
                ScreenshotShelfBar bar;
                bar.resize(ScreenshotShelfRoot::barWidth, static_cast<int>(ScreenshotShelfRoot::barHeight));
                bar.setState(states[index]);
                QPainter painter(&sheet);
                bar.render(&painter, QPoint(8, 8 + static_cast<int>(index) * 44));
                painter.end();
                EXPECT_EQ(bar.shownTitle().toStdString(), "Letzte Bildschirmfotos") << index;
            }
            EXPECT_TRUE(sheet.save(folderName + QStringLiteral("/shelf-bar-german-")
                + QString::fromLatin1(appearance) + QStringLiteral("-")
                + QString::number(static_cast<int>(ratio)) + QStringLiteral("x.png")));
        }
    }
    applyAppAppearance("light");
    installLocalizer({});
}

TEST_F(ShelfX11Test, UnderACompositorThePanelsBlend)
{
    QProcess compositor;
    const std::unique_ptr<QWidget> desk = deskUnderCompositor(compositor, QColor(214, 222, 232));
    if (!desk) {
        GTEST_SKIP() << "xcompmgr is not installed";
    }
    ScreenshotShelfController& shelf = makeShelf(QStringLiteral("bottomLeft"), false, true);
    shelf.syncTiles(threeTiles(), true);
    clock_.advance(500ms);
    ASSERT_TRUE(exposed(shelf.panel()));
    save(shelf.panel(), QStringLiteral("shelf-composited-three-tiles"),
        shelf.panel().geometry().adjusted(0, -20, 20, 20));
    shelf.setCollapsed(true);
    clock_.advance(160ms);
    ASSERT_TRUE(shelf.root().showsStackPicture());
    save(shelf.panel(), QStringLiteral("shelf-composited-mid-fold"),
        shelf.panel().geometry().adjusted(0, -20, 20, 20));
    clock_.advance(400ms);
    retireIntoDock(shelf);
    ScreenshotShelfDockController& dock = shelf.dock();
    ASSERT_TRUE(exposed(dock.panel()));
    clock_.advance(400ms);
    dock.setOpen(true);
    clock_.advance(400ms);
    const QRect band(0, dock.panel().y() - 30, 240, 96);
    save(dock.panel(), QStringLiteral("dock-composited-tab"), band);
    // Outside the tab's rounded corner the desk shows through.
    waitUntil([] { return false; }, 200ms);
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, dock.panel().x(), dock.panel().y(), dock.panel().width(), 36)
                            .toImage();
    EXPECT_EQ(QColor(shot.pixel(shot.width() - 1, 0)), QColor(214, 222, 232));
    shelf_.reset();
    compositor.terminate();
    compositor.waitForFinished(5000);
}

// The dock of a retired stack on the real server: override-redirect against the right edge of
// the work area beside the bar it stands for; the pointer resting on it opens the tab, a click
// on the tab brings the stack back, and a drag to the other edge is stored for the display.
TEST_F(ShelfX11Test, TheDockOpensOnHoverExpandsOnClickAndMovesByDrag)
{
    ScreenshotShelfController& shelf = makeShelf(QStringLiteral("bottomRight"), true);
    shelf.syncTiles(threeTiles(), true);
    ASSERT_TRUE(exposed(shelf.panel()));
    (void)runProgram("xdotool", { "mousemove", "400", "300" });
    retireIntoDock(shelf);
    ASSERT_TRUE(shelf.isRetired());
    ScreenshotShelfDockController& dock = shelf.dock();
    ASSERT_TRUE(exposed(dock.panel()));
    const int w = screenSize_.width();
    const int h = screenSize_.height();
    auto info = xwininfo(dock.panel().winId());
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->overrideRedirect);
    EXPECT_EQ(info->frame, QRect(w - 10, h - 40 - 12 - 36, 10, 36)) << "beside the folded bar";
    EXPECT_EQ(dock.state().count(), 3);

    auto pointAt = [](QPoint point) {
        return runProgram("xdotool", { "mousemove", std::to_string(point.x()), std::to_string(point.y()) });
    };
    ASSERT_TRUE(pointAt(QPoint(w - 4, h - 40 - 12 - 18)));
    ASSERT_TRUE(waitUntil(
        [&] {
            clock_.advance(10ms);
            return dock.isOpen();
        },
        5s));
    ASSERT_TRUE(waitUntil([&] { return dock.panel().width() == 192; }, 5s));
    ASSERT_TRUE(runProgram(
        "xdotool", { "mousemove", std::to_string(w - 100), std::to_string(h - 40 - 12 - 18), "click", "1" }));
    ASSERT_TRUE(waitUntil([&] { return !shelf.isCollapsed(); }, 5s));
    EXPECT_FALSE(dock.panel().isVisible());

    (void)pointAt(QPoint(400, 300));
    retireIntoDock(shelf);
    ASSERT_TRUE(exposed(dock.panel()));
    ASSERT_TRUE(runProgram("xdotool",
        { "mousemove", std::to_string(w - 4), std::to_string(h - 40 - 12 - 18), "mousedown", "1", "mousemove",
            std::to_string(w - 300), "400", "mousemove", "200", "400", "mouseup", "1" }));
    ASSERT_TRUE(
        waitUntil([&] { return settings_.optionalData("screenshot.shelfDockPlacements").has_value(); }, 5s));
    const auto stored = nlohmann::json::parse(*settings_.optionalData("screenshot.shelfDockPlacements"));
    const std::string display = std::to_string(display_.displayID);
    ASSERT_TRUE(stored.contains(display));
    EXPECT_TRUE(stored[display]["isLeft"].get<bool>());
    EXPECT_TRUE(waitUntil([&] { return dock.panel().geometry().left() == 0; }, 5s));
    EXPECT_FALSE(shelf.isRetired() && !dock.panel().isVisible());
}

// A 15-second setting on the real display: an untouched tile fades out after its 15 seconds.
TEST_F(ShelfX11Test, AFifteenSecondSettingExpiresATile)
{
    (void)settings_.setInteger(screenshotSettings::previewAutoHideSeconds, 15);
    ScreenshotShelfController& shelf = makeShelf(QStringLiteral("bottomRight"), true);
    (void)runProgram("xdotool", { "mousemove", "400", "300" });
    auto tiles = threeTiles();
    shelf.syncTiles({ tiles.front() }, true);
    ASSERT_TRUE(exposed(shelf.panel()));
    double now = 10.0;
    auto tickFor = [&](double seconds) {
        for (int tick = 0; tick < static_cast<int>(seconds * 4); ++tick) {
            clock_.advance(250ms);
            now += 0.25;
            shelf.tick(false, {}, now);
        }
    };
    tickFor(14.5);
    EXPECT_FALSE(shelf.lifetime().hidden.contains(tiles.front()->shelfID()));
    tickFor(1.0);
    EXPECT_TRUE(shelf.lifetime().hidden.contains(tiles.front()->shelfID()));
    clock_.advance(500ms);
    EXPECT_TRUE(shelf.isCollapsed() || shelf.tiles().empty()) << "the last tile folds the stack away";
}

// What the screen shows: read the way the screenshot side reads it, as the root window's own
// image shows translucent windows black.
QImage screenArea(const QRect& area)
{
    platform::X11ScreenGrabber grabber;
    platform::X11Screens screens;
    auto image = grabber.grab(platform::ContentFilter::display(screens.displays().at(0).displayID), {});
    return image ? image->copy(area) : QImage();
}

int channelDistance(QColor a, QColor b)
{
    return std::max(
        { std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()) });
}

// Where a tile's own colour shows: its centre, above the control bar, on the screen.
QPoint centreOf(ScreenshotPreviewController& tile)
{
    QWidget& content = tile.shelfContent();
    return content.mapToGlobal(content.rect().center() - QPoint(0, 12));
}

// Renders as the editor does, then hands the picture over as a capture read from the X server
// holds it: RGB pixels whose fourth byte is 0.
class ServerPixelsRenderer final : public EditorRenderer {
public:
    void render(std::shared_ptr<const EditorRenderRequest> request, std::stop_token stop, Done done) override
    {
        renderer_.render(std::move(request), stop, [done = std::move(done)](EditorRenderOutcome outcome) {
            if (outcome && !outcome->output.isNull()) {
                QImage server = outcome->output.convertToFormat(QImage::Format_RGB32);
                for (int y = 0; y < server.height(); ++y) {
                    auto* line = reinterpret_cast<std::uint32_t*>(server.scanLine(y));
                    std::transform(line, line + server.width(), line,
                        [](std::uint32_t pixel) { return pixel & 0x00ffffffu; });
                }
                outcome->output = server;
            }
            done(std::move(outcome));
        });
    }
    void analyze(Analysis work) override { renderer_.analyze(std::move(work)); }

private:
    ThreadPoolEditorRenderer renderer_;
};

// A capture's real tile with the editor state behind it.
struct Shot {
    std::unique_ptr<ScreenshotEditorState> state;
    std::unique_ptr<ScreenshotPreviewController> tile;
};

// Three captures' real tiles, a solid colour each, stacked in the bottom right corner as the
// workspace makes them, with their pictures scaled off the main thread; `ready` once every
// tile has its picture. With `serverPixels`, small captures (their pictures used as they are)
// with the X server's pixels.
class RealStack {
public:
    RealStack(ShelfX11Test& test, bool translucent, bool serverPixels = false)
    {
        EditorRenderer& renderer = serverPixels ? static_cast<EditorRenderer&>(serverRenderer)
                                                : static_cast<EditorRenderer&>(this->renderer);
        for (const ShotColor colour : { ShotColor { 0.85, 0.2, 0.2, 1 }, ShotColor { 0.1, 0.6, 0.3, 1 },
                 ShotColor { 0.2, 0.35, 0.9, 1 } }) {
            ScreenshotDocument document;
            document.canvasSize = serverPixels ? QSizeF(380, 300) : QSizeF(800, 500);
            document.background.kind = ShotBackground::Kind::solid;
            document.background.color = colour;
            Shot shot;
            shot.state = std::make_unique<ScreenshotEditorState>(document,
                ScreenshotEditorState::Services {
                    .scheduler = test.clock(), .mainThread = mainThread, .renderer = renderer });
            shot.state->commitDocumentEdit(
                [](ScreenshotDocument& edited) { edited.title = QStringLiteral("Shot"); });
            ScreenshotPreviewEnvironment environment;
            environment.drag.clock = &test.clock();
            environment.drag.mainThread = &mainThread;
            environment.drag.background
                = [](std::function<void()> work) { QThreadPool::globalInstance()->start(std::move(work)); };
            environment.drag.folder = std::make_shared<ShotDragFolder>(folder.path());
            environment.drag.render = [](const ScreenshotDocument&, std::stop_token) {
                return std::expected<QByteArray, ShotPayloadFailure>(QByteArray("png"));
            };
            environment.drag.reduceMotion = [] { return false; };
            environment.focus = &focus;
            shot.tile = std::make_unique<ScreenshotPreviewController>(
                *shot.state, host, std::move(environment), 0, QStringLiteral("bottomRight"));
            shots.push_back(std::move(shot));
        }
        ScreenshotShelfEnvironment environment = test.shelfEnvironment(translucent);
        environment.focus = &focus;
        shelf = std::make_unique<ScreenshotShelfController>(
            environment, test.display(), QStringLiteral("bottomRight"));
        std::vector<ScreenshotShelfTile*> list;
        for (Shot& shot : shots) {
            list.push_back(shot.tile.get());
        }
        shelf->syncTiles(list, false);
        ready = test.exposed(shelf->panel())
            && waitUntil(
                [&] {
                    test.clock().advance(20ms);
                    return std::ranges::all_of(shots, [](const Shot& shot) { return shot.tile->hasImage(); });
                },
                10s);
        test.clock().advance(1s);
    }

    ~RealStack()
    {
        shelf.reset();
        for (Shot& shot : shots) {
            shot.tile->tearDown();
        }
    }

    // The colour each tile's centre shows at rest, once the pictures are in: each far from
    // `plain`, what shows where a tile has no picture. The panel's area as it was read goes to
    // `screen`.
    std::vector<QColor> restingColours(QColor plain, QImage* screen = nullptr)
    {
        const QRect area = shelf->panel().geometry();
        QImage resting;
        std::vector<QColor> colours;
        EXPECT_TRUE(waitUntil(
            [&] {
                resting = screenArea(area);
                colours.clear();
                for (Shot& shot : shots) {
                    const QPoint centre = centreOf(*shot.tile) - area.topLeft();
                    colours.push_back(resting.isNull() ? QColor() : QColor(resting.pixel(centre)));
                }
                return !resting.isNull() && std::ranges::all_of(colours, [&](QColor colour) {
                    return channelDistance(colour, plain) > 60;
                });
            },
            10s))
            << "the tiles show their pictures";
        if (screen != nullptr) {
            *screen = resting;
        }
        return colours;
    }

    bool ready = false;
    testing::TemporaryDirectory folder;
    platform::QtMainThread mainThread;
    ThreadPoolEditorRenderer renderer;
    ServerPixelsRenderer serverRenderer;
    platform::X11PanelFocus focus;
    testing::PreviewHostRecorder host;
    std::vector<Shot> shots;
    std::unique_ptr<ScreenshotShelfController> shelf;
};

// Real tiles of one colour each over a desk of another, under a compositor: a tile fading out
// as it expires is its own picture seen through onto the desk, and the picture the stack is
// drawn from once it moves (a fold) is the stack as it rested, tile by tile. Qt draws a
// graphics effect inside another effect, or inside a picture of its widget, from the wrong
// place: the card came out grey with slivers of the picture at its edges and dark controls.
TEST_F(ShelfX11Test, AFadingOrMovingTileKeepsItsPicture)
{
    QProcess compositor;
    const QColor deskColour(214, 222, 232);
    const std::unique_ptr<QWidget> desk = deskUnderCompositor(compositor, deskColour);
    if (!desk) {
        GTEST_SKIP() << "xcompmgr is not installed";
    }
    (void)runProgram("xdotool", { "mousemove", "400", "300" });

    RealStack stack(*this, true);
    ASSERT_TRUE(stack.ready);
    std::vector<Shot>& shots = stack.shots;
    std::unique_ptr<ScreenshotShelfController>& shelf = stack.shelf;
    const QRect stackArea = shelf->panel().geometry();
    QImage resting;
    std::vector<QColor> restingColours = stack.restingColours(deskColour, &resting);
    ASSERT_EQ(restingColours.size(), shots.size());
    const QString folderName = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
    QDir().mkpath(folderName);
    EXPECT_TRUE(resting.save(folderName + QStringLiteral("/shelf-real-tiles-resting.png")));

    // The oldest tile expires alone (the others are held) and fades over the desk.
    ScreenshotPreviewController& leaving = *shots.back().tile;
    std::set<base::Uuid> held;
    for (std::size_t index = 0; index + 1 < shots.size(); ++index) {
        held.insert(shots[index].tile->shelfID());
    }
    double now = 10.0;
    for (int tick = 0; tick < 80 && !shelf->lifetime().hidden.contains(leaving.shelfID()); ++tick) {
        clock_.advance(250ms);
        now += 0.25;
        shelf->tick(false, held, now);
    }
    ASSERT_TRUE(shelf->lifetime().hidden.contains(leaving.shelfID()));
    clock_.advance(120ms);
    const double opacity = shelf->presentedTileOpacity(leaving.shelfID());
    ASSERT_GT(opacity, 0.2);
    ASSERT_LT(opacity, 0.9);
    const QPoint centre = centreOf(leaving);
    const QColor picture = restingColours.back();
    const QColor blend(qRound(opacity * picture.red() + (1 - opacity) * deskColour.red()),
        qRound(opacity * picture.green() + (1 - opacity) * deskColour.green()),
        qRound(opacity * picture.blue() + (1 - opacity) * deskColour.blue()));
    // The tile's clock stands still, so its opacity does too; a compositor behind on a busy
    // machine may still show an earlier, more opaque frame, so the screen is read until it
    // shows this one. A tile that lost its picture never comes near the blend.
    QImage fading;
    QColor seen;
    waitUntil(
        [&] {
            fading = screenArea(stackArea);
            seen = QColor(fading.pixel(centre - stackArea.topLeft()));
            return channelDistance(seen, blend) <= 16;
        },
        5s);
    EXPECT_TRUE(fading.save(folderName + QStringLiteral("/shelf-tile-mid-expiry.png")));
    EXPECT_LE(channelDistance(seen, blend), 16)
        << "seen " << seen.name().toStdString() << ", the picture at " << opacity << " over the desk is "
        << blend.name().toStdString();

    // The first frame of a fold draws the stack from its pictures, still where it rested: the
    // two tiles left (the second one down the stack, where a picture came out wrong). The
    // stack closes up once the expired tile is gone; on a busy machine the compositor may show
    // it moving for a while, so the screen is read until each tile shows its picture where it
    // rests now.
    clock_.advance(1s);
    const auto showsEachPicture = [&](const QImage& shown) {
        for (std::size_t index = 0; index + 1 < shots.size(); ++index) {
            const QPoint centre = centreOf(*shots[index].tile) - stackArea.topLeft();
            if (channelDistance(QColor(shown.pixel(centre)), restingColours[index]) > 12) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(waitUntil([&] { return showsEachPicture(screenArea(stackArea)); }, 10s))
        << "the tiles left rest with their pictures";
    shelf->setCollapsed(true);
    ASSERT_TRUE(shelf->root().showsStackPicture());
    // The fold's clock stands still at its first frame, so what the screen shows settles there;
    // a picture drawn wrong never shows the tile's colours.
    QImage folding;
    waitUntil(
        [&] {
            folding = screenArea(stackArea);
            return showsEachPicture(folding);
        },
        5s);
    EXPECT_TRUE(folding.save(folderName + QStringLiteral("/shelf-stack-picture-first-frame.png")));
    for (std::size_t index = 0; index + 1 < shots.size(); ++index) {
        const QPoint centre = centreOf(*shots[index].tile) - stackArea.topLeft();
        EXPECT_LE(channelDistance(QColor(folding.pixel(centre)), restingColours[index]), 12)
            << "tile " << index << " as the stack's picture";
    }

    compositor.terminate();
    compositor.waitForFinished(5000);
}

// Captures' real tiles left alone run out together, and the stack folds into its bar: the
// frames of that fold, from its first on, draw every tile with its picture wherever it shows.
// The pictures of captures small enough to be used as they are hold the X server's pixels, whose
// fourth byte is 0: drawn as they were, those tiles showed as plain cards in one of the two.
TEST_F(ShelfX11Test, AnExpiryFoldDrawsEveryTileWithItsPicture)
{
    const QColor deskColour(214, 222, 232);
    (void)runProgram("xdotool", { "mousemove", "400", "300" });
    RealStack stack(*this, false, true);
    ASSERT_TRUE(stack.ready);
    ScreenshotShelfController& shelf = *stack.shelf;
    const QRect area = shelf.panel().geometry();
    const std::vector<QColor> resting = stack.restingColours(deskColour);
    ASSERT_EQ(resting.size(), stack.shots.size());

    double now = 10.0;
    for (int tick = 0; tick < 80 && shelf.exitingIDs().empty(); ++tick) {
        clock_.advance(250ms);
        now += 0.25;
        shelf.tick(false, {}, now);
    }
    ASSERT_EQ(shelf.exitingIDs().size(), stack.shots.size()) << "the three ran out together";
    ASSERT_TRUE(shelf.isCollapsed()) << "the last tiles running out fold the stack";
    ASSERT_TRUE(shelf.root().showsStackPicture());

    // Frames at the fold's start and a little way in: each tile's centre, where it is drawn
    // clear of the fold's soft edge, shows the colour it showed at rest.
    const QString folderName = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
    QDir().mkpath(folderName);
    int frameNumber = 0;
    for (const auto step : { 0ms, 20ms, 20ms }) {
        clock_.advance(step);
        waitUntil([] { return false; }, 300ms);
        const QImage frame = screenArea(area);
        ASSERT_FALSE(frame.isNull());
        const auto& picture = shelf.root().stackPicture();
        ASSERT_EQ(picture.tiles.size(), stack.shots.size());
        const double boundary = shelf.root().foldBoundary();
        int checked = 0;
        for (std::size_t index = 0; index < stack.shots.size(); ++index) {
            QWidget& content = stack.shots[index].tile->shelfContent();
            const QPointF drawn = picture.tiles[index].at
                + QPointF(centreOf(*stack.shots[index].tile) - content.mapToGlobal(QPoint()));
            if (drawn.y() > boundary - ScreenshotShelfRoot::foldFeather - 2.0) {
                continue;
            }
            const QPoint onScreen = shelf.root().mapToGlobal(drawn.toPoint()) - area.topLeft();
            const QColor seen(frame.pixel(onScreen));
            ++checked;
            EXPECT_LE(channelDistance(seen, resting[index]), 12)
                << "tile " << index << " in frame " << frameNumber << ": seen " << seen.name().toStdString()
                << ", at rest " << resting[index].name().toStdString();
        }
        EXPECT_GT(checked, 0);
        EXPECT_TRUE(frame.save(folderName + QStringLiteral("/shelf-expiry-fold-")
            + QString::number(frameNumber++) + QStringLiteral(".png")));
    }
}

// The wheel's side buttons over a capture's real tile on the shelf: five clicks push it off the
// screen edge; a swipe begun on the tile goes on with the pointer off the panel, where X sends
// the wheel to another window and the desktop's raw scroll steps carry it; two clicks alone
// let the tile settle back. Each click is waited for, so the swipe's own clock (the shelf's
// manual one) sets the pace, never the machine's load.
TEST_F(ShelfX11Test, SideButtonClicksDismissARealTileAndASwipeGoesOnOffThePanel)
{
    struct Case {
        const char* name;
        int onTile;
        int offPanel;
        bool dismissed;
        const char* appearance;
    };
    const std::vector<Case> cases {
        { "five clicks on the tile", 5, 0, true, "light" },
        { "two on the tile, three off the panel", 2, 3, true, "light" },
        { "two on the tile, three off the panel, dark", 2, 3, true, "dark" },
        { "two clicks on the tile", 2, 0, false, "light" },
    };
    testing::TemporaryDirectory folder;
    platform::QtMainThread mainThread;
    ThreadPoolEditorRenderer renderer;
    platform::X11PanelFocus focus;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        applyAppAppearance(c.appearance);
        testing::PreviewHostRecorder host;
        ScreenshotDocument document;
        document.canvasSize = QSizeF(800, 500);
        document.background.kind = ShotBackground::Kind::gradient;
        ScreenshotEditorState state(document,
            ScreenshotEditorState::Services {
                .scheduler = clock_, .mainThread = mainThread, .renderer = renderer });
        state.commitDocumentEdit([](ScreenshotDocument& edited) { edited.title = QStringLiteral("Shot"); });
        ScreenshotPreviewEnvironment environment;
        environment.drag.clock = &clock_;
        environment.drag.mainThread = &mainThread;
        environment.drag.background = [](std::function<void()>) {};
        environment.drag.folder = std::make_shared<ShotDragFolder>(folder.path());
        environment.drag.reduceMotion = [] { return false; };
        environment.focus = &focus;
        ScreenshotPreviewController tile(
            state, host, std::move(environment), 0, QStringLiteral("bottomRight"));

        ScreenshotShelfEnvironment shelfEnvironment;
        shelfEnvironment.clock = &clock_;
        shelfEnvironment.settings = &settings_;
        shelfEnvironment.screens = &screens_;
        shelfEnvironment.focus = &focus;
        shelfEnvironment.reduceMotion = [] { return false; };
        // Made after the tile, so it lets go of it first however the case ends.
        auto shelf = std::make_unique<ScreenshotShelfController>(
            shelfEnvironment, display_, QStringLiteral("bottomRight"));
        shelf->syncTiles({ &tile }, true);
        ASSERT_TRUE(exposed(shelf->panel()));
        ASSERT_TRUE(waitUntil(
            [&] {
                clock_.advance(20ms);
                return tile.hasImage();
            },
            10s));
        clock_.advance(1s);
        QWidget& content = tile.shelfContent();
        const QPoint resting = content.pos();
        const QPoint centre = content.mapToGlobal(content.rect().center());
        ASSERT_TRUE(
            runProgram("xdotool", { "mousemove", std::to_string(centre.x()), std::to_string(centre.y()) }));
        waitUntil([] { return false; }, 200ms);

        // One notch, then its step on the tile waited for before the clock moves on.
        auto notch = [&] {
            const QPoint before = content.pos();
            if (!runProgram("xdotool", { "click", "7" })) {
                return false;
            }
            const bool moved = waitUntil([&] { return content.pos() != before || tile.exitPending(); }, 5s);
            clock_.advance(40ms);
            return moved;
        };
        for (int click = 0; click < c.onTile; ++click) {
            ASSERT_TRUE(notch()) << "click " << click << " on the tile moved nothing";
        }
        if (c.offPanel > 0) {
            save(shelf->panel(), QStringLiteral("shelf-edge-shade-") + QString::fromLatin1(c.appearance));
            ASSERT_TRUE(runProgram("xdotool", { "mousemove", "400", "300" }));
            for (int click = 0; click < c.offPanel; ++click) {
                ASSERT_TRUE(notch()) << "click " << click << " off the panel moved nothing";
            }
        }
        // The swipe ends when the wheel falls silent, and the tile settles or leaves.
        waitUntil(
            [&] {
                clock_.advance(50ms);
                return false;
            },
            1500ms);
        const bool dismissed = std::ranges::count(host.calls, std::string("dismissPreview Shot")) == 1;
        EXPECT_EQ(dismissed, c.dismissed);
        if (!c.dismissed) {
            EXPECT_EQ(content.pos(), resting) << "the tile settles back in its slot";
            EXPECT_FALSE(tile.isTracking());
        }
        shelf.reset();
        tile.tearDown();
    }
    applyAppAppearance("light");
}

} // namespace
} // namespace quillarbor
