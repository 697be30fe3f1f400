#include "tools/ctl/HealthProbes.h"

#include "base/ChildProcess.h"
#include "base/JsonCoding.h"

#include <algorithm>
#include <set>

namespace quillarbor::tools {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t maximumProbeOutput = 4 * 1024 * 1024;

} // namespace

HelperResult<HelperRunResult> HealthProbes::runHelperWithInput(
    const fs::path& executable, const std::vector<std::string>& arguments, std::string_view input) const
{
    base::ChildProcess child;
    // A relative path names the program from the working folder, as posix_spawn would take it.
    std::error_code unresolved;
    child.program
        = executable.is_absolute() || executable.empty() ? executable : fs::absolute(executable, unresolved);
    child.arguments = arguments;
    child.environment["QUILLARBOR_DIAGNOSTIC"] = "1";
    child.input = std::string(input);
    child.standardError = base::ChildProcess::StandardError::discarded;
    child.outputLimit = maximumProbeOutput;
    child.timeLimit = timeLimit;
    // The probe's limit is the whole allowance: at its end the group is ended outright.
    child.terminationGrace = std::chrono::milliseconds(0);
    auto outcome = child.run();
    if (!outcome) {
        return std::unexpected(HelperError(outcome.error()));
    }
    HelperRunResult result;
    result.output = std::move(outcome->output);
    // A helper whose output is still held open at the limit would keep its client waiting
    // just the same, so it counts as timed out even though the helper itself had exited.
    result.timedOut = outcome->timedOut || outcome->descendantsEnded;
    if (result.timedOut) {
        result.status = -1;
    } else if (outcome->exitStatus) {
        result.status = *outcome->exitStatus;
    } else if (outcome->terminatingSignal) {
        result.status = 128 + *outcome->terminatingSignal;
    } else {
        result.status = -1;
    }
    return result;
}

std::vector<std::string> HealthProbes::requiredTools(std::string_view agent)
{
    std::vector<std::string> tools { "resolve_image_references", "resolve_current_prompt_images",
        "materialize_asset", "get_asset_metadata", "get_integration_status" };
    if (agent == "cursor") {
        tools.emplace_back("get_current_prompt_assets");
    }
    return tools;
}

bool HealthProbes::mcpOutputIsHealthy(std::string_view output, std::string_view agent)
{
    std::vector<base::Json> replies;
    std::size_t start = 0;
    while (start <= output.size()) {
        std::size_t end = output.find('\n', start);
        std::string_view line
            = output.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty()) {
            if (auto parsed = base::parseJson(line); parsed && parsed->is_object()) {
                replies.push_back(std::move(*parsed));
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    auto hasID = [](const base::Json& reply, int id) {
        auto found = reply.find("id");
        return found != reply.end() && found->is_number() && found->get<double>() == id;
    };
    bool initialized = std::any_of(replies.begin(), replies.end(),
        [&](const base::Json& reply) { return hasID(reply, 1) && reply.contains("result"); });
    if (!initialized) {
        return false;
    }
    auto listing = std::find_if(
        replies.begin(), replies.end(), [&](const base::Json& reply) { return hasID(reply, 2); });
    if (listing == replies.end()) {
        return false;
    }
    auto result = listing->find("result");
    if (result == listing->end() || !result->is_object()) {
        return false;
    }
    auto tools = result->find("tools");
    if (tools == result->end() || !tools->is_array()) {
        return false;
    }
    std::set<std::string> names;
    for (const base::Json& tool : *tools) {
        if (!tool.is_object()) {
            return false;
        }
        if (auto name = tool.find("name"); name != tool.end() && name->is_string()) {
            names.insert(name->get<std::string>());
        }
    }
    for (const std::string& required : requiredTools(agent)) {
        if (!names.contains(required)) {
            return false;
        }
    }
    return true;
}

bool HealthProbes::mcpProtocolIsHealthy(const AgentManifest& manifest) const
{
    base::Json initialize = { { "jsonrpc", "2.0" }, { "id", 1 }, { "method", "initialize" },
        { "params", { { "protocolVersion", "2025-03-26" }, { "capabilities", base::Json::object() } } } };
    base::Json list = { { "jsonrpc", "2.0" }, { "id", 2 }, { "method", "tools/list" },
        { "params", base::Json::object() } };
    auto first = base::serializeJson(initialize);
    auto second = base::serializeJson(list);
    if (!first || !second) {
        return false;
    }
    auto run = runHelperWithInput(manifest.mcpExecutablePath,
        { "serve", "--agent", manifest.agent, "--client-id", manifest.clientID, "--credential-file",
            manifest.credentialPath },
        *first + "\n" + *second + "\n");
    if (!run || run->timedOut || run->status != 0) {
        return false;
    }
    return mcpOutputIsHealthy(run->output, manifest.agent);
}

bool HealthProbes::hookExecutableIsHealthy(const AgentManifest& manifest) const
{
    auto run = runHelperWithInput(manifest.hookExecutablePath,
        { "--agent", manifest.agent, "--client-id", manifest.clientID, "--credential-file",
            manifest.credentialPath },
        "");
    return run && !run->timedOut && run->status == 0;
}

} // namespace quillarbor::tools
