#pragma once

#include "base/JsonCoding.h"

namespace quillarbor::tools {

// The public forms the MCP tools hand to an agent: the application's lowerCamelCase asset
// and history records rewritten with snake_case keys, the always-present keys filled with
// defaults, the optional ones only when the application sent them with the right type.
// Nothing else of a record is copied, so a new key of the wire never leaks into the tools'
// promise by accident.
struct MCPResultPayloads {
    // {"asset_id", "entry_id", "uti", "byte_count", "bit_exact"} always; "width", "height",
    // "pixel_hash", "workspace_path", "relative_path" when present.
    static base::Json publicAssetPayload(const base::Json& record);
    // {"entry_id", "created_at", "kind", "preview", "detail"} always; "source_application",
    // "text", "file_paths" when present.
    static base::Json publicHistoryPayload(const base::Json& record);
};

} // namespace quillarbor::tools
