#include "app/originlink/PairingRequestStore.h"

#include "app/localization/Localization.h"
#include "app/originlink/AgentPermissionSettings.h"
#include "base/Base64.h"
#include "base/Settings.h"
#include "base/Sha256.h"
#include "base/Uuid.h"
#include "platform/DistributedNotifications.h"
#include "platform/MainThread.h"
#include "tools/core/HelperIO.h"
#include "tools/core/PairingRequestRecord.h"

#include <QCollator>
#include <QFileSystemWatcher>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace quillarbor {

namespace fs = std::filesystem;
using Record = tools::PairingRequestRecord;
using State = tools::PairingRequestRecord::State;

std::vector<fs::path> PairingRequestStore::defaultInstallationPrefixes()
{
    std::vector<fs::path> prefixes { "/usr", "/usr/local", "/opt/quillarbor" };
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        prefixes.push_back(fs::path(home) / ".local");
    }
    return prefixes;
}

PairingRequestStore::PairingRequestStore(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), self_(std::make_shared<PairingRequestStore*>(this)),
      runner_(services_.helpersFolder / "quillarborctl", services_.mainThread),
      requests_(services_.baseFolder / "Integrations" / "PairingRequests"),
      manifests_(services_.baseFolder / "Integrations" / "Agents")
{
    std::weak_ptr<PairingRequestStore*> weak = self_;
    auto& notifications = services_.notifications;
    notificationObservers_.push_back(notifications.observe(
        std::string(pairingRequestNotification), [weak](const std::string&, const std::string&) {
            if (auto self = weak.lock()) {
                (*self)->reloadPendingApproval();
            }
        }));
    notificationObservers_.push_back(notifications.observe(
        std::string(clientSessionNotification), [weak](const std::string&, const std::string&) {
            if (auto self = weak.lock()) {
                (*self)->raiseRefreshTick();
            }
        }));
    notificationObservers_.push_back(notifications.observe(
        std::string(registrationNotification), [weak](const std::string&, const std::string& object) {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            PairingRequestStore& store = **self;
            if (auto agent = AgentKind::fromRawValue(object);
                agent && store.activeRequests_.contains(*agent)) {
                auto requests = store.activeRequests_;
                requests.erase(*agent);
                store.setActiveRequests(std::move(requests));
            }
            store.raiseRefreshTick();
        }));
    requests_.stripExpiredCredentials(services_.now());
    reloadPendingApproval();
    repairOutdatedIntegrations();
}

PairingRequestStore::~PairingRequestStore()
{
    for (auto token : notificationObservers_) {
        services_.notifications.remove(token);
    }
    for (const auto& [id, token] : expiryTimers_) {
        services_.scheduler.cancel(token);
    }
    services_.scheduler.cancel(approvalDeadline_);
    self_.reset();
}

fs::path PairingRequestStore::requestsFolder() const
{
    return requests_.path();
}

fs::path PairingRequestStore::agentsFolder() const
{
    return manifests_.path();
}

// Setters: each notifies only on a change.

void PairingRequestStore::setPendingDisconnect(std::optional<AgentKind> agent)
{
    if (pendingDisconnect_ != agent) {
        pendingDisconnect_ = std::move(agent);
        Q_EMIT pendingDisconnectChanged();
        Q_EMIT stateChanged();
    }
}

void PairingRequestStore::setConnectionError(std::optional<std::string> error)
{
    if (connectionError_ != error) {
        connectionError_ = std::move(error);
        Q_EMIT connectionErrorChanged();
        Q_EMIT stateChanged();
    }
}

void PairingRequestStore::setCopiedAgent(std::optional<AgentKind> agent)
{
    if (copiedAgent_ != agent) {
        copiedAgent_ = std::move(agent);
        Q_EMIT copiedAgentChanged();
        Q_EMIT stateChanged();
    }
}

