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
    std::set<base::Uuid> ids = openEditorIDs_;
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
    if (recentIDs_.empty()) {
        return;
    }
    if (ScreenshotEditorState* state = editor(recentIDs_.front())) {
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

// ---- The flight onto the shelf

void ScreenshotWorkspace::flyHandoffToShelf(ScreenshotEditorState& state)
{
    std::optional<std::pair<QRectF, bool>> landing = shelf_ ? shelf_->landingFrame() : std::nullopt;
    if (!landing || !services_.toBottomUp) {
        if (shelf_) {
            shelf_->revealArrival(true);
        }
        fadeOutLiftedCard();
        return;
    }
    const ScreenshotDocument& document = state.document();
    QSizeF output = document.outputSize();
    if (document.quarterTurns % 2 != 0) {
        output.transpose();
    }
    const auto [frame, onTile] = *landing;
    const QRectF inset = frame.adjusted(onTile ? 4 : 8, 4, onTile ? -4 : -8, -4);
    // The shelf is placed in Qt's top-left space; the card flies in bottom-up points.
    const QRectF destination = handoffContentFrame(state, services_.toBottomUp(aspectFitRect(output, inset)));
    if (handoffStarted_) {
        logHandoffStage("flight started", *handoffStarted_);
    }
    QPointer<ScreenshotWorkspace> self(this);
    handoff_.flyToShelf(destination, onTile ? 3 : 6, false, [self] {
        if (!self) {
            return;
        }
        if (self->handoffStarted_) {
            self->logHandoffStage("landed", *self->handoffStarted_);
        }
        if (self->shelf_) {
            self->shelf_->revealArrival(true);
        }
    });
}

// ---- The flight into the editor

ShotCanvasView* ScreenshotWorkspace::findCanvasView(QWidget* view)
{
    if (view == nullptr) {
        return nullptr;
    }
    if (auto* canvas = qobject_cast<ShotCanvasView*>(view)) {
        return canvas;
    }
    for (QObject* child : view->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow()) {
            continue;
        }
        if (ShotCanvasView* found = findCanvasView(widget)) {
            return found;
        }
    }
    return nullptr;
}

void ScreenshotWorkspace::handoffEditorPresented(bool presented, bool landsCapture,
    ScreenshotEditorState& state, const std::optional<QUuid>& token, std::function<void()> editorPresented)
{
    // The editors the new one replaces close once the card is down (or the flight is off).
    editorPresented = [self = QPointer<ScreenshotWorkspace>(this), id = state.document().id, presented,
                          then = std::move(editorPresented)] {
        if (self) {
            self->finishPendingReplacement(id, presented);
        }
        if (then) {
            then();
        }
    };
    if (!landsCapture) {
        if (editorPresented) {
            editorPresented();
        }
        return;
    }
    QWidget* shown = window(state.document().id);
    if (presented && shown) {
        flyHandoffToEditor(*shown, state, token, std::move(editorPresented));
        return;
    }
    // No flight: the window (opened see-through for the card) shows, the card fades.
    if (shown) {
        shown->setWindowOpacity(1);
    }
    fadeOutLiftedCard();
    if (editorPresented) {
        editorPresented();
    }
}

void ScreenshotWorkspace::flyHandoffToEditor(QWidget& window, ScreenshotEditorState& state,
    const std::optional<QUuid>& token, std::function<void()> editorPresented)
{
    QPointer<ShotCanvasView> canvas = findCanvasView(&window);
    if (!services_.toBottomUp) {
        window.setWindowOpacity(1);
        fadeOutLiftedCard();
        if (editorPresented) {
            editorPresented();
        }
        return;
    }
    // The card lands on the captured pixels as the canvas draws them, inside the window; a
    // picture scrolled all but out of the window takes the whole window instead.
    const QRectF windowFrame = services_.toBottomUp(QRectF(window.frameGeometry()));
    QRectF target = windowFrame;
    if (canvas && canvas->state() == &state && canvas->window() == &window) {
        const QRectF document = canvas->documentRect();
        const QRectF onScreen(canvas->mapToGlobal(document.topLeft()), document.size());
        const QRectF content
            = handoffContentFrame(state, services_.toBottomUp(onScreen)).intersected(windowFrame);
        if (content.width() >= 2 && content.height() >= 2) {
            target = content;
        }
    }
    const bool reduceMotion = services_.reduceMotion && services_.reduceMotion();
    if (canvas) {
        // The canvas leaves its picture to the card until the card has settled on it.
        const bool hides = handoff_.phase() == CaptureHandoffAnimator::Phase::lifted;
        if (std::exchange(canvas->hidesDocument, hides) != hides) {
            canvas->update();
        }
    }
    if (token) {
        capture_.fadeOutOverlay(*token, 0.2);
    }
    if (handoffStarted_) {
        logHandoffStage("flight started", *handoffStarted_);
    }
    QPointer<ScreenshotWorkspace> self(this);
    QPointer<QWidget> shown(&window);
    handoff_.flyToEditor(target, 0, true, reduceMotion ? 0.12 : 0.15,
        [self, shown, canvas, done = std::move(editorPresented)](double duration) mutable {
            if (self) {
                self->handoffDidLand(shown, canvas, duration, std::move(done));
                return;
            }
            if (canvas) {
                canvas->hidesDocument = false;
                canvas->update();
            }
            if (done) {
                done();
            }
        });
}

