#include "platform/x11/X11WindowList.h"
#include "tests/support/ApplicationHistory.h"
#include "tests/support/CaptureDesktop.h"
#include "tests/support/DesktopApplication.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/StatusNotifierHost.h"
#include "tests/support/TemporaryDirectory.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace quillarbor {
namespace {

using platform::capturetest::clipboardData;
using platform::capturetest::DesktopApplication;
using platform::capturetest::PaintedWindows;
using platform::capturetest::waitFor;
using platform::capturetest::xdotool;

// The application's windows on screen now: number and frame (top-down points).
std::vector<std::pair<std::uint32_t, QRect>> applicationWindows(std::int32_t pid)
{
    std::vector<std::pair<std::uint32_t, QRect>> found;
    const auto windows = platform::X11WindowList().onScreenWindows();
    if (!windows) {
        return found;
    }
    for (const platform::WindowInfo& info : *windows) {
        if (info.ownerPID == pid && info.number && info.bounds) {
            found.emplace_back(*info.number, info.bounds->toRect());
        }
    }
    return found;
}

int move(QPoint at)
{
    return xdotool({ QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()) });
}

// The application as a user starts it, its appearance chosen, with a window to capture.
class ShelfEndToEndTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        if (auto reason = platform::capturetest::desktopSkipReason()) {
            GTEST_SKIP() << *reason;
        }
        target = windows.create(QRect(400, 300, 800, 500), QColor(40, 110, 200), "Target");
        windows.addPatch(target, QRect(100, 100, 200, 100), QColor(240, 220, 20));
        windows.map(target);
        ASSERT_TRUE(windows.waitManaged(target));
        const std::filesystem::path config = folder.path() / "config" / "Quillarbor";
        std::filesystem::create_directories(config);
        std::ofstream(config / "settings.json")
            << "{" << extraSettings << "\"appAppearance\": \"" << GetParam() << "\"}";
        ASSERT_TRUE(app.start(QStringLiteral(QUILLARBOR_APPLICATION_PATH), folder.path()))
            << app.output().toStdString();
    }
    void TearDown() override
    {
        app.stop();
        if (target) {
            windows.destroy(target);
            windows.sync();
        }
    }

    // The shelf: the application's 200-point-wide window in the bottom-right corner.
    std::optional<QRect> shelf() const
    {
        for (const auto& [number, frame] : applicationWindows(app.processID())) {
            if (frame.width() == 200 && frame.right() > 3600 && frame.bottom() > 1800) {
                return frame;
            }
        }
        return std::nullopt;
    }

    // The screen's pixels in `area` as the screenshot side reads them: the root window's own
    // image leaves the shelf's translucent windows black, which would pass for a still picture.
    static QImage grab(const QRect& area) { return platform::capturetest::screenArea(area); }

    // Whether the stack in `panel` shows its tiles: the captures' blue fills much of it, where
    // an empty panel lets the bare desktop through.
    static bool tilesShown(const QRect& panel)
    {
        const QImage shown = grab(panel);
        int blue = 0;
        for (int y = 0; y < shown.height(); y += 2) {
            for (int x = 0; x < shown.width(); x += 2) {
                const QColor colour = shown.pixelColor(x, y);
                blue += std::abs(colour.red() - 40) < 40 && std::abs(colour.green() - 110) < 40
                        && std::abs(colour.blue() - 200) < 40
                    ? 1
                    : 0;
            }
        }
        return blue * 4 > shown.width() * shown.height() / 5;
    }

    QString pictureFile(const QString& name) const
    {
        return QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER "/workspace/") + name + QStringLiteral("-")
            + QString::fromLatin1(GetParam()) + QStringLiteral(".png");
    }

    // The area once it stopped moving (the flight, a fade), saved for a look.
    void save(const QRect& area, const QString& name)
    {
        platform::capturetest::saveStillScreenArea(area, pictureFile(name));
    }

    // The area as it is now, mid-motion as it may be, saved for a look.
    void saveNow(const QRect& area, const QString& name)
    {
        platform::capturetest::saveScreenAreaNow(area, pictureFile(name));
    }

    // A region capture dragged from `from` to `to` with the capture shortcut, as a user makes one.
    ::testing::AssertionResult captureRegion(QPoint from, QPoint to)
    {
        if (move(from) != 0 || xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+s") }) != 0) {
            return ::testing::AssertionFailure() << "xdotool failed";
        }
        if (!app.overlayShown()) {
            return ::testing::AssertionFailure() << "no capture overlay";
        }
        const QPoint middle = (from + to) / 2;
        if (xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }) != 0 || move(middle) != 0
            || move(to) != 0 || xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }) != 0) {
            return ::testing::AssertionFailure() << "xdotool failed";
        }
        return ::testing::AssertionSuccess();
    }

    std::vector<ClipboardEntry> historyEntries() const
    {
        return platform::capturetest::applicationHistory(folder.path());
    }

    // Settings written before the launch beside the appearance, each followed by a comma.
    std::string extraSettings;
    quillarbor::testing::TemporaryDirectory folder;
    PaintedWindows windows;
    xcb_window_t target = 0;
    DesktopApplication app;
};

