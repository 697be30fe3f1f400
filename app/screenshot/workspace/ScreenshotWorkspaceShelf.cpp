// The workspace's side of the shelf: what the follow loop must not hide, the large preview and
// the capture card's flight onto its tile.

#include "app/screenshot/workspace/ScreenshotWorkspace.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/canvas/ShotCanvasView.h"
#include "app/screenshot/capture/CaptureCoordinator.h"
#include "app/screenshot/capture/CaptureHandoffAnimator.h"
#include "app/screenshot/capture/HandoffGeometry.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/document/ShotMaterials.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotEditorWindow.h"
#include "app/screenshot/previews/ScreenshotLargePreview.h"
#include "app/screenshot/previews/ShotDragPayload.h"
#include "app/screenshot/scroll/ScrollCaptureSession.h"
#include "app/ui/EditorWindowLifecycle.h"
#include "app/ui/WindowPresentation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace quillarbor {

std::set<base::Uuid> ScreenshotWorkspace::protectedPreviewIDs() const
{
    std::set<base::Uuid> ids = openEditorIDs();
    if (largePreview_ && largePreview_->panel().isVisible()) {
        ids.insert(largePreview_->documentID);
    }
    // A tile never goes while its export or upload runs: its controls show the progress.
    for (const base::Uuid& id : overlayOrder_) {
        const ScreenshotEditorState* state = editor(id);
        if ((state && state->isExporting()) || isUploading(id)) {
            ids.insert(id);
        }
    }
    return ids;
}

void ScreenshotWorkspace::followShelf()
{
    follower_->follow();
}

void ScreenshotWorkspace::followActiveScreen()
{
    follower_->followActiveScreen();
}

bool ScreenshotWorkspace::previewsSuspended() const
{
    return follower_->holdsCountdowns();
}

void ScreenshotWorkspace::observeQuickPanelVisibility()
{
    connect(&model_, &AppModel::quickPanelVisibleChanged, this,
        [this] { follower_->quickPanelVisibilityChanged(model_.isQuickPanelVisible()); });
}

// ---- The tray's commands

void ScreenshotWorkspace::restoreRecentPreview()
{
    if (recentIDs().empty()) {
        return;
    }
    if (ScreenshotEditorState* state = editor(recentIDs().front())) {
        // Shown on the shelf with the stack unfolded: the docked tiles come back with it.
        presentPreview(*state);
    }
}

void ScreenshotWorkspace::showRecentScreenshots()
{
    if (shelf_) {
        shelf_->setCollapsed(false);
    }
}

// ---- The large preview

void ScreenshotWorkspace::showLargePreview(ScreenshotEditorState& state)
{
    const base::Uuid id = state.document().id;
    if (largePreview_) {
        std::unique_ptr<ScreenshotLargePreviewController> previous = std::move(largePreview_);
        const bool toggled = previous->documentID == id && previous->panel().isVisible();
        previous->restoresFocus = toggled;
        if (!toggled) {
            // Replaced, not dismissed: the new preview keeps the keyboard.
            previous->onClose = nullptr;
        }
        previous->panel().close();
        if (toggled) {
            return;
        }
    }
    auto materials = std::make_shared<const ShotMaterials>(repository_->materials());
    ScreenshotLargePreviewController::Environment environment {
        .mainThread = &model_.mainThread(),
        .background = services_.background,
        .render = [materials](const ScreenshotDocument& document,
                      std::stop_token stop) -> std::expected<QImage, QString> {
            ShotRenderOptions options;
            options.materials = materials.get();
            options.stopToken = stop;
            auto image = renderScreenshotDocument(document, std::nullopt, true, options);
            if (!image) {
                return std::unexpected(localizedText("The screenshot could not be rendered."));
            }
            return *image;
        },
    };
    largePreview_ = std::make_unique<ScreenshotLargePreviewController>(state, *this, std::move(environment));
    QPointer<ScreenshotWorkspace> self(this);
    largePreview_->onClose = [self, id] {
        if (self) {
            self->returnFocusToPreview(id);
        }
    };
    QScreen* screen = shelf_ ? shelf_->panelScreen() : nullptr;
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    largePreview_->present(screen ? std::optional(screen->availableGeometry()) : std::nullopt,
        screen ? screen->devicePixelRatio() : 1.0);
}

void ScreenshotWorkspace::returnFocusToPreview(const base::Uuid& id)
{
    if (!shelf_ || capture_.isCapturing() || std::ranges::find(overlayOrder_, id) == overlayOrder_.end()) {
        return;
    }
    shelf_->focusTile(id);
}

// ---- The export drag of an editor's image

ShotImageDragView* ScreenshotWorkspace::exportDragView(const base::Uuid& id) const
{
    return exportDrags_->view(id);
}

// ---- The capture card's flights

QRectF ScreenshotWorkspace::handoffContentFrame(const ScreenshotEditorState& state, const QRectF& shown) const
{
    return receiver_->flights().contentFrame(state, shown);
}

ShotCanvasView* ScreenshotWorkspace::findCanvasView(QWidget* view)
{
    return ScreenshotHandoffFlights::findCanvasView(view);
}

} // namespace quillarbor
