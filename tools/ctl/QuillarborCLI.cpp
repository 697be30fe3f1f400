#include "tools/ctl/QuillarborCLI.h"

#include "tools/core/AgentIdentifier.h"
#include "tools/core/BrokerClient.h"
#include "tools/core/CredentialValidator.h"
#include "tools/core/DocumentReader.h"
#include "tools/core/HelperIO.h"
#include "tools/core/HelperTexts.h"
#include "tools/core/MCPClientSession.h"
#include "tools/core/PairingRequestRecord.h"
#include "tools/core/PromptHookObservation.h"
#include "tools/ctl/Backups.h"
#include "tools/ctl/FileSnapshot.h"
#include "tools/ctl/HealthProbes.h"
#include "tools/ctl/HookEntries.h"

#include "base/Files.h"
#include "base/Sha256.h"
#include "base/Uuid.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace quillarbor::tools {

namespace fs = std::filesystem;
using SystemClock = std::chrono::system_clock;

namespace {

constexpr std::string_view pairingRequestNotification = "com.quillarbor.pairing-request";
constexpr std::string_view registrationChangedNotification = "com.quillarbor.agent-registration-changed";
constexpr std::uint64_t maximumMetadataBytes = 64 * 1024;

bool isExecutableFile(const fs::path& path)
{
    struct stat info { };
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)
        && ::access(path.c_str(), X_OK) == 0;
}

bool isReadableFile(const fs::path& path)
{
    struct stat info { };
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)
        && ::access(path.c_str(), R_OK) == 0;
}

bool isValidRequestID(std::string_view id)
{
    if (id.empty() || id.size() > 80) {
        return false;
    }
    for (char c : id) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

HelperFailure bundleFailure()
{
    return HelperFailure::invalidRequest(localized("quillarborctl must run from the Quillarbor app bundle."));
}

bool applicationMetadataIsValid(const fs::path& file)
{
    auto text = DocumentReader::read(file, DocumentReader::Format::json, maximumMetadataBytes);
    if (!text) {
        return false;
    }
    auto parsed = base::parseJson(*text);
    if (!parsed || !parsed->is_object()) {
        return false;
    }
    auto identifier = parsed->find("identifier");
    auto version = parsed->find("version");
    return identifier != parsed->end() && identifier->is_string()
        && identifier->get<std::string>() == QuillarborCLI::applicationIdentifier && version != parsed->end()
        && version->is_string() && !version->get<std::string>().empty();
}

// Nothing but empty objects and arrays, however nested.
bool isHollow(const ConfigJson& value)
{
    if (!value.is_object() && !value.is_array()) {
        return false;
    }
    for (const ConfigJson& member : value) {
        if (!isHollow(member)) {
            return false;
        }
    }
    return true;
}

// Whether connect found the file already there: it backs up every client file that exists
// before it changes it, and records those backups in the manifest.
bool existedBeforeConnect(const fs::path& file, const AgentManifest& manifest)
{
    const std::string prefix = file.filename().string() + ".";
    for (const std::string& backup : manifest.backupPaths) {
        const std::string name = fs::path(backup).filename().string();
        if (name.starts_with(prefix) && name.ends_with(".connect.bak")) {
            return true;
        }
    }
    return false;
}

// A client file that holds nothing of anyone's once our entries are gone: blank TOML, or
// JSON of empty containers (Cursor's hooks file also keeps the "version" the install set).
bool isLeftEmpty(const fs::path& file, bool versionIsOurs)
{
    if (file.extension() == ".toml") {
        auto text = DocumentReader::read(
            file, DocumentReader::Format::toml, DocumentReader::maximumConfigurationBytes);
        return text && text->find_first_not_of(" \t\r\n") == std::string::npos;
    }
    auto object = JsonConfigurationFile::load(file);
    if (!object) {
        return false;
    }
    if (versionIsOurs) {
        object->erase("version");
    }
    return isHollow(*object);
}

std::string resolvedPath(const std::string& path)
{
    std::error_code error;
    fs::path resolved = fs::canonical(path, error);
    return error ? path : resolved.string();
}

} // namespace

