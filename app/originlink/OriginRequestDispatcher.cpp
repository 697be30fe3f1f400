#include "app/originlink/OriginRequestDispatcher.h"

#include "app/history/HistoryStore.h"
#include "app/originlink/OriginAgentManifest.h"
#include "app/originlink/OriginHistoryAccess.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "platform/MainThread.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace quillarbor {

namespace {

constexpr std::string_view credentialInvalid = "The agent credential is invalid or revoked.";
constexpr std::string_view currentPromptDisabled = "Current-prompt image access is disabled in Quillarbor.";
constexpr std::string_view workspaceDisabled = "Workspace materialization is disabled in Quillarbor.";
constexpr std::string_view identityRequired = "Attachment identity and workspace_root are required.";
constexpr std::string_view currentPromptUnavailable = "Current-prompt image access is unavailable.";
constexpr std::string_view authorizationExpired = "The current prompt authorization expired.";
constexpr std::string_view assetNotAuthorized
    = "The asset is not authorized for this agent's current prompt.";
constexpr std::string_view workspaceRequired = "workspace_root is required.";
constexpr std::string_view unknownOperation = "Unknown Origin Link operation.";

OriginWireResponse failure(const OriginWireRequest& request, std::string_view message)
{
    return OriginWireResponse::failure(request.requestID, std::string(message));
}

OriginWireResponse matchReply(
    const OriginWireRequest& request, double confidence, std::vector<OriginWireAsset> images)
{
    OriginWireResponse response;
    response.requestID = request.requestID;
    response.ok = true;
    response.matched = true;
    response.confidence = confidence;
    response.images = std::move(images);
    return response;
}

OriginWireResponse noMatchReply(const OriginWireRequest& request)
{
    OriginWireResponse response = matchReply(request, 0.0, {});
    response.matched = false;
    return response;
}

// A workspace named by a relative path would be taken relative to wherever the application
// happens to run; only an absolute path names the agent's folder.
std::optional<std::filesystem::path> workspaceFolder(const std::optional<std::string>& root)
{
    if (!root || root->empty() || std::filesystem::path(*root).is_relative()) {
        return std::nullopt;
    }
    return std::filesystem::path(*root);
}

std::string copyFailureText(const base::Error& error)
{
    if (std::optional<WorkspaceMaterializerError> own = workspaceMaterializerError(error)) {
        return std::string(description(*own));
    }
    return error.message;
}

} // namespace

// One request on its way through the dispatcher; shared with the copy worker while copies run.
struct OriginRequestDispatcher::Context {
    OriginWireRequest request;
    Reply reply;
    AgentKind kind;
    AgentRegistration registration;
    Permissions permissions;
};

PermissionScope OriginRequestDispatcher::Permissions::scope() const
{
    if (fullHistory) {
        return PermissionScope::fullHistory;
    }
    return currentPrompt && workspace ? PermissionScope::currentPromptAndWorkspace
                                      : PermissionScope::currentPromptOnly;
}

std::string_view OriginRequestDispatcher::Permissions::statusText() const
{
    if (fullHistory) {
        return rawValue(PermissionScope::fullHistory);
    }
    if (currentPrompt && workspace) {
        return rawValue(PermissionScope::currentPromptAndWorkspace);
    }
    return currentPrompt ? rawValue(PermissionScope::currentPromptOnly) : "none";
}

OriginRequestDispatcher::Permissions OriginRequestDispatcher::Permissions::read(
    const base::Settings& settings, std::string_view agent)
{
    return Permissions {
        agentPermission(settings, "currentPrompt", agent, true),
        agentPermission(settings, "workspace", agent, true),
        agentPermission(settings, "fullHistory", agent, false),
    };
}

OriginRequestDispatcher::OriginRequestDispatcher(HistoryStore& history, OriginBroker& broker,
    const base::Settings& settings, std::filesystem::path baseFolder, platform::MainThread& mainThread,
    CopyExecutor copyExecutor)
    : history_(history), broker_(broker), settings_(settings),
      manifestFolder_(std::move(baseFolder) / "Integrations" / "Agents"), mainThread_(mainThread),
      copyExecutor_(std::move(copyExecutor)), self_(std::make_shared<OriginRequestDispatcher*>(this))
{
    if (!copyExecutor_) {
        copyExecutor_ = [this](std::function<void()> job) { copies_.async(std::move(job)); };
    }
}

OriginRequestDispatcher::~OriginRequestDispatcher()
{
    self_.reset();
}

bool OriginRequestDispatcher::agentPermission(
    const base::Settings& settings, std::string_view name, std::string_view agent, bool defaultValue)
{
    std::string key = "agentPermission.";
    key.append(agent).append(".").append(name);
    return settings.boolean(key, defaultValue);
}

