#include "base/Files.h"

#include "base/FileDescriptor.h"
#include "base/SecureRandom.h"
#include "base/Sha256.h"
#include "base/Uuid.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace quillarbor::base {

namespace {

Result<void> writeAll(int fd, std::string_view contents, const std::filesystem::path& shownPath)
{
    if (!base::writeAll(fd, contents)) {
        return std::unexpected(systemError("Could not write " + shownPath.string()));
    }
    return {};
}

void syncFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

Result<void> createDirectories(const std::filesystem::path& folder, mode_t mode)
{
    if (folder.empty()) {
        return {};
    }
    struct stat info { };
    if (::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            return {};
        }
        return failure(Error::Code::notRegularFile, folder.string() + " exists and is not a folder");
    }
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        if (auto parent = createDirectories(folder.parent_path(), mode); !parent) {
            return parent;
        }
    }
    if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) {
        return std::unexpected(systemError("Could not create the folder " + folder.string()));
    }
    return {};
}

Result<void> atomicWrite(const std::filesystem::path& destination, std::string_view contents, mode_t mode,
    struct stat* written, Durability durability)
{
    std::filesystem::path folder = destination.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    if (auto created = createDirectories(folder); !created) {
        return created;
    }

    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        std::string random = secureRandomBytes(6);
        temporary = folder
            / ("." + destination.filename().string() + ".tmp-"
                + hexString(std::span(reinterpret_cast<const std::uint8_t*>(random.data()), 6)));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) {
            return std::unexpected(systemError("Could not create a file in " + folder.string()));
        }
    }
    if (fd < 0) {
        return failure(Error::Code::io, "Could not create a temporary file in " + folder.string());
    }
    FileDescriptor file(fd);
    auto discard = [&](Error error) -> Result<void> {
        ::unlink(temporary.c_str());
        return std::unexpected(std::move(error));
    };

    // The umask can only have narrowed the mode; give back exactly what was asked while the
    // file is still empty and under its temporary name.
    if (::fchmod(file.get(), mode) != 0) {
        return discard(systemError("Could not set the permissions of " + destination.string()));
    }
    if (auto wrote = writeAll(file.get(), contents, destination); !wrote) {
        return discard(wrote.error());
    }
    if (durability == Durability::flushed && ::fsync(file.get()) != 0) {
        return discard(systemError("Could not flush " + destination.string()));
    }
    if (written != nullptr && ::fstat(file.get(), written) != 0) {
        return discard(systemError("Could not inspect " + destination.string()));
    }
    if (::close(file.release()) != 0) {
        return discard(systemError("Could not close " + destination.string()));
    }
    if (::rename(temporary.c_str(), destination.c_str()) != 0) {
        return discard(systemError("Could not replace " + destination.string()));
    }
    if (durability == Durability::flushed) {
        syncFolder(folder);
    }
    return {};
}

Result<std::string> readFileBounded(
    const std::filesystem::path& path, std::uint64_t maximumBytes, struct stat* status, FinalLink link)
{
    // O_NONBLOCK keeps the open itself from waiting on a FIFO without a writer.
    const int noFollow = link == FinalLink::refused ? O_NOFOLLOW : 0;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | noFollow));
    if (file.get() < 0) {
        if (errno == ELOOP && link == FinalLink::refused) {
            return failure(Error::Code::notRegularFile, path.string() + " is a symbolic link");
        }
        return std::unexpected(systemError("Could not open " + path.string()));
    }
    struct stat info { };
    if (::fstat(file.get(), &info) != 0) {
        return std::unexpected(systemError("Could not inspect " + path.string()));
    }
    if (!S_ISREG(info.st_mode)) {
        return failure(Error::Code::notRegularFile, path.string() + " is not a regular file");
    }
    if (static_cast<std::uint64_t>(info.st_size) > maximumBytes) {
        return failure(Error::Code::tooLarge,
            path.string() + " is larger than " + std::to_string(maximumBytes) + " bytes");
    }
    int flags = ::fcntl(file.get(), F_GETFL);
    ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);

    std::string contents;
    contents.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    for (;;) {
        if (filled == contents.size()) {
            // The file may have grown since fstat; read on, still within the limit.
            if (contents.size() > maximumBytes) {
                return failure(Error::Code::tooLarge,
                    path.string() + " is larger than " + std::to_string(maximumBytes) + " bytes");
            }
            contents.resize(std::max<std::size_t>(contents.size() * 2, 4096));
        }
        ssize_t count = ::read(file.get(), contents.data() + filled, contents.size() - filled);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(systemError("Could not read " + path.string()));
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    if (filled > maximumBytes) {
        return failure(Error::Code::tooLarge,
            path.string() + " is larger than " + std::to_string(maximumBytes) + " bytes");
    }
    contents.resize(filled);
    if (status != nullptr) {
        *status = info;
    }
    return contents;
}

void removeTemporaryItem(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

Result<TemporaryFolder> TemporaryFolder::create(std::string_view purpose)
{
    std::error_code error;
    std::filesystem::path root = std::filesystem::temp_directory_path(error);
    if (error) {
        root = "/tmp";
    }
    return create(purpose, root);
}

Result<TemporaryFolder> TemporaryFolder::create(std::string_view purpose, const std::filesystem::path& root)
{
    std::filesystem::path folder
        = root / ("Quillarbor-" + std::string(purpose) + "-" + Uuid::random().upperString());
    if (::mkdir(folder.c_str(), ownerOnlyFolderMode) != 0) {
        return std::unexpected(systemError("Could not create the temporary folder " + folder.string()));
    }
    // The umask may have narrowed it further; owner-only is what callers rely on.
    ::chmod(folder.c_str(), ownerOnlyFolderMode);
    return TemporaryFolder(std::move(folder));
}

TemporaryFolder::TemporaryFolder(std::filesystem::path path) : path_(std::move(path))
{ }

TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept : path_(std::exchange(other.path_, {}))
{ }

TemporaryFolder& TemporaryFolder::operator=(TemporaryFolder&& other) noexcept
{
    if (this != &other) {
        remove();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

TemporaryFolder::~TemporaryFolder()
{
    remove();
}

std::filesystem::path TemporaryFolder::release()
{
    return std::exchange(path_, {});
}

void TemporaryFolder::remove()
{
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        path_.clear();
    }
}

} // namespace quillarbor::base