QuillarborCLI::QuillarborCLI(CtlContext context) : context_(std::move(context))
{ }

Integrations QuillarborCLI::integrations() const
{
    const ClientLocations clientLocations = locations();
    return Integrations { clientLocations, context_.paths(), clientTools(clientLocations) };
}

ClientTools QuillarborCLI::clientTools(const ClientLocations& clientLocations) const
{
    return ClientTools { context_.environment, context_.clientToolTimeLimit,
        clientLocations.clientToolEnvironment() };
}

fs::path QuillarborCLI::applicationMetadataURL(const fs::path& prefix)
{
    return prefix / "share" / "quillarbor" / "application.json";
}

int QuillarborCLI::main(const std::vector<std::string>& arguments) const
{
    auto outcome = run(arguments);
    if (!outcome) {
        HelperIO::error(outcome.error().description());
        return 1;
    }
    return *outcome ? 0 : 1;
}

HelperResult<bool> QuillarborCLI::run(const std::vector<std::string>& arguments) const
{
    if (arguments.empty()) {
        return fail(HelperFailure::invalidArguments(localizedFormat(
            "Expected %@, %@, %@, %@, or %@.", { "connect", "repair", "doctor", "status", "disconnect" })));
    }
    const std::string& command = arguments.front();
    // Asking for help anywhere, "connect --help" included, shows it instead of running.
    const bool helpAsked = command == "help" || std::ranges::any_of(arguments, [](const std::string& word) {
        return word == "--help" || word == "-h";
    });
    if (helpAsked) {
        // On standard output: asked-for help is a result, not a failure.
        HelperIO::error(usage(), context_.outputFD);
        return true;
    }
    ArgumentReader reader(arguments);
    const std::string agent = reader.value("--agent").value_or("codex");
    if (!AgentIdentifier::isValid(agent)) {
        return fail(HelperFailure::invalidArguments(localized("Invalid agent identifier.")));
    }
    auto succeeded = [](HelperResult<void> result) -> HelperResult<bool> {
        if (!result) {
            return std::unexpected(result.error());
        }
        return true;
    };
    if (command == "connect") {
        return succeeded(connect(agent, reader));
    }
    if (command == "repair") {
        return succeeded(repair(agent));
    }
    if (command == "doctor" || command == "status") {
        return doctor(agent, reader.value("--format") == "json");
    }
    if (command == "disconnect") {
        return succeeded(disconnect(agent));
    }
    return fail(HelperFailure::invalidArguments(localizedFormat("Unknown command %@.", { command })));
}

HelperResult<void> QuillarborCLI::validateAppBundle() const
{
    const fs::path& program = context_.programPath;
    const fs::path helpers = program.parent_path();
    const fs::path libexec = helpers.parent_path();
    if (program.filename() != "quillarborctl" || helpers.filename() != "quillarbor"
        || libexec.filename() != "libexec") {
        return fail(bundleFailure());
    }
    if (context_.environment.isTestMode()) {
        return {};
    }
    const fs::path prefix = libexec.parent_path();
    if (!isExecutableFile(prefix / "bin" / "quillarbor")
        || !applicationMetadataIsValid(applicationMetadataURL(prefix))) {
        return fail(bundleFailure());
    }
    if (!BrokerClient::isLocalBrokerReachable(context_.paths().socket)) {
        return fail(HelperFailure::invalidRequest(
            localized("Quillarbor must be running before an agent can connect.")));
    }
    return {};
}

HelperResult<AgentManifest> QuillarborCLI::loadManifest(std::string_view agent) const
{
    const fs::path file = AgentManifest::url(context_.paths(), agent);
    std::error_code error;
    if (fs::symlink_status(file, error).type() == fs::file_type::not_found) {
        return fail(HelperFailure::unavailable(localizedFormat(
            "%@ is not connected to Quillarbor. Start the connection from Quillarbor's agent settings.",
            { agent })));
    }
    return AgentManifest::read(file);
}

