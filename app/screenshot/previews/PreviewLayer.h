#pragma once

#include "base/Scheduler.h"

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quillarbor {

// A cubic Bézier timing curve from (0, 0) to (1, 1) through two control points: the progress
// of an animation for the fraction of its duration that has passed.
class CubicBezierTiming {
public:
    constexpr CubicBezierTiming(double x1, double y1, double x2, double y2)
        : x1_(x1), y1_(y1), x2_(x2), y2_(y2)
    { }
    static constexpr CubicBezierTiming linear() { return { 0.0, 0.0, 1.0, 1.0 }; }

    double progress(double timeFraction) const;

private:
    double x1_, y1_, x2_, y2_;
};

// A damped spring released at distance 1 from its rest (0): its distance after `seconds`, in
// closed form, so that every frame is exact however late it is drawn. `initialVelocity` is in
// whole distances per second toward the rest.
struct SpringMotion {
    double mass = 1.0;
    double stiffness = 100.0;
    double damping = 10.0;
    double initialVelocity = 0.0;

    double remaining(double seconds) const;
};

// The properties of a layer that the previews animate: a tile's gestures move it sideways and
// fade it; the shelf also drifts and shrinks it, slides its stack and moves its fold boundary.
enum class LayerProperty { translationX, opacity, translationY, scale, boundary };
inline constexpr std::size_t layerPropertyCount = 5;

// An animation of one property from a value to another over a duration, timed by a curve or by
// a spring (which then runs for `duration` and ends at the target).
struct LayerAnimation {
    LayerProperty property = LayerProperty::translationX;
    double from = 0.0;
    double to = 0.0;
    double duration = 0.0;
    std::variant<CubicBezierTiming, SpringMotion> timing = CubicBezierTiming::linear();
    // Key frames (time fraction, value) replacing `from` and `to` when present: the timing
    // curve runs over the whole animation and the values are joined straight between frames.
    std::vector<std::pair<double, double>> keyFrames {};

    double valueAt(double elapsed) const;
};

// The model values of a view's layer and the animations that show it moving toward them, on
// the injected clock. Like a layer tree's: an animation added under a key replaces the one
// under that key, a finished one is removed, and the presented value is the newest running
// animation's for its property, else the model value. While an animation runs, `onFrame` is
// called about every 16 ms so the view can apply what is presented.
class PreviewLayer {
public:
    explicit PreviewLayer(base::Scheduler& clock);
    ~PreviewLayer();
    PreviewLayer(const PreviewLayer&) = delete;
    PreviewLayer& operator=(const PreviewLayer&) = delete;

    double value(LayerProperty property) const;
    void setValue(LayerProperty property, double value);
    double presented(LayerProperty property) const;

    void addAnimation(const std::string& key, LayerAnimation animation);
    void removeAnimation(std::string_view key);
    bool hasAnimation(std::string_view key) const;

    // Called whenever what is presented may have changed.
    void setOnFrame(std::function<void()> onFrame) { onFrame_ = std::move(onFrame); }

    static constexpr base::Scheduler::Duration frameInterval { 16 };
    // Paces the frames to a display's refresh rate (frames per second) instead of about 60.
    void setFrameRate(double framesPerSecond);
    bool isAnimating() const { return !animations_.empty(); }

private:
    struct Running {
        LayerAnimation animation;
        base::Scheduler::TimePoint start;
        std::uint64_t order = 0;
    };
    void dropFinished();
    void scheduleFrame();
    void frame();
    void changed();

    base::Scheduler& clock_;
    std::array<double, layerPropertyCount> values_ { 0.0, 1.0, 0.0, 1.0, 0.0 };
    base::Scheduler::Duration frameInterval_ = frameInterval;
    std::map<std::string, Running, std::less<>> animations_;
    std::uint64_t lastOrder_ = 0;
    base::Scheduler::Token frameToken_ = 0;
    std::function<void()> onFrame_;
};

} // namespace quillarbor
