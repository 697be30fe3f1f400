#include "tools/mcp/MCPToolCalls.h"

#include "tools/core/ImageReferences.h"
#include "tools/mcp/JsonMembers.h"
#include "tools/mcp/MCPResultPayloads.h"
#include "tools/mcp/MCPToolCatalogue.h"
#include "tools/mcp/PromptAttachments.h"

#include "base/Text.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace quillarbor::tools {

namespace {

using base::Json;

constexpr std::size_t maximumReferences = 50;
constexpr std::int64_t defaultHistoryLimit = 20;
constexpr std::int64_t maximumHistoryLimit = 100;

std::unexpected<HelperError> invalidArguments(std::string text)
{
    return fail(HelperFailure::invalidArguments(std::move(text)));
}

std::unexpected<HelperError> unavailable(std::string text)
{
    return fail(HelperFailure::unavailable(std::move(text)));
}

Json textContent(std::string text)
{
    return Json::array({ Json { { "type", "text" }, { "text", std::move(text) } } });
}

bool isListOfObjects(const Json* list)
{
    return list != nullptr && list->is_array()
        && std::all_of(list->begin(), list->end(), [](const Json& record) { return record.is_object(); });
}

// Every record of the list through its public form; a list that is missing or holds
// anything but objects reads as empty.
Json publicForms(const Json& reply, const char* key, Json (*form)(const Json&))
{
    Json forms = Json::array();
    if (const Json* list = JsonMembers::find(reply, key); isListOfObjects(list)) {
        for (const Json& record : *list) {
            forms.push_back(form(record));
        }
    }
    return forms;
}

// The first record of the list when the list holds only objects and at least one.
const Json* firstRecord(const Json& reply, const char* key)
{
    const Json* list = JsonMembers::find(reply, key);
    return isListOfObjects(list) && !list->empty() ? &list->front() : nullptr;
}

double numberOrZero(const Json& reply, const char* key)
{
    const Json* value = JsonMembers::find(reply, key);
    return value != nullptr && value->is_number() ? value->get<double>() : 0.0;
}

Json resolvePayload(const Json& reply)
{
    return {
        { "matched", JsonMembers::isTrue(reply, "matched") },
        { "confidence", numberOrZero(reply, "confidence") },
        { "images", publicForms(reply, "images", MCPResultPayloads::publicAssetPayload) },
    };
}

} // namespace

MCPToolCalls::MCPToolCalls(BrokerIdentity identity, std::filesystem::path socketPath, BrokerLimits limits)
    : identity_(std::move(identity)), socketPath_(std::move(socketPath)), limits_(limits)
{ }

HelperResult<Json> MCPToolCalls::call(std::string_view operation, const Json& fields) const
{
    return BrokerClient(identity_, socketPath_, limits_).call(operation, fields);
}

std::expected<Json, MCPRequestError> MCPToolCalls::callTool(
    std::string_view name, const Json& arguments) const
{
    using Handler = std::function<HelperResult<Json>()>;
    const std::pair<std::string_view, Handler> handlers[] = {
        { MCPToolCatalogue::resolveImageReferences, [&] { return resolveReferences(arguments); } },
        { MCPToolCatalogue::resolveCurrentPromptImages, [&] { return resolve(arguments); } },
        { MCPToolCatalogue::getCurrentPromptAssets, [&] { return currentPromptAssets(); } },
        { MCPToolCatalogue::materializeAsset, [&] { return materialize(arguments); } },
        { MCPToolCatalogue::getAssetMetadata, [&] { return metadata(arguments); } },
        { MCPToolCatalogue::getIntegrationStatus, [&] { return integrationStatus(); } },
        { MCPToolCatalogue::searchClipboardHistory, [&] { return searchHistory(arguments); } },
        { MCPToolCatalogue::getClipboardItem, [&] { return getHistoryItem(arguments); } },
    };
    auto found = std::find_if(std::begin(handlers), std::end(handlers),
        [name](const auto& handler) { return handler.first == name; });
    if (found == std::end(handlers)) {
        return std::unexpected(MCPRequestError { MCPRequestError::unknownTool, "Unknown tool" });
    }
    HelperResult<Json> payload = found->second();
    return payload ? successResult(*payload) : failureResult(payload.error());
}