std::string QuillarborCLI::usage()
{
    // Command names, options and their values are what a person types, so they stand outside
    // the translated words; the descriptions start in one column whatever their language.
    auto command = [](std::string_view name, std::string_view description) {
        std::string line = "  " + std::string(name);
        line.resize(15, ' ');
        return line + std::string(description) + "\n";
    };
    const std::string indent(15, ' ');
    return localizedFormat("Usage: %@", { "quillarborctl <command> [--agent <agent>] [options]" }) + "\n"
        + "\n" + localized("Connects, checks and removes the Quillarbor integration of an agent client.")
        + "\n" + "\n" + localized("Commands:") + "\n"
        + command("connect", localized("pair the agent with Quillarbor and install its integration")) + indent
        + "(--request-id <id> --permission current-prompt-only)\n"
        + command(
            "repair", localized("reinstall the agent's integration for the helpers beside this program"))
        + command("doctor",
            localizedFormat("check the agent's connection (%@ for one JSON line);", { "--format json" }))
        + indent + localized("exits with status 1 when a part is unavailable") + "\n"
        + command("status", localizedFormat("the same as %@", { "doctor" }))
        + command("disconnect", localized("remove the agent's integration"))
        + command("help", localized("show this text")) + "\n"
        + localizedFormat("Agents: %@ (the default), %@, %@, or %@.",
            { "codex", "claude-code", "cursor", "custom-<identifier>" });
}

void QuillarborCLI::notifyRegistrationChanged(std::string_view agent) const
{
    context_.post(registrationChangedNotification, agent);
}

HelperError QuillarborCLI::afterRollback(
    HelperError failure, const std::optional<HelperError>& restoreFailure, std::string_view joint)
{
    if (!restoreFailure) {
        return failure;
    }
    return HelperFailure::configuration(
        localizedFormat(joint, { failure.description(), restoreFailure->description() }));
}

HelperResult<void> QuillarborCLI::checkConfigurationLimits(std::string_view agent) const
{
    const ClientLocations clientLocations = locations();
    for (const fs::path& file : clientLocations.configurationURLs(agent)) {
        // Claude Code's main file is only copied, and the rule file is plain text.
        if (file == clientLocations.claudeConfigURL() || file == clientLocations.cursorRuleURL()) {
            continue;
        }
        auto format
            = file.extension() == ".toml" ? DocumentReader::Format::toml : DocumentReader::Format::json;
        auto text = DocumentReader::read(file, format, DocumentReader::maximumConfigurationBytes);
        // Other read failures surface where the file is used, as before.
        if (!text && text.error().failure() != nullptr) {
            return std::unexpected(text.error());
        }
    }
    return {};
}

