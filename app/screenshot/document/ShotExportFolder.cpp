#include "app/screenshot/document/ShotExportFolder.h"

#include "base/FileDescriptor.h"
#include "base/Files.h"
#include "base/SecureRandom.h"
#include "base/Sha256.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <span>
#include <string>
#include <utility>

namespace quillarbor {

namespace {

// The hidden name of a file written beside its destination: "." + name + this + random hex.
constexpr std::string_view besideMarker = ".tmp-";
constexpr std::uint64_t largestNote = 16 * 1024;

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
    auto folder = base::ClaimedTemporaryFolder::create("Export", root);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    return ShotExportFolder(std::move(*folder));
}

ShotExportFolder::ShotExportFolder(base::ClaimedTemporaryFolder folder) : folder_(std::move(folder))
{ }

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
    return base::ClaimedTemporaryFolder::sweepUnclaimed("Export", root, removeLeftBeside);
}

} // namespace quillarbor