void PairingRequestStore::setPendingApproval(std::optional<PairingRequest> request)
{
    pendingApproval_ = std::move(request);
    services_.scheduler.cancel(approvalDeadline_);
    approvalDeadline_ = 0;
    Q_EMIT pendingApprovalChanged();
    Q_EMIT stateChanged();
}

void PairingRequestStore::setActiveRequests(std::map<AgentKind, PairingRequest> requests)
{
    activeRequests_ = std::move(requests);
    Q_EMIT activeRequestsChanged();
    Q_EMIT stateChanged();
}

void PairingRequestStore::setBusy(const AgentKind& agent, bool busy)
{
    const bool changed = busy ? busyAgents_.insert(agent).second : busyAgents_.erase(agent) > 0;
    if (changed) {
        Q_EMIT busyAgentsChanged();
        Q_EMIT stateChanged();
    }
}

void PairingRequestStore::setOperationMessage(const AgentKind& agent, std::optional<std::string> message)
{
    auto found = operationMessages_.find(agent);
    if (!message) {
        if (found == operationMessages_.end()) {
            return;
        }
        operationMessages_.erase(found);
    } else if (found != operationMessages_.end() && found->second == *message) {
        return;
    } else {
        operationMessages_[agent] = std::move(*message);
    }
    Q_EMIT operationMessagesChanged();
    Q_EMIT stateChanged();
}

void PairingRequestStore::raiseRefreshTick()
{
    ++refreshTick_;
    Q_EMIT refreshTickChanged();
    Q_EMIT stateChanged();
}

// Pairing.

std::string PairingRequestStore::setupPrompt(
    std::string_view displayName, std::string_view agent, const fs::path& tool, std::string_view requestID)
{
    const std::string quotedTool = tools::HelperIO::shellQuoted(tool.string());
    std::string prompt = "Connect this local ";
    prompt += displayName;
    prompt += " agent to Quillarbor installed on this computer.\n\nRequirements:\n"
              "1. Use only the local tool installed with Quillarbor.\n"
              "2. Do not download or execute installation scripts from the network.\n"
              "3. Merge configuration and preserve every existing MCP server and hook.\n"
              "4. Wait for local approval in Quillarbor if requested.\n"
              "5. Grant only current-prompt image access and workspace materialization.\n"
              "6. Never print locally generated credentials.\n\nRun:\n\n";
    prompt += quotedTool + " connect --agent " + tools::HelperIO::shellQuoted(agent) + " --request-id "
        + tools::HelperIO::shellQuoted(requestID)
        + " --scope user --permission current-prompt-only\n\nThen run:\n\n";
    prompt += quotedTool + " doctor --agent " + tools::HelperIO::shellQuoted(agent)
        + " --format json\n\nReport local configuration health separately from an actual client connection. "
          "Use "
          "Quillarbor image references for originals; never infer that a missing match requires restarting "
          "or "
          "trusting a hook. If tools are missing, reload this MCP server in the client. Permission changes "
          "take "
          "effect on the next call. List modified configuration files. If the command fails, return its "
          "local "
          "error and do not substitute an untrusted installer.";
    return prompt;
}

void PairingRequestStore::copySetupPrompt(const AgentKind& agent, AgentPagesHost& host)
{
    const Date now = services_.now();
    const PairingRequest request { base::Uuid::random().lowerString(), agent, now, now + requestLifetime };

    Record record;
    record.id = request.id;
    record.agent = agent.rawValue();
    record.createdAt = request.createdAt;
    record.expiresAt = request.expiresAt;
    record.state = State::pending;
    // A prompt whose request is not on disk could only fail in the agent: say so now.
    if (!requests_.write(record)) {
        host.setTransientMessage(localized("The pairing request could not be saved."));
        return;
    }
    ownRequests_.insert_or_assign(request.id, request);
    auto requests = activeRequests_;
    requests.insert_or_assign(agent, request);
    setActiveRequests(std::move(requests));
    scheduleExpiry(request);
    updateFolderWatch();

    const std::string prompt
        = setupPrompt(agent.displayName(services_.settings), agent.rawValue(), toolPath(), request.id);
    const bool copied = host.copyText(prompt);
    host.setTransientMessage(copied ? localized("Setup prompt copied")
                                    : localized("The text could not be placed on the clipboard."));
    setCopiedAgent(agent);
}

