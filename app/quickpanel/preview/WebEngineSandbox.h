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

// Why the engine is kept from starting.
enum class Refusal {
    // Its sandbox cannot start here: the user is root, or user namespaces are off.
    sandbox,
    // A start in an earlier run, under this run's conditions, ended the process; the user may
    // try again.
    earlierStartFailed,
};

struct Problem {
    Refusal refusal = Refusal::sandbox;
    // Why, for the log.
    std::string reason;
};

// Why the engine cannot start in this process; none when it can. Decided once, by the first
// call (which reads the start record and may fork a short-lived probe: a worker's, before
// the main thread asks), and again after tryAgain or setStartRecord; later calls only look.
// Any thread.
std::optional<Problem> problem();

// Where a start under way is recorded, and the version of the program that the record names;
// without it (tests of other areas), or given an empty path, nothing is. The decision is made
// again from the new record.
void setStartRecord(std::filesystem::path file, std::string programVersion = {});
// Around the engine's first start: recorded before, cleared once the process lived through it.
// A record left by an earlier run means that start ended the process.
void startBegins();
void startSucceeded();
// A record is there, made under the conditions of this run (user, kernel, build and version
// of the application, the engine's module, choice about the sandbox): the start it records
// ended the process. A record made under other conditions is no longer evidence, so such a
// change (an update among them) tries the engine again. Only a small regular file at the
// record's own path is read: a link, a FIFO or anything larger counts as no record.
bool startRecordShowsFailure();

// The user asks to try the engine again after a failed start: the record is removed and the
// engine decided on anew, without it (the probe is not repeated). The new decision; when it
// has no problem, the caller starts the engine, once, which records that start as every first
// start is recorded. Any thread; it removes a file, so not the main thread.
std::optional<Problem> tryAgain();

// The decision itself, on values, for tests.
struct Facts {
    bool root = false;
    bool userNamespaces = true;
    bool optedOut = false;
    bool earlierStartFailed = false;
};
std::optional<Problem> problemFor(const Facts& facts);

} // namespace quillarbor::WebEngineSandbox
