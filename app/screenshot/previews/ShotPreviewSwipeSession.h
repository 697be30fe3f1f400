#pragma once

#include "app/screenshot/previews/ShotDismissMotion.h"
#include "base/Scheduler.h"
#include "base/Uuid.h"

#include <QPointF>

#include <functional>
#include <optional>

namespace quillarbor {

// Turns the scroll events one preview receives into a swipe: locks it to an axis, follows the
// distance toward the edge (or toward the stack's bar when the stack may collapse), and decides
// at the end whether the preview leaves. It draws nothing; the view turns its feedback into
// motion and hands unconsumed events on to ordinary scrolling.
//
// X11 wheel events carry no gesture phase: each one takes the phaseless path, where a gap of
// more than 0.3 s starts a new gesture and 0.18 s of silence ends it (on the injected clock).
class ShotPreviewSwipeSession {
public:
    // Bits of a gesture or momentum phase; 0 is an event without one.
    enum Phase : unsigned { began = 0x1, ended = 0x8, cancelled = 0x10 };

    struct Feedback {
        enum class Kind { changed, ended, collapseChanged, collapseEnded, began, collapseBegan };
        Kind kind = Kind::changed;
        double distance = 0.0; // changed, collapseChanged
        bool commit = false; // ended (dismiss), collapseEnded
        double velocity = 0.0; // ended
        bool operator==(const Feedback&) const = default;
    };
    using FeedbackHandler = std::function<void(const Feedback&)>;

    struct Event {
        unsigned phase = 0;
        unsigned momentumPhase = 0;
        // Sideways, positive to the right; vertical, positive toward the screen edge beside the
        // preview's corner. The caller orients both.
        double dx = 0.0;
        double dy = 0.0;
        double timestamp = 0.0; // seconds
    };

    explicit ShotPreviewSwipeSession(base::Scheduler& clock);
    ~ShotPreviewSwipeSession();
    ShotPreviewSwipeSession(const ShotPreviewSwipeSession&) = delete;
    ShotPreviewSwipeSession& operator=(const ShotPreviewSwipeSession&) = delete;

    // Feeds one event; true when the swipe consumed it.
    bool handleScroll(const base::Uuid& owner, const Event& event, bool fromLeft, bool canCollapse,
        FeedbackHandler feedback);
    // Ends a running gesture as cancelled (its ending is sent, not committed) and returns to idle.
    void cancel();
    bool isEngaged() const;

    static constexpr double axisLock = 10.0;
    static constexpr double axisRatio = 1.2;
    static constexpr double newGestureGap = 0.3;
    static constexpr double silenceEnds = 0.18;

private:
    void finish(bool wasCancelled, double at);
    void send(const Feedback& value);
    bool ownsAxis() const { return horizontal_.value_or(false) || collapsing_; }

    base::Scheduler& clock_;
    std::optional<base::Uuid> owner_;
    std::optional<bool> horizontal_;
    bool collapsing_ = false;
    QPointF intent_;
    ShotDismissMotion motion_;
    bool finished_ = false;
    double lastTimestamp_ = -std::numeric_limits<double>::infinity();
    FeedbackHandler feedback_;
    base::Scheduler::Token idleToken_ = 0;
};

} // namespace quillarbor