void PairingRequestStore::scheduleExpiry(const PairingRequest& request)
{
    const auto remaining
        = std::max(std::chrono::duration_cast<std::chrono::milliseconds>(request.expiresAt - services_.now()),
            std::chrono::milliseconds(0));
    std::weak_ptr<PairingRequestStore*> weak = self_;
    services_.scheduler.cancel(expiryTimers_[request.id]);
    expiryTimers_[request.id] = services_.scheduler.schedule(remaining, [weak, request] {
        if (auto self = weak.lock()) {
            (*self)->expire(request);
        }
    });
}

void PairingRequestStore::expire(const PairingRequest& request)
{
    expiryTimers_.erase(request.id);
    ownRequests_.erase(request.id);
    if (auto found = activeRequests_.find(request.agent);
        found != activeRequests_.end() && found->second.id == request.id) {
        auto requests = activeRequests_;
        requests.erase(request.agent);
        setActiveRequests(std::move(requests));
    }
    if (pendingApproval_ && pendingApproval_->id == request.id) {
        setPendingApproval(std::nullopt);
    }
    // A credential that was never collected must not stay on disk.
    requests_.withdrawCredential(request.id);
    updateFolderWatch();
}

void PairingRequestStore::reloadPendingApproval()
{
    raiseRefreshTick();
    if (pendingApproval_) {
        return;
    }
    // Oldest first, so two waiting requests are asked in the order they were offered.
    std::vector<PairingRequest> candidates;
    for (const auto& [id, request] : ownRequests_) {
        candidates.push_back(request);
    }
    std::ranges::sort(candidates, {}, &PairingRequest::createdAt);
    const Date now = services_.now();
    for (const PairingRequest& request : candidates) {
        auto record = requests_.read(request.id);
        if (!record || record->agent != request.agent.rawValue() || record->state != State::awaitingApproval
            || record->expiresAt <= now || request.expiresAt <= now) {
            continue;
        }
        setPendingApproval(request);
        std::weak_ptr<PairingRequestStore*> weak = self_;
        const std::string id = request.id;
        approvalDeadline_ = services_.scheduler.schedule(approvalWait, [weak, id] {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            PairingRequestStore& store = **self;
            store.approvalDeadline_ = 0;
            if (store.pendingApproval_ && store.pendingApproval_->id == id) {
                store.denyPendingRequest();
            }
        });
        if (services_.prompt != nullptr) {
            services_.prompt->presentApproval(request);
        }
        return;
    }
}

std::string PairingRequestStore::approvalQuestion() const
{
    const std::string name
        = pendingApproval_ ? pendingApproval_->agent.displayName(services_.settings) : localized("Agent");
    // One sentence with the name in it: languages put the name elsewhere in the question.
    std::string question = localized("Allow %@ to connect?");
    if (const std::size_t at = question.find("%@"); at != std::string::npos) {
        question.replace(at, 2, name);
    }
    return question;
}

PairingRequestStore::AnswerOutcome PairingRequestStore::approvePendingRequest()
{
    return answer(true);
}

PairingRequestStore::AnswerOutcome PairingRequestStore::denyPendingRequest()
{
    return answer(false);
}

