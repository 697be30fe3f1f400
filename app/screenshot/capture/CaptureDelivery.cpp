#include "app/screenshot/capture/CaptureDelivery.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/capture/CaptureComposition.h"
#include "app/screenshot/capture/CaptureSession.h"
#include "app/screenshot/capture/CaptureSnapshots.h"
#include "app/screenshot/capture/CaptureWindowPicker.h"
#include "app/screenshot/capture/SelectionGeometry.h"
#include "app/screenshot/capture/WindowImageTreatments.h"

#include <QPainter>

#include <vector>

namespace quillarbor {

CaptureDelivery::CaptureDelivery(Services services, Session session, Hooks hooks)
    : services_(std::move(services)), owner_(session), hooks_(std::move(hooks))
{ }

CaptureDelivery::Source CaptureDelivery::chooseSource(const QImage& frozen, bool windowMode) const
{
    Source source;
    if (services_.windows.grabsSelectedWindow(windowMode)) {
        source.windowID = services_.windows.selectedID();
        return source;
    }
    const std::optional<QImage> transientImage = services_.windows.selectedTransientImage();
    if (windowMode && (transientImage || services_.windows.preservesTransientWindows())) {
        source.kept = transientImage ? *transientImage : frozen;
    } else if (owner_.options.freezesScreen) {
        source.kept = frozen;
    }
    return source;
}

void CaptureDelivery::start(const Request& request, const Source& source, const QImage& frozen)
{
    if (source.windowID) {
        services_.session.schedule(
            base::Scheduler::Duration(0), [this, windowID = *source.windowID, fallback = frozen, request] {
                runWindowCapture(windowID, fallback, request);
            });
        return;
    }
    if (!source.kept) {
        // The panels are unmapped; the screen beneath gets a moment to repaint.
        services_.session.schedule(liveGrabSettle,
            [this, fallback = frozen, request] { runRegionCapture(request.selection, fallback, request); });
        return;
    }
    deliver(*source.kept, request);
}

std::expected<QImage, CaptureError> CaptureDelivery::captureRegion(const QRectF& requested)
{
    std::vector<platform::DisplayInfo> touched;
    double scale = 1;
    for (const platform::DisplayInfo& display : services_.screens.displays()) {
        if (display.frame.intersects(requested)) {
            if (touched.empty() || display.scale > scale) {
                scale = display.scale;
            }
            touched.push_back(display);
        }
    }
    const QRectF rect = alignToPixels(requested, scale);
    auto image = makeRenderImage(rect.width() * scale, rect.height() * scale);
    if (!image) {
        return image;
    }
    if (touched.empty()) {
        return image;
    }
    const CaptureOptions& options = owner_.options;
    platform::ContentFilter base;
    if (options.hideApplicationWindows) {
        base.excludedProcesses = { services_.ownProcessID };
    }
    base.hidesDesktopIcons = options.hideDesktopIcons;
    base.excludedWindows = services_.presenter.windowIDs();
    QPainter painter;
    for (const platform::DisplayInfo& display : touched) {
        const QRectF piece = rect.intersected(display.frame);
        platform::ScreenGrabOptions grab;
        grab.width = static_cast<std::int64_t>(piece.width() * scale);
        grab.height = static_cast<std::int64_t>(piece.height() * scale);
        grab.sourceRect = pieceSourceRect(piece, display.frame);
        grab.showsCursor = options.showsCursor;
        platform::ContentFilter filter = base;
        filter.displayID = display.displayID;
        auto pieceImage = services_.grabber.grab(filter, grab);
        if (!pieceImage) {
            return std::unexpected(pieceImage.error() == platform::GrabError::noDisplay
                    ? CaptureError::interrupted
                    : CaptureError::renderFailed);
        }
        if (touched.size() == 1) {
            return *pieceImage;
        }
        if (!painter.isActive()) {
            painter.begin(&*image);
        }
        painter.drawImage(piecePlacement(piece, rect, scale), *pieceImage);
    }
    painter.end();
    return image;
}

void CaptureDelivery::runWindowCapture(std::uint32_t windowID, QImage fallback, Request request)
{
    if (!services_.session.isCurrent(request.sessionID)) {
        return;
    }
    const CaptureOptions& options = owner_.options;
    platform::ScreenGrabOptions grab;
    grab.showsCursor = options.showsCursor;
    grab.ignoresShadows = !options.includesShadow;
    grab.includesChildWindows = true;
    auto image = services_.grabber.grab(platform::ContentFilter::window(windowID), grab);
    const bool stillThere = services_.windows.isWindowOnScreen(windowID);
    if (!image) {
        if (stillThere) {
            hooks_.fail(CaptureError::grabFailed, platform::grabErrorMessage(image.error()));
        } else {
            deliver(fallback, request);
        }
        return;
    }
    QImage treated = *image;
    if (options.includesShadow) {
        treated = softenWindowShadow(std::move(treated), request.screen.scale);
    } else if (options.outlinesWindow) {
        treated = outlineWindowEdges(std::move(treated), request.screen.scale);
    }
    deliver(stillThere ? treated : fallback, request);
}

void CaptureDelivery::runRegionCapture(QRectF rect, QImage fallback, Request request)
{
    if (!services_.session.isCurrent(request.sessionID)) {
        return;
    }
    auto image = captureRegion(rect);
    if (!image) {
        hooks_.fail(image.error(), captureErrorMessage(image.error()));
        return;
    }
    deliver(hooks_.keepsFrozenScreen() ? fallback : *image, request);
}

void CaptureDelivery::deliver(const QImage& image, const Request& request)
{
    if (!services_.session.isCurrent(request.sessionID)) {
        return;
    }
    if (!request.handOff) {
        hooks_.endSession();
    } else {
        const QRectF rect = request.selection;
        const QUuid sessionID = request.sessionID;
        services_.session.schedule(
            indicatorDelay, [this, rect, sessionID] { schedulePreparationIndicator(rect, sessionID); },
            &preparationTask_);
    }
    CaptureResult result;
    result.image = image;
    result.displayFrame = request.screen.frame;
    result.target = request.target;
    if (request.handOff) {
        result.sessionID = request.sessionID;
    }
    result.actions = request.actions;
    if (owner_.onCapture) {
        owner_.onCapture(result);
    }
}

void CaptureDelivery::schedulePreparationIndicator(QRectF rect, QUuid sessionID)
{
    preparationTask_ = 0;
    if (!services_.session.isCurrent(sessionID) || !owner_.isFinishing) {
        return;
    }
    auto show = [this, rect] {
        preparationTask_ = 0;
        hooks_.showStatus(localizedText("Preparing image\u2026"));
        std::optional<platform::DisplayInfo> screen;
        for (const platform::DisplayInfo& display : services_.screens.displays()) {
            if (display.frame.intersects(rect)) {
                screen = display;
                break;
            }
        }
        if (!screen) {
            screen = owner_.activeScreen;
        }
        if (!screen) {
            return;
        }
        services_.presenter.showPreparationIndicator(rect, *screen, !services_.reduceMotion());
        services_.session.registerEscapeHotKey();
    };
    if (owner_.showsCommittedCapture()) {
        services_.session.schedule(
            indicatorExtension,
            [this, sessionID, show] {
                if (services_.session.isCurrent(sessionID) && owner_.isFinishing) {
                    show();
                }
            },
            &preparationTask_);
        return;
    }
    show();
}

void CaptureDelivery::fadeOut(const QUuid& sessionID, double duration)
{
    if (!services_.session.isCurrent(sessionID) || !owner_.isFinishing) {
        return;
    }
    services_.session.cancel(preparationTask_);
    services_.presenter.closeControl();
    services_.presenter.fadeOverlays(services_.reduceMotion() ? 0 : duration);
}

void CaptureDelivery::deliverAllDisplays(const CaptureSnapshots& snapshots)
{
    std::vector<CaptureResult> results;
    for (const auto& [frame, image] : snapshots.framed(services_.screens.displays())) {
        CaptureResult result;
        result.image = image;
        result.displayFrame = frame;
        results.push_back(result);
    }
    hooks_.endSession();
    for (const CaptureResult& result : results) {
        if (owner_.onCapture) {
            owner_.onCapture(result);
        }
    }
}

} // namespace quillarbor
