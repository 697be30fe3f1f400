#include "app/screenshot/workspace/ScreenshotHistoryRecorder.h"

#include "app/entry/EntryPresentation.h"
#include "app/localization/LocalizedText.h"
#include "app/model/AppModel.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/document/ShotMaterials.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/workspace/ScreenshotCaptureEntry.h"
#include "app/screenshot/workspace/ShotOpenedFiles.h"
#include "base/Log.h"
#include "platform/MainThread.h"

#include <atomic>
#include <utility>

namespace quillarbor {

// An editor's finished image being encoded for the history while the edits settle. Its
// fields but `superseded` are the main thread's.
struct ScreenshotHistoryRecorder::ImagePreparation {
    // A later save (or the quit) has replaced it: its result is dropped, and unstarted work skipped.
    std::atomic<bool> superseded = false;
    std::optional<std::expected<PreparedCaptureImage, QString>> result;
    // The recording waiting for the result, when the settle ended first.
    std::function<void()> then;
};

namespace {

QString recordErrorText(ShotError error)
{
    return QString::fromStdString(localizedDescription(error));
}

// One history item per image of the document, each holding the image's stored original as it
// was first taken in, so that the entry copies the originals, never the rendering. Blocking.
std::expected<std::vector<ClipboardItem>, QString> originalItems(
    const ScreenshotDocument& document, const ShotMaterials& materials, const AssetStore& assetStore)
{
    std::vector<std::filesystem::path> files;
    for (const ShotImage& image : document.images) {
        std::optional<std::filesystem::path> file = materials.resolve(image.assetPath);
        if (!file) {
            return std::unexpected(recordErrorText(ShotError::imageUnavailable));
        }
        files.push_back(*file);
    }
    auto read = readOpenedImages(files);
    if (!read) {
        return std::unexpected(QString::fromStdString(describe(read.error())));
    }
    std::vector<ClipboardItem> items;
    for (std::size_t index = 0; index < read->size(); ++index) {
        ShotOpenedImage& original = (*read)[index];
        PasteboardPayload payload;
        payload.capturedAt = document.createdAt;
        payload.source = document.images[index].source;
        payload.items.push_back({ .index = static_cast<std::int64_t>(index),
            .representations = { PasteboardPayload::Representation::data(
                std::move(original.typeIdentifier), std::move(original.bytes)) } });
        EntryBuildOptions options;
        options.now = [created = document.createdAt] { return created; };
        auto entry = std::move(payload).makeEntry(assetStore, options);
        if (!entry) {
            return std::unexpected(QString::fromStdString(entry.error().message));
        }
        if (!*entry) {
            return std::unexpected(recordErrorText(ShotError::imageUnavailable));
        }
        if (!(*entry)->items.empty()) {
            items.push_back(std::move((*entry)->items.front()));
        }
    }
    return items;
}

} // namespace

ScreenshotHistoryRecorder::ScreenshotHistoryRecorder(Services services) : services_(std::move(services))
{ }

ScreenshotHistoryRecorder::~ScreenshotHistoryRecorder()
{
    *alive_ = false;
    for (const auto& [id, token] : recordings_) {
        services_.model.scheduler().cancel(token);
    }
    for (const auto& [id, preparation] : preparations_) {
        preparation->superseded = true;
        preparation->then = nullptr;
    }
}

void ScreenshotHistoryRecorder::cancelPending(const base::Uuid& id)
{
    supersedePreparation(id);
    if (auto pending = recordings_.find(id); pending != recordings_.end()) {
        services_.model.scheduler().cancel(pending->second);
        recordings_.erase(pending);
    }
}

const ClipboardEntry* ScreenshotHistoryRecorder::historyEntry(const base::Uuid& key) const
{
    for (const ClipboardEntry& entry : services_.model.history().entries()) {
        if (entry.id == key) {
            return &entry;
        }
    }
    return nullptr;
}

void ScreenshotHistoryRecorder::record(ScreenshotDocument document, bool force, Recorded done,
    QImage rendered, std::shared_ptr<PreparedCaptureImage> prepared)
{
    if (!done) {
        done = [](std::expected<void, QString>) {};
    }
    // A document kept out of the history never enters it, but an entry it has stays current.
    if (!force && document.savesToHistory == false && !historyEntry(historyKey(document))) {
        done({});
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    services_.background([this, alive, document = std::move(document), done = std::move(done),
                             materials = &services_.materials, assetStore = &services_.model.assetStore(),
                             mainThread = &services_.model.mainThread(), given = std::move(rendered),
                             prepared = std::move(prepared)]() mutable {
        if (!alive.lock()) {
            return;
        }
        std::expected<std::optional<ClipboardEntry>, QString> made;
        if (prepared) {
            made = storeCaptureImage(std::move(*prepared), *assetStore, document.createdAt);
            mainThread->post([this, alive, document = std::move(document), made = std::move(made),
                                 done = std::move(done)]() mutable {
                if (alive.lock()) {
                    recordRendered(document, std::move(made), std::move(done));
                }
            });
            return;
        }
        auto rendered = !given.isNull() ? std::expected<QImage, ShotRenderFailure>(std::move(given))
                                        : renderScreenshotDocument(document, std::nullopt, true,
                                            { .materials = materials, .stopToken = {} });
        if (rendered) {
            made = makeCaptureEntry(*rendered, *assetStore, document.createdAt);
        } else {
            made = std::unexpected(recordErrorText(rendered.error().error));
        }
        mainThread->post([this, alive, document = std::move(document), made = std::move(made),
                             done = std::move(done)]() mutable {
            if (alive.lock()) {
                recordRendered(document, std::move(made), std::move(done));
            }
        });
    });
}

void ScreenshotHistoryRecorder::recordRendered(const ScreenshotDocument& document,
    std::expected<std::optional<ClipboardEntry>, QString> made, Recorded done)
{
    if (!made) {
        done(std::unexpected(made.error()));
        return;
    }
    const ClipboardRepresentation* image = *made ? preferredRepresentation(**made) : nullptr;
    if (!image) {
        done({});
        return;
    }
    // Overtaken by an edit or a closed editor: a later recording (or none) follows.
    const ScreenshotEditorState* state = services_.editor(document.id);
    if (!state || state->document().revision != document.revision) {
        done({});
        return;
    }
    if (const ClipboardEntry* known = historyEntry(historyKey(document))) {
        saveRecord(document, *known, *image, std::move(done));
        return;
    }
    // The entry is gone (deleted from the history): a whole new one, holding the originals.
    std::weak_ptr<bool> alive = alive_;
    services_.background([this, alive, document, image = *image, done = std::move(done),
                             materials = &services_.materials, assetStore = &services_.model.assetStore(),
                             mainThread = &services_.model.mainThread()]() mutable {
        if (!alive.lock()) {
            return;
        }
        auto items = originalItems(document, *materials, *assetStore);
        mainThread->post([this, alive, document = std::move(document), image = std::move(image),
                             items = std::move(items), done = std::move(done)]() mutable {
            if (!alive.lock()) {
                return;
            }
            if (!items) {
                done(std::unexpected(items.error()));
                return;
            }
            const ScreenshotEditorState* current = services_.editor(document.id);
            if (!current || current->document().revision != document.revision) {
                done({});
                return;
            }
            ClipboardEntry entry;
            entry.id = historyKey(document);
            entry.createdAt = document.createdAt;
            if (!document.images.empty()) {
                entry.sourceApplication = document.images.front().source;
            }
            entry.primaryKind = ClipboardKind::image;
            entry.fingerprint = document.id.upperString();
            entry.items = std::move(*items);
            saveRecord(document, std::move(entry), image, std::move(done));
        });
    });
}

void ScreenshotHistoryRecorder::saveRecord(const ScreenshotDocument& document, ClipboardEntry entry,
    const ClipboardRepresentation& image, Recorded done)
{
    entry.screenshot = ScreenshotRecord { .documentID = document.id,
        .isCapture = document.isCapture,
        .title = document.title.toStdString(),
        .currentImage = image,
        .ocrText = document.ocrText.toStdString(),
        .documentRevision = document.revision,
        .currentRevision = document.revision };
    // The history shows the new image at once; the caller hears once its row is in the file.
    std::weak_ptr<bool> alive = alive_;
    services_.model.updateHistoryEntrySoon(
        std::move(entry), [this, alive, done = std::move(done)](const HistoryDatabaseResult<void>& saved) {
            if (!alive.lock()) {
                return;
            }
            if (!saved) {
                done(std::unexpected(QString::fromStdString(saved.error().message)));
                return;
            }
            services_.stored();
            done({});
        });
}

void ScreenshotHistoryRecorder::noteSaved(const SavedDocument& document)
{
    // The record's document revision moves with every save; its image stays until the
    // rendering of that revision replaces it.
    const base::Uuid key = document.historyEntryID.value_or(document.id);
    for (const ClipboardEntry& entry : services_.model.history().entries()) {
        if (entry.id != key) {
            continue;
        }
        if (!entry.screenshot || entry.screenshot->documentID != document.id
            || entry.screenshot->documentRevision == document.revision) {
            return;
        }
        ClipboardEntry updated = entry;
        updated.screenshot->documentRevision = document.revision;
        updated.screenshot->title = document.title.toStdString();
        // Written behind the editor's back: a save comes with every pause in the user's edits.
        services_.model.updateHistoryEntrySoon(
            std::move(updated), [](const HistoryDatabaseResult<void>& saved) {
                if (!saved) {
                    base::log::error(base::LogCategory::Capture, "Screenshot history record not updated");
                }
            });
        return;
    }
}

void ScreenshotHistoryRecorder::supersedePreparation(const base::Uuid& id)
{
    if (auto preparing = preparations_.find(id); preparing != preparations_.end()) {
        preparing->second->superseded = true;
        preparing->second->then = nullptr;
        preparations_.erase(preparing);
    }
}

void ScreenshotHistoryRecorder::recordAfterSave(const ScreenshotDocument& document, QImage rendered)
{
    // A quarter of a second later, so a run of edits records the history image once; each save
    // replaces the recording the one before it asked for.
    constexpr base::Scheduler::Duration settleTime { 250 };
    const base::Uuid id = document.id;
    if (auto pending = recordings_.find(id); pending != recordings_.end()) {
        services_.model.scheduler().cancel(pending->second);
    }
    supersedePreparation(id);
    std::weak_ptr<bool> alive = alive_;
    // The editor's finished image is encoded while the edits settle: only its files and the
    // history entry wait for the quiet, and nothing of a superseded one is written.
    std::shared_ptr<ImagePreparation> preparation;
    // A document kept out of the history records nothing (a picture opened from a file): its
    // image is not encoded for nothing beside the editor's render.
    const bool recorded = document.savesToHistory != false || historyEntry(historyKey(document)) != nullptr;
    if (!rendered.isNull() && recorded) {
        preparation = std::make_shared<ImagePreparation>();
        preparations_[id] = preparation;
        services_.background([alive, preparation, rendered, mainThread = &services_.model.mainThread()] {
            if (preparation->superseded) {
                return;
            }
            auto prepared = prepareCaptureImage(rendered);
            mainThread->post([alive, preparation, prepared = std::move(prepared)]() mutable {
                std::function<void()> then = std::exchange(preparation->then, nullptr);
                if (!alive.lock() || preparation->superseded) {
                    return;
                }
                preparation->result = std::move(prepared);
                if (then) {
                    then();
                }
            });
        });
    }
    // Shared, not copied into each step: copying a document of 10,000 notes on the main thread
    // takes milliseconds each time.
    auto saved = std::make_shared<const ScreenshotDocument>(document);
    recordings_[id] = services_.model.scheduler().schedule(
        settleTime, [this, alive, saved, rendered, preparation] {
            if (!alive.lock()) {
                return;
            }
            recordings_.erase(saved->id);
            const auto record = [this, saved, rendered, preparation] {
                std::shared_ptr<PreparedCaptureImage> prepared;
                if (preparation) {
                    if (auto own = preparations_.find(saved->id);
                        own != preparations_.end() && own->second == preparation) {
                        preparations_.erase(own);
                    }
                    // A failed encoding is tried again by the recording, which reports it.
                    if (preparation->result && *preparation->result) {
                        prepared = std::make_shared<PreparedCaptureImage>(std::move(**preparation->result));
                    }
                }
                this->record(
                    *saved, false,
                    [](std::expected<void, QString> recorded) {
                        if (!recorded) {
                            base::log::error(base::LogCategory::Capture,
                                "The history image after a save failed: {}", recorded.error().toStdString());
                        }
                    },
                    prepared ? QImage() : rendered, prepared);
            };
            if (preparation && !preparation->result) {
                preparation->then = record;
                return;
            }
            record();
        });
}

} // namespace quillarbor
