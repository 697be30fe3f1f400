// The tray menu as a desktop panel gets it from the real application: on a private session bus
// with a StatusNotifierWatcher of this program's own, a D-Bus client calls the menu's
// AboutToShow and then GetLayout of the whole tree, as a panel does at every opening, and times
// the two calls from the first request to the layout received. The application runs on a
// private Xvfb display over a history of 10,000 and of 50,000 mixed entries (written by
// launch_bench) and is left to settle after its history is loaded; each opening comes 150 ms
// after the last, as the openings of a person do. Several programs given on the command line
// take turns (a build before a change beside one after it, in one run of the machine).
//
//   tray_menu_bench [--rounds N] [PROGRAM ...]
//       (defaults: 40 openings per launch, the quillarbor beside this build)

#include "base/ChildProcess.h"
#include "bench/programs/BenchArguments.h"
#include "bench/programs/ProgramBench.h"
#include "tests/support/BackgroundProgram.h"
#include "tests/support/StatusNotifierHost.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/XvfbFixture.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

using namespace quillarbor;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

struct Opening {
    double aboutToShow = 0;
    double getLayout = 0;
    double total() const { return aboutToShow + getLayout; }
};

double ms(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

bool waitWithEvents(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const Clock::time_point start = Clock::now();
    while (!condition()) {
        if (Clock::now() - start > limit) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(5ms);
    }
    return true;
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

// With TRAY_MENU_BENCH_DUMP set, the layout a panel received, to compare two builds' menus.
void dump(const testing::MenuNode& node, int depth)
{
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    for (auto property = node.properties.cbegin(); property != node.properties.cend(); ++property) {
        const QVariant& value = property.value();
        line += property.key().toStdString() + "="
            + (value.typeId() == QMetaType::QByteArray ? fmt::format("<{} bytes>", value.toByteArray().size())
                                                       : value.toString().toStdString())
            + " ";
    }
    std::cout << line << "\n";
    for (const testing::MenuNode& child : node.children) {
        dump(child, depth + 1);
    }
}

std::size_t rowCount(const testing::MenuNode& node)
{
    std::size_t count = node.children.size();
    for (const testing::MenuNode& child : node.children) {
        count += rowCount(child);
    }
    return count;
}

// One launch of `program` over the history in `history`; empty when it gave no figures.
std::vector<Opening> measure(const fs::path& program, const fs::path& history, const fs::path& folder,
    testing::StatusNotifierWatcher& watcher, int rounds, std::size_t& rows)
{
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    const fs::path support = folder / "support";
    fs::copy(history, support, fs::copy_options::recursive);
    const fs::path log = folder / "program.log";
    const qsizetype registered = watcher.items.size();
    const pid_t pid = testing::startBackgroundProgram({ program.string() }, log,
        { { "QUILLARBOR_TESTING", "1" }, { "QUILLARBOR_APP_SUPPORT", support.string() },
            { "XDG_CONFIG_HOME", (folder / "config").string() } });
    const auto fail = [&](std::string_view why) {
        std::cerr << "no figures for " << program << ": " << why << "; the end of its log:\n";
        testing::endBackgroundProgram(pid);
        testing::printLogEnd(log, std::cerr);
        return std::vector<Opening> {};
    };
    if (!waitWithEvents([&] { return watcher.items.size() > registered; }, 60s)) {
        return fail("it registered no tray item");
    }
    if (!waitWithEvents([&] { return logSays(log, "History loaded"); }, 60s)) {
        return fail("its history was not loaded");
    }
    // As a running application is by the time anyone opens its menu.
    waitWithEvents([] { return false; }, 2s);
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString item = watcher.items.last();
    QDBusMessage menuProperty = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    menuProperty << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
    const QString menuPath = bus.call(menuProperty, QDBus::Block, 5000)
                                 .arguments()
                                 .value(0)
                                 .value<QDBusVariant>()
                                 .variant()
                                 .value<QDBusObjectPath>()
                                 .path();
    if (menuPath.isEmpty()) {
        return fail("its item has no menu");
    }
    std::vector<Opening> openings;
    // The first two openings are not counted: the first reading of a menu makes what later
    // ones reuse, in either build.
    for (int round = 0; round < rounds + 2; ++round) {
        QDBusMessage opening = QDBusMessage::createMethodCall(
            item, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("AboutToShow"));
        opening << 0;
        QDBusMessage layout = QDBusMessage::createMethodCall(
            item, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
        layout << 0 << -1 << QStringList();
        const Clock::time_point begin = Clock::now();
        const QDBusMessage shown = bus.call(opening, QDBus::Block, 5000);
        const Clock::time_point announced = Clock::now();
        const QDBusMessage reply = bus.call(layout, QDBus::Block, 5000);
        const Clock::time_point received = Clock::now();
        if (shown.type() != QDBusMessage::ReplyMessage || reply.type() != QDBusMessage::ReplyMessage
            || reply.arguments().size() != 2) {
            return fail("the menu did not answer");
        }
        if (round == 0) {
            const testing::MenuNode whole = testing::trayMenuLayout(bus, item);
            rows = rowCount(whole);
            if (std::getenv("TRAY_MENU_BENCH_DUMP") != nullptr) {
                std::cout << program.string() << ":\n";
                dump(whole, 0);
            }
        }
        if (round >= 2) {
            openings.push_back({ ms(announced - begin), ms(received - announced) });
        }
        waitWithEvents([] { return false; }, 150ms);
    }
    testing::endBackgroundProgram(pid);
    return openings;
}

double percentile(std::vector<double> values, double fraction)
{
    std::ranges::sort(values);
    return values.empty()
        ? 0.0
        : values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()))];
}

} // namespace

