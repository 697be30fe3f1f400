#include "app/history/HistoryDatabase.h"
#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/X11WindowList.h"
#include "tests/platform/capture/CaptureDesktop.h"
#include "tests/platform/capture/DesktopApplication.h"
#include "tests/support/TemporaryDirectory.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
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
        std::ofstream(config / "settings.json") << "{\"appAppearance\": \"" << GetParam() << "\"}";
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

    static QImage grab(const QRect& area)
    {
        platform::X11ScreenGrabber grabber;
        platform::X11Screens screens;
        auto image = grabber.grab(platform::ContentFilter::display(screens.displays().at(0).displayID), {});
        return image ? image->copy(area) : QImage();
    }

    // The area once it stopped moving (the flight, a fade), saved for a look.
    void save(const QRect& area, const QString& name)
    {
        QImage previous;
        QImage image;
        EXPECT_TRUE(waitFor(
            [&] {
                previous = std::exchange(image, grab(area));
                return !image.isNull() && image == previous;
            },
            10000))
            << name.toStdString() << " kept moving";
        const QString directory = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER) + QStringLiteral("/workspace");
        QDir().mkpath(directory);
        EXPECT_TRUE(image.save(directory + QStringLiteral("/") + name + QStringLiteral("-")
            + QString::fromLatin1(GetParam()) + QStringLiteral(".png")));
    }

    std::vector<ClipboardEntry> historyEntries() const
    {
        auto database = HistoryDatabase::open(folder.path() / "Support" / "Database" / "history.sqlite");
        if (!database) {
            return {};
        }
        auto loaded = database->loadEntries();
        return loaded ? *loaded : std::vector<ClipboardEntry> {};
    }

    quillarbor::testing::TemporaryDirectory folder;
    PaintedWindows windows;
    xcb_window_t target = 0;
    DesktopApplication app;
};

// A region capture lands on a tile in the corner; Space on the tile shows it large and Escape
// closes that again; the tile's close button takes it away while the record stays.
TEST_P(ShelfEndToEndTest, ACaptureShowsATileWithItsLargePreview)
{
    ASSERT_EQ(move({ 450, 350 }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+s") }), 0);
    ASSERT_TRUE(app.overlayShown());
    ASSERT_EQ(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }), 0);
    ASSERT_EQ(move({ 600, 450 }), 0);
    ASSERT_EQ(move({ 750, 550 }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }), 0);
    ASSERT_TRUE(waitFor([&] { return !clipboardData(QStringLiteral("image/png")).isEmpty(); }, 30000));

    std::optional<QRect> panel;
    ASSERT_TRUE(waitFor([&] { return (panel = shelf()).has_value(); }, 30000))
        << "no tile showed" << app.output().toStdString();
    EXPECT_GE(panel->height(), 130);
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
        << "Space opened no large preview";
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

INSTANTIATE_TEST_SUITE_P(Appearances, ShelfEndToEndTest, ::testing::Values("light", "dark"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace quillarbor
