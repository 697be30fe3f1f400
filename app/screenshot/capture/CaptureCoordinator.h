#pragma once

#include <QObject>

#ifndef Q_MOC_RUN
#include "app/screenshot/capture/CaptureOptions.h"
#include "app/screenshot/capture/CapturePresenter.h"
#include "app/screenshot/capture/CaptureTypes.h"
#include "base/Scheduler.h"
#include "platform/ConcealedWindows.h"
#include "platform/ScreenGrabber.h"
#include "platform/Screens.h"
#include "platform/WindowList.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>
#endif

namespace quillarbor::base {
class Settings;
}
namespace quillarbor::platform {
class HotKeys;
class MainThread;
} // namespace quillarbor::platform

namespace quillarbor {

// Keys the overlay hands to the coordinator.
enum class CaptureKey { escape, returnKey, tab, space, left, right, down, up, other };

// The one object behind every interactive screen capture: it reads the options, counts
// down, freezes every display, shows the overlay through its presenter, turns the user's
// pointer and keys into a selection, takes the final pixels (frozen or live) and hands the
// result over through its callbacks. Geometry is bottom-up points (platform/ScreenGeometry.h).
//
// Every session has an identifier, `generation`, renewed at every start and end; delayed
// work remembers the one it started with and does nothing once it changed, so the work of an
// ended or replaced session never shows panels, delivers or reports.
//
// Main thread; the services must outlive it.
class CaptureCoordinator final : public QObject {
    Q_OBJECT
public:
    struct Services {
        platform::Screens& screens;
        platform::WindowList& windows;
        platform::ScreenGrabber& grabber;
        platform::HotKeys& hotKeys;
        platform::MainThread& mainThread;
        base::Scheduler& scheduler;
        base::Settings& settings;
        CapturePresenter& presenter;
        TextRectangleDetector& textDetector;
        // The process of the frontmost application, if any.
        std::function<std::optional<std::int32_t>()> frontmostProcess = [] { return std::nullopt; };
        std::function<bool()> reduceMotion = [] { return false; };
        std::int32_t ownProcessID = 0;
        // The window the user works in (the client window, as the window list names it), whether
        // or not it says which process it belongs to.
        std::function<std::optional<std::uint32_t>()> activeWindow = [] { return std::nullopt; };
        // Takes the application's own windows off the screen; none where grabs leave them out
        // by themselves.
        std::function<std::unique_ptr<platform::ConcealedWindows>()> concealOwnWindows
            = [] { return nullptr; };
    };

