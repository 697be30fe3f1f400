#include "app/quickpanel/QuickPanelStripMotion.h"

#include "app/quickpanel/QuickPanelCardLayout.h"

#include <algorithm>

namespace quillarbor {

void QuickPanelStripMotion::finishScroll()
{
    if (scroll_) {
        offset_ = scroll_->to;
        scroll_.reset();
    }
}

std::optional<double> QuickPanelStripMotion::stepScroll(double now)
{
    if (!scroll_) {
        return std::nullopt;
    }
    const Scroll scroll = *scroll_;
    const double progress = (now - scroll.start) / QuickPanelCardMotion::scrollSeconds;
    if (progress >= 1 - QuickPanelCardMotion::timeTolerance) {
        scroll_.reset();
        return scroll.to;
    }
    return scroll.from + (scroll.to - scroll.from) * QuickPanelCardMotion::easeOut(progress);
}

void QuickPanelStripMotion::arrive(double now, QuickPanelCardMotion::FrontArrival front)
{
    arrival_ = Arrival { now, front.count, std::move(front.previousIndex) };
}

bool QuickPanelStripMotion::stepArrival(double now)
{
    if (!arrival_
        || now - arrival_->start
            < QuickPanelCardMotion::arrivalSeconds - QuickPanelCardMotion::timeTolerance) {
        return false;
    }
    arrival_.reset();
    return true;
}

QuickPanelStripMotion::CardPlacement QuickPanelStripMotion::placement(
    int index, double now, double pitch) const
{
    if (!arrival_) {
        return {};
    }
    const double progress
        = QuickPanelCardMotion::arrivalCurve((now - arrival_->start) / QuickPanelCardMotion::arrivalSeconds);
    if (progress >= 1) {
        return {};
    }
    if (index < arrival_->count) {
        return { QPointF(0, QuickPanelCardMotion::arrivalLift * (1 - progress)), progress };
    }
    const std::size_t kept = std::size_t(index - arrival_->count);
    const double from = kept < arrival_->previousIndex.size() ? arrival_->previousIndex[kept]
                                                              : double(index - arrival_->count);
    return { QPointF((from - index) * pitch * (1 - progress), 0), 1 };
}

QuickPanelStripMotion::Relisting QuickPanelStripMotion::relist(std::span<const base::Uuid> before,
    const std::vector<base::Uuid>& after, const QuickPanelCardLayout& layout, double maximumOffset,
    double now, const std::function<bool()>& mayAnimate)
{
    finishScroll();
    const double pitch = QuickPanelCardLayout::pitch;
    // The first card in view, and how far from the visible edge it starts.
    std::optional<std::pair<base::Uuid, double>> anchor;
    const int firstVisible = layout.firstVisible(offset_);
    if (firstVisible < int(before.size())) {
        anchor.emplace(before[std::size_t(firstVisible)],
            QuickPanelCardLayout::horizontalInset + firstVisible * pitch - offset_);
    }
    std::optional<QuickPanelCardMotion::FrontArrival> front
        = QuickPanelCardMotion::frontArrival(before, after, layout.trackedCount());
    // A change beyond the cards in view (the oldest card trimmed by the history's limit right
    // after a copy) lets a running arrival go on.
    const std::size_t inView = layout.inViewCount(offset_);
    const bool viewKept = arrival_ && !front && after.size() >= inView && before.size() >= inView
        && std::equal(after.begin(), after.begin() + std::ptrdiff_t(inView), before.begin());
    Relisting relisting { front.has_value(), false };
    if (front && offset_ < 1 && mayAnimate()) {
        arrive(now, std::move(*front));
        relisting.arrivalStarted = true;
    } else {
        if (!viewKept) {
            arrival_.reset();
        }
        if (front && offset_ >= 1 && anchor) {
            // Scrolled away from the start: the cards the user looks at stay where they are.
            const auto found = std::find(after.begin(), after.end(), anchor->first);
            if (found != after.end()) {
                offset_ = std::max(0.0,
                    QuickPanelCardLayout::horizontalInset + double(found - after.begin()) * pitch
                        - anchor->second);
            }
        }
    }
    offset_ = std::clamp(offset_, 0.0, maximumOffset);
    return relisting;
}

bool QuickPanelStripMotion::hover(const std::optional<base::Uuid>& id, double now, double seconds)
{
    if (id == hovered_) {
        return false;
    }
    if (hovered_) {
        hoverFades_[*hovered_].retarget(0, now, seconds);
    }
    if (id) {
        hoverFades_[*id].retarget(1, now, seconds);
    }
    hovered_ = id;
    return true;
}

void QuickPanelStripMotion::dropHover()
{
    if (hovered_) {
        hoverFades_.erase(*hovered_);
        hovered_.reset();
    }
}

double QuickPanelStripMotion::hoverWash(const base::Uuid& id, double now) const
{
    const auto found = hoverFades_.find(id);
    return found == hoverFades_.end() ? 0.0
                                      : found->second.value(now) * QuickPanelCardMotion::hoverWashOpacity;
}

bool QuickPanelStripMotion::setBadgesWanted(bool wanted, double now, double seconds)
{
    if (wanted == badgesWanted_) {
        return false;
    }
    badgesWanted_ = wanted;
    badgeFade_.retarget(wanted ? 1 : 0, now, seconds);
    return true;
}

bool QuickPanelStripMotion::fadesMoving(double now)
{
    std::erase_if(
        hoverFades_, [now](const auto& fade) { return fade.second.finished(now) && fade.second.to == 0; });
    bool moving = false;
    for (const auto& [id, fade] : hoverFades_) {
        moving = moving || !fade.finished(now);
    }
    return moving || !badgeFade_.finished(now);
}

void QuickPanelStripMotion::rest()
{
    finishScroll();
    arrival_.reset();
    hovered_.reset();
    hoverFades_.clear();
    badgesWanted_ = false;
    badgeFade_ = {};
}

} // namespace quillarbor
