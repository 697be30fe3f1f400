#include "app/screenshot/workspace/ScreenshotEditorOutput.h"

#include "app/entry/EntryPresentation.h"
#include "app/imagehosting/ImageUploadCoordinator.h"
#include "app/localization/LocalizedText.h"
#include "app/model/AppModel.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/workspace/ScreenshotExporter.h"
#include "app/screenshot/workspace/ScreenshotHistoryRecorder.h"
#include "app/screenshot/workspace/ShotPrinting.h"
#include "base/Log.h"
#include "platform/MainThread.h"

#include <QWidget>

#include <utility>

namespace quillarbor {

namespace {

QString shotErrorText(ShotError error)
{
    return QString::fromStdString(localizedDescription(error));
}

} // namespace

ScreenshotEditorOutput::ScreenshotEditorOutput(Services services)
    : services_(std::move(services)), exporter_(std::make_unique<ScreenshotExporter>(
                                          ScreenshotExporter::Services { .repository = services_.repository,
                                              .mainThread = services_.model.mainThread(),
                                              .scheduler = services_.model.scheduler(),
                                              .settings = &services_.model.settings(),
                                              .runInBackground = services_.background })),
      copies_(ScreenshotEditorCopies::Services { .model = services_.model,
          .history = services_.history,
          .background = services_.background,
          .dismissPreview = services_.dismissPreview })
{
    if (!services_.shareFolder) {
        services_.shareFolder = ShotShareFolder::forSession();
    }
}

ScreenshotEditorOutput::~ScreenshotEditorOutput()
{
    *alive_ = false;
}

bool ScreenshotEditorOutput::isUploading(const base::Uuid& id) const
{
    if (!services_.uploads) {
        return false;
    }
    const std::shared_ptr<imagehosting::ImageUploadJob> job = services_.uploads->job(id.upperString());
    return job && job->running();
}

void ScreenshotEditorOutput::renderFullSize(const ScreenshotDocument& document, Rendered done)
{
    std::weak_ptr<bool> alive = alive_;
    services_.background(
        [alive, document, done = std::move(done), materials = &services_.repository.materials(),
            mainThread = &services_.model.mainThread()]() mutable {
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

void ScreenshotEditorOutput::copy(ScreenshotEditorState& state)
{
    ScreenshotEditorCopies::endPendingEdits(state);
    // Alt (the desktop's Option) keeps the floating preview on screen.
    copies_.copyImage(state, !services_.keyboardModifiers().testFlag(Qt::AltModifier));
}

void ScreenshotEditorOutput::recordThen(
    ScreenshotEditorState& state, ScreenshotEditorCopies::AfterRecording use)
{
    copies_.recordThen(state, std::move(use));
}

void ScreenshotEditorOutput::copyOriginal(ScreenshotEditorState& state)
{
    copies_.copyOriginal(state);
}

void ScreenshotEditorOutput::copyImageReference(ScreenshotEditorState& state)
{
    copies_.copyImageReference(state);
}

// ---- Print and share

QWidget* ScreenshotEditorOutput::visibleWindow(const base::Uuid& id) const
{
    QWidget* shown = services_.window(id);
    return shown && (shown->isVisible() || shown->isMinimized()) ? shown : nullptr;
}

void ScreenshotEditorOutput::renderOverEditor(ScreenshotEditorState& state, OverEditor use)
{
    ScreenshotEditorCopies::endPendingEdits(state);
    const base::Uuid id = state.document().id;
    QPointer<ScreenshotEditorState> target(&state);
    std::weak_ptr<bool> alive = alive_;
    renderFullSize(state.document(),
        [this, alive, target, id, use = std::move(use)](std::expected<QImage, QString> bitmap) {
            if (!alive.lock() || !target) {
                return;
            }
            if (!bitmap) {
                target->setError(bitmap.error());
                return;
            }
            // Printing or sharing from an editor closed meanwhile does nothing.
            if (QWidget* shown = visibleWindow(id)) {
                use(std::move(*bitmap), *shown, target);
            }
        });
}

void ScreenshotEditorOutput::printImage(ScreenshotEditorState& state)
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

void ScreenshotEditorOutput::shareImage(ScreenshotEditorState& state)
{
    const QString title = state.document().title;
    // Runs only in renderOverEditor's reply, which checks first that this output remains.
    renderOverEditor(
        state, [this, title](QImage bitmap, QWidget& shown, QPointer<ScreenshotEditorState> target) {
            ShotSharePicker::Services sharing = services_.sharing;
            sharing.failed = [target](const QString& problem) {
                if (target) {
                    target->setError(problem);
                }
            };
            shareScreenshot(std::move(bitmap), title, shown, *services_.shareFolder, std::move(sharing),
                [target](std::expected<std::filesystem::path, QString> written) {
                    if (!written && target) {
                        target->setError(written.error());
                    }
                });
        });
}

// ---- Quitting

void ScreenshotEditorOutput::finishForQuit(
    std::vector<ScreenshotDocument> documents, std::function<void(std::optional<std::string>)> completion)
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
    waiting->left = documents.size() + 1;
    auto arrived = [waiting](std::optional<std::string> failure) {
        if (failure && !waiting->failure) {
            waiting->failure = std::move(failure);
        }
        if (--waiting->left == 0 && waiting->completion) {
            waiting->completion(std::move(waiting->failure));
        }
    };
    for (const ScreenshotDocument& document : documents) {
        services_.repository.save(document, [arrived](ScreenshotRepository::Result<void> saved) {
            arrived(saved ? std::nullopt : std::optional<std::string>(describe(saved.error())));
        });
    }
    // An edit made just before quitting would otherwise leave its history entry showing the
    // image before it: the recording a save asked for runs now, and so does one for every
    // entry whose image is behind its document. The history image is a convenience, so its
    // failure is logged and never stops the quit.
    ScreenshotHistoryRecorder& history = services_.history;
    for (const ScreenshotDocument& document : documents) {
        const ClipboardEntry* entry = history.historyEntry(ScreenshotHistoryRecorder::historyKey(document));
        const bool behind = entry && entry->screenshot && entry->screenshot->documentID == document.id
            && entry->screenshot->currentRevision != document.revision;
        if (!history.isPending(document.id) && !behind) {
            continue;
        }
        // Recorded afresh below; an encoding made ahead of the settle is not waited for.
        history.cancelPending(document.id);
        ++waiting->left;
        history.record(document, false, [arrived](std::expected<void, QString> recorded) {
            if (!recorded) {
                base::log::error(base::LogCategory::Capture, "The history image at quit failed: {}",
                    recorded.error().toStdString());
            }
            arrived(std::nullopt);
        });
    }
    services_.repository.perform(
        [folder = *services_.shareFolder](ScreenshotRepository&) -> ScreenshotRepository::Result<void> {
            folder.empty();
            return {};
        },
        std::function<void(ScreenshotRepository::Result<void>)>(
            [arrived](ScreenshotRepository::Result<void>) { arrived(std::nullopt); }));
}

// ---- Save As and upload

void ScreenshotEditorOutput::saveAs(ScreenshotEditorState& state, bool project)
{
    ScreenshotEditorCopies::endPendingEdits(state);
    // While the editor exports (or copies) nothing opens: one export per editor.
    exporter_->saveAs(state, project, services_.window(state.document().id));
}

void ScreenshotEditorOutput::upload(ScreenshotEditorState& state, std::optional<QUuid> profileID)
{
    // Without image hosting the editor offers no upload (the workspace's supports() says so).
    if (!services_.uploads) {
        return;
    }
    ScreenshotEditorCopies::endPendingEdits(state);
    const ScreenshotDocument& document = state.document();
    std::optional<base::Uuid> profile;
    if (profileID) {
        profile = base::Uuid::parse(profileID->toString(QUuid::WithoutBraces).toStdString());
    }
    // The key is the document's id, as the tile's and the Quick Panel's controls look it up.
    services_.uploads->startImageUpload(
        imagehosting::ImageUploadSource::document(document, services_.repository.materials().folder()),
        document.id.upperString(), document.title.toStdString(), profile, false);
}

void ScreenshotEditorOutput::upload(ScreenshotEditorState& state, std::optional<QString> profileID)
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

void ScreenshotEditorOutput::upload(const ClipboardEntry& entry, std::optional<base::Uuid> profileID)
{
    if (!services_.uploads) {
        return;
    }
    if (entry.screenshot) {
        const base::Uuid documentID = entry.screenshot->documentID;
        // The open editor's edits, under the document's key, so its upload control follows.
        if (ScreenshotEditorState* open = services_.editor(documentID)) {
            std::optional<QUuid> profile;
            if (profileID) {
                profile = QUuid::fromString(QString::fromStdString(profileID->lowerString()));
            }
            upload(*open, profile);
            return;
        }
        std::weak_ptr<bool> alive = alive_;
        services_.loadDocument(
            documentID, [this, alive, profileID](std::expected<ScreenshotDocument, QString> loaded) {
                if (!alive.lock() || !services_.uploads) {
                    return;
                }
                if (!loaded) {
                    services_.model.setTransientMessage(
                        localized("The full-resolution image is unavailable."));
                    return;
                }
                services_.uploads->startImageUpload(imagehosting::ImageUploadSource::document(
                                                        *loaded, services_.repository.materials().folder()),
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

void ScreenshotEditorOutput::openImageHostingSettings()
{
    if (services_.uploads) {
        services_.uploads->openImageHostingSettings();
    }
}

} // namespace quillarbor
