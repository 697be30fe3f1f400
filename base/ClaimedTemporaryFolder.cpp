#include "base/ClaimedTemporaryFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <utility>

namespace quillarbor::base {

namespace {

std::filesystem::path temporaryRoot(const std::filesystem::path& root)
{
    if (!root.empty()) {
        return root;
    }
    std::error_code error;
    std::filesystem::path system = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : system;
}

// Whether a folder is held by no owner: its lock file can be locked (the lock is then kept in
// `lock` while the folder is removed, so that no owner claims it meanwhile), or it has none and
// is old enough that no owner is about to make one.
bool abandoned(const std::filesystem::path& folder, const struct stat& info, FileDescriptor& lock)
{
    const std::filesystem::path owner = folder / ClaimedTemporaryFolder::ownerFileName;
    FileDescriptor fd(::open(owner.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!fd.isOpen()) {
        if (errno != ENOENT) {
            return false;
        }
        const auto age = std::chrono::seconds(std::time(nullptr) - info.st_mtim.tv_sec);
        return age >= ClaimedTemporaryFolder::unclaimedAge;
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    lock = std::move(fd);
    return true;
}

} // namespace

Result<ClaimedTemporaryFolder> ClaimedTemporaryFolder::create(
    std::string_view purpose, const std::filesystem::path& root)
{
    // Another launch's sweep may find the lock file free in the moment between its creation and
    // its lock, and remove the folder: the claim counts once the name still leads to the file
    // locked, else a fresh folder is made.
    for (int attempt = 0;; ++attempt) {
        auto folder = TemporaryFolder::create(purpose, temporaryRoot(root));
        if (!folder) {
            return std::unexpected(folder.error());
        }
        const std::filesystem::path owner = folder->path() / ownerFileName;
        FileDescriptor lock(::open(owner.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        struct stat locked { };
        struct stat named { };
        if (lock.isOpen() && ::flock(lock.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(lock.get(), &locked) == 0
            && ::lstat(owner.c_str(), &named) == 0 && named.st_dev == locked.st_dev
            && named.st_ino == locked.st_ino) {
            return ClaimedTemporaryFolder(std::move(*folder), std::move(lock));
        }
        if (attempt == 2) {
            return std::unexpected(systemError("Could not claim the folder " + folder->path().string()));
        }
    }
}

ClaimedTemporaryFolder::ClaimedTemporaryFolder(TemporaryFolder folder, FileDescriptor lock)
    : folder_(std::move(folder)), lock_(std::move(lock))
{ }

ClaimedTemporaryFolder& ClaimedTemporaryFolder::operator=(ClaimedTemporaryFolder&& other) noexcept
{
    if (this != &other) {
        folder_ = std::move(other.folder_);
        lock_ = std::move(other.lock_);
    }
    return *this;
}

ClaimedTemporaryFolder::~ClaimedTemporaryFolder()
{
    // The folder goes first: a sweep that finds the lock free must find nothing left to race.
    {
        TemporaryFolder gone = std::move(folder_);
    }
    lock_.close();
}

std::vector<std::filesystem::path> ClaimedTemporaryFolder::sweepUnclaimed(std::string_view purpose,
    const std::filesystem::path& root, const std::function<void(const std::filesystem::path&)>& beforeRemoval)
{
    const std::string prefix = "Quillarbor-" + std::string(purpose) + "-";
    std::vector<std::filesystem::path> removed;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(temporaryRoot(root), error)) {
        const std::filesystem::path path = entry.path();
        if (!path.filename().string().starts_with(prefix)) {
            continue;
        }
        struct stat info { };
        if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
            continue;
        }
        FileDescriptor lock;
        if (abandoned(path, info, lock)) {
            if (beforeRemoval) {
                beforeRemoval(path);
            }
            removeTemporaryItem(path);
            removed.push_back(path);
        }
    }
    return removed;
}

} // namespace quillarbor::base
