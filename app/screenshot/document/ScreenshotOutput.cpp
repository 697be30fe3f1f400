#include "app/screenshot/document/ScreenshotOutput.h"

#include "app/localization/Localization.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ShotExportFolder.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "base/ChildProcess.h"
#include "base/Files.h"
#include "base/Uuid.h"

#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <limits>
#include <string>

namespace quillarbor {

namespace {

constexpr double outputMaximumWidth = 100'000;
// The largest page side PDF readers accept (200 inches); a longer picture is drawn smaller, its
// pixels kept.
constexpr double pdfMaximumPageSide = 14'400;
// Far above any file a 160,000,000-pixel image encodes to; a helper writing more is broken.
constexpr std::uint64_t encodedFileLimit = 4ULL * 1024 * 1024 * 1024;

// The process's umask without changing it (umask() can only be read by setting it, which
// would race with every other thread creating files).
mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            try {
                return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8)) & 0777;
            } catch (const std::exception&) {
                break;
            }
        }
    }
    return 022;
}

// A new export is an ordinary document file; one written over keeps the permissions the user
// gave it (never set-id bits, which a plain write clears as well). It is put in place from an
// export folder of ours (the given one, else one made for it), so that what a crash leaves is
// found and removed at the next launch.
ShotOutputResult<void> writeDestination(
    const std::filesystem::path& destination, std::string_view bytes, ShotExportFolder* folder = nullptr)
{
    struct stat existing { };
    mode_t mode = 0666 & ~currentUmask();
    if (::stat(destination.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        mode = existing.st_mode & 01777;
    }
    std::optional<ShotExportFolder> own;
    if (!folder) {
        auto made = ShotExportFolder::create();
        if (!made) {
            return std::unexpected(ShotOutputFailure::platform(made.error()));
        }
        folder = &own.emplace(std::move(*made));
    }
    if (auto written = folder->place(destination, bytes, mode); !written) {
        return std::unexpected(ShotOutputFailure::platform(written.error()));
    }
    return {};
}

std::string uuidText()
{
    return base::Uuid::random().upperString();
}

ShotOutputResult<void> writeEncoded(
    const QImage& image, ShotOutputFormat format, const std::filesystem::path& destination, double quality)
{
    if (format == ShotOutputFormat::jpeg) {
        // Laid over white row by row inside the encoder: the picture flattenOnWhite makes,
        // without a flattened copy of the frame.
        auto data = encodeScreenshotJpegOnWhite(image, quality);
        if (!data) {
            return std::unexpected(ShotOutputFailure::shot(data.error()));
        }
        return writeDestination(destination, std::string_view(data->constData(), std::size_t(data->size())));
    }
    auto flattened = flattenOnWhite(image, format);
    if (!flattened) {
        return std::unexpected(ShotOutputFailure::shot(flattened.error()));
    }
    auto data = encodeScreenshotImage(*flattened, mimeType(format), quality);
    if (!data) {
        return std::unexpected(ShotOutputFailure::shot(data.error()));
    }
    return writeDestination(destination, std::string_view(data->constData(), std::size_t(data->size())));
}

ShotOutputResult<void> copyToDestination(
    const std::filesystem::path& source, const std::filesystem::path& destination, ShotExportFolder& folder)
{
    auto bytes = base::readFileBounded(source, encodedFileLimit);
    if (!bytes) {
        return std::unexpected(ShotOutputFailure::platform(bytes.error()));
    }
    return writeDestination(destination, *bytes, &folder);
}

ShotOutputResult<void> writePdfFile(const QImage& image, const std::filesystem::path& destination)
{
    auto folder = ShotExportFolder::create();
    if (!folder) {
        return std::unexpected(ShotOutputFailure::platform(folder.error()));
    }
    std::filesystem::path temporary = folder->path() / (uuidText() + ".pdf");
    if (auto written = writeImagePDF(image, temporary); !written) {
        return std::unexpected(ShotOutputFailure::shot(written.error()));
    }
    return copyToDestination(temporary, destination, *folder);
}

bool isExecutableFile(const std::filesystem::path& path)
{
    struct stat info { };
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)
        && ::access(path.c_str(), X_OK) == 0;
}

