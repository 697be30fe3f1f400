#pragma once

#include "tools/core/HelperFailure.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor::tools {

// The file a path stands for when it is a symbolic link (dotfiles kept in a repository and
// linked into the home folder), so a file replaced or restored there keeps the link; the
// path itself otherwise, a dangling link included.
std::filesystem::path linkTarget(const std::filesystem::path& path);

// One file as it was before a command began editing, kept in memory so a failed command
// can put it back exactly: the same bytes and permission bits, or no file at all.
struct FileSnapshot {
    std::filesystem::path url;
    // Absent when no file existed.
    std::optional<std::string> data;
    mode_t permissions = 0600;

    // A missing file is no failure; an existing one that cannot be read is. A symbolic link
    // is captured as the file it points to.
    static HelperResult<FileSnapshot> capture(const std::filesystem::path& url);
    // Takes every file in order, stopping at the first that cannot be read.
    static HelperResult<std::vector<FileSnapshot>> captureAll(const std::vector<std::filesystem::path>& urls);

    HelperResult<void> restore() const;

    // Restores the list from its last snapshot to its first, trying every one; returns the
    // failure of the latest-captured snapshot that could not be restored.
    static std::optional<HelperError> restore(const std::vector<FileSnapshot>& snapshots);
};

} // namespace quillarbor::tools
