#include "app/screenshot/workspace/ScreenshotCaptureEntry.h"

#include "app/model/AppModel.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ShotError.h"
#include "base/Files.h"
#include "base/ImageAnalysis.h"
#include "base/Sha256.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <future>
#include <span>
#include <string>
#include <vector>

namespace quillarbor {

namespace {

// The pixel formats read word by word below: one 32-bit 0xAARRGGBB word per pixel.
bool isWordFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

// The pixel formats whose bytes are R, G, B and A in that order: the renderer's own, in which
// every history image of an edited document comes.
bool isByteFormat(QImage::Format format)
{
    return format == QImage::Format_RGBA8888 || format == QImage::Format_RGBA8888_Premultiplied;
}

// Whether every pixel is opaque: the PNG then carries no alpha channel.
bool isOpaquePicture(const QImage& image)
{
    if (image.format() == QImage::Format_RGB32) {
        return true;
    }
    // The alpha byte is the word's top byte in both kinds of format on a little-endian machine.
    const std::uint32_t alpha
        = isWordFormat(image.format()) || Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 0xff000000U : 0x000000ffU;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::uint32_t all = alpha;
        for (int x = 0; x < width; ++x) {
            all &= pixels[x];
        }
        if (all != alpha) {
            return false;
        }
    }
    return true;
}

// The pixel hash decoding the PNG gives: "<W>x<H>:rgba8-srgb:" and the rows as 8-bit RGBA with
// colour premultiplied by alpha, top row first. A translucent picture's PNG holds the straight
// colours Qt's conversion makes (as the encoder writes them), which the decoder premultiplies
// again with rounding: round(c × a / 255), never an exact half.
std::string pixelHashOf(const QImage& image, bool opaque)
{
    base::Sha256 hash;
    hash.update(std::to_string(image.width()) + "x" + std::to_string(image.height()) + ":rgba8-srgb:");
    constexpr int rowsAtOnce = 16;
    const int width = image.width();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (opaque && isByteFormat(image.format())) {
        // Already the decoder's bytes: every alpha is 255, so premultiplied equals straight.
        for (int y = 0; y < image.height(); ++y) {
            hash.update(std::as_bytes(std::span(image.constScanLine(y), rowBytes)));
        }
        return hash.finishHex();
    }
    std::vector<std::uint8_t> rows(rowBytes * rowsAtOnce);
    QImage band;
    for (int top = 0; top < image.height(); top += rowsAtOnce) {
        const int count = std::min(rowsAtOnce, image.height() - top);
        if (opaque) {
            for (int r = 0; r < count; ++r) {
                const auto* pixels = reinterpret_cast<const std::uint32_t*>(image.constScanLine(top + r));
                std::uint8_t* out = rows.data() + rowBytes * static_cast<std::size_t>(r);
                for (int x = 0; x < width; ++x) {
                    const std::uint32_t pixel = pixels[x];
                    out[4 * x] = static_cast<std::uint8_t>(pixel >> 16);
                    out[4 * x + 1] = static_cast<std::uint8_t>(pixel >> 8);
                    out[4 * x + 2] = static_cast<std::uint8_t>(pixel);
                    out[4 * x + 3] = 0xff;
                }
            }
        } else {
            // Converted the way the encoder converts its rows: copied, then in place.
            if (band.width() != image.width() || band.height() < count) {
                band = QImage(image.width(), rowsAtOnce, image.format());
            }
            band.reinterpretAsFormat(image.format());
            for (int r = 0; r < count; ++r) {
                std::memcpy(band.scanLine(r), image.constScanLine(top + r), rowBytes);
            }
            band.convertTo(QImage::Format_RGBA8888);
            for (int r = 0; r < count; ++r) {
                const uchar* straight = band.constScanLine(r);
                std::uint8_t* out = rows.data() + rowBytes * static_cast<std::size_t>(r);
                for (int x = 0; x < width; ++x) {
                    const unsigned alpha = straight[4 * x + 3];
                    for (int c = 0; c < 3; ++c) {
                        out[4 * x + c] = static_cast<std::uint8_t>((straight[4 * x + c] * alpha + 127) / 255);
                    }
                    out[4 * x + 3] = static_cast<std::uint8_t>(alpha);
                }
            }
        }
        hash.update(std::as_bytes(std::span(rows.data(), rowBytes * static_cast<std::size_t>(count))));
    }
    return hash.finishHex();
}

// The thumbnail as the asset store makes one: upright, at most the usual size on its longer
// side (a smaller picture keeps its size), a PNG without metadata.
std::optional<std::string> thumbnailPngOf(const QImage& image)
{
    const int limit = base::defaultThumbnailMaxPixelSize;
    QImage small = image.width() > limit || image.height() > limit
        ? image.scaled(limit, limit, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : image;
    small.setDotsPerMeterX(0);
    small.setDotsPerMeterY(0);
    std::expected<QByteArray, ShotError> png = encodeScreenshotImage(small, QStringLiteral("image/png"), 0.9);
    if (!png) {
        return std::nullopt;
    }
    return std::string(png->constData(), static_cast<std::size_t>(png->size()));
}

// What the file states of any picture this encoder writes with or without an alpha channel
// (depth, channels, colour model, profile, orientation): read once from a tiny one of each
// kind, so the facts are the decoder's own.
std::optional<base::ImageProperties> pngFacts(bool opaque)
{
    const auto read = [](bool withAlpha) -> std::optional<base::ImageProperties> {
        QImage probe(2, 2, QImage::Format_ARGB32);
        probe.fill(Qt::white);
        if (withAlpha) {
            probe.setPixel(0, 0, qRgba(255, 255, 255, 128));
        }
        std::expected<QByteArray, ShotError> png
            = encodeScreenshotImage(probe, QStringLiteral("image/png"), 0.9);
        if (!png) {
            return std::nullopt;
        }
        return base::readImageProperties(
            std::string_view(png->constData(), static_cast<std::size_t>(png->size())));
    };
    static const std::optional<base::ImageProperties> opaqueFacts = read(false);
    static const std::optional<base::ImageProperties> translucentFacts = read(true);
    return opaque ? opaqueFacts : translucentFacts;
}

} // namespace

std::expected<PreparedCaptureImage, QString> prepareCaptureImage(const QImage& image)
{
    // The picture is in hand: its pixel hash and thumbnail are made from it beside the
    // encoding, instead of decoding the file twice after it is written.
    const bool held = (isWordFormat(image.format()) || isByteFormat(image.format())) && !image.isNull()
        && base::isWithinPixelHashLimit(image.width(), image.height());
    const bool opaque = held && isOpaquePicture(image);
    std::future<std::string> hash;
    std::future<std::optional<std::string>> thumbnail;
    if (held) {
        hash = std::async(std::launch::async, [&image, opaque] { return pixelHashOf(image, opaque); });
        thumbnail = std::async(std::launch::async, [&image] { return thumbnailPngOf(image); });
    }
    std::expected<QByteArray, ShotError> png = encodeScreenshotImage(image, QStringLiteral("image/png"), 0.9);
    PreparedCaptureImage prepared;
    if (held) {
        std::optional<base::ImageProperties> facts = pngFacts(opaque);
        std::optional<std::string> small = thumbnail.get();
        std::string pixels = hash.get();
        if (facts && small) {
            facts->pixelWidth = image.width();
            facts->pixelHeight = image.height();
            facts->pixelHash = std::move(pixels);
            prepared.facts = KnownImageFacts { std::move(*facts), std::move(*small) };
        }
    }
    if (!png) {
        return std::unexpected(QString::fromStdString(localizedDescription(png.error())));
    }
    prepared.png.assign(png->constData(), static_cast<std::size_t>(png->size()));
    return prepared;
}

std::expected<std::optional<ClipboardEntry>, QString> storeCaptureImage(
    PreparedCaptureImage prepared, const AssetStore& assetStore, Date now)
{
    PasteboardPayload payload;
    payload.capturedAt = now;
    payload.source = SourceApplication { .name = std::string(applicationName),
        .bundleIdentifier = std::string(applicationIdentifier),
        .processIdentifier = std::nullopt,
        .attribution = SourceApplication::Attribution::declared };
    payload.items.push_back({ .index = 0,
        .representations = { PasteboardPayload::Representation::data(
            std::string(pasteboardTypes::png), std::move(prepared.png)) } });
    EntryBuildOptions options;
    options.now = [now] { return now; };
    options.knownImage = [&facts = prepared.facts] { return std::move(facts); };
    auto entry = std::move(payload).makeEntry(assetStore, options);
    if (!entry) {
        return std::unexpected(QString::fromStdString(entry.error().message));
    }
    return *entry;
}

std::expected<std::optional<ClipboardEntry>, QString> makeCaptureEntry(
    const QImage& image, const AssetStore& assetStore, Date now)
{
    std::expected<PreparedCaptureImage, QString> prepared = prepareCaptureImage(image);
    if (!prepared) {
        return std::unexpected(prepared.error());
    }
    return storeCaptureImage(std::move(*prepared), assetStore, now);
}

std::expected<ScreenshotRepository::StoredAsset, QString> storeAssetFile(
    ScreenshotRepository& repository, const std::filesystem::path& file)
{
    base::Result<std::string> bytes = base::readFileBounded(file, ScreenshotRepository::maximumAssetBytes);
    if (!bytes) {
        return std::unexpected(QString::fromStdString(bytes.error().message));
    }
    auto asset = repository.storeAsset(*bytes);
    if (!asset) {
        return std::unexpected(QString::fromStdString(describe(asset.error())));
    }
    return std::move(*asset);
}

} // namespace quillarbor