std::string webpQualityArgument(double quality)
{
    double percent = std::trunc(quality * 100);
    if (!std::isfinite(percent)) {
        percent = 0;
    }
    return std::to_string(static_cast<long long>(std::clamp(percent, 0.0, 100.0)));
}

ShotOutputResult<void> writeWebPFile(const QImage& image, bool lossless,
    const std::filesystem::path& destination, double quality, std::chrono::duration<double> timeLimit,
    std::stop_token stop, const std::filesystem::path& webpEncoder)
{
    // Known before any work, so an installation without the helper costs nothing to find out.
    if (!isExecutableFile(webpEncoder)) {
        return std::unexpected(ShotOutputFailure::shot(ShotError::unsupported));
    }
    auto folder = ShotExportFolder::create();
    if (!folder) {
        return std::unexpected(ShotOutputFailure::platform(folder.error()));
    }
    const std::filesystem::path input = folder->path() / "input.png";
    const std::filesystem::path output = folder->path() / "output.webp";
    auto png = encodeScreenshotImage(image, QStringLiteral("image/png"), 0.9);
    if (!png) {
        return std::unexpected(ShotOutputFailure::shot(png.error()));
    }
    if (auto written = base::atomicWrite(input, std::string_view(png->constData(), std::size_t(png->size())),
            base::ownerOnlyFileMode, nullptr, base::Durability::unflushed);
        !written) {
        return std::unexpected(ShotOutputFailure::platform(written.error()));
    }
    *png = QByteArray();

    base::ChildProcess encoder;
    encoder.program = webpEncoder;
    if (lossless) {
        encoder.arguments = { "-lossless", input.string(), "-o", output.string() };
    } else {
        encoder.arguments = { "-q", webpQualityArgument(quality), input.string(), "-o", output.string() };
    }
    encoder.standardError = base::ChildProcess::StandardError::discarded;
    encoder.outputLimit = 64 * 1024;
    const double seconds = std::isfinite(timeLimit.count()) ? std::max(0.0, timeLimit.count()) : 86'400.0;
    encoder.timeLimit = std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(seconds * 1000)));
    encoder.stopToken = std::move(stop);
    auto outcome = encoder.run();
    if (!outcome) {
        return std::unexpected(ShotOutputFailure::platform(outcome.error()));
    }
    if (outcome->cancelled || outcome->timedOut) {
        return std::unexpected(ShotOutputFailure::shot(ShotError::interrupted));
    }
    if (outcome->exitStatus != 0) {
        return std::unexpected(ShotOutputFailure::shot(ShotError::renderFailed));
    }
    return copyToDestination(output, destination, *folder);
}

} // namespace

std::string_view rawValue(ShotOutputFormat format)
{
    switch (format) {
    case ShotOutputFormat::png:
        return "png";
    case ShotOutputFormat::jpeg:
        return "jpeg";
    case ShotOutputFormat::heic:
        return "heic";
    case ShotOutputFormat::webp:
        return "webp";
    case ShotOutputFormat::pdf:
        return "pdf";
    }
    return "png";
}

std::optional<ShotOutputFormat> shotOutputFormat(std::string_view raw)
{
    for (ShotOutputFormat format : shotOutputFormats) {
        if (rawValue(format) == raw) {
            return format;
        }
    }
    return std::nullopt;
}

QString mimeType(ShotOutputFormat format)
{
    switch (format) {
    case ShotOutputFormat::png:
        return QStringLiteral("image/png");
    case ShotOutputFormat::jpeg:
        return QStringLiteral("image/jpeg");
    case ShotOutputFormat::heic:
        return QStringLiteral("image/heic");
    case ShotOutputFormat::webp:
        return QStringLiteral("image/webp");
    case ShotOutputFormat::pdf:
        return QStringLiteral("application/pdf");
    }
    return QStringLiteral("image/png");
}

QString displayName(ShotOutputFormat format)
{
    return QString::fromUtf8(rawValue(format).data(), qsizetype(rawValue(format).size())).toUpper();
}

bool qualityApplies(ShotOutputFormat format, bool lossless)
{
    return format == ShotOutputFormat::jpeg || format == ShotOutputFormat::heic
        || (format == ShotOutputFormat::webp && !lossless);
}

