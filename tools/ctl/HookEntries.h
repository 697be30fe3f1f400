#pragma once

#include "tools/ctl/ClientConfiguration.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace quillarbor::tools {

// The prompt-hook entry in the clients' hook files. Codex and Claude Code nest handlers in
// groups ({"hooks": {event: [{"hooks": [handler]}]}}); Cursor lists flat entries
// ({"version": 1, "hooks": {event: [entry]}}). An entry is ours when its command contains a
// fragment: "quillarbor-hook" when merging, so any older installation's entry is replaced,
// and the manifest's hook path when checking or removing. Everything else stays.
struct HookEntries {
    static constexpr std::string_view mergeFragment = "quillarbor-hook";
    static constexpr std::string_view cursorEvent = "beforeSubmitPrompt";
    static constexpr std::string_view nestedEvent = "UserPromptSubmit";

    // The shell command line the client runs; paths and the client identifier shell-quoted.
    static std::string hookCommand(std::string_view agent, std::string_view hookPath,
        std::string_view clientID, const std::filesystem::path& credentialURL);

    // The event's groups or entries without those that run the fragment; a group keeps its
    // other handlers and is dropped only when none is left.
    static ConfigJson removingManagedHandlers(const ConfigJson& entries, std::string_view commandFragment);

    static HelperResult<void> mergeNestedHook(
        const std::filesystem::path& file, std::string_view event, std::string_view command);
    static HelperResult<void> mergeCursorHook(const std::filesystem::path& file, std::string_view command);
    // Leaves a file without our entries untouched; an event that only our entries filled goes
    // with them, and so does a "hooks" object left empty by that.
    static HelperResult<void> removeHook(
        const std::filesystem::path& file, std::string_view event, std::string_view commandFragment);
    // Never fails: anything unreadable counts as not installed.
    static bool hookIsInstalled(
        const std::filesystem::path& file, std::string_view event, std::string_view commandFragment);
};

} // namespace quillarbor::tools
