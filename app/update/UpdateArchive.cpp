#include "app/update/UpdateArchive.h"

#include "app/localization/Localization.h"
#include "base/FileDescriptor.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace quillarbor::update {

namespace {

using base::FileDescriptor;

struct ArchiveDeleter {
    void operator()(archive* reader) const { archive_read_free(reader); }
};

// `sentence` says what the archive holds, with a "%@" for the entry's path.
std::unexpected<UpdateError> hostile(std::string_view entry, std::string_view sentence)
{
    return updateFailure(UpdateError::Code::hostileArchive, localizedFormat(sentence, { entry }));
}

std::unexpected<UpdateError> ioFailure(std::string_view what, int error)
{
    return updateFailure(UpdateError::Code::io,
        localizedFormat("The update could not be unpacked: %@: %@", { what, std::strerror(error) }));
}

// Splits into components, dropping "." and a leading "./"; no value for absolute paths,
// "..", empty results or a NUL inside.
std::optional<std::vector<std::string>> safeComponents(std::string_view path)
{
    if (path.empty() || path.front() == '/') {
        return std::nullopt;
    }
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view component = path.substr(start, end - start);
        if (component == "..") {
            return std::nullopt;
        }
        if (!component.empty() && component != ".") {
            if (component.size() > 255) {
                return std::nullopt;
            }
            components.emplace_back(component);
        }
        start = end + 1;
    }
    if (components.empty() || components.size() > 64) {
        return std::nullopt;
    }
    return components;
}

// Opens (making it when missing) each folder below the root, never following a link.
std::expected<FileDescriptor, int> openFolderChain(
    int root, const std::vector<std::string>& components, std::size_t count, mode_t mode)
{
    FileDescriptor current(::fcntl(root, F_DUPFD_CLOEXEC, 0));
    if (!current.isOpen()) {
        return std::unexpected(errno);
    }
    for (std::size_t index = 0; index < count; ++index) {
        const char* name = components[index].c_str();
        if (::mkdirat(current.get(), name, mode) != 0 && errno != EEXIST) {
            return std::unexpected(errno);
        }
        FileDescriptor next(::openat(current.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.isOpen()) {
            return std::unexpected(errno);
        }
        current = std::move(next);
    }
    return current;
}

} // namespace

UpdateResult<std::vector<std::string>> unpackReleaseArchive(const std::filesystem::path& archivePath,
    const std::filesystem::path& destination, const UpdateArchiveLimits& limits)
{
    std::unique_ptr<archive, ArchiveDeleter> reader(archive_read_new());
    if (!reader) {
        return ioFailure(localized("the archive reader"), ENOMEM);
    }
    archive_read_support_format_tar(reader.get());
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_filter_xz(reader.get());
    archive_read_support_filter_zstd(reader.get());
    if (archive_read_open_filename(reader.get(), archivePath.c_str(), 64 * 1024) != ARCHIVE_OK) {
        return updateFailure(UpdateError::Code::invalidArchive,
            localizedFormat(
                "The update archive could not be read: %@", { archive_error_string(reader.get()) }));
    }
    FileDescriptor root(::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!root.isOpen()) {
        return ioFailure(destination.string(), errno);
    }

    std::vector<std::string> files;
    std::uint64_t totalBytes = 0;
    std::size_t entries = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) {
            break;
        }
        if (status != ARCHIVE_OK) {
            return updateFailure(UpdateError::Code::invalidArchive,
                localizedFormat("The update archive is damaged: %@", { archive_error_string(reader.get()) }));
        }
        if (++entries > limits.maximumEntries) {
            return updateFailure(
                UpdateError::Code::hostileArchive, localized("The update archive holds too many entries."));
        }
        const char* rawPath = archive_entry_pathname(entry);
        const std::string path = rawPath ? rawPath : "";
        const auto components = safeComponents(path);
        if (!components) {
            return hostile(path,
                localizable("The update was not installed: its archive holds a path that leads outside its "
                            "folder (\"%@\")."));
        }
        const mode_t type = archive_entry_filetype(entry);
        if (archive_entry_hardlink(entry) || archive_entry_symlink(entry)
            || (type != AE_IFREG && type != AE_IFDIR)) {
            return hostile(path,
                localizable(
                    "The update was not installed: its archive holds an entry that is not a plain file "
                    "or folder (\"%@\")."));
        }
        const mode_t mode = archive_entry_perm(entry);
        if ((mode & (S_ISUID | S_ISGID)) != 0) {
            return hostile(path,
                localizable(
                    "The update was not installed: its archive holds a file with set-id bits (\"%@\")."));
        }
        // The owner always reads and writes; nobody else ever writes.
        const mode_t safeMode = (mode & 0755) | 0600;

        if (type == AE_IFDIR) {
            auto folder = openFolderChain(root.get(), *components, components->size(), 0700);
            if (!folder) {
                return ioFailure(path, folder.error());
            }
            if (::fchmod(folder->get(), safeMode | 0700) != 0) {
                return ioFailure(path, errno);
            }
            continue;
        }

        auto parent = openFolderChain(root.get(), *components, components->size() - 1, 0755);
        if (!parent) {
            return parent.error() == ENOTDIR ? hostile(path,
                       localizable("The update was not installed: its archive holds a path through a file "
                                   "(\"%@\")."))
                                             : ioFailure(path, parent.error());
        }
        FileDescriptor file(::openat(parent->get(), components->back().c_str(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file.isOpen()) {
            return errno == EEXIST ? hostile(path,
                       localizable("The update was not installed: its archive holds the same path twice "
                                   "(\"%@\")."))
                                   : ioFailure(path, errno);
        }
        const void* block = nullptr;
        size_t blockSize = 0;
        la_int64_t offset = 0;
        la_int64_t written = 0;
        for (;;) {
            const int read = archive_read_data_block(reader.get(), &block, &blockSize, &offset);
            if (read == ARCHIVE_EOF) {
                break;
            }
            if (read != ARCHIVE_OK) {
                return updateFailure(UpdateError::Code::invalidArchive,
                    localizedFormat(
                        "The update archive is damaged: %@", { archive_error_string(reader.get()) }));
            }
            totalBytes += blockSize;
            if (totalBytes > limits.maximumTotalBytes) {
                return updateFailure(UpdateError::Code::hostileArchive,
                    localized("The update archive unpacks to too much data."));
            }
            // Sparse entries leave holes; writing at the offset keeps them.
            const char* bytes = static_cast<const char*>(block);
            std::size_t left = blockSize;
            la_int64_t at = offset;
            while (left > 0) {
                const ssize_t count = ::pwrite(file.get(), bytes, left, at);
                if (count < 0) {
                    if (errno == EINTR) {
                        continue;
                    }
                    return ioFailure(path, errno);
                }
                bytes += count;
                left -= static_cast<std::size_t>(count);
                at += count;
            }
            written = std::max(written, at);
        }
        const la_int64_t size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : written;
        if ((size > written && ::ftruncate(file.get(), size) != 0) || ::fchmod(file.get(), safeMode) != 0
            || ::fsync(file.get()) != 0) {
            return ioFailure(path, errno);
        }
        std::string relative;
        for (const std::string& component : *components) {
            relative += relative.empty() ? component : "/" + component;
        }
        files.push_back(std::move(relative));
    }
    return files;
}

} // namespace quillarbor::update
