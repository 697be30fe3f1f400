#include "tools/mcp/MCPResultPayloads.h"

#include "tools/mcp/JsonMembers.h"

#include <string>

namespace quillarbor::tools {

namespace {

using base::Json;

Json textOr(const Json& record, const char* key, const char* fallback)
{
    const std::string* value = JsonMembers::text(record, key);
    return value != nullptr ? Json(*value) : Json(fallback);
}

void copyText(Json& payload, const char* publicKey, const Json& record, const char* key)
{
    if (const std::string* value = JsonMembers::text(record, key)) {
        payload[publicKey] = *value;
    }
}

void copyInteger(Json& payload, const char* publicKey, const Json& record, const char* key)
{
    if (auto integer = JsonMembers::integer(record, key)) {
        payload[publicKey] = *integer;
    }
}

} // namespace

Json MCPResultPayloads::publicAssetPayload(const Json& record)
{
    Json payload = Json::object();
    payload["asset_id"] = textOr(record, "assetID", "");
    payload["entry_id"] = textOr(record, "entryID", "");
    payload["uti"] = textOr(record, "uti", "public.data");
    payload["byte_count"] = JsonMembers::integer(record, "byteCount").value_or(0);
    payload["bit_exact"] = JsonMembers::isTrue(record, "bitExact");
    copyInteger(payload, "width", record, "width");
    copyInteger(payload, "height", record, "height");
    copyText(payload, "pixel_hash", record, "pixelHash");
    copyText(payload, "workspace_path", record, "workspacePath");
    copyText(payload, "relative_path", record, "relativePath");
    return payload;
}

Json MCPResultPayloads::publicHistoryPayload(const Json& record)
{
    Json payload = Json::object();
    payload["entry_id"] = textOr(record, "entryID", "");
    const Json* createdAt = JsonMembers::find(record, "createdAt");
    payload["created_at"] = createdAt != nullptr && createdAt->is_number() ? createdAt->get<double>() : 0.0;
    payload["kind"] = textOr(record, "kind", "other");
    payload["preview"] = textOr(record, "preview", "");
    payload["detail"] = textOr(record, "detail", "");
    copyText(payload, "source_application", record, "sourceApplication");
    copyText(payload, "text", record, "text");
    // The application cuts a long text to fit its reply line; the agent must know it holds
    // only the beginning, and how much there was.
    if (JsonMembers::isTrue(record, "textTruncated")) {
        payload["text_truncated"] = true;
    }
    copyInteger(payload, "text_byte_count", record, "textByteCount");
    if (const Json* paths = JsonMembers::find(record, "filePaths"); paths != nullptr && paths->is_array()) {
        bool allTexts = true;
        for (const Json& path : *paths) {
            allTexts = allTexts && path.is_string();
        }
        if (allTexts) {
            payload["file_paths"] = *paths;
        }
    }
    return payload;
}

} // namespace quillarbor::tools
