#include "app/quickpanel/preview/WebEngineSandbox.h"

#include "app/quickpanel/preview/PreviewEngine.h"
#include "base/Files.h"
#include "base/Log.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string_view>
#include <system_error>

namespace quillarbor::WebEngineSandbox {
namespace {

// The record is one line this program writes, a few hundred bytes; anything larger was put
// there by something else and is not read.
constexpr std::uint64_t recordLimit = 4096;

std::mutex recordLock;
std::optional<std::filesystem::path> recordFile;
std::string recordVersion;

// Held while deciding: a second caller waits for the first one's answer.
std::mutex decisionLock;
std::optional<std::optional<Problem>> decision;
// The probe's answer holds for the run; a new decision does not fork again.
std::optional<bool> namespacesAllowed;

bool optedOut()
{
    if (std::getenv("QTWEBENGINE_DISABLE_SANDBOX") != nullptr) {
        return true;
    }
    const char* flags = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags == nullptr) {
        return false;
    }
    std::istringstream words { std::string(flags) };
    std::string word;
    while (words >> word) {
        if (word == "--no-sandbox") {
            return true;
        }
    }
    return false;
}

// The engine's sandbox puts its processes into new user, PID and network namespaces with
// their own user map; the same steps in a short-lived child tell whether this system lets
// it (the kernel's switch, a container's filter or a security module may each say no). Only
// system calls run in the child: the parent has threads.
bool userNamespacesAllowed()
{
    char map[64];
    const int length = std::snprintf(map, sizeof map, "0 %u 1\n", static_cast<unsigned>(::geteuid()));
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof map) {
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        if (::unshare(CLONE_NEWUSER) != 0) {
            ::_exit(1);
        }
        const int groups = ::open("/proc/self/setgroups", O_WRONLY | O_CLOEXEC);
        if (groups >= 0) {
            (void)::write(groups, "deny", 4);
            ::close(groups);
        }
        const int users = ::open("/proc/self/uid_map", O_WRONLY | O_CLOEXEC);
        if (users < 0 || ::write(users, map, static_cast<std::size_t>(length)) != length) {
            ::_exit(2);
        }
        ::close(users);
        ::_exit(::unshare(CLONE_NEWPID | CLONE_NEWNET) == 0 ? 0 : 3);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A text as one word of the record: blanks, control and non-ASCII bytes become '_'.
std::string recordWord(std::string_view text)
{
    std::string word;
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        word += value > ' ' && value < 0x7f ? byte : '_';
    }
    return word.empty() ? std::string("none") : word;
}

// What a start depends on: a record made under other conditions (another kernel, user,
// build or version of the application, engine module or choice about the sandbox) is no
// longer evidence. The fields added last stand last, so the line reads as it did before.
std::string startConditions(std::string_view programVersion)
{
    std::string conditions = "user " + std::to_string(::geteuid());
    utsname system {};
    if (::uname(&system) == 0) {
        conditions += " kernel " + std::string(system.release);
    }
    struct stat program { };
    if (::stat("/proc/self/exe", &program) == 0) {
        conditions += " program " + std::to_string(program.st_mtim.tv_sec);
    }
    conditions += optedOut() ? " unsandboxed" : " sandboxed";
    conditions += " version " + recordWord(programVersion);
    conditions += " engine " + recordWord(previewEngineIdentity());
    return conditions;
}

struct RecordPlace {
    std::filesystem::path file;
    std::string programVersion;
};

std::optional<RecordPlace> recordPlace()
{
    std::lock_guard lock(recordLock);
    if (!recordFile) {
        return std::nullopt;
    }
    return RecordPlace { *recordFile, recordVersion };
}

// With decisionLock held.
std::optional<Problem> decide()
{
    Facts facts;
    facts.optedOut = optedOut();
    facts.root = ::getuid() == 0 || ::geteuid() == 0;
    facts.earlierStartFailed = startRecordShowsFailure();
    // Root is refused whatever the namespaces say; the probe would only cost a fork.
    if (!facts.optedOut && !facts.root) {
        if (!namespacesAllowed) {
            namespacesAllowed = userNamespacesAllowed();
        }
        facts.userNamespaces = *namespacesAllowed;
    }
    std::optional<Problem> found = problemFor(facts);
    if (found) {
        base::log::notice(base::LogCategory::QuickPanel,
            "documents are previewed as plain text: {}; the sandbox is left on", found->reason);
    } else if (facts.optedOut) {
        base::log::notice(base::LogCategory::QuickPanel,
            "the web engine runs without its sandbox, as its environment asks");
    }
    return found;
}

void forgetDecision()
{
    std::lock_guard lock(decisionLock);
    decision.reset();
}

} // namespace

