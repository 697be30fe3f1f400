#pragma once

#include "app/screenshot/previews/PreviewLayer.h"

#include <functional>
#include <optional>

class QWidget;

namespace quillarbor {

namespace base {
class Scheduler;
}

// What the retirement of the folded shelf fades, and whom it tells.
struct ScreenshotShelfRetirementEnvironment {
    base::Scheduler* clock = nullptr;
    QWidget* panel = nullptr;
    std::function<bool()> reduceMotion;
    // The panel's visibility changed: its shape follows without a compositor.
    std::function<void()> updateShape;
    std::function<void()> giveUpKeyboard;
    // Retired or back: the edge dock follows.
    std::function<void()> changed;
};

// The folded shelf left alone retires: after a few quiet seconds its panel fades out and lets
// the pointer through, leaving the edge dock (or nothing) in its place, and it comes back at
// once when the stack is wanted again. Owns the panel's alpha. Main thread.
class ScreenshotShelfRetirement {
public:
    ScreenshotShelfRetirement(ScreenshotShelfRetirementEnvironment environment, double frameRate);
    ScreenshotShelfRetirement(const ScreenshotShelfRetirement&) = delete;
    ScreenshotShelfRetirement& operator=(const ScreenshotShelfRetirement&) = delete;

    bool isRetired() const { return retired_; }
    // Retired and faded out, though still mapped for the dock.
    bool faded() const { return retired_ && presentedAlpha() <= 0.0; }
    double presentedAlpha() const { return layer_.presented(LayerProperty::opacity); }
    void setFrameRate(double rate) { layer_.setFrameRate(rate); }

    // A tick of the shown panel: `retirable`, the folded stack may retire as asked; `held`, a
    // person or a motion keeps it for now, and its quiet time starts over.
    void check(bool retirable, bool held, double now);
    void setRetired(bool retired);
    // Fades the panel to `alpha` over `duration` (0: at once) from what is drawn.
    void fade(double alpha, double duration);
    // The panel about to show: drawn from nothing.
    void hide();

private:
    void applyFrame();

    ScreenshotShelfRetirementEnvironment environment_;
    PreviewLayer layer_;
    double appliedAlpha_ = 1.0;
    bool retired_ = false;
    std::optional<double> quietSince_;
};

} // namespace quillarbor
