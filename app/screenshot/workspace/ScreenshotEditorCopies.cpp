#include "app/screenshot/workspace/ScreenshotEditorCopies.h"

#include "app/localization/LocalizedText.h"
#include "app/model/AppModel.h"
#include "app/originlink/OriginalImageReference.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/workspace/ScreenshotHistoryRecorder.h"
#include "platform/MainThread.h"

#include <QPointer>

#include <utility>

namespace quillarbor {

namespace {

QString copyErrorText(ShotError error)
{
    return QString::fromStdString(localizedDescription(error));
}

} // namespace

ScreenshotEditorCopies::ScreenshotEditorCopies(Services services) : services_(std::move(services))
{ }

ScreenshotEditorCopies::~ScreenshotEditorCopies()
{
    *alive_ = false;
}

void ScreenshotEditorCopies::endPendingEdits(ScreenshotEditorState& state)
{
    if (state.finishInlineEditing) {
        state.finishInlineEditing();
    }
    state.commitCropDraft();
}

void ScreenshotEditorCopies::copyEntry(ClipboardEntry entry, std::function<void(bool)> copied)
{
    // The originals are read from disk for the write: off the main thread, then written here.
    std::weak_ptr<bool> alive = alive_;
    services_.background([this, alive, entry = std::move(entry), copied = std::move(copied),
                             writer = &services_.model.writer(),
                             mainThread = &services_.model.mainThread()]() mutable {
        if (!alive.lock()) {
            return;
        }
        auto prepared = writer->prepareWrite({ entry }, false, false);
        std::optional<PreparedPasteboardWrite> ready;
        if (prepared && *prepared) {
            ready = std::move(**prepared);
        }
        mainThread->post(
            [this, alive, entry = std::move(entry), ready = std::move(ready), copied = std::move(copied)] {
                if (!alive.lock()) {
                    return;
                }
                std::optional<PasteboardWriteResult> written;
                if (ready) {
                    written = services_.model.writePrepared(*ready);
                }
                copied(services_.model.finishCopy(written, { entry }, false, true));
            });
    });
}

void ScreenshotEditorCopies::copyImage(ScreenshotEditorState& state, bool dismissingPreview)
{
    if (state.isExporting()) {
        return;
    }
    state.setIsExporting(true);
    const ScreenshotDocument document = state.document();
    QPointer<ScreenshotEditorState> target(&state);
    std::weak_ptr<bool> alive = alive_;
    auto finish = [target](std::optional<QString> error) {
        if (!target) {
            return;
        }
        if (error) {
            target->setError(*error);
        }
        target->setIsExporting(false);
    };
    services_.history.record(document, true,
        [this, alive, target, document, dismissingPreview, finish](std::expected<void, QString> recorded) {
            if (!alive.lock() || !target) {
                finish(std::nullopt);
                return;
            }
            if (!recorded) {
                finish(recorded.error());
                return;
            }
            const ClipboardEntry* entry
                = services_.history.historyEntry(ScreenshotHistoryRecorder::historyKey(document));
            if (target->document().revision != document.revision || !entry) {
                finish(copyErrorText(ShotError::interrupted));
                return;
            }
            copyEntry(*entry, [this, alive, target, dismissingPreview, finish](bool copied) {
                if (copied && target) {
                    target->showNotification(localizedText("Copied"));
                    if (dismissingPreview && alive.lock()) {
                        services_.dismissPreview(*target);
                    }
                }
                finish(std::nullopt);
            });
        });
}

void ScreenshotEditorCopies::recordThen(ScreenshotEditorState& state, AfterRecording use)
{
    endPendingEdits(state);
    const ScreenshotDocument document = state.document();
    QPointer<ScreenshotEditorState> target(&state);
    std::weak_ptr<bool> alive = alive_;
    services_.history.record(document, true,
        [this, alive, target, document, use = std::move(use)](std::expected<void, QString> recorded) {
            if (!alive.lock() || !target) {
                return;
            }
            if (!recorded) {
                target->setError(recorded.error());
                return;
            }
            use(services_.history.historyEntry(ScreenshotHistoryRecorder::historyKey(document)), document,
                *target);
        });
}

void ScreenshotEditorCopies::copyOriginal(ScreenshotEditorState& state)
{
    recordThen(
        state, [this](const ClipboardEntry* entry, const ScreenshotDocument&, ScreenshotEditorState& state) {
            if (!entry) {
                return;
            }
            // Without its record the writer puts the entry's own items there: the originals.
            ClipboardEntry original = *entry;
            original.screenshot.reset();
            copyEntry(std::move(original), [target = QPointer<ScreenshotEditorState>(&state)](bool copied) {
                if (copied && target) {
                    target->showNotification(localizedText("Original copied"));
                }
            });
        });
}

void ScreenshotEditorCopies::copyImageReference(ScreenshotEditorState& state)
{
    recordThen(state,
        [this](
            const ClipboardEntry* entry, const ScreenshotDocument& document, ScreenshotEditorState& target) {
            const bool current = target.document().revision == document.revision;
            if (!current || !entry || !entry->screenshot || !entry->screenshot->currentImage
                || !entry->screenshot->currentImage->sha256) {
                target.setError(copyErrorText(ShotError::imageUnavailable));
                return;
            }
            const std::string text = editedImageReferenceText(*entry->screenshot->currentImage->sha256);
            std::optional<PasteboardWriteResult> written = services_.model.writer().writeString(
                text, base::Uuid::random(), true, services_.model.pasteboard(), services_.model.now());
            if (!written) {
                return;
            }
            services_.model.recordSelfWrite(*written);
            target.showNotification(localizedText("Copied"));
        });
}

} // namespace quillarbor
