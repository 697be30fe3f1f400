#include "app/screenshot/previews/ShotEdgeDismissal.h"

#include "app/screenshot/previews/PreviewLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace quillarbor {

namespace {

const char* const translationKey = "preview.translation";
const char* const opacityKey = "preview.opacity";

constexpr double exitMarginHost = 72.0;
constexpr double exitMarginWindow = 32.0;
constexpr double exitDurationHost = 0.28;
constexpr double exitDurationWindow = 0.2;
constexpr double returnDuration = 0.38;
constexpr double dismissReportShare = 0.35;
constexpr CubicBezierTiming exitTiming { 0.2, 0.7, 0.2, 1.0 };

} // namespace

ShotEdgeDismissal::ShotEdgeDismissal(ShotEdgeDismissalEnvironment environment)
    : environment_(std::move(environment))
{ }

ShotEdgeDismissal::~ShotEdgeDismissal()
{
    environment_.clock->cancel(settlingToken_);
}

void ShotEdgeDismissal::begin()
{
    PreviewLayer& layer = *environment_.layer;
    isTracking_ = true;
    ++generation_;
    environment_.clock->cancel(std::exchange(settlingToken_, 0));
    exitPending_ = false;
    if (environment_.embedded()) {
        // A gesture that catches a settling tile continues from where the tile is shown.
        const double shown = layer.presented(LayerProperty::translationX);
        trackingBase_ = environment_.leftCorner() ? -shown : shown;
        layer.removeAnimation(translationKey);
        layer.removeAnimation(opacityKey);
    } else {
        trackingBase_ = 0.0;
        layer.removeAnimation(translationKey);
        layer.removeAnimation(opacityKey);
        layer.setValue(LayerProperty::translationX, 0.0);
    }
}

void ShotEdgeDismissal::follow(double edgeDistance)
{
    if (edgeDistance < 0.0) {
        edgeDistance = -std::min(2.0 * std::sqrt(-edgeDistance), 24.0);
    }
    const double x = trackingBase_ + edgeDistance;
    const double alpha
        = environment_.embedded() ? 1.0 : 1.0 - std::min(std::max(x, 0.0) / 260.0 * 0.35, 0.35);
    if (environment_.edgeMotion) {
        environment_.edgeMotion(std::max(x, 0.0), 0.0);
    }
    environment_.layer->setValue(LayerProperty::translationX, environment_.leftCorner() ? -x : x);
    environment_.layer->setValue(LayerProperty::opacity, alpha);
}

void ShotEdgeDismissal::finish(bool commit, double velocity, double width)
{
    PreviewLayer& layer = *environment_.layer;
    const bool embedded = environment_.embedded();
    const bool left = environment_.leftCorner();
    const bool wasTracking = std::exchange(isTracking_, false);
    const int generation = ++generation_;
    environment_.clock->cancel(std::exchange(settlingToken_, 0));
    exitPending_ = commit;
    const bool reduceMotion = environment_.reduceMotion && environment_.reduceMotion();
    const double exitMargin = embedded ? exitMarginHost : exitMarginWindow;
    const double distance = std::max(width + exitMargin, 1.0);
    double duration = 0.0;
    if (!reduceMotion) {
        duration = commit ? (embedded ? exitDurationHost : exitDurationWindow) : returnDuration;
    }
    const double target = commit ? (left ? -distance : distance) : 0.0;

    const double fromX = wasTracking ? layer.value(LayerProperty::translationX)
                                     : layer.presented(LayerProperty::translationX);
    const double fromOpacity
        = wasTracking ? layer.value(LayerProperty::opacity) : layer.presented(LayerProperty::opacity);
    layer.removeAnimation(translationKey);
    layer.removeAnimation(opacityKey);
    layer.setValue(LayerProperty::translationX, target);
    const double endOpacity = (!embedded && commit) ? 0.0 : 1.0;
    layer.setValue(LayerProperty::opacity, endOpacity);
    if (environment_.edgeMotion) {
        environment_.edgeMotion(commit ? distance : 0.0, duration);
    }
    if (duration > 0.0) {
        LayerAnimation slide { LayerProperty::translationX, fromX, target, duration, exitTiming };
        if (!commit && embedded) {
            const bool inner = left ? fromX > 0.0 : fromX < 0.0;
            const double side = inner ? -1.0 : 1.0;
            const double initial
                = std::clamp(-velocity / (std::max(std::abs(fromX), 40.0) * side), -8.0, 8.0);
            slide.timing = SpringMotion { 1.0, 420.0, 34.0, initial };
        }
        layer.addAnimation(translationKey, slide);
        if (fromOpacity != endOpacity && (embedded ? fromOpacity < 1.0 : true)) {
            layer.addAnimation(opacityKey,
                LayerAnimation { LayerProperty::opacity, fromOpacity, endOpacity, duration,
                    embedded ? CubicBezierTiming::linear() : exitTiming });
        }
    }
    settle(commit, duration, generation);
}

void ShotEdgeDismissal::settle(bool commit, double duration, int generation)
{
    const double firstWait = (commit && environment_.embedded()) ? dismissReportShare * duration : duration;
    const auto milliseconds = [](double seconds) {
        return base::Scheduler::Duration(static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
    };
    settlingToken_ = environment_.clock->schedule(
        milliseconds(firstWait), [this, commit, duration, firstWait, generation, milliseconds] {
            settlingToken_ = 0;
            if (generation_ != generation) {
                return;
            }
            if (commit && environment_.dismissed) {
                const std::weak_ptr<bool> alive = alive_;
                environment_.dismissed();
                if (alive.expired()) {
                    return;
                }
            }
            if (firstWait < duration && generation_ == generation) {
                settlingToken_
                    = environment_.clock->schedule(milliseconds(duration - firstWait), [this, generation] {
                          settlingToken_ = 0;
                          if (generation_ == generation && environment_.edgeMotion) {
                              environment_.edgeMotion(0.0, 0.0);
                          }
                      });
            } else if (generation_ == generation && environment_.edgeMotion) {
                environment_.edgeMotion(0.0, 0.0);
            }
        });
}

void ShotEdgeDismissal::reset()
{
    PreviewLayer& layer = *environment_.layer;
    ++generation_;
    environment_.clock->cancel(std::exchange(settlingToken_, 0));
    exitPending_ = false;
    trackingBase_ = 0.0;
    isTracking_ = false;
    if (environment_.edgeMotion) {
        environment_.edgeMotion(0.0, 0.0);
    }
    layer.removeAnimation(translationKey);
    layer.removeAnimation(opacityKey);
    if (environment_.embedded()) {
        layer.setValue(LayerProperty::translationX, 0.0);
        layer.setValue(LayerProperty::opacity, 1.0);
    }
}

} // namespace quillarbor
