#include "app/screenshot/capture/CaptureCoordinator.h"

#include "app/localization/Localization.h"
#include "app/localization/LocalizedText.h"
#include "app/screenshot/capture/CaptureComposition.h"
#include "app/screenshot/capture/CapturePlacement.h"
#include "app/screenshot/capture/CaptureTypes.h"
#include "app/screenshot/capture/SelectionGeometry.h"
#include "base/Log.h"
#include "base/Settings.h"

#include <cmath>

namespace quillarbor {

CaptureCoordinator::CaptureCoordinator(Services services)
    : services_(services), screens_(services.screens),
      session_(services.scheduler, services.hotKeys, services.presenter, [this] { endSession(); }),
      snapshots_(services.grabber), selection_([this] { Q_EMIT changed(); }),
      windows_(services.windows, services.grabber, session_,
          { .changed = [this] { Q_EMIT changed(); }, .refresh = [this] { refreshOverlays(); } }),
      textBlocks_(services.textDetector, services.mainThread),
      delivery_({ .screens = services.screens,
                    .grabber = services.grabber,
                    .presenter = services.presenter,
                    .session = session_,
                    .windows = windows_,
                    .ownProcessID = services.ownProcessID,
                    .reduceMotion = services.reduceMotion },
          { .options = options_,
              .isFinishing = isFinishing_,
              .activeScreen = screens_.active(),
              .onCapture = onCapture,
              .showsCommittedCapture = showsCommittedCapture },
          { .endSession = [this] { endSession(); },
              .fail = [this](CaptureError error, const QString& detail) { reportFailure(error, detail); },
              .keepsFrozenScreen = [this] { return preserveTransientWindowsIfNeeded(); },
              .showStatus = [this](const QString& status) { assign(status_, status); } }),
      keys_({ .endSession = [this] { endSession(); },
          .finishSelection = [this] { finishSelection(); },
          .cycleWindow = [this](bool backward) { cycleWindow(backward); },
          .toggleWindowMode =
              [this] {
                  if (screens_.active()) {
                      toggleWindowMode(
                          *screens_.active(), services_.screens.pointerLocation().value_or(QPointF()));
                  }
              },
          .nudgeSelection = [this](double dx, double dy) { nudgeSelection(dx, dy); } })
{
    // A change of virtual desktop or of the monitor arrangement ends whatever runs.
    services_.screens.setObservers([this] { endSession(); }, [this] { endSession(); });
}

CaptureCoordinator::~CaptureCoordinator()
{
    textBlocks_.stop();
    session_.releaseInput();
    services_.screens.setObservers({}, {});
    session_.cancelAll();
    session_.releaseEscapeHotKey();
}

double CaptureCoordinator::maskTarget() const
{
    return quillarbor::maskTarget(mode_, !selection_.isEmpty());
}

void CaptureCoordinator::setError(const QString& message)
{
    assign(error_, std::optional<QString>(message));
    if (onError) {
        onError(message);
    }
}

void CaptureCoordinator::reportFailure(CaptureError error, const QString& detail)
{
    base::log::error(base::LogCategory::Capture, "Capture failed: {}", detail.toStdString());
    endSession();
    if (error == CaptureError::permission) {
        setError(QString::fromUtf8(platform::screenCaptureUnavailableMessage));
        return;
    }
    setError(captureErrorMessage(error));
}

// ---- Start and end -------------------------------------------------------------------

void CaptureCoordinator::beginCapture(bool previousArea, ScreenshotCaptureMode mode)
{
    endSession();
    session_.renew();
    Q_EMIT changed();
    const QUuid sessionID = session_.generation();
    assign(options_, readCaptureOptions(services_.settings, mode));
    if (!services_.screens.screenCaptureAllowed()) {
        // X11 asks no permission; the only refusal is a session whose screen we cannot read.
        setError(QString::fromUtf8(platform::screenCaptureUnavailableMessage));
        return;
    }
    const std::optional<std::int32_t> process = services_.frontmostProcess();
    startingActiveWindow_
        = mode == ScreenshotCaptureMode::activeWindow ? services_.activeWindow() : std::nullopt;
    screens_.startAtPointer();
    assign(mode_, mode);
    selection_.set(QRectF());
    assign(windowMode_, mode == ScreenshotCaptureMode::activeWindow || mode == ScreenshotCaptureMode::window);
    assign(isCapturing_, true);
    if (options_.delay < 1) {
        // At once, while a shortcut that started the capture still holds what was typed after
        // it: a quick hand's Space and click are the overlay's, not the focused window's.
        session_.holdInput();
    }
    CaptureSession::Countdown countdown;
    countdown.seconds = options_.delay;
    countdown.panelFrame = [this]() -> std::optional<QRectF> {
        if (!screens_.active()) {
            return std::nullopt;
        }
        return countdownFrame(screens_.active()->visibleFrame);
    };
    countdown.tick = [this](int secondsLeft) {
        assign(status_, QString::fromStdString(localizedFormat("Capture in %lld\u2026", { secondsLeft })));
    };
    if (options_.hideApplicationWindows && mode_ != ScreenshotCaptureMode::text) {
        countdown.conceal = services_.concealOwnWindows;
    }
    countdown.ready = [this, sessionID, process, previousArea] { prepare(sessionID, process, previousArea); };
    session_.countDown(std::move(countdown));
}

void CaptureCoordinator::endSession()
{
    const QUuid ended = session_.renew();
    // First, so that the keyboard and the pointer are free once the overlays are gone.
    session_.releaseInput();
    session_.cancelAll();
    delivery_.clear();
    session_.releaseEscapeHotKey();
    assign(isFinishing_, false);
    selection_.release();
    services_.presenter.closeOverlays();
    services_.presenter.closeControl();
    // Back as they were once the overlays are gone, whichever way the session ends.
    session_.reveal();
    startingActiveWindow_.reset();
    windows_.clear();
    Q_EMIT changed();
    lastHoverPoint_.reset();
    textBlocks_.clear();
    snapshots_.clear();
    assign(isCapturing_, false);
    assign(status_, QString());
    if (onSessionEnded) {
        onSessionEnded(ended);
    }
}

// ---- Preparation ---------------------------------------------------------------------

void CaptureCoordinator::prepare(QUuid sessionID, std::optional<std::int32_t> process, bool previousArea)
{
    if (!session_.isCurrent(sessionID)) {
        return;
    }
    // Before the screens are frozen: what the user types or clicks while that takes, right
    // after the shortcut, waits for the overlay instead of reaching the focused window.
    session_.holdInput();
    const std::vector<platform::DisplayInfo> displays = screens_.displays();
    const double primaryMaxY = displays.empty() ? 0 : displays.front().frame.height();
    windows_.list(
        options_.hideApplicationWindows ? std::optional<std::int32_t>(services_.ownProcessID) : std::nullopt,
        primaryMaxY);
    Q_EMIT changed();
    if (windows_.preservesTransientWindows() && !options_.freezesScreen) {
        CaptureOptions options = options_;
        options.freezesScreen = true;
        assign(options_, options);
    }

    if (mode_ == ScreenshotCaptureMode::activeWindow) {
        if (auto found = windows_.activeCandidate(startingActiveWindow_, process)) {
            selectWindow(*found);
        }
    }

    // Display snapshots, taken before any panel of ours is mapped.
    const std::optional<platform::GrabError> failure
        = snapshots_.take(displays, options_, services_.ownProcessID, mode_ == ScreenshotCaptureMode::text,
            [this, sessionID] { return session_.isCurrent(sessionID); });
    if (!session_.isCurrent(sessionID)) {
        return;
    }
    if (failure) {
        reportFailure(CaptureError::renderFailed, platform::grabErrorMessage(*failure));
        return;
    }

    windows_.grabTransientWindows(options_, [this, sessionID] { return session_.isCurrent(sessionID); });
    if (!session_.isCurrent(sessionID)) {
        return;
    }

    assign(status_, QString());
    if (screens_.active()) {
        const std::optional<QRectF> remembered
            = selection_.recall(services_.settings, screens_.active()->displayID);
        if (previousArea && remembered && screens_.bounds().contains(*remembered)) {
            selection_.set(*remembered);
            commitSelection();
            return;
        }
    }
    if (mode_ == ScreenshotCaptureMode::allDisplays) {
        captureAllDisplays();
    } else {
        presentOverlay();
    }
}

// ---- Overlay -------------------------------------------------------------------------

void CaptureCoordinator::presentOverlay()
{
    services_.presenter.presentOverlays(snapshots_.covered(screens_.displays()));
    if (!session_.input()) {
        session_.holdInput();
    }
    // Also while finishing: Escape still ends a session held for the editor.
    const std::uint32_t keyDisplay = screens_.active() ? screens_.active()->displayID : 0;
    const bool keyboard = session_.input()->moveToOverlay(keyDisplay);
    if (!isFinishing_) {
        // The overlay must never trap the user: without the keyboard, the Escape hot key
        // stays for the whole overlay; without either, the session ends.
        if (!keyboard && !session_.registerEscapeHotKey()) {
            base::log::error(base::LogCategory::Capture, "Capture failed: {}", "no keyboard for the overlay");
            endSession();
            setError(localizedText(
                "The capture overlay could not take the keyboard. Close the window holding it and "
                "try again."));
            return;
        }
    }
    if (mode_ == ScreenshotCaptureMode::text && !textBlocks_.started()) {
        layoutTextBlocks();
    }
    startTransientWindowMonitor();
    const std::optional<QPointF> pointer = services_.screens.pointerLocation();
    if (!windows_.selectedID()) {
        if (pointer) {
            if (auto screen = screens_.at(*pointer)) {
                updateHover(*screen, *pointer);
            }
        }
    } else {
        lastHoverPoint_ = pointer;
        refreshOverlays();
    }
}

void CaptureCoordinator::refreshOverlays()
{
    services_.presenter.refreshOverlays();
}

void CaptureCoordinator::startTransientWindowMonitor()
{
    windows_.stopWatching();
    if (options_.freezesScreen || windows_.candidates().empty()) {
        return;
    }
    const QUuid sessionID = session_.generation();
    windows_.watchTransientWindows(
        [this, sessionID] {
            return session_.isCurrent(sessionID) && isCapturing_ && !isFinishing_ && !options_.freezesScreen;
        },
        [this] { return preserveTransientWindowsIfNeeded(); });
}

bool CaptureCoordinator::preserveTransientWindowsIfNeeded()
{
    if (windows_.preservesTransientWindows()) {
        return true;
    }
    if (!windows_.candidateLeft()) {
        return false;
    }
    CaptureOptions options = options_;
    options.freezesScreen = true;
    assign(options_, options);
    windows_.preserveTransientWindows();
    refreshOverlays();
    return true;
}

// ---- Text blocks -----------------------------------------------------------------------

void CaptureCoordinator::layoutTextBlocks()
{
    const QUuid sessionID = session_.generation();
    textBlocks_.detect(
        snapshots_.framed(screens_.displays()),
        [this, sessionID] { return session_.isCurrent(sessionID) && isCapturing_; },
        [this] {
            updateHoveredTextBlock(
                lastHoverPoint_.value_or(services_.screens.pointerLocation().value_or(QPointF())));
            refreshOverlays();
        });
}

void CaptureCoordinator::updateHoveredTextBlock(const QPointF& point)
{
    lastHoverPoint_ = point;
    if (textBlocks_.hover(point, selection_.isEmpty())) {
        refreshOverlays();
    }
}

// ---- Selection -----------------------------------------------------------------------

void CaptureCoordinator::mouseDown(const QPointF& point, bool shift)
{
    session_.noteInput();
    if (!isCapturing_ || isFinishing_) {
        return;
    }
    const std::optional<platform::DisplayInfo> screen = screens_.at(point);
    if (!screen) {
        return;
    }
    selection_.press(point, screen->displayID, !windowMode_, shift);
    mouseMoved(point);
}

void CaptureCoordinator::mouseDragged(const QPointF& point)
{
    session_.noteInput();
    if (!selection_.isPressing() || !isCapturing_ || isFinishing_) {
        return;
    }
    if (windowMode_ || mode_ == ScreenshotCaptureMode::screen) {
        return;
    }
    const std::optional<platform::DisplayInfo> screen = screens_.withID(*selection_.pressedDisplay());
    if (!screen) {
        return;
    }
    if (selection_.followMove(point)) {
        refreshOverlays();
        return;
    }
    updateSelection(*screen, selection_.dragAnchor(), point);
}

void CaptureCoordinator::mouseUp(const QPointF& point)
{
    session_.noteInput();
    if (!selection_.isPressing() || !isCapturing_) {
        return;
    }
    if (!windowMode_ && mode_ != ScreenshotCaptureMode::screen) {
        mouseDragged(point);
    }
    selection_.release();
    finishSelection();
    refreshOverlays();
}

void CaptureCoordinator::mouseMoved(const QPointF& point)
{
    session_.noteInput();
    if (!isCapturing_ || isFinishing_) {
        return;
    }
    if (auto screen = screens_.at(point)) {
        updateHover(*screen, point);
    }
    refreshOverlays();
}

void CaptureCoordinator::keyPressed(CaptureKey key, bool shift)
{
    session_.noteInput();
    keys_.handle(key, shift, isFinishing_, mode_);
}

void CaptureCoordinator::updateHover(const platform::DisplayInfo& screen, const QPointF& point)
{
    if (mode_ == ScreenshotCaptureMode::screen) {
        screens_.setActive(screen);
        selection_.set(screen.frame);
        refreshOverlays();
    } else if (mode_ == ScreenshotCaptureMode::text) {
        screens_.setActive(screen);
        updateHoveredTextBlock(point);
    } else if (windowMode_) {
        screens_.setActive(screen);
        if (lastHoverPoint_
            && std::hypot(point.x() - lastHoverPoint_->x(), point.y() - lastHoverPoint_->y()) < 1) {
            return;
        }
        lastHoverPoint_ = point;
        selectWindow(windows_.candidateAt(point));
    }
}

void CaptureCoordinator::updateSelection(
    const platform::DisplayInfo& screen, const QPointF& anchor, const QPointF& point)
{
    screens_.setActive(screen);
    if (!selection_.draw(anchor, point, options_, screen.scale, screens_.bounds())) {
        return;
    }
    const QRectF& drawn = selection_.rect();
    if (mode_ == ScreenshotCaptureMode::text && drawn.width() >= 4 && drawn.height() >= 4) {
        textBlocks_.clearHover();
    }
    refreshOverlays();
}

void CaptureCoordinator::finishSelection()
{
    if (mode_ == ScreenshotCaptureMode::text && isTextClick(selection_.rect()) && textBlocks_.hovered()) {
        selection_.set(textBlocks_.hovered()->intersected(screens_.bounds()));
    }
    if (mode_ == ScreenshotCaptureMode::scrollHorizontal) {
        beginScrollCapture(true);
    } else if (mode_ == ScreenshotCaptureMode::scrollVertical) {
        beginScrollCapture(false);
    } else {
        commitSelection();
    }
}

void CaptureCoordinator::beginScrollCapture(bool horizontal)
{
    if (!screens_.active() || !acceptsScrollRegion(selection_.rect())) {
        return;
    }
    const QRectF region = selection_.rect();
    const platform::DisplayInfo screen = *screens_.active();
    endSession();
    if (onScroll) {
        onScroll(region, screen, horizontal);
    }
}

void CaptureCoordinator::nudgeSelection(double dx, double dy)
{
    if (windowMode_ || !screens_.active()) {
        return;
    }
    if (selection_.nudge(dx, dy, screens_.active()->frame)) {
        refreshOverlays();
    }
}

// ---- Windows -------------------------------------------------------------------------

void CaptureCoordinator::toggleWindowMode(const platform::DisplayInfo& screen, const QPointF& point)
{
    assign(windowMode_, !windowMode_);
    lastHoverPoint_.reset();
    windows_.deselect();
    selection_.set(QRectF());
    updateHover(screen, point);
    refreshOverlays();
}

void CaptureCoordinator::cycleWindow(bool backward)
{
    if (!windowMode_ || !screens_.active()) {
        return;
    }
    if (auto next = windows_.cycled(backward, screens_.active()->frame)) {
        selectWindow(*next);
    }
}

void CaptureCoordinator::selectWindow(const std::optional<CaptureWindowCandidate>& candidate)
{
    if (!windows_.select(candidate)) {
        return;
    }
    selection_.set(candidate ? candidate->frame : QRectF());
    refreshOverlays();
    if (!options_.freezesScreen || !candidate) {
        return;
    }
    windows_.loadPreview(*candidate, screens_.displays());
}

// ---- Completion ----------------------------------------------------------------------

std::expected<QImage, CaptureError> CaptureCoordinator::frozenImage(const QRectF& rect) const
{
    return snapshots_.image(rect, screens_.displays());
}

void CaptureCoordinator::commitSelection()
{
    const QRectF selection = selection_.rect();
    if (isFinishing_ || !screens_.active()) {
        return;
    }
    if (selection.width() < 2 || selection.height() < 2) {
        return;
    }
    const std::uint32_t displayID = screens_.active()->displayID;
    if (!snapshots_.contains(displayID)) {
        return;
    }
    preserveTransientWindowsIfNeeded();

    if (mode_ == ScreenshotCaptureMode::text) {
        auto image = frozenImage(selection);
        if (image) {
            if (onTextRegion) {
                // Its reader keeps the image while the text shows; the screen goes with the session.
                onTextRegion(isSharedRegion(*image) ? image->copy() : *image, selection);
            }
            endSession();
        } else {
            base::log::error(base::LogCategory::Capture, "Text region capture failed: {}",
                captureErrorMessage(image.error()).toStdString());
            endSession();
            setError(captureErrorMessage(image.error()));
        }
        return;
    }

    selection_.remember(services_.settings, displayID);

    auto frozen = frozenImage(selection);
    if (!frozen) {
        // The frozen image says why it failed, instead of always "too large".
        base::log::error(base::LogCategory::Capture, "Capture failed: {}",
            captureErrorMessage(frozen.error()).toStdString());
        setError(captureErrorMessage(frozen.error()));
        return;
    }
    CaptureDelivery::Request request;
    request.sessionID = session_.generation();
    request.actions = storedAfterCaptureActions(services_.settings);
    request.handOff = (request.actions & afterCaptureAction::openEditor) != 0 && holdsForEditor;
    request.selection = selection;
    request.screen = *screens_.active();
    request.target = windows_.selectedSource();

    // The source is chosen first: only a live grab needs the overlays gone before it reads
    // the screen, and an image already in memory can reach the owner with the commit itself.
    const CaptureDelivery::Source source = delivery_.chooseSource(*frozen, windowMode_);
    const std::optional<QImage>& kept = source.kept;

    if (onCommit) {
        // The frozen image is the kept one whenever that comes from the frozen screen.
        commitIsFinal_ = kept && !request.handOff && kept->cacheKey() == frozen->cacheKey();
        onCommit(*frozen, selection);
        commitIsFinal_ = false;
    }
    assign(isFinishing_, true);
    windows_.stopWatching();
    windows_.cancelPreviewLoad();
    selection_.release();
    services_.presenter.closeControl();
    if (!request.handOff) {
        // Nothing of the session takes input any more; the result follows.
        session_.releaseInput();
        services_.presenter.hideOverlays(!kept);
    } else {
        if (!services_.presenter.hasOverlays()) {
            presentOverlay();
        }
        refreshOverlays();
    }
    delivery_.start(request, source, *frozen);
}

void CaptureCoordinator::fadeOutOverlay(const QUuid& sessionID, double duration)
{
    delivery_.fadeOut(sessionID, duration);
}

void CaptureCoordinator::captureAllDisplays()
{
    delivery_.deliverAllDisplays(snapshots_);
}

} // namespace quillarbor

#include "moc_CaptureCoordinator.cpp"
