#include "app/screenshot/scroll/ScrollTileFolder.h"

#include "base/Error.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <utility>

namespace quillarbor {

namespace {

constexpr std::string_view scrollFolderPrefix = "Quillarbor-Scroll-";

std::filesystem::path temporaryRoot(const std::filesystem::path& root)
{
    if (!root.empty()) {
        return root;
    }
    std::error_code error;
    std::filesystem::path system = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : system;
}

// Whether a folder of ours is held by no session: its lock file can be locked, or it has none
// and is old enough that no session is about to make one.
bool abandoned(const std::filesystem::path& folder, const struct stat& info)
{
    const std::filesystem::path owner = folder / ScrollTileFolder::ownerFileName;
    const int fd = ::open(owner.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) {
            return false;
        }
        const auto age = std::chrono::seconds(std::time(nullptr) - info.st_mtim.tv_sec);
        return age >= ScrollTileFolder::unclaimedAge;
    }
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

} // namespace

base::Result<ScrollTileFolder> ScrollTileFolder::create(const std::filesystem::path& root)
{
    auto folder = base::TemporaryFolder::create("Scroll", temporaryRoot(root));
    if (!folder) {
        return std::unexpected(folder.error());
    }
    const std::filesystem::path owner = folder->path() / ownerFileName;
    const int lock = ::open(owner.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (lock >= 0) {
            ::close(lock);
        }
        return std::unexpected(
            base::systemError("Could not claim the folder " + folder->path().string(), error));
    }
    return ScrollTileFolder(std::move(*folder), lock);
}

ScrollTileFolder::ScrollTileFolder(base::TemporaryFolder folder, int lock)
    : folder_(std::move(folder)), lock_(lock)
{ }

ScrollTileFolder::ScrollTileFolder(ScrollTileFolder&& other) noexcept
    : folder_(std::move(other.folder_)), lock_(std::exchange(other.lock_, -1))
{ }

ScrollTileFolder& ScrollTileFolder::operator=(ScrollTileFolder&& other) noexcept
{
    if (this != &other) {
        folder_ = std::move(other.folder_);
        unlock();
        lock_ = std::exchange(other.lock_, -1);
    }
    return *this;
}

ScrollTileFolder::~ScrollTileFolder()
{
    // The folder goes first: a sweep that finds the lock free must find nothing left to race.
    {
        base::TemporaryFolder gone = std::move(folder_);
    }
    unlock();
}

void ScrollTileFolder::unlock()
{
    if (lock_ >= 0) {
        ::close(std::exchange(lock_, -1));
    }
}

std::vector<std::filesystem::path> ScrollTileFolder::sweepLeftovers(const std::filesystem::path& root)
{
    std::vector<std::filesystem::path> removed;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(temporaryRoot(root), error)) {
        const std::filesystem::path path = entry.path();
        if (!path.filename().string().starts_with(scrollFolderPrefix)) {
            continue;
        }
        struct stat info { };
        if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
            continue;
        }
        if (abandoned(path, info)) {
            base::removeTemporaryItem(path);
            removed.push_back(path);
        }
    }
    return removed;
}

} // namespace quillarbor