std::string ShotOutputFailure::localizedDescription() const
{
    if (shotError) {
        return quillarbor::localizedDescription(*shotError);
    }
    return platformError.message;
}

double nativeOutputWidth(const ScreenshotDocument& document)
{
    QSizeF size = document.outputSize();
    return document.quarterTurns % 2 != 0 ? size.height() : size.width();
}

ShotOutputOptions::ShotOutputOptions(ScreenshotDocument document, QObject* parent)
    : QObject(parent), document_(std::move(document))
{
    nativeWidth_ = nativeOutputWidth(document_);
    width_ = nativeWidth_;
}

void ShotOutputOptions::setFormat(ShotOutputFormat format)
{
    if (format_ != format) {
        format_ = format;
        Q_EMIT formatChanged();
        Q_EMIT estimateKeyChanged();
    }
}

void ShotOutputOptions::setQuality(double quality)
{
    if (quality_ != quality) {
        quality_ = quality;
        Q_EMIT qualityChanged();
        Q_EMIT estimateKeyChanged();
    }
}

void ShotOutputOptions::setWidth(double width)
{
    if (width_ != width) {
        width_ = width;
        Q_EMIT widthChanged();
        Q_EMIT estimateKeyChanged();
    }
}

void ShotOutputOptions::setLossless(bool lossless)
{
    if (lossless_ != lossless) {
        lossless_ = lossless;
        Q_EMIT losslessChanged();
        Q_EMIT estimateKeyChanged();
    }
}

void ShotOutputOptions::setEstimatedSize(const QString& text)
{
    if (estimatedSize_ != text) {
        estimatedSize_ = text;
        Q_EMIT estimatedSizeChanged();
    }
}

QString ShotOutputOptions::estimateKey() const
{
    // The shortest text that reads back as the same double, so equal keys mean equal settings.
    const int shortest = QLocale::FloatingPointShortest;
    return QStringLiteral("%1:%2:%3:%4")
        .arg(displayName(format_).toLower(), QString::number(quality_, 'g', shortest),
            QString::number(width_, 'g', shortest),
            lossless_ ? QStringLiteral("true") : QStringLiteral("false"));
}

bool ShotOutputOptions::jpegLosesTransparency() const
{
    const ShotBackground& background = document_.background;
    return background.kind == ShotBackground::Kind::transparent || !background.outerRadius
        || *background.outerRadius > 0;
}

std::expected<QImage, ShotError> renderOutputImage(
    const ScreenshotDocument& document, double width, const ShotMaterials* materials, std::stop_token stop)
{
    if (!std::isfinite(width) || width < 1.0 || width > outputMaximumWidth) {
        return std::unexpected(ShotError::tooLarge);
    }
    QSizeF size = document.outputSize();
    double rotatedWidth = size.width();
    double rotatedHeight = size.height();
    if (document.quarterTurns % 2 != 0) {
        std::swap(rotatedWidth, rotatedHeight);
    }
    const double scale = width / rotatedWidth;
    const double height = rotatedHeight * scale;
    const double pixels = width * height;
    if (!(pixels <= shotMaximumPixelCount)) {
        return std::unexpected(ShotError::tooLarge);
    }
    std::optional<int> maxPixelSize;
    if (scale < 1) {
        maxPixelSize = static_cast<int>(scale * std::max(rotatedWidth, rotatedHeight));
    }
    ShotRenderOptions options;
    options.materials = materials;
    options.stopToken = std::move(stop);
    auto rendered = renderScreenshotDocument(document, maxPixelSize, true, options);
    if (!rendered) {
        return std::unexpected(rendered.error().cancelled ? ShotError::interrupted : rendered.error().error);
    }
    if (std::abs(rendered->width() - width) < 1) {
        return std::move(*rendered);
    }
    auto context = makeRenderContext(width, height);
    if (!context) {
        return std::unexpected(context.error());
    }
    QPainter painter(&*context);
    if (!painter.isActive()) {
        return std::unexpected(ShotError::renderFailed);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(0, 0, width, height), *rendered);
    painter.end();
    return std::move(*context);
}

