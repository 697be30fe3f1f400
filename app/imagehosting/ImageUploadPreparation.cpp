#include "app/imagehosting/ImageUploadPreparation.h"

#include "app/imagehosting/ImageMetadata.h"
#include "app/screenshot/document/ScreenshotOutput.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/document/ShotMaterials.h"

#include "base/FileDescriptor.h"
#include "base/ImageAnalysis.h"
#include "base/TypeIdentifiers.h"

#include <QPainter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <optional>

namespace quillarbor::imagehosting {

namespace {

using Kind = ImageHostingError::Kind;

// WebP cannot hold an image this wide or high.
constexpr int webpSideLimit = 16'384;

std::unexpected<ImageUploadFailure> refuse(Kind kind)
{
    return std::unexpected(ImageUploadFailure::from({ kind }));
}

std::unexpected<ImageUploadFailure> cancelled()
{
    return std::unexpected(ImageUploadFailure::of(ImageUploadFailure::Kind::cancelled));
}

std::unexpected<ImageUploadFailure> fileError(const base::Error& error)
{
    return std::unexpected(ImageUploadFailure::of(ImageUploadFailure::Kind::file, error.message));
}

std::unexpected<ImageUploadFailure> shotError(ShotError error)
{
    if (error == ShotError::interrupted) {
        return cancelled();
    }
    return std::unexpected(
        ImageUploadFailure::of(ImageUploadFailure::Kind::image, localizedDescription(error)));
}

// The type the file's first bytes announce, as an image decoder names it.
const base::TypeIdentifierInfo* sniffedImageType(std::string_view bytes)
{
    const auto type = [](std::string_view identifier) { return base::typeIdentifierInfo(identifier); };
    if (bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8))) {
        return type("public.png");
    }
    if (bytes.starts_with("\xff\xd8\xff")) {
        return type("public.jpeg");
    }
    if (bytes.starts_with("GIF8")) {
        return type("com.compuserve.gif");
    }
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") {
        return type("org.webmproject.webp");
    }
    if (bytes.starts_with(std::string_view("II*\0", 4)) || bytes.starts_with(std::string_view("MM\0*", 4))) {
        return type("public.tiff");
    }
    if (bytes.starts_with("BM")) {
        return type("com.microsoft.bmp");
    }
    if (bytes.size() >= 12 && bytes.substr(4, 4) == "ftyp") {
        const std::string_view brand = bytes.substr(8, 4);
        if (brand == "avif") {
            return type("public.avif");
        }
        if (brand == "heic" || brand == "heix" || brand == "mif1" || brand == "msf1") {
            return type("public.heic");
        }
    }
    return nullptr;
}

bool isOneOf(std::string_view ext, std::initializer_list<std::string_view> list)
{
    for (std::string_view item : list) {
        if (ext == item) {
            return true;
        }
    }
    return false;
}

// The prepared file must be something the host takes.
std::optional<std::int64_t> sizeOf(const std::filesystem::path& file)
{
    struct stat info { };
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return info.st_size;
}

ImageUploadOutcome<PreparedImageUpload> checked(PreparedImageUpload prepared, ImageHostKind kind)
{
    const std::optional<std::int64_t> size = sizeOf(prepared.file);
    if (!size || *size < 1 || *size > uploadSizeLimit(kind)) {
        return refuse(Kind::tooLarge);
    }
    return prepared;
}

base::Result<void> copyBytes(int from, const std::filesystem::path& destination, std::stop_token stop)
{
    base::FileDescriptor out(::open(
        destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, base::ownerOnlyFileMode));
    if (!out.isOpen()) {
        return std::unexpected(base::systemError("Could not create the upload file"));
    }
    std::array<char, 1 << 20> buffer {};
    while (true) {
        if (stop.stop_requested()) {
            return base::failure(base::Error::Code::closed, "cancelled");
        }
        const ssize_t count = ::read(from, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return std::unexpected(base::systemError("Could not read the image"));
        }
        if (count == 0) {
            break;
        }
        if (!base::writeAll(out.get(), std::string_view(buffer.data(), static_cast<std::size_t>(count)))) {
            return std::unexpected(base::systemError("Could not write the upload file"));
        }
    }
    if (!out.close()) {
        return std::unexpected(base::systemError("Could not write the upload file"));
    }
    return {};
}