PairingRequestStore::AnswerOutcome PairingRequestStore::answer(bool approve)
{
    if (!pendingApproval_) {
        return AnswerOutcome::answered;
    }
    const PairingRequest request = *pendingApproval_;
    auto record = requests_.read(request.id);
    if (!record || record->agent != request.agent.rawValue()) {
        return AnswerOutcome::notAnswerable;
    }
    if (approve) {
        // Only what quillarborctl connect is waiting on may receive a credential.
        if (record->state != State::awaitingApproval || record->expiresAt <= services_.now()) {
            return AnswerOutcome::notAnswerable;
        }
        std::optional<std::string> bytes = services_.random(32);
        if (!bytes || bytes->size() != 32) {
            setConnectionError(localized("A credential could not be created. Try again."));
            return AnswerOutcome::failed;
        }
        record->state = State::approved;
        record->clientID = base::Uuid::random().lowerString();
        record->credential = base::base64Encode(*bytes);
        PairingRequestFolder::scrub(*bytes);
    } else {
        if (record->state == State::consumed) {
            setPendingApproval(std::nullopt);
            return AnswerOutcome::answered;
        }
        record->state = State::denied;
        record->credential.reset();
    }
    const bool written = requests_.write(*record);
    if (record->credential) {
        PairingRequestFolder::scrub(*record->credential);
    }
    if (!written) {
        setConnectionError(approve ? localized("The approval could not be saved.")
                                   : localized("The denial could not be saved."));
        return AnswerOutcome::failed;
    }
    if (approve) {
        // The question promised current-prompt access with history search off.
        AgentPermissionSettings::resetToDefaults(services_.settings, request.agent);
    }
    setConnectionError(std::nullopt);
    setPendingApproval(std::nullopt);
    // Another request may have started waiting while this one was asked.
    reloadPendingApproval();
    return AnswerOutcome::answered;
}

void PairingRequestStore::updateFolderWatch()
{
    if (!services_.watchRequestsFolder) {
        return;
    }
    if (ownRequests_.empty()) {
        delete watcher_;
        watcher_ = nullptr;
        return;
    }
    if (watcher_ == nullptr) {
        watcher_ = new QFileSystemWatcher(this);
        connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
            if (!pendingApproval_) {
                reloadPendingApproval();
            }
        });
    }
    const QString folder = QString::fromStdString(requestsFolder().string());
    if (!watcher_->directories().contains(folder)) {
        watcher_->addPath(folder);
    }
}

// Status.