HelperResult<void> QuillarborCLI::connect(std::string_view agent, const ArgumentReader& reader) const
{
    auto requestID = reader.value("--request-id");
    if (!requestID || !isValidRequestID(*requestID)) {
        return fail(HelperFailure::invalidArguments(localizedFormat("%@ is required.", { "--request-id" })));
    }
    if (reader.value("--permission") != "current-prompt-only") {
        return fail(HelperFailure::invalidArguments(
            localizedFormat("Only %@ permission is accepted by default.", { "current-prompt-only" })));
    }
    const HelperPaths paths = context_.paths();
    const fs::path requestURL = PairingRequestRecord::url(paths, *requestID);
    auto request = PairingRequestRecord::read(requestURL);
    if (!request) {
        return std::unexpected(request.error());
    }
    if (request->id != *requestID || request->agent != agent || request->expiresAt <= SystemClock::now()
        || request->state != PairingRequestRecord::State::pending) {
        return fail(HelperFailure::invalidRequest(
            localized("Request is expired, already used, or bound to another agent.")));
    }
    if (auto valid = validateAppBundle(); !valid) {
        return std::unexpected(valid.error());
    }
    if (auto within = checkConfigurationLimits(agent); !within) {
        return std::unexpected(within.error());
    }

    PairingRequestRecord approval = *request;
    approval.state = PairingRequestRecord::State::awaitingApproval;
    if (auto written = approval.write(requestURL); !written) {
        return std::unexpected(written.error());
    }
    context_.post(pairingRequestNotification, *requestID);

    const bool testApproval = context_.environment.isTestMode()
        && context_.environment.value("QUILLARBOR_TEST_APPROVE") == "1" && request->clientID
        && request->credential;
    if (!testApproval) {
        const auto deadline = std::chrono::steady_clock::now() + context_.approvalWait;
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(context_.approvalPollInterval);
            auto reread = PairingRequestRecord::read(requestURL);
            if (!reread) {
                return std::unexpected(reread.error());
            }
            approval = std::move(*reread);
            if (approval.state == PairingRequestRecord::State::denied) {
                return fail(HelperFailure::denied());
            }
            if (approval.state == PairingRequestRecord::State::approved) {
                break;
            }
        }
    } else {
        approval.state = PairingRequestRecord::State::approved;
        approval.clientID = request->clientID;
        approval.credential = request->credential;
    }
    if (approval.state != PairingRequestRecord::State::approved || !approval.clientID
        || !approval.credential) {
        return fail(HelperFailure::timedOut());
    }

    const fs::path mcpPath = context_.mcpExecutable();
    const fs::path hookPath = context_.hookExecutable();
    if (!isExecutableFile(mcpPath) || !isExecutableFile(hookPath)) {
        return fail(HelperFailure::unavailable(localized("Quillarbor native helpers are incomplete.")));
    }
    if (auto created = base::createDirectories(paths.agents); !created) {
        return std::unexpected(HelperError(created.error()));
    }
    const fs::path credentialURL = CredentialValidator::credentialFileURL(paths, agent);
    const fs::path manifestURL = AgentManifest::url(paths, agent);
    const ClientLocations clientLocations = locations();
    const std::vector<fs::path> clientFiles = clientLocations.configurationURLs(agent);
    std::vector<fs::path> snapshotted = clientFiles;
    snapshotted.push_back(credentialURL);
    snapshotted.push_back(manifestURL);
    auto snapshots = FileSnapshot::captureAll(snapshotted);
    if (!snapshots) {
        return std::unexpected(snapshots.error());
    }
    std::optional<AgentManifest> existing;
    if (auto loaded = loadManifest(agent)) {
        existing = std::move(*loaded);
    }

    const std::string clientID = *approval.clientID;
    const std::string credential = *approval.credential;
    auto install = [&]() -> HelperResult<void> {
        IntegrationTarget target { mcpPath.string(), hookPath.string(), clientID, credentialURL, existing };
        auto backups = integrations().install(agent, target);
        if (!backups) {
            return std::unexpected(backups.error());
        }
        if (auto written = CredentialValidator::writeCredentialFile(credentialURL, credential); !written) {
            return std::unexpected(written.error());
        }
        AgentManifest manifest;
        manifest.agent = std::string(agent);
        manifest.installedAt = SystemClock::now();
        manifest.clientID = clientID;
        manifest.credentialHash = base::sha256HexString(std::string_view(credential));
        manifest.credentialPath = credentialURL.string();
        manifest.mcpServerName = std::string(Integrations::serverName);
        manifest.mcpExecutablePath = mcpPath.string();
        manifest.hookExecutablePath = hookPath.string();
        manifest.managedEntries = AgentManifest::managedEntriesFor(agent);
        for (const fs::path& backup : *backups) {
            // On a reconnect, a backup of a file the earlier connect created is no sign that
            // the person had that file; what they had before the first connect is.
            if (existing) {
                auto file = std::ranges::find_if(clientFiles, [&](const fs::path& candidate) {
                    return backup.filename().string().starts_with(candidate.filename().string() + ".");
                });
                if (file != clientFiles.end() && !existedBeforeConnect(*file, *existing)) {
                    continue;
                }
            }
            manifest.backupPaths.push_back(backup.string());
        }
        manifest.registrationID = base::Uuid::random().lowerString();
        if (auto written = manifest.write(manifestURL); !written) {
            return std::unexpected(written.error());
        }
        PairingRequestRecord consumed = approval;
        consumed.state = PairingRequestRecord::State::consumed;
        consumed.credential.reset();
        if (auto written = consumed.write(requestURL); !written) {
            return std::unexpected(written.error());
        }
        auto healthy = doctor(agent, true);
        if (!healthy) {
            return std::unexpected(healthy.error());
        }
        if (!*healthy) {
            return fail(HelperFailure::configuration(
                localized("The installed MCP server or prompt hook failed its health check.")));
        }
        return {};
    };
    if (auto installed = install(); !installed) {
        auto restoreFailure = FileSnapshot::restore(*snapshots);
        PairingRequestRecord denied = approval;
        denied.state = PairingRequestRecord::State::denied;
        denied.credential.reset();
        (void)denied.write(requestURL);
        return std::unexpected(
            afterRollback(installed.error(), restoreFailure, localizable("%@ Rollback also failed: %@")));
    }
    notifyRegistrationChanged(agent);
    return {};
}

