#include "app/screenshot/workspace/ScreenshotHistoryEditing.h"

#include "app/entry/EntryPresentation.h"
#include "app/entry/LibraryFilter.h"
#include "app/model/AppModel.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/ui/WindowPresentation.h"

#include <QPointer>

#include <memory>
#include <utility>

namespace quillarbor {

ScreenshotHistoryEditing::ScreenshotHistoryEditing(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services))
{ }

bool ScreenshotHistoryEditing::isLiveImage(const ClipboardEntry& entry)
{
    return !entry.deletedAt && effectiveKind(entry) == ClipboardKind::image;
}

void ScreenshotHistoryEditing::loadSavedDocument(const base::Uuid& id, Loaded done)
{
    QPointer<ScreenshotHistoryEditing> self(this);
    services_.repository.document(
        id, [self, done = std::move(done)](ScreenshotRepository::Result<ScreenshotDocument> loaded) {
            if (!self) {
                return;
            }
            if (!loaded) {
                done(std::unexpected(QString::fromStdString(describe(loaded.error()))));
                return;
            }
            done(std::move(*loaded));
        });
}

void ScreenshotHistoryEditing::whenHistoryLoaded(std::function<void()> then)
{
    if (services_.model.history().hasEntries()) {
        then();
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(
        &services_.model, &AppModel::historyChanged, this, [this, connection, then = std::move(then)] {
            if (!services_.model.history().hasEntries()) {
                return;
            }
            std::function<void()> run = then;
            disconnect(*connection);
            run();
        });
}

void ScreenshotHistoryEditing::edit(const std::vector<ClipboardEntry>& entries)
{
    if (entries.empty()) {
        return;
    }
    if (entries.size() == 1 && entries.front().screenshot) {
        const base::Uuid documentID = entries.front().screenshot->documentID;
        // The open editor holds edits its file may not have yet: it is raised, never reloaded.
        if (ScreenshotEditorState* open = services_.editor(documentID)) {
            services_.openEditor(*open);
            return;
        }
        QPointer<ScreenshotHistoryEditing> self(this);
        loadSavedDocument(documentID, [self](std::expected<ScreenshotDocument, QString> loaded) {
            if (!self) {
                return;
            }
            if (!loaded) {
                self->services_.failed(loaded.error());
                return;
            }
            // Another edit of the same entry may have registered it meanwhile; that state wins.
            self->services_.openEditor(self->services_.makeEditorState(std::move(*loaded)));
        });
        return;
    }
    services_.openEntries(entries);
}

void ScreenshotHistoryEditing::editRecentImage()
{
    // Asked for right after a launch, the entries are read at once rather than after the
    // first frame, and the newest image opens as soon as they are in.
    if (!services_.model.history().hasEntries()) {
        services_.model.history().readPendingEntries();
    }
    QPointer<ScreenshotHistoryEditing> self(this);
    whenHistoryLoaded([self] {
        if (!self) {
            return;
        }
        for (const ClipboardEntry& entry : self->services_.model.history().entries()) {
            if (isLiveImage(entry)) {
                self->edit({ entry });
                return;
            }
        }
        // Nothing to edit: the user picks an image, as with "Open Image or Project…".
        WindowPresentation::instance().activateApplicationThenPerform([self] {
            if (self) {
                self->services_.chooseImages();
            }
        });
    });
}

void ScreenshotHistoryEditing::pin(const std::vector<ClipboardEntry>& entries)
{
    std::vector<ClipboardEntry> live;
    for (const ClipboardEntry& entry : entries) {
        if (isLiveImage(entry)) {
            live.push_back(entry);
        }
    }
    services_.pin(std::move(live));
}

} // namespace quillarbor

#include "moc_ScreenshotHistoryEditing.cpp"