// The sample of a test upload: an 8-pixel transparent border around a blue rectangle.
std::expected<QImage, ShotError> testImage()
{
    std::expected<QImage, ShotError> context = makeRenderContext(96, 64);
    if (!context) {
        return context;
    }
    QPainter painter(&*context);
    painter.fillRect(QRectF(8, 8, 80, 48), QColor::fromRgbF(0.2f, 0.5f, 0.9f));
    painter.end();
    return context;
}

ImageUploadOutcome<PreparedImageUpload> prepareRendered(const QImage& image,
    base::ClaimedTemporaryFolder folder, const ImageHostProfile& profile, std::stop_token stop,
    const ImageUploadPreparationOptions& options)
{
    std::expected<QByteArray, ShotError> png = encodeScreenshotImage(image, QStringLiteral("image/png"), 0.9);
    if (!png) {
        return shotError(png.error());
    }
    const std::filesystem::path pngPath = folder.path() / "image.png";
    if (base::Result<void> written = base::atomicWrite(
            pngPath, std::string_view(png->constData(), static_cast<std::size_t>(png->size())));
        !written) {
        return fileError(written.error());
    }
    if (stop.stop_requested()) {
        return cancelled();
    }
    const bool deep = image.depth() > 32;
    const bool triesWebP = profile.kind != ImageHostKind::imgBB && image.width() < webpSideLimit
        && image.height() < webpSideLimit && !deep && profile.encoding != ImageUploadEncoding::original
        && !options.webpEncoder.empty();
    if (triesWebP) {
        const bool lossless = profile.encoding == ImageUploadEncoding::lossless;
        const std::filesystem::path webpPath = folder.path() / "image.webp";
        ShotOutputResult<void> webp = writeOutputFile(image, ShotOutputFormat::webp, lossless, webpPath,
            profile.quality, std::chrono::seconds(lossless ? 5 : 30), stop, options.webpEncoder);
        if (stop.stop_requested()) {
            return cancelled();
        }
        if (webp) {
            // Any failure here leaves the PNG to go instead.
            if (choosesWebP(sizeOf(webpPath), sizeOf(pngPath), profile.kind)) {
                return checked({ std::move(folder), webpPath, "webp", "image/webp" }, profile.kind);
            }
        }
    }
    return checked({ std::move(folder), pngPath, "png", "image/png" }, profile.kind);
}

