#pragma once

#include "base/Uuid.h"

#include <QRect>

#include <span>
#include <utility>
#include <vector>

namespace quillarbor {

// Where the strip's cards stand: a row of equal cards after an inset, one pitch apart,
// scrolled by an offset. It knows nothing of entries: the strip tells it its size, its offset
// and how many cards it shows, and it answers which of them are laid out and where.
class QuickPanelCardLayout {
public:
    static constexpr int cardWidth = 224;
    static constexpr int cardSpacing = 14;
    static constexpr int horizontalInset = 20;
    static constexpr int topInset = 16;
    static constexpr int bottomInset = 10;
    static constexpr double pitch = cardWidth + cardSpacing;

    explicit QuickPanelCardLayout(QSize strip) : strip_(strip) { }

    // The card's rectangle in the strip at `offset`.
    QRect cardRect(int index, double offset) const;
    // The first and last of `count` cards laid out at `offset`: the visible ones and one more
    // each side; none (first past last) without cards.
    std::pair<int, int> laidOutRange(int count, double offset) const;
    // The card of `count` under `point`, else -1.
    int cardIndexAt(QPoint point, int count, double offset) const;
    // How far a strip of `count` cards scrolls at most: its last card then ends an inset from
    // the edge.
    double maximumScroll(int count) const;
    // The first card in view at `offset`, wholly or in part.
    int firstVisible(double offset) const;
    // How many cards reach into view from the first one at most, and one more each side.
    int trackedCount() const;
    // How many cards from the first one reach into view at `offset`, and one more.
    std::size_t inViewCount(double offset) const;
    // The ids of `ids` laid out at `offset`: those in view and one more on each side.
    std::span<const base::Uuid> laidOutIDs(const std::vector<base::Uuid>& ids, double offset) const;

private:
    QSize strip_;
};

} // namespace quillarbor
