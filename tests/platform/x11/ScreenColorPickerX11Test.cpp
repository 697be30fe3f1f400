#include "platform/x11/X11ScreenColorPicker.h"
#include "tests/support/CaptureDesktop.h"
#include "tests/support/DesktopApplication.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quillarbor::platform {
namespace {

using namespace capturetest;

#define SKIP_WITHOUT_DESKTOP()                                                                               \
    if (const auto reason = desktopSkipReason()) {                                                           \
        GTEST_SKIP() << *reason;                                                                             \
    }

constexpr ScreenColor red { 220, 30, 40 };
constexpr ScreenColor blue { 20, 60, 230 };
constexpr ScreenColor green { 30, 200, 90 };

QColor qcolor(ScreenColor color)
{
    return QColor(color.red, color.green, color.blue);
}

std::string describe(const std::optional<ScreenColor>& color)
{
    if (!color) {
        return "nothing";
    }
    return "rgb(" + std::to_string(color->red) + ", " + std::to_string(color->green) + ", "
        + std::to_string(color->blue) + ")";
}

// What a request's completion received, and how often it ran.
struct Answer {
    int calls = 0;
    std::optional<ScreenColor> color;

    ScreenColorPicker::Completion completion()
    {
        return [this](std::optional<ScreenColor> picked) {
            ++calls;
            color = picked;
        };
    }
};

bool windowExists(const PaintedWindows& windows, std::uint32_t window)
{
    xcb_connection_t* x = windows.connection().get();
    xcb_get_window_attributes_reply_t* reply
        = xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), nullptr);
    std::free(reply);
    return reply != nullptr;
}

QStringList moveTo(QPoint point)
{
    return { QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()) };
}

// Two override-redirect windows of known colours side by side, red at x 200…599 and blue at
// 600…999, both from y 300 to 599, on the private 3840 × 2160 desktop with openbox.
class ScreenColorPickerX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DESKTOP();
        left = windows.createMenu(QRect(200, 300, 400, 300), qcolor(red));
        right = windows.createMenu(QRect(600, 300, 400, 300), qcolor(blue));
        windows.map(left);
        windows.map(right);
        windows.sync();
        ASSERT_EQ(xdotool(moveTo(QPoint(1500, 1500))), 0);
    }

    void TearDown() override
    {
        for (const xcb_window_t window : { left, right }) {
            if (window != XCB_NONE) {
                windows.destroy(window);
            }
        }
        windows.sync();
    }

    // Starts a request and waits until the picker holds the keyboard and the pointer.
    bool startPicking(X11ScreenColorPicker& picker, Answer& answer)
    {
        picker.pick(answer.completion());
        if (!waitFor([&] { return answer.calls > 0 || !keyboardAndPointerFree(); })) {
            return false;
        }
        shown = picker.windows();
        return answer.calls == 0 && shown.size() == 2;
    }

    // The request has ended exactly once and left no grab and no window behind.
    void expectEnded(const X11ScreenColorPicker& picker, const Answer& answer)
    {
        EXPECT_TRUE(waitFor([&] { return answer.calls > 0; }));
        waitFor([] { return false; }, 100);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_FALSE(picker.isPicking());
        EXPECT_TRUE(keyboardAndPointerFree());
        for (const std::uint32_t window : shown) {
            EXPECT_FALSE(windowExists(windows, window)) << "window " << window << " is still there";
        }
    }

    PaintedWindows windows;
    xcb_window_t left = XCB_NONE;
    xcb_window_t right = XCB_NONE;
    std::vector<std::uint32_t> shown;
};