Json MCPToolCalls::successResult(const Json& payload)
{
    // The tree keeps object members sorted by key, so the compact text lists them in
    // ascending order, as the tools promise.
    auto text = base::serializeJson(payload);
    if (!text) {
        return failureResult(HelperError(text.error()));
    }
    return { { "content", textContent(std::move(*text)) }, { "structuredContent", payload } };
}

Json MCPToolCalls::failureResult(const HelperError& error)
{
    auto text = base::serializeJson(Json { { "matched", false }, { "error", error.description() } });
    return {
        { "content", textContent(text ? std::move(*text) : std::string(R"({"matched":false})")) },
        { "isError", true },
    };
}

HelperResult<Json> MCPToolCalls::resolveReferences(const Json& arguments) const
{
    const Json* references = JsonMembers::find(arguments, "references");
    if (references == nullptr || !references->is_array() || references->empty()
        || references->size() > maximumReferences
        || !std::all_of(
            references->begin(), references->end(), [](const Json& r) { return r.is_string(); })) {
        return invalidArguments(
            "Provide the quillarbor://image/ references explicitly shared in the current user prompt.");
    }
    Json attachments = Json::array();
    for (const Json& reference : *references) {
        std::optional<std::string> hash = ImageReferences::assetHash(reference.get<std::string>());
        if (!hash) {
            return invalidArguments("One or more Quillarbor image references are invalid.");
        }
        attachments.push_back(Json { { "asset_id", std::move(*hash) } });
    }
    Json copy = arguments;
    copy["attachments"] = std::move(attachments);
    return resolve(copy);
}

HelperResult<Json> MCPToolCalls::resolve(const Json& arguments) const
{
    const Json* given = JsonMembers::find(arguments, "attachments");
    Json elements = given != nullptr && given->is_array() ? *given : Json::array();
    Json identities = PromptAttachments::identities(elements, PromptAttachments::BarePaths::ignored);
    if (identities.empty() || identities.size() < elements.size()) {
        return invalidArguments("Every attachment needs an explicit valid image identity. For resized chat "
                                "previews, use the original image reference copied from Quillarbor.");
    }
    const std::string* workspaceRoot = JsonMembers::text(arguments, "workspace_root");
    if (workspaceRoot == nullptr) {
        return invalidArguments("workspace_root is required for materialization.");
    }
    Json fields = { { "attachments", std::move(identities) }, { "workspaceRoot", *workspaceRoot } };
    if (const std::string* session = JsonMembers::text(arguments, "session_id")) {
        fields["sessionID"] = *session;
    }
    if (const std::string* turn = JsonMembers::text(arguments, "turn_id")) {
        fields["turnID"] = *turn;
    }
    auto reply = call("resolve", fields);
    if (!reply) {
        return std::unexpected(reply.error());
    }
    return resolvePayload(*reply);
}

HelperResult<Json> MCPToolCalls::currentPromptAssets() const
{
    if (identity_.agent != "cursor") {
        return unavailable("This enhanced prompt adapter is available only in Cursor.");
    }
    auto reply = call("current_prompt_assets", Json::object());
    if (!reply) {
        return std::unexpected(reply.error());
    }
    bool matched = JsonMembers::isTrue(*reply, "matched");
    return Json {
        { "matched", matched },
        { "images", publicForms(*reply, "images", MCPResultPayloads::publicAssetPayload) },
        { "next_step",
            matched ? "Read the returned workspace files."
                    : "No confirmed image was supplied by the client. Use Copy Original Image Reference in "
                      "Quillarbor, then resolve_image_references. Full-history access and repeated restarts "
                      "are not required." },
    };
}

