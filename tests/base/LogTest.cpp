#include "base/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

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
