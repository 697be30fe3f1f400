#pragma once

#include "app/quickpanel/QuickPanelCardMotion.h"

#include <QPointF>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace quillarbor {

class QuickPanelCardLayout;

// Where the strip's motions stand: its scroll offset and the scroll under way towards a card,
// the arrival of new cards at its front, the hover wash on the cards and the quick-choice
// badges. Sampled at times the strip gives it (seconds of the steady clock), so the strip
// decides when frames are drawn and this only answers where each motion is at that time.
class QuickPanelStripMotion {
public:
    // Where a card is drawn now relative to its place at rest, and how opaque: new cards rise
    // and fade in while they arrive, the others slide to their new places.
    struct CardPlacement {
        QPointF offset;
        double opacity = 1;
    };

    double offset() const { return offset_; }
    void setOffset(double offset) { offset_ = offset; }

    bool isScrolling() const { return scroll_.has_value(); }
    // Where the strip is going: the running scroll's end, else where it is.
    double scrollTarget() const { return scroll_ ? scroll_->to : offset_; }
    // A short ease-out from here to `target`, starting at `now`.
    void scrollTo(double target, double now) { scroll_ = Scroll { offset_, target, now }; }
    void stopScroll() { scroll_.reset(); }
    // A running scroll counts as done: the strip stands where it was going.
    void finishScroll();
    // Where the running scroll has the strip at `now`, ending it once its time is up; none
    // without one. The offset is the strip's to take.
    std::optional<double> stepScroll(double now);

    bool isArriving() const { return arrival_.has_value(); }
    // New cards at the front rise into place, the others slide from where they stood.
    void arrive(double now, QuickPanelCardMotion::FrontArrival front);
    void stopArrival() { arrival_.reset(); }
    // True when the arrival has just ended at `now`.
    bool stepArrival(double now);
    // Where the card at `index` is drawn at `now`; `pitch`: from one card to the next.
    CardPlacement placement(int index, double now, double pitch) const;

    // The strip's list changed from `before` to `after`, a running scroll counting as done.
    // New cards at the front of a strip at its start arrive when `mayAnimate` says so (asked
    // only then); scrolled away from the start, the first card in view keeps its place. A
    // change beyond the cards in view lets a running arrival go on; any other change ends it.
    // The offset stays within 0 and `maximumOffset`.
    struct Relisting {
        // Only new cards came, at the front.
        bool frontArrival = false;
        bool arrivalStarted = false;
    };
    Relisting relist(std::span<const base::Uuid> before, const std::vector<base::Uuid>& after,
        const QuickPanelCardLayout& layout, double maximumOffset, double now,
        const std::function<bool()>& mayAnimate);

    // The card under the pointer; changing it fades the wash over `seconds`. False when it
    // was so already.
    const std::optional<base::Uuid>& hovered() const { return hovered_; }
    bool hover(const std::optional<base::Uuid>& id, double now, double seconds);
    // The hovered card went or moved away: its wash goes at once.
    void dropHover();
    // The wash over a card at `now`: 0 up to the full wash.
    double hoverWash(const base::Uuid& id, double now) const;

    bool wantsBadges() const { return badgesWanted_; }
    // False when they were wanted so already.
    bool setBadgesWanted(bool wanted, double now, double seconds);
    double badgeOpacity(double now) const { return badgeFade_.value(now); }

    // Whether a wash or the badges still fade at `now`; washes faded out are let go.
    bool fadesMoving(double now);
    // A hidden strip: every motion is where it was going, nothing hovered, no badges.
    void rest();

private:
    double offset_ = 0;
    struct Scroll {
        double from = 0;
        double to = 0;
        double start = 0;
    };
    std::optional<Scroll> scroll_;
    struct Arrival {
        double start = 0;
        int count = 0;
        std::vector<int> previousIndex;
    };
    std::optional<Arrival> arrival_;
    std::optional<base::Uuid> hovered_;
    std::map<base::Uuid, QuickPanelCardMotion::Fade> hoverFades_;
    bool badgesWanted_ = false;
    QuickPanelCardMotion::Fade badgeFade_;
};

} // namespace quillarbor
