#pragma once

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillarbor::base {

// The areas messages are filed under; the text of each is what journald and the stderr
// line show, so the names are kept as they stand.
enum class LogCategory {
    Lifecycle,
    Capture,
    QuickPanel,
    OriginLink,
    Search,
};
std::string_view logCategoryName(LogCategory category);

// In order of severity. `notice` is the level ordinary messages without a stated level use;
// `off` is only meaningful as a minimum level and silences everything.
enum class LogLevel {
    debug,
    info,
    notice,
    error,
    fault,
    off,
};
std::string_view logLevelName(LogLevel level);

inline constexpr std::string_view logSubsystem = "wynmora.Quillarbor";

// Where messages go. A sink is called from any thread, possibly from several at once, and
// must be safe for that; it only sees messages at or above the minimum level.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogCategory category, LogLevel level, std::string_view message) = 0;
};

// One line per message, "Quillarbor[Category] level: message", written with a single
// stdio call so lines from several threads never interleave. The stream is not owned.
class StreamLogSink final : public LogSink {
public:
    explicit StreamLogSink(std::FILE* stream) : stream_(stream) { }
    void write(LogCategory category, LogLevel level, std::string_view message) override;

private:
    std::FILE* stream_;
};

// The systemd journal, with fields MESSAGE, PRIORITY, SYSLOG_IDENTIFIER (the program's
// name), QUILLARBOR_CATEGORY and QUILLARBOR_SUBSYSTEM, sent over the journal's own datagram
// socket (no libsystemd: every command-line program would load it and six libraries more at
// start). A message the journal refuses goes to the fallback sink instead of being lost.
// Without a journal the datagram goes nowhere, so choose this sink only when isAvailable()
// says so.
class JournalLogSink final : public LogSink {
public:
    static constexpr std::string_view systemSocketPath = "/run/systemd/journal/socket";

    // `socketPath`: where the journal listens; tests pass a socket of their own.
    explicit JournalLogSink(
        std::shared_ptr<LogSink> fallback, std::string socketPath = std::string(systemSocketPath));
    ~JournalLogSink() override;
    void write(LogCategory category, LogLevel level, std::string_view message) override;

    // Whether this system has a journal to write to.
    static bool isAvailable();

private:
    bool send(const std::string& datagram) const;
    bool sendThroughMemoryFile(const std::string& datagram) const;

    std::shared_ptr<LogSink> fallback_;
    std::string socketPath_;
    int socket_ = -1;
};

class NullLogSink final : public LogSink {
public:
    void write(LogCategory, LogLevel, std::string_view) override { }
};

// Keeps every message in memory, for tests that check what was logged.
class CaptureLogSink final : public LogSink {
public:
    struct Record {
        LogCategory category;
        LogLevel level;
        std::string message;

        bool operator==(const Record&) const = default;
    };

    void write(LogCategory category, LogLevel level, std::string_view message) override;
    std::vector<Record> records() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Record> records_;
};

namespace log {

// The journal when the system has one, otherwise standard error.
std::shared_ptr<LogSink> makeDefaultSink();

// Replaces where messages go; nullptr goes back to the default sink. Returns the sink
// that was in place.
std::shared_ptr<LogSink> setSink(std::shared_ptr<LogSink> sink);
std::shared_ptr<LogSink> sink();

// Messages below the minimum are dropped before they are formatted. It starts at `info`,
// or at `debug` when QUILLARBOR_DIAGNOSTIC is "1" in the environment.
LogLevel setMinimumLevel(LogLevel level);
LogLevel minimumLevel();
bool isEnabled(LogLevel level);

// For programs whose standard output and error belong to a protocol: nothing is written
// anywhere from now on.
void disable();

// Sends an already formatted message, if its level is enabled.
void write(LogCategory category, LogLevel level, std::string_view message);

template<typename... Args>
void message(LogCategory category, LogLevel level, fmt::format_string<Args...> format, Args&&... args)
{
    if (isEnabled(level)) {
        write(category, level, fmt::format(format, std::forward<Args>(args)...));
    }
}

template<typename... Args>
void debug(LogCategory category, fmt::format_string<Args...> format, Args&&... args)
{
    message(category, LogLevel::debug, format, std::forward<Args>(args)...);
}

template<typename... Args> void info(LogCategory category, fmt::format_string<Args...> format, Args&&... args)
{
    message(category, LogLevel::info, format, std::forward<Args>(args)...);
}

template<typename... Args>
void notice(LogCategory category, fmt::format_string<Args...> format, Args&&... args)
{
    message(category, LogLevel::notice, format, std::forward<Args>(args)...);
}

template<typename... Args>
void error(LogCategory category, fmt::format_string<Args...> format, Args&&... args)
{
    message(category, LogLevel::error, format, std::forward<Args>(args)...);
}

template<typename... Args>
void fault(LogCategory category, fmt::format_string<Args...> format, Args&&... args)
{
    message(category, LogLevel::fault, format, std::forward<Args>(args)...);
}

} // namespace log

// Installs a capture sink and a minimum level for the lifetime of the object, then puts back
// the sink and level that were in place. For tests; the logger is process-wide, so tests that
// use this must not run in parallel threads with other logging tests.
class ScopedLogCapture {
public:
    explicit ScopedLogCapture(LogLevel minimum = LogLevel::debug);
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<CaptureLogSink::Record> records() const { return capture_->records(); }
    void clear() { capture_->clear(); }

private:
    std::shared_ptr<CaptureLogSink> capture_;
    std::shared_ptr<LogSink> previousSink_;
    LogLevel previousLevel_;
};

// A named span of work, the counterpart of a signpost interval: when it ends (explicitly or
// when the object goes away) it logs its name and duration at debug level, so it costs
// no more than reading the clock once when debug messages are off.
class LogInterval {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `clock` replaces the steady clock, for tests.
    LogInterval(std::string name, LogCategory category, Clock clock = {});
    ~LogInterval();
    LogInterval(const LogInterval&) = delete;
    LogInterval& operator=(const LogInterval&) = delete;

    // Ends the interval now; later calls and the destructor do nothing.
    void end();

private:
    std::chrono::steady_clock::time_point now() const;

    std::string name_;
    LogCategory category_;
    Clock clock_;
    std::chrono::steady_clock::time_point start_;
    bool ended_ = false;
};

} // namespace quillarbor::base
