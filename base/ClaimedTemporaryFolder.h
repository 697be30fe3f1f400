#pragma once

#include "base/Error.h"
#include "base/FileDescriptor.h"
#include "base/Files.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace quillarbor::base {

// A `TemporaryFolder` ("Quillarbor-<purpose>-<UUID>", 0700) that its owner holds an exclusive
// lock on a file inside for as long as the folder is its own, so that a folder nobody holds is
// what a crash or a kill left behind, even while other instances (tests, other sessions of the
// user) keep folders of the same purpose at the same time.
class ClaimedTemporaryFolder {
public:
    // Under `root`, the system temporary folder when empty.
    static Result<ClaimedTemporaryFolder> create(
        std::string_view purpose, const std::filesystem::path& root = {});

    ClaimedTemporaryFolder(ClaimedTemporaryFolder&& other) noexcept = default;
    ClaimedTemporaryFolder& operator=(ClaimedTemporaryFolder&& other) noexcept;
    ClaimedTemporaryFolder(const ClaimedTemporaryFolder&) = delete;
    ClaimedTemporaryFolder& operator=(const ClaimedTemporaryFolder&) = delete;
    // Removes the folder with its contents, then lets the lock go.
    ~ClaimedTemporaryFolder();

    const std::filesystem::path& path() const { return folder_.path(); }

    // The name of the lock file inside a folder.
    static constexpr const char* ownerFileName = ".owner";
    // How old a folder without a lock file must be to count as left behind: one that was just
    // made is about to take its lock.
    static constexpr std::chrono::minutes unclaimedAge { 10 };

    // Removes this user's folders of `purpose` under `root` (the system temporary folder when
    // empty) that no owner holds, each after `beforeRemoval` (when given) has seen it while
    // it is still whole and kept from any owner; returns them. Touches nothing else: other
    // names, other users' folders and symbolic links stay. Blocking file work: not on the main
    // thread.
    static std::vector<std::filesystem::path> sweepUnclaimed(std::string_view purpose,
        const std::filesystem::path& root = {},
        const std::function<void(const std::filesystem::path&)>& beforeRemoval = {});

private:
    ClaimedTemporaryFolder(TemporaryFolder folder, FileDescriptor lock);

    TemporaryFolder folder_;
    FileDescriptor lock_;
};

} // namespace quillarbor::base
