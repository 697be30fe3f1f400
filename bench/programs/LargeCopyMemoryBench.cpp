// Resident memory of the desktop application around large copies while a paired agent asks
// `status` every 20 ms: the real `quillarbor` program on a private Xvfb display, a 200 MiB text
// copied by xclip under one UTF8_STRING target, then a list of 100,000 files as text/uri-list
// with that text still in the history. For each: the time until the history's file holds the
// copy, the peak resident set while it came in, and the resident set a few seconds and the settling time
// later, beside the idle figure before the first copy. Then the same list copied into a freshly
// started instance, as the first copy of its run. Several programs given on the command line
// take turns (a build before a change beside one after it, in one run of the machine).
//
//   large_copy_memory_bench [--runs N] [--settle SECONDS] [--text MIB] [PROGRAM ...]
//       (defaults: 1 run, 10 s settling, 200 MiB, the quillarbor beside this build)

#include "base/ChildProcess.h"
#include "bench/programs/BenchArguments.h"
#include "bench/programs/ProgramBench.h"
#include "tests/support/AgentStatusPoller.h"
#include "tests/support/BackgroundProgram.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/XvfbFixture.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

constexpr std::string_view credential = "large-copy-bench-credential";

// The kernel sets the process's peak back to its resident set as it stands.
void resetPeak(pid_t pid)
{
    std::ofstream(fmt::format("/proc/{}/clear_refs", pid)) << "5";
}

