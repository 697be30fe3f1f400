// A region capture to the clipboard in the real application, as a user makes one on a private
// Xvfb display with openbox, first a 1920 x 1080 one and then a 3840 x 2160 one: the shortcut
// (Super+Alt+S), a drag over an area of a detailed window (half the screen's width, 5/9 of its
// height), and the release, sent through XTest. Two times from the release: until another
// client sees the clipboard owned with image/png among its TARGETS, and until that client has
// read the whole PNG (asked for at once, as a paste target waiting on the selection does,
// through INCR when large). Several programs given on the command line take turns (a build
// before a change beside one after it, in one run of the machine). Targets: the clipboard owned
// within 50 ms of the release; the PNG read within 200 ms at 1080p and 450 ms at 4K; no growth
// from the first trials to the last.
//
//   capture_to_clipboard_bench [--rounds N] [PROGRAM ...]
//       (defaults: 8 rounds on each screen, the quillarbor beside this build)

#include "base/ChildProcess.h"
#include "bench/programs/BenchArguments.h"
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
#include <string_view>
#include <thread>
#include <vector>

using namespace quillarbor;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

struct Desktop {
    int width;
    int height;
    double readTargetMs;

    QRect region() const { return { width * 5 / 32, height * 5 / 27, width / 2, height * 5 / 9 }; }
    std::string screen() const { return fmt::format("{}x{}x24", width, height); }
};

constexpr Desktop desktops[] = { { 1920, 1080, 200 }, { 3840, 2160, 450 } };
constexpr double ownerTargetMs = 50;

