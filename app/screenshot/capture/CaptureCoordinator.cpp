#include "app/screenshot/capture/CaptureCoordinator.h"

#include "app/localization/Localization.h"
#include "app/localization/LocalizedText.h"
#include "app/screenshot/capture/CaptureComposition.h"
#include "app/screenshot/capture/CapturePlacement.h"
#include "app/screenshot/capture/CaptureTypes.h"
#include "app/screenshot/capture/SelectionGeometry.h"
#include "app/screenshot/capture/WindowImageTreatments.h"
#include "app/screenshot/capture/WindowListRules.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "platform/HotKeys.h"
#include "platform/MainThread.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quillarbor {

namespace {

// 160 million pixels: beyond that no bitmap of ours is made.
constexpr double maximumPixels = 160'000'000;

std::expected<QImage, CaptureError> makeRenderImage(double width, double height)
{
    if (!std::isfinite(width) || !std::isfinite(height) || width < 1 || height < 1
        || width * height > maximumPixels) {
        return std::unexpected(CaptureError::tooLarge);
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return std::unexpected(CaptureError::renderFailed);
    }
    image.fill(Qt::transparent);
    return image;
}

} // namespace

CaptureCoordinator::CaptureCoordinator(Services services) : services_(services)
{
    // A change of virtual desktop or of the monitor arrangement ends whatever runs.
    services_.screens.setObservers([this] { endSession(); }, [this] { endSession(); });
}

struct CaptureCoordinator::TextDetections {
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;
};

CaptureCoordinator::~CaptureCoordinator()
{
    *alive_ = false;
    if (textDetections_) {
        std::unique_lock lock(textDetections_->mutex);
        textDetections_->finished.wait(lock, [&] { return textDetections_->running == 0; });
    }
    input_.reset();
    services_.screens.setObservers({}, {});
    for (base::Scheduler::Token token : pending_) {
        services_.scheduler.cancel(token);
    }
    releaseEscapeHotKey();
}

void CaptureCoordinator::schedule(
    base::Scheduler::Duration delay, std::function<void()> work, base::Scheduler::Token* token)
{
    auto holder = std::make_shared<base::Scheduler::Token>(0);
    const base::Scheduler::Token scheduled
        = services_.scheduler.schedule(delay, [this, holder, work = std::move(work)] {
              pending_.erase(*holder);
              work();
          });
    *holder = scheduled;
    pending_.insert(scheduled);
    if (token) {
        *token = scheduled;
    }
}

std::vector<platform::DisplayInfo> CaptureCoordinator::screens() const
{
    return services_.screens.displays();
}

std::optional<platform::DisplayInfo> CaptureCoordinator::screenWithID(std::uint32_t displayID) const
{
    for (const platform::DisplayInfo& display : screens()) {
        if (display.displayID == displayID) {
            return display;
        }
    }
    return std::nullopt;
}

QRectF CaptureCoordinator::screensUnion() const
{
    std::vector<QRectF> frames;
    for (const platform::DisplayInfo& display : screens()) {
        frames.push_back(display.frame);
    }
    return unionOfFrames(frames);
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
    generation_ = QUuid::createUuid();
    Q_EMIT changed();
    const QUuid sessionID = generation_;
    assign(options_, readCaptureOptions(services_.settings, mode));
    if (!services_.screens.screenCaptureAllowed()) {
        // X11 asks no permission; the only refusal is a session whose screen we cannot read.
        setError(QString::fromUtf8(platform::screenCaptureUnavailableMessage));
        return;
    }
    const std::optional<std::int32_t> process = services_.frontmostProcess();
    startingActiveWindow_
        = mode == ScreenshotCaptureMode::activeWindow ? services_.activeWindow() : std::nullopt;
    activeScreen_.reset();
    const std::vector<platform::DisplayInfo> list = screens();
    if (auto pointer = services_.screens.pointerLocation()) {
        for (const platform::DisplayInfo& display : list) {
            if (display.frame.contains(*pointer)) {
                activeScreen_ = display;
                break;
            }
        }
    }
    if (!activeScreen_ && !list.empty()) {
        activeScreen_ = list.front();
    }
    assign(mode_, mode);
    assign(selection_, QRectF());
    assign(windowMode_, mode == ScreenshotCaptureMode::activeWindow || mode == ScreenshotCaptureMode::window);
    assign(isCapturing_, true);
    if (options_.delay < 1) {
        // At once, while a shortcut that started the capture still holds what was typed after
        // it: a quick hand's Space and click are the overlay's, not the focused window's.
        holdInput();
    }
    schedule(base::Scheduler::Duration(0), [this, sessionID, process, previousArea] {
        countDown(sessionID, options_.delay, process, previousArea);
    });
}

