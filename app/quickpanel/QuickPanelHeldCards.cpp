#include "app/quickpanel/QuickPanelHeldCards.h"

#include <QTransform>

#include <algorithm>

namespace quillarbor {

void QuickPanelHeldCards::hold(int count, std::vector<Card> cards)
{
    holding_ = true;
    pendingChange_ = false;
    count_ = count;
    cards_ = std::move(cards);
}

bool QuickPanelHeldCards::setOpenness(double openness)
{
    if (openness == openness_) {
        return false;
    }
    openness_ = openness;
    return !gathered_.empty();
}

std::optional<QTransform> QuickPanelHeldCards::gatheredTransform(int index, const QRectF& rect) const
{
    if (openness_ >= 1) {
        return std::nullopt;
    }
    const auto gathered = std::find_if(gathered_.begin(), gathered_.end(),
        [index](const QuickPanelDrawerMotion::DrawerCard& each) { return each.index == index; });
    if (gathered == gathered_.end()) {
        return std::nullopt;
    }
    return QuickPanelDrawerMotion::cardTransform(*gathered, rect, openness_);
}

QuickPanelHeldCards::Released QuickPanelHeldCards::release()
{
    Released released;
    released.gathered = !gathered_.empty();
    gathered_.clear();
    released.held = std::exchange(holding_, false);
    released.deferredChange = released.held && std::exchange(pendingChange_, false);
    cards_.clear();
    return released;
}

} // namespace quillarbor
