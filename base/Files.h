#pragma once

#include "base/Error.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillarbor::base {

inline constexpr mode_t ownerOnlyFileMode = 0600;
inline constexpr mode_t ownerOnlyFolderMode = 0700;

// Whether atomicWrite waits for the bytes to reach the disk. `flushed` survives a power loss
// right after the call. `unflushed` is as atomic for every reader, but after a system crash
// the file may read as its previous or an empty version: for traces that the next run
// rewrites anyway, where two disk flushes would cost more than the rest of the program.
enum class Durability { flushed, unflushed };

// Replaces the file in one step: the bytes go to a temporary file in the same folder that
// is created with `mode` (never wider, whatever the umask), are flushed to disk, and the
// temporary file is renamed over the destination. A reader sees the old or the new file,
// never a partial one; on failure the destination is left as it was and nothing is left
// behind. Missing parent folders are created (owner-only). `written`, when given, receives the
// new file's status as it was before the rename (the rename keeps inode, size and time), so
// a caller that watches the file for outside changes never mistakes another process's later
// write for its own.
Result<void> atomicWrite(const std::filesystem::path& destination, std::string_view contents,
    mode_t mode = ownerOnlyFileMode, struct stat* written = nullptr,
    Durability durability = Durability::flushed);

// Creates the folder and any missing ancestors; the folders this call creates get `mode`.
// An existing folder keeps its mode.
Result<void> createDirectories(const std::filesystem::path& folder, mode_t mode = ownerOnlyFolderMode);

// Whether a symbolic link at the end of a path is followed to the file it names.
enum class FinalLink { followed, refused };

// Reads a regular file whole, refusing FIFOs, devices, sockets and folders, and files over
// `maximumBytes`, before reading any of it (so a FIFO never blocks the caller). `info`, when
// given, receives the status of the file that was read. With `link` refused, a symbolic link
// in the path's last place is refused as not a regular file (for files only this program
// writes, where a link is someone else's doing).
Result<std::string> readFileBounded(const std::filesystem::path& path, std::uint64_t maximumBytes,
    struct stat* info = nullptr, FinalLink link = FinalLink::followed);

// Removes a file or a folder with everything in it, ignoring every failure: for temporary
// items whose removal is a courtesy (a missing item is normal).
void removeTemporaryItem(const std::filesystem::path& path);

// An owner-only (0700) folder "Quillarbor-<purpose>-<UUID>" under the system temporary
// folder. Removed with its contents when the object goes away unless released.
class TemporaryFolder {
public:
    static Result<TemporaryFolder> create(std::string_view purpose);
    // The same folder under `root` instead of the system temporary folder.
    static Result<TemporaryFolder> create(std::string_view purpose, const std::filesystem::path& root);

    TemporaryFolder(TemporaryFolder&& other) noexcept;
    TemporaryFolder& operator=(TemporaryFolder&& other) noexcept;
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const { return path_; }
    // Keeps the folder on disk; the caller owns it from now on.
    std::filesystem::path release();

private:
    explicit TemporaryFolder(std::filesystem::path path);
    void remove();

    std::filesystem::path path_;
};

} // namespace quillarbor::base