HelperResult<void> QuillarborCLI::repair(std::string_view agent) const
{
    if (auto valid = validateAppBundle(); !valid) {
        return std::unexpected(valid.error());
    }
    if (auto within = checkConfigurationLimits(agent); !within) {
        return std::unexpected(within.error());
    }
    auto manifest = loadManifest(agent);
    if (!manifest) {
        return std::unexpected(manifest.error());
    }
    auto credential = CredentialValidator(context_.environment)
                          .validate(agent, manifest->clientID, manifest->credentialPath);
    if (!credential) {
        return std::unexpected(credential.error());
    }
    const fs::path mcpPath = context_.mcpExecutable();
    const fs::path hookPath = context_.hookExecutable();
    const fs::path manifestURL = AgentManifest::url(context_.paths(), agent);
    std::vector<fs::path> snapshotted = locations().configurationURLs(agent);
    snapshotted.push_back(manifestURL);
    auto snapshots = FileSnapshot::captureAll(snapshotted);
    if (!snapshots) {
        return std::unexpected(snapshots.error());
    }
    auto reinstall = [&]() -> HelperResult<void> {
        IntegrationTarget target { mcpPath.string(), hookPath.string(), manifest->clientID,
            fs::path(manifest->credentialPath), *manifest };
        if (auto installed = integrations().install(agent, target); !installed) {
            return std::unexpected(installed.error());
        }
        auto stored = JsonConfigurationFile::load(manifestURL);
        if (!stored) {
            return std::unexpected(stored.error());
        }
        (*stored)["mcpExecutablePath"] = mcpPath.string();
        (*stored)["hookExecutablePath"] = hookPath.string();
        (*stored)["integrationVersion"] = 2;
        auto digest = base::sha256HexStringOfFile(mcpPath);
        if (!digest) {
            return std::unexpected(HelperError(digest.error()));
        }
        (*stored)["mcpExecutableSHA256"] = *digest;
        if (auto written = JsonConfigurationFile::write(*stored, manifestURL); !written) {
            return std::unexpected(written.error());
        }
        auto healthy = doctor(agent, true);
        if (!healthy) {
            return std::unexpected(healthy.error());
        }
        if (!*healthy) {
            return fail(
                HelperFailure::configuration(localized("The repaired MCP server failed its health check.")));
        }
        return {};
    };
    if (auto repaired = reinstall(); !repaired) {
        return std::unexpected(afterRollback(
            repaired.error(), FileSnapshot::restore(*snapshots), localizable("%@ Rollback failed: %@")));
    }
    notifyRegistrationChanged(agent);
    return {};
}

