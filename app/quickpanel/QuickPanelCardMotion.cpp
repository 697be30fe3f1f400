#include "app/quickpanel/QuickPanelCardMotion.h"

#include <QEasingCurve>
#include <QPointF>

#include <algorithm>

namespace quillarbor::QuickPanelCardMotion {

namespace {

QEasingCurve bezier(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

// How many new cards at the front are looked for, and how deep into the old list the first
// survivor is: beyond these a change is taken for a reload, which shows the same cards.
constexpr std::size_t frontLimit = 64;
constexpr std::size_t survivorLimit = 8;

} // namespace

double arrivalCurve(double progress)
{
    static const QEasingCurve curve = bezier(0.22, 0.8, 0.25, 1.0);
    return progress >= 1 - timeTolerance ? 1.0 : curve.valueForProgress(std::clamp(progress, 0.0, 1.0));
}

double easeOut(double progress)
{
    static const QEasingCurve curve = bezier(0.0, 0.0, 0.58, 1.0);
    return progress >= 1 - timeTolerance ? 1.0 : curve.valueForProgress(std::clamp(progress, 0.0, 1.0));
}

std::optional<FrontArrival> frontArrival(
    std::span<const base::Uuid> before, std::span<const base::Uuid> after, int tracked)
{
    if (before.empty() || after.empty()) {
        return std::nullopt;
    }
    // The first survivor in the new list is one of the first old cards, unless many of them
    // went at once.
    const std::size_t window = std::min(after.size(), frontLimit + 1);
    std::size_t count = window;
    for (std::size_t old = 0; old < std::min(before.size(), survivorLimit); ++old) {
        const auto found = std::find(after.begin(), after.begin() + std::ptrdiff_t(window), before[old]);
        count = std::min(count, std::size_t(found - after.begin()));
    }
    if (count == 0 || count == window) {
        return std::nullopt;
    }
    std::vector<base::Uuid> front(after.begin(), after.begin() + std::ptrdiff_t(count));
    std::sort(front.begin(), front.end());
    auto isFront
        = [&front](const base::Uuid& id) { return std::binary_search(front.begin(), front.end(), id); };

    FrontArrival arrival;
    arrival.count = int(count);
    // The rest must be the old cards in their old order, with gaps where old ones went; an old
    // card that went is not one of the new front either (that is a move, not an arrival).
    std::size_t next = count;
    std::size_t old = 0;
    for (; old < before.size() && next < after.size(); ++old) {
        if (before[old] == after[next]) {
            if (int(next - count) < tracked) {
                arrival.previousIndex.push_back(int(old));
            }
            ++next;
        } else if (isFront(before[old])) {
            return std::nullopt;
        }
    }
    if (next < after.size()) {
        return std::nullopt;
    }
    for (; old < before.size(); ++old) {
        if (isFront(before[old])) {
            return std::nullopt;
        }
    }
    return arrival;
}

std::optional<double> scrollToShow(double cardLeft, double cardRight, double visibleLeft, double visibleWidth,
    double maxOffset, double edgeInset)
{
    // The first and the last card bring the strip's whole end inset with them.
    const double slack = std::max(0.0, edgeInset - scrollMargin);
    if (cardLeft < visibleLeft + scrollMargin) {
        const double x = std::min(maxOffset, std::max(0.0, cardLeft - scrollMargin));
        return x <= slack ? 0.0 : x;
    }
    if (cardRight > visibleLeft + visibleWidth - scrollMargin) {
        const double x = std::min(maxOffset, std::max(0.0, cardRight + scrollMargin - visibleWidth));
        return x >= maxOffset - slack ? maxOffset : x;
    }
    return std::nullopt;
}

double Fade::value(double now) const
{
    if (finished(now)) {
        return to;
    }
    return from + (to - from) * easeOut((now - start) / seconds);
}

void Fade::retarget(double target, double now, double duration)
{
    from = value(now);
    to = target;
    start = now;
    seconds = duration;
}

} // namespace quillarbor::QuickPanelCardMotion
