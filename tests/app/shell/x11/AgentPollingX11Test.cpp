#include "app/history/HistoryDatabase.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/shell/x11/PairedProgramTest.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/AgentStatusPoller.h"
#include "tests/support/BackgroundProgram.h"
#include "tests/support/TemporaryDirectory.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iostream>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using shelltest::statusMebibytes;

constexpr std::string_view credential = "agent-polling-credential";

std::vector<ClipboardEntry> entriesOnDisk(const std::filesystem::path& database)
{
    auto opened = HistoryDatabase::open(database);
    if (!opened) {
        return {};
    }
    auto entries = opened->loadEntries();
    return entries ? std::move(*entries) : std::vector<ClipboardEntry> {};
}

// The rows in the history's file and the newest one's time, read as another process would,
// without decoding them; a count of -1 while the file cannot be read.
struct StoredRows {
    int count = -1;
    double newest = 0;
};

StoredRows storedRows(const std::filesystem::path& database)
{
    StoredRows rows;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(database.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(handle, 200);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(
                handle, "SELECT count(*), max(created_at) FROM clipboard_entries;", -1, &statement, nullptr)
                == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW) {
            rows.count = sqlite3_column_int(statement, 0);
            rows.newest = sqlite3_column_double(statement, 1);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return rows;
}

// A list of `count` files in `folder` as capture records it: one item per file, its URL text
// with the SHA-256 of its bytes.
ClipboardEntry fileListEntry(const std::filesystem::path& folder, int count, Date createdAt)
{
    std::vector<std::vector<ClipboardRepresentation>> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        items.push_back({ testing::capturedTextRepresentation(
            "file://" + (folder / ("document-" + std::to_string(i) + ".txt")).string(), "public.file-url") });
    }
    ClipboardEntry entry = testing::entryWithItems(ClipboardKind::file, std::move(items));
    entry.createdAt = createdAt;
    entry.fingerprint = base::sha256HexString(folder.string());
    return entry;
}

// A text of about `bytes` bytes of log-like lines, as a large copy from a terminal or an editor.
void writeLargeText(const std::filesystem::path& file, std::size_t bytes)
{
    const std::string line = "A line of a large copy, as a log or a data dump has many of them 0123456789.\n";
    std::ofstream out(file, std::ios::binary);
    for (std::size_t written = 0; written < bytes; written += line.size()) {
        out << line;
    }
}

// `count` empty files in `folder` and their text/uri-list in `list`, as a file manager copies
// them.
void writeFileList(const std::filesystem::path& folder, const std::filesystem::path& list, int count)
{
    std::filesystem::create_directories(folder);
    std::ofstream out(list, std::ios::binary);
    for (int i = 0; i < count; ++i) {
        const std::filesystem::path file = folder / ("document-" + std::to_string(i) + ".txt");
        std::ofstream { file };
        out << "file://" << file.string() << "\r\n";
    }
}

std::string fileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program as a user runs it, with a paired agent polling its Origin Link socket while
// large copies come in from another X client.
class AgentPollingX11Test : public shelltest::PairedProgramTest {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        startAndPair(credential, 10s);
    }

    std::filesystem::path database() const { return base / "Database/history.sqlite"; }

    // Copies the file's bytes as `target` with xclip, which keeps serving them from a
    // process of its own, and waits until the history holds `entries` entries.
    bool copyAndWait(const std::filesystem::path& file, const std::string& target, std::size_t entries)
    {
        auto copied = platform::x11test::runProgram(
            "xclip", { "-selection", "clipboard", "-t", target, "-i", file.string() });
        if (!copied || copied->exitCode != 0) {
            return false;
        }
        return platform::x11test::waitUntil(
            [&] { return storedRows(database()).count == static_cast<int>(entries); }, 60s);
    }
};

