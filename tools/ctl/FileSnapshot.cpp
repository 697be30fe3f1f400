#include "tools/ctl/FileSnapshot.h"
#include "tools/core/HelperTexts.h"

#include "base/Files.h"

#include <sys/stat.h>

#include <cerrno>

namespace quillarbor::tools {

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t maximumSnapshotBytes = 64 * 1024 * 1024;

} // namespace

fs::path linkTarget(const fs::path& path)
{
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) {
        return path;
    }
    fs::path target = fs::canonical(path, error);
    return error ? path : target;
}

HelperResult<FileSnapshot> FileSnapshot::capture(const fs::path& requested)
{
    const fs::path url = linkTarget(requested);
    FileSnapshot snapshot { url, std::nullopt, 0600 };
    struct stat info { };
    if (::lstat(url.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return snapshot;
        }
        return std::unexpected(
            HelperError(base::systemError(localizedFormat("Could not read %@", { url.string() }))));
    }
    auto data = base::readFileBounded(url, maximumSnapshotBytes, &info);
    if (!data && data.error().code == base::Error::Code::notFound) {
        return snapshot;
    }
    if (!data) {
        return std::unexpected(HelperError(data.error()));
    }
    snapshot.data = std::move(*data);
    snapshot.permissions = info.st_mode & 07777;
    return snapshot;
}

HelperResult<std::vector<FileSnapshot>> FileSnapshot::captureAll(const std::vector<fs::path>& urls)
{
    std::vector<FileSnapshot> snapshots;
    for (const fs::path& url : urls) {
        auto snapshot = capture(url);
        if (!snapshot) {
            return std::unexpected(snapshot.error());
        }
        snapshots.push_back(std::move(*snapshot));
    }
    return snapshots;
}

HelperResult<void> FileSnapshot::restore() const
{
    if (!data) {
        if (::unlink(url.c_str()) != 0 && errno != ENOENT) {
            return std::unexpected(
                HelperError(base::systemError(localizedFormat("Could not remove %@", { url.string() }))));
        }
        return {};
    }
    if (auto folder = base::createDirectories(url.parent_path()); !folder) {
        return std::unexpected(HelperError(folder.error()));
    }
    // Written owner-only first, so the bytes are never wider than they were at any moment;
    // the recorded bits are put back once the file is complete.
    if (auto written = base::atomicWrite(url, *data, permissions & 0600); !written) {
        return std::unexpected(HelperError(written.error()));
    }
    if (::chmod(url.c_str(), permissions) != 0) {
        return std::unexpected(HelperError(
            base::systemError(localizedFormat("Could not restore the permissions of %@", { url.string() }))));
    }
    return {};
}

std::optional<HelperError> FileSnapshot::restore(const std::vector<FileSnapshot>& snapshots)
{
    std::optional<HelperError> first;
    for (auto snapshot = snapshots.rbegin(); snapshot != snapshots.rend(); ++snapshot) {
        if (auto restored = snapshot->restore(); !restored && !first) {
            first = restored.error();
        }
    }
    return first;
}

} // namespace quillarbor::tools
