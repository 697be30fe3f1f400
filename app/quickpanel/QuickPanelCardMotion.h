#pragma once

#include "base/Uuid.h"

#include <optional>
#include <span>
#include <vector>

namespace quillarbor {

// The timing and planning of the card strip's own motions, free of any widget: new cards
// arriving at the front, the scroll that brings the primary card into view, the hover wash and
// the quick-choice badges fading in and out. Times are seconds of the steady clock.
namespace QuickPanelCardMotion {

inline constexpr double arrivalSeconds = 0.3;
// How far below its place an arriving card starts, in points.
inline constexpr double arrivalLift = 12;
inline constexpr double scrollSeconds = 0.16;
// How far inside the visible edge the primary card is brought, in points.
inline constexpr double scrollMargin = 12;
inline constexpr double hoverSeconds = 0.1;
inline constexpr double badgeSeconds = 0.1;
// The strength of the wash over a hovered card that is not selected.
inline constexpr double hoverWashOpacity = 0.018;

// Times this close to a motion's end count as its end: the clock's seconds are differences of
// large numbers.
inline constexpr double timeTolerance = 1e-6;

// The arrival's curve: quick at first, settling softly; 0...1 for progress 0...1 (clamped).
double arrivalCurve(double progress);
// The common ease-out curve of the scroll, the hover wash and the badges.
double easeOut(double progress);

// A change of the strip's list that only put new cards at its front: `count` ids head the new
// list that the old one did not hold, and the rest of the new list are old cards in their old
// order (some old ones may be gone).
struct FrontArrival {
    int count = 0;
    // For the new positions from `count` on, as many as were asked for: where that card stood
    // in the old list.
    std::vector<int> previousIndex;
};

// Whether `after` is `before` with new cards at its front, some old card surviving; none for
// any other change (a removal alone, a reorder, cards new in the middle, nothing surviving).
// Reads the lists once, without hashing them: a history of 50,000 entries changes within a
// frame. `tracked` caps the old positions reported.
std::optional<FrontArrival> frontArrival(
    std::span<const base::Uuid> before, std::span<const base::Uuid> after, int tracked);

// Where the strip scrolls so that a card (its left and right edge in the strip's content)
// lies `scrollMargin` inside the visible area starting at `visibleLeft`, never beyond 0 or
// `maxOffset`; none when it lies inside already. `edgeInset` is the space before the first
// and after the last card: a card that would leave less of it than the margin shows it whole.
std::optional<double> scrollToShow(double cardLeft, double cardRight, double visibleLeft, double visibleWidth,
    double maxOffset, double edgeInset);

// A level easing from one value to another.
struct Fade {
    double from = 0;
    double to = 0;
    double start = 0;
    double seconds = 0;

    double value(double now) const;
    bool finished(double now) const { return seconds <= 0 || now >= start + seconds - timeTolerance; }
    // From wherever it is now towards `target`; at once when `seconds` is 0.
    void retarget(double target, double now, double seconds);
};

} // namespace QuickPanelCardMotion

} // namespace quillarbor
