#pragma once

#include "base/Files.h"

#include <chrono>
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

    ScrollTileFolder(ScrollTileFolder&& other) noexcept;
    ScrollTileFolder& operator=(ScrollTileFolder&& other) noexcept;
    ScrollTileFolder(const ScrollTileFolder&) = delete;
    ScrollTileFolder& operator=(const ScrollTileFolder&) = delete;
    // Removes the folder with its contents, then lets the lock go.
    ~ScrollTileFolder();

    const std::filesystem::path& path() const { return folder_.path(); }

    // The name of the lock file inside a folder.
    static constexpr const char* ownerFileName = ".owner";
    // How old a folder without a lock file must be to count as left behind: one that was just
    // made is about to take its lock.
    static constexpr std::chrono::minutes unclaimedAge { 10 };

    // Removes this user's folders under `root` (the system temporary folder when empty) that
    // no live session holds; returns them. Touches nothing else: other names, other users'
    // folders and symbolic links stay. Blocking file work: not on the main thread.
    static std::vector<std::filesystem::path> sweepLeftovers(const std::filesystem::path& root = {});

private:
    ScrollTileFolder(base::TemporaryFolder folder, int lock);
    void unlock();

    base::TemporaryFolder folder_;
    int lock_ = -1;
};

} // namespace quillarbor
