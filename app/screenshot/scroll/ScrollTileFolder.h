#pragma once

#include "base/ClaimedTemporaryFolder.h"
#include "base/Error.h"

#include <filesystem>
#include <vector>

namespace quillarbor {

// The folder of one scrolling capture's sections, "Quillarbor-Scroll-<UUID>" (0700) in the
// system temporary folder. The session holds an exclusive lock on a file inside it for as long
// as the folder is its own, so a folder that nobody holds is what a crash left behind, even
// while other instances (tests, other sessions of the user) keep folders of their own there.
class ScrollTileFolder {
public:
    static base::Result<ScrollTileFolder> create(const std::filesystem::path& root = {});

    // Going away removes the folder with its contents, then lets the lock go.
    ScrollTileFolder(ScrollTileFolder&& other) noexcept = default;
    ScrollTileFolder& operator=(ScrollTileFolder&& other) noexcept = default;
    ScrollTileFolder(const ScrollTileFolder&) = delete;
    ScrollTileFolder& operator=(const ScrollTileFolder&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }

    // The name of the lock file inside a folder.
    static constexpr const char* ownerFileName = base::ClaimedTemporaryFolder::ownerFileName;

    // Removes this user's folders under `root` (the system temporary folder when empty) that
    // no live session holds; returns them. Touches nothing else: other names, other users'
    // folders and symbolic links stay. Blocking file work: not on the main thread.
    static std::vector<std::filesystem::path> sweepLeftovers(const std::filesystem::path& root = {});

private:
    explicit ScrollTileFolder(base::ClaimedTemporaryFolder folder);

    base::ClaimedTemporaryFolder folder_;
};

} // namespace quillarbor
