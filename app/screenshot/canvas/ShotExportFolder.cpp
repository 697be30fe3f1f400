#include "app/screenshot/canvas/ShotExportFolder.h"

#include "base/SecureRandom.h"
#include "base/Sha256.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <span>
#include <string>
#include <utility>

namespace quillarbor {

namespace {

constexpr std::string_view exportFolderPrefix = "Quillarbor-Export-";
// The hidden name of a file written beside its destination: "." + name + this + random hex.
constexpr std::string_view besideMarker = ".tmp-";
constexpr std::uint64_t largestNote = 16 * 1024;

std::filesystem::path temporaryRoot(const std::filesystem::path& root)
{
    if (!root.empty()) {
        return root;
    }
    std::error_code error;
    std::filesystem::path system = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : system;
}

std::string randomHex()
{
    const std::string random = base::secureRandomBytes(6);
    return base::hexString(std::span(reinterpret_cast<const std::uint8_t*>(random.data()), random.size()));
}

void syncFolder(const std::filesystem::path& folder)
{
    base::FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isOpen()) {
        ::fsync(fd.get());
    }
}

// Writes the bytes into a new owner-only file, flushed, then gives it `mode`; the file is
// removed again when any step fails.
base::Result<void> writeNewFile(const std::filesystem::path& file, std::string_view bytes, mode_t mode)
{
    base::FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.isOpen()) {
        return std::unexpected(base::systemError("Could not create " + file.string()));
    }
    auto discard = [&](base::Error error) -> base::Result<void> {
        fd.close();
        ::unlink(file.c_str());
        return std::unexpected(std::move(error));
    };
    if (!base::writeAll(fd.get(), bytes)) {
        return discard(base::systemError("Could not write " + file.string()));
    }
    if (::fsync(fd.get()) != 0) {
        return discard(base::systemError("Could not flush " + file.string()));
    }
    if (::fchmod(fd.get(), mode) != 0) {
        return discard(base::systemError("Could not set the permissions of " + file.string()));
    }
    if (!fd.close()) {
        return discard(base::systemError("Could not close " + file.string()));
    }
    return {};
}

// Whether an export folder is held by no export: its lock file can be locked (the lock is then
// kept in `lock` while the folder is removed, so that no export claims it meanwhile), or it has
// none and is old enough that no export is about to make one.
bool abandoned(const std::filesystem::path& folder, const struct stat& info, base::FileDescriptor& lock)
{
    const std::filesystem::path owner = folder / ShotExportFolder::ownerFileName;
    base::FileDescriptor fd(::open(owner.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!fd.isOpen()) {
        if (errno != ENOENT) {
            return false;
        }
        const auto age = std::chrono::seconds(std::time(nullptr) - info.st_mtim.tv_sec);
        return age >= ShotExportFolder::unclaimedAge;
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    lock = std::move(fd);
    return true;
}

// Removes the file a dead export named beside its destination, only while it is what such an
// export leaves: a hidden temporary name, a regular file of this user (not a link).
void removeLeftBeside(const std::filesystem::path& folder)
{
    auto note = base::readFileBounded(folder / ShotExportFolder::pendingFileName, largestNote);
    if (!note || note->empty()) {
        return;
    }
    const std::filesystem::path file(*note);
    const std::string name = file.filename().string();
    if (!file.is_absolute() || !name.starts_with('.') || name.find(besideMarker) == std::string::npos) {
        return;
    }
    struct stat info { };
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
        return;
    }
    ::unlink(file.c_str());
}

} // namespace

base::Result<ShotExportFolder> ShotExportFolder::create(const std::filesystem::path& root)
{
    // Another launch's sweep may find the lock file free in the moment between its creation and
    // its lock, and remove the folder: the claim counts once the name still leads to the file
    // locked, else a fresh folder is made.
    for (int attempt = 0;; ++attempt) {
        auto folder = base::TemporaryFolder::create("Export", temporaryRoot(root));
        if (!folder) {
            return std::unexpected(folder.error());
        }
        const std::filesystem::path owner = folder->path() / ownerFileName;
        base::FileDescriptor lock(
            ::open(owner.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        struct stat locked { };
        struct stat named { };
        if (lock.isOpen() && ::flock(lock.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(lock.get(), &locked) == 0
            && ::lstat(owner.c_str(), &named) == 0 && named.st_dev == locked.st_dev
            && named.st_ino == locked.st_ino) {
            return ShotExportFolder(std::move(*folder), std::move(lock));
        }
        if (attempt == 2) {
            return std::unexpected(
                base::systemError("Could not claim the folder " + folder->path().string()));
        }
    }
}

ShotExportFolder::ShotExportFolder(base::TemporaryFolder folder, base::FileDescriptor lock)
    : folder_(std::move(folder)), lock_(std::move(lock))
{ }

ShotExportFolder& ShotExportFolder::operator=(ShotExportFolder&& other) noexcept
{
    if (this != &other) {
        folder_ = std::move(other.folder_);
        lock_ = std::move(other.lock_);
    }
    return *this;
}

ShotExportFolder::~ShotExportFolder()
{
    // The folder goes first: a sweep that finds the lock free must find nothing left to race.
    {
        base::TemporaryFolder gone = std::move(folder_);
    }
    lock_.close();
}

base::Result<void> ShotExportFolder::place(
    const std::filesystem::path& destination, std::string_view bytes, mode_t mode)
{
    std::filesystem::path parent = destination.parent_path();
    if (parent.empty()) {
        parent = ".";
    }
    if (auto created = base::createDirectories(parent); !created) {
        return created;
    }
    struct stat here { };
    struct stat there { };
    if (::stat(path().c_str(), &here) == 0 && ::stat(parent.c_str(), &there) == 0
        && here.st_dev == there.st_dev) {
        const std::filesystem::path staged = path() / ("export-" + randomHex());
        if (auto written = writeNewFile(staged, bytes, mode); !written) {
            return written;
        }
        if (::rename(staged.c_str(), destination.c_str()) == 0) {
            syncFolder(parent);
            return {};
        }
        const int error = errno;
        ::unlink(staged.c_str());
        // One device may still be two mounts, between which nothing moves.
        if (error != EXDEV) {
            return std::unexpected(base::systemError("Could not replace " + destination.string(), error));
        }
    }

    const std::filesystem::path beside = std::filesystem::absolute(parent)
        / ("." + destination.filename().string() + std::string(besideMarker) + randomHex());
    const std::filesystem::path note = path() / pendingFileName;
    // Named before it exists: a crash at any later moment leaves a note for what it left.
    if (auto noted = base::atomicWrite(note, beside.string()); !noted) {
        return noted;
    }
    auto written = writeNewFile(beside, bytes, mode);
    if (written && ::rename(beside.c_str(), destination.c_str()) != 0) {
        written = std::unexpected(base::systemError("Could not replace " + destination.string()));
        ::unlink(beside.c_str());
    }
    if (written) {
        syncFolder(parent);
    }
    ::unlink(note.c_str());
    return written;
}

std::vector<std::filesystem::path> ShotExportFolder::sweepLeftovers(const std::filesystem::path& root)
{
    std::vector<std::filesystem::path> removed;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(temporaryRoot(root), error)) {
        const std::filesystem::path path = entry.path();
        if (!path.filename().string().starts_with(exportFolderPrefix)) {
            continue;
        }
        struct stat info { };
        if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
            continue;
        }
        base::FileDescriptor lock;
        if (abandoned(path, info, lock)) {
            removeLeftBeside(path);
            base::removeTemporaryItem(path);
            removed.push_back(path);
        }
    }
    return removed;
}

} // namespace quillarbor
