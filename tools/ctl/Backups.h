#pragma once

#include "tools/core/HelperFailure.h"
#include "tools/core/HelperPaths.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace quillarbor::tools {

// Dated copies of client configuration files, made before quillarborctl edits them, so the
// user can always go back by hand. Nothing reads them back and nothing prunes them.
struct Backups {
    // Backups/<agent> under the base folder.
    static std::filesystem::path folder(const HelperPaths& paths, std::string_view agent);

    // <file name>.<yyyyMMdd-HHmmss local time>.<8 random hex digits>.<label>.bak
    static std::string backupName(
        const std::filesystem::path& file, std::string_view label, std::chrono::system_clock::time_point now);

    // Copies the file into the agent's backup folder, owner-only in an owner-only folder,
    // never over an existing backup. Nothing when the file does not exist.
    static HelperResult<std::optional<std::filesystem::path>> backupIfPresent(
        const std::filesystem::path& file, std::string_view label, std::string_view agent,
        const HelperPaths& paths,
        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
};

} // namespace quillarbor::tools
