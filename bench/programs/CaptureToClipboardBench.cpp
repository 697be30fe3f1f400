// A region capture to the clipboard in the real application, as a user makes one on a private
// 3840 x 2160 Xvfb display with openbox: the shortcut (Super+Alt+S), a drag over a 2000 x 1200
// area of a detailed window, and the release, sent through XTest; timed from the release to
// the clipboard offering the capture as image/png (its TARGETS, as another client asks them).
// Several programs given on the command line take turns (a build before a change beside one
// after it, in one run of the machine).
//
//   capture_to_clipboard_bench [--rounds N] [PROGRAM ...]
//       (defaults: 10 rounds, the quillarbor beside this build)

#include "base/ChildProcess.h"
#include "bench/programs/ProgramBench.h"
#include "platform/x11/X11WindowList.h"
#include "tests/support/BackgroundProgram.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/XvfbFixture.h"

#include <QPoint>
#include <QRect>

#include <fmt/format.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace quillarbor;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

constexpr QRect region(600, 400, 2000, 1200);

class Display {
public:
    Display() : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_) != 0) {
            return;
        }
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        clipboard_ = atom("CLIPBOARD");
        targets_ = atom("TARGETS");
        png_ = atom("image/png");
        property_ = atom("QUILLARBOR_BENCH_TARGETS");
        requestor_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, requestor_, screen_->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool usable() const { return screen_ != nullptr; }

    // A managed window of fine detail, as text and pictures on a desktop make one: something
    // for the capture to encode.
    void showDetailedWindow()
    {
        const xcb_window_t window = xcb_generate_id(connection_);
        xcb_create_window(connection_, screen_->root_depth, window, screen_->root, 0, 0,
            screen_->width_in_pixels, screen_->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            screen_->root_visual, 0, nullptr);
        xcb_map_window(connection_, window);
        const xcb_gcontext_t gc = xcb_generate_id(connection_);
        xcb_create_gc(connection_, gc, window, 0, nullptr);
        std::this_thread::sleep_for(500ms);
        constexpr int rows = 16;
        const int width = screen_->width_in_pixels;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * rows);
        for (int top = 0; top < screen_->height_in_pixels; top += rows) {
            for (int y = 0; y < rows; ++y) {
                for (int x = 0; x < width; ++x) {
                    const int row = top + y;
                    pixels[static_cast<std::size_t>(y * width + x)]
                        = ((x / 3 + row / 5) % 7 == 0 ? 0x202020u : 0xf4f4f0u) ^ ((x * row) & 0x0f0f0fu);
                }
            }
            xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc,
                static_cast<std::uint16_t>(width), rows, 0, static_cast<std::int16_t>(top), 0, 24,
                static_cast<std::uint32_t>(pixels.size() * sizeof(std::uint32_t)),
                reinterpret_cast<const std::uint8_t*>(pixels.data()));
        }
        roundTrip();
    }

    void move(QPoint to)
    {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen_->root,
            static_cast<std::int16_t>(to.x()), static_cast<std::int16_t>(to.y()), 0);
        roundTrip();
    }
    void button(bool down)
    {
        xcb_test_fake_input(connection_, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME,
            XCB_NONE, 0, 0, 0);
        roundTrip();
    }

    // Takes the clipboard, so that a capture's offer is seen as new.
    void takeClipboard()
    {
        xcb_set_selection_owner(connection_, requestor_, clipboard_, XCB_CURRENT_TIME);
        roundTrip();
    }

    // Whether another client owns the clipboard and lists image/png among its TARGETS.
    bool offersPng()
    {
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr);
        const bool other = owner != nullptr && owner->owner != XCB_NONE && owner->owner != requestor_;
        std::free(owner);
        if (!other) {
            return false;
        }
        xcb_convert_selection(connection_, requestor_, clipboard_, targets_, property_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
        const Clock::time_point asked = Clock::now();
        while (Clock::now() - asked < 2s) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (event == nullptr) {
                std::this_thread::sleep_for(200us);
                continue;
            }
            const bool answered = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
            const bool refused
                = answered && reinterpret_cast<xcb_selection_notify_event_t*>(event)->property == XCB_NONE;
            std::free(event);
            if (!answered) {
                continue;
            }
            if (refused) {
                return false;
            }
            xcb_get_property_reply_t* list = xcb_get_property_reply(connection_,
                xcb_get_property(connection_, 1, requestor_, property_, XCB_ATOM_ATOM, 0, 1024), nullptr);
            bool found = false;
            if (list != nullptr) {
                const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list));
                const int count = xcb_get_property_value_length(list) / 4;
                found = std::find(atoms, atoms + count, png_) != atoms + count;
            }
            std::free(list);
            return found;
        }
        return false;
    }

    void roundTrip()
    {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    }

    xcb_connection_t* connection_;
    const xcb_screen_t* screen_ = nullptr;
    xcb_window_t requestor_ = XCB_NONE;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    xcb_atom_t targets_ = XCB_ATOM_NONE;
    xcb_atom_t png_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
};