void OriginRequestDispatcher::handle(const OriginWireRequest& request, Reply reply)
{
    std::optional<AuthenticatedAgent> agent = authenticateOriginRequest(request, manifestFolder_);
    if (!agent) {
        recordAudit(request, "authentication-denied", 0);
        reply(failure(request, credentialInvalid));
        return;
    }
    Permissions permissions = Permissions::read(settings_, request.agent);
    AgentRegistration registration {
        agent->registrationID,
        agent->kind,
        agent->kind.displayName(settings_),
        request.clientID,
        agent->kind.nativeBundleIdentifiers(),
        agent->kind.defaultIntegrationMode(),
        permissions.scope(),
        true,
    };
    saveRegistration(registration);

    auto context = std::make_shared<Context>(
        Context { request, std::move(reply), agent->kind, std::move(registration), permissions });
    const std::string& operation = request.operation;
    if (operation == "status") {
        OriginWireResponse response;
        response.requestID = request.requestID;
        response.ok = true;
        response.paired = true;
        response.permission = std::string(permissions.statusText());
        response.currentPromptAccess = permissions.currentPrompt;
        response.workspaceAccess = permissions.currentPrompt && permissions.workspace;
        response.historyAccess = permissions.fullHistory;
        recordAudit(request, "ok", 0);
        context->reply(std::move(response));
    } else if (operation == "resolve") {
        resolve(context);
    } else if (operation == "current_prompt_assets") {
        currentPromptAssets(context);
    } else if (operation == "materialize" || operation == "metadata") {
        assetByIdentifier(context, operation == "materialize");
    } else if (operation == "search_history" || operation == "get_history_item") {
        auto audit = [this, &request](std::string_view outcome, std::int64_t count) {
            recordAudit(request, outcome, count);
        };
        context->reply(operation == "search_history"
                ? OriginHistoryAccess::searchHistory(request, history_, permissions.fullHistory, audit)
                : OriginHistoryAccess::historyItem(request, history_, permissions.fullHistory, audit));
    } else {
        recordAudit(request, "unknown-operation", 0);
        context->reply(failure(request, unknownOperation));
    }
}

void OriginRequestDispatcher::resolve(const std::shared_ptr<Context>& shared)
{
    Context& context = *shared;
    const OriginWireRequest& request = context.request;
    if (!context.permissions.currentPrompt || !context.permissions.workspace) {
        recordAudit(request, "permission-denied", 0);
        context.reply(
            failure(request, context.permissions.currentPrompt ? workspaceDisabled : currentPromptDisabled));
        return;
    }
    std::vector<PromptAttachment> attachments;
    if (request.attachments) {
        for (const OriginWireAttachment& attachment : *request.attachments) {
            attachments.push_back(PromptAttachment { std::nullopt, attachment.assetID, attachment.sha256,
                attachment.pixelHash, attachment.pixelWidth, attachment.pixelHeight });
        }
    } else if (request.hashes) {
        for (const std::string& hash : *request.hashes) {
            PromptAttachment attachment;
            attachment.sha256 = hash;
            attachments.push_back(std::move(attachment));
        }
    }
    std::optional<std::filesystem::path> workspace = workspaceFolder(request.workspaceRoot);
    if (!workspace || attachments.empty()) {
        context.reply(failure(request, identityRequired));
        return;
    }
    PromptResolution resolution = broker_.resolvePromptImages(
        attachments, context.registration, request.sessionID, request.turnID, workspace);
    if (!resolution.matched) {
        recordAudit(request, "no-match", 0);
        context.reply(noMatchReply(request));
        return;
    }
    std::vector<ResolvedPromptImage> images = resolution.images;
    double confidence = resolution.confidence;
    materialize(std::move(resolution.images), *workspace, shared,
        [this, images = std::move(images), confidence](Context& context, CopyOutcome outcome) {
            if (outcome.failure) {
                recordAudit(context.request, "materialization-failed", 0);
                context.reply(failure(context.request, *outcome.failure));
                return;
            }
            // A Cursor ticket stays available to "current_prompt_assets"; other agents are done.
            broker_.markTicket(context.registration.id, context.kind == AgentKind::cursor());
            std::vector<OriginWireAsset> assets = wireAssets(images, &outcome.copies);
            recordAudit(context.request, "matched", static_cast<std::int64_t>(assets.size()));
            context.reply(matchReply(context.request, confidence, std::move(assets)));
        });
}

