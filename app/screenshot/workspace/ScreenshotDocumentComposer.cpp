#include "app/screenshot/workspace/ScreenshotDocumentComposer.h"

#include "app/entry/EntryPresentation.h"
#include "app/localization/LocalizedContent.h"
#include "app/localization/LocalizedText.h"
#include "app/model/AppModel.h"
#include "app/screenshot/document/ScreenshotAfterCaptureActions.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/workspace/ScreenshotCaptureEntry.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace quillarbor {

namespace {

// Images placed side by side in one new document keep this gap between them.
constexpr double composedImageGap = 24;

QString composedImageUnavailable()
{
    return QString::fromStdString(localizedDescription(ShotError::imageUnavailable));
}

// One entry's image stored among the screenshot materials, with its pixel size.
struct ComposedMaterial {
    ScreenshotRepository::StoredAsset asset;
    QSize pixels;
};

} // namespace

ScreenshotDocumentComposer::ScreenshotDocumentComposer(Services services) : services_(std::move(services))
{ }

ScreenshotDocumentComposer::~ScreenshotDocumentComposer()
{
    *alive_ = false;
}

void ScreenshotDocumentComposer::compose(
    std::vector<ClipboardEntry> entries, bool isCapture, QImage image, Composed done)
{
    if (entries.empty()) {
        done(std::unexpected(composedImageUnavailable()));
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const ClipboardEntry& entry : entries) {
        const ClipboardRepresentation* representation = preferredRepresentation(entry);
        if (!representation || !representation->storagePath()) {
            done(std::unexpected(composedImageUnavailable()));
            return;
        }
        files.emplace_back(*representation->storagePath());
    }
    const std::optional<QSize> bitmapSize = image.isNull() ? std::nullopt : std::optional(image.size());
    std::weak_ptr<bool> alive = alive_;
    using Stored = std::expected<std::vector<ComposedMaterial>, QString>;
    services_.repository.perform(
        [files, bitmapSize](ScreenshotRepository& repository) -> Stored {
            std::vector<ComposedMaterial> materials;
            for (const std::filesystem::path& file : files) {
                auto asset = storeAssetFile(repository, file);
                if (!asset) {
                    return std::unexpected(asset.error());
                }
                QSize pixels;
                if (bitmapSize) {
                    pixels = *bitmapSize;
                } else {
                    auto size = readScreenshotImageSize(QString::fromStdString(asset->path.string()));
                    if (!size) {
                        return std::unexpected(QString::fromStdString(localizedDescription(size.error())));
                    }
                    pixels = *size;
                }
                materials.push_back({ std::move(*asset), pixels });
            }
            return materials;
        },
        std::function<void(Stored)>(
            [this, alive, entries = std::move(entries), isCapture, image, done](Stored stored) mutable {
                if (!alive.lock()) {
                    return;
                }
                if (!stored) {
                    done(std::unexpected(stored.error()));
                    return;
                }
                // The tile's first drag, an upload or an export renders this picture: from the
                // pixels in hand, not from a second decoding of the file just written. Beside the
                // pipeline, which does not wait for it.
                if (!image.isNull() && stored->size() == 1) {
                    services_.background([path = QString::fromStdString(stored->front().asset.path.string()),
                                             image] { keepScreenshotImage(path, image); });
                }
                ScreenshotDocument document;
                document.schemaVersion = 1;
                document.createdAt = shotDateNow();
                double x = 0;
                double height = 0;
                for (std::size_t index = 0; index < entries.size(); ++index) {
                    const ComposedMaterial& material = (*stored)[index];
                    ShotImage placed;
                    placed.assetPath = QString::fromStdString(material.asset.path.string());
                    placed.sha256 = QString::fromStdString(material.asset.sha256);
                    placed.frame = QRectF(x, 0, material.pixels.width(), material.pixels.height());
                    placed.sourceEntryID = entries[index].id;
                    if (entries[index].sourceApplication) {
                        placed.source = *entries[index].sourceApplication;
                    }
                    document.images.push_back(std::move(placed));
                    x += material.pixels.width() + composedImageGap;
                    height = std::max(height, static_cast<double>(material.pixels.height()));
                }
                document.canvasSize = QSizeF(x - composedImageGap, height);
                document.isCapture = isCapture;
                document.captureTool = QStringLiteral("Quillarbor");
                if (isCapture) {
                    document.title = localizedText("Screenshot") + QLatin1Char(' ')
                        + QString::fromStdString(dateTimeString(services_.model.now()));
                    document.savesToHistory = saveToHistoryEnabled(services_.model.settings());
                } else {
                    document.title = QString::fromStdString(entryTitle(entries.front()));
                }
                ClipboardEntry linked;
                if (entries.size() == 1) {
                    linked = entries.front();
                    document.historyEntryID = linked.id;
                } else {
                    linked.id = base::Uuid::random();
                    document.historyEntryID = linked.id;
                    linked.createdAt = services_.model.now();
                    linked.primaryKind = ClipboardKind::image;
                    linked.fingerprint = document.id.upperString();
                    for (const ClipboardEntry& entry : entries) {
                        linked.items.insert(linked.items.end(), entry.items.begin(), entry.items.end());
                    }
                }
                linked.screenshot = ScreenshotRecord { .documentID = document.id,
                    .isCapture = isCapture,
                    .title = document.title.toStdString(),
                    .currentImage = std::nullopt,
                    .ocrText = {},
                    .documentRevision = 0,
                    .currentRevision = 0 };

                ScreenshotEditorState& state = services_.makeEditorState(document);
                if (!image.isNull()) {
                    state.primeCanvas(image);
                }
                QPointer<ScreenshotEditorState> weakState(&state);
                services_.repository.save(state.document(),
                    [this, alive, weakState, linked = std::move(linked), entries, done](
                        ScreenshotRepository::Result<void> saved) {
                        if (!alive.lock()) {
                            return;
                        }
                        if (!saved) {
                            done(std::unexpected(QString::fromStdString(describe(saved.error()))));
                            return;
                        }
                        if (!weakState) {
                            done(std::unexpected(composedImageUnavailable()));
                            return;
                        }
                        if (weakState->document().savesToHistory.value_or(true)) {
                            if (auto recorded = services_.model.updateHistoryEntry(linked); !recorded) {
                                done(std::unexpected(QString::fromStdString(recorded.error().description())));
                                return;
                            }
                        } else {
                            // Kept out of the history: the document holds its own copy.
                            for (const ClipboardEntry& entry : entries) {
                                services_.model.history().returnUnkeptFiles(entry);
                            }
                        }
                        done(weakState.data());
                    });
            }));
}

} // namespace quillarbor
