#include "app/screenshot/scroll/ScrollCaptureInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quillarbor::ScrollCaptureInput {

namespace {

// The pointer counts as left alone within this distance of where it was parked.
constexpr double parkedTolerance = 6;

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

std::optional<Target> topWindow(
    QPointF point, std::int32_t excluding, const std::vector<platform::WindowInfo>& windows)
{
    for (const platform::WindowInfo& window : windows) {
        // Many X clients (Tk among them) never name their process; ours always do, so a
        // window without one is another application's.
        if (window.ownerPID && *window.ownerPID == excluding) {
            continue;
        }
        if (!window.layer || *window.layer != platform::windowLayer::normal) {
            continue;
        }
        if (window.alpha && *window.alpha <= 0) {
            continue;
        }
        if (!window.number || !window.bounds || !window.bounds->contains(point)) {
            continue;
        }
        return Target { window.ownerPID.value_or(0), *window.number, *window.bounds };
    }
    return std::nullopt;
}

std::unique_ptr<WheelDriver> WheelDriver::create(
    QRectF region, bool horizontal, double scale, WheelServices services)
{
    const QPointF centre = region.center();
    const auto windows = services.windows ? services.windows() : std::nullopt;
    const std::optional<Target> target
        = windows ? topWindow(centre, services.ownProcess, *windows) : std::optional<Target>();
    if (!target) {
        return nullptr;
    }
    if (services.testing) {
        // Accessibility scroll bars have no counterpart here: the viewport is always none.
        std::printf(
            "Scroll input %u AX viewport none point %g,%g\n", target->windowID, centre.x(), centre.y());
        std::fflush(stdout);
    }
    return std::unique_ptr<WheelDriver>(
        new WheelDriver(*target, region, horizontal, scale, std::move(services)));
}

WheelDriver::WheelDriver(Target target, QRectF region, bool horizontal, double scale, WheelServices services)
    : target_(std::move(target)), region_(region), horizontal_(horizontal), scale_(scale),
      services_(std::move(services))
{ }

bool WheelDriver::targetUnder(QPointF point) const
{
    const auto windows = services_.windows ? services_.windows() : std::nullopt;
    const std::optional<Target> found
        = windows ? topWindow(point, services_.ownProcess, *windows) : std::optional<Target>();
    return found && *found == target_;
}

bool WheelDriver::userAway(const QPointF& anchor) const
{
    const std::optional<QPointF> pointer = services_.pointer ? services_.pointer() : std::nullopt;
    return !pointer || distance(*pointer, anchor) >= parkedTolerance;
}

void WheelDriver::moveTo(QPointF point)
{
    services_.input->movePointer(
        static_cast<int>(std::lround(point.x())), static_cast<int>(std::lround(point.y())));
}

StepResult WheelDriver::step(int amount, bool lines)
{
    platform::SyntheticInput* input = services_.input;
    if (input == nullptr || !input->canPostKeyEvents()) {
        return StepResult::unavailable;
    }
    const QPointF anchor = wheelAnchor_.value_or(region_.center());
    if (!targetUnder(anchor)) {
        return StepResult::unavailable;
    }
    // Control held turns the wheel into zooming in most applications, and X11 cannot take it
    // off a synthetic click.
    if (region_.isEmpty() || (services_.buttonsDown && services_.buttonsDown())
        || input->modifierKeysDown()) {
        return StepResult::paused;
    }
    if (!wheelAnchor_) {
        savedPointer_ = services_.pointer ? services_.pointer() : std::nullopt;
        wheelAnchor_ = anchor;
        moveTo(anchor);
        if (services_.testing) {
            std::printf("Wheel positioned %g,%g\n", anchor.x(), anchor.y());
            std::fflush(stdout);
        }
    }
    if (userAway(*wheelAnchor_)) {
        return StepResult::paused;
    }
    int clicks = 3;
    if (!lines) {
        if (pixelsPerClick_ && *pixelsPerClick_ > 0) {
            const double pixels = std::abs(amount) * scale_;
            clicks = std::max(1, static_cast<int>(std::lround(pixels / *pixelsPerClick_)));
        } else {
            clicks = 1;
        }
    }
    // A negative amount scrolls towards the end of the content.
    const platform::WheelDirection direction = horizontal_
        ? (amount < 0 ? platform::WheelDirection::right : platform::WheelDirection::left)
        : (amount < 0 ? platform::WheelDirection::down : platform::WheelDirection::up);
    if (!input->postWheelClicks(direction, clicks)) {
        return StepResult::paused;
    }
    lastClicks_ = clicks;
    if (!lines) {
        expected_ = pixelsPerClick_
            ? std::optional<int>(static_cast<int>(std::lround(clicks * *pixelsPerClick_)))
            : std::nullopt;
    }
    return StepResult::scrolled;
}

void WheelDriver::placed(int pixels)
{
    // A click is measured too short when the application had not taken every click of the burst
    // (or the content ended); believing it would make the next burst longer and scroll past
    // the overlap. Measured too long, the steps only get shorter.
    if (lastClicks_ > 0 && pixels != 0) {
        const double measured = std::abs(pixels) / double(lastClicks_);
        pixelsPerClick_ = std::max(pixelsPerClick_.value_or(0.0), measured);
    }
    lastClicks_ = 0;
}

bool WheelDriver::focusContent(std::optional<ScrollCrossRange> band, double scale)
{
    if (didFocusContent_ || !wheelAnchor_ || userAway(*wheelAnchor_)) {
        return false;
    }
    if (region_.isEmpty() || (services_.buttonsDown && services_.buttonsDown())) {
        return false;
    }
    const double crossLength = horizontal_ ? region_.height() : region_.width();
    const double lower = band ? band->lower / scale : 0;
    const double upper = band ? band->upper / scale : crossLength;
    const double inset = std::clamp((upper - lower) / 2, 4.0, 32.0);
    const double position = std::max(std::min(upper - inset, crossLength - 4), lower + 4);
    const QPointF point = horizontal_ ? QPointF(wheelAnchor_->x(), region_.top() + position)
                                      : QPointF(region_.left() + position, wheelAnchor_->y());
    if (!targetUnder(point)) {
        return false;
    }
    didFocusContent_ = true;
    if (distance(point, *wheelAnchor_) > 3) {
        moveTo(point);
        wheelAnchor_ = point;
        return true;
    }
    return false;
}

void WheelDriver::restorePointer()
{
    if (savedPointer_ && wheelAnchor_ && !userAway(*wheelAnchor_) && !region_.isEmpty()
        && !(services_.buttonsDown && services_.buttonsDown())) {
        moveTo(*savedPointer_);
    }
    savedPointer_.reset();
    wheelAnchor_.reset();
}

} // namespace quillarbor::ScrollCaptureInput
