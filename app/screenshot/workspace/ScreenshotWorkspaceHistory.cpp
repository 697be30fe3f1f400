#include "app/entry/EntryPresentation.h"
#include "app/entry/LibraryFilter.h"
#include "app/localization/LocalizedText.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/workspace/ScreenshotWorkspace.h"
#include "app/ui/WindowPresentation.h"

namespace quillarbor {

namespace {

// Trashed entries and entries that hold no image are passed over without a word.
bool isLiveImage(const ClipboardEntry& entry)
{
    return !entry.deletedAt && effectiveKind(entry) == ClipboardKind::image;
}

} // namespace

void ScreenshotWorkspace::loadSavedDocument(const base::Uuid& id, Loaded done)
{
    std::weak_ptr<bool> alive = alive_;
    repository_->document(
        id, [alive, done = std::move(done)](ScreenshotRepository::Result<ScreenshotDocument> loaded) {
            if (!alive.lock()) {
                return;
            }
            if (!loaded) {
                done(std::unexpected(QString::fromStdString(describe(loaded.error()))));
                return;
            }
            done(std::move(*loaded));
        });
}

// ---- Editing history entries

void ScreenshotWorkspace::edit(const std::vector<ClipboardEntry>& entries)
{
    if (entries.empty()) {
        return;
    }
    if (entries.size() == 1 && entries.front().screenshot) {
        const base::Uuid documentID = entries.front().screenshot->documentID;
        // The open editor holds edits its file may not have yet: it is raised, never reloaded.
        if (ScreenshotEditorState* open = editor(documentID)) {
            openEditor(*open, false, false, {});
            return;
        }
        QPointer<ScreenshotWorkspace> self(this);
        loadSavedDocument(documentID, [self](std::expected<ScreenshotDocument, QString> loaded) {
            if (!self) {
                return;
            }
            if (!loaded) {
                self->presentError(loaded.error());
                return;
            }
            // Another edit of the same entry may have registered it meanwhile; that state wins.
            self->openEditor(self->makeEditorState(std::move(*loaded)), false, false, {});
        });
        return;
    }
    opener_->openEntries(entries, nullptr);
}

void ScreenshotWorkspace::editRecentImage()
{
    // Asked for right after a launch, the entries are read at once rather than after the
    // first frame, and the newest image opens as soon as they are in.
    if (!model_.history().hasEntries()) {
        model_.history().readPendingEntries();
    }
    QPointer<ScreenshotWorkspace> self(this);
    whenHistoryLoaded([self] {
        if (!self) {
            return;
        }
        for (const ClipboardEntry& entry : self->model_.history().entries()) {
            if (isLiveImage(entry)) {
                self->edit({ entry });
                return;
            }
        }
        // Nothing to edit: the user picks an image, as with "Open Image or Project…".
        WindowPresentation::instance().activateApplicationThenPerform([self] {
            if (self) {
                self->chooseImagesToOpen();
            }
        });
    });
}

// ---- Pins of history entries

void ScreenshotWorkspace::pin(const std::vector<ClipboardEntry>& entries)
{
    std::vector<ClipboardEntry> live;
    for (const ClipboardEntry& entry : entries) {
        if (isLiveImage(entry)) {
            live.push_back(entry);
        }
    }
    pinBoard_->pin(std::move(live));
}

} // namespace quillarbor