HelperResult<DoctorReport> QuillarborCLI::inspect(std::string_view agent) const
{
    auto manifest = loadManifest(agent);
    if (!manifest) {
        return std::unexpected(manifest.error());
    }
    const HelperPaths paths = context_.paths();
    const ClientLocations clientLocations = locations();
    DoctorReport report;
    report.agent = std::string(agent);

    const bool mcpExecutable = isExecutableFile(manifest->mcpExecutablePath);
    const bool hookExecutable = isExecutableFile(manifest->hookExecutablePath);
    const bool credentialReadable = isReadableFile(manifest->credentialPath);
    HealthProbes probes { context_.probeTimeLimit };
    report.mcpProtocolHealthy = mcpExecutable && credentialReadable && probes.mcpProtocolIsHealthy(*manifest);
    report.promptHookHealthy
        = hookExecutable && credentialReadable && probes.hookExecutableIsHealthy(*manifest);

    if (auto session = MCPClientSession::read(MCPClientSession::url(paths, agent))) {
        report.clientConnected = session->clientID == manifest->clientID
            && session->executablePath == resolvedPath(manifest->mcpExecutablePath) && session->isRunning();
    }
    if (auto observation = PromptHookObservation::read(PromptHookObservation::url(paths, agent))) {
        if (observation->clientID == manifest->clientID) {
            report.hookObserved = true;
            report.hookLastOutcome = observation->outcome;
        }
    }
    auto credential = CredentialValidator(context_.environment)
                          .validate(agent, manifest->clientID, manifest->credentialPath);
    if (credential) {
        BrokerClient client(
            BrokerIdentity { std::string(agent), manifest->clientID, credential->token }, paths.socket);
        if (auto status = client.call("status"); status && status->is_object()) {
            auto flag = [&](const char* key) {
                auto found = status->find(key);
                return found != status->end() && found->is_boolean() && found->get<bool>();
            };
            report.appRunning = flag("paired");
            if (auto permission = status->find("permission");
                permission != status->end() && permission->is_string()) {
                report.permission = permission->get<std::string>();
            }
            report.currentPromptAccess = flag("currentPromptAccess");
            report.workspaceAccess = flag("workspaceAccess");
            report.historyAccess = flag("historyAccess");
        }
    }

    const ClientTools tools = clientTools(clientLocations);
    // A tool that started but failed or hung only means the server is not registered; one
    // that cannot be started at all fails the report.
    auto registeredWith = [&](std::string_view tool) -> HelperResult<bool> {
        auto result = tools.run(tool, { "mcp", "get", std::string(Integrations::serverName) });
        if (!result) {
            return std::unexpected(result.error());
        }
        return !result->timedOut && result->status == 0;
    };
    const std::string& hookFragment = manifest->hookExecutablePath;
    if (agent == "codex" || agent == "claude-code") {
        const fs::path hooks
            = agent == "codex" ? clientLocations.codexHooksURL() : clientLocations.claudeSettingsURL();
        report.promptHookInstalled
            = HookEntries::hookIsInstalled(hooks, HookEntries::nestedEvent, hookFragment);
        auto registered = registeredWith(agent == "codex" ? "codex" : "claude");
        if (!registered) {
            return std::unexpected(registered.error());
        }
        report.mcpRegistered = *registered;
        report.agentRuleInstalled = true;
    } else if (agent == "cursor") {
        report.promptHookInstalled = HookEntries::hookIsInstalled(
            clientLocations.cursorHooksURL(), HookEntries::cursorEvent, hookFragment);
        report.mcpRegistered = JsonConfigurationFile::mcpIsInstalled(
            clientLocations.cursorMCPURL(), manifest->mcpExecutablePath);
        report.agentRuleInstalled = integrations().cursorRuleIsInstalled();
    } else {
        report.mcpRegistered = report.clientConnected;
    }
    for (const fs::path& file : clientLocations.configurationURLs(agent)) {
        report.modifiedFiles.push_back(file.string());
    }
    return report;
}

HelperResult<bool> QuillarborCLI::doctor(std::string_view agent, bool json) const
{
    auto report = inspect(agent);
    if (!report) {
        return std::unexpected(report.error());
    }
    if (json) {
        HelperIO::writeLine(report->toJson(), context_.outputFD);
    } else {
        std::string text;
        for (const std::string& line : report->textLines()) {
            text += (text.empty() ? "" : "\n") + line;
        }
        // The three lines in one unbuffered write, the last line feed added by the writer.
        HelperIO::error(text, context_.outputFD);
    }
    return report->verdict();
}