void ScreenshotWorkspace::handoffDidLand(QPointer<QWidget> window, QPointer<ShotCanvasView> canvas,
    double duration, std::function<void()> completion)
{
    if (handoffStarted_) {
        logHandoffStage("landed", *handoffStarted_);
    }
    // The window fades in while the card settles on it; then the canvas draws its picture
    // under the card, the card fades and the capture's follow-up runs.
    struct Landing {
        QPointer<ScreenshotWorkspace> workspace;
        QPointer<QWidget> window;
        QPointer<ShotCanvasView> canvas;
        std::function<void()> completion;
        base::Scheduler* scheduler;
        base::Scheduler::TimePoint start;
        double duration;
    };
    auto landing = std::make_shared<Landing>(Landing { this, std::move(window), std::move(canvas),
        std::move(completion), &model_.scheduler(), model_.scheduler().now(), std::max(duration, 0.0) });
    auto step = std::make_shared<std::function<void()>>();
    *step = [landing, weakStep = std::weak_ptr<std::function<void()>>(step)] {
        const double elapsed
            = std::chrono::duration<double>(landing->scheduler->now() - landing->start).count();
        const double t = landing->duration > 0.0 ? std::clamp(elapsed / landing->duration, 0.0, 1.0) : 1.0;
        if (landing->window) {
            // Ease-out.
            landing->window->setWindowOpacity(1.0 - (1.0 - t) * (1.0 - t));
        }
        if (t < 1.0) {
            if (auto next = weakStep.lock()) {
                landing->scheduler->schedule(base::Scheduler::Duration(16), [next] { (*next)(); });
            }
            return;
        }
        if (landing->canvas) {
            if (std::exchange(landing->canvas->hidesDocument, false)) {
                landing->canvas->update();
            }
        }
        if (landing->workspace) {
            CaptureHandoffAnimator& handoff = landing->workspace->handoff_;
            if (handoff.hasCard() && handoff.phase() == CaptureHandoffAnimator::Phase::settling) {
                handoff.fadeOut(0);
            }
        }
        if (landing->completion) {
            std::exchange(landing->completion, {})();
        }
    };
    (*step)();
}

QRectF ScreenshotWorkspace::handoffContentFrame(const ScreenshotEditorState& state, const QRectF& shown) const
{
    const ScreenshotDocument& document = state.document();
    if (!handoffLiftedPixels_ || document.images.size() != 1) {
        return shown;
    }
    const ShotImage& image = document.images.front();
    const QRectF crop = document.crop.value_or(QRectF(QPointF(0, 0), document.canvasSize));
    if (crop.width() <= 0 || crop.height() <= 0) {
        return shown;
    }
    // Only the editor's decoded bitmap: reading the file here would block the main thread.
    auto bitmap = state.canvasImages().find(image.id);
    if (bitmap == state.canvasImages().end() || bitmap->second.isNull()) {
        return shown;
    }
    const QRectF frame = image.frame;
    const double scaleX = handoffLiftedPixels_->width() / std::max(frame.width(), 1.0);
    const double scaleY = handoffLiftedPixels_->height() / std::max(frame.height(), 1.0);
    const QImage& pixels = bitmap->second;
    const QRectF unit = handoffContentUnitRect(pixels, scaleX * pixels.width(), scaleY * pixels.height());
    const double x = (frame.left() + unit.left() * frame.width() - crop.left()) / crop.width();
    const double y = (frame.top() + unit.top() * frame.height() - crop.top()) / crop.height();
    const double width = unit.width() * frame.width() / crop.width();
    const double height = unit.height() * frame.height() / crop.height();
    return QRectF(shown.left() + x * shown.width(), shown.top() + (1 - (y + height)) * shown.height(),
        width * shown.width(), height * shown.height());
}

} // namespace quillarbor
