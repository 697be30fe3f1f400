#pragma once

#include "app/screenshot/capture/CaptureOptions.h"
#include "app/screenshot/capture/CaptureSession.h"
#include "app/screenshot/capture/CaptureTypes.h"
#include "base/Scheduler.h"
#include "platform/ScreenGrabber.h"
#include "platform/Screens.h"
#include "platform/WindowList.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace quillarbor {

// The windows a session may capture: the candidates listed when the screens froze, the one
// picked (by pointer, Tab or the active-window mode) with its live preview, and the images of
// transient windows (menus, tooltips) kept while they were still shown. Geometry is bottom-up
// points.
//
// Main thread; the window list, grabber and session must outlive it.
class CaptureWindowPicker {
public:
    static constexpr base::Scheduler::Duration transientMonitorPeriod { 80 };

    struct Hooks {
        // A value an observer reads (the picked window, its name) changed.
        std::function<void()> changed;
        // What the overlays draw (the preview) changed.
        std::function<void()> refresh;
    };

    CaptureWindowPicker(platform::WindowList& windows, platform::ScreenGrabber& grabber,
        CaptureSession& session, Hooks hooks);

    const std::vector<CaptureWindowCandidate>& candidates() const { return candidates_; }
    std::optional<std::uint32_t> selectedID() const { return selectedID_; }
    const QString& selectedName() const { return selectedName_; }
    const std::optional<QImage>& preview() const { return preview_; }
    const QRectF& previewFrame() const { return previewFrame_; }
    // Transient windows were there when the screens froze, or left since: only the frozen
    // screen still shows them, so nothing is grabbed live any more.
    bool preservesTransientWindows() const { return preservesTransientWindows_; }

    // Lists the windows on the screen now, leaving out those of `excludedProcess`.
    // `primaryMaxY` converts window-list bounds to bottom-up points.
    void list(std::optional<std::int32_t> excludedProcess, double primaryMaxY);
    // The candidate of the active-window mode: the window manager's active window first, as
    // many programs (Tk, plain Xlib) never say which process they are, else the front window
    // of `process`.
    std::optional<CaptureWindowCandidate> activeCandidate(
        std::optional<std::uint32_t> activeWindow, std::optional<std::int32_t> process) const;
    // Keeps an image of every transient candidate while it still shows; stops as soon as
    // `current` says no after a grab.
    void grabTransientWindows(const CaptureOptions& options, const std::function<bool()>& current);

    // The first candidate under `point`.
    std::optional<CaptureWindowCandidate> candidateAt(const QPointF& point) const;
    // The next (or previous) candidate on `screenFrame` after the picked one.
    std::optional<CaptureWindowCandidate> cycled(bool backward, const QRectF& screenFrame) const;

    // Picks `candidate` (none: picks nothing) and drops the preview of the one before; false
    // when it was picked already.
    bool select(const std::optional<CaptureWindowCandidate>& candidate);
    // Picks nothing, whatever was picked.
    void deselect();
    // Grabs, on the next turn, the preview of the picked `candidate` on the first of `displays`
    // it shows on; none while transient windows are preserved or the window left.
    void loadPreview(
        const CaptureWindowCandidate& candidate, const std::vector<platform::DisplayInfo>& displays);
    // Stops a preview on its way; the one shown stays.
    void cancelPreviewLoad() { session_.cancel(previewTask_); }
    // Whether a candidate listed at the start has left the screen.
    bool candidateLeft() const;
    // From now on the frozen screen is the only picture of the windows.
    void preserveTransientWindows();
    // Calls `preserved` every transientMonitorPeriod while `watching` says yes, until it says
    // the frozen screen is kept: a menu or tooltip that closes meanwhile stays in the capture.
    void watchTransientWindows(std::function<bool()> watching, std::function<bool()> preserved);
    void stopWatching() { session_.cancel(watchTask_); }

    bool isWindowOnScreen(std::uint32_t windowID) const;
    // The application of the picked window, for the result.
    std::optional<SourceApplication> selectedSource() const;
    // Whether the picked window is grabbed by itself (an ordinary window, still shown) rather
    // than cut from the screen.
    bool grabsSelectedWindow(bool windowMode) const;
    // The image of the picked window kept while it was a transient one.
    std::optional<QImage> selectedTransientImage() const;

    // Forgets the session's windows; its scheduled work is cancelled already.
    void clear();

private:
    void dropPreview();
    void loadPreviewNow(std::uint32_t windowID, const platform::DisplayInfo& display);

    platform::WindowList& windows_;
    platform::ScreenGrabber& grabber_;
    CaptureSession& session_;
    Hooks hooks_;
    std::vector<platform::WindowInfo> windowList_;
    std::vector<CaptureWindowCandidate> candidates_;
    std::optional<std::uint32_t> selectedID_;
    QString selectedName_;
    std::optional<QImage> preview_;
    QRectF previewFrame_;
    base::Scheduler::Token previewTask_ = 0;
    base::Scheduler::Token watchTask_ = 0;
    std::map<std::uint32_t, QImage> transientImages_;
    bool preservesTransientWindows_ = false;
};

} // namespace quillarbor