void CaptureCoordinator::countDown(
    QUuid sessionID, int secondsLeft, std::optional<std::int32_t> process, bool previousArea)
{
    if (generation_ != sessionID) {
        return;
    }
    if (secondsLeft >= 1) {
        if (secondsLeft == options_.delay && activeScreen_ && !services_.presenter.hasControl()) {
            services_.presenter.showCountdown(countdownFrame(activeScreen_->visibleFrame));
            registerEscapeHotKey();
        }
        assign(status_, QString::fromStdString(localizedFormat("Capture in %lld\u2026", { secondsLeft })));
        schedule(std::chrono::seconds(1), [this, sessionID, secondsLeft, process, previousArea] {
            countDown(sessionID, secondsLeft - 1, process, previousArea);
        });
        return;
    }
    finishCountdown();
    if (options_.hideApplicationWindows && mode_ != ScreenshotCaptureMode::text && !concealed_) {
        // Keys and clicks must not reach a window of ours while it is off the screen.
        holdInput();
        concealed_ = services_.concealOwnWindows();
        concealedAt_ = services_.scheduler.now();
    }
    // The countdown panel must be off the screen before the screen is frozen; give the
    // server a turn to unmap it when one was shown.
    schedule(base::Scheduler::Duration(options_.delay >= 1 ? 50 : 0),
        [this, sessionID, process, previousArea] { prepareWhenConcealed(sessionID, process, previousArea); });
}

void CaptureCoordinator::prepareWhenConcealed(
    QUuid sessionID, std::optional<std::int32_t> process, bool previousArea)
{
    if (generation_ != sessionID) {
        return;
    }
    if (concealed_ && !concealed_->settled()) {
        schedule(concealmentPoll, [this, sessionID, process, previousArea] {
            prepareWhenConcealed(sessionID, process, previousArea);
        });
        return;
    }
    if (concealed_) {
        base::log::debug(base::LogCategory::Capture,
            "Own windows off the screen; repainted beneath after {} ms",
            std::chrono::duration_cast<std::chrono::milliseconds>(services_.scheduler.now() - concealedAt_)
                .count());
    }
    prepare(sessionID, process, previousArea);
}

void CaptureCoordinator::finishCountdown()
{
    services_.presenter.closeControl();
    releaseEscapeHotKey();
}

void CaptureCoordinator::endSession()
{
    const QUuid ended = generation_;
    generation_ = QUuid::createUuid();
    // First, so that the keyboard and the pointer are free once the overlays are gone.
    input_.reset();
    for (base::Scheduler::Token token : pending_) {
        services_.scheduler.cancel(token);
    }
    pending_.clear();
    transientMonitor_ = 0;
    preparationTask_ = 0;
    windowPreviewTask_ = 0;
    releaseEscapeHotKey();
    assign(isFinishing_, false);
    press_.reset();
    services_.presenter.closeOverlays();
    services_.presenter.closeControl();
    // Back as they were once the overlays are gone, whichever way the session ends.
    concealed_.reset();
    startingActiveWindow_.reset();
    windowPreview_.reset();
    assign(selectedWindowID_, std::optional<std::uint32_t>());
    windowCandidates_.clear();
    Q_EMIT changed();
    lastHoverPoint_.reset();
    textLayoutStarted_ = false;
    textLines_.clear();
    textBlocks_.clear();
    hoveredTextBlock_.reset();
    snapshots_.clear();
    transientWindowImages_.clear();
    preservesTransientWindows_ = false;
    assign(isCapturing_, false);
    assign(status_, QString());
    if (onSessionEnded) {
        onSessionEnded(ended);
    }
}

void CaptureCoordinator::holdInput()
{
    if (input_) {
        return;
    }
    input_ = services_.presenter.holdInput();
    noteInput();
    watchIdleInput(generation_, idleLimit);
}

void CaptureCoordinator::watchIdleInput(QUuid sessionID, base::Scheduler::Duration delay)
{
    schedule(delay, [this, sessionID] {
        if (generation_ != sessionID || !input_) {
            return;
        }
        const auto idle
            = std::chrono::duration_cast<base::Scheduler::Duration>(services_.scheduler.now() - lastInput_);
        if (idle < idleLimit) {
            watchIdleInput(sessionID, idleLimit - idle);
            return;
        }
        base::log::notice(base::LogCategory::Capture, "Capture ended after {} s without input",
            std::chrono::duration_cast<std::chrono::seconds>(idle).count());
        endSession();
    });
}

void CaptureCoordinator::noteInput()
{
    lastInput_ = services_.scheduler.now();
}

bool CaptureCoordinator::registerEscapeHotKey()
{
    if (escapeKeyRegistered_) {
        return true;
    }
    const auto failure = services_.hotKeys.registerHotKey(
        escapeHotKeyIdentifier, escapeKeyCode, 0, [this] { endSession(); });
    escapeKeyRegistered_ = !failure.has_value();
    return escapeKeyRegistered_;
}

void CaptureCoordinator::releaseEscapeHotKey()
{
    if (escapeKeyRegistered_) {
        services_.hotKeys.unregisterHotKey(escapeHotKeyIdentifier);
        escapeKeyRegistered_ = false;
    }
}

// ---- Preparation ---------------------------------------------------------------------