// The application's window over the whole screen: the capture overlay.
bool overlayShown(pid_t pid)
{
    const auto windows = platform::X11WindowList().onScreenWindows();
    return windows && std::ranges::any_of(*windows, [&](const platform::WindowInfo& info) {
        return info.ownerPID == pid && info.bounds == QRectF(0, 0, 3840, 2160);
    });
}

std::optional<std::vector<double>> runOnce(
    const fs::path& program, const fs::path& folder, Display& display, int rounds)
{
    bench::ProgramInstance instance(program, folder);
    const pid_t pid = instance.pid();
    std::optional<std::vector<double>> times;
    if (instance.waitUntilListening()) {
        std::this_thread::sleep_for(2s);
        std::vector<double> measured;
        for (int round = 0; round < rounds; ++round) {
            display.takeClipboard();
            display.move(region.topLeft());
            // The shortcut as xdotool sends it: it finds the keys of the modifiers in any map.
            base::ChildProcess shortcut;
            shortcut.program = "xdotool";
            shortcut.searchPath = true;
            shortcut.arguments = { "key", "super+alt+s" };
            if (auto sent = shortcut.run(); !sent || !sent->succeeded()) {
                std::cerr << "xdotool failed\n";
                break;
            }
            if (!bench::waitFor([&] { return overlayShown(pid); }, 20s, 5ms)) {
                std::cerr << "round " << round + 1 << ": no capture overlay\n";
                break;
            }
            // It takes the keyboard and pointer just after it shows.
            std::this_thread::sleep_for(300ms);
            display.button(true);
            display.move(region.center());
            display.move(region.bottomRight());
            display.button(false);
            const Clock::time_point released = Clock::now();
            if (!bench::waitFor([&] { return display.offersPng(); }, 20s, 5ms)) {
                std::cerr << "round " << round + 1 << ": no PNG on the clipboard\n";
                break;
            }
            measured.push_back(std::chrono::duration<double, std::milli>(Clock::now() - released).count());
            // The tile's arrival, the history's write and the stored file behind it.
            std::this_thread::sleep_for(2500ms);
        }
        if (static_cast<int>(measured.size()) == rounds) {
            times = measured;
        }
    }
    instance.end(times.has_value());
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 10;
    const std::vector<fs::path> programs = bench::programsToCompare(
        argc, argv, { { "--rounds", [&](int value) { rounds = std::max(1, value); } } });
    if (programs.empty()) {
        return 1;
    }
    testing::XvfbFixture xvfb("3840x2160x24");
    if (!xvfb.available()) {
        std::cerr << "Xvfb could not start: " << xvfb.problem() << "\n";
        return 1;
    }
    testing::TemporaryDirectory folder;
    const pid_t windowManager
        = testing::startBackgroundProgram({ "openbox", "--sm-disable" }, folder / "openbox.log", {}, false);
    std::this_thread::sleep_for(1500ms);
    Display display;
    if (!display.usable()) {
        std::cerr << "no X connection\n";
        return 1;
    }
    display.showDetailedWindow();

    std::cout << fmt::format("quillarbor on Xvfb 3840 x 2160 with openbox: a {} x {} region captured to the "
                             "clipboard, from the release to image/png offered, {} rounds, programs "
                             "taking turns; milliseconds\n",
        region.width(), region.height(), rounds);
    int status = 0;
    for (std::size_t index = 0; index < programs.size(); ++index) {
        std::optional<std::vector<double>> times
            = runOnce(programs[index], bench::programFolder(folder.path(), index), display, rounds);
        if (!times) {
            status = 1;
            continue;
        }
        std::vector<double> sorted = *times;
        std::ranges::sort(sorted);
        std::cout << fmt::format("{}\n  median {:.0f}, min {:.0f}, max {:.0f}\n", programs[index].string(),
            sorted[sorted.size() / 2], sorted.front(), sorted.back());
    }
    testing::endBackgroundProgram(windowManager, std::chrono::seconds(5));
    return status;
}
