#include "tools/core/MCPClientSession.h"

#include "tools/core/BrokerClient.h"
#include "tools/core/DistributedNotifications.h"
#include "tools/core/HelperIO.h"
#include "tools/core/HelperPaths.h"

#include <csignal>
#include <unistd.h>

#include <chrono>
#include <system_error>

namespace quillarbor::tools {

namespace fs = std::filesystem;

std::string executablePathOfProcess(std::int64_t processID)
{
    std::error_code error;
    fs::path link = fs::read_symlink("/proc/" + std::to_string(processID) + "/exe", error);
    if (error || link.empty()) {
        return {};
    }
    // The kernel's link is already free of symbolic links; resolving again keeps the two
    // sides of the comparison in isRunning identical if it ever is not.
    fs::path resolved = fs::weakly_canonical(link, error);
    return error ? link.string() : resolved.string();
}

std::filesystem::path MCPClientSession::url(const HelperPaths& paths, std::string_view agent)
{
    return paths.agents / (std::string(agent) + "-mcp-session.json");
}

void MCPClientSession::record(const BrokerIdentity& identity, std::string_view clientName,
    const HelperEnvironment& environment, Notify notify)
{
    if (environment.isDiagnostic()) {
        return;
    }
    MCPClientSession session;
    session.clientID = identity.clientID;
    session.processID = static_cast<std::int32_t>(::getpid());
    // The running executable as the kernel knows it, not the first argument: a program
    // started by its bare name through PATH would otherwise record a path relative to
    // whatever folder it was started in, and never be recognised as running.
    session.executablePath = executablePathOfProcess(session.processID);
    session.clientName = std::string(clientName);
    session.initializedAt = std::chrono::system_clock::now();
    // A failed write leaves the previous record; the client is not told.
    (void)session.write(url(HelperPaths(environment), identity.agent));
    if (notify) {
        notify(changedNotification, identity.agent);
    } else {
        DistributedNotifications::post(changedNotification, identity.agent, environment);
    }
}

bool MCPClientSession::isRunning() const
{
    if (processID <= 0 || ::kill(processID, 0) != 0) {
        return false;
    }
    std::string running = executablePathOfProcess(processID);
    return !running.empty() && running == executablePath;
}

base::Json MCPClientSession::toJson() const
{
    return base::JsonWriter(base::JsonCoding::helperRecords())
        .text("clientID", clientID)
        .integer("processID", processID)
        .text("executablePath", executablePath)
        .text("clientName", clientName)
        .date("initializedAt", initializedAt)
        .take();
}

MCPClientSession MCPClientSession::decode(const base::JsonReader& json)
{
    MCPClientSession session;
    session.clientID = json.text("clientID");
    session.processID = json.integer32("processID");
    session.executablePath = json.text("executablePath");
    session.clientName = json.text("clientName");
    session.initializedAt = json.date("initializedAt");
    return session;
}

HelperResult<MCPClientSession> MCPClientSession::read(const std::filesystem::path& file)
{
    return HelperIO::readJSON(file, decode);
}

HelperResult<void> MCPClientSession::write(const std::filesystem::path& file) const
{
    return HelperIO::writeJSON(toJson(), file);
}

} // namespace quillarbor::tools
