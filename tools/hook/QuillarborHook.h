#pragma once

#include "tools/core/ArgumentReader.h"
#include "tools/core/HelperEnvironment.h"

#include "base/JsonCoding.h"

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::tools {

// Where the run reads and writes, so tests drive it through pipes and files.
struct HookStreams {
    int input = STDIN_FILENO;
    int output = STDOUT_FILENO;
    int error = STDERR_FILENO;
};

// The clients give the hook 2 seconds in all, from the moment they start it; the limits
// count from main(), so they leave room for loading the program's libraries (a tenth of a
// second or two on a busy machine) and for the exit. Identifying attached files must also
// leave the application time to copy the originals.
struct HookTimeLimits {
    std::chrono::milliseconds identification { 1'300 };
    std::chrono::milliseconds total { 1'700 };
};

struct HookSettings {
    HelperEnvironment environment = HelperEnvironment::process();
    // The Origin Link socket; the one of the environment's base folder when empty.
    std::filesystem::path socketPath;
    // When the run started: the time limits count from here.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    HookTimeLimits limits;
};

// quillarbor-hook: the prompt-submit hook an agent client runs for every prompt. It finds
// the prompt's images (original image references in the text, else the attachments), asks
// the application to resolve them into the agent's workspace, and when every image matched
// answers with context naming the copied files ("cursor" gets a plain continue answer).
//
// It never fails its client: whatever happens it exits 0, writes at most one answer line
// to standard output and at most one "Quillarbor: " line to standard error, and it finishes
// within the client's hook time limit.
class QuillarborHook {
public:
    // A submit event larger than this is not read into memory.
    static constexpr std::size_t maximumEventBytes = 64 * 1024 * 1024;

    // The program. Always returns 0.
    static int main(int argc, const char* const* argv);

    // One run: arguments, credential, event, identities, workspace root, request, answer.
    static void run(
        const ArgumentReader& arguments, const HookSettings& settings, const HookStreams& streams = {});

    // The answer for a matched reply: one line per image, or nothing when some image lacks
    // the "relativePath" or "uti" it needs.
    static std::optional<std::string> contextText(const base::Json& images);
    // "- <relativePath> (<W> x <H>, <uti>[, bit-exact])": the words ", bit-exact" only when
    // the application says the copy is bit-exact.
    static std::optional<std::string> imageLine(const base::Json& image);

    static base::Json continueAnswer();
    static base::Json contextAnswer(std::string context);
};

} // namespace quillarbor::tools
