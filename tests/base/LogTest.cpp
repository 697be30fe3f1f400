#include "base/Log.h"

#include "tests/support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

namespace quillarbor::base {
namespace {

using Record = CaptureLogSink::Record;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// Counts how often it is formatted, to show that filtered messages are never formatted.
struct CountedArgument {
    int* formatted;
};

} // namespace
} // namespace quillarbor::base

template<> struct fmt::formatter<quillarbor::base::CountedArgument> : fmt::formatter<std::string_view> {
    auto format(const quillarbor::base::CountedArgument& argument, fmt::format_context& context) const
    {
        ++*argument.formatted;
        return fmt::formatter<std::string_view>::format("counted", context);
    }
};

namespace quillarbor::base {
namespace {

std::string readAll(std::FILE* stream)
{
    std::rewind(stream);
    std::string text;
    char buffer[256];
    while (std::size_t count = std::fread(buffer, 1, sizeof buffer, stream)) {
        text.append(buffer, count);
    }
    return text;
}

TEST(Log, CaptureSinkRecordsCategoryLevelAndFormattedMessage)
{
    ScopedLogCapture log(LogLevel::debug);
    log::debug(LogCategory::Search, "Query \"{}\" matched {} items", "cat", 3);
    log::info(LogCategory::Capture, "Captured item kind={} representations={}", "image", 2);
    log::notice(LogCategory::QuickPanel, "Panel opened");
    log::error(LogCategory::OriginLink, "Connection lost: {}", "closed");
    log::fault(LogCategory::Lifecycle, "Database unusable");
    log::write(LogCategory::Capture, LogLevel::info, "already {formatted}");

    EXPECT_THAT(log.records(),
        ElementsAre(Record { LogCategory::Search, LogLevel::debug, "Query \"cat\" matched 3 items" },
            Record { LogCategory::Capture, LogLevel::info, "Captured item kind=image representations=2" },
            Record { LogCategory::QuickPanel, LogLevel::notice, "Panel opened" },
            Record { LogCategory::OriginLink, LogLevel::error, "Connection lost: closed" },
            Record { LogCategory::Lifecycle, LogLevel::fault, "Database unusable" },
            Record { LogCategory::Capture, LogLevel::info, "already {formatted}" }));
}

TEST(Log, MessagesBelowTheMinimumAreDroppedUnformatted)
{
    struct Case {
        LogLevel minimum;
        std::vector<LogLevel> passed;
    };
    const std::vector<Case> cases = {
        { LogLevel::debug,
            { LogLevel::debug, LogLevel::info, LogLevel::notice, LogLevel::error, LogLevel::fault } },
        { LogLevel::info, { LogLevel::info, LogLevel::notice, LogLevel::error, LogLevel::fault } },
        { LogLevel::notice, { LogLevel::notice, LogLevel::error, LogLevel::fault } },
        { LogLevel::error, { LogLevel::error, LogLevel::fault } },
        { LogLevel::fault, { LogLevel::fault } },
        { LogLevel::off, {} },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(logLevelName(testCase.minimum));
        ScopedLogCapture log(testCase.minimum);
        int formatted = 0;
        CountedArgument counted { &formatted };
        for (LogLevel level :
            { LogLevel::debug, LogLevel::info, LogLevel::notice, LogLevel::error, LogLevel::fault }) {
            log::message(LogCategory::Capture, level, "{}", counted);
        }
        std::vector<LogLevel> passed;
        for (const Record& record : log.records()) {
            passed.push_back(record.level);
        }
        EXPECT_EQ(passed, testCase.passed);
        EXPECT_EQ(formatted, static_cast<int>(testCase.passed.size()));
    }
}

TEST(Log, ScopedCaptureRestoresTheSinkAndLevel)
{
    auto outer = std::make_shared<CaptureLogSink>();
    std::shared_ptr<LogSink> original = log::setSink(outer);
    LogLevel originalLevel = log::setMinimumLevel(LogLevel::error);
    {
        ScopedLogCapture inner(LogLevel::debug);
        log::debug(LogCategory::Capture, "inner");
        EXPECT_EQ(inner.records().size(), 1u);
    }
    EXPECT_EQ(log::minimumLevel(), LogLevel::error);
    log::info(LogCategory::Capture, "filtered");
    log::error(LogCategory::Capture, "outer");
    EXPECT_THAT(outer->records(), ElementsAre(Record { LogCategory::Capture, LogLevel::error, "outer" }));
    log::setSink(original);
    log::setMinimumLevel(originalLevel);
}

TEST(Log, DisableSilencesEverything)
{
    ScopedLogCapture log(LogLevel::debug);
    log::disable();
    EXPECT_EQ(log::minimumLevel(), LogLevel::off);
    log::fault(LogCategory::Lifecycle, "must not appear");
    // Even a level lowered again reaches no real destination.
    log::setMinimumLevel(LogLevel::debug);
    log::fault(LogCategory::Lifecycle, "must not appear either");
    EXPECT_THAT(log.records(), IsEmpty());
}

TEST(Log, StreamSinkWritesOneLinePerMessage)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    StreamLogSink sink(file);
    sink.write(LogCategory::QuickPanel, LogLevel::notice, "Panel opened");
    sink.write(LogCategory::OriginLink, LogLevel::fault, "Peer \"x\" failed");
    EXPECT_EQ(readAll(file),
        "Quillarbor[QuickPanel] notice: Panel opened\n"
        "Quillarbor[OriginLink] fault: Peer \"x\" failed\n");
    std::fclose(file);
}

// Runs `body` with file descriptor 2 pointing at a temporary file, and returns what was written.
std::string capturingStandardError(const std::function<void()>& body)
{
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    std::fflush(stderr);
    int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(file), STDERR_FILENO);
    body();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text = readAll(file);
    std::fclose(file);
    return text;
}

