#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/quickpanel/QuickPanelDrawerMotion.h"

#include <QPixmap>
#include <QString>

#include <optional>
#include <vector>

namespace quillarbor {

// The strip's cards while the drawer moves: those in view when it began stay on show, and a
// change of the list meanwhile waits until the drawer rests. The cards in view can also be
// gathered into the drawer's pile, each drawn where the drawer's openness has it.
class QuickPanelHeldCards {
public:
    // A card as the strip showed it when the drawer began to move: enough to draw it from its
    // cached layer after the list changed under it.
    struct Card {
        int index = 0;
        Uuid id;
        Date createdAt;
        QString layerKey; // the entry's part of its layers' keys
        QPixmap fallback; // its layer at the strip's own pixel ratio, if one was cached
    };

    bool isHolding() const { return holding_; }
    // Holds the strip of `count` cards with `cards` in view, until released.
    void hold(int count, std::vector<Card> cards);
    // The list changed while held: it is applied on release.
    void deferChange() { pendingChange_ = true; }
    bool hasDeferredChange() const { return pendingChange_; }
    int count() const { return count_; }
    const std::vector<Card>& cards() const { return cards_; }

    void gather(std::vector<QuickPanelDrawerMotion::DrawerCard> gathered) { gathered_ = std::move(gathered); }
    bool hasGathered() const { return !gathered_.empty(); }
    const std::vector<QuickPanelDrawerMotion::DrawerCard>& gathered() const { return gathered_; }
    // False when the openness was so already, or no card is gathered to show it.
    bool setOpenness(double openness);
    // How the card at `index` is drawn over its place in `rect`; none while the drawer is
    // open or the card is not gathered.
    std::optional<QTransform> gatheredTransform(int index, const QRectF& rect) const;

    // What a release ended: the pile, the hold, and whether a change of the list waited.
    struct Released {
        bool gathered = false;
        bool held = false;
        bool deferredChange = false;
    };
    Released release();

private:
    bool holding_ = false;
    bool pendingChange_ = false;
    int count_ = 0;
    std::vector<Card> cards_;
    std::vector<QuickPanelDrawerMotion::DrawerCard> gathered_;
    double openness_ = 1;
};

} // namespace quillarbor
