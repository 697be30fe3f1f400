// The Quick Panel as a user opens it: the real `quillarbor` program on a private X server with a
// window manager (openbox) and a large history, its hot key pressed through XTest again and
// again. Each opening is timed from the key press to the panel's window mapped, and to its
// first frame on screen: the first drawing into the window that the server reports (DAMAGE,
// watched on every top-level window from its creation). The first opening after the launch
// and the later ones are reported apart; Escape closes it in between.
//
//   panel_open_bench [OPENINGS [ENTRIES [PROGRAM]]]   (defaults: 30 openings, 50000 entries, the
//                                                     quillarbor of this build; another build's
//                                                     program compares the two)
//
// The desktop is first put in the state a user's has long been in when they first press the
// hot key: the window manager has handled a key press and a translucent window has covered
// the screen. A new openbox spends about 10 ms on its first key (it reads its input method's
// tables), and a new Xvfb as long on the first drawing over each part of the screen (it faults
// in the memory behind it); both fell on the first opening. PANEL_OPEN_BENCH_FRESH_DESKTOP=1
// leaves that out. PANEL_OPEN_BENCH_LOG=FILE keeps the program's log there.
// PANEL_OPEN_BENCH_APPEARANCE=dark (or light) sets the application's appearance;
// PANEL_OPEN_BENCH_AGENT=1 pairs an agent that asks `status` every 20 ms throughout.

#include "base/ChildProcess.h"
#include "bench/programs/BenchArguments.h"
#include "tests/support/AgentStatusPoller.h"
#include "tests/support/BackgroundProgram.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/XvfbFixture.h"

#include <fmt/format.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace quillarbor;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr xcb_keysym_t superKey = 0xffeb;
constexpr xcb_keysym_t altKey = 0xffe9;
constexpr xcb_keysym_t vKey = 0x76;
constexpr xcb_keysym_t escapeKey = 0xff1b;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool logSays(const fs::path& log, std::string_view text)
{
    std::ifstream file(log);
    std::string line;
    while (std::getline(file, line)) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class Display {
public:
    Display() : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_) != 0) {
            return;
        }
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0) {
            return;
        }
        damageEvent_ = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
        std::free(xcb_damage_query_version_reply(connection_,
            xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        symbols_ = xcb_key_symbols_alloc(connection_);
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~Display()
    {
        if (symbols_ != nullptr) {
            xcb_key_symbols_free(symbols_);
        }
        xcb_disconnect(connection_);
    }

    bool usable() const { return symbols_ != nullptr; }

    // Covers the screen with a translucent window once, as menus and notifications do, and takes
    // it away. A plain window where the server offers no translucent kind.
    void coverScreenOnce()
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        std::uint8_t depth = XCB_COPY_FROM_PARENT;
        xcb_visualid_t visual = XCB_COPY_FROM_PARENT;
        for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem != 0;
             xcb_depth_next(&depths)) {
            if (depths.data->depth == 32 && depths.data->visuals_len > 0) {
                depth = 32;
                visual = xcb_depth_visuals_iterator(depths.data).data->visual_id;
                break;
            }
        }
        // Another depth than the root's needs its own colormap and border.
        const xcb_colormap_t colormap
            = visual == XCB_COPY_FROM_PARENT ? screen->default_colormap : xcb_generate_id(connection_);
        if (visual != XCB_COPY_FROM_PARENT) {
            xcb_create_colormap(connection_, XCB_COLORMAP_ALLOC_NONE, colormap, root_, visual);
        }
        const xcb_window_t cover = xcb_generate_id(connection_);
        const std::uint32_t values[] = { 0x80336699, 0, 1, colormap };
        xcb_create_window(connection_, depth, cover, root_, 0, 0, screen->width_in_pixels,
            screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual,
            XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_COLORMAP, values);
        xcb_map_window(connection_, cover);
        // A round trip: the server has drawn the window before it goes.
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        xcb_destroy_window(connection_, cover);
        if (visual != XCB_COPY_FROM_PARENT) {
            xcb_free_colormap(connection_, colormap);
        }
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    bool windowManagerRunning()
    {
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 1, 24, "_NET_SUPPORTING_WM_CHECK"), nullptr);
        if (atom == nullptr || atom->atom == XCB_ATOM_NONE) {
            std::free(atom);
            return false;
        }
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root_, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        const bool running = property != nullptr && xcb_get_property_value_length(property) > 0;
        std::free(property);
        std::free(atom);
        return running;
    }

    // Handles what the server has sent so far (windows created get watched), and forgets the
    // rest: the launch's own window mapped, earlier drawing.
    void drain()
    {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        handleEvents([](xcb_generic_event_t*, std::uint8_t) { return false; }, std::chrono::milliseconds(0));
    }

    void press(const std::vector<xcb_keysym_t>& chord)
    {
        for (xcb_keysym_t key : chord) {
            fake(XCB_KEY_PRESS, key);
        }
        for (auto key = chord.rbegin(); key != chord.rend(); ++key) {
            fake(XCB_KEY_RELEASE, *key);
        }
        xcb_flush(connection_);
    }

    // The next large window mapped on the root, within 10 s.
    std::optional<xcb_window_t> waitMapped()
    {
        std::optional<xcb_window_t> mapped;
        handleEvents([&](xcb_generic_event_t* event, std::uint8_t type) {
            if (type == XCB_MAP_NOTIFY) {
                const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                // Small helper windows (input stamps, focus proxies) map too. The panel is
                // managed or not depending on the desktop, so either kind counts.
                if (large(window)) {
                    mapped = window;
                }
            }
            return mapped.has_value();
        });
        return mapped;
    }

    // Whether the window is drawn into within 10 s.
    bool waitDrawn(xcb_window_t window)
    {
        bool drawn = false;
        handleEvents([&](xcb_generic_event_t* event, std::uint8_t type) {
            drawn = type == damageEvent_
                && reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable == window;
            return drawn;
        });
        return drawn;
    }

    // Whether the window is gone from the screen within 10 s. Polled: a managed window's unmap
    // is told to its frame, not to the root.
    bool waitUnmapped(xcb_window_t window)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, window), nullptr);
            const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (!viewable) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

