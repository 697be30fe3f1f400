#pragma once

#include "app/screenshot/scroll/ScrollImageStrip.h"
#include "platform/SyntheticInput.h"
#include "platform/WindowList.h"

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What scrolls the captured window during an automatic run.
namespace quillarbor::ScrollCaptureInput {

enum class StepResult {
    scrolled,
    // The user is interfering (a button held, the pointer moved off its parked place, a
    // modifier held that would turn the wheel into zooming), or no event could be made.
    paused,
    // Events may not be posted, or another window is now under the parked pointer.
    unavailable,
};

// Scrolls one window, the one under the region when the run started. Main thread.
class Driver {
public:
    virtual ~Driver() = default;
    // `amount` in points: negative scrolls towards the end of the content (down, or right),
    // positive back. `lines` asks for a coarse step.
    virtual StepResult step(int amount, bool lines) = 0;
    // Moves the parked pointer onto the band of the moving content (frame pixels at `scale`
    // pixels per point), once; true when it moved.
    virtual bool focusContent(std::optional<ScrollCrossRange> band, double scale) = 0;
    // Puts the pointer back where it was, unless the user has moved it since.
    virtual void restorePointer() = 0;
    // How far the content should move after the last normal step, in frame pixels; absent
    // while the driver cannot tell.
    virtual std::optional<int> expectedPixels() const { return std::nullopt; }
    // The offset registration placed after the last step, so the driver learns what a step
    // does.
    virtual void placed(int pixels) { (void)pixels; }
};

// The window being scrolled.
struct Target {
    std::int32_t processID = 0;
    std::uint32_t windowID = 0;
    QRectF bounds;

    friend bool operator==(const Target&, const Target&) = default;
};

// The frontmost ordinary window (layer 0, not fully transparent) under `point` that another
// process owns. `windows` front to back, in window-list space.
std::optional<Target> topWindow(
    QPointF point, std::int32_t excluding, const std::vector<platform::WindowInfo>& windows);

// What the wheel driver reads and moves. Points are in window-list space (top-down, origin at
// the primary screen's top-left), which on X11 is the root window's.
struct WheelServices {
    std::function<std::optional<std::vector<platform::WindowInfo>>()> windows;
    std::function<std::optional<QPointF>()> pointer;
    std::function<bool()> buttonsDown;
    platform::SyntheticInput* input = nullptr;
    std::int32_t ownProcess = 0;
    bool testing = false;
};

// Scrolls with whole wheel clicks at a pointer parked over the region. A click scrolls however
// far the application under it decides, so the driver measures: its first step is one click,
// and the offset registration then places tells it the pixels of a click; later steps post as
// many clicks as come nearest the step asked for, and expect that many clicks' pixels.
class WheelDriver final : public Driver {
public:
    // Absent when no window of another application lies under the region's centre.
    static std::unique_ptr<WheelDriver> create(
        QRectF region, bool horizontal, double scale, WheelServices services);

    StepResult step(int amount, bool lines) override;
    bool focusContent(std::optional<ScrollCrossRange> band, double scale) override;
    void restorePointer() override;
    std::optional<int> expectedPixels() const override { return expected_; }
    void placed(int pixels) override;

    const Target& target() const { return target_; }
    std::optional<QPointF> anchor() const { return wheelAnchor_; }
    std::optional<double> pixelsPerClick() const { return pixelsPerClick_; }

private:
    WheelDriver(Target target, QRectF region, bool horizontal, double scale, WheelServices services);
    bool targetUnder(QPointF point) const;
    bool userAway(const QPointF& anchor) const;
    void moveTo(QPointF point);

    Target target_;
    QRectF region_;
    bool horizontal_;
    double scale_;
    WheelServices services_;
    std::optional<QPointF> wheelAnchor_;
    std::optional<QPointF> savedPointer_;
    bool didFocusContent_ = false;
    std::optional<double> pixelsPerClick_;
    int lastClicks_ = 0;
    std::optional<int> expected_;
};

} // namespace quillarbor::ScrollCaptureInput
