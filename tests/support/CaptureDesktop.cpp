#include "tests/support/CaptureDesktop.h"

#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace quillarbor::platform::capturetest {

namespace {

std::optional<std::string>& skipReason()
{
    static std::optional<std::string> reason = std::string("the desktop is not set up");
    return reason;
}

bool& compositedFlag()
{
    static bool flag = false;
    return flag;
}

std::uint32_t pixelOf(QColor colour)
{
    return colour.rgb() & 0xffffffu;
}

} // namespace

std::optional<std::string> desktopSkipReason()
{
    return skipReason();
}

bool composited()
{
    return compositedFlag();
}

bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        QThread::msleep(5);
    }
}

bool keyboardAndPointerFree()
{
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    bool free = false;
    if (xcb_connection_has_error(x) == 0) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        xcb_grab_keyboard_reply_t* keyboard = xcb_grab_keyboard_reply(x,
            xcb_grab_keyboard(x, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
            nullptr);
        xcb_grab_pointer_reply_t* pointer = xcb_grab_pointer_reply(x,
            xcb_grab_pointer(x, 0, root, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC,
                XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
            nullptr);
        free = keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS && pointer
            && pointer->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(keyboard);
        std::free(pointer);
        xcb_ungrab_keyboard(x, XCB_CURRENT_TIME);
        xcb_ungrab_pointer(x, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    }
    xcb_disconnect(x);
    return free;
}

PaintedWindows::PaintedWindows() = default;
PaintedWindows::~PaintedWindows() = default;

xcb_window_t PaintedWindows::create(
    const QRect& rect, QColor colour, const std::string& name, std::optional<std::uint32_t> pid)
{
    xcb_connection_t* x = connection_.get();
    const xcb_window_t window = xcb_generate_id(x);
    const std::uint32_t values[] = { pixelOf(colour), XCB_EVENT_MASK_STRUCTURE_NOTIFY };
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, connection_.root(),
        static_cast<std::int16_t>(rect.x()), static_cast<std::int16_t>(rect.y()),
        static_cast<std::uint16_t>(rect.width()), static_cast<std::uint16_t>(rect.height()), 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    if (pid) {
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, connection_.atom("_NET_WM_PID"),
            XCB_ATOM_CARDINAL, 32, 1, &*pid);
    }
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, connection_.atom("_NET_WM_NAME"),
        connection_.atom("UTF8_STRING"), 8, static_cast<std::uint32_t>(name.size()), name.data());
    const char wmClass[] = "painted\0Painted";
    xcb_change_property(
        x, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof wmClass, wmClass);
    // Ask the window manager for the position we chose (USPosition).
    std::uint32_t hints[18] = {};
    hints[0] = 1 | 2; // USPosition | USSize
    hints[1] = static_cast<std::uint32_t>(rect.x());
    hints[2] = static_cast<std::uint32_t>(rect.y());
    hints[3] = static_cast<std::uint32_t>(rect.width());
    hints[4] = static_cast<std::uint32_t>(rect.height());
    xcb_change_property(
        x, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    xcb_flush(x);
    return window;
}

xcb_window_t PaintedWindows::createMenu(const QRect& rect, QColor colour)
{
    xcb_connection_t* x = connection_.get();
    const xcb_window_t window = xcb_generate_id(x);
    const std::uint32_t values[] = { pixelOf(colour), 1 };
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, connection_.root(),
        static_cast<std::int16_t>(rect.x()), static_cast<std::int16_t>(rect.y()),
        static_cast<std::uint16_t>(rect.width()), static_cast<std::uint16_t>(rect.height()), 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
        values);
    const xcb_atom_t type = connection_.atom("_NET_WM_WINDOW_TYPE_POPUP_MENU");
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, connection_.atom("_NET_WM_WINDOW_TYPE"),
        XCB_ATOM_ATOM, 32, 1, &type);
    xcb_flush(x);
    return window;
}

void PaintedWindows::addPatch(xcb_window_t parent, const QRect& rect, QColor colour)
{
    xcb_connection_t* x = connection_.get();
    const xcb_window_t window = xcb_generate_id(x);
    const std::uint32_t values[] = { pixelOf(colour) };
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, parent, static_cast<std::int16_t>(rect.x()),
        static_cast<std::int16_t>(rect.y()), static_cast<std::uint16_t>(rect.width()),
        static_cast<std::uint16_t>(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
        XCB_CW_BACK_PIXEL, values);
    xcb_map_window(x, window);
    xcb_flush(x);
}

void PaintedWindows::map(xcb_window_t window)
{
    xcb_map_window(connection_.get(), window);
    xcb_flush(connection_.get());
}

void PaintedWindows::raise(xcb_window_t window)
{
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection_.get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(connection_.get());
}

void PaintedWindows::destroy(xcb_window_t window)
{
    xcb_destroy_window(connection_.get(), window);
    xcb_flush(connection_.get());
}

bool PaintedWindows::waitManaged(xcb_window_t window)
{
    return waitFor([&] {
        const auto clients = connection_.cardinals(
            connection_.root(), connection_.atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
        if (std::find(clients.begin(), clients.end(), window) == clients.end()) {
            return false;
        }
        xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
            connection_.get(), xcb_get_window_attributes(connection_.get(), window), nullptr);
        const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return viewable;
    });
}

} // namespace quillarbor::platform::capturetest

namespace {

// Starts a desktop program on the private display; it ends with the test run.
std::unique_ptr<QProcess> startHelper(const QString& program, const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program, arguments);
    if (!process->waitForStarted(5000)) {
        return nullptr;
    }
    return process;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace quillarbor::platform::capturetest;
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    quillarbor::testing::XvfbFixture xvfb("3840x2160x24");
    std::unique_ptr<QApplication> application;
    std::unique_ptr<QProcess> windowManager;
    std::unique_ptr<QProcess> compositor;
    if (xvfb.available()) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        quillarbor::testing::startApplicationsWithoutTrayWait();
        application = std::make_unique<QApplication>(argc, argv);
        windowManager = startHelper(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
        const char* wantsCompositor = std::getenv("QUILLARBOR_TEST_COMPOSITOR");
        if (wantsCompositor && std::strcmp(wantsCompositor, "1") == 0) {
            compositor = startHelper(QStringLiteral("xcompmgr"), {});
            compositedFlag() = compositor != nullptr;
        }
        quillarbor::platform::XcbConnection x;
        // The window manager is ready once it manages a first window (it adopts one mapped
        // before its start as well); on a loaded machine its start-up takes a while.
        bool ready = false;
        // The probe's connection stays open for the whole run: the server hands a closed
        // connection's window ids to the next client, and the window manager would take a
        // test's first window for the probe it still remembers.
        static PaintedWindows probe;
        if (windowManager) {
            const xcb_window_t window = probe.create(QRect(0, 0, 50, 50), Qt::black, "probe");
            probe.map(window);
            ready = waitFor(
                [&] {
                    const auto clients
                        = x.cardinals(x.root(), x.atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
                    return std::find(clients.begin(), clients.end(), window) != clients.end();
                },
                60000);
            probe.destroy(window);
            probe.sync();
        }
        if (ready && compositor) {
            waitFor([] { return false; }, 300);
        }
        skipReason() = ready ? std::nullopt : std::optional<std::string>("openbox did not start");
    } else {
        skipReason() = xvfb.problem();
    }
    const int result = RUN_ALL_TESTS();
    for (auto* helper : { compositor.get(), windowManager.get() }) {
        if (helper) {
            helper->terminate();
            helper->waitForFinished(2000);
        }
    }
    application.reset();
    return result;
}
