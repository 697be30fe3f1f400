#include "app/screenshot/previews/ShotPreviewSwipeSession.h"

#include <cmath>

namespace quillarbor {

ShotPreviewSwipeSession::ShotPreviewSwipeSession(base::Scheduler& clock) : clock_(clock)
{ }

ShotPreviewSwipeSession::~ShotPreviewSwipeSession()
{
    clock_.cancel(idleToken_);
}

bool ShotPreviewSwipeSession::isEngaged() const
{
    return owner_.has_value() && ownsAxis() && !finished_;
}

void ShotPreviewSwipeSession::send(const Feedback& value)
{
    if (feedback_) {
        // A copy: the handler may cancel the session, which forgets the callback.
        auto handler = feedback_;
        handler(value);
    }
}

bool ShotPreviewSwipeSession::handleScroll(
    const base::Uuid& owner, const Event& event, bool fromLeft, bool canCollapse, FeedbackHandler feedback)
{
    if (event.momentumPhase != 0) {
        return ownsAxis() || std::abs(event.dy) < std::abs(event.dx);
    }
    const bool starts = (event.phase & began) != 0 || !owner_
        || (event.phase == 0 && event.timestamp - lastTimestamp_ > newGestureGap);
    if (starts) {
        cancel();
        owner_ = owner;
        feedback_ = std::move(feedback);
    }
    lastTimestamp_ = event.timestamp;

    if ((event.phase & cancelled) != 0) {
        finish(true, event.timestamp);
        return ownsAxis();
    }
    if ((event.phase & ended) != 0) {
        finish(false, event.timestamp);
        return ownsAxis();
    }
    if (finished_) {
        return ownsAxis();
    }

    double movement = collapsing_ ? event.dy : event.dx;
    if (!horizontal_) {
        intent_ += QPointF(event.dx, event.dy);
        const double x = std::abs(intent_.x());
        const double y = std::abs(intent_.y());
        if (x >= axisLock && axisRatio * y < x) {
            horizontal_ = true;
            send({ Feedback::Kind::began });
            movement = intent_.x();
        } else if (y >= axisLock && axisRatio * x < y) {
            horizontal_ = false;
            collapsing_ = canCollapse && intent_.y() > 0;
            if (collapsing_) {
                send({ Feedback::Kind::collapseBegan });
                movement = intent_.y();
            }
        }
    }
    if (!ownsAxis()) {
        if (horizontal_.has_value()) {
            return false;
        }
        return std::abs(intent_.y()) <= std::abs(intent_.x()) || (canCollapse && intent_.y() > 0);
    }
    if (horizontal_.value_or(false) && fromLeft) {
        movement = -movement;
    }
    motion_.record(motion_.distance + movement, event.timestamp);
    send({ collapsing_ ? Feedback::Kind::collapseChanged : Feedback::Kind::changed, motion_.distance });

    clock_.cancel(std::exchange(idleToken_, 0));
    if (event.phase != 0) {
        return true;
    }
    const double at = event.timestamp + silenceEnds;
    idleToken_ = clock_.schedule(base::Scheduler::Duration(180), [this, at] {
        idleToken_ = 0;
        finish(false, at);
    });
    return true;
}

void ShotPreviewSwipeSession::finish(bool wasCancelled, double at)
{
    if (finished_) {
        return;
    }
    finished_ = true;
    clock_.cancel(std::exchange(idleToken_, 0));
    const bool recent = at - motion_.lastMovement < shotStaleVelocitySeconds;
    const double velocity = recent ? motion_.velocity : 0.0;
    const bool decision = !wasCancelled && shotReleaseCommits(motion_.distance, velocity);
    if (collapsing_) {
        send({ Feedback::Kind::collapseEnded, 0.0, decision });
    } else if (horizontal_.value_or(false)) {
        send({ Feedback::Kind::ended, 0.0, decision, velocity });
    }
    feedback_ = nullptr;
}

void ShotPreviewSwipeSession::cancel()
{
    finish(true, lastTimestamp_);
    owner_.reset();
    horizontal_.reset();
    collapsing_ = false;
    intent_ = {};
    motion_ = {};
    finished_ = false;
    feedback_ = nullptr;
}

} // namespace quillarbor
