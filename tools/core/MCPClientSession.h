#pragma once

#include "tools/core/HelperEnvironment.h"
#include "tools/core/HelperFailure.h"

#include "base/JsonCoding.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quillarbor::tools {

struct BrokerIdentity;
struct HelperPaths;

// Announces that an agent client started quillarbor-mcp and finished the MCP
// initialization, so quillarborctl and the application can tell whether the client is
// still connected: Integrations/Agents/<agent>-mcp-session.json, replaced at each
// initialization, never deleted here.
struct MCPClientSession {
    // Posts a notification; DistributedNotifications::post in the programs.
    using Notify = std::function<void(std::string_view name, std::string_view object)>;

    static constexpr std::string_view changedNotification = "com.quillarbor.client-session-changed";

    std::string clientID;
    std::int32_t processID = 0;
    // The executable of the process that wrote the record, symbolic links resolved.
    std::string executablePath;
    std::string clientName;
    base::Date initializedAt;

    static std::filesystem::path url(const HelperPaths& paths, std::string_view agent);

    // Writes the record for this process and posts "com.quillarbor.client-session-changed"
    // with the agent as object, even when the write failed. Does nothing at all in a
    // health probe (QUILLARBOR_DIAGNOSTIC "1"), so a probe leaves the real client's record
    // alone. Never fails.
    static void record(const BrokerIdentity& identity, std::string_view clientName,
        const HelperEnvironment& environment = HelperEnvironment::process(), Notify notify = {});

    // Whether the recorded process is alive and runs the recorded executable. A process id
    // that now belongs to another program, or to nothing, gives false.
    bool isRunning() const;

    base::Json toJson() const;
    static MCPClientSession decode(const base::JsonReader& json);
    static HelperResult<MCPClientSession> read(const std::filesystem::path& file);
    HelperResult<void> write(const std::filesystem::path& file) const;

    bool operator==(const MCPClientSession&) const = default;
};

// The resolved executable of a running process, from /proc/<pid>/exe; empty when the
// process is gone, is a zombie, or cannot be looked at. An executable replaced on disk
// while the process runs reads with " (deleted)" after its path.
std::string executablePathOfProcess(std::int64_t processID);

} // namespace quillarbor::tools
