#include "app/quickpanel/QuickPanelCardLayout.h"

#include <algorithm>
#include <cmath>

namespace quillarbor {

QRect QuickPanelCardLayout::cardRect(int index, double offset) const
{
    const int height = std::max(0, strip_.height() - topInset - bottomInset);
    const double x = horizontalInset + index * pitch - offset;
    return QRect(int(std::lround(x)), topInset, cardWidth, height);
}

std::pair<int, int> QuickPanelCardLayout::laidOutRange(int count, double offset) const
{
    if (count == 0) {
        return { 0, -1 };
    }
    const int first = std::max(0, int(std::floor((offset - horizontalInset) / pitch)) - 1);
    const int last = std::min(count - 1, int(std::ceil((offset + strip_.width()) / pitch)) + 1);
    return { first, last };
}

int QuickPanelCardLayout::cardIndexAt(QPoint point, int count, double offset) const
{
    const auto [first, last] = laidOutRange(count, offset);
    for (int index = first; index <= last; ++index) {
        if (cardRect(index, offset).contains(point)) {
            return index;
        }
    }
    return -1;
}

double QuickPanelCardLayout::maximumScroll(int count) const
{
    const double content = 2.0 * horizontalInset + count * pitch - cardSpacing;
    return std::max(0.0, content - strip_.width());
}

int QuickPanelCardLayout::firstVisible(double offset) const
{
    return std::max(0, int(std::floor((offset - horizontalInset - cardWidth) / pitch)) + 1);
}

int QuickPanelCardLayout::trackedCount() const
{
    return int(std::ceil(strip_.width() / pitch)) + 2;
}

std::size_t QuickPanelCardLayout::inViewCount(double offset) const
{
    return std::size_t(std::ceil((offset + strip_.width()) / pitch)) + 1;
}

std::span<const base::Uuid> QuickPanelCardLayout::laidOutIDs(
    const std::vector<base::Uuid>& ids, double offset) const
{
    if (ids.empty()) {
        return {};
    }
    const int first
        = std::clamp(int(std::floor((offset - horizontalInset) / pitch)) - 1, 0, int(ids.size()) - 1);
    const int last
        = std::clamp(int(std::ceil((offset + strip_.width()) / pitch)) + 1, first, int(ids.size()) - 1);
    return std::span<const base::Uuid>(ids).subspan(std::size_t(first), std::size_t(last - first + 1));
}

} // namespace quillarbor
