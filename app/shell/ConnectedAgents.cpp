#include "app/shell/ConnectedAgents.h"

#include "app/core/OriginLinkRecords.h"
#include "base/Files.h"

#include <nlohmann/json.hpp>

#include <signal.h>

#include <optional>
#include <string>
#include <system_error>

namespace quillarbor {

namespace {

// Agent records are a few hundred bytes; anything far larger is not ours.
constexpr std::uint64_t recordLimit = 256 * 1024;

std::optional<nlohmann::json> readObject(const std::filesystem::path& file)
{
    auto text = base::readFileBounded(file, recordLimit);
    if (!text) {
        return std::nullopt;
    }
    nlohmann::json value = nlohmann::json::parse(*text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> textMember(const nlohmann::json& object, const char* key)
{
    auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

std::optional<std::filesystem::path> resolved(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::canonical(path, error);
    if (error) {
        return std::nullopt;
    }
    return canonical;
}

} // namespace

bool agentClientSessionIsRunning(std::string_view agent, const std::filesystem::path& agentsFolder)
{
    const std::string name(agent);
    const std::optional<nlohmann::json> manifest = readObject(agentsFolder / (name + ".json"));
    const std::optional<nlohmann::json> session = readObject(agentsFolder / (name + "-mcp-session.json"));
    if (!manifest || !session) {
        return false;
    }
    const auto manifestClient = textMember(*manifest, "clientID");
    const auto sessionClient = textMember(*session, "clientID");
    const auto manifestExecutable = textMember(*manifest, "mcpExecutablePath");
    const auto sessionExecutable = textMember(*session, "executablePath");
    if (!manifestClient || manifestClient != sessionClient || !manifestExecutable || !sessionExecutable) {
        return false;
    }
    const auto executable = resolved(*manifestExecutable);
    if (!executable || executable != resolved(*sessionExecutable)) {
        return false;
    }
    auto processID = session->find("processID");
    if (processID == session->end() || !processID->is_number_integer()) {
        return false;
    }
    const std::int64_t pid = processID->get<std::int64_t>();
    if (pid < 1 || pid > std::numeric_limits<pid_t>::max()) {
        return false;
    }
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) {
        return false;
    }
    std::error_code error;
    const std::filesystem::path running
        = std::filesystem::read_symlink(std::filesystem::path("/proc") / std::to_string(pid) / "exe", error);
    return !error && running == *executable;
}

std::int64_t countConnectedAgents(const std::filesystem::path& agentsFolder)
{
    std::error_code error;
    std::filesystem::directory_iterator listing(agentsFolder, error);
    if (error) {
        return 0;
    }
    std::int64_t count = 0;
    for (const std::filesystem::directory_entry& item : listing) {
        const std::filesystem::path& path = item.path();
        if (path.extension() != ".json") {
            continue;
        }
        const std::string agent = path.stem().string();
        if (!AgentKind::fromRawValue(agent)) {
            continue;
        }
        if (agentClientSessionIsRunning(agent, agentsFolder)) {
            ++count;
        }
    }
    return count;
}

} // namespace quillarbor