private:
    // Handles events until `done` says so or the time is up. Every window created on the root
    // has its drawing reported from then on, before it can be mapped and painted.
    void handleEvents(const std::function<bool(xcb_generic_event_t*, std::uint8_t)>& done,
        std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        const Clock::time_point deadline = Clock::now() + limit;
        do {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const std::uint8_t type = event->response_type & 0x7f;
                if (type == XCB_CREATE_NOTIFY) {
                    const xcb_damage_damage_t damage = xcb_generate_id(connection_);
                    xcb_damage_create(connection_, damage,
                        reinterpret_cast<xcb_create_notify_event_t*>(event)->window,
                        XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                    xcb_flush(connection_);
                }
                const bool finished = done(event, type);
                std::free(event);
                if (finished) {
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        } while (Clock::now() < deadline && xcb_connection_has_error(connection_) == 0);
    }

    bool large(xcb_window_t window)
    {
        xcb_get_geometry_reply_t* geometry
            = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        const bool result = geometry != nullptr && geometry->width >= 100 && geometry->height >= 100;
        std::free(geometry);
        return result;
    }

    // Modifiers by the server's modifier map: a keysym such as Alt_L can sit on several keys,
    // and only one of them may carry the modifier.
    xcb_keycode_t modifierKey(int modifierIndex)
    {
        xcb_get_modifier_mapping_reply_t* mapping
            = xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr);
        xcb_keycode_t key = 0;
        if (mapping != nullptr) {
            const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(mapping);
            for (int i = 0; i < mapping->keycodes_per_modifier && key == 0; ++i) {
                key = keys[modifierIndex * mapping->keycodes_per_modifier + i];
            }
        }
        std::free(mapping);
        return key;
    }

    void fake(std::uint8_t type, xcb_keysym_t symbol)
    {
        xcb_keycode_t key = 0;
        if (symbol == superKey) {
            key = modifierKey(6);
        } else if (symbol == altKey) {
            key = modifierKey(3);
        } else {
            xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, symbol);
            key = codes != nullptr ? codes[0] : 0;
            std::free(codes);
        }
        if (key != 0) {
            xcb_test_fake_input(connection_, type, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_NONE;
    xcb_key_symbols_t* symbols_ = nullptr;
    std::uint8_t damageEvent_ = 0;
};

struct Opening {
    double mapped = 0;
    double firstFrame = 0;
};

struct Figures {
    double median = 0;
    double p95 = 0;
    double maximum = 0;
};

Figures figures(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    if (values.empty()) {
        return {};
    }
    return { values[values.size() / 2],
        values[std::min(values.size() - 1, static_cast<std::size_t>(double(values.size()) * 0.95))],
        values.back() };
}

} // namespace

int main(int argc, char** argv)
{
    if (bench::answersHelp(argc, argv,
            "panel_open_bench [OPENINGS [ENTRIES [PROGRAM]]]\n"
            "  The Quick Panel's hot key in quillarbor on a private Xvfb display with openbox, timed to\n"
            "  the panel mapped and to its first frame. Defaults: 30 openings, 50000 entries, the\n"
            "  quillarbor of this build. PANEL_OPEN_BENCH_FRESH_DESKTOP=1, PANEL_OPEN_BENCH_LOG=FILE,\n"
            "  PANEL_OPEN_BENCH_APPEARANCE=dark|light, PANEL_OPEN_BENCH_AGENT=1.\n"
            "  Needs Xvfb, openbox and launch_bench; exits 1 with the reason when it cannot measure.\n")) {
        return 0;
    }
    const std::optional<long long> openingsArgument
        = argc > 1 ? bench::wholeNumber(argv[1], "OPENINGS", 2) : 30;
    const std::optional<long long> entriesArgument
        = argc > 2 ? bench::wholeNumber(argv[2], "ENTRIES") : 50'000;
    if (!openingsArgument || !entriesArgument || argc > 4) {
        if (argc > 4) {
            std::cerr << "panel_open_bench takes at most three arguments (--help tells the usage)\n";
        }
        return 2;
    }
    const int openings = static_cast<int>(*openingsArgument);
    const auto entries = static_cast<std::size_t>(*entriesArgument);
    auto here = base::executableDirectory();
    if (!here) {
        std::cerr << here.error().message << "\n";
        return 1;
    }
    const fs::path program
        = argc > 3 ? fs::path(argv[3]) : here->parent_path().parent_path() / "bin" / "quillarbor";
    const fs::path historyWriter = *here / "launch_bench";
    if (!fs::exists(program) || !fs::exists(historyWriter)) {
        std::cerr << "build the application and launch_bench first\n";
        return 1;
    }
    testing::XvfbFixture xvfb("1920x1080x24");
    if (!xvfb.available()) {
        std::cerr << "Xvfb could not start: " << xvfb.problem() << "\n";
        return 1;
    }
    testing::TemporaryDirectory folder;
    const fs::path log = folder / "program.log";

    base::ChildProcess writer;
    writer.program = historyWriter;
    writer.arguments = { "--write-history", (folder / "base").string(), std::to_string(entries) };
    writer.timeLimit = std::chrono::minutes(5);
    if (auto written = writer.run(); !written || !written->succeeded()) {
        std::cerr << "the history could not be written\n";
        return 1;
    }

    Display display;
    if (!display.usable()) {
        std::cerr << "no X connection\n";
        return 1;
    }
    const pid_t windowManager
        = testing::startBackgroundProgram({ "openbox", "--sm-disable" }, folder / "openbox.log", {}, false);
    const Clock::time_point managerStart = Clock::now();
    while (!display.windowManagerRunning() && millisecondsSince(managerStart) < 10'000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!display.windowManagerRunning()) {
        std::cerr << "openbox did not start\n";
        testing::endBackgroundProgram(windowManager, std::chrono::seconds(5));
        return 1;
    }

    const bool freshDesktop = std::getenv("PANEL_OPEN_BENCH_FRESH_DESKTOP") != nullptr;
    if (!freshDesktop) {
        display.coverScreenOnce();
        // Super and Alt, alone: the window manager sees them through its own key bindings.
        display.press({ superKey });
        display.press({ altKey });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }

    if (const char* appearance = std::getenv("PANEL_OPEN_BENCH_APPEARANCE"); appearance && *appearance) {
        fs::create_directories(folder / "config" / "Quillarbor");
        std::ofstream(folder / "config" / "Quillarbor" / "settings.json")
            << fmt::format(R"({{"appAppearance": "{}"}})", appearance);
    }
    const bool withAgent = std::getenv("PANEL_OPEN_BENCH_AGENT") != nullptr;

    std::vector<std::pair<std::string, std::string>> variables { { "QUILLARBOR_TESTING", "1" },
        { "QUILLARBOR_APP_SUPPORT", (folder / "base").string() },
        { "XDG_CONFIG_HOME", (folder / "config").string() } };
    // The previews' web engine refuses to start its sandbox as root, which only build machines are.
    if (::geteuid() == 0) {
        variables.emplace_back("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    // A launch of its own first, not measured: the written history's search tables are built
    // then, once, as after an upgrade; the measured launch meets them built, as users do.
    const pid_t firstLaunch = testing::startBackgroundProgram(
        { program.string() }, folder / "first-launch.log", variables, false);
    const Clock::time_point firstLaunched = Clock::now();
    while (!(logSays(folder / "first-launch.log", "History loaded")
               && (!logSays(folder / "first-launch.log", "Rebuilding the search tables")
                   || logSays(folder / "first-launch.log", "Rebuilt the search tables")))
        && millisecondsSince(firstLaunched) < 300'000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    testing::endBackgroundProgram(firstLaunch, std::chrono::seconds(5));

    const pid_t application = testing::startBackgroundProgram({ program.string() }, log, variables, false);
    const Clock::time_point launched = Clock::now();
    while (!logSays(log, "History loaded") && millisecondsSince(launched) < 60'000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Without a tray the launch shows the library window once its wait for a late tray is
    // over: mapped during an opening, it would be taken for the panel.
    while (!logSays(log, "Window presentation finished") && millisecondsSince(launched) < 60'000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::optional<testing::AgentStatusPoller> agent;
    if (withAgent) {
        constexpr std::string_view credential = "panel-open-bench-credential";
        testing::pairAgent(folder / "base", credential);
        agent.emplace(folder / "base" / "Runtime" / "quillarbor.sock", std::string(credential));
    }
    // Settled, as a user's first hot key comes seconds after the launch.
    std::this_thread::sleep_for(std::chrono::seconds(2));

    std::vector<Opening> results;
    for (int opening = 0; opening < openings; ++opening) {
        display.drain();
        const Clock::time_point pressed = Clock::now();
        display.press({ superKey, altKey, vKey });
        const std::optional<xcb_window_t> panel = display.waitMapped();
        if (!panel) {
            std::cerr << "the panel did not open (opening " << opening + 1 << "); the log ends:\n";
            testing::printLogEnd(log, std::cerr, "  | ");
            testing::endBackgroundProgram(application, std::chrono::seconds(5));
            testing::endBackgroundProgram(windowManager, std::chrono::seconds(5));
            return 1;
        }
        Opening result;
        result.mapped = millisecondsSince(pressed);
        if (!display.waitDrawn(*panel)) {
            std::cerr << "the panel was not drawn (opening " << opening + 1 << ")\n";
            testing::endBackgroundProgram(application, std::chrono::seconds(5));
            testing::endBackgroundProgram(windowManager, std::chrono::seconds(5));
            return 1;
        }
        result.firstFrame = millisecondsSince(pressed);
        results.push_back(result);
        // A user reads the panel before closing it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        display.press({ escapeKey });
        if (!display.waitUnmapped(*panel)) {
            std::cerr << "Escape did not close the panel\n";
            testing::endBackgroundProgram(application, std::chrono::seconds(5));
            testing::endBackgroundProgram(windowManager, std::chrono::seconds(5));
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    const std::size_t agentAnswers = agent ? agent->answered() : 0;
    agent.reset();
    testing::endBackgroundProgram(application, std::chrono::seconds(5));
    testing::endBackgroundProgram(windowManager, std::chrono::seconds(5));
    if (const char* kept = std::getenv("PANEL_OPEN_BENCH_LOG"); kept != nullptr && *kept != 0) {
        std::error_code notCopied;
        fs::copy_file(log, kept, fs::copy_options::overwrite_existing, notCopied);
    }

    if (withAgent) {
        std::cout << fmt::format("a paired agent asked status throughout: {} answers\n", agentAnswers);
    }
    std::cout << fmt::format(
        "quillarbor on Xvfb with openbox ({}), {} entries: hot key to the Quick Panel mapped and to its "
        "first frame on screen\n",
        freshDesktop ? "a desktop just started" : "a desktop in use", entries);
    std::cout << fmt::format("  first opening        mapped {:6.1f} ms   first frame {:6.1f} ms\n",
        results.front().mapped, results.front().firstFrame);
    std::vector<double> mapped;
    std::vector<double> frames;
    for (std::size_t i = 1; i < results.size(); ++i) {
        mapped.push_back(results[i].mapped);
        frames.push_back(results[i].firstFrame);
    }
    const Figures mappedFigures = figures(mapped);
    const Figures frameFigures = figures(frames);
    std::cout << fmt::format("  later openings ({:2})  mapped {:6.1f} ms median, {:6.1f} p95, {:6.1f} max   "
                             "first frame {:6.1f} ms median, {:6.1f} p95, {:6.1f} max\n",
        mapped.size(), mappedFigures.median, mappedFigures.p95, mappedFigures.maximum, frameFigures.median,
        frameFigures.p95, frameFigures.maximum);
    std::cout << "  second opening       mapped " << fmt::format("{:6.1f}", results[1].mapped)
              << " ms   first frame " << fmt::format("{:6.1f}", results[1].firstFrame) << " ms\n";
    return 0;
}