TEST_F(ScreenColorPickerX11Test, ClicksKeysAndCancelsEndTheRequestOnce)
{
    const QString returnKey = QStringLiteral("Return");
    const struct Case {
        const char* name;
        std::vector<QStringList> steps;
        std::optional<ScreenColor> expected;
    } cases[] = {
        { "primary click on red", { moveTo({ 300, 400 }), { QStringLiteral("click"), QStringLiteral("1") } },
            red },
        { "Return over blue", { moveTo({ 800, 400 }), { QStringLiteral("key"), returnKey } }, blue },
        // 599 is red's last column: one step right is blue.
        { "Right crosses the edge by one pixel",
            { moveTo({ 599, 400 }), { QStringLiteral("key"), QStringLiteral("Right") },
                { QStringLiteral("key"), returnKey } },
            blue },
        { "Shift+Left moves ten pixels",
            { moveTo({ 609, 400 }), { QStringLiteral("key"), QStringLiteral("shift+Left") },
                { QStringLiteral("key"), returnKey } },
            red },
        { "Down leaves the window for the desktop below",
            { moveTo({ 800, 599 }), { QStringLiteral("key"), QStringLiteral("Down") },
                { QStringLiteral("key"), QStringLiteral("Up") }, { QStringLiteral("key"), returnKey } },
            blue },
        { "Escape picks nothing",
            { moveTo({ 300, 400 }), { QStringLiteral("key"), QStringLiteral("Escape") } }, std::nullopt },
        { "secondary click picks nothing",
            { moveTo({ 300, 400 }), { QStringLiteral("click"), QStringLiteral("3") } }, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        X11ScreenColorPicker picker;
        Answer answer;
        ASSERT_TRUE(startPicking(picker, answer));
        for (const QStringList& step : c.steps) {
            ASSERT_EQ(xdotool(step), 0);
            // Each step's events reach the picker before the next one moves the pointer.
            waitFor([] { return false; }, 60);
        }
        expectEnded(picker, answer);
        EXPECT_EQ(answer.color, c.expected) << describe(answer.color);
    }
}

TEST_F(ScreenColorPickerX11Test, ScreensStayAsTheyWereWhenPickingStarted)
{
    X11ScreenColorPicker picker;
    Answer answer;
    ASSERT_TRUE(startPicking(picker, answer));
    // A window that appears afterwards under the pointer is not what the person saw.
    const xcb_window_t late = windows.createMenu(QRect(250, 350, 200, 200), qcolor(green));
    windows.map(late);
    windows.sync();
    ASSERT_EQ(xdotool(moveTo({ 300, 400 })), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    expectEnded(picker, answer);
    EXPECT_EQ(answer.color, red) << describe(answer.color);
    windows.destroy(late);
}

TEST_F(ScreenColorPickerX11Test, ASecondRequestGetsNothingWhileTheFirstGoesOn)
{
    X11ScreenColorPicker picker;
    Answer first;
    Answer second;
    ASSERT_TRUE(startPicking(picker, first));
    picker.pick(second.completion());
    // Never before pick() returns, so a caller's own state is settled when it runs.
    EXPECT_EQ(second.calls, 0);
    ASSERT_TRUE(waitFor([&] { return second.calls > 0; }));
    EXPECT_EQ(second.color, std::nullopt);
    EXPECT_TRUE(picker.isPicking());
    EXPECT_EQ(first.calls, 0);

    ASSERT_EQ(xdotool(moveTo({ 700, 500 })), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    expectEnded(picker, first);
    EXPECT_EQ(first.color, blue) << describe(first.color);
    EXPECT_EQ(second.calls, 1);

    // And the picker takes the next request as a new one.
    Answer third;
    ASSERT_TRUE(startPicking(picker, third));
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("Escape") }), 0);
    expectEnded(picker, third);
    EXPECT_EQ(third.color, std::nullopt);
}

