#include "base/Log.h"

#include "base/FileDescriptor.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quillarbor::base {

namespace {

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

namespace {

// The journal's native form: "NAME=value\n" per field, or, for a value holding a line feed,
// "NAME\n", the value's length as 64-bit little-endian, the value and "\n".
void appendJournalField(std::string& datagram, std::string_view name, std::string_view value)
{
    datagram += name;
    if (value.find('\n') == std::string_view::npos) {
        datagram += '=';
    } else {
        datagram += '\n';
        std::uint64_t length = value.size();
        for (int i = 0; i < 8; ++i) {
            datagram += static_cast<char>((length >> (8 * i)) & 0xff);
        }
    }
    datagram += value;
    datagram += '\n';
}

bool fillAddress(sockaddr_un& address, const std::string& path)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

JournalLogSink::JournalLogSink(std::shared_ptr<LogSink> fallback, std::string socketPath)
    : fallback_(std::move(fallback)), socketPath_(std::move(socketPath)),
      socket_(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0))
{ }

JournalLogSink::~JournalLogSink()
{
    if (socket_ >= 0) {
        ::close(socket_);
    }
}

bool JournalLogSink::isAvailable()
{
    return ::access(std::string(systemSocketPath).c_str(), W_OK) == 0;
}

void JournalLogSink::write(LogCategory category, LogLevel level, std::string_view message)
{
    std::string datagram;
    datagram.reserve(message.size() + 160);
    appendJournalField(datagram, "MESSAGE", message);
    appendJournalField(datagram, "PRIORITY", std::to_string(journalPriority(level)));
    appendJournalField(datagram, "SYSLOG_IDENTIFIER", program_invocation_short_name);
    appendJournalField(datagram, "QUILLARBOR_CATEGORY", logCategoryName(category));
    appendJournalField(datagram, "QUILLARBOR_SUBSYSTEM", logSubsystem);
    if (!send(datagram) && fallback_) {
        fallback_->write(category, level, message);
    }
}

bool JournalLogSink::send(const std::string& datagram) const
{
    sockaddr_un address;
    if (socket_ < 0 || !fillAddress(address, socketPath_)) {
        return false;
    }
    while (true) {
        ssize_t sent = ::sendto(socket_, datagram.data(), datagram.size(), MSG_NOSIGNAL,
            reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        if (sent >= 0) {
            return true;
        }
        if (errno == EINTR) {
            continue;
        }
        // Too large for one datagram: the journal also takes the record as a sealed memory
        // file passed over the socket.
        return (errno == EMSGSIZE || errno == ENOBUFS) && sendThroughMemoryFile(datagram);
    }
}

bool JournalLogSink::sendThroughMemoryFile(const std::string& datagram) const
{
    int file = ::memfd_create("journal-message", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (file < 0) {
        return false;
    }
    bool sent = false;
    sockaddr_un address;
    if (writeAll(file, datagram) && fillAddress(address, socketPath_)
        && ::fcntl(file, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0) {
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        msghdr header {};
        header.msg_name = &address;
        header.msg_namelen = sizeof(address);
        header.msg_control = control;
        header.msg_controllen = sizeof(control);
        cmsghdr* rights = CMSG_FIRSTHDR(&header);
        rights->cmsg_level = SOL_SOCKET;
        rights->cmsg_type = SCM_RIGHTS;
        rights->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(rights), &file, sizeof(int));
        ssize_t result;
        do {
            result = ::sendmsg(socket_, &header, MSG_NOSIGNAL);
        } while (result < 0 && errno == EINTR);
        sent = result >= 0;
    }
    ::close(file);
    return sent;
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
