// Resident memory of the desktop application as a 5K picture is opened in an editor and the
// editor closed again, round after round: the real `quillarbor` program on a private 3840 x 2160
// Xvfb display with openbox, the picture opened with `quillarbor FILE` as a user types it, the
// editor closed with Ctrl+W once its renders are done. The resident set is read from outside
// before each opening, with the editor open and after each close, once it stops moving. Targets:
// each close comes back within 10 MiB of the resident set before that editor opened, and after
// the first round each further round adds at most 20 MiB. Several programs given on the command line take
// turns (a build before a change beside one after it, in one run of the machine). Beside it, each round's
// time from the command to the editor's first frame showing the picture.
//
//   editor_memory_bench [--rounds N] [PROGRAM ...]
//       (defaults: 10 rounds, the quillarbor beside this build)

#include "base/ChildProcess.h"
#include "bench/programs/BenchArguments.h"
#include "bench/programs/ProgramBench.h"
#include "platform/x11/X11WindowList.h"
#include "tests/support/BackgroundProgram.h"
#include "tests/support/ProcessMemory.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/XvfbFixture.h"

#include <QImage>
#include <QRect>

#include <xcb/xcb.h>

#include <fmt/format.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace quillarbor;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

constexpr double targetMebibytesPerRound = 20;
// What a closed editor may leave behind against the resident set before it opened.
constexpr double targetMebibytesLeftByAClose = 10;

double mebibytes(std::int64_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The application's on-screen windows at least `minimumWidth` wide, with their frames.
std::map<std::uint32_t, QRect> windowsOf(pid_t pid, int minimumWidth)
{
    std::map<std::uint32_t, QRect> found;
    const auto windows = platform::X11WindowList().onScreenWindows();
    if (!windows) {
        return found;
    }
    for (const platform::WindowInfo& info : *windows) {
        if (info.ownerPID == pid && info.number && info.bounds && info.bounds->width() >= minimumWidth) {
            found[*info.number] = info.bounds->toRect();
        }
    }
    return found;
}

// Whether the screen around the frame's centre shows the picture (its colours) rather than the
// editor's grey or nothing yet: the editor's first frame with the document in it.
bool showsPicture(xcb_connection_t* connection, const QRect& frame)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const QPoint centre = frame.center() - QPoint(frame.width() / 6, 0);
    int coloured = 0;
    for (int dy = -40; dy <= 40; dy += 40) {
        for (int dx = -40; dx <= 40; dx += 40) {
            xcb_get_image_reply_t* image = xcb_get_image_reply(connection,
                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
                    static_cast<std::int16_t>(centre.x() + dx), static_cast<std::int16_t>(centre.y() + dy), 1,
                    1, ~0u),
                nullptr);
            if (image != nullptr && xcb_get_image_data_length(image) >= 4) {
                const std::uint8_t* pixel = xcb_get_image_data(image);
                const int b = pixel[0];
                const int g = pixel[1];
                const int r = pixel[2];
                coloured += std::abs(r - g) + std::abs(g - b) > 30 ? 1 : 0;
            }
            std::free(image);
        }
    }
    return coloured >= 5;
}

// Whether the keyboard focus is in `window` or one of its children.
bool hasFocus(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_input_focus_reply_t* focus
        = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    xcb_window_t at = focus != nullptr ? focus->focus : xcb_window_t(XCB_NONE);
    std::free(focus);
    for (int depth = 0; depth < 32 && at != XCB_NONE && at != XCB_INPUT_FOCUS_POINTER_ROOT; ++depth) {
        if (at == window) {
            return true;
        }
        xcb_query_tree_reply_t* tree
            = xcb_query_tree_reply(connection, xcb_query_tree(connection, at), nullptr);
        if (tree == nullptr || tree->parent == tree->root) {
            std::free(tree);
            return false;
        }
        at = tree->parent;
        std::free(tree);
    }
    return false;
}

// The resident set once two readings half a second apart agree within 1 MiB: a closed editor's
// last render and what it gives back after take a moment.
std::int64_t settledResident(pid_t pid)
{
    std::int64_t last = testing::processStatusBytes(pid, "VmRSS");
    for (int step = 0; step < 60; ++step) {
        std::this_thread::sleep_for(500ms);
        const std::int64_t now = testing::processStatusBytes(pid, "VmRSS");
        if (std::abs(now - last) < 1024 * 1024) {
            return now;
        }
        last = now;
    }
    return last;
}

