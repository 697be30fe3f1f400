#pragma once

#include "base/ClaimedTemporaryFolder.h"
#include "base/Error.h"

#include <sys/types.h>

#include <filesystem>
#include <string_view>
#include <vector>

namespace quillarbor {

// The private folder of one export, "Quillarbor-Export-<UUID>" (0700) in the system temporary
// folder. The export holds an exclusive lock on a file inside it for as long as it runs, so a
// folder that nobody holds is what a crash or a kill left behind, even while other instances
// (tests, other sessions of the user) export at the same time.
//
// The finished file is written in the folder and moved into place in one step. Where the
// destination lies on another file system, the move would be a copy that a crash can cut
// short: the file is written beside the destination under a hidden temporary name instead,
// and the folder names that file until it has taken the destination's place, so that the next
// launch removes what a crash left there. Either way the file stays owner-only while it is
// incomplete and gets its final permissions just before it takes the destination's place.
class ShotExportFolder {
public:
    static base::Result<ShotExportFolder> create(const std::filesystem::path& root = {});

    // Going away removes the folder with its contents, then lets the lock go.
    ShotExportFolder(ShotExportFolder&& other) noexcept = default;
    ShotExportFolder& operator=(ShotExportFolder&& other) noexcept = default;
    ShotExportFolder(const ShotExportFolder&) = delete;
    ShotExportFolder& operator=(const ShotExportFolder&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }

    // Replaces `destination` with `bytes` in one step, the new file with `mode`: a reader
    // sees the old or the whole new file. Missing parent folders are created (owner-only).
    // On failure the destination is as it was and nothing is left beside it.
    base::Result<void> place(const std::filesystem::path& destination, std::string_view bytes, mode_t mode);

    // The lock file, and the note naming a file being written beside its destination.
    static constexpr const char* ownerFileName = base::ClaimedTemporaryFolder::ownerFileName;
    static constexpr const char* pendingFileName = "pending";

    // Removes this user's export folders under `root` (the system temporary folder when empty)
    // that no running export holds, with the file each one names beside its destination when
    // that is still an incomplete file of ours; returns the folders. Touches nothing else:
    // other names, other users' folders and symbolic links stay. Blocking file work: not on the
    // main thread.
    static std::vector<std::filesystem::path> sweepLeftovers(const std::filesystem::path& root = {});

private:
    explicit ShotExportFolder(base::ClaimedTemporaryFolder folder);

    base::ClaimedTemporaryFolder folder_;
};

} // namespace quillarbor
