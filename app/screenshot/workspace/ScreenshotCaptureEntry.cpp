#include "app/screenshot/workspace/ScreenshotCaptureEntry.h"

#include "app/model/AppModel.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ShotError.h"
#include "base/Files.h"

namespace quillarbor {

std::expected<std::optional<ClipboardEntry>, QString> makeCaptureEntry(
    const QImage& image, const AssetStore& assetStore, Date now)
{
    std::expected<QByteArray, ShotError> png = encodeScreenshotImage(image, QStringLiteral("image/png"), 0.9);
    if (!png) {
        return std::unexpected(QString::fromStdString(localizedDescription(png.error())));
    }
    PasteboardPayload payload;
    payload.capturedAt = now;
    payload.source = SourceApplication { .name = std::string(applicationName),
        .bundleIdentifier = std::string(applicationIdentifier),
        .processIdentifier = std::nullopt,
        .attribution = SourceApplication::Attribution::declared };
    payload.items.push_back({ .index = 0,
        .representations = { PasteboardPayload::Representation::data(std::string(pasteboardTypes::png),
            std::string(png->constData(), static_cast<std::size_t>(png->size()))) } });
    EntryBuildOptions options;
    options.now = [now] { return now; };
    auto entry = std::move(payload).makeEntry(assetStore, options);
    if (!entry) {
        return std::unexpected(QString::fromStdString(entry.error().message));
    }
    return *entry;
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
