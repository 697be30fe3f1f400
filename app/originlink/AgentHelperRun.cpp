#include "app/originlink/AgentHelperRun.h"

#include "app/localization/Localization.h"
#include "base/ChildProcess.h"
#include "base/JsonCoding.h"
#include "base/Text.h"

namespace quillarbor {

namespace {

constexpr std::string_view timedOutMessage = localizable("quillarborctl did not finish in time.");

} // namespace

AgentHelperRunResult runHelperProcess(const std::filesystem::path& executable,
    const std::vector<std::string>& arguments, std::chrono::milliseconds timeLimit)
{
    base::ChildProcess process;
    process.program = executable;
    process.arguments = arguments;
    process.timeLimit = timeLimit;
    process.outputLimit = 1024 * 1024;
    auto outcome = process.run();
    if (!outcome) {
        return { 1, outcome.error().message, false };
    }
    AgentHelperRunResult result;
    if (outcome->timedOut) {
        result.timedOut = true;
        result.status = 1;
        result.output = localized(timedOutMessage);
        return result;
    }
    const std::string& bytes = outcome->output;
    result.output
        = base::isValidUtf8(bytes) ? std::string(base::trimWhitespaceAndNewlines(bytes)) : std::string();
    const bool signalled = !outcome->exitStatus.has_value();
    result.status = signalled ? outcome->terminatingSignal.value_or(1) : *outcome->exitStatus;
    if (result.status != 0 && result.output.empty()) {
        const std::string status = std::to_string(result.status);
        result.output = signalled ? localizedFormat("Quillarbor helper signal: %@", { status })
                                  : localizedFormat("Quillarbor helper exit: %@", { status });
    }
    return result;
}

std::string agentHelperMessage(std::string_view command, const AgentHelperRunResult& result)
{
    if (result.status != 0) {
        return result.output.empty() ? localized("The operation failed.") : result.output;
    }
    if (command == "disconnect") {
        return localized("Disconnected");
    }
    auto parsed = base::parseJson(result.output);
    if (!parsed || !parsed->is_object()) {
        return localized("Connection updated. Reload the Quillarbor MCP server in your client if needed.");
    }
    auto isTrue = [&](const char* key) {
        auto found = parsed->find(key);
        return found != parsed->end() && found->is_boolean() && found->get<bool>();
    };
    if (!isTrue("app_running")) {
        return localized("Local service checks passed. Open Quillarbor to resolve original images.");
    }
    if (isTrue("client_connected")) {
        return localized(
            "Connected. Original references are ready, and permission changes apply on the next tool call.");
    }
    return localized(
        "Local service is ready. Reload Quillarbor in your client's MCP settings if its tools are missing.");
}

std::string automaticRepairMessage(const AgentHelperRunResult& result)
{
    if (result.status == 0) {
        return {};
    }
    return result.output.empty() ? localized("The operation failed.") : result.output;
}

} // namespace quillarbor
