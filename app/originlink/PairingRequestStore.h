#pragma once

#include <QObject>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/localization/Localization.h"
#include "app/originlink/AgentClientSession.h"
#include "app/originlink/AgentHelperRunner.h"
#include "app/originlink/AgentKind.h"
#include "app/originlink/AgentManifestFolder.h"
#include "app/originlink/CustomAgentConnection.h"
#include "app/originlink/OwnRecordFile.h"
#include "app/originlink/PairingRequestFolder.h"
#include "base/JsonCoding.h"
#include "base/Scheduler.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#endif

class QFileSystemWatcher;

namespace quillarbor::base {
class Settings;
}

namespace quillarbor::platform {
class DistributedNotifications;
class MainThread;
} // namespace quillarbor::platform

namespace quillarbor {

// One pairing request this run created, as the agents pages see it.
struct PairingRequest {
    // A lowercase UUID text.
    std::string id;
    AgentKind agent;
    Date createdAt;
    Date expiresAt;

    bool operator==(const PairingRequest&) const = default;
};

// What the agents pages need of the application model: its copy, which records the text in
// the history as the application's own, and its short status message.
class AgentPagesHost {
public:
    virtual ~AgentPagesHost() = default;
    // Puts plain text on the clipboard; false when it could not be placed.
    virtual bool copyText(std::string_view text) = 0;
    virtual void setTransientMessage(std::string message) = 0;
};

// Brings the "Allow … to connect?" question before the user when a request of this run
// starts waiting (the application opens the settings window on the Agents page, which asks).
// The answer comes back through approvePendingRequest() or denyPendingRequest().
class PairingApprovalPrompt {
public:
    virtual ~PairingApprovalPrompt() = default;
    virtual void presentApproval(const PairingRequest& request) = 0;
};

// The application's half of pairing and the shared state of the agents pages: it writes the
// pairing requests the setup prompts name, finds the one quillarborctl connect marked as
// waiting, writes the user's answer, lists the connections with their status, creates custom
// connections, and runs quillarborctl for Test, Repair, Disconnect and the repair of outdated
// integrations at start. One per run; main thread only.
//
// Only requests this run created can be answered: another process that plants a request file
// never raises the question. Credentials are written into the request file alone and never
// logged, shown or kept.
class PairingRequestStore final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds requestLifetime { 600 };
    // quillarborctl connect gives up this long after it marked a request as waiting, so the
    // question closes as a denial then.
    static constexpr std::chrono::seconds approvalWait { 120 };
    static constexpr std::chrono::seconds automaticRepairDelay { 1 };
    static constexpr int integrationVersion = 2;
    // Request and status files are a few hundred bytes; anything larger is not read.
    static constexpr std::uint64_t maximumRecordBytes = ownRecordMaximumBytes;

    static constexpr std::string_view pairingRequestNotification = "com.quillarbor.pairing-request";
    static constexpr std::string_view clientSessionNotification = "com.quillarbor.client-session-changed";
    static constexpr std::string_view registrationNotification = "com.quillarbor.agent-registration-changed";

    struct Services {
        base::Settings& settings;
        base::Scheduler& scheduler;
        platform::MainThread& mainThread;
        platform::DistributedNotifications& notifications;
        // The base folder ("Integrations/..." lives under it).
        std::filesystem::path baseFolder;
        // Where quillarborctl and quillarbor-mcp are: <prefix>/libexec/quillarbor.
        std::filesystem::path helpersFolder;
        // Wall-clock time of the request dates.
        std::function<Date()> now = [] { return std::chrono::system_clock::now(); };
        RandomBytesSource random = systemRandomBytes;
        // Prefixes of installed copies; the automatic repair runs only for helpers under one
        // of them, never from a build tree.
        std::vector<std::filesystem::path> installationPrefixes = defaultInstallationPrefixes();
        PairingApprovalPrompt* prompt = nullptr;
        // Watch "Integrations/PairingRequests" while a request of this run is open, in case a
        // notification is lost (needs a Qt event loop).
        bool watchRequestsFolder = true;
    };

    // "/usr", "/usr/local", "/opt/quillarbor" and "~/.local".
    static std::vector<std::filesystem::path> defaultInstallationPrefixes();

    // Observes the notifications, strips credentials from expired requests, scans for a
    // waiting request and schedules the automatic repair.
    explicit PairingRequestStore(Services services, QObject* parent = nullptr);
    ~PairingRequestStore() override;