bool isWholePng(std::string_view bytes)
{
    constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    constexpr std::string_view end("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return bytes.size() > signature.size() + end.size() && bytes.starts_with(signature)
        && bytes.ends_with(end);
}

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
        incr_ = atom("INCR");
        property_ = atom("QUILLARBOR_BENCH_TARGETS");
        pngProperty_ = atom("QUILLARBOR_BENCH_PNG");
        requestor_ = xcb_generate_id(connection_);
        // Property changes tell the INCR transfer's chunks.
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, requestor_, screen_->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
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

    // The next event, once every request for the clipboard this client took has been
    // refused: it holds nothing, and a client asking for it (the application's watcher) hears
    // so at once, as from a real owner, instead of waiting for an answer that never comes.
    xcb_generic_event_t* poll()
    {
        for (;;) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (event == nullptr || (event->response_type & 0x7f) != XCB_SELECTION_REQUEST) {
                return event;
            }
            const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
            xcb_selection_notify_event_t refusal {};
            refusal.response_type = XCB_SELECTION_NOTIFY;
            refusal.time = request->time;
            refusal.requestor = request->requestor;
            refusal.selection = request->selection;
            refusal.target = request->target;
            refusal.property = XCB_NONE;
            xcb_send_event(connection_, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                reinterpret_cast<const char*>(&refusal));
            xcb_flush(connection_);
            std::free(event);
        }
    }

    // Waits `duration`, answering the clipboard's requests meanwhile.
    void idle(std::chrono::milliseconds duration)
    {
        const Clock::time_point end = Clock::now() + duration;
        while (Clock::now() < end) {
            std::free(poll());
            std::this_thread::sleep_for(1ms);
        }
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
            while (xcb_generic_event_t* event = poll()) {
                std::free(event);
            }
            return false;
        }
        xcb_convert_selection(connection_, requestor_, clipboard_, targets_, property_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
        const Clock::time_point asked = Clock::now();
        while (Clock::now() - asked < 2s) {
            xcb_generic_event_t* event = poll();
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

    // The clipboard's image/png as a paste target reads it: asked for once, then waited on
    // (SelectionNotify, then each INCR chunk); nothing when refused or not whole within 10 s.
    std::optional<std::string> readPng()
    {
        xcb_convert_selection(connection_, requestor_, clipboard_, png_, pngProperty_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
        const Clock::time_point deadline = Clock::now() + 10s;
        bool incremental = false;
        bool notified = false;
        std::string bytes;
        while (Clock::now() < deadline) {
            xcb_generic_event_t* event = poll();
            if (event == nullptr) {
                if (xcb_connection_has_error(connection_) != 0) {
                    return std::nullopt;
                }
                std::this_thread::sleep_for(100us);
                continue;
            }
            const int type = event->response_type & 0x7f;
            bool readNow = false;
            if (type == XCB_SELECTION_NOTIFY && !notified) {
                const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
                if (notify->property == XCB_NONE) {
                    std::free(event);
                    return std::nullopt;
                }
                notified = true;
                readNow = true;
            } else if (type == XCB_PROPERTY_NOTIFY && incremental) {
                const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
                readNow = change->atom == pngProperty_ && change->state == XCB_PROPERTY_NEW_VALUE;
            }
            std::free(event);
            if (!readNow) {
                continue;
            }
            // Deleting the property as it is read asks the owner for the next chunk.
            xcb_get_property_reply_t* value = xcb_get_property_reply(connection_,
                xcb_get_property(
                    connection_, 1, requestor_, pngProperty_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 28),
                nullptr);
            xcb_flush(connection_);
            if (value == nullptr) {
                return std::nullopt;
            }
            const std::string chunk(static_cast<const char*>(xcb_get_property_value(value)),
                static_cast<std::size_t>(xcb_get_property_value_length(value)));
            const bool startsIncrement = !incremental && value->type == incr_;
            std::free(value);
            if (startsIncrement) {
                incremental = true;
                continue;
            }
            if (!incremental) {
                return chunk;
            }
            if (chunk.empty()) {
                return bytes;
            }
            bytes += chunk;
        }
        return std::nullopt;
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
    xcb_atom_t incr_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
    xcb_atom_t pngProperty_ = XCB_ATOM_NONE;
};

// The application's window over the whole screen: the capture overlay.
bool overlayShown(pid_t pid, const Desktop& desktop)
{
    const auto windows = platform::X11WindowList().onScreenWindows();
    return windows && std::ranges::any_of(*windows, [&](const platform::WindowInfo& info) {
        return info.ownerPID == pid && info.bounds == QRectF(0, 0, desktop.width, desktop.height);
    });
}

struct Trials {
    std::vector<double> owned;
    std::vector<double> read;
};

std::optional<Trials> runOnce(
    const fs::path& program, const fs::path& folder, Display& display, const Desktop& desktop, int rounds)
{
    bench::ProgramInstance instance(program, folder);
    const pid_t pid = instance.pid();
    const QRect region = desktop.region();
    std::optional<Trials> trials;
    if (!instance.waitUntilListening()) {
        std::cerr << "the program did not start listening within 30 s\n";
    } else {
        std::this_thread::sleep_for(2s);
        Trials measured;
        for (int round = 0; round < rounds; ++round) {
            display.takeClipboard();
            display.move(region.topLeft());
            // The shortcut as xdotool sends it: it finds the keys of the modifiers in any map.
            base::ChildProcess shortcut;
            shortcut.program = "xdotool";
            shortcut.searchPath = true;
            shortcut.arguments = { "key", "super+alt+s" };
            if (auto sent = shortcut.run(); !sent || !sent->succeeded()) {
                std::cerr << "xdotool could not send the shortcut (is it installed?)\n";
                break;
            }
            if (!bench::waitFor(
                    [&] {
                        std::free(display.poll());
                        return overlayShown(pid, desktop);
                    },
                    20s, 5ms)) {
                std::cerr << "round " << round + 1 << ": no capture overlay\n";
                break;
            }
            // It takes the keyboard and pointer just after it shows.
            display.idle(300ms);
            display.button(true);
            display.move(region.center());
            display.move(region.bottomRight());
            display.button(false);
            const Clock::time_point released = Clock::now();
            if (!bench::waitFor([&] { return display.offersPng(); }, 20s, 1ms)) {
                std::cerr << "round " << round + 1 << ": no PNG on the clipboard\n";
                break;
            }
            const Clock::time_point owned = Clock::now();
            const std::optional<std::string> png = display.readPng();
            const Clock::time_point read = Clock::now();
            if (!png || !isWholePng(*png)) {
                std::cerr << "round " << round + 1 << ": the clipboard's image/png was "
                          << (png ? fmt::format("not a whole PNG ({} bytes)", png->size()) : "refused")
                          << "\n";
                break;
            }
            measured.owned.push_back(std::chrono::duration<double, std::milli>(owned - released).count());
            measured.read.push_back(std::chrono::duration<double, std::milli>(read - released).count());
            // The tile's arrival, the history's write and the stored file behind it.
            display.idle(1500ms);
        }
        if (static_cast<int>(measured.read.size()) == rounds) {
            trials = std::move(measured);
        }
    }
    instance.end(trials.has_value());
    return trials;
}

std::string describe(std::vector<double> times, double target)
{
    std::string each;
    for (double ms : times) {
        each += fmt::format(" {:.0f}", ms);
    }
    const std::size_t quarter = std::max<std::size_t>(1, times.size() / 4);
    double first = 0;
    double last = 0;
    for (std::size_t i = 0; i < quarter; ++i) {
        first += times[i];
        last += times[times.size() - 1 - i];
    }
    first /= static_cast<double>(quarter);
    last /= static_cast<double>(quarter);
    std::vector<double> sorted = times;
    std::ranges::sort(sorted);
    return fmt::format("median {:.0f}, min {:.0f}, max {:.0f} (target {:.0f}: {}); first quarter {:.0f}, "
                       "last quarter {:.0f}; each:{}",
        sorted[sorted.size() / 2], sorted.front(), sorted.back(), target,
        sorted[sorted.size() / 2] <= target ? "met" : "MISSED", first, last, each);
}

} // namespace

int main(int argc, char** argv)
{
    if (bench::answersHelp(argc, argv,
            "capture_to_clipboard_bench [--rounds N] [PROGRAM ...]\n"
            "  A region capture to the clipboard in quillarbor on private 1920 x 1080 and 3840 x 2160\n"
            "  Xvfb displays with openbox, timed from the release to the clipboard owned and to the\n"
            "  PNG read by another client.\n"
            "  Defaults: 8 rounds on each display, the quillarbor beside this build; several programs\n"
            "  take turns. Needs Xvfb, openbox and xdotool; exits 1 with the reason when it cannot\n"
            "  measure.\n")) {
        return 0;
    }
    int rounds = 8;
    const std::vector<fs::path> programs = bench::programsToCompare(
        argc, argv, { { "--rounds", [&](int value) { rounds = std::max(1, value); } } });
    if (programs.empty()) {
        return 1;
    }
    int status = 0;
    for (const Desktop& desktop : desktops) {
        testing::XvfbFixture xvfb(desktop.screen());
        if (!xvfb.available()) {
            std::cerr << "Xvfb could not start, so there is nothing to measure: " << xvfb.problem() << "\n";
            return 1;
        }
        testing::TemporaryDirectory folder;
        const pid_t windowManager = testing::startBackgroundProgram(
            { "openbox", "--sm-disable" }, folder / "openbox.log", {}, false);
        std::this_thread::sleep_for(1500ms);
        Display display;
        if (!display.usable()) {
            std::cerr << "no connection to the private X server\n";
            testing::endBackgroundProgram(windowManager, std::chrono::seconds(5));
            return 1;
        }
        display.showDetailedWindow();
        const QRect region = desktop.region();
        std::cout << fmt::format("quillarbor on Xvfb {} x {} with openbox: a {} x {} region captured to the "
                                 "clipboard, {} rounds, programs taking turns; milliseconds from the "
                                 "release\n",
            desktop.width, desktop.height, region.width(), region.height(), rounds);
        for (std::size_t index = 0; index < programs.size(); ++index) {
            std::optional<Trials> trials = runOnce(
                programs[index], bench::programFolder(folder.path(), index), display, desktop, rounds);
            if (!trials) {
                status = 1;
                continue;
            }
            std::cout << fmt::format("{}\n  clipboard owned: {}\n  PNG read: {}\n", programs[index].string(),
                describe(trials->owned, ownerTargetMs), describe(trials->read, desktop.readTargetMs));
        }
        testing::endBackgroundProgram(windowManager, std::chrono::seconds(5));
    }
    return status;
}
