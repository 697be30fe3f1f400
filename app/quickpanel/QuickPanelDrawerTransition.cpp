#include "app/quickpanel/QuickPanelDrawerTransition.h"

#include "app/quickpanel/QuickPanelCarousel.h"
#include "app/quickpanel/QuickPanelRootWidget.h"

#include <chrono>

namespace quillarbor {

QuickPanelDrawerTransition::QuickPanelDrawerTransition(QuickPanelRootWidget& root, base::Scheduler& scheduler)
    : root_(root), scheduler_(scheduler)
{
    root_.setDrawerState(openness_, visibility_);
}

QuickPanelDrawerTransition::~QuickPanelDrawerTransition()
{
    scheduler_.cancel(frame_);
}

double QuickPanelDrawerTransition::seconds() const
{
    return std::chrono::duration<double>(scheduler_.now().time_since_epoch()).count();
}

void QuickPanelDrawerTransition::animate(bool opening, std::function<void()> completion)
{
    QuickPanelDrawerMotion::Timeline timeline;
    timeline.opening = opening;
    timeline.startOpenness = openness_;
    timeline.startOpacity = visibility_;
    timeline.startTime = seconds();
    timeline.duration = QuickPanelDrawerMotion::duration(opening, openness_);
    timeline_ = timeline;
    // Clicks during a motion would land on cards that are not where they are drawn.
    root_.setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // A motion that takes over from another keeps the pile it gathered.
    if (!root_.carousel().hasGatheredCards()) {
        root_.captureCards();
    }
    completion_ = std::move(completion);
    scheduler_.cancel(frame_);
    frame_ = scheduler_.schedule(frameInterval, [this] { tick(); });
}

void QuickPanelDrawerTransition::tick()
{
    frame_ = 0;
    if (!timeline_) {
        return;
    }
    const QuickPanelDrawerMotion::Timeline timeline = *timeline_;
    const double progress = (seconds() - timeline.startTime) / timeline.duration;
    std::tie(openness_, visibility_) = timeline.sample(progress);
    root_.setDrawerState(openness_, visibility_);
    if (progress < 1) {
        frame_ = scheduler_.schedule(frameInterval, [this] { tick(); });
        return;
    }
    timeline_.reset();
    root_.setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // Opened: the cards are back in place. Closed: they stay gathered until the next reset.
    if (timeline.opening) {
        root_.restoreCards();
    }
    if (std::function<void()> completion = std::move(completion_)) {
        completion_ = nullptr;
        completion();
    }
}

void QuickPanelDrawerTransition::reset(bool open)
{
    scheduler_.cancel(frame_);
    frame_ = 0;
    timeline_.reset();
    root_.setAttribute(Qt::WA_TransparentForMouseEvents, false);
    completion_ = nullptr;
    openness_ = open ? 1 : 0;
    visibility_ = open ? 1 : 0;
    root_.restoreCards();
    root_.setDrawerState(openness_, visibility_);
}

void QuickPanelDrawerTransition::focusContent()
{
    root_.carousel().setFocus(Qt::OtherFocusReason);
}

} // namespace quillarbor