HelperResult<Json> MCPToolCalls::materialize(const Json& arguments) const
{
    const std::string* assetID = JsonMembers::text(arguments, "asset_id");
    const std::string* workspaceRoot = JsonMembers::text(arguments, "workspace_root");
    if (assetID == nullptr || workspaceRoot == nullptr) {
        return invalidArguments("asset_id and workspace_root are required.");
    }
    auto reply = call("materialize",
        Json { { "assetID", base::asciiLowercase(*assetID) }, { "workspaceRoot", *workspaceRoot } });
    if (!reply) {
        return std::unexpected(reply.error());
    }
    const Json* image = firstRecord(*reply, "images");
    if (image == nullptr) {
        return unavailable("The requested current-prompt asset is unavailable.");
    }
    Json asset = MCPResultPayloads::publicAssetPayload(*image);
    const std::string* workspacePath = JsonMembers::text(asset, "workspace_path");
    const std::string* relativePath = JsonMembers::text(asset, "relative_path");
    return Json {
        { "workspace_path", workspacePath != nullptr ? *workspacePath : std::string() },
        { "relative_path", relativePath != nullptr ? *relativePath : std::string() },
        { "bit_exact", JsonMembers::isTrue(asset, "bit_exact") },
        { "conversion", nullptr },
    };
}

HelperResult<Json> MCPToolCalls::metadata(const Json& arguments) const
{
    const std::string* assetID = JsonMembers::text(arguments, "asset_id");
    if (assetID == nullptr) {
        return invalidArguments("A valid current-prompt asset_id is required.");
    }
    auto reply = call("metadata", Json { { "assetID", base::asciiLowercase(*assetID) } });
    if (!reply) {
        return std::unexpected(reply.error());
    }
    const Json* image = firstRecord(*reply, "images");
    if (image == nullptr) {
        return unavailable("The requested current-prompt asset is unavailable.");
    }
    return MCPResultPayloads::publicAssetPayload(*image);
}

HelperResult<Json> MCPToolCalls::integrationStatus() const
{
    auto reply = call("status", Json::object());
    if (!reply) {
        return std::unexpected(reply.error());
    }
    const std::string* permission = JsonMembers::text(*reply, "permission");
    return Json {
        { "paired", JsonMembers::isTrue(*reply, "paired") },
        { "agent", identity_.agent },
        { "permission", permission != nullptr ? *permission : std::string("current-prompt-only") },
        { "current_prompt_access", JsonMembers::isTrue(*reply, "currentPromptAccess") },
        { "workspace_access", JsonMembers::isTrue(*reply, "workspaceAccess") },
        { "history_access", JsonMembers::isTrue(*reply, "historyAccess") },
        { "transport", "stdio-to-local-broker" },
        { "local_only", true },
    };
}

HelperResult<Json> MCPToolCalls::searchHistory(const Json& arguments) const
{
    const std::string* query = JsonMembers::text(arguments, "query");
    if (query == nullptr || base::trimWhitespaceAndNewlines(*query).empty()) {
        return invalidArguments("A non-empty query is required.");
    }
    // Out of range is clamped rather than refused: the schema's bounds are advice.
    std::int64_t limit = std::clamp(JsonMembers::integer(arguments, "limit").value_or(defaultHistoryLimit),
        std::int64_t { 1 }, maximumHistoryLimit);
    auto reply = call("search_history", Json { { "query", *query }, { "limit", limit } });
    if (!reply) {
        return std::unexpected(reply.error());
    }
    return Json {
        { "matched", JsonMembers::isTrue(*reply, "matched") },
        { "items", publicForms(*reply, "entries", MCPResultPayloads::publicHistoryPayload) },
    };
}

HelperResult<Json> MCPToolCalls::getHistoryItem(const Json& arguments) const
{
    const std::string* entryID = JsonMembers::text(arguments, "entry_id");
    if (entryID == nullptr) {
        return invalidArguments("entry_id is required.");
    }
    auto reply = call("get_history_item", Json { { "entryID", *entryID } });
    if (!reply) {
        return std::unexpected(reply.error());
    }
    const Json* entry = firstRecord(*reply, "entries");
    if (entry == nullptr) {
        return unavailable("The requested clipboard item is unavailable.");
    }
    return MCPResultPayloads::publicHistoryPayload(*entry);
}

} // namespace quillarbor::tools
