#pragma once

#include "app/update/UpdateError.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quillarbor::update {

// Limits that keep a hostile archive from filling the disk.
struct UpdateArchiveLimits {
    std::uint64_t maximumTotalBytes = std::uint64_t { 4 } * 1024 * 1024 * 1024;
    std::size_t maximumEntries = 20'000;
};

// Unpacks a release archive (POSIX tar, plain or compressed with gzip, xz or zstd) into
// `destination`, an existing empty folder of ours. Only plain files and folders are made,
// each below `destination`: an entry that is anything else (link, device, FIFO), whose path
// is absolute or climbs with "..", that repeats an earlier path, or that carries set-user-id
// or set-group-id bits fails the whole unpack. Files get the owner's and read-execute bits of
// the archive (never group or other write). Returns the relative paths of the files made, in
// archive order. On failure, what was made is left for the caller to remove with the folder.
UpdateResult<std::vector<std::string>> unpackReleaseArchive(const std::filesystem::path& archive,
    const std::filesystem::path& destination, const UpdateArchiveLimits& limits = {});

} // namespace quillarbor::update
