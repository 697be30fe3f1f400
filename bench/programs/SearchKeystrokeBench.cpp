// A search typed into the Quick Panel as a user sees it: the real `quillarbor` program on a
// private X server with openbox, a tray panel's watcher on a private session bus and a paired
// agent asking `status` every 20 ms, over a large mixed history. The panel is opened with its
// hot key and words are typed into it one key at a time through XTest (what xdotool sends),
// each key given time to settle. Each keystroke is timed from the key press to the first and
// to the last drawing into the card strip that the server reports (DAMAGE rectangles on the
// panel's window above its bottom bar); the strip is taken as settled once nothing has been
// drawn into it for half a second. The first key of a word (a one-character query, the one
// that matches most) and the later ones are reported apart.
//
//   search_keystroke_bench [ROUNDS [ENTRIES [PROGRAM]]]   (defaults: 6 rounds of three words,
//                                                        50000 entries, the quillarbor of
//                                                        this build)
//
// SEARCH_KEYSTROKE_BENCH_LOG=FILE keeps the program's log there.

#include "base/ChildProcess.h"
#include "bench/programs/BenchArguments.h"
#include "bench/programs/ProgramBench.h"
#include "tests/support/AgentStatusPoller.h"
#include "tests/support/BackgroundProgram.h"
#include "tests/support/OpenboxSession.h"
#include "tests/support/StatusNotifierHost.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/XvfbFixture.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QMetaObject>

#include <fmt/format.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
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

// The panel's bottom bar (search field, count, chips) and the padding below it: drawing there
// is not the strip's.
constexpr int barRows = 36 + 12;
// The strip is settled once nothing has been drawn into it for this long.
constexpr auto quietTime = std::chrono::milliseconds(500);
constexpr auto keystrokeLimit = std::chrono::seconds(5);

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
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

    // Handles what the server has sent so far (windows created get watched) and forgets the rest.
    void drain()
    {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        handleEvents([](xcb_generic_event_t*, std::uint8_t) { return false; }, Clock::now());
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

    // The next large window mapped on the root, within 3 s.
    std::optional<xcb_window_t> waitMapped()
    {
        std::optional<xcb_window_t> mapped;
        handleEvents(
            [&](xcb_generic_event_t* event, std::uint8_t type) {
                if (type == XCB_MAP_NOTIFY) {
                    const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                    if (height(window) >= 100) {
                        mapped = window;
                    }
                }
                return mapped.has_value();
            },
            Clock::now() + std::chrono::seconds(3));
        return mapped;
    }

    // Drawing into `window` until `deadline`, each rectangle with when it was reported; `done`
    // may end the wait early.
    struct Drawing {
        Clock::time_point at;
        xcb_rectangle_t area;
    };
    void watchDrawing(xcb_window_t window, Clock::time_point deadline,
        const std::function<bool(const Drawing&)>& seen, const std::function<bool()>& done)
    {
        handleEvents(
            [&](xcb_generic_event_t* event, std::uint8_t type) {
                if (type == damageEvent_) {
                    const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                    if (damage->drawable == window && seen({ Clock::now(), damage->area })) {
                        return true;
                    }
                }
                return false;
            },
            deadline, done);
    }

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

    int height(xcb_window_t window)
    {
        xcb_get_geometry_reply_t* geometry
            = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        const int result = geometry != nullptr && geometry->width >= 100 ? geometry->height : 0;
        std::free(geometry);
        return result;
    }

private:
    // Every window created on the root has its drawing reported from then on.
    void handleEvents(const std::function<bool(xcb_generic_event_t*, std::uint8_t)>& handle,
        Clock::time_point deadline, const std::function<bool()>& done = {})
    {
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
                const bool finished = handle(event, type);
                std::free(event);
                if (finished) {
                    return;
                }
            }
            if (done && done()) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        } while (Clock::now() < deadline && xcb_connection_has_error(connection_) == 0);
    }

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

