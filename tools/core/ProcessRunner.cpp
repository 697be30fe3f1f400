#include "tools/core/ProcessRunner.h"

#include "tools/core/HelperIO.h"
#include "tools/core/HelperPaths.h"

#include "base/ChildProcess.h"

namespace quillarbor::tools {

std::string ProcessRunner::childSearchPath(const HelperEnvironment& environment)
{
    std::string path = environment.value("PATH").value_or("/usr/bin:/bin");
    return path + ":/usr/local/bin:/home/linuxbrew/.linuxbrew/bin:"
        + (HelperPaths::accountHome() / ".local" / "bin").string();
}

HelperResult<ProcessResult> ProcessRunner::run(const std::filesystem::path& executable,
    const std::vector<std::string>& arguments, std::chrono::milliseconds timeLimit,
    const HelperEnvironment& environment, const std::map<std::string, std::string>& variables)
{
    base::ChildProcess child;
    child.program = executable;
    child.arguments = arguments;
    child.environment = variables;
    child.environment["PATH"] = childSearchPath(environment);
    child.timeLimit = timeLimit;
    auto outcome = child.run();
    if (!outcome) {
        return std::unexpected(HelperError(outcome.error()));
    }
    ProcessResult result;
    result.status = outcome->exitStatus.value_or(outcome->terminatingSignal.value_or(-1));
    result.timedOut = outcome->timedOut;
    if (HelperIO::isValidUtf8(outcome->output)) {
        result.output = std::move(outcome->output);
    }
    return result;
}

} // namespace quillarbor::tools
