#pragma once

#include "app/originlink/OriginBroker.h"
#include "app/originlink/OriginWireProtocol.h"
#include "app/originlink/WorkspaceMaterializer.h"
#include "base/SerialQueue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor::platform {
class MainThread;
}

namespace quillarbor {

class HistoryStore;

// The application's answer to every Origin Link request: it authenticates the agent against
// its manifest, records the agent registration, reads the agent's permission switches, runs
// the operation with the broker, the workspace materializer or the history, writes one audit
// event for most outcomes and replies once. Every failure is a failure reply; storage
// failures never reach the agent and show only as the history store's storage error.
//
// Bound to the main thread, like the history store and the broker, except for copies into
// workspaces: they run on a worker of their own, so that a large original never holds up the
// main thread or the requests of other agents, and the request's remaining steps (ticket,
// audit, reply) come back to the main thread when the copies are done.
class OriginRequestDispatcher {
public:
    using Reply = std::function<void(OriginWireResponse)>;
    // Runs one job of copies off the main thread. The dispatcher's own worker when none is
    // given; tests hold jobs back to see the main thread stay free meanwhile.
    using CopyExecutor = std::function<void(std::function<void()>)>;

    // The permission switches of one agent, read anew for every request.
    struct Permissions {
        bool currentPrompt = true;
        bool workspace = true;
        bool fullHistory = false;

        PermissionScope scope() const;
        // "full-history", "current-prompt-and-workspace", "current-prompt-only" or "none".
        std::string_view statusText() const;
        static Permissions read(const base::Settings& settings, std::string_view agent);
    };

    // Everything given must outlive the dispatcher; the main thread must keep running posted
    // work until the dispatcher is gone.
    OriginRequestDispatcher(HistoryStore& history, OriginBroker& broker, const base::Settings& settings,
        std::filesystem::path baseFolder, platform::MainThread& mainThread, CopyExecutor copyExecutor = {});
    // Waits for copies under way; their requests are answered "Quillarbor is unavailable.".
    ~OriginRequestDispatcher();
    OriginRequestDispatcher(const OriginRequestDispatcher&) = delete;
    OriginRequestDispatcher& operator=(const OriginRequestDispatcher&) = delete;

    // Answers the request through `reply`, at once or, after copies, later on the main thread.
    void handle(const OriginWireRequest& request, Reply reply);

    // The switch "agentPermission.<agent>.<name>"; the default when the key holds no Boolean.
    static bool agentPermission(
        const base::Settings& settings, std::string_view name, std::string_view agent, bool defaultValue);

    // The wire description of an original, with its copy when one was made. The history
    // entry is looked up by the caller (it may be gone).
    static OriginWireAsset wireAsset(
        const ResolvedPromptImage& image, const MaterializedAsset* copy, const ClipboardEntry* entry);

    static constexpr std::string_view unavailableMessage = "Quillarbor is unavailable.";

private:
    struct Context;
    struct CopyOutcome {
        std::vector<MaterializedAsset> copies;
        std::optional<std::string> failure;
    };
    using CopiesDone = std::function<void(CopyOutcome)>;

    void resolve(const std::shared_ptr<Context>& context);
    void currentPromptAssets(const std::shared_ptr<Context>& context);
    void assetByIdentifier(const std::shared_ptr<Context>& context, bool copying);

    // Copies the images in order on the copy worker, stopping at the first failure, then
    // runs `done` on the main thread. When the dispatcher is gone by then, the request is
    // answered as unavailable instead.
    void materialize(std::vector<ResolvedPromptImage> images, std::filesystem::path workspaceRoot,
        std::shared_ptr<Context> context, std::function<void(Context&, CopyOutcome)> done);
    // Describes the images from the broker's index, walking the history only for entries it lacks.
    std::vector<OriginWireAsset> wireAssets(
        const std::vector<ResolvedPromptImage>& images, const std::vector<MaterializedAsset>* copies) const;

    void recordAudit(const OriginWireRequest& request, std::string_view outcome, std::int64_t count);
    void saveRegistration(const AgentRegistration& registration);

    HistoryStore& history_;
    OriginBroker& broker_;
    const base::Settings& settings_;
    const std::filesystem::path manifestFolder_;
    platform::MainThread& mainThread_;
    CopyExecutor copyExecutor_;
    // Copy jobs hold this weakly: once it is gone their continuations do not touch the
    // dispatcher.
    std::shared_ptr<OriginRequestDispatcher*> self_;
    // Declared last: destroyed first, finishing the copies under way while the rest stands.
    base::SerialQueue copies_ { "com.quillarbor.origin-link.materialize", base::LogCategory::OriginLink };
};

} // namespace quillarbor