void OriginRequestDispatcher::currentPromptAssets(const std::shared_ptr<Context>& shared)
{
    Context& context = *shared;
    const OriginWireRequest& request = context.request;
    if (context.kind != AgentKind::cursor() || !context.permissions.currentPrompt
        || !context.permissions.workspace) {
        recordAudit(request, "permission-denied", 0);
        context.reply(failure(request, currentPromptUnavailable));
        return;
    }
    std::optional<CurrentPromptImages> current = broker_.currentPromptImages(context.registration.id);
    if (!current) {
        recordAudit(request, "no-match", 0);
        context.reply(noMatchReply(request));
        return;
    }
    std::vector<ResolvedPromptImage> images = current->images;
    materialize(std::move(current->images), current->workspaceFolder, shared,
        [this, images = std::move(images), ticketID = current->ticketID](
            Context& context, CopyOutcome outcome) {
            if (outcome.failure) {
                recordAudit(context.request, "materialization-failed", 0);
                context.reply(failure(context.request, *outcome.failure));
                return;
            }
            if (!broker_.consumeTicket(ticketID, context.registration.id)) {
                recordAudit(context.request, "ticket-expired", 0);
                context.reply(failure(context.request, authorizationExpired));
                return;
            }
            std::vector<OriginWireAsset> assets = wireAssets(images, &outcome.copies);
            recordAudit(context.request, "matched", static_cast<std::int64_t>(assets.size()));
            context.reply(matchReply(context.request, 1.0, std::move(assets)));
        });
}

void OriginRequestDispatcher::assetByIdentifier(const std::shared_ptr<Context>& shared, bool copying)
{
    Context& context = *shared;
    const OriginWireRequest& request = context.request;
    if (!context.permissions.currentPrompt) {
        recordAudit(request, "permission-denied", 0);
        context.reply(failure(request, currentPromptDisabled));
        return;
    }
    std::optional<std::filesystem::path> workspace
        = copying ? workspaceFolder(request.workspaceRoot) : std::optional<std::filesystem::path>();
    std::optional<ResolvedPromptImage> image;
    if (request.assetID) {
        broker_.expireTickets();
        std::string hash = base::asciiLowercase(*request.assetID);
        bool authorized = std::ranges::any_of(broker_.tickets(), [&](const HandoffTicket& ticket) {
            return broker_.ticketAuthorizes(ticket, context.registration.id, hash, workspace);
        });
        if (authorized) {
            image = broker_.resolveAsset(hash);
        }
    }
    if (!image) {
        recordAudit(request, "ticket-denied", 0);
        context.reply(failure(request, assetNotAuthorized));
        return;
    }
    if (!copying) {
        recordAudit(request, "ok", 1);
        context.reply(matchReply(request, 1.0, wireAssets({ *image }, nullptr)));
        return;
    }
    if (!context.permissions.workspace) {
        recordAudit(request, "permission-denied", 0);
        context.reply(failure(request, workspaceDisabled));
        return;
    }
    if (!workspace) {
        context.reply(failure(request, workspaceRequired));
        return;
    }
    materialize(
        { *image }, *workspace, shared, [this, image = *image](Context& context, CopyOutcome outcome) {
            if (outcome.failure) {
                recordAudit(context.request, "materialization-failed", 0);
                context.reply(failure(context.request, *outcome.failure));
                return;
            }
            recordAudit(context.request, "ok", 1);
            context.reply(matchReply(context.request, 1.0, wireAssets({ image }, &outcome.copies)));
        });
}

void OriginRequestDispatcher::materialize(std::vector<ResolvedPromptImage> images,
    std::filesystem::path workspaceRoot, std::shared_ptr<Context> context,
    std::function<void(Context&, CopyOutcome)> done)
{
    std::weak_ptr<OriginRequestDispatcher*> self = self_;
    platform::MainThread* mainThread = &mainThread_;
    copyExecutor_([self, mainThread, images = std::move(images), workspaceRoot = std::move(workspaceRoot),
                      context = std::move(context), done = std::move(done)]() mutable {
        CopyOutcome outcome;
        for (const ResolvedPromptImage& image : images) {
            base::Result<MaterializedAsset> copy = WorkspaceMaterializer::materialize(
                image, workspaceRoot, WorkspaceMaterializer::assetsFolder);
            if (!copy) {
                // Copies already made stay: the agent may still use them.
                outcome.failure = copyFailureText(copy.error());
                break;
            }
            outcome.copies.push_back(std::move(*copy));
        }
        mainThread->post([self, context = std::move(context), done = std::move(done),
                             outcome = std::move(outcome)]() mutable {
            if (self.expired()) {
                context->reply(failure(context->request, unavailableMessage));
                return;
            }
            done(*context, std::move(outcome));
        });
    });
}