void CaptureCoordinator::prepare(QUuid sessionID, std::optional<std::int32_t> process, bool previousArea)
{
    if (generation_ != sessionID) {
        return;
    }
    // Before the screens are frozen: what the user types or clicks while that takes, right
    // after the shortcut, waits for the overlay instead of reaching the focused window.
    holdInput();
    const std::vector<platform::DisplayInfo> displays = screens();
    const double primaryMaxY = displays.empty() ? 0 : displays.front().frame.height();
    windowList_ = services_.windows.onScreenWindows().value_or(std::vector<platform::WindowInfo> {});

    const std::optional<std::int32_t> excluded = options_.hideApplicationWindows
        ? std::optional<std::int32_t>(services_.ownProcessID)
        : std::nullopt;
    const std::vector<std::uint32_t> eligible = eligibleWindowNumbers(windowList_, excluded);
    const std::set<std::uint32_t> eligibleIDs(eligible.begin(), eligible.end());
    std::vector<CaptureWindowCandidate> candidates;
    for (const platform::WindowInfo& info : windowList_) {
        if (auto candidate = windowCandidate(info, eligibleIDs, primaryMaxY)) {
            candidates.push_back(*candidate);
        }
    }
    windowCandidates_ = candidates;
    Q_EMIT changed();
    preservesTransientWindows_ = std::any_of(
        candidates.begin(), candidates.end(), [](const CaptureWindowCandidate& c) { return c.layer != 0; });
    if (preservesTransientWindows_ && !options_.freezesScreen) {
        CaptureOptions options = options_;
        options.freezesScreen = true;
        assign(options_, options);
    }

    if (mode_ == ScreenshotCaptureMode::activeWindow) {
        auto candidateWithID = [&](std::uint32_t number) {
            return std::find_if(candidates.begin(), candidates.end(),
                [&](const CaptureWindowCandidate& c) { return c.id == number; });
        };
        // The window manager's active window first: many programs (Tk, plain Xlib) never say
        // which process they are, and their window is still the one the user works in.
        auto found = candidates.end();
        if (startingActiveWindow_) {
            found = candidateWithID(*startingActiveWindow_);
        }
        if (found == candidates.end() && process) {
            if (auto number = frontWindowNumber(windowList_, *process, std::nullopt)) {
                found = candidateWithID(*number);
            }
        }
        if (found != candidates.end()) {
            selectWindow(*found);
        }
    }

    // Display snapshots, taken before any panel of ours is mapped.
    const bool textMode = mode_ == ScreenshotCaptureMode::text;
    for (const platform::DisplayInfo& display : displays) {
        platform::ContentFilter filter = platform::ContentFilter::display(display.displayID);
        if (!textMode && options_.hideApplicationWindows) {
            filter.excludedProcesses = { services_.ownProcessID };
        }
        filter.hidesDesktopIcons = !textMode && options_.hideDesktopIcons;
        platform::ScreenGrabOptions grab;
        grab.width = static_cast<std::int64_t>(display.frame.width() * display.scale);
        grab.height = static_cast<std::int64_t>(display.frame.height() * display.scale);
        grab.sourceRect = QRectF(QPointF(0, 0), display.frame.size());
        grab.showsCursor = options_.showsCursor;
        grab.ignoresShadows = false;
        grab.ignoresClipping = false;
        grab.usesLocalDisplayIntent = true;
        auto image = services_.grabber.grab(filter, grab);
        if (generation_ != sessionID) {
            return;
        }
        if (!image) {
            reportFailure(CaptureError::renderFailed, platform::grabErrorMessage(image.error()));
            return;
        }
        snapshots_[display.displayID] = *image;
    }

    for (const CaptureWindowCandidate& candidate : candidates) {
        if (candidate.layer == 0) {
            continue;
        }
        platform::ScreenGrabOptions grab;
        grab.showsCursor = options_.showsCursor;
        grab.ignoresShadows = !options_.includesShadow;
        grab.includesChildWindows = false;
        auto image = services_.grabber.grab(platform::ContentFilter::window(candidate.id), grab);
        if (generation_ != sessionID) {
            return;
        }
        if (image) {
            transientWindowImages_[candidate.id] = *image;
        }
    }

    assign(status_, QString());
    if (activeScreen_) {
        const std::uint32_t n = activeScreen_->displayID;
        // A stored region that is not four finite numbers is ignored.
        if (auto stored = services_.settings.optionalText(lastRegionKey(n))) {
            if (auto rect = rectFromStoredText(*stored)) {
                lastSelection_[n] = *rect;
            }
        }
        if (previousArea) {
            if (auto remembered = lastSelection_.find(n); remembered != lastSelection_.end()) {
                if (screensUnion().contains(remembered->second)) {
                    assign(selection_, remembered->second);
                    commitSelection();
                    return;
                }
            }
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
    std::vector<platform::DisplayInfo> covered;
    for (const platform::DisplayInfo& display : screens()) {
        if (snapshots_.contains(display.displayID)) {
            covered.push_back(display);
        }
    }
    services_.presenter.presentOverlays(covered);
    if (!input_) {
        holdInput();
    }
    // Also while finishing: Escape still ends a session held for the editor.
    const std::uint32_t keyDisplay = activeScreen_ ? activeScreen_->displayID : 0;
    const bool keyboard = input_->moveToOverlay(keyDisplay);
    if (!isFinishing_) {
        // The overlay must never trap the user: without the keyboard, the Escape hot key
        // stays for the whole overlay; without either, the session ends.
        if (!keyboard && !registerEscapeHotKey()) {
            base::log::error(base::LogCategory::Capture, "Capture failed: {}", "no keyboard for the overlay");
            endSession();
            setError(localizedText(
                "The capture overlay could not take the keyboard. Close the window holding it and "
                "try again."));
            return;
        }
    }
    if (mode_ == ScreenshotCaptureMode::text && !textLayoutStarted_) {
        textLayoutStarted_ = true;
        layoutTextBlocks();
    }
    startTransientWindowMonitor();
    const std::optional<QPointF> pointer = services_.screens.pointerLocation();
    if (!selectedWindowID_) {
        std::optional<platform::DisplayInfo> screen;
        if (pointer) {
            for (const platform::DisplayInfo& display : screens()) {
                if (display.frame.contains(*pointer)) {
                    screen = display;
                    break;
                }
            }
        }
        if (!screen) {
            screen = activeScreen_;
        }
        if (screen && pointer) {
            updateHover(*screen, *pointer);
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
    if (transientMonitor_) {
        services_.scheduler.cancel(transientMonitor_);
        pending_.erase(transientMonitor_);
        transientMonitor_ = 0;
    }
    if (options_.freezesScreen || windowCandidates_.empty()) {
        return;
    }
    const QUuid sessionID = generation_;
    std::function<void()> tick;
    tick = [this, sessionID] {
        transientMonitor_ = 0;
        if (generation_ != sessionID || !isCapturing_ || isFinishing_ || options_.freezesScreen) {
            return;
        }
        if (!preserveTransientWindowsIfNeeded()) {
            startTransientWindowMonitor();
        }
    };
    schedule(transientMonitorPeriod, tick, &transientMonitor_);
}

bool CaptureCoordinator::preserveTransientWindowsIfNeeded()
{
    if (preservesTransientWindows_) {
        return true;
    }
    if (windowCandidates_.empty()) {
        return false;
    }
    const auto list = services_.windows.onScreenWindows();
    if (!list) {
        return false;
    }
    const std::vector<std::uint32_t> eligible = eligibleWindowNumbers(*list, std::nullopt);
    const std::set<std::uint32_t> shown(eligible.begin(), eligible.end());
    const bool allThere = std::all_of(windowCandidates_.begin(), windowCandidates_.end(),
        [&](const CaptureWindowCandidate& c) { return shown.contains(c.id); });
    if (allThere) {
        return false;
    }
    CaptureOptions options = options_;
    options.freezesScreen = true;
    assign(options_, options);
    preservesTransientWindows_ = true;
    if (windowPreviewTask_) {
        services_.scheduler.cancel(windowPreviewTask_);
        windowPreviewTask_ = 0;
    }
    windowPreview_.reset();
    refreshOverlays();
    return true;
}

// ---- Text blocks -----------------------------------------------------------------------

void CaptureCoordinator::layoutTextBlocks()
{
    const QUuid sessionID = generation_;
    std::vector<std::pair<QRectF, QImage>> pairs;
    for (const platform::DisplayInfo& display : screens()) {
        if (auto found = snapshots_.find(display.displayID); found != snapshots_.end()) {
            pairs.emplace_back(display.frame, found->second);
        }
    }
    TextRectangleDetector* detector = &services_.textDetector;
    platform::MainThread* mainThread = &services_.mainThread;
    std::weak_ptr<bool> alive = alive_;
    if (!textDetections_) {
        textDetections_ = std::make_shared<TextDetections>();
    }
    {
        std::lock_guard lock(textDetections_->mutex);
        ++textDetections_->running;
    }
    std::thread([this, pairs, detector, mainThread, alive, sessionID, detections = textDetections_] {
        std::vector<std::vector<QRectF>> boxes;
        for (const auto& [frame, image] : pairs) {
            std::vector<QRectF> found;
            for (const QRectF& unit : detector->detectTextRectangles(image)) {
                found.emplace_back(frame.x() + unit.x() * frame.width(),
                    frame.y() + unit.y() * frame.height(), unit.width() * frame.width(),
                    unit.height() * frame.height());
            }
            boxes.push_back(std::move(found));
        }
        mainThread->post([this, boxes = std::move(boxes), detector, alive, sessionID] {
            auto living = alive.lock();
            if (!living || !*living || generation_ != sessionID || !isCapturing_) {
                return;
            }
            textLines_.clear();
            textBlocks_.clear();
            for (const std::vector<QRectF>& screenBoxes : boxes) {
                std::vector<QRectF> widened;
                for (const QRectF& box : screenBoxes) {
                    textLines_.push_back(box.adjusted(-0.3 * box.height(), 0, 0.3 * box.height(), 0));
                    widened.push_back(box.adjusted(-box.height(), 0, box.height(), 0));
                }
                for (const QRectF& block : detector->groupTextRectangles(widened)) {
                    textBlocks_.push_back(block.adjusted(0, -4, 0, 4));
                }
            }
            updateHoveredTextBlock(
                lastHoverPoint_.value_or(services_.screens.pointerLocation().value_or(QPointF())));
            refreshOverlays();
        });
        std::lock_guard lock(detections->mutex);
        --detections->running;
        detections->finished.notify_all();
    }).detach();
}

void CaptureCoordinator::updateHoveredTextBlock(const QPointF& point)
{
    lastHoverPoint_ = point;
    std::optional<QRectF> next;
    if (selection_.isEmpty()) {
        if (auto index = hoveredTextBlockIndex(textBlocks_, point)) {
            next = textBlocks_[*index];
        }
    }
    if (next == hoveredTextBlock_) {
        return;
    }
    hoveredTextBlock_ = next;
    refreshOverlays();
}

// ---- Selection -----------------------------------------------------------------------

std::optional<platform::DisplayInfo> CaptureCoordinator::screenAt(const QPointF& point) const
{
    for (const platform::DisplayInfo& display : screens()) {
        if (display.frame.contains(point)) {
            return display;
        }
    }
    return activeScreen_;
}

void CaptureCoordinator::mouseDown(const QPointF& point, bool shift)
{
    noteInput();
    if (!isCapturing_ || isFinishing_) {
        return;
    }
    const std::optional<platform::DisplayInfo> screen = screenAt(point);
    if (!screen) {
        return;
    }
    Press press;
    press.anchor = point;
    press.displayID = screen->displayID;
    if (!windowMode_) {
        switch (pressKind(point, selection_, false, shift)) {
        case PressKind::resize:
            press.resizing = true;
            press.startingSelection = selection_;
            break;
        case PressKind::move:
            press.moving = true;
            press.startingSelection = selection_;
            break;
        case PressKind::draw:
            break;
        }
    }
    press_ = press;
    mouseMoved(point);
}

void CaptureCoordinator::mouseDragged(const QPointF& point)
{
    noteInput();
    if (!press_ || !isCapturing_ || isFinishing_) {
        return;
    }
    if (windowMode_ || mode_ == ScreenshotCaptureMode::screen) {
        return;
    }
    const std::optional<platform::DisplayInfo> screen = screenWithID(press_->displayID);
    if (!screen) {
        return;
    }
    if (press_->moving && press_->startingSelection) {
        assign(selection_, press_->startingSelection->translated(point - press_->anchor));
        refreshOverlays();
        return;
    }
    const QPointF fixed = press_->resizing && press_->startingSelection
        ? resizeFixedCorner(*press_->startingSelection)
        : press_->anchor;
    updateSelection(*screen, fixed, point);
}

void CaptureCoordinator::mouseUp(const QPointF& point)
{
    noteInput();
    if (!press_ || !isCapturing_) {
        return;
    }
    if (!windowMode_ && mode_ != ScreenshotCaptureMode::screen) {
        mouseDragged(point);
    }
    press_.reset();
    finishSelection();
    refreshOverlays();
}

void CaptureCoordinator::mouseMoved(const QPointF& point)
{
    noteInput();
    if (!isCapturing_ || isFinishing_) {
        return;
    }
    if (auto screen = screenAt(point)) {
        updateHover(*screen, point);
    }
    refreshOverlays();
}

void CaptureCoordinator::keyPressed(CaptureKey key, bool shift)
{
    noteInput();
    if (isFinishing_) {
        if (key == CaptureKey::escape) {
            endSession();
        }
        return;
    }
    const double step = shift ? 10 : 1;
    switch (key) {
    case CaptureKey::escape:
        endSession();
        break;
    case CaptureKey::returnKey:
        finishSelection();
        break;
    case CaptureKey::tab:
        cycleWindow(shift);
        break;
    case CaptureKey::space:
        if ((mode_ == ScreenshotCaptureMode::area || mode_ == ScreenshotCaptureMode::window
                || mode_ == ScreenshotCaptureMode::activeWindow)
            && activeScreen_) {
            toggleWindowMode(*activeScreen_, services_.screens.pointerLocation().value_or(QPointF()));
        }
        break;
    case CaptureKey::left:
        nudgeSelection(-step, 0);
        break;
    case CaptureKey::right:
        nudgeSelection(step, 0);
        break;
    case CaptureKey::down:
        nudgeSelection(0, -step);
        break;
    case CaptureKey::up:
        nudgeSelection(0, step);
        break;
    case CaptureKey::other:
        break;
    }
}

void CaptureCoordinator::updateHover(const platform::DisplayInfo& screen, const QPointF& point)
{
    if (mode_ == ScreenshotCaptureMode::screen) {
        activeScreen_ = screen;
        assign(selection_, screen.frame);
        refreshOverlays();
    } else if (mode_ == ScreenshotCaptureMode::text) {
        activeScreen_ = screen;
        updateHoveredTextBlock(point);
    } else if (windowMode_) {
        activeScreen_ = screen;
        if (lastHoverPoint_
            && std::hypot(point.x() - lastHoverPoint_->x(), point.y() - lastHoverPoint_->y()) < 1) {
            return;
        }
        lastHoverPoint_ = point;
        std::optional<CaptureWindowCandidate> under;
        for (const CaptureWindowCandidate& candidate : windowCandidates_) {
            if (candidate.frame.contains(point)) {
                under = candidate;
                break;
            }
        }
        selectWindow(under);
    }
}

void CaptureCoordinator::updateSelection(
    const platform::DisplayInfo& screen, const QPointF& anchor, const QPointF& point)
{
    activeScreen_ = screen;
    auto drawn = drawnSelection(anchor, point, options_.fixedWidth, options_.fixedHeight, options_.ratio,
        screen.scale, screensUnion());
    if (!drawn) {
        return;
    }
    assign(selection_, *drawn);
    if (mode_ == ScreenshotCaptureMode::text && drawn->width() >= 4 && drawn->height() >= 4) {
        hoveredTextBlock_.reset();
    }
    refreshOverlays();
}

void CaptureCoordinator::finishSelection()
{
    if (mode_ == ScreenshotCaptureMode::text && isTextClick(selection_) && hoveredTextBlock_) {
        assign(selection_, hoveredTextBlock_->intersected(screensUnion()));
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
    if (!activeScreen_ || !acceptsScrollRegion(selection_)) {
        return;
    }
    const QRectF region = selection_;
    const platform::DisplayInfo screen = *activeScreen_;
    endSession();
    if (onScroll) {
        onScroll(region, screen, horizontal);
    }
}

void CaptureCoordinator::nudgeSelection(double dx, double dy)
{
    if (windowMode_ || !activeScreen_) {
        return;
    }
    if (auto moved = nudgedSelection(selection_, dx, dy, activeScreen_->frame)) {
        assign(selection_, *moved);
        refreshOverlays();
    }
}

void CaptureCoordinator::toggleWindowMode(const platform::DisplayInfo& screen, const QPointF& point)
{
    assign(windowMode_, !windowMode_);
    lastHoverPoint_.reset();
    assign(selectedWindowID_, std::optional<std::uint32_t>());
    if (windowPreviewTask_) {
        services_.scheduler.cancel(windowPreviewTask_);
        windowPreviewTask_ = 0;
    }
    windowPreview_.reset();
    assign(selection_, QRectF());
    assign(selectedWindowName_, QString());
    updateHover(screen, point);
    refreshOverlays();
}

void CaptureCoordinator::cycleWindow(bool backward)
{
    if (!windowMode_ || !activeScreen_) {
        return;
    }
    std::vector<CaptureWindowCandidate> list;
    for (const CaptureWindowCandidate& candidate : windowCandidates_) {
        if (candidate.frame.intersects(activeScreen_->frame)) {
            list.push_back(candidate);
        }
    }
    std::optional<std::size_t> current;
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (list[index].id == selectedWindowID_) {
            current = index;
        }
    }
    if (auto next = cycledWindowIndex(list.size(), current, backward)) {
        selectWindow(list[*next]);
    }
}

void CaptureCoordinator::selectWindow(const std::optional<CaptureWindowCandidate>& candidate)
{
    if (!candidate && !selectedWindowID_) {
        return;
    }
    if (candidate && selectedWindowID_ == candidate->id) {
        return;
    }
    assign(selectedWindowID_, candidate ? std::optional<std::uint32_t>(candidate->id) : std::nullopt);
    assign(selection_, candidate ? candidate->frame : QRectF());
    assign(selectedWindowName_, candidate ? candidate->name : QString());
    if (windowPreviewTask_) {
        services_.scheduler.cancel(windowPreviewTask_);
        pending_.erase(windowPreviewTask_);
        windowPreviewTask_ = 0;
    }
    windowPreview_.reset();
    refreshOverlays();
    if (!options_.freezesScreen || preservesTransientWindows_ || !candidate) {
        return;
    }
    if (!isWindowOnScreen(candidate->id)) {
        return;
    }
    for (const platform::DisplayInfo& display : screens()) {
        if (display.frame.intersects(candidate->frame)) {
            const std::uint32_t windowID = candidate->id;
            schedule(
                base::Scheduler::Duration(0),
                [this, windowID, display] { loadWindowPreview(windowID, display); }, &windowPreviewTask_);
            return;
        }
    }
}

bool CaptureCoordinator::isWindowOnScreen(std::uint32_t windowID) const
{
    const std::optional<platform::WindowInfo> info = services_.windows.window(windowID);
    return info && isOnScreenWindow(*info, windowID);
}

void CaptureCoordinator::loadWindowPreview(std::uint32_t windowID, platform::DisplayInfo display)
{
    windowPreviewTask_ = 0;
    platform::ScreenGrabOptions grab;
    grab.width = static_cast<std::int64_t>(display.frame.width() * display.scale);
    grab.height = static_cast<std::int64_t>(display.frame.height() * display.scale);
    grab.sourceRect = QRectF(QPointF(0, 0), display.frame.size());
    grab.showsCursor = false;
    grab.ignoresShadows = true;
    grab.ignoresClipping = false;
    grab.includesChildWindows = true;
    auto image = services_.grabber.grab(
        platform::ContentFilter::displayIncludingWindow(display.displayID, windowID), grab);
    if (selectedWindowID_ != windowID) {
        return;
    }
    windowPreviewFrame_ = display.frame;
    windowPreview_ = image ? std::optional<QImage>(*image) : std::nullopt;
    refreshOverlays();
}

// ---- Completion ----------------------------------------------------------------------

std::expected<QImage, CaptureError> CaptureCoordinator::frozenImage(const QRectF& rect) const
{
    std::vector<platform::DisplayInfo> touched;
    double scale = 1;
    for (const platform::DisplayInfo& display : screens()) {
        if (display.frame.intersects(rect)) {
            if (touched.empty() || display.scale > scale) {
                scale = display.scale;
            }
            touched.push_back(display);
        }
    }
    if (touched.size() == 1 && snapshots_.contains(touched.front().displayID)) {
        const QImage& snapshot = snapshots_.at(touched.front().displayID);
        auto pixels = snapshotCropRect(snapshot.size(), touched.front().frame, rect);
        if (!pixels) {
            return std::unexpected(CaptureError::renderFailed);
        }
        return sharedSnapshotRegion(snapshot, *pixels);
    }
    auto image = makeRenderImage(rect.width() * scale, rect.height() * scale);
    if (!image) {
        return image;
    }
    QPainter painter(&*image);
    for (const platform::DisplayInfo& display : touched) {
        auto snapshot = snapshots_.find(display.displayID);
        if (snapshot == snapshots_.end()) {
            return std::unexpected(CaptureError::interrupted);
        }
        const QRectF piece = rect.intersected(display.frame);
        auto pixels = snapshotCropRect(snapshot->second.size(), display.frame, piece);
        if (!pixels) {
            continue;
        }
        painter.drawImage(piecePlacement(piece, rect, scale), snapshot->second, QRectF(*pixels));
    }
    painter.end();
    return image;
}

std::expected<QImage, CaptureError> CaptureCoordinator::captureRegion(const QRectF& requested)
{
    std::vector<platform::DisplayInfo> touched;
    double scale = 1;
    for (const platform::DisplayInfo& display : screens()) {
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
    platform::ContentFilter base;
    if (options_.hideApplicationWindows) {
        base.excludedProcesses = { services_.ownProcessID };
    }
    base.hidesDesktopIcons = options_.hideDesktopIcons;
    base.excludedWindows = services_.presenter.windowIDs();
    QPainter painter;
    for (const platform::DisplayInfo& display : touched) {
        const QRectF piece = rect.intersected(display.frame);
        platform::ScreenGrabOptions grab;
        grab.width = static_cast<std::int64_t>(piece.width() * scale);
        grab.height = static_cast<std::int64_t>(piece.height() * scale);
        grab.sourceRect = pieceSourceRect(piece, display.frame);
        grab.showsCursor = options_.showsCursor;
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

std::optional<SourceApplication> CaptureCoordinator::commitTarget() const
{
    if (!selectedWindowID_) {
        return std::nullopt;
    }
    for (const CaptureWindowCandidate& candidate : windowCandidates_) {
        if (candidate.id == *selectedWindowID_ && candidate.source) {
            return candidate.source;
        }
    }
    for (const platform::WindowInfo& info : windowList_) {
        if (info.number == selectedWindowID_ && info.ownerName) {
            SourceApplication source;
            source.name = info.ownerName->toStdString();
            if (info.ownerIdentifier) {
                source.bundleIdentifier = info.ownerIdentifier->toStdString();
            }
            source.processIdentifier = info.ownerPID;
            source.attribution = SourceApplication::Attribution::screenshotWindow;
            return source;
        }
    }
    return std::nullopt;
}

void CaptureCoordinator::commitSelection()
{
    if (isFinishing_ || !activeScreen_) {
        return;
    }
    if (selection_.width() < 2 || selection_.height() < 2) {
        return;
    }
    const std::uint32_t displayID = activeScreen_->displayID;
    if (!snapshots_.contains(displayID)) {
        return;
    }
    preserveTransientWindowsIfNeeded();

    if (mode_ == ScreenshotCaptureMode::text) {
        auto image = frozenImage(selection_);
        if (image) {
            const QRectF region = selection_;
            if (onTextRegion) {
                // Its reader keeps the image while the text shows; the screen goes with the session.
                onTextRegion(isSharedRegion(*image) ? image->copy() : *image, region);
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

    lastSelection_[displayID] = selection_;
    (void)services_.settings.setText(lastRegionKey(displayID), storedRectText(selection_));

    auto frozen = frozenImage(selection_);
    if (!frozen) {
        // The frozen image says why it failed, instead of always "too large".
        base::log::error(base::LogCategory::Capture, "Capture failed: {}",
            captureErrorMessage(frozen.error()).toStdString());
        setError(captureErrorMessage(frozen.error()));
        return;
    }
    const std::optional<SourceApplication> target = commitTarget();
    std::optional<QImage> transientImage;
    if (selectedWindowID_) {
        if (auto found = transientWindowImages_.find(*selectedWindowID_);
            found != transientWindowImages_.end()) {
            transientImage = found->second;
        }
    }
    Delivery delivery;
    delivery.sessionID = generation_;
    delivery.actions = storedAfterCaptureActions(services_.settings);
    delivery.handOff = (delivery.actions & afterCaptureAction::openEditor) != 0 && holdsForEditor;
    delivery.selection = selection_;
    delivery.screen = *activeScreen_;
    delivery.target = target;

    // The source is chosen first: only a live grab needs the overlays gone before it reads
    // the screen, and an image already in memory can reach the owner with the commit itself.
    int layer = 0;
    bool known = false;
    for (const CaptureWindowCandidate& candidate : windowCandidates_) {
        if (candidate.id == selectedWindowID_) {
            layer = candidate.layer;
            known = true;
        }
    }
    if (!known && selectedWindowID_) {
        for (const platform::WindowInfo& info : windowList_) {
            if (info.number == selectedWindowID_) {
                layer = info.layer.value_or(0);
            }
        }
    }
    const bool listed = selectedWindowID_
        && std::any_of(windowList_.begin(), windowList_.end(),
            [&](const platform::WindowInfo& info) { return info.number == selectedWindowID_; });
    const bool grabsWindow = listed && windowMode_ && layer == 0 && isWindowOnScreen(*selectedWindowID_);
    std::optional<QImage> kept;
    if (!grabsWindow) {
        if (windowMode_ && (transientImage || preservesTransientWindows_)) {
            kept = transientImage ? *transientImage : *frozen;
        } else if (options_.freezesScreen) {
            kept = *frozen;
        }
    }

    if (onCommit) {
        // The frozen image is the kept one whenever that comes from the frozen screen.
        commitIsFinal_ = kept && !delivery.handOff && kept->cacheKey() == frozen->cacheKey();
        onCommit(*frozen, selection_);
        commitIsFinal_ = false;
    }
    assign(isFinishing_, true);
    if (transientMonitor_) {
        services_.scheduler.cancel(transientMonitor_);
        pending_.erase(transientMonitor_);
        transientMonitor_ = 0;
    }
    if (windowPreviewTask_) {
        services_.scheduler.cancel(windowPreviewTask_);
        pending_.erase(windowPreviewTask_);
        windowPreviewTask_ = 0;
    }
    press_.reset();
    services_.presenter.closeControl();
    if (!delivery.handOff) {
        // Nothing of the session takes input any more; the result follows.
        input_.reset();
        services_.presenter.hideOverlays(!kept);
    } else {
        if (!services_.presenter.hasOverlays()) {
            presentOverlay();
        }
        refreshOverlays();
    }

    if (grabsWindow) {
        const std::uint32_t windowID = *selectedWindowID_;
        const QImage fallback = *frozen;
        schedule(base::Scheduler::Duration(0),
            [this, windowID, fallback, delivery] { runWindowCapture(windowID, fallback, delivery); });
        return;
    }
    if (!kept) {
        // The panels are unmapped; the screen beneath gets a moment to repaint.
        const QRectF rect = selection_;
        const QImage fallback = *frozen;
        schedule(
            liveGrabSettle, [this, rect, fallback, delivery] { runRegionCapture(rect, fallback, delivery); });
        return;
    }
    deliverCapture(*kept, delivery);
}

void CaptureCoordinator::runWindowCapture(std::uint32_t windowID, QImage fallback, Delivery delivery)
{
    if (generation_ != delivery.sessionID) {
        return;
    }
    platform::ScreenGrabOptions grab;
    grab.showsCursor = options_.showsCursor;
    grab.ignoresShadows = !options_.includesShadow;
    grab.includesChildWindows = true;
    auto image = services_.grabber.grab(platform::ContentFilter::window(windowID), grab);
    const bool stillThere = isWindowOnScreen(windowID);
    if (!image) {
        if (stillThere) {
            reportFailure(CaptureError::grabFailed, platform::grabErrorMessage(image.error()));
        } else {
            deliverCapture(fallback, delivery);
        }
        return;
    }
    QImage treated = *image;
    if (options_.includesShadow) {
        treated = softenWindowShadow(std::move(treated), delivery.screen.scale);
    } else if (options_.outlinesWindow) {
        treated = outlineWindowEdges(std::move(treated), delivery.screen.scale);
    }
    deliverCapture(stillThere ? treated : fallback, delivery);
}

void CaptureCoordinator::runRegionCapture(QRectF rect, QImage fallback, Delivery delivery)
{
    if (generation_ != delivery.sessionID) {
        return;
    }
    auto image = captureRegion(rect);
    if (!image) {
        reportFailure(image.error(), captureErrorMessage(image.error()));
        return;
    }
    deliverCapture(preserveTransientWindowsIfNeeded() ? fallback : *image, delivery);
}

void CaptureCoordinator::deliverCapture(const QImage& image, const Delivery& delivery)
{
    if (generation_ != delivery.sessionID) {
        return;
    }
    if (!delivery.handOff) {
        endSession();
    } else {
        const QRectF rect = delivery.selection;
        const QUuid sessionID = delivery.sessionID;
        schedule(
            indicatorDelay, [this, rect, sessionID] { schedulePreparationIndicator(rect, sessionID); },
            &preparationTask_);
    }
    if (onCapture) {
        CaptureResult result;
        result.image = image;
        result.displayFrame = delivery.screen.frame;
        result.target = delivery.target;
        if (delivery.handOff) {
            result.sessionID = delivery.sessionID;
        }
        result.actions = delivery.actions;
        onCapture(result);
    }
}

void CaptureCoordinator::schedulePreparationIndicator(QRectF rect, QUuid sessionID)
{
    preparationTask_ = 0;
    if (generation_ != sessionID || !isFinishing_) {
        return;
    }
    auto show = [this, rect] {
        preparationTask_ = 0;
        assign(status_, localizedText("Preparing image\u2026"));
        std::optional<platform::DisplayInfo> screen;
        for (const platform::DisplayInfo& display : screens()) {
            if (display.frame.intersects(rect)) {
                screen = display;
                break;
            }
        }
        if (!screen) {
            screen = activeScreen_;
        }
        if (!screen) {
            return;
        }
        services_.presenter.showPreparationIndicator(rect, *screen, !services_.reduceMotion());
        registerEscapeHotKey();
    };
    if (showsCommittedCapture()) {
        schedule(
            indicatorExtension,
            [this, sessionID, show] {
                if (generation_ == sessionID && isFinishing_) {
                    show();
                }
            },
            &preparationTask_);
        return;
    }
    show();
}

void CaptureCoordinator::fadeOutOverlay(const QUuid& sessionID, double duration)
{
    if (sessionID != generation_ || !isFinishing_) {
        return;
    }
    if (preparationTask_) {
        services_.scheduler.cancel(preparationTask_);
        pending_.erase(preparationTask_);
        preparationTask_ = 0;
    }
    services_.presenter.closeControl();
    services_.presenter.fadeOverlays(services_.reduceMotion() ? 0 : duration);
}

void CaptureCoordinator::captureAllDisplays()
{
    std::vector<CaptureResult> results;
    for (const platform::DisplayInfo& display : screens()) {
        if (auto found = snapshots_.find(display.displayID); found != snapshots_.end()) {
            CaptureResult result;
            result.image = found->second;
            result.displayFrame = display.frame;
            results.push_back(result);
        }
    }
    endSession();
    for (const CaptureResult& result : results) {
        if (onCapture) {
            onCapture(result);
        }
    }
}

} // namespace quillarbor

#include "moc_CaptureCoordinator.cpp"
