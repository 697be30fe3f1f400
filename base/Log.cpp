#include "base/Log.h"

#include <systemd/sd-journal.h>

#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace quillarbor::base {

namespace {

constexpr const char* journalSocketPath = "/run/systemd/journal/socket";

int journalPriority(LogLevel level)
{
    switch (level) {
    case LogLevel::debug:
        return 7; // LOG_DEBUG
    case LogLevel::info:
        return 6; // LOG_INFO
    case LogLevel::notice:
        return 5; // LOG_NOTICE
    case LogLevel::error:
        return 3; // LOG_ERR
    case LogLevel::fault:
    case LogLevel::off:
        break;
    }
    return 2; // LOG_CRIT
}

LogLevel initialMinimumLevel()
{
    const char* diagnostic = std::getenv("QUILLARBOR_DIAGNOSTIC");
    return diagnostic != nullptr && std::string_view(diagnostic) == "1" ? LogLevel::debug : LogLevel::info;
}

struct LogState {
    std::atomic<LogLevel> minimum { initialMinimumLevel() };
    std::mutex mutex;
    std::shared_ptr<LogSink> sink; // guarded by mutex; created on first use
};

// Never destroyed: threads that outlive main, and destructors of other statics, may
// still log while the program exits.
LogState& state()
{
    static LogState* instance = new LogState;
    return *instance;
}

} // namespace

std::string_view logCategoryName(LogCategory category)
{
    switch (category) {
    case LogCategory::Lifecycle:
        return "Lifecycle";
    case LogCategory::Capture:
        return "Capture";
    case LogCategory::QuickPanel:
        return "QuickPanel";
    case LogCategory::OriginLink:
        return "OriginLink";
    case LogCategory::Search:
        return "Search";
    }
    return "Unknown";
}

std::string_view logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::debug:
        return "debug";
    case LogLevel::info:
        return "info";
    case LogLevel::notice:
        return "notice";
    case LogLevel::error:
        return "error";
    case LogLevel::fault:
        return "fault";
    case LogLevel::off:
        return "off";
    }
    return "unknown";
}

void StreamLogSink::write(LogCategory category, LogLevel level, std::string_view message)
{
    std::string line
        = fmt::format("Quillarbor[{}] {}: {}\n", logCategoryName(category), logLevelName(level), message);
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fflush(stream_);
}

JournalLogSink::JournalLogSink(std::shared_ptr<LogSink> fallback) : fallback_(std::move(fallback))
{ }

bool JournalLogSink::isAvailable()
{
    return ::access(journalSocketPath, W_OK) == 0;
}

void JournalLogSink::write(LogCategory category, LogLevel level, std::string_view message)
{
    std::string fields[] = {
        fmt::format("MESSAGE={}", message),
        fmt::format("PRIORITY={}", journalPriority(level)),
        fmt::format("SYSLOG_IDENTIFIER={}", program_invocation_short_name),
        fmt::format("QUILLARBOR_CATEGORY={}", logCategoryName(category)),
        fmt::format("QUILLARBOR_SUBSYSTEM={}", logSubsystem),
    };
    iovec vectors[std::size(fields)];
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        vectors[i].iov_base = fields[i].data();
        vectors[i].iov_len = fields[i].size();
    }
    if (sd_journal_sendv(vectors, static_cast<int>(std::size(fields))) < 0 && fallback_) {
        fallback_->write(category, level, message);
    }
}

void CaptureLogSink::write(LogCategory category, LogLevel level, std::string_view message)
{
    std::lock_guard lock(mutex_);
    records_.push_back(Record { category, level, std::string(message) });
}

std::vector<CaptureLogSink::Record> CaptureLogSink::records() const
{
    std::lock_guard lock(mutex_);
    return records_;
}

void CaptureLogSink::clear()
{
    std::lock_guard lock(mutex_);
    records_.clear();
}

namespace log {

std::shared_ptr<LogSink> makeDefaultSink()
{
    auto standardError = std::make_shared<StreamLogSink>(stderr);
    if (JournalLogSink::isAvailable()) {
        return std::make_shared<JournalLogSink>(standardError);
    }
    return standardError;
}

std::shared_ptr<LogSink> setSink(std::shared_ptr<LogSink> sink)
{
    if (!sink) {
        sink = makeDefaultSink();
    }
    std::lock_guard lock(state().mutex);
    std::swap(sink, state().sink);
    return sink ? sink : makeDefaultSink();
}

std::shared_ptr<LogSink> sink()
{
    std::lock_guard lock(state().mutex);
    if (!state().sink) {
        state().sink = makeDefaultSink();
    }
    return state().sink;
}

LogLevel setMinimumLevel(LogLevel level)
{
    return state().minimum.exchange(level);
}

LogLevel minimumLevel()
{
    return state().minimum.load(std::memory_order_relaxed);
}

bool isEnabled(LogLevel level)
{
    LogLevel minimum = minimumLevel();
    return level != LogLevel::off && minimum != LogLevel::off && level >= minimum;
}

void disable()
{
    setMinimumLevel(LogLevel::off);
    setSink(std::make_shared<NullLogSink>());
}

void write(LogCategory category, LogLevel level, std::string_view message)
{
    if (!isEnabled(level)) {
        return;
    }
    // The sink is called outside the lock so a slow sink never blocks one being replaced,
    // and a sink may itself log.
    sink()->write(category, level, message);
}

} // namespace log

ScopedLogCapture::ScopedLogCapture(LogLevel minimum)
    : capture_(std::make_shared<CaptureLogSink>()), previousSink_(log::setSink(capture_)),
      previousLevel_(log::setMinimumLevel(minimum))
{ }

ScopedLogCapture::~ScopedLogCapture()
{
    log::setSink(previousSink_);
    log::setMinimumLevel(previousLevel_);
}

LogInterval::LogInterval(std::string name, LogCategory category, Clock clock)
    : name_(std::move(name)), category_(category), clock_(std::move(clock)), start_(now())
{ }

LogInterval::~LogInterval()
{
    end();
}

void LogInterval::end()
{
    if (ended_) {
        return;
    }
    ended_ = true;
    if (!log::isEnabled(LogLevel::debug)) {
        return;
    }
    std::chrono::duration<double, std::milli> elapsed = now() - start_;
    log::debug(category_, "Interval \"{}\" ended after {:.3f} ms", name_, elapsed.count());
}

std::chrono::steady_clock::time_point LogInterval::now() const
{
    return clock_ ? clock_() : std::chrono::steady_clock::now();
}

} // namespace quillarbor::base