TEST(Log, WithoutAJournalTheDefaultSinkIsStandardError)
{
    if (JournalLogSink::isAvailable()) {
        GTEST_SKIP() << "this system has a journal, which the default sink prefers";
    }
    std::shared_ptr<LogSink> original = log::setSink(nullptr);
    LogLevel originalLevel = log::setMinimumLevel(LogLevel::info);
    std::string written = capturingStandardError([] {
        log::info(LogCategory::Capture, "Captured item kind={} representations={}", "text", 1);
        log::debug(LogCategory::Capture, "filtered");
    });
    log::setSink(original);
    log::setMinimumLevel(originalLevel);
    EXPECT_EQ(written, "Quillarbor[Capture] info: Captured item kind=text representations=1\n");
}

// A stand-in journal: a datagram socket that reads records in the journal's native form,
// passed inline or as a memory file.
class JournalReceiver {
public:
    explicit JournalReceiver(const std::filesystem::path& path) : path_(path.string())
    {
        socket_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        // A large receive buffer, so the memory-file path is taken because of the
        // sender's datagram limit, not because this socket is full.
        int size = 4 << 20;
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
    }
    ~JournalReceiver() { ::close(socket_); }

    struct Received {
        std::map<std::string, std::string> fields;
        bool throughMemoryFile = false;
    };

    // Fails the test and returns nothing when no record is waiting.
    std::optional<Received> receive()
    {
        std::string buffer(1 << 20, '\0');
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        iovec vector { buffer.data(), buffer.size() };
        msghdr header {};
        header.msg_iov = &vector;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof(control);
        ssize_t count = ::recvmsg(socket_, &header, MSG_DONTWAIT);
        if (count < 0) {
            ADD_FAILURE() << "no journal record arrived";
            return std::nullopt;
        }
        Received received;
        buffer.resize(static_cast<std::size_t>(count));
        if (cmsghdr* rights = CMSG_FIRSTHDR(&header); rights != nullptr && rights->cmsg_type == SCM_RIGHTS) {
            int file = -1;
            std::memcpy(&file, CMSG_DATA(rights), sizeof(int));
            struct stat info { };
            ::fstat(file, &info);
            buffer.assign(static_cast<std::size_t>(info.st_size), '\0');
            EXPECT_EQ(::pread(file, buffer.data(), buffer.size(), 0), info.st_size);
            ::close(file);
            received.throughMemoryFile = true;
        }
        received.fields = parse(buffer);
        return received;
    }

private:
    static std::map<std::string, std::string> parse(std::string_view data)
    {
        std::map<std::string, std::string> fields;
        while (!data.empty()) {
            std::size_t end = data.find_first_of("=\n");
            std::string name(data.substr(0, end));
            if (end != std::string_view::npos && data[end] == '=') {
                std::size_t line = data.find('\n', end);
                fields[name] = std::string(data.substr(end + 1, line - end - 1));
                data.remove_prefix(line + 1);
            } else {
                std::uint64_t length = 0;
                for (int i = 0; i < 8; ++i) {
                    length |= std::uint64_t(static_cast<unsigned char>(data[end + 1 + i])) << (8 * i);
                }
                fields[name] = std::string(data.substr(end + 9, length));
                EXPECT_EQ(data[end + 9 + length], '\n');
                data.remove_prefix(end + 10 + length);
            }
        }
        return fields;
    }

