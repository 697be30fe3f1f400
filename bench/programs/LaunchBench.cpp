// Whole-process timings of the desktop application as a user starts it: the real
// `quillarbor` program on a private Xvfb display, from process start to its Origin Link
// socket answering a request, with an empty history, with a large mixed one, and with one and
// three lists of 100,000 files (and what each such list adds); then to its
// log saying the history is loaded, its resident memory two seconds later, and the longest
// turn of its main thread from the start of its event loop until then (8 ms and shorter read
// as 0). Then the first start on a history whose search tables must be rebuilt. The memory each entry takes
// is measured twice: over the large mixed history, and over a history of short texts only (a line copied from
// a chat or a terminal, the commonest entry). Each is the growth between a history half as large and the full
// one, so that what the first entry shown costs once (the text libraries' tables, fonts, the windows'
// buffers) is not charged to every entry; the growth over an empty history is printed beside it. Then
// each is measured as a user of the benchmark does from outside: the resident set two seconds after the
// socket answered (the median of three samples a quarter second apart), less the empty history's.
// Every launch meets a desktop as a user's is: openbox manages the display, a tray panel's
// watcher takes the application's tray item on a private session bus, and from the socket's
// first answer on a paired agent asks `status` every 20 ms.
// Runs from the build tree and finds the program beside itself.
//
//   launch_bench [RUNS [ENTRIES [SHORT_TEXTS]]]   (defaults: 10 runs, 50000 mixed entries,
//                                                  50000 short texts; the launches take turns)
//   launch_bench --write-history BASE_FOLDER ENTRIES [short|files]   (only writes the history,
//                 mixed, short texts or ENTRIES lists of 100,000 files, for profiling)
//
// With LAUNCH_BENCH_BASELINE naming another build of the program, each launch of this build is
// followed by one of that build on the same history, and both are reported: a before and after
// measured side by side under the same load. LAUNCH_BENCH_NO_TRAY=1 leaves the tray panel out and
// LAUNCH_BENCH_NO_AGENT=1 the agent, as on the many desktops that run without them (the
// application then waits its five seconds for a late tray). LAUNCH_BENCH_MEMORY_ONLY leaves out the start
// that rebuilds the search tables; LAUNCH_BENCH_APPEARANCE=dark (or light) sets the application's appearance.

#include "app/history/HistoryDatabase.h"
#include "base/ChildProcess.h"
#include "base/UnixSocket.h"
#include "bench/programs/BenchArguments.h"
#include "bench/programs/ProgramBench.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/support/AgentStatusPoller.h"
#include "tests/support/OpenboxSession.h"
#include "tests/support/StatusNotifierHost.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/XvfbFixture.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QMetaObject>

#include <fmt/format.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace quillarbor;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string words(std::size_t length, std::size_t seed)
{
    static const std::vector<std::string> vocabulary { "clipboard", "history", "grün", "entry", "paste",
        "origin", "link", "agent", "screenshot", "日本語", "function", "return", "value", "const", "🦜" };
    std::string text;
    std::size_t state = seed * 2654435761U + 1;
    while (text.size() < length) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        text += vocabulary[(state >> 33) % vocabulary.size()];
        text += (state >> 20) % 9 == 0 ? '\n' : ' ';
    }
    return text;
}

