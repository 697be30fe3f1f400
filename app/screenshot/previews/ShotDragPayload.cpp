#include "app/screenshot/previews/ShotDragPayload.h"

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ShotMaterials.h"

#include <string_view>

namespace quillarbor {

namespace {

constexpr std::string_view dragFileName = "Screenshot.png";
// A drag file is one rendered screenshot; anything larger than this is not ours.
constexpr std::uint64_t largestDragFile = 1ULL << 30;

bool isCompletePng(const std::string& bytes)
{
    static constexpr std::string_view signature { "\x89PNG\r\n\x1a\n", 8 };
    static constexpr std::string_view trailer { "IEND\xae\x42\x60\x82", 8 };
    return bytes.size() > signature.size() + trailer.size() && bytes.starts_with(signature)
        && bytes.ends_with(trailer);
}

} // namespace

std::string shotRevisionKey(const ScreenshotDocument& document)
{
    return document.id.upperString() + "-" + std::to_string(document.revision);
}

ShotPngRenderer shotDocumentPngRenderer(std::shared_ptr<const ShotMaterials> materials)
{
    return [materials = std::move(materials)](const ScreenshotDocument& document,
               std::stop_token stop) -> std::expected<QByteArray, ShotPayloadFailure> {
        ShotRenderOptions options;
        options.materials = materials.get();
        options.stopToken = stop;
        auto image = renderScreenshotDocument(document, std::nullopt, true, options);
        if (!image) {
            if (image.error().cancelled) {
                return std::unexpected(
                    ShotPayloadFailure { ShotPayloadFailure::Kind::cancelled, "cancelled" });
            }
            return std::unexpected(ShotPayloadFailure {
                ShotPayloadFailure::Kind::render, "the document could not be rendered" });
        }
        auto png = encodeScreenshotImage(*image, QStringLiteral("image/png"), 0.9);
        if (!png) {
            return std::unexpected(ShotPayloadFailure {
                ShotPayloadFailure::Kind::render, "the image could not be encoded as PNG" });
        }
        return *png;
    };
}

std::expected<ShotDragPayload, ShotPayloadFailure> ShotDragFolder::preparePayload(
    const ScreenshotDocument& document, const ShotPngRenderer& render, std::stop_token stop)
{
    auto folder = current();
    if (!folder) {
        return std::unexpected(
            ShotPayloadFailure { ShotPayloadFailure::Kind::folder, folder.error().message });
    }
    const std::filesystem::path revisionFolder = *folder / shotRevisionKey(document);
    if (auto made = base::createDirectories(revisionFolder); !made) {
        return std::unexpected(ShotPayloadFailure { ShotPayloadFailure::Kind::folder, made.error().message });
    }
    const std::filesystem::path file = revisionFolder / dragFileName;
    if (auto cached = base::readFileBounded(file, largestDragFile); cached && isCompletePng(*cached)) {
        claim(*folder, revisionFolder);
        return ShotDragPayload { file, QByteArray(cached->data(), static_cast<qsizetype>(cached->size())) };
    }
    auto png = render(document, stop);
    if (!png) {
        return std::unexpected(png.error());
    }
    if (stop.stop_requested()) {
        return std::unexpected(ShotPayloadFailure { ShotPayloadFailure::Kind::cancelled, "cancelled" });
    }
    // Named its owner before the write, so that a write cut short is found as well.
    claim(*folder, revisionFolder);
    if (auto written
        = base::atomicWrite(file, std::string_view(png->constData(), static_cast<std::size_t>(png->size())),
            base::ownerOnlyFileMode, nullptr, base::Durability::unflushed);
        !written) {
        return std::unexpected(
            ShotPayloadFailure { ShotPayloadFailure::Kind::write, written.error().message });
    }
    bool held = false;
    {
        std::lock_guard lock(mutex_);
        held = held_.contains(revisionFolder.filename().string());
    }
    if (held) {
        markHandedOut(revisionFolder);
    }
    return ShotDragPayload { file, *png };
}

} // namespace quillarbor
