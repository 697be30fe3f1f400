#pragma once

#include "base/JsonCoding.h"

#include <string_view>

namespace quillarbor::tools {

// The tools quillarbor-mcp lists. The descriptions steer the agent's model toward the
// right tool for a pasted reference or an attachment, so their wording is part of the
// protocol; quillarborctl's health probe checks the names.
struct MCPToolCatalogue {
    static constexpr std::string_view resolveImageReferences = "resolve_image_references";
    static constexpr std::string_view resolveCurrentPromptImages = "resolve_current_prompt_images";
    static constexpr std::string_view materializeAsset = "materialize_asset";
    static constexpr std::string_view getAssetMetadata = "get_asset_metadata";
    static constexpr std::string_view getIntegrationStatus = "get_integration_status";
    static constexpr std::string_view getCurrentPromptAssets = "get_current_prompt_assets";
    static constexpr std::string_view searchClipboardHistory = "search_clipboard_history";
    static constexpr std::string_view getClipboardItem = "get_clipboard_item";

    // The definitions in list order: {"name", "description", "inputSchema", "annotations"}
    // each. Only the agent "cursor" gets get_current_prompt_assets, sixth. The same agent
    // always gets the same list.
    static base::Json toolDefinitions(std::string_view agent);
};

} // namespace quillarbor::tools
