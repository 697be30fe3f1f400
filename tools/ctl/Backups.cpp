#include "tools/ctl/Backups.h"
#include "tools/core/HelperTexts.h"

#include "base/Files.h"
#include "base/Uuid.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace quillarbor::tools {

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t maximumBackupBytes = 64 * 1024 * 1024;

HelperResult<void> writeNew(const fs::path& destination, std::string_view bytes)
{
    int fd = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return std::unexpected(HelperError(
            base::systemError(localizedFormat("Could not create the backup %@", { destination.string() }))));
    }
    bool ok = ::fchmod(fd, 0600) == 0;
    while (ok && !bytes.empty()) {
        ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        ok = count > 0;
        if (ok) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }
    ok = ok && ::fsync(fd) == 0;
    int savedError = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(destination.c_str());
        return std::unexpected(HelperError(base::systemError(
            localizedFormat("Could not write the backup %@", { destination.string() }), savedError)));
    }
    return {};
}

} // namespace

fs::path Backups::folder(const HelperPaths& paths, std::string_view agent)
{
    return paths.appSupport / "Backups" / std::string(agent);
}

std::string Backups::backupName(
    const fs::path& file, std::string_view label, std::chrono::system_clock::time_point now)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local {};
    ::localtime_r(&seconds, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return file.filename().string() + "." + stamp + "." + base::Uuid::random().lowerString().substr(0, 8)
        + "." + std::string(label) + ".bak";
}

HelperResult<std::optional<fs::path>> Backups::backupIfPresent(const fs::path& file, std::string_view label,
    std::string_view agent, const HelperPaths& paths, std::chrono::system_clock::time_point now)
{
    std::error_code error;
    if (!fs::exists(file, error)) {
        return std::optional<fs::path>();
    }
    auto bytes = base::readFileBounded(file, maximumBackupBytes);
    if (!bytes) {
        return std::unexpected(HelperError(bytes.error()));
    }
    const fs::path destinationFolder = folder(paths, agent);
    if (auto created = base::createDirectories(destinationFolder, base::ownerOnlyFolderMode); !created) {
        return std::unexpected(HelperError(created.error()));
    }
    // A folder made earlier, by hand or by an older version, is narrowed too: the copies
    // may hold another program's secrets.
    for (const fs::path& owned : { destinationFolder.parent_path(), destinationFolder }) {
        if (::chmod(owned.c_str(), base::ownerOnlyFolderMode) != 0) {
            return std::unexpected(
                HelperError(base::systemError(localizedFormat("Could not secure %@", { owned.string() }))));
        }
    }
    fs::path destination = destinationFolder / backupName(file, label, now);
    if (auto written = writeNew(destination, *bytes); !written) {
        return std::unexpected(written.error());
    }
    return std::optional<fs::path>(destination);
}

} // namespace quillarbor::tools
