#include "app/screenshot/previews/PreviewLayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quillarbor {

namespace {

double bezierComponent(double first, double second, double t)
{
    const double inverse = 1.0 - t;
    return 3.0 * inverse * inverse * t * first + 3.0 * inverse * t * t * second + t * t * t;
}

double bezierSlope(double first, double second, double t)
{
    const double inverse = 1.0 - t;
    return 3.0 * inverse * inverse * first + 6.0 * inverse * t * (second - first)
        + 3.0 * t * t * (1.0 - second);
}

double secondsBetween(base::Scheduler::TimePoint start, base::Scheduler::TimePoint end)
{
    return std::chrono::duration<double>(end - start).count();
}

} // namespace

double CubicBezierTiming::progress(double timeFraction) const
{
    if (!(timeFraction > 0.0)) {
        return 0.0;
    }
    if (timeFraction >= 1.0) {
        return 1.0;
    }
    // x(t) rises monotonically for control points inside the unit square: Newton's method from
    // the fraction itself, with bisection where the slope is too flat to trust.
    double t = timeFraction;
    for (int step = 0; step < 8; ++step) {
        const double error = bezierComponent(x1_, x2_, t) - timeFraction;
        const double slope = bezierSlope(x1_, x2_, t);
        if (std::abs(error) < 1e-7) {
            return bezierComponent(y1_, y2_, t);
        }
        if (std::abs(slope) < 1e-6) {
            break;
        }
        t -= error / slope;
    }
    double low = 0.0;
    double high = 1.0;
    t = timeFraction;
    for (int step = 0; step < 60; ++step) {
        const double x = bezierComponent(x1_, x2_, t);
        if (std::abs(x - timeFraction) < 1e-9) {
            break;
        }
        (x < timeFraction ? low : high) = t;
        t = (low + high) / 2.0;
    }
    return bezierComponent(y1_, y2_, t);
}

double SpringMotion::remaining(double seconds) const
{
    const double t = std::max(seconds, 0.0);
    const double m = std::max(mass, 1e-9);
    const double naturalFrequency = std::sqrt(std::max(stiffness, 0.0) / m);
    if (naturalFrequency <= 0.0) {
        return 1.0 - initialVelocity * t;
    }
    const double dampingRatio = damping / (2.0 * std::sqrt(std::max(stiffness, 0.0) * m));
    const double startSlope = -initialVelocity;
    if (dampingRatio < 1.0 - 1e-9) {
        const double decay = dampingRatio * naturalFrequency;
        const double frequency = naturalFrequency * std::sqrt(1.0 - dampingRatio * dampingRatio);
        const double sine = (decay + startSlope) / frequency;
        return std::exp(-decay * t) * (std::cos(frequency * t) + sine * std::sin(frequency * t));
    }
    if (dampingRatio <= 1.0 + 1e-9) {
        return std::exp(-naturalFrequency * t) * (1.0 + (naturalFrequency + startSlope) * t);
    }
    const double spread = naturalFrequency * std::sqrt(dampingRatio * dampingRatio - 1.0);
    const double slow = -dampingRatio * naturalFrequency + spread;
    const double fast = -dampingRatio * naturalFrequency - spread;
    const double slowWeight = (startSlope - fast) / (slow - fast);
    return slowWeight * std::exp(slow * t) + (1.0 - slowWeight) * std::exp(fast * t);
}

