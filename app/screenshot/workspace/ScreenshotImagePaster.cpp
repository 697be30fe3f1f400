#include "app/screenshot/workspace/ScreenshotImagePaster.h"

#include "app/localization/LocalizedText.h"
#include "app/model/AppModel.h"
#include "app/screenshot/canvas/ScreenshotImagePasteQueue.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotEditorWindow.h"
#include "base/SerialQueue.h"

#include <utility>

namespace quillarbor {

ScreenshotImagePaster::ScreenshotImagePaster(Services services) : services_(std::move(services))
{ }

ScreenshotImagePaster::~ScreenshotImagePaster()
{
    *alive_ = false;
}

bool ScreenshotImagePaster::takesPaste(const base::Uuid& id, const QWidget* expected) const
{
    auto* shown = qobject_cast<ScreenshotEditorWindow*>(services_.window(id));
    if (!shown || (expected && shown != expected) || !services_.isEditorOpen(id)) {
        return false;
    }
    if (shown->hasDialogOpen()) {
        return false;
    }
    return shown->allowsImagePaste && shown->allowsImagePaste();
}

void ScreenshotImagePaster::paste(ScreenshotEditorState& into)
{
    const base::Uuid id = into.document().id;
    // An editor that cannot take a paste now (closed, a dialog over it, a crop being chosen)
    // leaves the command without a word.
    if (!takesPaste(id, nullptr)) {
        return;
    }
    auto snapshot = ScreenshotImagePasteboard::snapshot(services_.model.pasteboard());
    if (!snapshot) {
        into.setError(QString::fromStdString(snapshot.error().localizedDescription()));
        return;
    }
    if (snapshot->items.empty()) {
        into.setError(localizedText("The clipboard does not contain an image."));
        return;
    }
    if (into.document().images.size() + snapshot->items.size() > ScreenshotImagePasteboard::maximumItems) {
        into.setError(QString::fromStdString(localizedDescription(ShotError::tooLarge)));
        return;
    }
    if (into.finishInlineEditing) {
        into.finishInlineEditing();
    }
    if (!into.imagePasteQueue) {
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    QPointer<ScreenshotEditorState> target(&into);
    QPointer<QWidget> shown(services_.window(id));
    auto held = std::make_shared<ScreenshotImagePasteboard::Snapshot>(std::move(*snapshot));
    into.imagePasteQueue->enqueue([this, alive, target, shown, held](
                                      std::stop_token stop, ScreenshotImagePasteQueue::Finished finished) {
        if (!alive.lock()) {
            finished();
            return;
        }
        run(target, shown, held, std::move(stop), std::move(finished));
    });
}

void ScreenshotImagePaster::run(QPointer<ScreenshotEditorState> target, QPointer<QWidget> shown,
    std::shared_ptr<ScreenshotImagePasteboard::Snapshot> snapshot, std::stop_token stop,
    std::function<void()> finished)
{
    if (!target || !shown) {
        finished();
        return;
    }
    // Another paste may have filled the document meanwhile.
    if (target->document().images.size() + snapshot->items.size() > ScreenshotImagePasteboard::maximumItems) {
        target->setError(QString::fromStdString(localizedDescription(ShotError::tooLarge)));
        finished();
        return;
    }
    if (!worker_) {
        worker_ = std::make_unique<base::SerialQueue>("com.quillarbor.image-paste");
    }
    std::weak_ptr<bool> alive = alive_;
    const base::Uuid id = target->document().id;
    ScreenshotImagePasteboard::ImportContext context { .repository = services_.repository,
        .worker = *worker_,
        .mainThread = services_.model.mainThread(),
        .isNamed
        = [this, alive](const std::string& sha256) { return alive.lock() && services_.isNamed(sha256); } };
    ScreenshotImagePasteboard::importImages(std::move(*snapshot), std::move(context), stop,
        [this, alive, target, shown, id, stop, finished = std::move(finished)](
            ScreenshotImagePasteboard::Result<std::vector<ShotImage>> imported) {
            // Every end of the job frees the queue for the next paste.
            struct Finish {
                const std::function<void()>& finished;
                ~Finish() { finished(); }
            } finish { finished };
            if (!alive.lock() || !target) {
                return;
            }
            if (!imported) {
                if (!imported.error().cancelled && !stop.stop_requested()) {
                    target->setError(QString::fromStdString(imported.error().localizedDescription()));
                }
                return;
            }
            if (stop.stop_requested()) {
                return;
            }
            // Closed, or its document now shown in another window: the paste has nowhere to go.
            if (!services_.isEditorOpen(id) || !shown || services_.window(id) != shown.data()) {
                return;
            }
            if (!takesPaste(id, shown.data())) {
                target->setError(QString::fromStdString(
                    ScreenshotImagePasteboard::Error::interrupted().localizedDescription()));
                return;
            }
            if (target->finishInlineEditing) {
                target->finishInlineEditing();
            }
            target->insertImages(std::move(*imported));
        });
}

} // namespace quillarbor