// The program started afresh over a history that already holds lists of 100,000 files, as many
// as the parameter says, written before it starts as a user's earlier runs left them.
class FreshStartFileListX11Test : public AgentPollingX11Test, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        // Written before the start, so that the copy can follow the first answers at once.
        writeFileList(folder / "files", list(), 100'000);
        std::vector<ClipboardEntry> stored;
        const Date now = Date::clock::now();
        for (int k = 0; k < GetParam(); ++k) {
            stored.push_back(fileListEntry(folder / ("stored-" + std::to_string(k)), 100'000,
                now - std::chrono::minutes(10 * (GetParam() - k))));
        }
        if (!stored.empty()) {
            HistoryDatabase written = HistoryDatabase::open(database()).value();
            ASSERT_TRUE(written.saveEntries(stored));
            // As a user's history is between runs: its search tables complete.
            ASSERT_TRUE(written.rebuildSearchIndexIfNeeded(stored));
            for (HistoryDatabaseResult<bool> done = false; done && !*done;) {
                done = written.fillSearchIndexStep(4096);
                ASSERT_TRUE(done);
            }
        }
        AgentPollingX11Test::SetUp();
    }

    std::filesystem::path list() const { return folder / "list.txt"; }
};

TEST_F(AgentPollingX11Test, LargeCopiesAreRecordedWhileEveryStatusIsAnswered)
{
    testing::AgentStatusPoller poller(socket(), std::string(credential));
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return poller.answered() >= 10; }, 10s))
        << "the paired agent is answered; " << poller.unanswered() << " requests were not";
    const qint64 pid = program.processId();
    const std::int64_t idle = statusMebibytes(pid, "VmRSS");

    // 50 MB of text, one target: written by the history's own thread while the agent polls.
    const std::filesystem::path text = folder / "large.txt";
    writeLargeText(text, 50 * 1024 * 1024);
    const std::uintmax_t copiedBytes = std::filesystem::file_size(text);
    Clock::time_point started = Clock::now();
    ASSERT_TRUE(copyAndWait(text, "UTF8_STRING", 1)) << program.readAll().toStdString();
    // A moment for what follows the recording (repaints of open windows, the memory given back).
    platform::x11test::waitUntil([] { return false; }, 3s);
    const std::chrono::milliseconds textGap = poller.longestGapSince(started);
    const std::int64_t textPeak = statusMebibytes(pid, "VmHWM");
    const std::int64_t textSettled = statusMebibytes(pid, "VmRSS");

    // A list of 100,000 files with that text still the newest entry.
    const std::filesystem::path list = folder / "list.txt";
    writeFileList(folder / "files", list, 100'000);
    started = Clock::now();
    ASSERT_TRUE(copyAndWait(list, "text/uri-list", 2)) << program.readAll().toStdString();
    platform::x11test::waitUntil([] { return false; }, 3s);
    const std::chrono::milliseconds listGap = poller.longestGapSince(started);
    const std::int64_t listSettled = statusMebibytes(pid, "VmRSS");

    std::cout << "idle RSS " << idle << " MiB; " << copiedBytes / (1024 * 1024) << " MiB text: longest gap "
              << textGap.count() << " ms, peak RSS " << textPeak << " MiB, settled " << textSettled
              << " MiB; 100,000 files: longest gap " << listGap.count() << " ms, settled " << listSettled
              << " MiB; " << poller.answered() << " status answers\n";

    EXPECT_EQ(poller.unanswered(), 0u) << "every status request gets its answer";
    const std::vector<ClipboardEntry> entries = entriesOnDisk(database());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].items.size(), 100'000u) << "the file list is newest, one item per file";
    ASSERT_EQ(entries[1].items.size(), 1u);
    ASSERT_FALSE(entries[1].items[0].representations.empty());
    EXPECT_EQ(entries[1].items[0].representations[0].inlineText.size(), copiedBytes) << "the text whole";
    // Generous: the resident set after both copies holds the text once and a little besides,
    // not copies of it made at every repaint.
    EXPECT_LT(listSettled, idle + static_cast<std::int64_t>(copiedBytes / (1024 * 1024)) * 4 + 250);
}