TEST_F(ScreenColorPickerX11Test, KeyboardHeldByAnotherClientGivesNothing)
{
    // A client that holds the keyboard, as an open menu of another application does.
    xcb_connection_t* holder = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(holder), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(holder)).data->root;
    xcb_grab_keyboard_reply_t* held = xcb_grab_keyboard_reply(holder,
        xcb_grab_keyboard(holder, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->status, XCB_GRAB_STATUS_SUCCESS);
    std::free(held);

    X11ScreenColorPicker picker;
    Answer answer;
    picker.pick(answer.completion());
    ASSERT_TRUE(waitFor([&] { return answer.calls > 0; }));
    EXPECT_EQ(answer.color, std::nullopt);
    EXPECT_FALSE(picker.isPicking());
    // Its pointer grab, taken with the keyboard's, was let go as well.
    xcb_grab_pointer_reply_t* pointer = xcb_grab_pointer_reply(holder,
        xcb_grab_pointer(holder, 0, root, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC,
            XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->status, XCB_GRAB_STATUS_SUCCESS);
    std::free(pointer);
    xcb_disconnect(holder);

    waitFor([] { return false; }, 100);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(keyboardAndPointerFree());
}

TEST_F(ScreenColorPickerX11Test, GoingAwayMidRequestAnswersNothingAndLetsGo)
{
    auto picker = std::make_unique<X11ScreenColorPicker>();
    Answer answer;
    ASSERT_TRUE(startPicking(*picker, answer));
    picker.reset();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.color, std::nullopt);
    EXPECT_TRUE(keyboardAndPointerFree());
    for (const std::uint32_t window : shown) {
        EXPECT_FALSE(windowExists(windows, window));
    }
    waitFor([] { return false; }, 100);
    EXPECT_EQ(answer.calls, 1);
}

// The loupe over the edge between the two colours at scale 2, light and dark, under
// screenshots/screen-color-picker for a person to look at.
TEST_F(ScreenColorPickerX11Test, LoupePictures)
{
    const std::filesystem::path folder
        = std::filesystem::path(QUILLARBOR_SCREENSHOT_FOLDER) / "screen-color-picker";
    std::filesystem::create_directories(folder);
    for (const bool dark : { false, true }) {
        X11ScreenColorPicker picker({ .scale = 2, .dark = dark });
        Answer answer;
        ASSERT_TRUE(startPicking(picker, answer));
        ASSERT_EQ(xdotool(moveTo({ 597, 420 })), 0);
        waitFor([] { return false; }, 200);
        xcb_connection_t* x = windows.connection().get();
        xcb_get_geometry_reply_t* geometry
            = xcb_get_geometry_reply(x, xcb_get_geometry(x, shown.at(1)), nullptr);
        ASSERT_NE(geometry, nullptr);
        const QRect loupe(geometry->x, geometry->y, geometry->width, geometry->height);
        std::free(geometry);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = loupe.adjusted(-80, -80, 40, 40);
        const QImage picture
            = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        EXPECT_TRUE(picture.save(
            QString::fromStdString((folder / (dark ? "loupe-dark.png" : "loupe-light.png")).string())));
        // Below and right of the pointer, the pixel under it magnified at its centre, in a
        // light or dark frame.
        EXPECT_GT(loupe.left(), 597);
        EXPECT_GT(loupe.top(), 420);
        const QPoint origin = loupe.topLeft() - area.topLeft();
        const int cell = X11ScreenColorPicker::loupeZoom * 2;
        const QPoint centre = origin + QPoint(4 + 5 * cell + cell / 2, 4 + 5 * cell + cell / 2);
        EXPECT_EQ(picture.pixelColor(centre), qcolor(red));
        EXPECT_EQ(picture.pixelColor(centre + QPoint(cell, 0)), qcolor(red));
        EXPECT_EQ(picture.pixelColor(centre + QPoint(3 * cell, 0)), qcolor(blue));
        const QColor frame = picture.pixelColor(origin + QPoint(2, loupe.height() - 3));
        EXPECT_EQ(frame.lightness() < 128, dark);
        ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("Return") }), 0);
        expectEnded(picker, answer);
        EXPECT_EQ(answer.color, red) << describe(answer.color);
    }
}

} // namespace
} // namespace quillarbor::platform
