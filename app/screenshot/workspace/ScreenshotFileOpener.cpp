#include "app/screenshot/workspace/ScreenshotFileOpener.h"

#include "app/entry/EntryPresentation.h"
#include "app/entry/LibraryFilter.h"
#include "app/localization/LocalizedText.h"
#include "app/model/AppModel.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/workspace/ScreenshotCaptureEntry.h"
#include "app/screenshot/workspace/ShotOpenedFiles.h"
#include "app/screenshot/workspace/ShotOpeningProgress.h"
#include "base/ImageAnalysis.h"
#include "base/Memory.h"
#include "platform/MainThread.h"

#include <QApplication>

#include <utility>

namespace quillarbor {

namespace {

// An opened image as the history would have taken it from the clipboard: its bytes as the
// one flavour of one item, the original in the asset store. Blocking.
std::expected<ClipboardEntry, QString> openedImageEntry(
    ShotOpenedImage image, const AssetStore& assetStore, Date now)
{
    PasteboardPayload payload;
    payload.capturedAt = now;
    payload.items.push_back({ .index = 0,
        .representations = { PasteboardPayload::Representation::data(
            std::move(image.typeIdentifier), std::move(image.bytes)) } });
    EntryBuildOptions options;
    options.now = [now] { return now; };
    auto entry = std::move(payload).makeEntry(assetStore, options);
    if (!entry) {
        return std::unexpected(QString::fromStdString(entry.error().message));
    }
    if (!*entry) {
        return std::unexpected(QString::fromStdString(localizedDescription(ShotError::imageUnavailable)));
    }
    return std::move(**entry);
}

struct InsertedMaterial {
    ScreenshotRepository::StoredAsset asset;
    QSize pixels;
};

} // namespace

ScreenshotFileOpener::ScreenshotFileOpener(Services services) : services_(std::move(services))
{ }

ScreenshotFileOpener::~ScreenshotFileOpener()
{
    *alive_ = false;
    services_.model.scheduler().cancel(std::exchange(progressTask_, 0));
}

void ScreenshotFileOpener::open(
    const std::vector<std::filesystem::path>& files, QPointer<ScreenshotEditorState> target)
{
    if (files.empty()) {
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    const ShotOpenList list = sortOpenedFiles(files);
    if (list.project) {
        beginProgress(localizedText("Opening project…"));
        // A project opens as its own document, whatever editor asked.
        services_.repository.importProject(
            *list.project, [this, alive](ScreenshotRepository::Result<ScreenshotDocument> imported) {
                if (!alive.lock()) {
                    return;
                }
                endProgress();
                if (!imported) {
                    services_.failed(QString::fromStdString(describe(imported.error())));
                    return;
                }
                services_.editDocument(std::move(*imported));
            });
        return;
    }
    beginProgress(
        list.images.size() == 1 ? localizedText("Opening image…") : localizedText("Opening images…"));
    services_.background(
        [this, alive, images = list.images, target, assetStore = &services_.model.assetStore(),
            mainThread = &services_.model.mainThread(), now = services_.model.now()]() mutable {
            if (!alive.lock()) {
                return;
            }
            std::vector<ClipboardEntry> entries;
            std::optional<QString> failure;
            auto read = readOpenedImages(images);
            if (!read) {
                failure = QString::fromStdString(describe(read.error()));
            } else {
                for (ShotOpenedImage& image : *read) {
                    auto entry = openedImageEntry(std::move(image), *assetStore, now);
                    if (!entry) {
                        failure = entry.error();
                        break;
                    }
                    entries.push_back(std::move(*entry));
                }
            }
            // Reading, hashing and the thumbnails of a large picture leave libvips's cache and this
            // worker's strip buffers holding its pixels, and the heap the blocks it freed: the
            // editor about to decode it again needs that memory more.
            base::releaseImageLibraryMemory();
            base::releaseFreeMemory();
            mainThread->post(
                [this, alive, entries = std::move(entries), failure = std::move(failure), target]() mutable {
                    if (!alive.lock()) {
                        return;
                    }
                    if (failure) {
                        endProgress();
                        // Nothing of a list opens unless all of it does: the originals taken in go back.
                        for (const ClipboardEntry& entry : entries) {
                            services_.returnUnkept(entry);
                        }
                        services_.failed(*failure);
                        return;
                    }
                    this->openEntries(std::move(entries), target);
                });
        });
}

void ScreenshotFileOpener::openEntries(
    std::vector<ClipboardEntry> entries, QPointer<ScreenshotEditorState> target)
{
    std::weak_ptr<bool> alive = alive_;
    if (target) {
        insert(std::move(entries), *target, [this, alive](std::expected<void, QString> inserted) {
            if (!alive.lock()) {
                return;
            }
            endProgress();
            if (!inserted) {
                services_.failed(inserted.error());
            }
        });
        return;
    }
    services_.compose(std::move(entries), [this, alive](std::expected<ScreenshotEditorState*, QString> made) {
        if (!alive.lock()) {
            return;
        }
        endProgress();
        if (!made) {
            services_.failed(made.error());
            return;
        }
        services_.openEditor(**made);
    });
}

void ScreenshotFileOpener::insert(
    std::vector<ClipboardEntry> entries, ScreenshotEditorState& into, Completion completion)
{
    std::vector<std::pair<std::filesystem::path, ClipboardEntry>> sources;
    for (ClipboardEntry& entry : entries) {
        const ClipboardRepresentation* representation = preferredRepresentation(entry);
        if (representation && representation->storagePath()) {
            sources.emplace_back(std::filesystem::path(*representation->storagePath()), std::move(entry));
        }
    }
    std::vector<std::filesystem::path> files;
    for (const auto& [file, entry] : sources) {
        files.push_back(file);
    }
    QPointer<ScreenshotEditorState> target(&into);
    std::weak_ptr<bool> alive = alive_;
    using Stored = std::expected<std::vector<InsertedMaterial>, QString>;
    services_.repository.perform(
        [files](ScreenshotRepository& repository) -> Stored {
            std::vector<InsertedMaterial> materials;
            for (const std::filesystem::path& file : files) {
                auto asset = storeAssetFile(repository, file);
                if (!asset) {
                    return std::unexpected(asset.error());
                }
                auto size = readScreenshotImageSize(QString::fromStdString(asset->path.string()));
                if (!size) {
                    return std::unexpected(QString::fromStdString(localizedDescription(size.error())));
                }
                materials.push_back({ std::move(*asset), *size });
            }
            return materials;
        },
        std::function<void(Stored)>(
            [alive, target, sources = std::move(sources), completion = std::move(completion)](Stored stored) {
                if (!alive.lock()) {
                    return;
                }
                if (!stored) {
                    if (completion) {
                        completion(std::unexpected(stored.error()));
                    }
                    return;
                }
                if (!target) {
                    if (completion) {
                        completion({});
                    }
                    return;
                }
                std::vector<ShotImage> images;
                for (std::size_t index = 0; index < stored->size(); ++index) {
                    const InsertedMaterial& material = (*stored)[index];
                    const ClipboardEntry& entry = sources[index].second;
                    ShotImage image;
                    image.id = base::Uuid::random();
                    image.assetPath = QString::fromStdString(material.asset.path.string());
                    image.sha256 = QString::fromStdString(material.asset.sha256);
                    image.frame = QRectF(0, 0, material.pixels.width(), material.pixels.height());
                    image.sourceEntryID = entry.id;
                    if (entry.sourceApplication) {
                        image.source = *entry.sourceApplication;
                    }
                    images.push_back(std::move(image));
                }
                target->insertImages(std::move(images));
                if (completion) {
                    completion({});
                }
            }));
}

void ScreenshotFileOpener::beginProgress(const QString& text)
{
    if (openings_++ > 0) {
        return;
    }
    // Opening a picture of a few megapixels takes less: nothing flashes up for it.
    constexpr base::Scheduler::Duration progressDelay { 250 };
    std::weak_ptr<bool> alive = alive_;
    progressTask_ = services_.model.scheduler().schedule(progressDelay, [this, alive, text] {
        if (!alive.lock()) {
            return;
        }
        progressTask_ = 0;
        progress_ = std::make_unique<ShotOpeningProgress>(text);
        progress_->show();
    });
}

void ScreenshotFileOpener::endProgress()
{
    if (openings_ == 0 || --openings_ > 0) {
        return;
    }
    services_.model.scheduler().cancel(std::exchange(progressTask_, 0));
    progress_.reset();
}

void ScreenshotFileOpener::chooseAndOpen()
{
    auto* dialog = new ShotOpenDialog(QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    std::weak_ptr<bool> alive = alive_;
    QObject::connect(dialog, &ShotOpenDialog::chosen, dialog,
        [this, alive](const std::vector<std::filesystem::path>& files) {
            if (alive.lock() && !files.empty()) {
                open(files, nullptr);
            }
        });
    dialog->open();
}

std::vector<ClipboardEntry> ScreenshotFileOpener::recentImageEntries() const
{
    constexpr std::size_t shown = 24;
    std::vector<ClipboardEntry> images;
    for (const ClipboardEntry& entry : services_.model.history().entries()) {
        if (!entry.deletedAt && effectiveKind(entry) == ClipboardKind::image) {
            images.push_back(entry);
            if (images.size() == shown) {
                break;
            }
        }
    }
    return images;
}

} // namespace quillarbor