HelperResult<void> QuillarborCLI::disconnect(std::string_view agent) const
{
    auto manifest = loadManifest(agent);
    if (!manifest) {
        return std::unexpected(manifest.error());
    }
    if (auto within = checkConfigurationLimits(agent); !within) {
        return std::unexpected(within.error());
    }
    const HelperPaths paths = context_.paths();
    const ClientLocations clientLocations = locations();
    auto snapshots = FileSnapshot::captureAll(clientLocations.configurationURLs(agent));
    if (!snapshots) {
        return std::unexpected(snapshots.error());
    }
    const Integrations clients = integrations();
    auto backUp = [&](const fs::path& file) -> HelperResult<void> {
        auto backup = Backups::backupIfPresent(file, "disconnect", agent, paths);
        if (!backup) {
            return std::unexpected(backup.error());
        }
        return {};
    };
    auto removeClientPart = [&]() -> HelperResult<void> {
        if (agent == "codex" || agent == "claude-code") {
            const bool codex = agent == "codex";
            auto removed = codex
                ? clients.tools.removeServer("codex", manifest->mcpServerName, {})
                : clients.tools.removeServer("claude", manifest->mcpServerName, { "--scope", "user" });
            if (!removed) {
                return removed;
            }
            const fs::path hooks
                = codex ? clientLocations.codexHooksURL() : clientLocations.claudeSettingsURL();
            if (auto backedUp = backUp(hooks); !backedUp) {
                return backedUp;
            }
            return HookEntries::removeHook(hooks, HookEntries::nestedEvent, manifest->hookExecutablePath);
        }
        if (agent == "cursor") {
            for (const fs::path& file : clientLocations.configurationURLs(agent)) {
                if (auto backedUp = backUp(file); !backedUp) {
                    return backedUp;
                }
            }
            if (auto removed = JsonConfigurationFile::removeMCP(
                    clientLocations.cursorMCPURL(), manifest->mcpExecutablePath);
                !removed) {
                return removed;
            }
            if (auto removed = HookEntries::removeHook(
                    clientLocations.cursorHooksURL(), HookEntries::cursorEvent, manifest->hookExecutablePath);
                !removed) {
                return removed;
            }
            return clients.removeManagedCursorRule();
        }
        const fs::path exported = clientLocations.genericConfigurationURL(agent);
        if (::unlink(exported.c_str()) != 0 && errno != ENOENT) {
            return std::unexpected(HelperError(
                base::systemError(localizedFormat("Could not remove %@", { exported.string() }))));
        }
        return {};
    };
    // A file connect created and our removal left holding nothing goes too, so the person's
    // home is as it was; a file that was there before connect stays, empty or not.
    auto removeCreatedFiles = [&]() -> HelperResult<void> {
        if (!isPresetAgent(agent)) {
            return {};
        }
        for (const fs::path& file : clientLocations.configurationURLs(agent)) {
            std::error_code error;
            if (file == clientLocations.cursorRuleURL() || !fs::is_regular_file(file, error)
                || existedBeforeConnect(file, *manifest)
                || !isLeftEmpty(file, file == clientLocations.cursorHooksURL())) {
                continue;
            }
            if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
                return std::unexpected(HelperError(
                    base::systemError(localizedFormat("Could not remove %@", { file.string() }))));
            }
        }
        return {};
    };
    auto removeAll = [&]() -> HelperResult<void> {
        if (auto removed = removeClientPart(); !removed) {
            return removed;
        }
        if (auto removed = removeCreatedFiles(); !removed) {
            return removed;
        }
        // The manifest is what makes the connection exist for the application and for the
        // helpers, so it goes first and its removal decides the outcome.
        const fs::path manifestURL = AgentManifest::url(paths, agent);
        if (::unlink(manifestURL.c_str()) != 0 && errno != ENOENT) {
            return std::unexpected(HelperError(
                base::systemError(localizedFormat("Could not remove %@", { manifestURL.string() }))));
        }
        return {};
    };
    if (auto removed = removeAll(); !removed) {
        return std::unexpected(afterRollback(
            removed.error(), FileSnapshot::restore(*snapshots), localizable("%@ Rollback also failed: %@")));
    }
    // Only the credential file pairing writes is deleted: the path in the manifest is not
    // trusted to name a file of ours.
    ::unlink(CredentialValidator::credentialFileURL(paths, agent).c_str());
    notifyRegistrationChanged(agent);
    HelperIO::writeLine(
        base::Json { { "agent", std::string(agent) }, { "disconnected", true } }, context_.outputFD);
    return {};
}

} // namespace quillarbor::tools
