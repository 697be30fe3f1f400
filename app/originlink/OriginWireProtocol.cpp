#include "app/originlink/OriginWireProtocol.h"

#include <utility>

namespace quillarbor {

using base::Json;

namespace {

// Thrown inside the decoder only; the caller gets no value.
struct InvalidRequest { };

const Json* member(const Json& object, const char* key)
{
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

std::string requiredText(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (value == nullptr || !value->is_string()) {
        throw InvalidRequest {};
    }
    return value->get<std::string>();
}

std::optional<std::string> optionalText(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throw InvalidRequest {};
    }
    return value->get<std::string>();
}

// The parser keeps integers written as such apart from numbers with a fraction or an
// exponent, which it reads as floating point; only the former are integers on the wire.
std::int64_t integerValue(const Json& value)
{
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            throw InvalidRequest {};
        }
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    }
    if (!value.is_number_integer()) {
        throw InvalidRequest {};
    }
    return value.get<std::int64_t>();
}

std::optional<std::int64_t> optionalInteger(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return integerValue(*value);
}

std::optional<std::vector<std::string>> optionalTexts(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_array()) {
        throw InvalidRequest {};
    }
    std::vector<std::string> texts;
    texts.reserve(value->size());
    for (const Json& element : *value) {
        if (!element.is_string()) {
            throw InvalidRequest {};
        }
        texts.push_back(element.get<std::string>());
    }
    return texts;
}

OriginWireAttachment attachment(const Json& value)
{
    if (!value.is_object()) {
        throw InvalidRequest {};
    }
    return OriginWireAttachment {
        optionalText(value, "assetID"),
        optionalText(value, "sha256"),
        optionalText(value, "pixelHash"),
        optionalInteger(value, "pixelWidth"),
        optionalInteger(value, "pixelHeight"),
    };
}

std::optional<std::vector<OriginWireAttachment>> optionalAttachments(const Json& object)
{
    const Json* value = member(object, "attachments");
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_array()) {
        throw InvalidRequest {};
    }
    std::vector<OriginWireAttachment> attachments;
    attachments.reserve(value->size());
    for (const Json& element : *value) {
        attachments.push_back(attachment(element));
    }
    return attachments;
}

template<typename T> void setOptional(Json& json, const char* key, const std::optional<T>& value)
{
    if (value) {
        json[key] = *value;
    }
}

Json toJson(const OriginWireAsset& asset)
{
    Json json = Json::object();
    json["assetID"] = asset.assetID;
    json["entryID"] = asset.entryID;
    json["uti"] = asset.uti;
    json["byteCount"] = asset.byteCount;
    setOptional(json, "width", asset.width);
    setOptional(json, "height", asset.height);
    setOptional(json, "pixelHash", asset.pixelHash);
    json["bitExact"] = asset.bitExact;
    setOptional(json, "workspacePath", asset.workspacePath);
    setOptional(json, "relativePath", asset.relativePath);
    return json;
}

} // namespace

OriginWireResponse OriginWireResponse::failure(std::string requestID, std::string message)
{
    OriginWireResponse response;
    response.requestID = std::move(requestID);
    response.ok = false;
    response.matched = false;
    response.error = std::move(message);
    return response;
}

std::optional<OriginWireRequest> decodeOriginWireRequest(std::string_view bytes)
{
    base::JsonResult<Json> parsed = base::parseJson(bytes);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    const Json& json = *parsed;
    try {
        const Json* version = member(json, "version");
        if (version == nullptr) {
            return std::nullopt;
        }
        OriginWireRequest request;
        request.version = integerValue(*version);
        request.requestID = requiredText(json, "requestID");
        request.operation = requiredText(json, "operation");
        request.agent = requiredText(json, "agent");
        request.clientID = requiredText(json, "clientID");
        request.credential = requiredText(json, "credential");
        request.sessionID = optionalText(json, "sessionID");
        request.turnID = optionalText(json, "turnID");
        request.workspaceRoot = optionalText(json, "workspaceRoot");
        request.hashes = optionalTexts(json, "hashes");
        request.attachments = optionalAttachments(json);
        request.assetID = optionalText(json, "assetID");
        request.query = optionalText(json, "query");
        request.entryID = optionalText(json, "entryID");
        request.limit = optionalInteger(json, "limit");
        return request;
    } catch (const InvalidRequest&) {
        return std::nullopt;
    }
}

Json toJson(const OriginWireHistoryEntry& entry)
{
    Json json = Json::object();
    json["entryID"] = entry.entryID;
    json["createdAt"] = entry.createdAt;
    json["kind"] = entry.kind;
    setOptional(json, "sourceApplication", entry.sourceApplication);
    json["preview"] = entry.preview;
    json["detail"] = entry.detail;
    setOptional(json, "text", entry.text);
    json["filePaths"] = entry.filePaths;
    setOptional(json, "textTruncated", entry.textTruncated);
    setOptional(json, "textByteCount", entry.textByteCount);
    setOptional(json, "filePathsTruncated", entry.filePathsTruncated);
    setOptional(json, "filePathCount", entry.filePathCount);
    return json;
}

Json toJson(const OriginWireResponse& response)
{
    Json json = Json::object();
    json["version"] = response.version;
    json["requestID"] = response.requestID;
    json["ok"] = response.ok;
    setOptional(json, "matched", response.matched);
    setOptional(json, "confidence", response.confidence);
    if (response.images) {
        Json images = Json::array();
        for (const OriginWireAsset& asset : *response.images) {
            images.push_back(toJson(asset));
        }
        json["images"] = std::move(images);
    }
    setOptional(json, "paired", response.paired);
    setOptional(json, "permission", response.permission);
    setOptional(json, "currentPromptAccess", response.currentPromptAccess);
    setOptional(json, "workspaceAccess", response.workspaceAccess);
    setOptional(json, "historyAccess", response.historyAccess);
    if (response.entries) {
        Json entries = Json::array();
        for (const OriginWireHistoryEntry& entry : *response.entries) {
            entries.push_back(toJson(entry));
        }
        json["entries"] = std::move(entries);
    }
    setOptional(json, "error", response.error);
    return json;
}

std::string encodeOriginWireResponse(const OriginWireResponse& response)
{
    return toJson(response).dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace quillarbor