    static constexpr std::uint32_t escapeHotKeyIdentifier = 50001;
    static constexpr std::uint32_t escapeKeyCode = 53;
    static constexpr base::Scheduler::Duration transientMonitorPeriod { 80 };
    static constexpr base::Scheduler::Duration indicatorDelay { 700 };
    static constexpr base::Scheduler::Duration indicatorExtension { 3300 };
    // How long the screen gets to repaint after the panels left it, before a live grab.
    static constexpr base::Scheduler::Duration liveGrabSettle { 40 };
    // How often the preparation looks whether the screen beneath our own windows is repainted.
    static constexpr base::Scheduler::Duration concealmentPoll { 10 };
    // A session that holds the keyboard and the pointer ends after this long without a key,
    // click or pointer move reaching it: input that goes astray must not leave the desktop
    // captured.
    static constexpr base::Scheduler::Duration idleLimit { 60'000 };

    explicit CaptureCoordinator(Services services);
    ~CaptureCoordinator() override;

    // Callbacks, installed by the owner.
    std::function<void(const QString&)> onError;
    std::function<void(const QUuid&)> onSessionEnded;
    std::function<void(const QImage&, const QRectF&)> onCommit;
    std::function<void(const CaptureResult&)> onCapture;
    std::function<void(const QImage&, const QRectF&)> onTextRegion;
    std::function<void(const QRectF&, const platform::DisplayInfo&, bool)> onScroll;
    std::function<bool()> showsCommittedCapture = [] { return false; };
    bool holdsForEditor = false;

    void beginCapture(bool previousArea, ScreenshotCaptureMode mode);
    void endSession();
    void fadeOutOverlay(const QUuid& sessionID, double duration);

    // Observed state (changed() is emitted only when a value changes).
    const QRectF& selection() const { return selection_; }
    bool windowMode() const { return windowMode_; }
    ScreenshotCaptureMode mode() const { return mode_; }
    const QString& selectedWindowName() const { return selectedWindowName_; }
    const std::vector<CaptureWindowCandidate>& windowCandidates() const { return windowCandidates_; }
    std::optional<std::uint32_t> selectedWindowID() const { return selectedWindowID_; }
    const CaptureOptions& options() const { return options_; }
    const QString& status() const { return status_; }
    const std::optional<QString>& error() const { return error_; }
    bool isCapturing() const { return isCapturing_; }
    bool isFinishing() const { return isFinishing_; }
    const QUuid& generation() const { return generation_; }
    // Set only while onCommit runs: the committed image is the very one that onCapture brings
    // next, in the same call, to an owner that is not holding the session (the pixels come
    // from the frozen screen or a window image kept earlier, so no live grab follows). An
    // owner can act on the final image at once then, before the overlays are gone.
    bool commitIsFinal() const { return commitIsFinal_; }

    // What the overlays draw.
    const std::optional<QImage>& windowPreview() const { return windowPreview_; }
    const QRectF& windowPreviewFrame() const { return windowPreviewFrame_; }
    const std::vector<QRectF>& textLines() const { return textLines_; }
    const std::vector<QRectF>& textBlocks() const { return textBlocks_; }
    const std::optional<QRectF>& hoveredTextBlock() const { return hoveredTextBlock_; }
    const std::map<std::uint32_t, QImage>& snapshots() const { return snapshots_; }
    const std::optional<platform::DisplayInfo>& activeScreen() const { return activeScreen_; }
    bool preservesTransientWindows() const { return preservesTransientWindows_; }
    const std::map<std::uint32_t, QRectF>& lastSelection() const { return lastSelection_; }
    // A press is in progress (the magnifier shows).
    bool isPressing() const { return press_.has_value(); }
    // The mask opacity the overlays head for.
    double maskTarget() const;

    // Input from the overlays, in bottom-up global points.
    void mouseDown(const QPointF& point, bool shift);
    void mouseDragged(const QPointF& point);
    void mouseUp(const QPointF& point);
    void mouseMoved(const QPointF& point);
    void keyPressed(CaptureKey key, bool shift);

    // Operations of the selection, public for the overlays and the tests.
    void updateHover(const platform::DisplayInfo& screen, const QPointF& point);
    void updateSelection(const platform::DisplayInfo& screen, const QPointF& anchor, const QPointF& point);
    void finishSelection();
    void nudgeSelection(double dx, double dy);
    void toggleWindowMode(const platform::DisplayInfo& screen, const QPointF& point);
    void cycleWindow(bool backward);
    void selectWindow(const std::optional<CaptureWindowCandidate>& candidate);
    void commitSelection();
    void captureAllDisplays();
    std::expected<QImage, CaptureError> frozenImage(const QRectF& rect) const;
    bool preserveTransientWindowsIfNeeded();

Q_SIGNALS:
    void changed();

private:
    struct Press {
        QPointF anchor;
        std::uint32_t displayID = 0;
        std::optional<QRectF> startingSelection;
        bool moving = false;
        bool resizing = false;
    };
    struct Delivery {
        QUuid sessionID;
        bool handOff = false;
        QRectF selection;
        platform::DisplayInfo screen;
        std::optional<SourceApplication> target;
        std::int64_t actions = 0;
    };

    template<typename T> void assign(T& field, const T& value)
    {
        if (field != value) {
            field = value;
            Q_EMIT changed();
        }
    }
    void setError(const QString& message);
    void reportFailure(CaptureError error, const QString& detail);
    std::vector<platform::DisplayInfo> screens() const;
    std::optional<platform::DisplayInfo> screenWithID(std::uint32_t displayID) const;
    // The display under the point, else the active one.
    std::optional<platform::DisplayInfo> screenAt(const QPointF& point) const;
    QRectF screensUnion() const;
    void schedule(
        base::Scheduler::Duration delay, std::function<void()> work, base::Scheduler::Token* token = nullptr);

    void countDown(QUuid sessionID, int secondsLeft, std::optional<std::int32_t> process, bool previousArea);
    void finishCountdown();
    void prepareWhenConcealed(QUuid sessionID, std::optional<std::int32_t> process, bool previousArea);
    void prepare(QUuid sessionID, std::optional<std::int32_t> process, bool previousArea);
    void presentOverlay();
    void startTransientWindowMonitor();
    void layoutTextBlocks();
    void updateHoveredTextBlock(const QPointF& point);
    void refreshOverlays();
    void beginScrollCapture(bool horizontal);
    void loadWindowPreview(std::uint32_t windowID, platform::DisplayInfo display);
    void runWindowCapture(std::uint32_t windowID, QImage fallback, Delivery delivery);
    void runRegionCapture(QRectF rect, QImage fallback, Delivery delivery);
    void deliverCapture(const QImage& image, const Delivery& delivery);
    void schedulePreparationIndicator(QRectF rect, QUuid sessionID);
    void holdInput();
    void watchIdleInput(QUuid sessionID, base::Scheduler::Duration delay);
    void noteInput();
    bool registerEscapeHotKey();
    void releaseEscapeHotKey();
    std::expected<QImage, CaptureError> captureRegion(const QRectF& rect);
    std::optional<SourceApplication> commitTarget() const;
    bool isWindowOnScreen(std::uint32_t windowID) const;

    Services services_;

    QRectF selection_;
    bool windowMode_ = false;
    ScreenshotCaptureMode mode_ = ScreenshotCaptureMode::area;
    QString selectedWindowName_;
    std::vector<CaptureWindowCandidate> windowCandidates_;
    std::optional<std::uint32_t> selectedWindowID_;
    std::optional<QImage> windowPreview_;
    QRectF windowPreviewFrame_;
    std::optional<QPointF> lastHoverPoint_;
    std::vector<QRectF> textLines_;
    std::vector<QRectF> textBlocks_;
    std::optional<QRectF> hoveredTextBlock_;
    bool textLayoutStarted_ = false;
    CaptureOptions options_;
    QString status_;
    std::optional<QString> error_;
    bool isCapturing_ = false;
    bool isFinishing_ = false;
    bool commitIsFinal_ = false;
    std::optional<Press> press_;
    std::map<std::uint32_t, QImage> snapshots_;
    std::map<std::uint32_t, QImage> transientWindowImages_;
    bool preservesTransientWindows_ = false;
    bool escapeKeyRegistered_ = false;
    // From the freezing of the screens to the session's end (or to a commit that leaves the
    // screens). Every way out of a session (result, Escape, failure, idleLimit, a change of
    // screens or desktop) goes through endSession(), which lets go of it first.
    std::unique_ptr<CaptureInputHold> input_;
    // Our own windows, off the screen from before the screens are frozen to the session's end,
    // so that neither the frozen nor the live grabs show them or what they covered as black.
    std::unique_ptr<platform::ConcealedWindows> concealed_;
    base::Scheduler::TimePoint concealedAt_ {};
    // The active window when the session began, for the active-window mode.
    std::optional<std::uint32_t> startingActiveWindow_;
    base::Scheduler::TimePoint lastInput_ {};
    std::vector<platform::WindowInfo> windowList_;
    std::optional<platform::DisplayInfo> activeScreen_;
    std::map<std::uint32_t, QRectF> lastSelection_;
    QUuid generation_ = QUuid::createUuid();
    // Scheduled work of the session; cancelled by endSession().
    std::set<base::Scheduler::Token> pending_;
    base::Scheduler::Token transientMonitor_ = 0;
    base::Scheduler::Token preparationTask_ = 0;
    base::Scheduler::Token windowPreviewTask_ = 0;
    // Set while the object lives; work posted from other threads checks it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Text detections still running; the destructor waits for them, as they use the detector
    // and the main thread's queue, which the caller may take away right after.
    struct TextDetections;
    std::shared_ptr<TextDetections> textDetections_;
};

} // namespace quillarbor
