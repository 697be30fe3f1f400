#include "app/screenshot/workspace/ScreenshotExportDrags.h"

#include "app/screenshot/document/ShotMaterials.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/previews/ShotDragPayload.h"
#include "app/ui/WindowPresentation.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace quillarbor {

ScreenshotExportDrags::ScreenshotExportDrags(Services services) : services_(std::move(services))
{ }

ScreenshotExportDrags::~ScreenshotExportDrags()
{
    *alive_ = false;
}

ShotImageDragView* ScreenshotExportDrags::view(const base::Uuid& id) const
{
    auto found = drags_.find(id);
    return found == drags_.end() ? nullptr : found->second.get();
}

void ScreenshotExportDrags::make(ScreenshotEditorState& state)
{
    const base::Uuid id = state.document().id;
    if (!services_.environment || drags_.contains(id)) {
        return;
    }
    if (!services_.environment->render) {
        services_.environment->render
            = shotDocumentPngRenderer(std::make_shared<const ShotMaterials>(services_.materials));
    }
    auto view = std::make_unique<ShotImageDragView>(*services_.environment);
    view->setExportOnly(true);
    view->setEmbedded(true);
    view->setImage(state.preview());
    view->update(state.document());
    std::weak_ptr<bool> alive = alive_;
    view->onExportBegan = [this, alive, id] {
        // Posted: it runs inside the drag's own event loop, once the drag holds the pointer.
        // Hiding the window the drag started from before that would end the drag at once.
        QTimer::singleShot(0, [this, alive, id] {
            if (alive.lock()) {
                hideForDrag(id);
            }
        });
    };
    view->onExportCancelled = [this, alive, id] {
        if (alive.lock()) {
            cancelled(id);
        }
    };
    view->onExportAccepted = [this, alive, id] {
        if (alive.lock()) {
            accepted(id);
        }
    };
    drags_[id] = std::move(view);
}

void ScreenshotExportDrags::hideForDrag(const base::Uuid& id)
{
    ShotImageDragView* drag = view(id);
    QWidget* shown = services_.window(id);
    // A drag that already ended (it ran without an event loop) leaves the window as it is.
    if (!drag || !drag->isDraggingImage() || !shown) {
        return;
    }
    if (services_.cancelPresentation) {
        services_.cancelPresentation(shown);
    }
    shown->setWindowOpacity(0);
    shown->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    shown->hide();
}

void ScreenshotExportDrags::cancelled(const base::Uuid& id)
{
    QWidget* shown = services_.window(id);
    if (!shown || !services_.isEditorOpen(id)) {
        return;
    }
    shown->setWindowOpacity(1);
    shown->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    shown->show();
    shown->raise();
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
        shown->activateWindow();
    }
}

void ScreenshotExportDrags::accepted(const base::Uuid& id)
{
    std::optional<QPoint> drop;
    if (services_.taken(id)) {
        if (ShotImageDragView* drag = view(id)) {
            drop = drag->dropPoint();
        }
    }
    // The application that took the image becomes the active one; the hidden window closes
    // after that, so the activation does not fall back to this application's next window.
    std::weak_ptr<bool> alive = alive_;
    WindowPresentation::instance().yieldActivation(drop, 0, [this, alive, id] {
        if (alive.lock()) {
            closeWindowIfHidden(id);
        }
    });
}

void ScreenshotExportDrags::closeWindowIfHidden(const base::Uuid& id)
{
    QWidget* shown = services_.window(id);
    // Shown again meanwhile (the drag was cancelled after all): it stays open.
    if (!shown || shown->isVisible()) {
        return;
    }
    if (services_.cancelPresentation) {
        services_.cancelPresentation(shown);
    }
    services_.closeWindow(id, *shown);
}

} // namespace quillarbor