OriginWireAsset OriginRequestDispatcher::wireAsset(
    const ResolvedPromptImage& image, const MaterializedAsset* copy, const ClipboardEntry* entry)
{
    const ClipboardRepresentation* representation = nullptr;
    if (entry != nullptr) {
        for (const ClipboardRepresentation* candidate : entry->representations()) {
            if (candidate->sha256 && base::asciiLowercase(*candidate->sha256) == image.assetHash) {
                representation = candidate;
                break;
            }
        }
    }
    OriginWireAsset asset;
    asset.assetID = image.assetHash;
    asset.entryID = image.entryID.upperString();
    if (representation != nullptr) {
        asset.uti = representation->uti;
        asset.byteCount = representation->byteCount;
    } else {
        asset.uti = image.metadata && !image.metadata->originalUTI.empty() ? image.metadata->originalUTI
                                                                           : "public.data";
        asset.byteCount = 0;
    }
    if (image.metadata) {
        asset.width = image.metadata->pixelWidth;
        asset.height = image.metadata->pixelHeight;
        asset.pixelHash = image.metadata->pixelHash.optional();
        asset.bitExact = image.metadata->isBitExact;
    }
    if (copy != nullptr) {
        asset.workspacePath = copy->absoluteURL.string();
        asset.relativePath = copy->relativePath;
    }
    return asset;
}

std::vector<OriginWireAsset> OriginRequestDispatcher::wireAssets(
    const std::vector<ResolvedPromptImage>& images, const std::vector<MaterializedAsset>* copies) const
{
    // The broker's index names the type and size of live originals. Only the rest (an entry
    // in the trash, say) takes one walk of the history, newest first, that stops once every
    // entry wanted was seen.
    std::vector<std::optional<OriginalRepresentation>> indexed;
    indexed.reserve(images.size());
    std::unordered_map<Uuid, const ClipboardEntry*> entries;
    for (const ResolvedPromptImage& image : images) {
        indexed.push_back(broker_.originalRepresentation(image.entryID, image.assetHash));
        if (!indexed.back()) {
            entries.emplace(image.entryID, nullptr);
        }
    }
    std::size_t missing = entries.size();
    for (const ClipboardEntry& entry : history_.entries()) {
        if (missing == 0) {
            break;
        }
        auto found = entries.find(entry.id);
        if (found != entries.end() && found->second == nullptr) {
            found->second = &entry;
            --missing;
        }
    }
    std::vector<OriginWireAsset> assets;
    assets.reserve(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const MaterializedAsset* copy = copies != nullptr && i < copies->size() ? &(*copies)[i] : nullptr;
        if (const std::optional<OriginalRepresentation>& representation = indexed[i]) {
            OriginWireAsset asset = wireAsset(images[i], copy, nullptr);
            asset.uti = representation->uti;
            asset.byteCount = representation->byteCount;
            assets.push_back(std::move(asset));
        } else {
            assets.push_back(wireAsset(images[i], copy, entries[images[i].entryID]));
        }
    }
    return assets;
}

// Both writes go on the history's writer queue: the reply never waits for them, so an agent
// asking every few milliseconds is answered at once also while a large capture holds the
// file's write lock. Their failures reach the store's error when they come back.
void OriginRequestDispatcher::recordAudit(
    const OriginWireRequest& request, std::string_view outcome, std::int64_t count)
{
    HistoryStore* history = &history_;
    history_.writeBeside(
        [agent = request.agent, operation = request.operation, outcome = std::string(outcome), count,
            peer = request.peerProcessID](HistoryDatabase& database) {
            return database.recordAuditEvent(agent, operation, outcome, count, peer);
        },
        [history](const HistoryDatabaseResult<void>& recorded) {
            // A successful audit write leaves the store's error alone: only a registration
            // save proves the database writable again.
            if (!recorded) {
                base::log::error(base::LogCategory::OriginLink, "Could not record audit event: {}",
                    recorded.error().description());
                history->setStorageError(recorded.error().description());
            }
        });
}

void OriginRequestDispatcher::saveRegistration(const AgentRegistration& registration)
{
    HistoryStore* history = &history_;
    history_.writeBeside(
        [registration](HistoryDatabase& database) { return database.saveAgentRegistration(registration); },
        [history](const HistoryDatabaseResult<void>& saved) {
            if (!saved) {
                base::log::error(base::LogCategory::OriginLink, "Could not save agent registration: {}",
                    saved.error().description());
            }
            history->setStorageError(saved ? std::nullopt : std::optional(saved.error().description()));
        });
}

} // namespace quillarbor