// A region capture lands on a tile in the corner; Space on the tile shows it large and Escape
// closes that again; the tile's close button takes it away while the record stays.
TEST_P(ShelfEndToEndTest, ACaptureShowsATileWithItsLargePreview)
{
    ASSERT_TRUE(captureRegion({ 450, 350 }, { 750, 550 }));
    ASSERT_TRUE(waitFor([&] { return !clipboardData(QStringLiteral("image/png")).isEmpty(); }, 30000));

    std::optional<QRect> panel;
    ASSERT_TRUE(waitFor([&] { return (panel = shelf()).has_value(); }, 30000))
        << "no tile showed" << app.output().toStdString();
    EXPECT_GE(panel->height(), 130);
    // The panel shows before its tile has flown in, and the card in flight is a window of its
    // own above the slot, which takes no press: a person points at the tile once it is there.
    ASSERT_TRUE(waitFor([&] { return app.output().contains("Capture handoff landed"); }, 10000))
        << "the tile never landed" << app.output().toStdString();
    ASSERT_TRUE(waitFor([&] { return tilesShown(*panel); }, 10000)) << "the landed tile is not drawn";
    // The first tile's slot: 8 points in, 4 down, 172 × 130.
    const QRect tile(panel->left() + 8, panel->top() + 4, 172, 130);
    // Over the tile its controls show.
    ASSERT_EQ(move(tile.center()), 0);
    save(panel->adjusted(-40, -40, 0, 0), QStringLiteral("shelf-tile"));

    // A press hands the tile the keyboard; Space opens the large preview over it.
    std::set<std::uint32_t> before;
    for (const auto& [number, frame] : applicationWindows(app.processID())) {
        before.insert(number);
    }
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    // The application takes the keyboard for the tile once it has read the press; a key sent
    // before that, as only a script sends it, would reach the window that had the focus.
    std::optional<std::uint32_t> shelfWindow;
    for (const auto& [number, frame] : applicationWindows(app.processID())) {
        if (frame == *panel) {
            shelfWindow = number;
        }
    }
    ASSERT_TRUE(shelfWindow);
    ASSERT_TRUE(waitFor([&] { return platform::capturetest::focusedWindow() == *shelfWindow; }, 10000))
        << "the press gave the tile no keyboard" << app.output().toStdString();
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("space") }), 0);
    std::optional<std::pair<std::uint32_t, QRect>> large;
    ASSERT_TRUE(waitFor(
        [&] {
            for (const auto& window : applicationWindows(app.processID())) {
                if (!before.contains(window.first) && window.second.width() >= 520) {
                    large = window;
                    return true;
                }
            }
            return false;
        },
        30000))
        << "Space opened no large preview" << app.output().toStdString();
    save(large->second, QStringLiteral("large-preview"));
    ASSERT_TRUE(waitFor([&] { return platform::capturetest::focusedWindow() == large->first; }, 10000));
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("Escape") }), 0);
    ASSERT_TRUE(waitFor(
        [&] {
            return std::ranges::none_of(applicationWindows(app.processID()),
                [&](const auto& window) { return window.first == large->first; });
        },
        30000))
        << "Escape left the large preview open";
    EXPECT_TRUE(shelf().has_value()) << "the tile stays";

    // The close button sits in the tile's top-right corner, shown while the pointer is over it.
    ASSERT_EQ(move(tile.topLeft() + QPoint(150, 21)), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    ASSERT_TRUE(waitFor([&] { return !shelf().has_value() || shelf()->height() < 130; }, 30000))
        << "the tile did not go";

    const std::vector<ClipboardEntry> entries = historyEntries();
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_TRUE(entries[0].screenshot.has_value());
    EXPECT_TRUE(entries[0].screenshot->isCapture);
}

