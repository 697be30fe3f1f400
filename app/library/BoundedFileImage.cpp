#include "app/library/BoundedFileImage.h"

#include "app/localization/Localization.h"
#include "base/BoundedImageAnalysis.h"
#include "base/ClaimedTemporaryFolder.h"

#include <QImageReader>

#include <sys/stat.h>

namespace quillarbor {

BoundedFileImage drawCopiedFile(const std::filesystem::path& file, int maxPixelSize)
{
    BoundedFileImage drawn;
    // A FIFO or device is never handed to a reader; the worker would refuse it anyway, after
    // starting for nothing.
    struct stat status { };
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        drawn.failure = localized("the file is missing or not a regular file");
        return drawn;
    }
    std::optional<base::ImageAnalysisWorker> worker = base::ImageAnalysisWorker::shared();
    if (!worker) {
        drawn.failure = localized("the image reader is not installed");
        return drawn;
    }
    // Owner-only, and gone with everything in it when this returns.
    base::Result<base::ClaimedTemporaryFolder> folder = base::ClaimedTemporaryFolder::create("FilePreview");
    if (!folder) {
        drawn.failure = folder.error().message;
        return drawn;
    }
    const std::filesystem::path picture = folder->path() / "picture.png";
    base::BoundedImageAnalysis rendered = worker->render(file, picture, maxPixelSize);
    if (rendered.failure) {
        drawn.failure = std::move(rendered.failure);
        return drawn;
    }
    if (!rendered.thumbnailWritten) {
        drawn.failure = localized("it holds no picture this application reads");
        return drawn;
    }
    // The worker's own PNG, at most maxPixelSize on a side: cheap to read here.
    QImageReader reader(QString::fromStdString(picture.string()));
    QImage image = reader.read();
    if (image.isNull()) {
        drawn.failure = reader.errorString().toStdString();
        return drawn;
    }
    // The painter's native format, so showing it converts nothing on the main thread.
    drawn.image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return drawn;
}

} // namespace quillarbor
