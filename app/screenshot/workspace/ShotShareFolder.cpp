#include "app/screenshot/workspace/ShotShareFolder.h"

#include "base/Files.h"
#include "base/Uuid.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace quillarbor {

namespace fs = std::filesystem;

ShotShareFolder::ShotShareFolder(fs::path parent) : path_(std::move(parent))
{ }

ShotShareFolder ShotShareFolder::forSession()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime == '/') {
        return ShotShareFolder(fs::path(runtime) / folderName);
    }
    std::error_code ignored;
    return ShotShareFolder(
        fs::temp_directory_path(ignored) / (std::string(folderName) + "-" + std::to_string(::geteuid())));
}

base::Result<void> ShotShareFolder::prepare() const
{
    if (::mkdir(path_.c_str(), 0700) != 0 && errno != EEXIST) {
        return base::failure(base::Error::Code::io, "The folder for shared screenshots could not be made.");
    }
    struct stat status { };
    if (::lstat(path_.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) {
        return base::failure(
            base::Error::Code::denied, "The folder for shared screenshots is not the user's own.");
    }
    if ((status.st_mode & 0077) != 0 && ::chmod(path_.c_str(), 0700) != 0) {
        return base::failure(
            base::Error::Code::denied, "The folder for shared screenshots could not be made private.");
    }
    return {};
}

QString ShotShareFolder::fileNameOf(const QString& title)
{
    QString name = title.simplified();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.remove(QChar(0));
    while (name.startsWith(QLatin1Char('.'))) {
        name.remove(0, 1);
    }
    name.truncate(100);
    name = name.trimmed();
    if (name.isEmpty()) {
        name = QStringLiteral("Screenshot");
    }
    return name + QStringLiteral(".png");
}

base::Result<fs::path> ShotShareFolder::write(std::string_view png, const QString& title) const
{
    if (base::Result<void> prepared = prepare(); !prepared) {
        return std::unexpected(prepared.error());
    }
    const fs::path folder = path_ / base::Uuid::random().upperString();
    if (::mkdir(folder.c_str(), 0700) != 0) {
        return base::failure(
            base::Error::Code::io, "The folder for shared screenshots could not be written.");
    }
    const fs::path file = folder / fileNameOf(title).toStdString();
    if (base::Result<void> written = base::atomicWrite(file, png); !written) {
        return std::unexpected(written.error());
    }
    return file;
}

void ShotShareFolder::empty() const
{
    struct stat status { };
    if (::lstat(path_.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) {
        return;
    }
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_, error)) {
        base::removeTemporaryItem(entry.path());
    }
}

} // namespace quillarbor
