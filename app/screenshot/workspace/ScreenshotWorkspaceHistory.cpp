#include "app/entry/EntryPresentation.h"
#include "app/entry/LibraryFilter.h"
#include "app/imagehosting/ImageUploadCoordinator.h"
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

bool ScreenshotWorkspace::isUploading(const base::Uuid& id) const
{
    if (!services_.uploads) {
        return false;
    }
    const std::shared_ptr<imagehosting::ImageUploadJob> job = services_.uploads->job(id.upperString());
    return job && job->running();
}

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

// ---- Uploads of history entries

void ScreenshotWorkspace::upload(const ClipboardEntry& entry, std::optional<Uuid> profileID)
{
    if (!services_.uploads) {
        return;
    }
    if (entry.screenshot) {
        const base::Uuid documentID = entry.screenshot->documentID;
        // The open editor's edits, under the document's key, so its upload control follows.
        if (ScreenshotEditorState* open = editor(documentID)) {
            std::optional<QUuid> profile;
            if (profileID) {
                profile = QUuid::fromString(QString::fromStdString(profileID->lowerString()));
            }
            upload(*open, profile);
            return;
        }
        QPointer<ScreenshotWorkspace> self(this);
        loadSavedDocument(documentID, [self, profileID](std::expected<ScreenshotDocument, QString> loaded) {
            if (!self || !self->services_.uploads) {
                return;
            }
            if (!loaded) {
                self->model_.setTransientMessage(localized("The full-resolution image is unavailable."));
                return;
            }
            self->services_.uploads->startImageUpload(
                imagehosting::ImageUploadSource::document(*loaded, self->repository_->materials().folder()),
                loaded->id.upperString(), loaded->title.toStdString(), profileID, false);
        });
        return;
    }
    const ClipboardRepresentation* image = preferredRepresentation(entry);
    if (!image || !image->storagePath()) {
        return;
    }
    // The stored original as it was copied; the key is the entry's id, as the Quick Panel's
    // preview control looks the job up.
    services_.uploads->startImageUpload(imagehosting::ImageUploadSource::file(*image->storagePath()),
        entry.id.upperString(), localized("Image"), profileID, false);
}

} // namespace quillarbor