int main(int argc, char** argv)
{
    if (bench::answersHelp(argc, argv,
            "tray_menu_bench [--rounds N] [PROGRAM ...]\n"
            "  The tray menu of quillarbor as a desktop panel gets it over D-Bus, on a private Xvfb\n"
            "  display and session bus: AboutToShow then GetLayout, timed to the layout received, over\n"
            "  10,000 and 50,000 entries. Defaults: 40 openings per launch, the quillarbor beside this\n"
            "  build; several programs take turns.\n"
            "  Needs Xvfb, dbus-run-session and launch_bench; exits 1 with the reason when it cannot\n"
            "  measure.\n")) {
        return 0;
    }
    if (!bench::onPrivateSessionBus("TRAY_MENU_BENCH_PRIVATE_BUS", argc, argv)) {
        return 1;
    }
    int rounds = 40;
    const std::vector<fs::path> programs
        = bench::programsToCompare(argc, argv, { { "--rounds", [&](int n) { rounds = std::max(1, n); } } });
    if (programs.empty()) {
        return 1;
    }
    auto here = base::executableDirectory();
    if (!here) {
        std::cerr << here.error().message << "\n";
        return 1;
    }
    const fs::path writer = *here / "launch_bench";
    testing::XvfbFixture display;
    if (!display.available()) {
        std::cerr << "Xvfb could not start\n";
        return 1;
    }
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    testing::StatusNotifierWatcher watcher;
    if (!bus.isConnected() || !watcher.serve(bus)) {
        std::cerr << "the tray panel's watcher could not take the private session bus\n";
        return 1;
    }
    testing::TemporaryDirectory folder;
    for (std::size_t entries : { 10'000U, 50'000U }) {
        const fs::path history = folder / fmt::format("history-{}", entries);
        const int written = std::system(
            fmt::format("'{}' --write-history '{}' {} >/dev/null", writer.string(), history.string(), entries)
                .c_str());
        if (written != 0) {
            std::cerr << "launch_bench could not write the history\n";
            return 1;
        }
        // Launches take turns, three of each program, so that a change in the machine's load
        // falls on all of them alike.
        std::vector<std::vector<Opening>> results(programs.size());
        std::vector<std::size_t> rows(programs.size());
        for (int turn = 0; turn < 3; ++turn) {
            for (std::size_t index = 0; index < programs.size(); ++index) {
                std::vector<Opening> openings = measure(programs[index], history,
                    bench::programFolder(folder.path(), index) / "run", watcher, rounds, rows[index]);
                if (openings.empty()) {
                    return 1;
                }
                results[index].insert(results[index].end(), openings.begin(), openings.end());
            }
        }
        std::cout << fmt::format(
            "{} entries, AboutToShow then GetLayout (0, all levels), {} openings each:\n", entries,
            results.front().size());
        for (std::size_t index = 0; index < programs.size(); ++index) {
            std::vector<double> totals, shows, layouts;
            for (const Opening& opening : results[index]) {
                totals.push_back(opening.total());
                shows.push_back(opening.aboutToShow);
                layouts.push_back(opening.getLayout);
            }
            std::cout << fmt::format("  {}: median {:.2f} ms, 90th percentile {:.2f} ms, slowest {:.2f} ms "
                                     "(AboutToShow median {:.2f} ms, GetLayout median {:.2f} ms; {} rows)\n",
                programs[index].string(), percentile(totals, 0.5), percentile(totals, 0.9),
                percentile(totals, 1.0), percentile(shows, 0.5), percentile(layouts, 0.5), rows[index]);
        }
    }
    return 0;
}
