#pragma once

#include "app/screenshot/scroll/ScrollCaptureSession.h"
#include "platform/ScreenGrabber.h"
#include "platform/Screens.h"

#include <QImage>
#include <QPointer>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quillarbor::base {
class Settings;
}
namespace quillarbor::platform {
class DesktopCapabilities;
class PanelFocus;
} // namespace quillarbor::platform

namespace quillarbor {

class ScrollCapturePanel;
class ScrollCaptureRegionView;

// The workspace's scrolling captures: a region chosen by the capture starts a session with its outline and
// its panel; the finished image is handed to `deliver`. One session at a time; the last one is kept
// (cancelled) until the next begins.
class ScrollCaptureLauncher {
public:
    struct Services {
        base::Scheduler& scheduler;
        platform::MainThread& mainThread;
        base::Settings& settings;
        // Runs work on a worker thread.
        std::function<void(std::function<void()>)> background {};
        // The frames of a region (points of `display`, from its top-left corner) as `filter`
        // shows it.
        std::function<std::unique_ptr<ScrollFrameSource>(
            const QRectF&, const platform::DisplayInfo&, const platform::ContentFilter& filter)>
            startFrames {};
        // A driver for the window under a region (window-list space); null when there is none.
        std::function<std::unique_ptr<ScrollCaptureInput::Driver>(
            const QRectF&, bool horizontal, double scale)>
            makeDriver {};
        std::function<bool()> inputAllowed = [] { return true; };
        std::function<bool()> mouseButtonDown = [] { return false; };
        std::function<std::function<void()>()> holdDisplayAwake {};
        // The guide to letting synthetic input through; `onDismiss` runs when it goes.
        std::function<void(std::function<void()> onDismiss)> showInputGuide {};
        // The arrangement of the screens (bottom-up points to Qt's and the window list's).
        std::function<platform::ScreenGeometry()> geometry {};
        // Screens of the launcher's own, whose observers it sets while a session shows: a
        // change of the arrangement or of the virtual desktop cancels the session.
        platform::Screens* screens = nullptr;
        // The keys typed anywhere: Escape cancels the session whichever window has the keyboard
        // (the panel never takes it).
        platform::PanelFocus* keys = nullptr;
        const platform::DesktopCapabilities* capabilities = nullptr;
        // Receives each finished image.
        std::function<void(const QImage&)> deliver {};
        bool testing = false;
    };

    explicit ScrollCaptureLauncher(Services services);
    ~ScrollCaptureLauncher();
    ScrollCaptureLauncher(const ScrollCaptureLauncher&) = delete;
    ScrollCaptureLauncher& operator=(const ScrollCaptureLauncher&) = delete;

    // Cancels the current session, then starts one over `region` (bottom-up global points)
    // and shows its outline and panel.
    void beginScrollCapture(const platform::DisplayInfo& display, bool horizontal, const QRectF& region);
    // Cancels the current session, if any, before another capture begins.
    void cancel();
    // The current or last session; null before the first.
    ScrollCaptureSession* scrollSession() const { return session_.get(); }
    ScrollCapturePanel* panel() const;

    // The region as the session sees it: in window-list space, moved out to whole pixels of
    // the display and kept inside it.
    static QRectF normalizedRegion(
        const QRectF& windowListRegion, const QRectF& windowListDisplay, double scale);

    // Our windows that grabs of the region leave out: the panel always, and every other
    // window of ours shown when "screenshot.hideApplicationWindows" is on. Not the outline,
    // which never covers the region.
    std::vector<std::uint32_t> windowsLeftOut() const;
    // What a run's grabs show of `display`: the screen less windowsLeftOut() and, under
    // "screenshot.hideDesktopIcons", the desktop's icons.
    platform::ContentFilter frameFilter(std::uint32_t displayID) const;

private:
    void closeWindows();

    Services services_;
    std::unique_ptr<ScrollCaptureSession> session_;
    QPointer<ScrollCapturePanel> panel_;
    std::unique_ptr<ScrollCaptureRegionView> outline_;
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
    std::uint64_t escapeObserver_ = 0;
};

} // namespace quillarbor