// Rows in the history's file, read as another process would; -1 while it cannot be read.
int storedEntries(const fs::path& database)
{
    sqlite3* handle = nullptr;
    int count = -1;
    if (sqlite3_open_v2(database.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(handle, 200);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT count(*) FROM clipboard_entries", -1, &statement, nullptr)
                == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW) {
            count = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return count;
}

struct CopyFigures {
    double recordedMilliseconds = 0;
    std::int64_t longestGapMilliseconds = 0;
    std::int64_t peakKibibytes = 0;
    std::int64_t soonKibibytes = 0;
    std::int64_t laterKibibytes = 0;
};

struct RunFigures {
    std::int64_t idleKibibytes = 0;
    CopyFigures text;
    CopyFigures files;
    // The list copied first into a freshly started instance, and that instance's idle figure.
    std::int64_t freshIdleKibibytes = 0;
    CopyFigures freshFiles;
};

struct Inputs {
    fs::path text;
    fs::path fileList;
    std::chrono::seconds settle;
};

constexpr auto soon = 3s;

std::optional<CopyFigures> copyAndMeasure(pid_t pid, const testing::AgentStatusPoller& poller,
    const fs::path& database, const fs::path& file, const std::string& target, int entries,
    std::chrono::seconds settle, const fs::path& output, pid_t* owner)
{
    resetPeak(pid);
    const Clock::time_point started = Clock::now();
    // In the foreground, so that it is ours to end; it serves the copy until another owner
    // takes the selection.
    const pid_t previousOwner = *owner;
    *owner = testing::startBackgroundProgram(
        { "xclip", "-quiet", "-selection", "clipboard", "-t", target, "-i", file.string() }, output);
    while (storedEntries(database) < entries) {
        // A loaded machine can take minutes over a 200 MiB transfer.
        if (Clock::now() - started > 600s || ::waitpid(pid, nullptr, WNOHANG) == pid) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(5ms);
    }
    testing::endBackgroundProgram(previousOwner);
    CopyFigures figures;
    figures.recordedMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    const Clock::time_point recorded = Clock::now();
    std::this_thread::sleep_until(recorded + soon);
    figures.soonKibibytes = testing::processStatusKibibytes(pid, "VmRSS");
    std::this_thread::sleep_until(recorded + std::max<std::chrono::seconds>(settle, soon));
    figures.laterKibibytes = testing::processStatusKibibytes(pid, "VmRSS");
    figures.peakKibibytes = testing::processStatusKibibytes(pid, "VmHWM");
    figures.longestGapMilliseconds = poller.longestGapSince(started).count();
    return figures;
}

// Each copy in turn into a freshly started instance, with its idle figure before the first.
std::optional<std::pair<std::int64_t, std::vector<CopyFigures>>> runCopies(const fs::path& program,
    const fs::path& folder, const std::vector<std::pair<fs::path, std::string>>& copies,
    std::chrono::seconds settle)
{
    bench::ProgramInstance instance(program, folder);
    const pid_t pid = instance.pid();
    const fs::path& base = instance.support();
    const Clock::time_point launched = instance.launched();
    // Without its socket, the agent's status goes unanswered and the run gives no figures.
    (void)instance.waitUntilListening();
    testing::pairAgent(base, credential);

    std::optional<std::pair<std::int64_t, std::vector<CopyFigures>>> figures;
    pid_t owner = -1;
    {
        testing::AgentStatusPoller poller(instance.socket(), std::string(credential));
        while (poller.answered() < 10 && Clock::now() - launched < 30s) {
            std::this_thread::sleep_for(10ms);
        }
        if (poller.answered() >= 10) {
            // The first frames and the agent's first answers are behind it.
            std::this_thread::sleep_for(2s);
            const std::int64_t idle = testing::processStatusKibibytes(pid, "VmRSS");
            const fs::path database = base / "Database" / "history.sqlite";
            const fs::path output = folder / "xclip.log";
            std::vector<CopyFigures> made;
            for (const auto& [file, target] : copies) {
                std::optional<CopyFigures> copy = copyAndMeasure(pid, poller, database, file, target,
                    static_cast<int>(made.size()) + 1, settle, output, &owner);
                if (!copy) {
                    break;
                }
                made.push_back(*copy);
            }
            if (made.size() == copies.size()) {
                figures.emplace(idle, std::move(made));
            }
        }
    }
    instance.end(figures.has_value());
    testing::endBackgroundProgram(owner);
    return figures;
}

std::optional<RunFigures> runOnce(const fs::path& program, const fs::path& folder, const Inputs& inputs)
{
    auto both = runCopies(program, folder,
        { { inputs.text, "UTF8_STRING" }, { inputs.fileList, "text/uri-list" } }, inputs.settle);
    if (!both) {
        return std::nullopt;
    }
    // A list the first copy of a fresh start, whose history, windows and caches are all new.
    auto fresh = runCopies(program, folder, { { inputs.fileList, "text/uri-list" } }, soon);
    if (!fresh) {
        return std::nullopt;
    }
    return RunFigures { both->first, both->second[0], both->second[1], fresh->first, fresh->second[0] };
}

double mebibytes(std::int64_t kibibytes)
{
    return static_cast<double>(kibibytes) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (bench::answersHelp(argc, argv,
            "large_copy_memory_bench [--runs N] [--settle SECONDS] [--text MIB] [PROGRAM ...]\n"
            "  Resident memory of quillarbor on a private Xvfb display around a large text copy and a\n"
            "  list of 100,000 files while a paired agent polls its socket.\n"
            "  Defaults: 1 run, 10 s settle, 200 MiB, the quillarbor beside this build; several\n"
            "  programs take turns. Needs Xvfb and xclip; exits 1 with the reason when it cannot "
            "measure.\n")) {
        return 0;
    }
    int runs = 1;
    std::chrono::seconds settle = 10s;
    std::size_t textMebibytes = 200;
    const std::vector<fs::path> programs = bench::programsToCompare(argc, argv,
        { { "--runs", [&](int value) { runs = std::max(1, value); } },
            { "--settle", [&](int value) { settle = std::chrono::seconds(std::max(3, value)); } },
            { "--text", [&](int value) { textMebibytes = static_cast<std::size_t>(std::max(1, value)); } } });
    if (programs.empty()) {
        return 1;
    }
    testing::XvfbFixture display;
    if (!display.available()) {
        std::cerr << "Xvfb could not start: " << display.problem() << "\n";
        return 1;
    }

    testing::TemporaryDirectory folder;
    Inputs inputs { folder / "large.txt", folder / "files.txt", settle };
    {
        const std::string line
            = "A line of a large copy, as a log or a data dump has many of them 0123456789.\n";
        std::ofstream out(inputs.text, std::ios::binary);
        for (std::size_t written = 0; written < textMebibytes * 1024 * 1024; written += line.size()) {
            out << line;
        }
    }
    {
        const fs::path files = folder / "files";
        fs::create_directories(files);
        std::ofstream out(inputs.fileList, std::ios::binary);
        for (int i = 0; i < 100'000; ++i) {
            const fs::path file = files / fmt::format("document-{}.txt", i);
            std::ofstream { file };
            out << "file://" << file.string() << "\r\n";
        }
    }

    std::cout << fmt::format("quillarbor with a paired agent asking status every 20 ms: a {} MiB text "
                             "({:.1f} MiB copied), then 100,000 files ({:.1f} MiB of text/uri-list); "
                             "resident memory in MiB, {} run(s) each, programs taking turns\n",
        textMebibytes, static_cast<double>(fs::file_size(inputs.text)) / (1024 * 1024),
        static_cast<double>(fs::file_size(inputs.fileList)) / (1024 * 1024), runs);
    for (int run = 0; run < runs; ++run) {
        for (std::size_t index = 0; index < programs.size(); ++index) {
            std::optional<RunFigures> figures
                = runOnce(programs[index], bench::programFolder(folder.path(), index), inputs);
            if (!figures) {
                return 1;
            }
            auto row = [&](std::string_view name, const CopyFigures& copy) {
                std::cout << fmt::format("  {:<6} recorded in {:7.0f} ms, longest status gap {:6} ms, peak "
                                         "{:7.1f} (+{:.1f}), {} s later {:7.1f} (+{:.1f}), {} s later "
                                         "{:7.1f} (+{:.1f})\n",
                    name, copy.recordedMilliseconds, copy.longestGapMilliseconds,
                    mebibytes(copy.peakKibibytes), mebibytes(copy.peakKibibytes - figures->idleKibibytes),
                    soon.count(), mebibytes(copy.soonKibibytes),
                    mebibytes(copy.soonKibibytes - figures->idleKibibytes), settle.count(),
                    mebibytes(copy.laterKibibytes), mebibytes(copy.laterKibibytes - figures->idleKibibytes));
            };
            std::cout << fmt::format("{} (run {}): idle {:.1f}\n", programs[index].string(), run + 1,
                mebibytes(figures->idleKibibytes));
            row("text", figures->text);
            row("files", figures->files);
            std::cout << fmt::format(
                "  freshly started: idle {:.1f}\n", mebibytes(figures->freshIdleKibibytes));
            figures->idleKibibytes = figures->freshIdleKibibytes;
            row("files", figures->freshFiles);
            std::cout.flush();
        }
    }
    return 0;
}
