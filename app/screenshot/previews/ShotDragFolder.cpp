#include "app/screenshot/previews/ShotDragFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

namespace quillarbor {

namespace {

// A folder of ours that no one else can enter or swap: not a link, owned by this user, 0700.
bool isPrivateFolder(const std::filesystem::path& folder)
{
    struct stat info { };
    if (::lstat(folder.c_str(), &info) != 0) {
        return false;
    }
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
        && (info.st_mode & 07777) == base::ownerOnlyFolderMode;
}

std::optional<std::chrono::system_clock::time_point> createdAt(const std::filesystem::path& entry)
{
    struct statx info { };
    if (::statx(AT_FDCWD, entry.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &info) != 0) {
        return std::nullopt;
    }
    const statx_timestamp& stamp = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime : info.stx_mtime;
    if ((info.stx_mask & (STATX_BTIME | STATX_MTIME)) == 0) {
        return std::nullopt;
    }
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec)));
}

// A lock file (not a link) that no one holds.
bool lockIsFree(const std::filesystem::path& file)
{
    base::FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    return fd.isOpen() && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0;
}

// A revision folder (not a link) whose owner no longer runs: its lock file is free or gone.
// One that names no owner is left to the age rule: an earlier version wrote it, or its writer
// is about to name itself.
bool ownerGone(const std::filesystem::path& folder, const std::filesystem::path& revision)
{
    struct stat info { };
    if (::lstat(revision.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    auto owner = base::readFileBounded(revision / ShotDragFolder::ownerFileName, 64);
    if (!owner || owner->empty() || !base::Uuid::parse(*owner)) {
        return false;
    }
    const std::filesystem::path lock = folder / (std::string(ShotDragFolder::instanceFilePrefix) + *owner);
    if (::lstat(lock.c_str(), &info) != 0) {
        return errno == ENOENT;
    }
    return S_ISREG(info.st_mode) && lockIsFree(lock);
}

// The hidden temporary files of writes that never finished (".<name>.tmp-<hex>").
void removeIncompleteFiles(const std::filesystem::path& revision)
{
    std::error_code error;
    for (std::filesystem::directory_iterator entries(revision, error), end; !error && entries != end;
         entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (name.starts_with('.') && name.find(".tmp-") != std::string::npos) {
            base::removeTemporaryItem(entries->path());
        }
    }
}

} // namespace

ShotDragFolder::ShotDragFolder(std::filesystem::path temporaryRoot, Clock clock)
    : shared_(std::move(temporaryRoot) / ("Quillarbor-Image-Drag-" + std::to_string(::geteuid()))),
      clock_(std::move(clock)), instance_(base::Uuid::random().upperString())
{ }

void ShotDragFolder::holdForDrag(const std::string& key, bool dragging)
{
    {
        std::lock_guard lock(mutex_);
        held_[key] = dragging ? std::chrono::steady_clock::time_point::max() : clock_() + dragGrace;
    }
    // A revision whose file is not written yet is marked by its preparation, which sees it held.
    if (dragging) {
        if (auto folder = current(); folder && std::filesystem::is_directory(*folder / key)) {
            markHandedOut(*folder / key);
        }
    }
}

void ShotDragFolder::claim(const std::filesystem::path& folder, const std::filesystem::path& revisionFolder)
{
    {
        std::lock_guard lock(mutex_);
        // Another run's purge removes a lock file it finds free, which ours is between its
        // creation and its lock: the lock counts once the name still leads to the locked file.
        const std::filesystem::path file = folder / (std::string(instanceFilePrefix) + instance_);
        for (int attempt = 0; attempt < 3 && !instanceLock_.isOpen(); ++attempt) {
            base::FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
            struct stat locked { };
            struct stat named { };
            if (!fd.isOpen() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0
                || ::fstat(fd.get(), &locked) != 0) {
                return;
            }
            if (::lstat(file.c_str(), &named) == 0 && named.st_dev == locked.st_dev
                && named.st_ino == locked.st_ino) {
                instanceLock_ = std::move(fd);
            }
        }
        if (!instanceLock_.isOpen()) {
            return;
        }
    }
    (void)base::atomicWrite(revisionFolder / ownerFileName, instance_, base::ownerOnlyFileMode, nullptr,
        base::Durability::unflushed);
}

void ShotDragFolder::markHandedOut(const std::filesystem::path& revisionFolder)
{
    const std::filesystem::path marker = revisionFolder / handedOutFileName;
    base::FileDescriptor fd(::open(marker.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
}

ShotDragFolder::~ShotDragFolder() = default;

base::Result<std::filesystem::path> ShotDragFolder::current()
{
    std::lock_guard lock(mutex_);
    if (fallback_) {
        return fallback_->path();
    }
    if (::mkdir(shared_.c_str(), base::ownerOnlyFolderMode) == 0) {
        // The umask may have narrowed it; the check below wants exactly owner-only.
        ::chmod(shared_.c_str(), base::ownerOnlyFolderMode);
    }
    if (isPrivateFolder(shared_)) {
        return shared_;
    }
    auto fresh = base::ClaimedTemporaryFolder::create("Image-Drag");
    if (!fresh) {
        return std::unexpected(fresh.error());
    }
    fallback_.emplace(std::move(*fresh));
    return fallback_->path();
}

void ShotDragFolder::removeOtherRevisions(const base::Uuid& document, const std::string& keep)
{
    auto folder = current();
    if (!folder) {
        return;
    }
    const std::string prefix = document.upperString() + "-";
    std::set<std::string> held;
    {
        std::lock_guard lock(mutex_);
        const auto now = clock_();
        std::erase_if(held_, [now](const auto& entry) { return entry.second <= now; });
        for (const auto& entry : held_) {
            held.insert(entry.first);
        }
    }
    std::error_code error;
    for (std::filesystem::directory_iterator entries(*folder, error), end; !error && entries != end;
         entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (name.starts_with(prefix) && name != keep && !held.contains(name)) {
            base::removeTemporaryItem(entries->path());
        }
    }
}

void ShotDragFolder::purgeStale(std::chrono::system_clock::time_point now)
{
    // Only a folder of ours: a missing one is not made for this, and one another user or a
    // planted link holds is left alone.
    std::filesystem::path folder;
    {
        std::lock_guard lock(mutex_);
        if (fallback_) {
            folder = fallback_->path();
        } else if (isPrivateFolder(shared_)) {
            folder = shared_;
        } else {
            return;
        }
    }
    std::error_code error;
    for (std::filesystem::directory_iterator entries(folder, error), end; !error && entries != end;
         entries.increment(error)) {
        const std::filesystem::path entry = entries->path();
        if (entry.filename().string().starts_with(instanceFilePrefix)) {
            // Never by age: a running instance holds its lock as long as it runs.
            if (lockIsFree(entry)) {
                base::removeTemporaryItem(entry);
            }
            continue;
        }
        const auto created = createdAt(entry);
        if (created && *created < now - shotDragFileLifetime) {
            // Removing a link removes the link, never what it points at.
            base::removeTemporaryItem(entry);
        } else if (ownerGone(folder, entry)) {
            std::error_code missing;
            if (std::filesystem::exists(entry / handedOutFileName, missing)) {
                removeIncompleteFiles(entry);
            } else {
                base::removeTemporaryItem(entry);
            }
        }
    }
}

bool ShotDragFolder::purgeStaleOnce(std::chrono::system_clock::time_point now)
{
    bool first = false;
    std::call_once(purged_, [&] {
        first = true;
        purgeStale(now);
    });
    return first;
}

void startStaleDragFilePurge(std::shared_ptr<ShotDragFolder> folder,
    const std::function<void(std::function<void()>)>& background,
    std::function<std::chrono::system_clock::time_point()> now)
{
    if (!folder || !background) {
        return;
    }
    background([folder = std::move(folder), now = std::move(now)] { folder->purgeStaleOnce(now()); });
}

} // namespace quillarbor
