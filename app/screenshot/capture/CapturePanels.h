#pragma once

#include "app/screenshot/capture/CapturePresenter.h"
#include "base/Scheduler.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace quillarbor {

class CaptureCoordinator;
class CaptureOverlayView;

// The capture's windows on X11: one CaptureOverlayView per display, the countdown and the
// preparation indicator, all override-redirect. Each overlay maps on its display's first
// tick (the display's refresh period, on the injected scheduler). The input holds it gives
// out must not outlive it. Main thread.
class CapturePanels final : public CapturePresenter {
public:
    CapturePanels(platform::Screens& screens, base::Scheduler& scheduler, std::function<bool()> reduceMotion);
    ~CapturePanels() override;

    // Set once, right after the coordinator is made (the two refer to each other).
    void setCoordinator(CaptureCoordinator* coordinator) { coordinator_ = coordinator; }

    void presentOverlays(const std::vector<platform::DisplayInfo>& displays) override;
    bool hasOverlays() const override { return !overlays_.empty(); }
    void refreshOverlays() override;
    void hideOverlays(bool beforeLiveGrab) override;
    void fadeOverlays(double seconds) override;
    void closeOverlays() override;
    std::unique_ptr<CaptureInputHold> holdInput() override;
    void showCountdown(const QRectF& frame) override;
    void showPreparationIndicator(
        const QRectF& rect, const platform::DisplayInfo& display, bool animated) override;
    bool hasControl() const override { return control_ != nullptr; }
    void closeControl() override;
    std::vector<std::uint32_t> windowIDs() const override;

    const std::vector<std::unique_ptr<CaptureOverlayView>>& overlays() const { return overlays_; }
    QWidget* control() const { return control_.get(); }

private:
    class Hold;
    // The overlay on `displayID`, else the first one; null without overlays.
    CaptureOverlayView* keyOverlay(std::uint32_t displayID) const;

    platform::Screens& screens_;
    base::Scheduler& scheduler_;
    std::function<bool()> reduceMotion_;
    CaptureCoordinator* coordinator_ = nullptr;
    std::vector<std::unique_ptr<CaptureOverlayView>> overlays_;
    // Overlays of ended sessions, hidden, kept by display for the next one.
    std::map<std::uint32_t, std::unique_ptr<CaptureOverlayView>> spare_;
    std::vector<base::Scheduler::Token> reveals_;
    std::unique_ptr<QWidget> control_;
};

} // namespace quillarbor
