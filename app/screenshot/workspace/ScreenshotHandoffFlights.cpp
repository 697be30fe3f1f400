#include "app/screenshot/workspace/ScreenshotHandoffFlights.h"

#include "app/model/AppModel.h"
#include "app/screenshot/canvas/ShotCanvasView.h"
#include "app/screenshot/capture/CaptureCoordinator.h"
#include "app/screenshot/capture/CaptureHandoffAnimator.h"
#include "app/screenshot/capture/HandoffGeometry.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/workspace/ScreenshotShelfPort.h"

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <utility>

namespace quillarbor {

ScreenshotHandoffFlights::ScreenshotHandoffFlights(Services services) : services_(std::move(services))
{ }

ScreenshotHandoffFlights::~ScreenshotHandoffFlights()
{
    *alive_ = false;
}

void ScreenshotHandoffFlights::logStage(std::string_view stage) const
{
    if (std::optional<double> started = services_.started()) {
        services_.logStage(stage, *started);
    }
}

void ScreenshotHandoffFlights::flyToShelf(ScreenshotEditorState& state)
{
    ScreenshotShelfPort* shelf = services_.shelf();
    std::optional<std::pair<QRectF, bool>> landing = shelf ? shelf->landingFrame() : std::nullopt;
    if (!landing || !services_.toBottomUp) {
        if (shelf) {
            shelf->revealArrival(true);
        }
        services_.fadeOutLiftedCard();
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
    const QRectF destination = contentFrame(state, services_.toBottomUp(aspectFitRect(output, inset)));
    logStage("flight started");
    std::weak_ptr<bool> alive = alive_;
    services_.handoff.flyToShelf(destination, onTile ? 3 : 6, false, [this, alive] {
        if (!alive.lock()) {
            return;
        }
        logStage("landed");
        if (ScreenshotShelfPort* landed = services_.shelf()) {
            landed->revealArrival(true);
        }
    });
}

ShotCanvasView* ScreenshotHandoffFlights::findCanvasView(QWidget* view)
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

void ScreenshotHandoffFlights::editorPresented(bool presented, bool landsCapture,
    ScreenshotEditorState& state, const std::optional<QUuid>& token, std::function<void()> editorPresented)
{
    // The editors the new one replaces close once the card is down (or the flight is off).
    editorPresented = [this, alive = std::weak_ptr<bool>(alive_), id = state.document().id, presented,
                          then = std::move(editorPresented)] {
        if (alive.lock()) {
            services_.finishReplacement(id, presented);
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
    QWidget* shown = services_.window(state.document().id);
    if (presented && shown) {
        flyToEditor(*shown, state, token, std::move(editorPresented));
        return;
    }
    // No flight: the window (opened see-through for the card) shows, the card fades.
    if (shown) {
        shown->setWindowOpacity(1);
    }
    services_.fadeOutLiftedCard();
    if (editorPresented) {
        editorPresented();
    }
}

void ScreenshotHandoffFlights::flyToEditor(QWidget& window, ScreenshotEditorState& state,
    const std::optional<QUuid>& token, std::function<void()> editorPresented)
{
    QPointer<ShotCanvasView> canvas = findCanvasView(&window);
    if (!services_.toBottomUp) {
        window.setWindowOpacity(1);
        services_.fadeOutLiftedCard();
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
        const QRectF content = contentFrame(state, services_.toBottomUp(onScreen)).intersected(windowFrame);
        if (content.width() >= 2 && content.height() >= 2) {
            target = content;
        }
    }
    const bool reduceMotion = services_.reduceMotion && services_.reduceMotion();
    if (canvas) {
        // The canvas leaves its picture to the card until the card has settled on it.
        const bool hides = services_.handoff.phase() == CaptureHandoffAnimator::Phase::lifted;
        if (std::exchange(canvas->hidesDocument, hides) != hides) {
            canvas->update();
        }
    }
    if (token) {
        services_.capture.fadeOutOverlay(*token, 0.2);
    }
    logStage("flight started");
    std::weak_ptr<bool> alive = alive_;
    QPointer<QWidget> shown(&window);
    services_.handoff.flyToEditor(target, 0, true, reduceMotion ? 0.12 : 0.15,
        [this, alive, shown, canvas, done = std::move(editorPresented)](double duration) mutable {
            if (alive.lock()) {
                didLand(shown, canvas, duration, std::move(done));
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

void ScreenshotHandoffFlights::didLand(QPointer<QWidget> window, QPointer<ShotCanvasView> canvas,
    double duration, std::function<void()> completion)
{
    logStage("landed");
    // The window fades in while the card settles on it; then the canvas draws its picture
    // under the card, the card fades and the capture's follow-up runs.
    struct Landing {
        std::weak_ptr<bool> alive;
        CaptureHandoffAnimator* handoff;
        QPointer<QWidget> window;
        QPointer<ShotCanvasView> canvas;
        std::function<void()> completion;
        base::Scheduler* scheduler;
        base::Scheduler::TimePoint start;
        double duration;
    };
    auto landing = std::make_shared<Landing>(
        Landing { alive_, &services_.handoff, std::move(window), std::move(canvas), std::move(completion),
            &services_.model.scheduler(), services_.model.scheduler().now(), std::max(duration, 0.0) });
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
        if (landing->alive.lock()) {
            CaptureHandoffAnimator& handoff = *landing->handoff;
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

QRectF ScreenshotHandoffFlights::contentFrame(const ScreenshotEditorState& state, const QRectF& shown) const
{
    const ScreenshotDocument& document = state.document();
    const std::optional<QSizeF> lifted = services_.liftedPixels();
    if (!lifted || document.images.size() != 1) {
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
    const double scaleX = lifted->width() / std::max(frame.width(), 1.0);
    const double scaleY = lifted->height() / std::max(frame.height(), 1.0);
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