bool startRecordShowsFailure()
{
    const std::optional<RecordPlace> place = recordPlace();
    if (!place) {
        return false;
    }
    // Never through a link, never waiting on a FIFO, never more than a record's size: what
    // stands at the path may be anyone's doing, and this runs before every first preview.
    base::Result<std::string> record
        = base::readFileBounded(place->file, recordLimit, nullptr, base::FinalLink::refused);
    if (!record) {
        if (record.error().code != base::Error::Code::notFound) {
            base::log::notice(base::LogCategory::QuickPanel,
                "the preview engine's start record is ignored: {}", record.error().message);
        }
        return false;
    }
    const std::string_view text = *record;
    return text.substr(0, text.find('\n')) == startConditions(place->programVersion);
}

std::optional<Problem> problemFor(const Facts& facts)
{
    if (facts.earlierStartFailed) {
        return Problem { Refusal::earlierStartFailed,
            "the web engine ended the application while starting in an earlier run" };
    }
    if (facts.optedOut) {
        return std::nullopt;
    }
    if (facts.root) {
        return Problem { Refusal::sandbox, "the web engine does not start its sandbox for the root user" };
    }
    if (!facts.userNamespaces) {
        return Problem { Refusal::sandbox,
            "the web engine's sandbox needs user namespaces, which this system does not allow" };
    }
    return std::nullopt;
}

std::optional<Problem> problem()
{
    std::lock_guard lock(decisionLock);
    if (!decision) {
        decision = decide();
    }
    return *decision;
}

std::optional<Problem> tryAgain()
{
    if (const std::optional<RecordPlace> place = recordPlace()) {
        std::error_code error;
        std::filesystem::remove(place->file, error);
        if (error) {
            base::log::notice(base::LogCategory::QuickPanel,
                "the preview engine's start record could not be removed: {}", error.message());
        }
    }
    forgetDecision();
    return problem();
}

void setStartRecord(std::filesystem::path file, std::string programVersion)
{
    {
        std::lock_guard lock(recordLock);
        recordFile = file.empty() ? std::nullopt : std::optional(std::move(file));
        recordVersion = std::move(programVersion);
    }
    forgetDecision();
}

void startBegins()
{
    const std::optional<RecordPlace> place = recordPlace();
    if (!place) {
        return;
    }
    // Written before the engine starts: it may end the process in the next moment, and what
    // was written by then outlives the process (flushing would only guard against a crash of
    // the whole system). Replaced in one step from a new file in its folder: whatever stood at
    // the path, a link or a FIFO among them, is replaced, never written through.
    base::Result<void> written = base::atomicWrite(place->file, startConditions(place->programVersion) + "\n",
        base::ownerOnlyFileMode, nullptr, base::Durability::unflushed);
    if (!written) {
        base::log::notice(base::LogCategory::QuickPanel,
            "the preview engine's start could not be recorded: {}", written.error().message);
    }
}

void startSucceeded()
{
    if (const std::optional<RecordPlace> place = recordPlace()) {
        std::error_code error;
        std::filesystem::remove(place->file, error);
    }
}

} // namespace quillarbor::WebEngineSandbox