double LayerAnimation::valueAt(double elapsed) const
{
    if (!(duration > 0.0) || elapsed >= duration) {
        return keyFrames.empty() ? to : keyFrames.back().second;
    }
    if (!keyFrames.empty()) {
        const double fraction = std::holds_alternative<CubicBezierTiming>(timing)
            ? std::get<CubicBezierTiming>(timing).progress(std::max(elapsed, 0.0) / duration)
            : std::max(elapsed, 0.0) / duration;
        if (fraction <= keyFrames.front().first) {
            return keyFrames.front().second;
        }
        for (std::size_t index = 1; index < keyFrames.size(); ++index) {
            const auto& [endTime, endValue] = keyFrames[index];
            if (fraction <= endTime) {
                const auto& [startTime, startValue] = keyFrames[index - 1];
                const double span = endTime - startTime;
                return span > 0.0 ? startValue + (endValue - startValue) * (fraction - startTime) / span
                                  : endValue;
            }
        }
        return keyFrames.back().second;
    }
    if (const auto* spring = std::get_if<SpringMotion>(&timing)) {
        return to + (from - to) * spring->remaining(std::max(elapsed, 0.0));
    }
    const double progress = std::get<CubicBezierTiming>(timing).progress(std::max(elapsed, 0.0) / duration);
    return from + (to - from) * progress;
}

PreviewLayer::PreviewLayer(base::Scheduler& clock) : clock_(clock)
{ }

PreviewLayer::~PreviewLayer()
{
    clock_.cancel(frameToken_);
}

double PreviewLayer::value(LayerProperty property) const
{
    return values_[static_cast<std::size_t>(property)];
}

void PreviewLayer::setValue(LayerProperty property, double value)
{
    values_[static_cast<std::size_t>(property)] = value;
    changed();
}

double PreviewLayer::presented(LayerProperty property) const
{
    const auto now = clock_.now();
    const Running* newest = nullptr;
    for (const auto& [key, running] : animations_) {
        if (running.animation.property != property) {
            continue;
        }
        if (secondsBetween(running.start, now) >= running.animation.duration) {
            continue;
        }
        if (newest == nullptr || running.order > newest->order) {
            newest = &running;
        }
    }
    if (newest == nullptr) {
        return value(property);
    }
    return newest->animation.valueAt(secondsBetween(newest->start, now));
}

void PreviewLayer::addAnimation(const std::string& key, LayerAnimation animation)
{
    animations_.insert_or_assign(key, Running { animation, clock_.now(), ++lastOrder_ });
    changed();
}

void PreviewLayer::removeAnimation(std::string_view key)
{
    auto found = animations_.find(key);
    if (found == animations_.end()) {
        return;
    }
    animations_.erase(found);
    changed();
}

bool PreviewLayer::hasAnimation(std::string_view key) const
{
    auto found = animations_.find(key);
    return found != animations_.end()
        && secondsBetween(found->second.start, clock_.now()) < found->second.animation.duration;
}

void PreviewLayer::dropFinished()
{
    const auto now = clock_.now();
    std::erase_if(animations_, [now](const auto& entry) {
        return secondsBetween(entry.second.start, now) >= entry.second.animation.duration;
    });
}

void PreviewLayer::changed()
{
    dropFinished();
    scheduleFrame();
    if (onFrame_) {
        onFrame_();
    }
}

void PreviewLayer::scheduleFrame()
{
    if (frameToken_ != 0 || animations_.empty()) {
        return;
    }
    // The frame after the last one lands on the end of the animation that ends first, so the
    // view is left showing the model value rather than a value one frame short of it.
    const auto now = clock_.now();
    auto delay = frameInterval_;
    for (const auto& [key, running] : animations_) {
        const auto end = running.start
            + std::chrono::duration_cast<base::Scheduler::TimePoint::duration>(
                std::chrono::duration<double>(running.animation.duration));
        const auto left = std::chrono::ceil<base::Scheduler::Duration>(end - now);
        delay = std::clamp(left, base::Scheduler::Duration { 0 }, delay);
    }
    frameToken_ = clock_.schedule(delay, [this] { frame(); });
}

void PreviewLayer::setFrameRate(double framesPerSecond)
{
    if (framesPerSecond >= 1.0) {
        frameInterval_ = std::max(base::Scheduler::Duration { 1 },
            std::chrono::round<base::Scheduler::Duration>(
                std::chrono::duration<double>(1.0 / framesPerSecond)));
    }
}

void PreviewLayer::frame()
{
    frameToken_ = 0;
    changed();
}

} // namespace quillarbor
