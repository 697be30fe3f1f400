#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Whether the web engine of the rendered previews can start here. The engine refuses to run
// without its sandbox, and refuses by ending the whole process (for root, or where user
// namespaces are off): so that is decided before the engine is loaded, and a start that
// ended the process is remembered for the next run. The sandbox is never turned off on our
// side; a user who turned it off for the engine (QTWEBENGINE_DISABLE_SANDBOX, or --no-sandbox
// among QTWEBENGINE_CHROMIUM_FLAGS) is taken at their word.
namespace quillarbor::WebEngineSandbox {

// Why the engine cannot start in this process, for the log; none when it can. Decided once
// per process (the first call forks a short-lived probe); any thread.
std::optional<std::string> problem();

// Where a start under way is recorded; without it (tests of other areas), or given an empty
// path, nothing is.
void setStartRecord(std::filesystem::path file);
// Around the engine's first start: recorded before, cleared once the process lived through it.
// A record left by an earlier run means that start ended the process.
void startBegins();
void startSucceeded();
// A record is there, made under the conditions of this run (user, kernel, build of the
// application, choice about the sandbox): the start it records ended the process. A record
// made under other conditions is no longer evidence, so such a change tries the engine again.
bool startRecordShowsFailure();

// The decision itself, on values, for tests.
struct Facts {
    bool root = false;
    bool userNamespaces = true;
    bool optedOut = false;
    bool earlierStartFailed = false;
};
std::optional<std::string> problemFor(const Facts& facts);

} // namespace quillarbor::WebEngineSandbox
