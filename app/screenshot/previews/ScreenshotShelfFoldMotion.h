#pragma once

#include "app/screenshot/previews/PreviewLayer.h"
#include "base/Uuid.h"

#include <QPixmap>
#include <QRectF>

#include <unordered_map>

namespace quillarbor {

namespace base {
class Scheduler;
}

class ScreenshotShelfPanel;
class ScreenshotShelfRoot;
class ScreenshotShelfStack;

// What the stack's fold moves.
struct ScreenshotShelfFoldMotionEnvironment {
    base::Scheduler* clock = nullptr;
    ScreenshotShelfPanel* panel = nullptr;
    ScreenshotShelfRoot* root = nullptr;
    ScreenshotShelfStack* stack = nullptr;
};

// The stack moving as one: it slides into the count bar or out of it, clipped at a boundary
// that travels with the bar, or follows a collapse swipe's finger with growing resistance past
// its rest. While it moves the panel holds the union of the frames it passes through, and the
// tiles are drawn from pictures taken once as they rested. Main thread.
class ScreenshotShelfFoldMotion {
public:
    ScreenshotShelfFoldMotion(ScreenshotShelfFoldMotionEnvironment environment, double frameRate);
    ScreenshotShelfFoldMotion(const ScreenshotShelfFoldMotion&) = delete;
    ScreenshotShelfFoldMotion& operator=(const ScreenshotShelfFoldMotion&) = delete;

    void setFrameRate(double rate) { layer_.setFrameRate(rate); }
    // The stack's slide as drawn now (y down).
    double presentedOffset() const { return layer_.presented(LayerProperty::translationY); }
    bool tracksSwipe() const { return tracking_; }
    // The panel holds the fold's frames: the motion, not the root's layout, places the stack.
    bool holdsPanel() const;

    // Slides the stack into the bar (`folded`) or out of it over `duration` (0: at once), from
    // where it is drawn; `target` and `unfolded` are the panel's frames folded as wanted and
    // unfolded.
    void fold(bool folded, const QRectF& target, const QRectF& unfolded, double duration);
    // A collapse swipe began: the stack stays where it is drawn, a fold in progress too, and
    // follows the finger from there; `unfolded` is the panel's unfolded frame.
    void beginSwipe(const QRectF& unfolded);
    // The finger moved `distance` toward the bar since the swipe began.
    void followSwipe(double distance);
    // At rest: no swipe, no pictures, no slide.
    void reset();
    // The panel takes a frame of its own again.
    void release() { union_ = QRectF(); }
    // Places the stack, its pictures and the bar for the frame drawn now.
    void place();
    void endPictures();

    // A swipe away from the bar moves the stack at most the overshoot, with growing resistance.
    static double resistance(double offset);

private:
    // Toward the bar: down for a bottom corner, up for a top one.
    double toward() const;
    void beginPictures();
    QPixmap sheet(double height);

    ScreenshotShelfFoldMotionEnvironment environment_;
    // The stack's slide into the bar with the fold boundary.
    PreviewLayer layer_;
    QRectF union_;
    QRectF unfolded_;
    bool tracking_ = false;
    double swipeBase_ = 0.0;
    // The tiles' pictures while the stack moves as one (a fold, a collapse swipe).
    std::unordered_map<base::Uuid, QPixmap> pictures_;
    bool picturesActive_ = false;
    // The resting stack in one picture, made from `pictures_` at the scroll offset noted.
    QPixmap sheet_;
    double sheetOffset_ = 0.0;
};

} // namespace quillarbor
