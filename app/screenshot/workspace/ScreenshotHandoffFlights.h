#pragma once

#ifndef Q_MOC_RUN
#include "base/Uuid.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#endif

#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QUuid>

class QWidget;

namespace quillarbor {

class AppModel;
class CaptureCoordinator;
class CaptureHandoffAnimator;
class ScreenshotEditorState;
class ScreenshotShelfPort;
class ShotCanvasView;

// The lifted capture card's flights: onto the arriving tile (or the count bar), or into the
// editor's canvas, landing on the captured pixels themselves rather than the frame around them.
// Without a landing place the card fades and the tile or window shows at once. Main thread.
class ScreenshotHandoffFlights {
public:
    struct Services {
        AppModel& model;
        CaptureCoordinator& capture;
        CaptureHandoffAnimator& handoff;
        // The shelf's places (top-left space) as the card's bottom-up points; without it no
        // card flies.
        std::function<QRectF(const QRectF&)> toBottomUp;
        // The desktop's reduced-motion preference: the card settles into an editor sooner.
        std::function<bool()> reduceMotion;
        std::function<ScreenshotShelfPort*()> shelf;
        std::function<QWidget*(const base::Uuid&)> window;
        std::function<void()> fadeOutLiftedCard;
        // When the hand-off started (uptime seconds), for the capture log's stages.
        std::function<std::optional<double>()> started;
        std::function<void(std::string_view stage, double since)> logStage;
        // The pixel size of the lifted card's image; none without a card.
        std::function<std::optional<QSizeF>()> liftedPixels;
        // The new editor's window has been shown (or failed to be): the editors it replaces close.
        std::function<void(const base::Uuid& id, bool presented)> finishReplacement;
    };

    explicit ScreenshotHandoffFlights(Services services);
    ~ScreenshotHandoffFlights();
    ScreenshotHandoffFlights(const ScreenshotHandoffFlights&) = delete;
    ScreenshotHandoffFlights& operator=(const ScreenshotHandoffFlights&) = delete;

    // The lifted card flies onto the arriving tile (or the count bar).
    void flyToShelf(ScreenshotEditorState& state);
    // The editor asked for by a capture has been presented, or failed to be: the lifted card
    // flies onto its canvas's picture, or fades and the window shows at once. `editorPresented`
    // runs once the card has landed (at once without a flight).
    void editorPresented(bool presented, bool landsCapture, ScreenshotEditorState& state,
        const std::optional<QUuid>& token, std::function<void()> editorPresented);
    // Where, inside `shown` (a rectangle showing the state's whole output, bottom-up), the
    // captured pixels themselves are drawn; `shown` itself when that cannot be told.
    QRectF contentFrame(const ScreenshotEditorState& state, const QRectF& shown) const;
    // The first canvas among a view and its child views, depth first in their order.
    static ShotCanvasView* findCanvasView(QWidget* view);

private:
    void flyToEditor(QWidget& window, ScreenshotEditorState& state, const std::optional<QUuid>& token,
        std::function<void()> editorPresented);
    void didLand(QPointer<QWidget> window, QPointer<ShotCanvasView> canvas, double duration,
        std::function<void()> completion);
    void logStage(std::string_view stage) const;

    Services services_;
    // Replies of work handed elsewhere check it: none reaches flights that are gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
