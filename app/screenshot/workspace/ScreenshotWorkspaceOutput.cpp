#include "app/entry/EntryPresentation.h"
#include "app/imagehosting/ImageUploadCoordinator.h"
#include "app/localization/LocalizedText.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/workspace/ScreenshotCaptureEntry.h"
#include "app/screenshot/workspace/ScreenshotExporter.h"
#include "app/screenshot/workspace/ScreenshotWorkspace.h"
#include "app/screenshot/workspace/ShotPrinting.h"
#include "base/Log.h"

#include <QGuiApplication>
#include <QPointer>

#include <QWidget>
#include <algorithm>

namespace quillarbor {

namespace {

QString shotErrorText(ShotError error)
{
    return QString::fromStdString(localizedDescription(error));
}

} // namespace

// ---- Keeping a document's history entry current

const ClipboardEntry* ScreenshotWorkspace::historyEntry(const base::Uuid& key) const
{
    return history_->historyEntry(key);
}

void ScreenshotWorkspace::recordInHistory(ScreenshotDocument document, bool force, Recorded done,
    QImage rendered, std::shared_ptr<PreparedCaptureImage> prepared)
{
    history_->record(std::move(document), force, std::move(done), std::move(rendered), std::move(prepared));
}

void ScreenshotWorkspace::renderFullSize(const ScreenshotDocument& document, Rendered done)
{
    std::weak_ptr<bool> alive = alive_;
    services_.background([alive, document, done = std::move(done), materials = &repository_->materials(),
                             mainThread = &model_.mainThread()]() mutable {
        if (!alive.lock()) {
            return;
        }
        auto rendered = renderScreenshotDocument(
            document, std::nullopt, true, { .materials = materials, .stopToken = {} });
        std::expected<QImage, QString> result = rendered
            ? std::expected<QImage, QString>(std::move(*rendered))
            : std::unexpected(shotErrorText(rendered.error().error));
        mainThread->post([alive, done = std::move(done), result = std::move(result)]() mutable {
            if (alive.lock()) {
                done(std::move(result));
            }
        });
    });
}

// ---- Copies

void ScreenshotWorkspace::endPendingEdits(ScreenshotEditorState& state)
{
    ScreenshotEditorCopies::endPendingEdits(state);
}

void ScreenshotWorkspace::copy(ScreenshotEditorState& state)
{
    endPendingEdits(state);
    // Alt (the desktop's Option) keeps the floating preview on screen.
    copies_->copyImage(state, !services_.keyboardModifiers().testFlag(Qt::AltModifier));
}

void ScreenshotWorkspace::recordThen(ScreenshotEditorState& state, AfterRecording use)
{
    copies_->recordThen(state, std::move(use));
}

void ScreenshotWorkspace::copyOriginal(ScreenshotEditorState& state)
{
    copies_->copyOriginal(state);
}

void ScreenshotWorkspace::copyImageReference(ScreenshotEditorState& state)
{
    copies_->copyImageReference(state);
}

// ---- Print and share

QWidget* ScreenshotWorkspace::visibleWindow(const base::Uuid& id) const
{
    QWidget* shown = window(id);
    return shown && (shown->isVisible() || shown->isMinimized()) ? shown : nullptr;
}

void ScreenshotWorkspace::renderOverEditor(ScreenshotEditorState& state, OverEditor use)
{
    endPendingEdits(state);
    const base::Uuid id = state.document().id;
    QPointer<ScreenshotEditorState> target(&state);
    QPointer<ScreenshotWorkspace> self(this);
    renderFullSize(
        state.document(), [self, target, id, use = std::move(use)](std::expected<QImage, QString> bitmap) {
            if (!self || !target) {
                return;
            }
            if (!bitmap) {
                target->setError(bitmap.error());
                return;
            }
            // Printing or sharing from an editor closed meanwhile does nothing.
            if (QWidget* shown = self->visibleWindow(id)) {
                use(std::move(*bitmap), *shown, target);
            }
        });
}

void ScreenshotWorkspace::printImage(ScreenshotEditorState& state)
{
    const QString title = state.document().title;
    renderOverEditor(state, [title](QImage bitmap, QWidget& shown, QPointer<ScreenshotEditorState> target) {
        ShotPrintJob::start(std::move(bitmap), title, &shown, [target](std::expected<int, QString> printed) {
            if (!printed && target) {
                target->setError(printed.error());
            }
        });
    });
}

void ScreenshotWorkspace::shareImage(ScreenshotEditorState& state)
{
    const QString title = state.document().title;
    QPointer<ScreenshotWorkspace> self(this);
    renderOverEditor(
        state, [self, title](QImage bitmap, QWidget& shown, QPointer<ScreenshotEditorState> target) {
            ShotSharePicker::Services sharing = self->services_.sharing;
            sharing.failed = [target](const QString& problem) {
                if (target) {
                    target->setError(problem);
                }
            };
            shareScreenshot(std::move(bitmap), title, shown, *self->services_.shareFolder, std::move(sharing),
                [target](std::expected<std::filesystem::path, QString> written) {
                    if (!written && target) {
                        target->setError(written.error());
                    }
                });
        });
}

// ---- Quitting

void ScreenshotWorkspace::prepareForTermination(std::function<void(std::optional<std::string>)> completion)
{
    // Every editor's document as it stands now, after the saves already under way (the
    // repository runs them in order); the share folder goes once they are written.
    struct Waiting {
        std::size_t left = 0;
        std::optional<std::string> failure;
        std::function<void(std::optional<std::string>)> completion;
    };
    auto waiting = std::make_shared<Waiting>();
    waiting->completion = std::move(completion);
    std::vector<ScreenshotDocument> documents;
    for (const auto& [id, state] : editors_) {
        documents.push_back(state->document());
    }
    waiting->left = documents.size() + 1;
    std::weak_ptr<bool> alive = alive_;
    auto arrived = [waiting](std::optional<std::string> failure) {
        if (failure && !waiting->failure) {
            waiting->failure = std::move(failure);
        }
        if (--waiting->left == 0 && waiting->completion) {
            waiting->completion(std::move(waiting->failure));
        }
    };
    for (const ScreenshotDocument& document : documents) {
        repository_->save(document, [arrived](ScreenshotRepository::Result<void> saved) {
            arrived(saved ? std::nullopt : std::optional<std::string>(describe(saved.error())));
        });
    }
    // An edit made just before quitting would otherwise leave its history entry showing the
    // image before it: the recording a save asked for runs now, and so does one for every
    // entry whose image is behind its document. The history image is a convenience, so its
    // failure is logged and never stops the quit.
    for (const ScreenshotDocument& document : documents) {
        const ClipboardEntry* entry = historyEntry(historyKey(document));
        const bool behind = entry && entry->screenshot && entry->screenshot->documentID == document.id
            && entry->screenshot->currentRevision != document.revision;
        if (!history_->isPending(document.id) && !behind) {
            continue;
        }
        // Recorded afresh below; an encoding made ahead of the settle is not waited for.
        history_->cancelPending(document.id);
        ++waiting->left;
        recordInHistory(document, false, [arrived](std::expected<void, QString> recorded) {
            if (!recorded) {
                base::log::error(base::LogCategory::Capture, "The history image at quit failed: {}",
                    recorded.error().toStdString());
            }
            arrived(std::nullopt);
        });
    }
    repository_->perform(
        [folder = *services_.shareFolder](ScreenshotRepository&) -> ScreenshotRepository::Result<void> {
            folder.empty();
            return {};
        },
        std::function<void(ScreenshotRepository::Result<void>)>(
            [arrived](ScreenshotRepository::Result<void>) { arrived(std::nullopt); }));
}

// ---- Save As and upload

void ScreenshotWorkspace::saveAs(ScreenshotEditorState& state, bool project)
{
    endPendingEdits(state);
    // While the editor exports (or copies) nothing opens: one export per editor.
    exporter_->saveAs(state, project, window(state.document().id));
}

void ScreenshotWorkspace::upload(ScreenshotEditorState& state, std::optional<QUuid> profileID)
{
    // Without image hosting the editor offers no upload (supports() says so).
    if (!services_.uploads) {
        return;
    }
    endPendingEdits(state);
    const ScreenshotDocument& document = state.document();
    std::optional<base::Uuid> profile;
    if (profileID) {
        profile = base::Uuid::parse(profileID->toString(QUuid::WithoutBraces).toStdString());
    }
    // The key is the document's id, as the tile's and the Quick Panel's controls look it up.
    services_.uploads->startImageUpload(
        imagehosting::ImageUploadSource::document(document, repository_->materials().folder()),
        document.id.upperString(), document.title.toStdString(), profile, false);
}

void ScreenshotWorkspace::upload(ScreenshotEditorState& state, std::optional<QString> profileID)
{
    std::optional<QUuid> profile;
    if (profileID) {
        const QUuid parsed = QUuid::fromString(*profileID);
        if (!parsed.isNull()) {
            profile = parsed;
        }
    }
    if (!services_.uploads) {
        return;
    }
    // A tile, the large preview or a pin has no upload control to show how it ended: their
    // document's notice says it, as the editor's toast does for its own actions.
    const std::string key = state.document().id.upperString();
    const std::shared_ptr<imagehosting::ImageUploadJob> before = services_.uploads->job(key);
    upload(state, profile);
    std::shared_ptr<imagehosting::ImageUploadJob> job = services_.uploads->job(key);
    if (!job || job == before) {
        return;
    }
    const auto announce = [](imagehosting::ImageUploadJob& ended, ScreenshotEditorState& target) {
        if (ended.copied()) {
            target.showNotification(localizedText("Link copied"));
        } else if (ended.error()) {
            target.showNotification(QString::fromStdString(*ended.error()), true);
        }
    };
    if (!job->running()) {
        announce(*job, state);
        return;
    }
    auto token = std::make_shared<imagehosting::ImageUploadJob::ObserverToken>(0);
    *token = job->observe([weakJob = std::weak_ptr(job), target = QPointer(&state), token, announce] {
        std::shared_ptr<imagehosting::ImageUploadJob> watched = weakJob.lock();
        if (!watched || watched->running()) {
            return;
        }
        watched->removeObserver(*token);
        if (target) {
            announce(*watched, *target);
        }
    });
}

void ScreenshotWorkspace::openImageHostingSettings()
{
    if (services_.uploads) {
        services_.uploads->openImageHostingSettings();
    }
}

} // namespace quillarbor

namespace quillarbor {

// ---- Pins

void ScreenshotWorkspace::pin(ScreenshotEditorState& state)
{
    pinBoard_->pin(state);
}

void ScreenshotWorkspace::togglePinnedImages()
{
    pinBoard_->toggle();
}

void ScreenshotWorkspace::unlockPinnedImages()
{
    pinBoard_->unlockAll();
}

void ScreenshotWorkspace::closePinnedImages()
{
    pinBoard_->closeAll();
}

} // namespace quillarbor