int run(const std::vector<std::string>& command,
    const std::vector<std::pair<std::string, std::string>>& variables)
{
    base::ChildProcess child;
    child.program = command.front();
    child.searchPath = true;
    child.arguments.assign(command.begin() + 1, command.end());
    for (const auto& [name, value] : variables) {
        child.environment[name] = value;
    }
    child.timeLimit = std::chrono::seconds(30);
    auto outcome = child.run();
    return outcome && outcome->succeeded() ? 0 : 1;
}

struct Figures {
    std::int64_t idle = 0;
    // Each round's resident set before the command, with the editor open and its renders done,
    // and after its close.
    std::vector<std::int64_t> beforeOpen;
    std::vector<std::int64_t> whileOpen;
    std::vector<std::int64_t> afterClose;
    // From the command to the editor's first frame showing the picture.
    std::vector<double> firstFrame;
};

std::optional<Figures> runOnce(const fs::path& program, const fs::path& folder, const fs::path& picture,
    int rounds, xcb_connection_t* connection)
{
    bench::ProgramInstance instance(program, folder);
    const pid_t pid = instance.pid();
    std::optional<Figures> figures;
    if (instance.waitUntilListening()) {
        // The launch's windows and first frames behind it. Without a tray (as on this display)
        // the history window shows once the tray has not come within five seconds: had it come
        // during a round, its window would count as the editor's, or its memory as left by it.
        bench::waitFor([pid] { return !windowsOf(pid, 600).empty(); }, 8s, 100ms);
        std::this_thread::sleep_for(2s);
        Figures measured;
        measured.idle = settledResident(pid);
        bool complete = true;
        for (int round = 0; round < rounds && complete; ++round) {
            measured.beforeOpen.push_back(round == 0 ? measured.idle : measured.afterClose.back());
            std::set<std::uint32_t> before;
            for (const auto& [number, bounds] : windowsOf(pid, 600)) {
                before.insert(number);
            }
            std::set<std::uint32_t> opened;
            std::optional<QRect> frame;
            std::uint32_t editorWindow = 0;
            const Clock::time_point asked = Clock::now();
            const pid_t command = testing::startBackgroundProgram(
                { program.string(), picture.string() }, folder / "command.log", instance.variables());
            complete = bench::waitFor(
                [&] {
                    opened.clear();
                    frame.reset();
                    for (const auto& [number, bounds] : windowsOf(pid, 600)) {
                        if (!before.contains(number)) {
                            opened.insert(number);
                            // The largest new window is the editor (an opening notice is smaller).
                            if (!frame
                                || bounds.width() * bounds.height() > frame->width() * frame->height()) {
                                frame = bounds;
                                editorWindow = number;
                            }
                        }
                    }
                    return frame && showsPicture(connection, *frame);
                },
                30s, 20ms);
            const double firstFrame = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
            testing::endBackgroundProgram(command);
            if (!complete) {
                std::cerr << "round " << round + 1
                          << (opened.empty()
                                     ? ": no editor window opened within 30 s\n"
                                     : ": the editor opened but never showed the picture within 30 s\n");
                break;
            }
            measured.firstFrame.push_back(firstFrame);
            // Its renders done, as a user who looked at it. A window of a program in the
            // background does not take the keyboard from the one in front when it maps (openbox
            // prevents focus stealing), so as a user clicks it, the editor is activated first.
            measured.whileOpen.push_back(settledResident(pid));
            if (!bench::waitFor([&] { return hasFocus(connection, editorWindow); }, 1s, 20ms)) {
                run({ "xdotool", "windowactivate", std::to_string(editorWindow) }, {});
                if (!bench::waitFor([&] { return hasFocus(connection, editorWindow); }, 10s, 20ms)) {
                    std::cerr << "round " << round + 1 << ": the editor never got the keyboard\n";
                    complete = false;
                    break;
                }
            }
            complete = run({ "xdotool", "key", "--clearmodifiers", "ctrl+w" }, {}) == 0
                && bench::waitFor(
                    [&] {
                        const std::map<std::uint32_t, QRect> now = windowsOf(pid, 600);
                        return std::ranges::none_of(
                            opened, [&](std::uint32_t id) { return now.contains(id); });
                    },
                    10s, 20ms);
            if (!complete) {
                std::cerr << "round " << round + 1 << ": Ctrl+W left the editor open\n";
                break;
            }
            measured.afterClose.push_back(settledResident(pid));
        }
        if (complete) {
            figures = measured;
        }
    }
    instance.end(figures.has_value());
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    if (bench::answersHelp(argc, argv,
            "editor_memory_bench [--rounds N] [PROGRAM ...]\n"
            "  Resident memory of quillarbor on a private Xvfb display with openbox as a 5120 x 2880\n"
            "  picture is opened in an editor and closed with Ctrl+W, round after round.\n"
            "  Defaults: 10 rounds, the quillarbor beside this build; several programs take turns.\n"
            "  Needs Xvfb, openbox and xdotool; exits 1 with the reason when it cannot measure.\n")) {
        return 0;
    }
    int rounds = 10;
    const std::vector<fs::path> programs = bench::programsToCompare(
        argc, argv, { { "--rounds", [&](int value) { rounds = std::max(2, value); } } });
    if (programs.empty()) {
        return 1;
    }
    testing::XvfbFixture display("3840x2160x24");
    if (!display.available()) {
        std::cerr << "Xvfb could not start: " << display.problem() << "\n";
        return 1;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::cerr << "no connection to the private X server\n";
        return 1;
    }
    testing::TemporaryDirectory folder;
    const pid_t windowManager
        = testing::startBackgroundProgram({ "openbox", "--sm-disable" }, folder / "openbox.log", {}, false);
    std::this_thread::sleep_for(1500ms);

    // A 5K capture's worth of pixels, with enough detail to be a real picture's PNG.
    const fs::path picture = folder / "capture-5k.png";
    {
        QImage shot(5120, 2880, QImage::Format_RGB32);
        for (int y = 0; y < shot.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(shot.scanLine(y));
            for (int x = 0; x < shot.width(); ++x) {
                line[x] = qRgb((x / 7) % 256, (y / 5) % 256, ((x ^ y) / 3) % 256);
            }
        }
        if (!shot.save(QString::fromStdString(picture.string()))) {
            std::cerr << "the picture could not be written\n";
            return 1;
        }
    }

    std::cout << fmt::format("quillarbor on Xvfb 3840 x 2160 with openbox: a 5120 x 2880 PNG opened with "
                             "`quillarbor FILE` and its editor closed with Ctrl+W, {} rounds; resident "
                             "memory in MiB after each close; target: at most {:.0f} MiB more per round "
                             "after the first\n",
        rounds, targetMebibytesPerRound);
    int status = 0;
    for (std::size_t index = 0; index < programs.size(); ++index) {
        std::optional<Figures> figures = runOnce(
            programs[index], bench::programFolder(folder.path(), index), picture, rounds, connection);
        if (!figures) {
            status = 1;
            continue;
        }
        std::string row;
        std::string open;
        std::string left;
        double mostLeft = 0;
        for (std::size_t round = 0; round < figures->afterClose.size(); ++round) {
            row += fmt::format(" {:.0f}", mebibytes(figures->afterClose[round]));
            open += fmt::format(" {:.0f}", mebibytes(figures->whileOpen[round]));
            const double kept = mebibytes(figures->afterClose[round] - figures->beforeOpen[round]);
            left += fmt::format(" {:+.1f}", kept);
            mostLeft = std::max(mostLeft, kept);
        }
        const double perRound = mebibytes(figures->afterClose.back() - figures->afterClose.front())
            / static_cast<double>(figures->afterClose.size() - 1);
        std::cout << fmt::format("{}\n  idle {:.0f}; after each close:{}\n  after the first: {:+.1f} MiB per "
                                 "round ({})\n",
            programs[index].string(), mebibytes(figures->idle), row, perRound,
            perRound <= targetMebibytesPerRound ? "within the target" : "OVER THE TARGET");
        std::cout << fmt::format("  with the editor open:{}\n  each close against before its opening:{} "
                                 "(at most {:+.1f}; target {:.0f} MiB: {})\n",
            open, left, mostLeft, targetMebibytesLeftByAClose,
            mostLeft <= targetMebibytesLeftByAClose ? "met" : "MISSED");
        std::vector<double> frames = figures->firstFrame;
        std::string each;
        for (double ms : frames) {
            each += fmt::format(" {:.0f}", ms);
        }
        std::ranges::sort(frames);
        std::cout << fmt::format(
            "  `quillarbor FILE` to the editor's first frame with the picture: median {:.0f} "
            "ms, min {:.0f}, max {:.0f}; each:{}\n",
            frames[frames.size() / 2], frames.front(), frames.back(), each);
    }
    testing::endBackgroundProgram(windowManager, std::chrono::seconds(5));
    xcb_disconnect(connection);
    return status;
}