// With the stack folded into its bar and an editor open, every capture still shows its tile: the
// stack unfolds for it, over the editor and with the editor minimised.
TEST_P(ShelfEndToEndTest, ACaptureWithAnEditorOpenShowsItsTile)
{
    ASSERT_TRUE(captureRegion({ 450, 350 }, { 750, 550 }));
    std::optional<QRect> panel;
    ASSERT_TRUE(waitFor([&] { return (panel = shelf()) && panel->height() == 182; }, 30000))
        << "no tile for the first capture" << app.output().toStdString();
    ASSERT_TRUE(waitFor([&] { return app.output().count("Capture handoff landed") == 1; }, 10000));
    // A click on the bar folds the stack into it, as the first tile's countdown does.
    ASSERT_EQ(move(QPoint(panel->left() + 48, panel->bottom() - 18)), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    ASSERT_TRUE(waitFor([&] { return (panel = shelf()) && panel->height() == 38; }, 10000))
        << "the bar did not fold the stack";

    std::set<std::uint32_t> before;
    for (const auto& [number, frame] : applicationWindows(app.processID())) {
        before.insert(number);
    }
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+e") }), 0);
    std::optional<std::pair<std::uint32_t, QRect>> editor;
    ASSERT_TRUE(waitFor(
        [&] {
            for (const auto& window : applicationWindows(app.processID())) {
                if (!before.contains(window.first) && window.second.width() >= 600) {
                    editor = window;
                    return true;
                }
            }
            return false;
        },
        30000))
        << "Super+Alt+E opened no editor" << app.output().toStdString();
    EXPECT_TRUE(waitFor([&] { return (panel = shelf()) && panel->height() == 38; }, 10000))
        << "the open editor keeps the stack folded";

    struct Step {
        const char* name;
        bool minimise;
    };
    int landed = 1;
    for (const Step& step : { Step { "editor shown", false }, Step { "editor minimised", true } }) {
        SCOPED_TRACE(step.name);
        if (step.minimise) {
            ASSERT_EQ(xdotool({ QStringLiteral("windowminimize"), QString::number(editor->first) }), 0);
            ASSERT_TRUE(waitFor(
                [&] {
                    return std::ranges::none_of(applicationWindows(app.processID()),
                        [&](const auto& window) { return window.first == editor->first; });
                },
                10000))
                << "the editor did not minimise";
            // Folded again by hand: the editor stays open behind its icon.
            ASSERT_EQ(move(QPoint(shelf()->left() + 48, shelf()->bottom() - 18)), 0);
            ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
            ASSERT_TRUE(waitFor([&] { return (panel = shelf()) && panel->height() == 38; }, 10000));
        }
        // The target window, beside the editor, which opens in the middle of the screen.
        ASSERT_TRUE(captureRegion({ 520, 400 }, { 900, 700 }));
        ++landed;
        ASSERT_TRUE(waitFor([&] { return app.output().count("Capture handoff landed") >= landed; }, 30000))
            << app.output().toStdString();
        // The new tile shows on its own; the folded ones stay counted in the bar.
        ASSERT_TRUE(waitFor([&] { return (panel = shelf()) && panel->height() == 182; }, 10000))
            << "the capture showed no tile; the panel is " << (shelf() ? shelf()->height() : 0) << " high";
        ASSERT_EQ(move(QPoint(500, 700)), 0);
        save(panel->adjusted(-40, -40, 0, 0), QStringLiteral("shelf-over-editor-") + QString::number(landed));
        EXPECT_TRUE(waitFor([&] { return tilesShown(*panel); }, 10000)) << "the tile shows no picture";
    }

    // The bar under the stack, in line with the tiles, for a look.
    save(QRect(panel->left() - 40, panel->bottom() - 80, 240, 100), QStringLiteral("shelf-bar-in-line"));
}

// A program that pastes right after the release, waiting on the clipboard as a paste target
// does, gets the capture's whole PNG: the very bytes the history keeps as its original.
TEST_P(ShelfEndToEndTest, APasteRightAfterTheReleaseGetsTheCapturesWholePng)
{
    platform::capturetest::ClipboardClient paster;
    ASSERT_TRUE(captureRegion({ 420, 320 }, { 1180, 780 }));
    const std::optional<QByteArray> png = paster.readWhenOffered(QStringLiteral("image/png"), 30000);
    ASSERT_TRUE(png.has_value()) << "no image/png read from the clipboard" << app.output().toStdString();
    QImage pasted;
    ASSERT_TRUE(pasted.loadFromData(*png, "PNG")) << png->size() << " bytes that are no PNG";
    EXPECT_GE(pasted.width(), 700);
    EXPECT_GE(pasted.height(), 400);

    std::vector<ClipboardEntry> entries;
    ASSERT_TRUE(waitFor([&] { return (entries = historyEntries()).size() == 1; }, 30000))
        << "the capture was not recorded" << app.output().toStdString();
    std::optional<std::string> original;
    for (const ClipboardItem& item : entries[0].items) {
        for (const ClipboardRepresentation& representation : item.representations) {
            if (representation.isOriginalRepresentation && representation.storagePath()) {
                original = representation.storagePath();
            }
        }
    }
    ASSERT_TRUE(original.has_value());
    std::ifstream file(*original, std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored.size(), static_cast<std::size_t>(png->size()));
    EXPECT_TRUE(stored == std::string_view(png->constData(), static_cast<std::size_t>(png->size())))
        << "the pasted PNG differs from the history's original";
}

INSTANTIATE_TEST_SUITE_P(Appearances, ShelfEndToEndTest, ::testing::Values("light", "dark"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The application with the shortest countdown the settings allow, on a private session bus
// whose panel hosts its tray item, so the tray menu can be read as the desktop's panel does.
class ShelfDockEndToEndTest : public ShelfEndToEndTest {
protected:
    void SetUp() override
    {
        // The first run only starts the private bus with this test again in it.
        if (!quillarbor::testing::insidePrivateSessionBus()) {
            return;
        }
        bus.emplace(QDBusConnection::sessionBus());
        ASSERT_TRUE(bus->isConnected());
        ASSERT_TRUE(watcher.serve(*bus));
        extraSettings = "\"screenshot.previewAutoHideSeconds\": 15, ";
        ShelfEndToEndTest::SetUp();
    }

    // The dock's handle: the application's window standing on the right screen edge, narrow
    // while closed and the tab's width once open.
    std::optional<QRect> dock(int width) const
    {
        for (const auto& [number, frame] : applicationWindows(app.processID())) {
            if (frame.width() == width && frame.right() == 3839 && frame.height() == 36) {
                return frame;
            }
        }
        return std::nullopt;
    }

    // The tray menu's row for the docked previews, as the panel reads it when it opens.
    bool trayMenuShows(const QString& label)
    {
        if (watcher.items.isEmpty()) {
            return false;
        }
        return quillarbor::testing::findLabel(
                   quillarbor::testing::trayMenuLayout(*bus, watcher.items.first()), label)
            != nullptr;
    }

    // Picks a row of the tray menu as the panel does when the user clicks it, opening the
    // submenu that holds it first; false when the row is not there or is greyed. Every opening
    // makes the menu again with new row ids, so the click follows the last reading at once.
    bool clickTrayRow(const QString& label)
    {
        if (watcher.items.isEmpty()) {
            return false;
        }
        const QString item = watcher.items.first();
        QDBusMessage menuProperty
            = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        menuProperty << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
        const QString menuPath = bus->call(menuProperty, QDBus::BlockWithGui, 5000)
                                     .arguments()
                                     .value(0)
                                     .value<QDBusVariant>()
                                     .variant()
                                     .value<QDBusObjectPath>()
                                     .path();
        if (menuPath.isEmpty()) {
            return false;
        }
        const auto call = [&](const QString& method, const QVariantList& arguments) {
            QDBusMessage message = QDBusMessage::createMethodCall(
                item, menuPath, QStringLiteral("com.canonical.dbusmenu"), method);
            message.setArguments(arguments);
            bus->call(message, QDBus::BlockWithGui, 5000);
        };
        quillarbor::testing::MenuNode layout = quillarbor::testing::trayMenuLayout(*bus, item);
        const quillarbor::testing::MenuNode* row = quillarbor::testing::findLabel(layout, label);
        if (!row) {
            // Some Qt versions export a submenu's rows only once it is opened.
            if (const auto* tools
                = quillarbor::testing::findLabel(layout, QStringLiteral("Screenshot Tools"))) {
                call(QStringLiteral("AboutToShow"), { tools->id });
                layout = quillarbor::testing::trayMenuLayout(*bus, item);
                row = quillarbor::testing::findLabel(layout, label);
            }
        }
        if (!row || !row->properties.value(QStringLiteral("enabled"), true).toBool()) {
            return false;
        }
        call(QStringLiteral("Event"),
            { row->id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u });
        return true;
    }

    std::optional<QDBusConnection> bus;
    quillarbor::testing::StatusNotifierWatcher watcher;
};

// Three captures stack in the corner; the count bar folds and unfolds them; left alone their
// 15 seconds run out, the stack folds into the bar and retires into a handle on the screen
// edge, which opens into its tab under the pointer, and the tray menu offers the three.
TEST_P(ShelfDockEndToEndTest, ThreeCapturesStackFoldAndRetireIntoTheDock)
{
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(std::chrono::seconds(300));
    const QPoint away(500, 700);
    int height = 0;
    const std::vector<std::pair<QPoint, QPoint>> regions {
        { { 450, 350 }, { 750, 550 } },
        { { 520, 400 }, { 900, 700 } },
        { { 600, 330 }, { 1100, 760 } },
    };
    for (const auto& [from, to] : regions) {
        ASSERT_TRUE(captureRegion(from, to));
        ASSERT_EQ(move(away), 0);
        ASSERT_TRUE(waitFor(
            [&] {
                const auto panel = shelf();
                return panel && panel->height() > height;
            },
            30000))
            << "no tile for the capture " << app.output().toStdString();
        height = shelf()->height();
    }
    std::optional<QRect> panel;
    ASSERT_TRUE(waitFor([&] { return (panel = shelf()) && panel->height() == 466; }, 10000))
        << "three tiles stand 466 high";
    const QRect around = panel->adjusted(-40, -40, 0, 0);
    // The pointer on the stack holds the countdowns while the pictures are taken.
    const QPoint bar(panel->left() + 48, panel->bottom() - 18);
    ASSERT_EQ(move(bar), 0);
    save(around, QStringLiteral("shelf-three-tiles"));

    // The bar's menu, over the stack.
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("3") }), 0);
    save(QRect(around.left() - 200, around.top(), around.width() + 200, 2160 - around.top()),
        QStringLiteral("shelf-bar-menu"));
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("Escape") }), 0);

    // A click on the bar folds the stack into it; the next brings it back.
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    saveNow(around, QStringLiteral("shelf-mid-fold"));
    ASSERT_TRUE(waitFor([&] { return (panel = shelf()) && panel->height() == 38; }, 10000))
        << "the click on the bar folded nothing";
    save(around, QStringLiteral("shelf-folded"));
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    ASSERT_TRUE(waitFor([&] { return (panel = shelf()) && panel->height() == 466; }, 10000))
        << "the second click left the stack folded";

    // Left alone the tiles count down, fade and the stack folds away.
    ASSERT_EQ(move(away), 0);
    const QRect stackArea(panel->left(), panel->top(), 200, panel->height());
    QImage steady;
    ASSERT_TRUE(waitFor(
        [&] {
            QImage previous = std::exchange(steady, grab(stackArea));
            return steady == previous;
        },
        10000));
    ASSERT_TRUE(waitFor([&] { return grab(stackArea) != steady; }, 30000)) << "no countdown showed";
    save(around, QStringLiteral("shelf-countdown"));
    // The last picture of the whole stack before it folds is the tiles fading out.
    QImage fading;
    ASSERT_TRUE(waitFor(
        [&] {
            QImage now = grab(around);
            const auto frame = shelf();
            if (frame && frame->height() == 466) {
                fading = std::move(now);
                return false;
            }
            return true;
        },
        30000))
        << "the tiles never expired";
    EXPECT_TRUE(fading.save(pictureFile(QStringLiteral("shelf-mid-expiry"))));

    std::optional<QRect> handle;
    ASSERT_TRUE(waitFor([&] { return (handle = dock(10)).has_value(); }, 40000))
        << "the stack did not retire into the dock";
    const QRect band(3840 - 240, handle->top() - 30, 240, 96);
    save(band, QStringLiteral("dock-handle"));
    EXPECT_TRUE(waitFor([&] { return trayMenuShows(QStringLiteral("Show Recent Screenshots (3)")); }, 10000))
        << "the tray menu does not offer the three docked previews";

    // The pointer resting on the handle slides the tab out; its menu offers the stack back.
    ASSERT_EQ(move(handle->center()), 0);
    std::optional<QRect> tab;
    ASSERT_TRUE(waitFor([&] { return (tab = dock(192)).has_value(); }, 10000)) << "the dock did not open";
    save(band, QStringLiteral("dock-tab"));
    ASSERT_EQ(move(tab->center()), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("3") }), 0);
    save(QRect(3840 - 480, band.top() - 120, 480, 300), QStringLiteral("dock-menu"));
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("Escape") }), 0);

    // A click on the tab brings the stack back; the dock and the tray's row go.
    ASSERT_EQ(move(handle->center()), 0);
    ASSERT_TRUE(waitFor([&] { return (tab = dock(192)).has_value(); }, 10000))
        << "the dock did not open again";
    ASSERT_EQ(move(tab->center()), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    EXPECT_TRUE(waitFor([&] { return (panel = shelf()) && panel->height() == 466; }, 10000))
        << "the tab did not expand the stack";
    EXPECT_TRUE(waitFor([&] { return tilesShown(*panel); }, 10000)) << "the stack came back empty";
    EXPECT_TRUE(waitFor([&] { return !dock(10) && !dock(192); }, 10000));
    EXPECT_TRUE(
        waitFor([&] { return !trayMenuShows(QStringLiteral("Show Recent Screenshots (3)")); }, 10000));

    // Left alone again the stack retires once more; each of the tray's two rows brings every
    // docked tile back, and the row counts as many as the dock held.
    for (const QString& row :
        { QStringLiteral("Show Recent Screenshots (3)"), QStringLiteral("Restore Screenshot Preview") }) {
        SCOPED_TRACE(row.toStdString());
        ASSERT_EQ(move(away), 0);
        ASSERT_TRUE(waitFor([&] { return dock(10).has_value(); }, 60000)) << "the stack did not retire again";
        ASSERT_TRUE(
            waitFor([&] { return trayMenuShows(QStringLiteral("Show Recent Screenshots (3)")); }, 10000));
        // A menu made again between its reading and the click drops the click, as it would a
        // user's; the panel opens it again.
        bool back = false;
        for (int attempt = 0; attempt < 4 && !back; ++attempt) {
            ASSERT_TRUE(clickTrayRow(row)) << "the row is missing or greyed";
            back = waitFor([&] { return (panel = shelf()) && panel->height() == 466; }, 5000);
        }
        EXPECT_TRUE(back) << "the row did not bring the three tiles back";
        EXPECT_TRUE(waitFor([&] { return tilesShown(*panel); }, 10000)) << "the stack came back empty";
        EXPECT_TRUE(waitFor([&] { return !dock(10) && !dock(192); }, 10000));
    }
    save(around, QStringLiteral("shelf-restored"));
    EXPECT_EQ(historyEntries().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Appearances, ShelfDockEndToEndTest, ::testing::Values("light", "dark"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace quillarbor
