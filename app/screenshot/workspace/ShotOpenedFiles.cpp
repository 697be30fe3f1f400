#include "app/screenshot/workspace/ShotOpenedFiles.h"

#include "app/localization/LocalizedText.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "base/Files.h"

#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>

namespace quillarbor {

namespace {

// The files that decoded at their check, as path, size and modification time. Opening the
// same unchanged picture again skips decoding it: the shared cache kept that 9 MB decode for
// this, and it now goes when the last editor closes.
class CheckedFiles {
public:
    static CheckedFiles& shared()
    {
        // Never destroyed: workers may still check at exit.
        static auto* files = new CheckedFiles;
        return *files;
    }

    bool contains(const std::string& key)
    {
        std::lock_guard lock(mutex_);
        return std::ranges::find(keys_, key) != keys_.end();
    }

    void insert(std::string key)
    {
        constexpr std::size_t kept = 64;
        std::lock_guard lock(mutex_);
        if (std::ranges::find(keys_, key) == keys_.end()) {
            keys_.push_front(std::move(key));
            if (keys_.size() > kept) {
                keys_.pop_back();
            }
        }
    }

private:
    std::mutex mutex_;
    std::deque<std::string> keys_;
};

// Empty when the file cannot be looked at.
std::string checkedFileKey(const std::filesystem::path& file)
{
    struct stat info { };
    if (::stat(file.c_str(), &info) != 0) {
        return {};
    }
    return file.string() + "|" + std::to_string(info.st_size) + "|" + std::to_string(info.st_mtim.tv_sec)
        + "." + std::to_string(info.st_mtim.tv_nsec);
}

bool namesProjectPackage(const std::filesystem::path& file)
{
    // As written: ".QUILLARBORSHOT" is an image file by name, and fails as one.
    return file.extension() == ".quillarborshot";
}

} // namespace

ShotOpenList sortOpenedFiles(const std::vector<std::filesystem::path>& files)
{
    if (files.size() == 1 && namesProjectPackage(files.front())) {
        return { files.front(), {} };
    }
    return { std::nullopt, files };
}

ScreenshotRepository::Result<std::vector<ShotOpenedImage>> readOpenedImages(
    const std::vector<std::filesystem::path>& files, std::stop_token stop)
{
    std::vector<ShotOpenedImage> images;
    for (const std::filesystem::path& file : files) {
        if (stop.stop_requested()) {
            return std::unexpected(ShotError::interrupted);
        }
        base::Result<std::string> bytes = base::readFileBounded(file, maximumOpenedImageBytes);
        if (!bytes) {
            if (bytes.error().code == base::Error::Code::tooLarge) {
                return std::unexpected(ShotError::unsupported);
            }
            return std::unexpected(bytes.error());
        }
        const std::optional<std::string_view> type = sniffedImageType(*bytes);
        if (!type) {
            return std::unexpected(ShotError::unsupported);
        }
        const std::string checked = checkedFileKey(file);
        if (checked.empty() || !CheckedFiles::shared().contains(checked)) {
            std::expected<QImage, ShotError> decoded
                = loadScreenshotThumbnail(QString::fromStdString(file.string()), 2000);
            if (!decoded) {
                return std::unexpected(decoded.error());
            }
            if (!checked.empty()) {
                CheckedFiles::shared().insert(checked);
            }
        }
        images.push_back({ file, *std::move(bytes), std::string(*type) });
    }
    return images;
}

ShotOpenDialog::ShotOpenDialog(QWidget* parent, const QString& directory) : QFileDialog(parent, {}, directory)
{
    // Qt's own dialog: the platform's would not tell us of a folder being entered.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters({ localizedText("Images and screenshot projects")
            + QStringLiteral(
                " (*.png *.jpg *.jpeg *.gif *.tif *.tiff *.webp *.heic *.heif *.avif *.quillarborshot)"),
        localizedText("All files") + QStringLiteral(" (*)") });
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    connect(this, &QFileDialog::filesSelected, this, [this](const QStringList& selected) {
        if (picked_) {
            return;
        }
        picked_ = true;
        std::vector<std::filesystem::path> files;
        for (const QString& file : selected) {
            files.emplace_back(file.toStdString());
        }
        Q_EMIT chosen(files);
    });
    connect(this, &QFileDialog::directoryEntered, this, [this](const QString& folder) {
        const std::filesystem::path package(folder.toStdString());
        if (picked_ || !namesProjectPackage(package)) {
            return;
        }
        picked_ = true;
        Q_EMIT chosen({ package });
        done(QDialog::Accepted);
    });
}

} // namespace quillarbor

#include "moc_ShotOpenedFiles.cpp"
