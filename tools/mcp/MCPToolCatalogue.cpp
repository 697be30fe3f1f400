#include "tools/mcp/MCPToolCatalogue.h"

#include <optional>
#include <string>

namespace quillarbor::tools {

namespace {

using base::Json;

Json text()
{
    return { { "type", "string" } };
}

Json integer()
{
    return { { "type", "integer" } };
}

Json objectSchema(Json properties, std::optional<Json> required = std::nullopt)
{
    Json schema = { { "type", "object" }, { "properties", std::move(properties) } };
    if (required) {
        schema["required"] = std::move(*required);
    }
    return schema;
}

// The copying tools are not read-only; only the first states it destroys nothing, and no
// tool reaches beyond this machine.
Json hints(bool readOnly, std::optional<bool> destructive = std::nullopt)
{
    Json annotations = { { "readOnlyHint", readOnly }, { "openWorldHint", false } };
    if (destructive) {
        annotations["destructiveHint"] = *destructive;
    }
    return annotations;
}

Json tool(std::string_view name, const char* description, Json inputSchema, Json annotations)
{
    return {
        { "name", std::string(name) },
        { "description", description },
        { "inputSchema", std::move(inputSchema) },
        { "annotations", std::move(annotations) },
    };
}

} // namespace

Json MCPToolCatalogue::toolDefinitions(std::string_view agent)
{
    Json tools = Json::array();
    tools.push_back(tool(resolveImageReferences,
        "Read the full-quality originals explicitly shared by the user as quillarbor://image/<hash> "
        "references "
        "in the current prompt. Works across local MCP clients without image hooks or full-history access. "
        "Copies only those exact images into the current workspace; then inspect the returned workspace_path "
        "files.",
        objectSchema(
            {
                { "references",
                    { { "type", "array" }, { "items", text() }, { "minItems", 1 }, { "maxItems", 50 } } },
                { "workspace_root", text() },
            },
            Json::array({ "references", "workspace_root" })),
        hints(false, false)));
    Json attachment = objectSchema({
        { "file_path", text() },
        { "asset_id", text() },
        { "sha256", text() },
        { "pixel_hash", text() },
        { "pixel_width", integer() },
        { "pixel_height", integer() },
    });
    tools.push_back(tool(resolveCurrentPromptImages,
        "Resolve exactly identified image attachments from the current prompt into full-quality workspace "
        "files. For resized chat previews use resolve_image_references with explicit Quillarbor references "
        "instead; do not request full history to work around a missing match.",
        objectSchema(
            {
                { "session_id", text() },
                { "turn_id", text() },
                { "workspace_root", text() },
                { "attachments", { { "type", "array" }, { "items", std::move(attachment) } } },
            },
            Json::array({ "workspace_root", "attachments" })),
        hints(false)));
    tools.push_back(
        tool(materializeAsset, "Copy an exact current-prompt image asset into the supplied workspace.",
            objectSchema({ { "asset_id", text() }, { "workspace_root", text() } },
                Json::array({ "asset_id", "workspace_root" })),
            hints(false)));
    tools.push_back(
        tool(getAssetMetadata, "Read format and image metadata for an exact current-prompt asset.",
            objectSchema({ { "asset_id", text() } }, Json::array({ "asset_id" })), hints(true)));
    tools.push_back(tool(getIntegrationStatus, "Read this agent's local Quillarbor integration status.",
        objectSchema(Json::object()), hints(true)));
    if (agent == "cursor") {
        tools.push_back(tool(getCurrentPromptAssets,
            "Return the bit-exact workspace images from Cursor's latest hook-confirmed image prompt. Returns "
            "no "
            "match without a fresh confirmed prompt.",
            objectSchema(Json::object()), hints(true)));
    }
    tools.push_back(tool(searchClipboardHistory,
        "Search clipboard history after the user has explicitly granted this agent full-history access.",
        objectSchema({ { "query", text() },
                         { "limit", { { "type", "integer" }, { "minimum", 1 }, { "maximum", 100 } } } },
            Json::array({ "query" })),
        hints(true)));
    tools.push_back(tool(getClipboardItem,
        "Read one active clipboard-history item after the user has explicitly granted this agent "
        "full-history "
        "access.",
        objectSchema({ { "entry_id", text() } }, Json::array({ "entry_id" })), hints(true)));
    return tools;
}

} // namespace quillarbor::tools