    std::string path_;
    int socket_ = -1;
};

TEST(JournalLogSink, WritesTheJournalsNativeRecords)
{
    testing::TemporaryDirectory folder;
    JournalReceiver journal(folder / "journal.socket");
    auto fallback = std::make_shared<CaptureLogSink>();
    JournalLogSink sink(fallback, (folder / "journal.socket").string());

    struct Case {
        const char* name;
        LogLevel level;
        std::string message;
        bool throughMemoryFile;
    };
    const std::vector<Case> cases = {
        { "one line", LogLevel::error, "Could not open the history", false },
        { "several lines and a NUL byte", LogLevel::info, std::string("first\nsecond=2\n\0third", 22),
            false },
        { "larger than a datagram", LogLevel::notice, std::string(3 << 20, 'x') + "\nend", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.write(LogCategory::OriginLink, c.level, c.message);
        std::optional<JournalReceiver::Received> received = journal.receive();
        ASSERT_TRUE(received);
        EXPECT_EQ(received->throughMemoryFile, c.throughMemoryFile);
        EXPECT_EQ(received->fields["MESSAGE"], c.message);
        EXPECT_EQ(received->fields["PRIORITY"],
            c.level == LogLevel::error        ? "3"
                : c.level == LogLevel::notice ? "5"
                                              : "6");
        EXPECT_EQ(received->fields["SYSLOG_IDENTIFIER"], program_invocation_short_name);
        EXPECT_EQ(received->fields["QUILLARBOR_CATEGORY"], "OriginLink");
        EXPECT_EQ(received->fields["QUILLARBOR_SUBSYSTEM"], logSubsystem);
        EXPECT_EQ(received->fields.size(), 5u);
    }
    EXPECT_THAT(fallback->records(), IsEmpty());
}

TEST(JournalLogSink, AMessageTheJournalDoesNotTakeGoesToTheFallback)
{
    testing::TemporaryDirectory folder;
    auto fallback = std::make_shared<CaptureLogSink>();
    JournalLogSink sink(fallback, (folder / "absent.socket").string());
    sink.write(LogCategory::Search, LogLevel::error, "Search tables rebuilt");
    EXPECT_THAT(fallback->records(),
        ElementsAre(Record { LogCategory::Search, LogLevel::error, "Search tables rebuilt" }));
}

class ManualClock {
public:
    std::chrono::steady_clock::time_point now;
    LogInterval::Clock clock()
    {
        return [this] { return now; };
    }
};

TEST(LogInterval, LogsNameAndDurationAtDebugLevel)
{
    ScopedLogCapture log(LogLevel::debug);
    ManualClock clock;
    {
        LogInterval interval("Capture processing", LogCategory::Capture, clock.clock());
        clock.now += std::chrono::microseconds(12'500);
    }
    EXPECT_THAT(log.records(),
        ElementsAre(Record { LogCategory::Capture, LogLevel::debug,
            "Interval \"Capture processing\" ended after 12.500 ms" }));
}

TEST(LogInterval, EndedEarlyLogsOnceWithTheEarlyDuration)
{
    ScopedLogCapture log(LogLevel::debug);
    ManualClock clock;
    {
        LogInterval interval("Search", LogCategory::Search, clock.clock());
        clock.now += std::chrono::milliseconds(3);
        interval.end();
        clock.now += std::chrono::seconds(5);
        interval.end();
    }
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_THAT(log.records()[0].message, MatchesRegex(".*ended after 3\\.000 ms"));
}

TEST(LogInterval, SilentWhenDebugIsOff)
{
    ScopedLogCapture log(LogLevel::info);
    {
        LogInterval interval("Quiet", LogCategory::Lifecycle);
    }
    EXPECT_THAT(log.records(), IsEmpty());
}

} // namespace
} // namespace quillarbor::base