// Texts of 20 to 2,000 characters, one image with a thumbnail in ten, file lists, favourites
// and trash; all recent enough for the default limits to keep every one. Texts and file URLs
// carry the SHA-256 capture gives them.
std::vector<ClipboardEntry> mixedHistory(std::size_t count)
{
    std::vector<ClipboardEntry> entries;
    entries.reserve(count);
    const Date now = std::chrono::system_clock::now();
    for (std::size_t i = 0; i < count; ++i) {
        ClipboardEntry entry;
        entry.id = Uuid::random();
        entry.createdAt = now - std::chrono::seconds(30 + i * 20);
        entry.fingerprint = fmt::format("{:064x}", i);
        entry.isPinned = i % 97 == 0;
        if (i % 61 == 0) {
            entry.deletedAt = now - std::chrono::hours(1);
        }
        entry.sourceApplication = SourceApplication { "Editor", "org.example.Editor", 4242, std::nullopt };
        if (i % 10 == 3) {
            entry.primaryKind = ClipboardKind::image;
            ClipboardRepresentation image;
            image.id = Uuid::random();
            image.uti = "public.png";
            image.byteCount = 180'000;
            image.sha256 = fmt::format("{:064x}", i * 7);
            image.setStoragePath(fmt::format("Assets/originals/{:02x}/{:064x}.png", i % 256, i * 7));
            image.setThumbnailPath(fmt::format("Assets/Thumbnails/{:064x}.png", i * 7));
            ImageMetadata metadata;
            metadata.pixelWidth = 1920;
            metadata.pixelHeight = 1080;
            metadata.pixelHash = fmt::format("{:064x}", i * 11);
            metadata.bitsPerComponent = 8;
            metadata.hasAlpha = true;
            metadata.colorModel = "RGB";
            metadata.profileName = "sRGB IEC61966-2.1";
            metadata.orientation = 1;
            metadata.frameCount = 1;
            metadata.originalUTI = "public.png";
            metadata.isOriginalFile = true;
            metadata.isBitExact = true;
            image.setImageMetadata(metadata);
            entry.items.push_back({ Uuid::random(), 0, { std::move(image) } });
        } else if (i % 25 == 7) {
            entry.primaryKind = ClipboardKind::file;
            for (int file = 0; file < 3; ++file) {
                entry.items.push_back({ Uuid::random(), file,
                    { testing::capturedTextRepresentation(
                        fmt::format("file:///home/user/Projects/report-{}-{}.pdf", i, file),
                        "public.file-url") } });
            }
        } else {
            entry.primaryKind = ClipboardKind::text;
            std::size_t length = 20 + (i * 7919) % 1981;
            entry.items.push_back(
                { Uuid::random(), 0, { testing::capturedTextRepresentation(words(length, i)) } });
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Texts of 12 to 80 characters from one application, as a day of copying lines makes.
std::vector<ClipboardEntry> shortTexts(std::size_t count)
{
    std::vector<ClipboardEntry> entries;
    entries.reserve(count);
    const Date now = std::chrono::system_clock::now();
    for (std::size_t i = 0; i < count; ++i) {
        ClipboardEntry entry;
        entry.id = Uuid::random();
        entry.createdAt = now - std::chrono::seconds(30 + i * 20);
        entry.fingerprint = fmt::format("{:064x}", i + 1'000'000);
        entry.sourceApplication
            = SourceApplication { "Terminal", "org.example.Terminal", 4343, std::nullopt };
        entry.primaryKind = ClipboardKind::text;
        std::size_t length = 12 + (i * 7919) % 69;
        entry.items.push_back(
            { Uuid::random(), 0, { testing::capturedTextRepresentation(words(length, i)) } });
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Lists of 100,000 files as capture records them, one item per file with its URL's text and
// SHA-256, a minute apart: what a user's earlier copies from a file manager leave behind.
std::vector<ClipboardEntry> fileLists(std::size_t lists)
{
    std::vector<ClipboardEntry> entries;
    const Date now = std::chrono::system_clock::now();
    for (std::size_t k = 0; k < lists; ++k) {
        ClipboardEntry entry;
        entry.id = Uuid::random();
        entry.createdAt = now - std::chrono::minutes(1 + k);
        entry.fingerprint = fmt::format("{:064x}", 0xF11E5000 + k);
        entry.sourceApplication = SourceApplication { "Files", "org.example.Files", 4141, std::nullopt };
        entry.primaryKind = ClipboardKind::file;
        entry.items.reserve(100'000);
        for (int file = 0; file < 100'000; ++file) {
            entry.items.push_back({ Uuid::random(), file,
                { testing::capturedTextRepresentation(
                    fmt::format("file:///home/user/Archive-{}/document-{}.txt", k, file),
                    "public.file-url") } });
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

constexpr std::string_view agentCredential = "launch-bench-credential";
std::atomic<int> launchCount = 0;

bool writeHistory(const fs::path& base, std::vector<ClipboardEntry> entries)
{
    testing::pairAgent(base, agentCredential);
    auto database = HistoryDatabase::open(base / "Database" / "history.sqlite");
    if (!database) {
        std::cerr << database.error().description() << "\n";
        return false;
    }
    if (!entries.empty() && !database->saveEntries(entries)) {
        return false;
    }
    // As a user's history is between launches: its search tables built and the full-text
    // index complete, so that no launch measured spends its first seconds on them.
    if (auto rebuilt = database->rebuildSearchIndexIfNeeded(entries); !rebuilt) {
        std::cerr << rebuilt.error().description() << "\n";
        return false;
    }
    for (;;) {
        HistoryDatabaseResult<bool> done = database->fillSearchIndexStep(4096);
        if (!done) {
            std::cerr << done.error().description() << "\n";
            return false;
        }
        if (*done) {
            return true;
        }
    }
}

// As after an older release or a damaged index: the next start must rebuild both tables.
void makeSearchTablesStale(const fs::path& base)
{
    sqlite3* database = nullptr;
    sqlite3_open((base / "Database" / "history.sqlite").c_str(), &database);
    sqlite3_exec(database,
        "DELETE FROM schema_migrations WHERE version = 3; DELETE FROM clipboard_search_content; "
        "DELETE FROM clipboard_search_trigram;",
        nullptr, nullptr, nullptr);
    sqlite3_close(database);
}

std::int64_t residentKilobytes(pid_t pid)
{
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            return std::stoll(line.substr(6));
        }
    }
    return 0;
}

// User and system time of the whole process so far: on a shared machine the wall time is
// mostly waiting for a processor, and this is the work the launch itself did.
double processorMilliseconds(pid_t pid)
{
    std::ifstream file(fmt::format("/proc/{}/stat", pid));
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::size_t end = stat.rfind(')');
    if (end == std::string::npos) {
        return 0;
    }
    std::istringstream fields(stat.substr(end + 2));
    std::string field;
    double ticks = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index >= 14) {
            ticks += std::stod(field);
        }
    }
    return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

template<typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? T {} : values[values.size() / 2];
}

constexpr std::chrono::seconds settleTime { 2 };
constexpr std::chrono::milliseconds outsideSampleSpacing { 250 };

struct Launch {
    double milliseconds = 0;
    std::int64_t residentKilobytes = 0;
    double processorMilliseconds = 0;
    // The history's entries are read once the launch is out: when the log says they are in,
    // and the memory the process holds a moment later.
    double historyMilliseconds = 0;
    std::int64_t historyResidentKilobytes = 0;
    // The longest the main thread was kept from its events, from the start of its event loop
    // until the settle time after the history is in: what a user feels as a freeze.
    double longestTurnMilliseconds = 0;
    // As a user of the benchmark measures it from outside, not knowing when the history is in:
    // the median of three samples of the resident set taken from two seconds after the socket
    // answered on.
    std::int64_t outsideResidentKilobytes = 0;
    // The paired agent's requests during the launch, and those it got no answer to.
    std::size_t agentRequests = 0;
    std::size_t agentUnanswered = 0;
};

// Whether the log, from `offset` on, says the history is loaded.
bool historyLoaded(const fs::path& log, std::uintmax_t offset)
{
    std::ifstream file(log);
    file.seekg(static_cast<std::streamoff>(offset));
    std::string line;
    while (std::getline(file, line)) {
        if (line.find("History loaded") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The longest main-thread turn the log reports from `offset` on (the program logs every one
// over 8 ms when QUILLARBOR_WATCH_TURNS is set); 0 when none was.
double longestTurn(const fs::path& log, std::uintmax_t offset)
{
    constexpr std::string_view marker = "Main-thread turn of ";
    std::ifstream file(log);
    file.seekg(static_cast<std::streamoff>(offset));
    std::string line;
    double longest = 0;
    while (std::getline(file, line)) {
        if (std::size_t at = line.find(marker); at != std::string::npos) {
            longest = std::max(longest, std::atof(line.c_str() + at + marker.size()));
        }
    }
    return longest;
}

std::optional<Launch> launchOnce(
    const fs::path& program, const fs::path& base, const fs::path& config, const fs::path& log)
{
    const fs::path socket = base / "Runtime" / "quillarbor.sock";
    const std::string request = R"({"version":1,"requestID":"bench","operation":"status","agent":"codex",)"
                                R"("clientID":"bench","credential":"not-paired"})";
    // Unwritten output would be written again by the child when it reopens its streams.
    std::cout.flush();
    std::fflush(nullptr);
    std::error_code noLog;
    const std::uintmax_t logOffset = fs::exists(log) ? fs::file_size(log, noLog) : 0;
    const Clock::time_point started = Clock::now();
    ++launchCount;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("QUILLARBOR_TESTING", "1", 1);
        ::setenv("QUILLARBOR_APP_SUPPORT", base.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        ::setenv("QUILLARBOR_WATCH_TURNS", "1", 1);
        std::freopen(log.c_str(), "a", stderr);
        std::freopen("/dev/null", "w", stdout);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pid < 0) {
        return std::nullopt;
    }
    std::optional<Launch> launch;
    base::LineExchangeLimits limits;
    limits.connectTimeout = std::chrono::milliseconds(100);
    limits.receiveTimeout = std::chrono::milliseconds(20'000);
    while (Clock::now() - started < std::chrono::seconds(60)) {
        if (base::UnixSocket::exchangeLine(socket, request, limits)) {
            const Clock::time_point answered = Clock::now();
            launch = Launch { std::chrono::duration<double, std::milli>(answered - started).count(),
                residentKilobytes(pid), processorMilliseconds(pid) };
            std::optional<testing::AgentStatusPoller> agent;
            if (std::getenv("LAUNCH_BENCH_NO_AGENT") == nullptr) {
                agent.emplace(socket, std::string(agentCredential));
            }
            std::vector<std::int64_t> outside;
            std::optional<Clock::time_point> loaded;
            while (Clock::now() - started < std::chrono::seconds(60) && (!loaded || outside.size() < 3)) {
                if (!loaded && historyLoaded(log, logOffset)) {
                    loaded = Clock::now();
                    launch->historyMilliseconds
                        = std::chrono::duration<double, std::milli>(*loaded - started).count();
                }
                if (outside.size() < 3
                    && Clock::now() >= answered + settleTime + outsideSampleSpacing * outside.size()) {
                    outside.push_back(residentKilobytes(pid));
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            launch->outsideResidentKilobytes = median(outside);
            // Memory once settled: an empty history is in before the first frame is painted
            // (whose buffers are a few megabytes), a large one after.
            std::this_thread::sleep_until(loaded.value_or(Clock::now()) + settleTime);
            launch->historyResidentKilobytes = residentKilobytes(pid);
            launch->longestTurnMilliseconds = longestTurn(log, logOffset);
            const std::size_t unanswered = agent ? agent->unanswered() : 0;
            launch->agentRequests = (agent ? agent->answered() : 0) + unanswered;
            launch->agentUnanswered = unanswered;
            agent.reset();
            break;
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 500 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    fs::remove(socket);
    fs::remove(base / "Runtime" / "instance.sock");
    return launch;
}

struct Summary {
    double medianMilliseconds = 0;
    double minimumMilliseconds = 0;
    double maximumMilliseconds = 0;
    std::int64_t medianKilobytes = 0;
    double medianProcessorMilliseconds = 0;
    double medianHistoryMilliseconds = 0;
    std::int64_t medianHistoryKilobytes = 0;
    double medianLongestTurnMilliseconds = 0;
    double maximumLongestTurnMilliseconds = 0;
    std::int64_t medianOutsideKilobytes = 0;
    std::size_t agentRequests = 0;
    std::size_t agentUnanswered = 0;
};

Summary summarize(const std::vector<Launch>& launches)
{
    std::vector<double> times;
    std::vector<std::int64_t> memory;
    std::vector<double> processor;
    std::vector<double> historyTimes;
    std::vector<std::int64_t> historyMemory;
    std::vector<double> turns;
    std::vector<std::int64_t> outside;
    std::size_t agentRequests = 0;
    std::size_t agentUnanswered = 0;
    for (const Launch& launch : launches) {
        agentRequests += launch.agentRequests;
        agentUnanswered += launch.agentUnanswered;
        outside.push_back(launch.outsideResidentKilobytes);
        times.push_back(launch.milliseconds);
        memory.push_back(launch.residentKilobytes);
        processor.push_back(launch.processorMilliseconds);
        historyTimes.push_back(launch.historyMilliseconds);
        historyMemory.push_back(launch.historyResidentKilobytes);
        turns.push_back(launch.longestTurnMilliseconds);
    }
    return Summary { median(times), *std::min_element(times.begin(), times.end()),
        *std::max_element(times.begin(), times.end()), median(memory), median(processor),
        median(historyTimes), median(historyMemory), median(turns),
        *std::max_element(turns.begin(), turns.end()), median(outside), agentRequests, agentUnanswered };
}

// A program started on a history.
struct Subject {
    fs::path program;
    fs::path base;
};

// Runs each subject in turn, one launch of each per round, so that a change in the load of a
// shared machine falls on all of them alike.
std::optional<std::vector<Summary>> measure(const std::vector<Subject>& subjects, const fs::path& config,
    const fs::path& log, int runs, bool stale = false)
{
    std::vector<std::vector<Launch>> launches(subjects.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            if (stale) {
                makeSearchTablesStale(subjects[i].base);
            }
            std::optional<Launch> launch = launchOnce(subjects[i].program, subjects[i].base, config, log);
            if (!launch) {
                std::cerr << "the program did not answer; see " << log << "\n";
                return std::nullopt;
            }
            launches[i].push_back(*launch);
        }
    }
    std::vector<Summary> summaries;
    for (const std::vector<Launch>& each : launches) {
        summaries.push_back(summarize(each));
    }
    return summaries;
}

int measureLaunches(const fs::path& program, int runs, std::size_t entries, std::size_t shortEntries);

} // namespace

int main(int argc, char** argv)
{
    if (bench::answersHelp(argc, argv,
            "launch_bench [RUNS [ENTRIES [SHORT_TEXTS]]]\n"
            "  Launches of quillarbor on a private Xvfb display with openbox and a tray panel, to its\n"
            "  socket answering, over an empty, a large mixed and a file-list history, with memory.\n"
            "  Defaults: 10 runs, 50000 mixed entries, 50000 short texts.\n"
            "launch_bench --write-history BASE_FOLDER ENTRIES [short|files]\n"
            "  Only writes the history (for profiling and for panel_open_bench).\n"
            "  LAUNCH_BENCH_BASELINE=PROGRAM compares another build; LAUNCH_BENCH_MEMORY_ONLY=1 leaves out\n"
            "  the rebuild of the search tables; LAUNCH_BENCH_APPEARANCE=dark|light.\n"
            "  Needs Xvfb, openbox and dbus-run-session; exits 1 with the reason when it cannot "
            "measure.\n")) {
        return 0;
    }
    if (argc >= 2 && std::string_view(argv[1]) == "--write-history") {
        const std::string_view kindArgument = argc == 5 ? std::string_view(argv[4]) : std::string_view();
        const std::optional<long long> written
            = argc == 4 || argc == 5 ? bench::wholeNumber(argv[3], "ENTRIES") : std::nullopt;
        if (!written || !(kindArgument.empty() || kindArgument == "short" || kindArgument == "files")) {
            std::cerr << "usage: launch_bench --write-history BASE_FOLDER ENTRIES [short|files]\n";
            return 2;
        }
        const auto count = static_cast<std::size_t>(*written);
        const std::string_view kind = argc == 5 ? std::string_view(argv[4]) : std::string_view();
        return writeHistory(argv[2],
                   kind == "short"       ? shortTexts(count)
                       : kind == "files" ? fileLists(count)
                                         : mixedHistory(count))
            ? 0
            : 1;
    }
    // Read before the run restarts itself on a private bus, so a mistyped number stops it here.
    const std::optional<long long> runs = argc > 1 ? bench::wholeNumber(argv[1], "RUNS", 1) : 10;
    const std::optional<long long> entries = argc > 2 ? bench::wholeNumber(argv[2], "ENTRIES") : 50'000;
    const std::optional<long long> shortEntries
        = argc > 3 ? bench::wholeNumber(argv[3], "SHORT_TEXTS") : 50'000;
    if (!runs || !entries || !shortEntries || argc > 4) {
        if (argc > 4) {
            std::cerr << "launch_bench takes at most three numbers (--help tells the usage)\n";
        }
        return 2;
    }
    // The tray panel's watcher and the application meet on a session bus of this run's own.
    if (!bench::onPrivateSessionBus("LAUNCH_BENCH_PRIVATE_BUS", argc, argv)) {
        return 1;
    }
    auto here = base::executableDirectory();
    if (!here) {
        std::cerr << here.error().message << "\n";
        return 1;
    }
    const fs::path program = here->parent_path().parent_path() / "bin" / "quillarbor";
    if (!fs::exists(program)) {
        std::cerr << "build the application first: " << program << "\n";
        return 1;
    }
    testing::XvfbFixture display;
    if (!display.available()) {
        std::cerr << "Xvfb could not start: " << display.problem() << "\n";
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
    const bool withTray = std::getenv("LAUNCH_BENCH_NO_TRAY") == nullptr;
    if (!bus.isConnected() || (withTray && !trayPanel.serve(bus))) {
        std::cerr << "the tray panel's watcher could not take the private session bus\n";
        return 1;
    }
    // The watcher answers on this thread's event loop while the launches are measured on another.
    int status = 1;
    std::jthread launches([&] {
        status = measureLaunches(program, static_cast<int>(*runs), static_cast<std::size_t>(*entries),
            static_cast<std::size_t>(*shortEntries));
        QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    application.exec();
    launches.join();
    std::cout << fmt::format("{} launches registered {} tray items with the tray panel\n", launchCount.load(),
        trayPanel.items.size());
    return status;
}

namespace {

int measureLaunches(const fs::path& program, int runs, std::size_t entries, std::size_t shortEntries)
{
    testing::TemporaryDirectory folder;
    const fs::path config = folder / "config";
    if (const char* appearance = std::getenv("LAUNCH_BENCH_APPEARANCE"); appearance && *appearance) {
        fs::create_directories(config / "Quillarbor");
        std::ofstream(config / "Quillarbor" / "settings.json")
            << fmt::format(R"({{"appAppearance": "{}"}})", appearance);
    }
    const fs::path emptyBase = folder / "empty";
    const fs::path fullBase = folder / "full";
    const fs::path halfBase = folder / "half";
    const fs::path shortBase = folder / "short";
    const fs::path shortHalfBase = folder / "short-half";
    const fs::path oneListBase = folder / "one-file-list";
    const fs::path threeListsBase = folder / "three-file-lists";
    // The halves are the first entries of the full histories: the same mix, in the same order.
    if (!writeHistory(emptyBase, {}) || !writeHistory(fullBase, mixedHistory(entries))
        || !writeHistory(halfBase, mixedHistory(entries / 2))
        || !writeHistory(shortBase, shortTexts(shortEntries))
        || !writeHistory(shortHalfBase, shortTexts(shortEntries / 2))
        || !writeHistory(oneListBase, fileLists(1)) || !writeHistory(threeListsBase, fileLists(3))) {
        return 1;
    }
    const fs::path log = folder / "program.log";
    std::vector<std::pair<std::string, fs::path>> programs { { "this build", program } };
    if (const char* baseline = std::getenv("LAUNCH_BENCH_BASELINE"); baseline != nullptr && *baseline != 0) {
        if (!fs::exists(baseline)) {
            std::cerr << "no baseline program at " << baseline << "\n";
            return 1;
        }
        programs.emplace_back("baseline", baseline);
    }
    const std::vector<fs::path> bases { emptyBase, halfBase, fullBase, shortHalfBase, shortBase, oneListBase,
        threeListsBase };
    std::vector<Subject> subjects;
    for (const fs::path& base : bases) {
        for (const auto& each : programs) {
            subjects.push_back({ each.second, base });
        }
    }

    std::cout << fmt::format("quillarbor, process start to the Origin Link socket answering (and to the "
                             "log saying the history is loaded), median of {}:\n",
        runs);
    // One start each first, not counted: it runs the one-time repairs and fills the file cache.
    measure(subjects, config, log, 1);
    std::optional<std::vector<Summary>> all = measure(subjects, config, log, runs);
    if (!all) {
        return 1;
    }
    auto row = [](std::string_view name, const Summary& summary) {
        std::cout << fmt::format(
            "  {:<25} {:7.1f} ms (min {:.1f}, max {:.1f})   processor {:6.0f} ms   "
            "history in {:7.1f} ms   resident {} s later {:7.1f} MiB   longest main-thread "
            "turn {:5.1f} ms (max {:.1f})\n",
            name, summary.medianMilliseconds, summary.minimumMilliseconds, summary.maximumMilliseconds,
            summary.medianProcessorMilliseconds, summary.medianHistoryMilliseconds, settleTime.count(),
            summary.medianHistoryKilobytes / 1024.0, summary.medianLongestTurnMilliseconds,
            summary.maximumLongestTurnMilliseconds);
    };
    auto growth = [](const Summary& from, const Summary& to, std::size_t count) {
        return count == 0 ? 0.0
                          : static_cast<double>(to.medianHistoryKilobytes - from.medianHistoryKilobytes)
                * 1024.0 / static_cast<double>(count);
    };
    for (std::size_t p = 0; p < programs.size(); ++p) {
        auto summary = [&](std::size_t base) -> const Summary& { return (*all)[base * programs.size() + p]; };
        const Summary& empty = summary(0);
        const Summary& half = summary(1);
        const Summary& full = summary(2);
        const Summary& shortHalf = summary(3);
        const Summary& shortOnes = summary(4);
        if (programs.size() > 1) {
            std::cout << " " << programs[p].first << " (" << programs[p].second.string() << "):\n";
        }
        row("empty history", empty);
        row(fmt::format("{} entries", entries / 2), half);
        row(fmt::format("{} entries", entries), full);
        row(fmt::format("{} short texts", shortEntries / 2), shortHalf);
        row(fmt::format("{} short texts", shortEntries), shortOnes);
        const Summary& oneList = summary(5);
        const Summary& threeLists = summary(6);
        row("1 list of 100,000 files", oneList);
        row("3 lists of 100,000 files", threeLists);
        std::cout << fmt::format(
            "  each stored list of 100,000 files: history in {:+.0f} ms, resident {:+.1f} MiB "
            "(three lists over an empty history, a third)\n",
            (threeLists.medianHistoryMilliseconds - empty.medianHistoryMilliseconds) / 3,
            static_cast<double>(threeLists.medianHistoryKilobytes - empty.medianHistoryKilobytes) / 1024.0
                / 3);
        std::cout << fmt::format("  ratio {:.2f}; memory per entry, with every entry in: {:.0f} bytes per "
                                 "entry of the mix, {:.0f} bytes per short text (growth from {} to {} "
                                 "entries); above an empty history {:.0f} and {:.0f}\n",
            full.medianMilliseconds / empty.medianMilliseconds, growth(half, full, entries - entries / 2),
            growth(shortHalf, shortOnes, shortEntries - shortEntries / 2), entries / 2, entries,
            growth(empty, full, entries), growth(empty, shortOnes, shortEntries));
        auto outsideGrowth = [&](const Summary& to, std::size_t count) {
            return count == 0 ? 0.0
                              : static_cast<double>(to.medianOutsideKilobytes - empty.medianOutsideKilobytes)
                    * 1024.0 / static_cast<double>(count);
        };
        std::cout << fmt::format(
            "  measured from outside (resident {} s after the socket answered, median of "
            "three samples, the empty history's figure subtracted): {:.0f} bytes per entry "
            "of the mix, {:.0f} bytes per short text (resident {:.1f}, {:.1f} and {:.1f} MiB)\n",
            settleTime.count(), outsideGrowth(full, entries), outsideGrowth(shortOnes, shortEntries),
            empty.medianOutsideKilobytes / 1024.0, full.medianOutsideKilobytes / 1024.0,
            shortOnes.medianOutsideKilobytes / 1024.0);
        std::size_t requests = 0;
        std::size_t unanswered = 0;
        for (const Summary& each : { empty, half, full, shortHalf, shortOnes }) {
            requests += each.agentRequests;
            unanswered += each.agentUnanswered;
        }
        std::cout << fmt::format("  the paired agent asked status {} times after the sockets first answered; "
                                 "{} got no answer\n",
            requests, unanswered);
    }

    if (std::getenv("LAUNCH_BENCH_MEMORY_ONLY") != nullptr) {
        return 0;
    }
    const int staleRuns = std::min(runs, 3);
    std::optional<std::vector<Summary>> rebuilt
        = measure({ { program, fullBase } }, config, log, staleRuns, true);
    if (!rebuilt) {
        return 1;
    }
    row(fmt::format("rebuilding search ({})", staleRuns), rebuilt->front());
    std::ifstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("search tables") != std::string::npos) {
            std::cout << "  log: " << line << "\n";
            break;
        }
    }
    return 0;
}

} // namespace