    // Observed state.
    const std::map<AgentKind, PairingRequest>& activeRequests() const { return activeRequests_; }
    const std::optional<AgentKind>& copiedAgent() const { return copiedAgent_; }
    const std::optional<PairingRequest>& pendingApproval() const { return pendingApproval_; }
    const std::optional<AgentKind>& pendingDisconnect() const { return pendingDisconnect_; }
    void setPendingDisconnect(std::optional<AgentKind> agent);
    const std::map<AgentKind, std::string>& operationMessages() const { return operationMessages_; }
    const std::set<AgentKind>& busyAgents() const { return busyAgents_; }
    bool isBusy(const AgentKind& agent) const { return busyAgents_.contains(agent); }
    std::int64_t refreshTick() const { return refreshTick_; }
    const std::optional<std::string>& connectionError() const { return connectionError_; }
    void setConnectionError(std::optional<std::string> error);

    // Pairing.
    void copySetupPrompt(const AgentKind& agent, AgentPagesHost& host);
    enum class AnswerOutcome {
        // Written (or nothing was pending): the question is over.
        answered,
        // The request can no longer take this answer (expired, gone, or no longer waiting);
        // nothing was written and the question stays until it is denied or expires.
        notAnswerable,
        // The answer could not be written; connectionError says why and the question stays.
        failed,
    };
    AnswerOutcome approvePendingRequest();
    AnswerOutcome denyPendingRequest();
    void reloadPendingApproval();
    // The question "Allow <name> to connect?" of the pending request.
    std::string approvalQuestion() const;
    static constexpr std::string_view approvalMessage = localizable(
        "This grants access only to exactly matched images in the current prompt and allows copies into "
        "its "
        "current workspace. Clipboard history search remains off.");

    // Status.
    std::vector<AgentKind> agents() const;
    bool hasManifest(const AgentKind& agent) const;
    // "Connected", "Configured"; for an agent listed only through a request of this run, what
    // became of it: "Awaiting Approval", "Connecting…", "Denied" or "Setup Failed".
    std::string statusLabel(const AgentKind& agent) const;

    // Custom connections: the new agent, or nothing with connectionError set.
    std::optional<AgentKind> addCustomConnection(std::string_view name, AgentPagesHost& host);
    void copyConfiguration(const AgentKind& agent, AgentPagesHost& host);

    // quillarborctl "doctor", "repair" or "disconnect" for the agent, off the main thread;
    // ignored while the agent is busy.
    void runHelper(std::string_view command, const AgentKind& agent);

    // The prompt text for an agent, tool path and request.
    static std::string setupPrompt(std::string_view displayName, std::string_view agent,
        const std::filesystem::path& tool, std::string_view requestID);

    std::filesystem::path requestsFolder() const;
    std::filesystem::path agentsFolder() const;
    std::filesystem::path toolPath() const { return services_.helpersFolder / "quillarborctl"; }
    std::filesystem::path mcpServerPath() const { return services_.helpersFolder / "quillarbor-mcp"; }

Q_SIGNALS:
    void activeRequestsChanged();
    void copiedAgentChanged();
    void pendingApprovalChanged();
    void pendingDisconnectChanged();
    void operationMessagesChanged();
    void busyAgentsChanged();
    void refreshTickChanged();
    void connectionErrorChanged();
    // Any of the above: views that show several of them recompute once.
    void stateChanged();

private:
    void setCopiedAgent(std::optional<AgentKind> agent);
    void setPendingApproval(std::optional<PairingRequest> request);
    void setActiveRequests(std::map<AgentKind, PairingRequest> requests);
    void setBusy(const AgentKind& agent, bool busy);
    void setOperationMessage(const AgentKind& agent, std::optional<std::string> message);
    void raiseRefreshTick();

    void scheduleExpiry(const PairingRequest& request);
    void expire(const PairingRequest& request);
    AnswerOutcome answer(bool approve);
    void updateFolderWatch();

    void repairOutdatedIntegrations();
    void repairNext(std::vector<AgentKind> agents, std::size_t index, std::string digest);

    Services services_;
    std::shared_ptr<PairingRequestStore*> self_;
    AgentHelperRunner runner_;
    PairingRequestFolder requests_;
    AgentManifestFolder manifests_;

    std::map<AgentKind, PairingRequest> activeRequests_;
    std::optional<AgentKind> copiedAgent_;
    std::optional<PairingRequest> pendingApproval_;
    std::optional<AgentKind> pendingDisconnect_;
    std::map<AgentKind, std::string> operationMessages_;
    std::set<AgentKind> busyAgents_;
    std::int64_t refreshTick_ = 0;
    std::optional<std::string> connectionError_;
    std::vector<std::uint64_t> notificationObservers_;

    // Every request this run created, by identifier, until it expires: the only ones that
    // can be answered.
    std::map<std::string, PairingRequest> ownRequests_;
    std::map<std::string, base::Scheduler::Token> expiryTimers_;
    base::Scheduler::Token approvalDeadline_ = 0;
    QFileSystemWatcher* watcher_ = nullptr;
};

} // namespace quillarbor