struct Keystroke {
    bool firstOfWord = false;
    std::optional<double> firstRepaint;
    std::optional<double> lastRepaint;
    int repaints = 0;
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

// One key typed into the open panel, and the strip's drawing it brought.
Keystroke typeKey(Display& display, xcb_window_t panel, int panelHeight, xcb_keysym_t key)
{
    display.drain();
    Keystroke result;
    const Clock::time_point pressed = Clock::now();
    std::optional<Clock::time_point> last;
    display.press({ key });
    display.watchDrawing(
        panel, pressed + keystrokeLimit,
        [&](const Display::Drawing& drawing) {
            if (drawing.area.y >= panelHeight - barRows) {
                return false;
            }
            ++result.repaints;
            if (!result.firstRepaint) {
                result.firstRepaint = millisecondsBetween(pressed, drawing.at);
            }
            // One repaint arrives as several rectangles: the last of them counts.
            last = drawing.at;
            return false;
        },
        [&] { return Clock::now() - last.value_or(pressed) >= quietTime; });
    if (last) {
        result.lastRepaint = millisecondsBetween(pressed, *last);
    }
    return result;
}

int measure(const fs::path& program, const fs::path& historyWriter, int rounds, std::size_t entries)
{
    testing::TemporaryDirectory folder;
    const fs::path log = folder / "program.log";
    const fs::path base = folder / "base";
    base::ChildProcess writer;
    writer.program = historyWriter;
    writer.arguments = { "--write-history", base.string(), std::to_string(entries) };
    writer.timeLimit = std::chrono::minutes(5);
    if (auto written = writer.run(); !written || !written->succeeded()) {
        std::cerr << "the history could not be written\n";
        return 1;
    }
    Display display;
    if (!display.usable()) {
        std::cerr << "no X connection with DAMAGE\n";
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> variables { { "QUILLARBOR_TESTING", "1" },
        { "QUILLARBOR_APP_SUPPORT", base.string() }, { "XDG_CONFIG_HOME", (folder / "config").string() } };
    if (::geteuid() == 0) {
        variables.emplace_back("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    const pid_t application = testing::startBackgroundProgram({ program.string() }, log, variables, false);
    auto stop = [&] {
        testing::endBackgroundProgram(application, std::chrono::seconds(5));
        if (const char* kept = std::getenv("SEARCH_KEYSTROKE_BENCH_LOG"); kept != nullptr && *kept != 0) {
            std::error_code notCopied;
            fs::copy_file(log, kept, fs::copy_options::overwrite_existing, notCopied);
        }
    };
    const Clock::time_point launched = Clock::now();
    while (!logSays(log, "History loaded") && Clock::now() - launched < std::chrono::seconds(60)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // launch_bench's history pairs this agent.
    std::optional<testing::AgentStatusPoller> agent(
        std::in_place, base / "Runtime" / "quillarbor.sock", std::string("launch-bench-credential"));
    // Settled, as a user's first hot key comes seconds after the launch.
    std::this_thread::sleep_for(std::chrono::seconds(3));

    const std::vector<std::string> words { "history", "agent", "paste" };
    std::vector<Keystroke> keystrokes;
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& word : words) {
            // A key the desktop was not ready for (openbox still reading its tables) is pressed again.
            std::optional<xcb_window_t> panel;
            for (int attempt = 0; attempt < 3 && !panel; ++attempt) {
                display.drain();
                display.press({ superKey, altKey, vKey });
                panel = display.waitMapped();
            }
            if (!panel) {
                std::cerr << "the panel did not open; the log ends:\n";
                testing::printLogEnd(log, std::cerr, "  | ");
                stop();
                return 1;
            }
            // The drawer open and the preview engine, loaded once the panel rests, in.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            const int panelHeight = display.height(*panel);
            for (std::size_t i = 0; i < word.size(); ++i) {
                Keystroke keystroke = typeKey(display, *panel, panelHeight, xcb_keysym_t(word[i]));
                keystroke.firstOfWord = i == 0;
                keystrokes.push_back(keystroke);
            }
            display.press({ escapeKey });
            if (!display.waitUnmapped(*panel)) {
                // The first Escape may only clear the search.
                display.press({ escapeKey });
                if (!display.waitUnmapped(*panel)) {
                    std::cerr << "Escape did not close the panel\n";
                    stop();
                    return 1;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    }
    const std::size_t agentAnswers = agent->answered();
    const std::size_t agentLost = agent->unanswered();
    agent.reset();
    stop();

    auto report = [](std::string_view name, const std::vector<Keystroke>& chosen) {
        std::vector<double> first;
        std::vector<double> last;
        std::vector<double> repaints;
        std::size_t unseen = 0;
        for (const Keystroke& keystroke : chosen) {
            if (!keystroke.firstRepaint) {
                ++unseen;
                continue;
            }
            first.push_back(*keystroke.firstRepaint);
            last.push_back(*keystroke.lastRepaint);
            repaints.push_back(keystroke.repaints);
        }
        const Figures a = figures(first);
        const Figures b = figures(last);
        const Figures c = figures(repaints);
        std::cout << fmt::format("  {:<22} first repaint {:6.1f} ms median, {:6.1f} p95, {:6.1f} max   "
                                 "last repaint {:6.1f} ms median, {:6.1f} p95, {:6.1f} max   "
                                 "rectangles {:.0f} median, {:.0f} max{}\n",
            fmt::format("{} ({})", name, chosen.size()), a.median, a.p95, a.maximum, b.median, b.p95,
            b.maximum, c.median, c.maximum,
            unseen == 0 ? std::string() : fmt::format("   ({} keys drew nothing)", unseen));
    };
    std::vector<Keystroke> firstKeys;
    std::vector<Keystroke> laterKeys;
    for (const Keystroke& keystroke : keystrokes) {
        (keystroke.firstOfWord ? firstKeys : laterKeys).push_back(keystroke);
    }
    std::cout << fmt::format("quillarbor on Xvfb with openbox, a tray panel and a paired agent, {} entries: "
                             "a key typed into the Quick Panel to the card strip's first and last "
                             "drawing on screen\n",
        entries);
    report("every key", keystrokes);
    report("first key of a word", firstKeys);
    report("later keys", laterKeys);
    std::cout << fmt::format(
        "  the paired agent asked status throughout: {} answers, {} unanswered\n", agentAnswers, agentLost);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (bench::answersHelp(argc, argv,
            "search_keystroke_bench [ROUNDS [ENTRIES [PROGRAM]]]\n"
            "  Words typed into quillarbor's Quick Panel one key at a time on a private Xvfb display\n"
            "  with openbox, a tray panel and a paired agent, each key timed to the card strip's first\n"
            "  and last drawing on screen. Defaults: 6 rounds of three words, 50000 entries, the\n"
            "  quillarbor of this build. SEARCH_KEYSTROKE_BENCH_LOG=FILE keeps the program's log.\n"
            "  Needs Xvfb, openbox, dbus-run-session and launch_bench; exits 1 with the reason when it\n"
            "  cannot measure.\n")) {
        return 0;
    }
    const std::optional<long long> roundsArgument = argc > 1 ? bench::wholeNumber(argv[1], "ROUNDS", 1) : 6;
    const std::optional<long long> entriesArgument
        = argc > 2 ? bench::wholeNumber(argv[2], "ENTRIES", 1) : 50'000;
    if (!roundsArgument || !entriesArgument || argc > 4) {
        if (argc > 4) {
            std::cerr << "search_keystroke_bench takes at most three arguments (--help tells the usage)\n";
        }
        return 2;
    }
    // The tray panel's watcher and the application meet on a session bus of this run's own.
    if (!bench::onPrivateSessionBus("SEARCH_KEYSTROKE_BENCH_PRIVATE_BUS", argc, argv)) {
        return 1;
    }
    const int rounds = static_cast<int>(*roundsArgument);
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
    QCoreApplication application(argc, argv);
    testing::OpenboxSession windowManager;
    if (!windowManager.running()) {
        std::cerr << windowManager.problem() << "\n";
        return 1;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    testing::StatusNotifierWatcher trayPanel;
    if (!bus.isConnected() || !trayPanel.serve(bus)) {
        std::cerr << "the tray panel's watcher could not take the private session bus\n";
        return 1;
    }
    // The watcher answers on this thread's event loop while the keys are typed on another.
    int status = 1;
    std::jthread typing([&] {
        status = measure(program, historyWriter, rounds, entries);
        QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    application.exec();
    typing.join();
    return status;
}
