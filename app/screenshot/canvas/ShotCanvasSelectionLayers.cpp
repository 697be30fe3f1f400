#include "app/screenshot/canvas/ShotCanvasSelectionLayers.h"

#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/document/ShotMaterials.h"

#include <QWidget>

#include <algorithm>

namespace quillarbor {

ShotCanvasSelectionLayers::ShotCanvasSelectionLayers(QWidget& owner, Services services, Wanted wanted)
    : owner_(&owner), services_(std::move(services)), wanted_(std::move(wanted))
{ }

ShotCanvasSelectionLayers::~ShotCanvasSelectionLayers()
{
    stop_.request_stop();
}

void ShotCanvasSelectionLayers::reset()
{
    ++token_;
    stop_.request_stop();
    rendering_ = false;
    base_ = QImage();
    images_.clear();
}

void ShotCanvasSelectionLayers::prepare(const ScreenshotEditorState& state, bool liveDrawing)
{
    if (state.selectedIDs().empty()) {
        return;
    }
    const ScreenshotDocument& document = state.document();
    const ShotSelection& selected = state.selectedIDs();
    if (liveDrawing) {
        reset();
        return;
    }
    if (!state.canvasVectorBase().isNull()) {
        // Items from the vector start on are drawn over the base as vectors already.
        const std::size_t first
            = std::min<std::size_t>(std::size_t(state.canvasVectorStart()), document.objects.size());
        const bool allVectors = std::ranges::all_of(selected, [&](const base::Uuid& id) {
            auto found = std::ranges::find(document.objects, id, &ShotObject::id);
            return found != document.objects.end() && std::size_t(found - document.objects.begin()) >= first;
        });
        if (allVectors) {
            reset();
            return;
        }
    }
    const std::uint64_t token = ++token_;
    stop_.request_stop();
    stop_ = std::stop_source();
    rendering_ = true;
    const QRectF rect = document.crop ? *document.crop : QRectF(QPointF(), document.canvasSize);
    const QPointF translation = state.canvasTranslation();
    ScreenshotDocument still = document;
    std::vector<std::pair<ShotImage, QImage>> moving;
    for (const ShotImage& image : document.images) {
        if (selected.contains(image.id) && !image.locked) {
            auto decoded = state.canvasImages().find(image.id);
            moving.emplace_back(image, decoded != state.canvasImages().end() ? decoded->second : QImage());
        }
    }
    std::erase_if(still.objects,
        [&selected](const ShotObject& object) { return selected.contains(object.id) && !object.locked; });
    std::erase_if(still.images,
        [&selected](const ShotImage& image) { return selected.contains(image.id) && !image.locked; });

    // The layers live as long as their owner: a render that finds the owner gone finds them gone.
    const QPointer<QWidget> owner = owner_;
    ShotCanvasSelectionLayers* layers = this;
    platform::MainThread& mainThread = services_.mainThread;
    const ShotMaterials* materials = services_.materials;
    services_.background([owner, layers, token, selection = ShotSelection(selected), still = std::move(still),
                             moving = std::move(moving), rect, translation, materials, &mainThread,
                             stop = stop_.get_token()]() mutable {
        std::expected<QImage, ShotRenderFailure> base = renderScreenshotDocument(
            still, std::nullopt, false, { .materials = materials, .stopToken = stop });
        ShotCanvasImages images;
        for (auto& [image, bitmap] : moving) {
            if (!base) {
                break;
            }
            if (bitmap.isNull() && materials) {
                // Only a stored material is read, never the path text the document carries.
                if (std::optional<std::filesystem::path> file = materials->resolve(image.assetPath)) {
                    if (auto loaded
                        = loadScreenshotThumbnail(QString::fromStdString(file->string()), std::nullopt)) {
                        bitmap = *loaded;
                    }
                }
            }
            if (bitmap.isNull()) {
                base = std::unexpected(ShotRenderFailure { ShotError::imageUnavailable });
                break;
            }
            images.emplace(image.id, std::move(bitmap));
        }
        mainThread.post([owner, layers, token, selection = std::move(selection), base = std::move(base),
                            images = std::move(images), rect, translation]() mutable {
            if (!owner || layers->token_ != token) {
                return;
            }
            layers->rendering_ = false;
            if (!base || !layers->wanted_(selection)) {
                return;
            }
            layers->renderedRect_ = rect;
            layers->renderedTranslation_ = translation;
            layers->base_ = std::move(*base);
            layers->images_ = std::move(images);
            owner->update();
        });
    });
}

} // namespace quillarbor