std::vector<AgentKind> PairingRequestStore::agents() const
{
    std::vector<AgentKind> result = manifests_.agents();
    for (const auto& [agent, request] : activeRequests_) {
        result.push_back(agent);
    }
    std::ranges::sort(result);
    result.erase(std::unique(result.begin(), result.end()), result.end());

    // The "C" locale collates by code point; file-browser order needs a real one.
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QString, AgentKind>> named;
    named.reserve(result.size());
    for (const AgentKind& agent : result) {
        named.emplace_back(QString::fromStdString(agent.displayName(services_.settings)), agent);
    }
    std::ranges::stable_sort(
        named, [&collator](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    result.clear();
    for (auto& [name, agent] : named) {
        result.push_back(std::move(agent));
    }
    return result;
}

bool PairingRequestStore::hasManifest(const AgentKind& agent) const
{
    return manifests_.hasManifest(agent);
}

std::string PairingRequestStore::statusLabel(const AgentKind& agent) const
{
    if (agentClientSessionIsRunning(agent, agentsFolder())) {
        return localized("Connected");
    }
    if (hasManifest(agent)) {
        return localized("Configured");
    }
    // Listed only through a request of this run: what became of it.
    if (auto found = activeRequests_.find(agent); found != activeRequests_.end()) {
        const PairingRequest& request = found->second;
        if (auto record = requests_.read(request.id)) {
            switch (record->state) {
            case State::pending:
            case State::awaitingApproval:
                break;
            case State::approved:
            case State::consumed:
                return localized("Connecting…");
            case State::denied:
                // Only an approval gives a request a client identifier, and quillarborctl connect
                // keeps it when it rolls back a configuration it could not finish.
                return record->clientID ? localized("Setup Failed") : localized("Denied");
            }
        }
    }
    return localized("Awaiting Approval");
}

// Custom connections.

std::optional<AgentKind> PairingRequestStore::addCustomConnection(std::string_view name, AgentPagesHost& host)
{
    auto created
        = CustomAgentConnection::create(name, agentsFolder(), services_.helpersFolder, services_.random);
    if (!created) {
        setConnectionError(created.error());
        return std::nullopt;
    }
    auto agent = AgentKind::fromRawValue(*created);
    if (!agent) {
        setConnectionError(localized("The connection configuration could not be read."));
        return std::nullopt;
    }
    (void)services_.settings.setText("agentDisplayName." + agent->rawValue(),
        std::string(CustomAgentConnection::validatedName(name).value()));
    raiseRefreshTick();
    setConnectionError(std::nullopt);
    copyConfiguration(*agent, host);
    return agent;
}

void PairingRequestStore::copyConfiguration(const AgentKind& agent, AgentPagesHost& host)
{
    auto connection = CustomAgentConnection::read(agentsFolder() / (agent.rawValue() + ".json"));
    if (!connection || connection->manifest.agent != agent.rawValue()) {
        setConnectionError(localized("The connection configuration could not be read."));
        return;
    }
    const bool copied = host.copyText(connection->mcpConfiguration());
    host.setTransientMessage(copied ? localized("Configuration copied")
                                    : localized("The text could not be placed on the clipboard."));
    setCopiedAgent(agent);
    setConnectionError(std::nullopt);
}

// quillarborctl runs.

void PairingRequestStore::runHelper(std::string_view command, const AgentKind& agent)
{
    if (busyAgents_.contains(agent)) {
        return;
    }
    setBusy(agent, true);
    setOperationMessage(agent, std::nullopt);
    const std::string word(command);
    const auto limit = word == "repair" ? std::chrono::milliseconds(repairTimeLimit)
                                        : std::chrono::milliseconds(helperTimeLimit);
    runner_.run({ word, "--agent", agent.rawValue(), "--format", "json" }, limit,
        [this, agent, word](const AgentHelperRunResult& result) {
            setBusy(agent, false);
            raiseRefreshTick();
            setOperationMessage(agent, agentHelperMessage(word, result));
        });
}

void PairingRequestStore::repairOutdatedIntegrations()
{
    std::error_code error;
    const fs::path prefix = fs::weakly_canonical(services_.helpersFolder / ".." / "..", error);
    if (error) {
        return;
    }
    const bool installed
        = std::ranges::any_of(services_.installationPrefixes, [&](const fs::path& candidate) {
              std::error_code ignored;
              return fs::weakly_canonical(candidate, ignored) == prefix;
          });
    if (!installed) {
        return;
    }
    auto digest = base::sha256HexStringOfFile(mcpServerPath());
    if (!digest) {
        return;
    }
    std::weak_ptr<PairingRequestStore*> weak = self_;
    services_.scheduler.schedule(std::chrono::duration_cast<std::chrono::milliseconds>(automaticRepairDelay),
        [weak, digest = *digest] {
            if (auto self = weak.lock()) {
                (*self)->repairNext((*self)->agents(), 0, digest);
            }
        });
}

void PairingRequestStore::repairNext(std::vector<AgentKind> list, std::size_t index, std::string digest)
{
    for (; index < list.size(); ++index) {
        const AgentKind& agent = list[index];
        if (!manifests_.isOutdated(agent, mcpServerPath(), integrationVersion, digest)
            || busyAgents_.contains(agent)) {
            continue;
        }
        setBusy(agent, true);
        runner_.run({ "repair", "--agent", agent.rawValue(), "--format", "json" },
            std::chrono::milliseconds(repairTimeLimit),
            [this, list, index, digest](const AgentHelperRunResult& result) {
                const AgentKind& repaired = list[index];
                setBusy(repaired, false);
                if (std::string message = automaticRepairMessage(result); !message.empty()) {
                    setOperationMessage(repaired, std::move(message));
                }
                raiseRefreshTick();
                repairNext(list, index + 1, digest);
            });
        return;
    }
}

} // namespace quillarbor

#include "moc_PairingRequestStore.cpp"
