#pragma once

#include <QObject>

#ifndef Q_MOC_RUN
#include "app/screenshot/capture/CaptureDelivery.h"
#include "app/screenshot/capture/CaptureKeyCommands.h"
#include "app/screenshot/capture/CaptureOptions.h"
#include "app/screenshot/capture/CapturePresenter.h"
#include "app/screenshot/capture/CaptureScreens.h"
#include "app/screenshot/capture/CaptureSelection.h"
#include "app/screenshot/capture/CaptureSession.h"
#include "app/screenshot/capture/CaptureSnapshots.h"
#include "app/screenshot/capture/CaptureTextBlocks.h"
#include "app/screenshot/capture/CaptureTypes.h"
#include "app/screenshot/capture/CaptureWindowPicker.h"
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

// The one object behind every interactive screen capture: it reads the options, counts
// down, freezes every display, shows the overlay through its presenter, turns the user's
// pointer and keys into a selection, takes the final pixels (frozen or live) and hands the
// result over through its callbacks. Geometry is bottom-up points (platform/ScreenGeometry.h).
// It coordinates the parts that do each job: the session (CaptureSession), the frozen screens
// (CaptureSnapshots), the selection (CaptureSelection), the windows (CaptureWindowPicker), the
// text blocks (CaptureTextBlocks), the overlay's keys (CaptureKeyCommands) and the delivery of the result
// (CaptureDelivery).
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

    static constexpr std::uint32_t escapeHotKeyIdentifier = CaptureSession::escapeHotKeyIdentifier;
    static constexpr std::uint32_t escapeKeyCode = CaptureSession::escapeKeyCode;
    static constexpr base::Scheduler::Duration transientMonitorPeriod
        = CaptureWindowPicker::transientMonitorPeriod;
    static constexpr base::Scheduler::Duration indicatorDelay = CaptureDelivery::indicatorDelay;
    static constexpr base::Scheduler::Duration indicatorExtension = CaptureDelivery::indicatorExtension;
    static constexpr base::Scheduler::Duration liveGrabSettle = CaptureDelivery::liveGrabSettle;
    static constexpr base::Scheduler::Duration concealmentPoll = CaptureSession::concealmentPoll;
    static constexpr base::Scheduler::Duration idleLimit = CaptureSession::idleLimit;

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
    const QRectF& selection() const { return selection_.rect(); }
    bool windowMode() const { return windowMode_; }
    ScreenshotCaptureMode mode() const { return mode_; }
    const QString& selectedWindowName() const { return windows_.selectedName(); }
    const std::vector<CaptureWindowCandidate>& windowCandidates() const { return windows_.candidates(); }
    std::optional<std::uint32_t> selectedWindowID() const { return windows_.selectedID(); }
    const CaptureOptions& options() const { return options_; }
    const QString& status() const { return status_; }
    const std::optional<QString>& error() const { return error_; }
    bool isCapturing() const { return isCapturing_; }
    bool isFinishing() const { return isFinishing_; }
    const QUuid& generation() const { return session_.generation(); }
    // Set only while onCommit runs: the committed image is the very one that onCapture brings
    // next, in the same call, to an owner that is not holding the session (the pixels come
    // from the frozen screen or a window image kept earlier, so no live grab follows). An
    // owner can act on the final image at once then, before the overlays are gone.
    bool commitIsFinal() const { return commitIsFinal_; }

    // What the overlays draw.
    const std::optional<QImage>& windowPreview() const { return windows_.preview(); }
    const QRectF& windowPreviewFrame() const { return windows_.previewFrame(); }
    const std::vector<QRectF>& textLines() const { return textBlocks_.lines(); }
    const std::vector<QRectF>& textBlocks() const { return textBlocks_.blocks(); }
    const std::optional<QRectF>& hoveredTextBlock() const { return textBlocks_.hovered(); }
    const std::map<std::uint32_t, QImage>& snapshots() const { return snapshots_.images(); }
    const std::optional<platform::DisplayInfo>& activeScreen() const { return screens_.active(); }
    bool preservesTransientWindows() const { return windows_.preservesTransientWindows(); }
    const std::map<std::uint32_t, QRectF>& lastSelection() const { return selection_.lastSelection(); }
    // A press is in progress (the magnifier shows).
    bool isPressing() const { return selection_.isPressing(); }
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
    template<typename T> void assign(T& field, const T& value)
    {
        if (field != value) {
            field = value;
            Q_EMIT changed();
        }
    }
    void setError(const QString& message);
    void reportFailure(CaptureError error, const QString& detail);

    void prepare(QUuid sessionID, std::optional<std::int32_t> process, bool previousArea);
    void presentOverlay();
    void startTransientWindowMonitor();
    void layoutTextBlocks();
    void updateHoveredTextBlock(const QPointF& point);
    void refreshOverlays();
    void beginScrollCapture(bool horizontal);

    Services services_;
    CaptureScreens screens_;

    bool windowMode_ = false;
    ScreenshotCaptureMode mode_ = ScreenshotCaptureMode::area;
    std::optional<QPointF> lastHoverPoint_;
    CaptureOptions options_;
    QString status_;
    std::optional<QString> error_;
    bool isCapturing_ = false;
    bool isFinishing_ = false;
    bool commitIsFinal_ = false;
    // The active window when the session began, for the active-window mode.
    std::optional<std::uint32_t> startingActiveWindow_;
    // Every way out of a session goes through endSession(), which lets go of its hold first.
    CaptureSession session_;
    CaptureSnapshots snapshots_;
    CaptureSelection selection_;
    CaptureWindowPicker windows_;
    CaptureTextBlocks textBlocks_;
    CaptureDelivery delivery_;
    CaptureKeyCommands keys_;
};

} // namespace quillarbor
