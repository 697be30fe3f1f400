#pragma once

#include "app/model/OriginLinkHost.h"
#include "app/originlink/AgentKind.h"
#include "app/originlink/TargetAwareOriginTagger.h"
#include "base/SerialQueue.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor::base {
class Settings;
}
namespace quillarbor::platform {
class MainThread;
class Pasteboard;
class Workspace;
} // namespace quillarbor::platform

namespace quillarbor {

// Origin Link as the model hosts it: the server on the base folder's socket, the pasteboard
// tagger that reports to its broker, and what the agents' settings allow. The server may be
// dropped and hosted again while the tagger lives on. Bound to the main thread; the services
// given must outlive it.
class HostedOriginLink {
public:
    struct Dependencies {
        platform::Pasteboard& pasteboard;
        platform::Workspace& workspace;
        base::Settings& settings;
        platform::MainThread& mainThread;
        std::function<Date()> now;
        std::filesystem::path baseFolder;
        // The server to host; none: Origin Link is not served.
        std::function<std::unique_ptr<OriginLinkHost>()> makeHost;
        TargetAwareOriginTagger::CandidatesProvider candidates;
        TargetAwareOriginTagger::Acknowledge acknowledge;
        // Says why the server could not start.
        std::function<void(std::string)> say;
        // Hears every start and stop of the server.
        std::function<void()> serverChanged;
    };
    explicit HostedOriginLink(Dependencies dependencies);
    // The tagger first: its callbacks reach the hosted broker.
    ~HostedOriginLink();
    HostedOriginLink(const HostedOriginLink&) = delete;
    HostedOriginLink& operator=(const HostedOriginLink&) = delete;

    bool isServing() const { return server_ != nullptr; }
    // The hosted broker; none while Origin Link is not served.
    OriginBroker* broker();
    // Created by the first startTagger(); stays after stop().
    TargetAwareOriginTagger* tagger() { return tagger_.get(); }

    void startServing();
    // Creates the tagger on first use and starts it observing application activations.
    void startTagger();
    // Ends the tagger before the server.
    void stop();

    // Whether a paste into the application with this bundle identifier may carry original
    // image references for the agent: its own application, connected, and allowed.
    bool agentAllowsOriginalReferences(const AgentKind& agent, std::string_view bundleIdentifier) const;
    // "agentPermission.<agent>.<name>", or the default when nothing Boolean is stored.
    bool agentPermission(std::string_view name, const AgentKind& agent, bool defaultValue) const;
    bool shouldAttachOriginalReferences(const std::optional<std::string>& targetBundleIdentifier) const;

private:
    Dependencies services_;
    std::unique_ptr<OriginLinkHost> server_;
    // Declared before the tagger, which hands it work until it is destroyed.
    std::unique_ptr<base::SerialQueue> fingerprintQueue_;
    std::unique_ptr<TargetAwareOriginTagger> tagger_;
};

} // namespace quillarbor