ImageUploadOutcome<PreparedImageUpload> prepareFile(const std::filesystem::path& path,
    base::ClaimedTemporaryFolder folder, const ImageHostProfile& profile, std::stop_token stop,
    const ImageUploadPreparationOptions& options)
{
    // Non-blocking, so a FIFO cannot hang the worker; only a regular file is read.
    base::FileDescriptor source(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!source.isOpen()) {
        return errno == ENOENT ? refuse(Kind::imageUnavailable)
                               : fileError(base::systemError("Could not open the image"));
    }
    struct stat info { };
    if (::fstat(source.get(), &info) != 0) {
        return fileError(base::systemError("Could not read the image's size"));
    }
    if (!S_ISREG(info.st_mode)) {
        return refuse(Kind::imageUnavailable);
    }
    if (info.st_size > uploadSourceSizeLimit) {
        return refuse(Kind::tooLarge);
    }
    ::fcntl(source.get(), F_SETFL, ::fcntl(source.get(), F_GETFL) & ~O_NONBLOCK);
    std::array<char, 64> head {};
    const ssize_t headSize = ::pread(source.get(), head.data(), head.size(), 0);
    const base::TypeIdentifierInfo* type = headSize > 0
        ? sniffedImageType(std::string_view(head.data(), static_cast<std::size_t>(headSize)))
        : nullptr;
    // The descriptor's own file, so what was checked is what is read.
    const std::filesystem::path opened = "/proc/self/fd/" + std::to_string(source.get());
    std::optional<base::ImageProperties> properties
        = type ? base::readImagePropertiesOfFile(opened) : std::nullopt;
    if (!type || !properties) {
        return refuse(Kind::imageUnavailable);
    }
    const std::string ext(type->fileExtension);
    const bool many = properties->frameCount > 1;
    const bool deep = properties->bitsPerComponent.value_or(8) > 8;

    bool passes = false;
    bool keep = false;
    if (isOneOf(ext, { "png", "jpg", "jpeg", "gif" })) {
        keep = many || deep;
        passes = true;
    } else if (ext == "webp") {
        passes = profile.kind != ImageHostKind::imgBB;
        if (many || deep) {
            if (!passes) {
                return refuse(Kind::unsupported);
            }
            keep = true;
        }
    } else if (many || deep) {
        return refuse(Kind::unsupported);
    }

    if (!keep) {
        const bool alreadyCompact = isOneOf(ext, { "jpg", "jpeg", "webp" });
        if (profile.encoding == ImageUploadEncoding::original
            || (profile.encoding == ImageUploadEncoding::lossless && alreadyCompact)) {
            if (!passes) {
                return refuse(Kind::unsupported);
            }
            keep = true;
        } else {
            source.close();
            std::expected<QImage, ShotError> decoded
                = loadScreenshotThumbnail(QString::fromStdString(path.string()), std::nullopt);
            if (!decoded) {
                return shotError(decoded.error());
            }
            if (stop.stop_requested()) {
                return cancelled();
            }
            return prepareRendered(*decoded, std::move(folder), profile, stop, options);
        }
    }

    const std::filesystem::path destination = folder.path() / ("image." + ext);
    if (base::Result<void> copied = copyBytes(source.get(), destination, stop); !copied) {
        return stop.stop_requested() ? cancelled() : fileError(copied.error());
    }
    // The user's choice of the original keeps the file as it is, metadata included; otherwise
    // a still JPEG or PNG goes without its location and the rest, keeping the orientation.
    const bool rewrites
        = profile.encoding != ImageUploadEncoding::original && !many && ext != "webp" && ext != "gif";
    if (rewrites) {
        if (base::Result<void> reduced
            = keepOnlyOrientation(destination, properties->orientation.value_or(1));
            !reduced) {
            return refuse(Kind::unsupported);
        }
    }
    return checked({ std::move(folder), destination, ext, std::string(type->mimeType) }, profile.kind);
}

} // namespace

bool choosesWebP(
    std::optional<std::int64_t> webpSize, std::optional<std::int64_t> pngSize, ImageHostKind kind)
{
    const std::int64_t limit = kind == ImageHostKind::nodeImage ? 100'000'000 : 512'000'000;
    return webpSize && pngSize && *webpSize<*pngSize&& * webpSize> 0 && *webpSize <= limit;
}

ImageUploadOutcome<PreparedImageUpload> prepareImageUpload(const ImageUploadSource& source,
    const ImageHostProfile& profile, std::stop_token stop, const ImageUploadPreparationOptions& options)
{
    if (stop.stop_requested()) {
        return cancelled();
    }
    base::Result<base::ClaimedTemporaryFolder> folder = base::ClaimedTemporaryFolder::create("ImageUpload");
    if (!folder) {
        return fileError(folder.error());
    }
    // Every way out below drops the folder unless it is handed back.
    if (const auto* file = std::get_if<ImageUploadSource::File>(&source.value)) {
        return prepareFile(file->path, std::move(*folder), profile, stop, options);
    }
    QImage image;
    if (const auto* document = std::get_if<ImageUploadSource::Document>(&source.value)) {
        // Without its materials a document's captured picture cannot be drawn, and every
        // capture has one.
        const ShotMaterials materials(document->materials);
        ShotRenderOptions renderOptions;
        renderOptions.materials = &materials;
        renderOptions.stopToken = stop;
        std::expected<QImage, ShotRenderFailure> rendered
            = renderScreenshotDocument(document->document, std::nullopt, true, renderOptions);
        if (!rendered) {
            return rendered.error().cancelled ? cancelled() : shotError(rendered.error().error);
        }
        image = std::move(*rendered);
    } else {
        std::expected<QImage, ShotError> sample = testImage();
        if (!sample || sample->isNull()) {
            return refuse(Kind::imageUnavailable);
        }
        image = std::move(*sample);
    }
    if (stop.stop_requested()) {
        return cancelled();
    }
    return prepareRendered(image, std::move(*folder), profile, stop, options);
}

void removeLeftoverUploadFolders()
{
    for (const char* purpose : { "ImageUpload", "UploadBody" }) {
        (void)base::ClaimedTemporaryFolder::sweepUnclaimed(purpose);
    }
}

} // namespace quillarbor::imagehosting
