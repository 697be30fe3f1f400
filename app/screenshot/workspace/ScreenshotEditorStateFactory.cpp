#include "app/screenshot/workspace/ScreenshotEditorStateFactory.h"

#include "app/model/AppModel.h"
#include "app/screenshot/canvas/ScreenshotImagePasteQueue.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/editor/view/ScreenshotWorkspaceOperations.h"
#include "app/screenshot/workspace/ScreenshotHistoryRecorder.h"
#include "app/screenshot/workspace/ScreenshotPresetStore.h"

#include <QPointer>

#include <utility>

namespace quillarbor {

ScreenshotEditorStateFactory::ScreenshotEditorStateFactory(Services services) : services_(std::move(services))
{ }

ScreenshotEditorStateFactory::~ScreenshotEditorStateFactory()
{
    *alive_ = false;
}

std::unique_ptr<ScreenshotEditorState> ScreenshotEditorStateFactory::make(ScreenshotDocument document) const
{
    auto state = std::make_unique<ScreenshotEditorState>(std::move(document), services_.editing);
    ScreenshotEditorState* raw = state.get();
    QPointer<ScreenshotEditorState> weakState(raw);
    std::weak_ptr<bool> alive = alive_;
    const Services* services = &services_;

    raw->saveDocument = [alive, services](std::shared_ptr<const ScreenshotDocument> saved,
                            ScreenshotEditorState::Completion done) {
        if (!alive.lock()) {
            return;
        }
        ScreenshotHistoryRecorder::SavedDocument noted { saved->id, saved->historyEntryID, saved->revision,
            saved->title };
        services->repository.save(std::move(saved),
            [alive, services, noted = std::move(noted), done = std::move(done)](
                ScreenshotRepository::Result<void> result) {
                if (!result) {
                    if (done) {
                        done(std::unexpected(QString::fromStdString(describe(result.error()))));
                    }
                    return;
                }
                if (alive.lock()) {
                    services->history.noteSaved(noted);
                }
                if (done) {
                    done({});
                }
            });
    };
    raw->didSave = [alive, services](const ScreenshotDocument& saved, const QImage& output,
                       ScreenshotEditorState::Completion done) {
        if (alive.lock()) {
            // The editor's finished image of this revision, when it made one, is the history's.
            services->history.recordAfterSave(saved, output);
        }
        // The editor does not wait for the history: its image follows on its own.
        if (done) {
            done({});
        }
    };
    raw->onCopy = [alive, services, weakState] {
        if (alive.lock() && weakState) {
            services->operations.copy(*weakState);
        }
    };
    raw->onCopyRecognizedText = [alive, services](const QString& text) {
        if (!alive.lock() || text.isEmpty()) {
            return false;
        }
        return services->model.copyText(text.toStdString(), services->model.pasteboard());
    };
    raw->onExport = [alive, services, weakState] {
        if (alive.lock() && weakState) {
            services->operations.saveAs(*weakState, false);
        }
    };
    raw->onUpload = [alive, services, weakState] {
        if (alive.lock() && weakState) {
            services->operations.upload(*weakState, std::optional<QUuid>());
        }
    };
    raw->onPasteImages = [alive, services, weakState] {
        if (alive.lock() && weakState) {
            services->pasteImages(*weakState);
        }
    };
    raw->imagePasteQueue = std::make_shared<ScreenshotImagePasteQueue>(services_.model.mainThread());
    // Built-in presets now, the user's as soon as the file is read, and every change after.
    services_.presets.attach(*raw);
    return state;
}

} // namespace quillarbor
