#include "app/quickpanel/preview/WebEngineSandbox.h"

#include "base/Log.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace quillarbor::WebEngineSandbox {
namespace {

std::mutex recordLock;
std::optional<std::filesystem::path> recordFile;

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

// What a start depends on: a record made under other conditions (another kernel, user,
// build of the application or choice about the sandbox) is no longer evidence.
std::string startConditions()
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
    return conditions;
}

} // namespace

bool startRecordShowsFailure()
{
    std::lock_guard lock(recordLock);
    if (!recordFile) {
        return false;
    }
    std::ifstream in(*recordFile);
    std::string recorded;
    return in && std::getline(in, recorded) && recorded == startConditions();
}

std::optional<std::string> problemFor(const Facts& facts)
{
    if (facts.earlierStartFailed) {
        return "the web engine ended the application while starting in an earlier run";
    }
    if (facts.optedOut) {
        return std::nullopt;
    }
    if (facts.root) {
        return "the web engine does not start its sandbox for the root user";
    }
    if (!facts.userNamespaces) {
        return "the web engine's sandbox needs user namespaces, which this system does not allow";
    }
    return std::nullopt;
}

std::optional<std::string> problem()
{
    static const std::optional<std::string> decided = [] {
        Facts facts;
        facts.optedOut = optedOut();
        facts.root = ::getuid() == 0 || ::geteuid() == 0;
        facts.earlierStartFailed = startRecordShowsFailure();
        // Root is refused whatever the namespaces say; the probe would only cost a fork.
        facts.userNamespaces = facts.optedOut || facts.root || userNamespacesAllowed();
        std::optional<std::string> reason = problemFor(facts);
        if (reason) {
            base::log::notice(base::LogCategory::QuickPanel,
                "documents are previewed as plain text: {}; the sandbox is left on", *reason);
        } else if (facts.optedOut) {
            base::log::notice(base::LogCategory::QuickPanel,
                "the web engine runs without its sandbox, as its environment asks");
        }
        return reason;
    }();
    return decided;
}

void setStartRecord(std::filesystem::path file)
{
    std::lock_guard lock(recordLock);
    recordFile = file.empty() ? std::nullopt : std::optional(std::move(file));
}

void startBegins()
{
    std::lock_guard lock(recordLock);
    if (!recordFile) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(recordFile->parent_path(), error);
    // Written before the engine starts: it may end the process in the next moment, and what
    // was written by then outlives the process.
    const int file = ::open(recordFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) {
        return;
    }
    const std::string line = startConditions() + "\n";
    (void)::write(file, line.data(), line.size());
    ::close(file);
}

void startSucceeded()
{
    std::lock_guard lock(recordLock);
    if (recordFile) {
        std::error_code error;
        std::filesystem::remove(*recordFile, error);
    }
}

} // namespace quillarbor::WebEngineSandbox