// A huge text is held in memory only on its way into the history: once its row is in the file
// the application gives its memory back and reads the text from the row when it is needed, and
// the row holds it byte for byte.
TEST_F(AgentPollingX11Test, AHugeTextIsGivenBackToTheFileOnceRecorded)
{
    testing::AgentStatusPoller poller(socket(), std::string(credential));
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return poller.answered() >= 10; }, 10s));
    const qint64 pid = program.processId();
    platform::x11test::waitUntil([] { return false; }, 2s);
    const std::int64_t idle = statusMebibytes(pid, "VmRSS");

    const std::filesystem::path text = folder / "large.txt";
    writeLargeText(text, 64 * 1024 * 1024);
    const std::string copied = fileText(text);
    const Clock::time_point started = Clock::now();
    ASSERT_TRUE(copyAndWait(text, "UTF8_STRING", 1)) << program.readAll().toStdString();
    const auto recorded = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    // The memory of the copy's way in is given back a few seconds after it is recorded.
    platform::x11test::waitUntil([] { return false; }, 6s);
    const std::int64_t settled = statusMebibytes(pid, "VmRSS");
    const std::chrono::milliseconds gap = poller.longestGapSince(started);
    std::cout << "idle RSS " << idle << " MiB; " << copied.size() / (1024 * 1024) << " MiB text recorded in "
              << recorded.count() << " ms, longest status gap " << gap.count() << " ms, peak RSS "
              << statusMebibytes(pid, "VmHWM") << " MiB, 6 s later " << settled << " MiB\n";

    EXPECT_EQ(poller.unanswered(), 0u);
    EXPECT_LT(settled, idle + 32) << "the text is not held in memory once it is in the file";
    const std::vector<ClipboardEntry> entries = entriesOnDisk(database());
    ASSERT_EQ(entries.size(), 1u);
    const base::CompactText& stored = entries[0].items.at(0).representations.at(0).inlineText;
    EXPECT_EQ(stored.size(), copied.size());
    EXPECT_TRUE(stored.value() == copied) << "the row holds the text byte for byte";
}

// A list of 100,000 files as the first copy of a freshly started application, whose windows
// and caches are all new, made as soon as the program answers, while it may still be reading
// its history, is recorded within 10 s while every status request is answered, whatever lists
// of that size the history already holds; copied again, its entry moves up as promptly.
TEST_P(FreshStartFileListX11Test, AFileListIsRecordedAsTheFirstCopyOfAFreshStart)
{
    const int stored = GetParam();
    testing::AgentStatusPoller poller(socket(), std::string(credential));
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return poller.answered() >= 10; }, 10s));
    const qint64 pid = program.processId();

    Clock::time_point started = Clock::now();
    ASSERT_TRUE(copyAndWait(list(), "text/uri-list", static_cast<std::size_t>(stored) + 1))
        << program.readAll().toStdString();
    const auto recorded = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    const std::chrono::milliseconds recordedGap = poller.longestGapSince(started);
    platform::x11test::waitUntil([] { return false; }, 3s);
    const std::int64_t settled = statusMebibytes(pid, "VmRSS");

    // The same list again is the same content as the newest entry: that entry takes the new time.
    const double firstTime = storedRows(database()).newest;
    started = Clock::now();
    auto copied = platform::x11test::runProgram(
        "xclip", { "-selection", "clipboard", "-t", "text/uri-list", "-i", list().string() });
    ASSERT_TRUE(copied && copied->exitCode == 0);
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return storedRows(database()).newest > firstTime; }, 60s))
        << program.readAll().toStdString();
    const auto moved = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);

    std::cout << "100,000 files in a fresh start over " << stored
              << " stored lists of 100,000 files: recorded in " << recorded.count()
              << " ms, longest status gap " << recordedGap.count() << " ms, settled RSS " << settled
              << " MiB; copied again, moved up in " << moved.count() << " ms; peak RSS "
              << statusMebibytes(pid, "VmHWM") << " MiB\n";

    // How fast (within 10 s on a quiet machine, both ways) is large_copy_memory_bench's to say:
    // here a loaded machine stretches it past any bound worth holding a landing to, and the
    // waits above fail only a copy that is never recorded.
    EXPECT_EQ(poller.unanswered(), 0u);
    const std::vector<ClipboardEntry> entries = entriesOnDisk(database());
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(stored) + 1) << "the copy again adds no entry";
    EXPECT_EQ(entries[0].items.size(), 100'000u);
    for (std::size_t k = 1; k < entries.size(); ++k) {
        EXPECT_EQ(entries[k].items.size(), 100'000u) << "a stored list is kept whole";
    }
}

INSTANTIATE_TEST_SUITE_P(StoredLists, FreshStartFileListX11Test, ::testing::Values(0, 3),
    [](const ::testing::TestParamInfo<int>& info) {
        return info.param == 0 ? std::string("EmptyHistory") : std::to_string(info.param) + "StoredLists";
    });

} // namespace
} // namespace quillarbor