std::expected<QImage, ShotError> flattenOnWhite(const QImage& image, ShotOutputFormat format)
{
    if (format != ShotOutputFormat::jpeg || !image.hasAlphaChannel()) {
        return image;
    }
    // Composited in the renderer's own format, which QPainter blends fastest and the encoder
    // takes in one cheap pass; every pixel is opaque afterwards. (An opaque format such as
    // RGBX or RGB32 costs the JPEG export two to three times as much in conversions.)
    auto flattened = makeRenderContext(image.width(), image.height());
    if (!flattened) {
        return std::unexpected(flattened.error());
    }
    flattened->setDotsPerMeterX(image.dotsPerMeterX());
    flattened->setDotsPerMeterY(image.dotsPerMeterY());
    flattened->fill(Qt::white);
    QPainter painter(&*flattened);
    if (!painter.isActive()) {
        return std::unexpected(ShotError::renderFailed);
    }
    painter.drawImage(QPoint(0, 0), image);
    painter.end();
    return std::move(*flattened);
}

std::expected<void, ShotError> writeImagePDF(const QImage& image, const std::filesystem::path& destination)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return std::unexpected(ShotError::renderFailed);
    }
    const double scale = std::min(1.0, pdfMaximumPageSide / std::max(image.width(), image.height()));
    const QSizeF page(image.width() * scale, image.height() * scale);

    QPdfWriter writer(QString::fromStdString(destination.string()));
    // One unit per point, so the page box and the drawing rectangle are the sizes above.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(page, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    writer.setCreator(QStringLiteral("Quillarbor"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return std::unexpected(ShotError::renderFailed);
    }
    // Pixels go into the file as they are, not recompressed lossily.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The page box holds whole points; the picture fills it as it came out.
    painter.drawImage(QRectF(QPointF(0, 0), writer.pageLayout().fullRectPoints().size()), image);
    if (!painter.end()) {
        return std::unexpected(ShotError::renderFailed);
    }
    std::error_code error;
    if (std::filesystem::file_size(destination, error) == 0 || error) {
        return std::unexpected(ShotError::renderFailed);
    }
    return {};
}

std::filesystem::path bundledWebPEncoder()
{
    auto folder = base::executableDirectory();
    if (!folder) {
        return {};
    }
    return (*folder / ".." / "libexec" / "quillarbor" / "quillarbor-webp").lexically_normal();
}

ShotOutputResult<void> writeOutputFile(const QImage& image, ShotOutputFormat format, bool lossless,
    const std::filesystem::path& destination, double quality, std::chrono::duration<double> timeLimit,
    std::stop_token stop, const std::filesystem::path& webpEncoder)
{
    switch (format) {
    case ShotOutputFormat::png:
    case ShotOutputFormat::jpeg:
    case ShotOutputFormat::heic:
        return writeEncoded(image, format, destination, quality);
    case ShotOutputFormat::pdf:
        return writePdfFile(image, destination);
    case ShotOutputFormat::webp:
        return writeWebPFile(image, lossless, destination, quality, timeLimit, std::move(stop), webpEncoder);
    }
    return std::unexpected(ShotOutputFailure::shot(ShotError::unsupported));
}

ShotOutputResult<std::int64_t> estimateOutputFileSize(const ShotOutputEstimateRequest& request,
    const ShotMaterials* materials, std::stop_token stop, const std::filesystem::path& webpEncoder)
{
    auto image = renderOutputImage(request.document, request.width, materials, stop);
    if (!image) {
        return std::unexpected(ShotOutputFailure::shot(image.error()));
    }
    if (stop.stop_requested()) {
        return std::unexpected(ShotOutputFailure::shot(ShotError::interrupted));
    }
    auto folder = ShotExportFolder::create();
    if (!folder) {
        return std::unexpected(ShotOutputFailure::platform(folder.error()));
    }
    std::filesystem::path temporary
        = folder->path() / (uuidText() + "." + std::string(rawValue(request.format)));
    auto written = writeOutputFile(*image, request.format, request.lossless, temporary, request.quality,
        std::chrono::seconds(60), stop, webpEncoder);
    if (!written) {
        return std::unexpected(written.error());
    }
    std::error_code error;
    auto size = std::filesystem::file_size(temporary, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

} // namespace quillarbor

#include "moc_ScreenshotOutput.cpp"
