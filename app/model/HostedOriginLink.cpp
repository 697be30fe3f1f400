#include "app/model/HostedOriginLink.h"

#include "app/localization/Localization.h"
#include "app/model/BaseFolder.h"
#include "app/originlink/OriginBroker.h"
#include "app/originlink/OriginRequestDispatcher.h"
#include "base/Log.h"
#include "base/Settings.h"

#include <algorithm>

namespace quillarbor {

HostedOriginLink::HostedOriginLink(Dependencies dependencies) : services_(std::move(dependencies))
{ }

HostedOriginLink::~HostedOriginLink()
{
    tagger_.reset();
    fingerprintQueue_.reset();
    if (server_) {
        server_->stop();
    }
}

void HostedOriginLink::stop()
{
    if (tagger_) {
        tagger_->stop();
    }
    if (server_) {
        server_->stop();
    }
    server_.reset();
    services_.serverChanged();
}

void HostedOriginLink::startServing()
{
    if (server_ || !services_.makeHost) {
        return;
    }
    std::unique_ptr<OriginLinkHost> server = services_.makeHost();
    if (!server) {
        return;
    }
    if (base::Result<void> started = server->start(services_.baseFolder / baseFolderPaths::originSocket);
        !started) {
        services_.say(localizedFormat("Origin Link could not start: %@", { started.error().message }));
        return;
    }
    server_ = std::move(server);
    services_.serverChanged();
}

OriginBroker* HostedOriginLink::broker()
{
    return server_ ? server_->broker() : nullptr;
}

void HostedOriginLink::startTagger()
{
    if (!tagger_) {
        // The broker is looked up at every request: the server, and the broker with it, may be
        // dropped and hosted again while the tagger lives on, which never outlives this.
        auto hostedBroker = [this]() -> OriginBroker* { return broker(); };
        fingerprintQueue_ = std::make_unique<base::SerialQueue>(
            "com.quillarbor.origin-link.fingerprint", base::LogCategory::OriginLink);
        tagger_ = std::make_unique<TargetAwareOriginTagger>(
            TargetAwareOriginTagger::Dependencies {
                .pasteboard = services_.pasteboard,
                .workspace = services_.workspace,
                .settings = services_.settings,
                .mainThread = services_.mainThread,
                .fingerprintQueue = *fingerprintQueue_,
                .wallClock = services_.now,
            },
            services_.candidates, services_.baseFolder / baseFolderPaths::agents,
            TargetAwareOriginTagger::Broker {
                .registerAgent =
                    [hostedBroker](const AgentRegistration& registration) {
                        if (OriginBroker* broker = hostedBroker()) {
                            broker->registerAgent(registration);
                        }
                    },
                .recordCandidateTicket =
                    [hostedBroker](const AgentRegistration& registration, std::int32_t processID,
                        const std::optional<std::string>& bundleIdentifier,
                        const std::vector<std::string>& assetHashes) {
                        if (OriginBroker* broker = hostedBroker()) {
                            broker->recordCandidateTicket(
                                registration, processID, bundleIdentifier, assetHashes);
                        }
                    },
            },
            services_.acknowledge);
    }
    tagger_->start();
}

bool HostedOriginLink::agentPermission(std::string_view name, const AgentKind& agent, bool defaultValue) const
{
    return OriginRequestDispatcher::agentPermission(services_.settings, name, agent.rawValue(), defaultValue);
}

bool HostedOriginLink::agentAllowsOriginalReferences(
    const AgentKind& agent, std::string_view bundleIdentifier) const
{
    if (!agent.nativeBundleIdentifiers().contains(std::string(bundleIdentifier))) {
        return false;
    }
    std::error_code ignored;
    if (!std::filesystem::exists(
            services_.baseFolder / baseFolderPaths::agents / (agent.rawValue() + ".json"), ignored)) {
        return false;
    }
    if (!agentPermission("currentPrompt", agent, true) || !agentPermission("workspace", agent, true)) {
        return false;
    }
    return services_.settings.optionalBoolean("agentOriginalReferences." + agent.rawValue()).value_or(true);
}

bool HostedOriginLink::shouldAttachOriginalReferences(
    const std::optional<std::string>& targetBundleIdentifier) const
{
    if (!targetBundleIdentifier) {
        return false;
    }
    return std::ranges::any_of(AgentKind::allCases(), [&](const AgentKind& agent) {
        return agentAllowsOriginalReferences(agent, *targetBundleIdentifier);
    });
}

} // namespace quillarbor
