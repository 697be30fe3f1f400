#include "tests/tools/mcp/StandInBroker.h"

#include "base/Text.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <fstream>

namespace quillarbor::testing {

namespace fs = std::filesystem;
using base::Json;
using namespace std::chrono_literals;

namespace {

constexpr std::size_t requestLimit = 1024 * 1024 + 1;

Json failureReply(const Json& request, const std::string& message)
{
    return { { "version", 1 }, { "requestID", request.value("requestID", "") }, { "ok", false },
        { "matched", false }, { "error", message } };
}

Json okReply(const Json& request)
{
    return { { "version", 1 }, { "requestID", request.value("requestID", "") }, { "ok", true } };
}

bool isKnownAgent(const std::string& agent)
{
    return agent == "codex" || agent == "claude-code" || agent == "cursor" || agent.starts_with("custom-");
}

std::string text(const Json& request, const char* key)
{
    auto found = request.find(key);
    return found != request.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

StandInBroker::StandInBroker(fs::path socketPath, tools::BrokerIdentity accepted)
    : socketPath_(std::move(socketPath)), accepted_(std::move(accepted))
{
    fs::create_directories(socketPath_.parent_path());
    auto listening = base::UnixSocket::listen(socketPath_);
    EXPECT_TRUE(listening.has_value()) << listening.error().message;
    if (listening) {
        listener_ = std::move(*listening);
        thread_ = std::thread([this] { serve(); });
    }
}

StandInBroker::~StandInBroker()
{
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    std::error_code ignored;
    fs::remove(socketPath_, ignored);
}

void StandInBroker::addOriginal(StoredOriginal original)
{
    std::lock_guard lock(mutex_);
    originals_.push_back(std::move(original));
}

void StandInBroker::addHistoryEntry(Json entry)
{
    std::lock_guard lock(mutex_);
    history_.push_back(std::move(entry));
}

void StandInBroker::setAccess(Access access)
{
    std::lock_guard lock(mutex_);
    access_ = access;
}

void StandInBroker::setSilent(std::chrono::milliseconds hold)
{
    std::lock_guard lock(mutex_);
    silence_ = hold;
}

void StandInBroker::setOverride(Override reply)
{
    std::lock_guard lock(mutex_);
    override_ = std::move(reply);
}

std::vector<Json> StandInBroker::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void StandInBroker::serve()
{
    while (!stopping_) {
        auto connection = listener_.accept(20ms);
        if (!connection) {
            continue;
        }
        auto line = connection->readLine(requestLimit, 2s);
        if (!line) {
            continue;
        }
        auto request = base::parseJson(*line);
        if (!request || !request->is_object()) {
            continue;
        }
        std::optional<std::string> bytes;
        std::chrono::milliseconds silence { 0 };
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(*request);
            silence = silence_;
        }
        if (silence.count() > 0) {
            // Returns as soon as the client closes its end.
            (void)connection->readLine(1, silence);
            continue;
        }
        {
            std::lock_guard lock(mutex_);
            if (override_) {
                bytes = override_(*request);
                if (!bytes) {
                    continue;
                }
            }
        }
        if (!bytes) {
            std::lock_guard lock(mutex_);
            bytes = answer(*request).dump() + "\n";
        }
        (void)::send(connection->fd(), bytes->data(), bytes->size(), MSG_NOSIGNAL);
    }
}

const StoredOriginal* StandInBroker::match(const Json& attachment, bool& byPixels) const
{
    auto lower = [](const std::string& value) { return base::asciiLowercase(value); };
    for (const char* key : { "assetID", "sha256" }) {
        if (std::string hash = text(attachment, key); !hash.empty()) {
            for (const StoredOriginal& original : originals_) {
                if (original.assetID == lower(hash)) {
                    return &original;
                }
            }
        }
    }
    std::string pixelHash = text(attachment, "pixelHash");
    for (const StoredOriginal& original : originals_) {
        if (!pixelHash.empty() && original.pixelHash == pixelHash
            && original.width == attachment.value("pixelWidth", std::int64_t { -1 })
            && original.height == attachment.value("pixelHeight", std::int64_t { -1 })) {
            byPixels = true;
            return &original;
        }
    }
    return nullptr;
}

Json StandInBroker::assetRecord(const StoredOriginal& original) const
{
    Json record = { { "assetID", original.assetID }, { "entryID", original.entryID }, { "uti", original.uti },
        { "byteCount", original.bytes.size() }, { "bitExact", original.bitExact } };
    if (original.width) {
        record["width"] = *original.width;
    }
    if (original.height) {
        record["height"] = *original.height;
    }
    if (original.pixelHash) {
        record["pixelHash"] = *original.pixelHash;
    }
    return record;
}

Json StandInBroker::copyIntoWorkspace(const StoredOriginal& original, const std::string& workspaceRoot)
{
    std::string name = "clip";
    if (original.width && original.height) {
        name += "-" + std::to_string(*original.width) + "x" + std::to_string(*original.height);
    }
    name += "-" + original.assetID.substr(0, 12) + "." + original.extension;
    fs::path relative = fs::path(".quillarbor/assets") / name;
    fs::path destination = fs::path(workspaceRoot) / relative;
    fs::create_directories(destination.parent_path());
    std::ofstream(destination, std::ios::binary) << original.bytes;
    Json record = assetRecord(original);
    record["workspacePath"] = destination.string();
    record["relativePath"] = relative.string();
    return record;
}

Json StandInBroker::answer(const Json& request)
{
    if (request.value("version", 0) != 1 || !isKnownAgent(text(request, "agent"))
        || text(request, "credential").empty() || text(request, "agent") != accepted_.agent
        || text(request, "clientID") != accepted_.clientID
        || text(request, "credential") != accepted_.credential) {
        return failureReply(request, "The agent credential is invalid or revoked.");
    }
    const std::string operation = text(request, "operation");
    const bool isCursor = accepted_.agent == "cursor";
    Json reply = okReply(request);
    if (operation == "status") {
        reply["paired"] = true;
        reply["permission"] = access_.history ? "full-history"
            : !access_.currentPrompt          ? "none"
            : access_.workspace               ? "current-prompt-and-workspace"
                                              : "current-prompt-only";
        reply["currentPromptAccess"] = access_.currentPrompt;
        reply["workspaceAccess"] = access_.currentPrompt && access_.workspace;
        reply["historyAccess"] = access_.history;
        return reply;
    }
    if (operation == "resolve") {
        if (!access_.currentPrompt) {
            return failureReply(request, "Current-prompt image access is disabled in Quillarbor.");
        }
        if (!access_.workspace) {
            return failureReply(request, "Workspace materialization is disabled in Quillarbor.");
        }
        Json attachments = request.contains("attachments") ? request["attachments"] : Json::array();
        if (!request.contains("attachments") && request.contains("hashes")) {
            for (const Json& hash : request["hashes"]) {
                attachments.push_back(Json { { "sha256", hash } });
            }
        }
        if (attachments.empty() || !request.contains("workspaceRoot")) {
            return failureReply(request, "Attachment identity and workspace_root are required.");
        }
        bool byPixels = false;
        std::vector<const StoredOriginal*> matched;
        for (const Json& attachment : attachments) {
            const StoredOriginal* original = match(attachment, byPixels);
            if (original == nullptr) {
                reply["matched"] = false;
                reply["confidence"] = 0;
                reply["images"] = Json::array();
                return reply;
            }
            matched.push_back(original);
        }
        std::string workspace = text(request, "workspaceRoot");
        Json images = Json::array();
        authorized_.clear();
        for (const StoredOriginal* original : matched) {
            images.push_back(copyIntoWorkspace(*original, workspace));
            authorized_.insert(original->assetID);
        }
        authorizedWorkspace_ = workspace;
        reply["matched"] = true;
        reply["confidence"] = byPixels ? 0.99 : 1;
        reply["images"] = std::move(images);
        return reply;
    }
    if (operation == "current_prompt_assets") {
        if (!isCursor || !access_.currentPrompt || !access_.workspace) {
            return failureReply(request, "Current-prompt image access is unavailable.");
        }
        Json images = Json::array();
        for (const StoredOriginal& original : originals_) {
            if (authorized_.contains(original.assetID)) {
                images.push_back(copyIntoWorkspace(original, authorizedWorkspace_));
            }
        }
        reply["matched"] = !images.empty();
        reply["confidence"] = images.empty() ? 0 : 1;
        reply["images"] = std::move(images);
        return reply;
    }
    if (operation == "materialize" || operation == "metadata") {
        if (!access_.currentPrompt) {
            return failureReply(request, "Current-prompt image access is disabled in Quillarbor.");
        }
        std::string assetID = base::asciiLowercase(text(request, "assetID"));
        std::string workspace = text(request, "workspaceRoot");
        bool sameWorkspace
            = operation == "metadata" || workspace.empty() || workspace == authorizedWorkspace_;
        const StoredOriginal* original = nullptr;
        for (const StoredOriginal& candidate : originals_) {
            if (candidate.assetID == assetID && authorized_.contains(assetID) && sameWorkspace) {
                original = &candidate;
            }
        }
        if (original == nullptr) {
            return failureReply(request, "The asset is not authorized for this agent's current prompt.");
        }
        reply["matched"] = true;
        reply["confidence"] = 1;
        if (operation == "metadata") {
            reply["images"] = Json::array({ assetRecord(*original) });
            return reply;
        }
        if (!access_.workspace) {
            return failureReply(request, "Workspace materialization is disabled in Quillarbor.");
        }
        if (workspace.empty()) {
            return failureReply(request, "workspace_root is required.");
        }
        reply["images"] = Json::array({ copyIntoWorkspace(*original, workspace) });
        return reply;
    }
    if (operation == "search_history" || operation == "get_history_item") {
        if (!access_.history) {
            return failureReply(request, "Full clipboard history access is disabled for this agent.");
        }
        Json entries = Json::array();
        if (operation == "search_history") {
            std::string query(base::trimWhitespaceAndNewlines(text(request, "query")));
            if (query.empty()) {
                return failureReply(request, "A non-empty search query is required.");
            }
            std::int64_t limit = std::clamp<std::int64_t>(request.value("limit", 20), 1, 100);
            for (const Json& entry : history_) {
                if (static_cast<std::int64_t>(entries.size()) < limit
                    && entry.value("preview", "").find(query) != std::string::npos) {
                    entries.push_back(entry);
                }
            }
            reply["matched"] = !entries.empty();
        } else {
            for (const Json& entry : history_) {
                if (entry.value("entryID", "") == text(request, "entryID")) {
                    entries.push_back(entry);
                }
            }
            if (entries.empty()) {
                return failureReply(request, "The requested clipboard item is unavailable.");
            }
            reply["matched"] = true;
        }
        reply["historyAccess"] = true;
        reply["entries"] = std::move(entries);
        return reply;
    }
    return failureReply(request, "Unknown Origin Link operation.");
}

} // namespace quillarbor::testing
