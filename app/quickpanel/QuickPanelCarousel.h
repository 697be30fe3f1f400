#pragma once

#include "app/quickpanel/QuickPanelContextMenu.h"
#include "app/quickpanel/QuickPanelDrawerMotion.h"

#include <QPixmap>
#include <QWidget>

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/quickpanel/QuickPanelCardAges.h"
#include "app/quickpanel/QuickPanelCardDrag.h"
#include "app/quickpanel/QuickPanelCardLayerCache.h"
#include "app/quickpanel/QuickPanelCardLayout.h"
#include "app/quickpanel/QuickPanelCardPainter.h"
#include "app/quickpanel/QuickPanelCommandKey.h"
#include "app/quickpanel/QuickPanelHeldCards.h"
#include "app/quickpanel/QuickPanelPrimaryFollow.h"
#include "app/quickpanel/QuickPanelShownList.h"
#include "app/quickpanel/QuickPanelStripMotion.h"
#include "app/quickpanel/QuickPanelStripPointer.h"
#include "base/Scheduler.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>
#endif

namespace quillarbor {

class QuickPanelView;

// The horizontal strip of cards. Painted, not built: only the cards in view (and one more on
// each side) are laid out and drawn, whatever the number of entries; each card's static
// layer is kept as a pixmap keyed by the entry's shown state, size, pixel ratio, language and
// appearance. Selection, scrolling and the primary card's frame come from QuickPanelView;
// clicks, keys and the context menu go back to it.
//
// Its motions are sampled from the model's scheduler clock, one repaint per display refresh:
// new cards arriving at the front of a strip scrolled to its start, the scroll that brings the
// primary card inside the visible edge, the hover wash and the quick-choice badges shown while
// Ctrl is held. Under reduced motion each change happens at once. While the drawer moves, a
// change of the list is held back and shown once the drawer rests.
//
// It follows the view and coordinates the parts that do each job: where cards stand
// (QuickPanelCardLayout), where the motions are (QuickPanelStripMotion), the layers kept
// (QuickPanelCardLayerCache), how a card is drawn (QuickPanelCardPainter), the ages drawn
// (QuickPanelCardAges), what it took in from the view (QuickPanelShownList), the cards held
// while the drawer moves (QuickPanelHeldCards), cards dragged out (QuickPanelCardDrag), the
// actions menu (QuickPanelContextMenu), whether Ctrl is held (QuickPanelCommandKey), the
// pointer over the strip (QuickPanelStripPointer) and the following of the primary card
// (QuickPanelPrimaryFollow).
class QuickPanelCarousel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardWidth = QuickPanelCardLayout::cardWidth;
    static constexpr int cardSpacing = QuickPanelCardLayout::cardSpacing;
    static constexpr int horizontalInset = QuickPanelCardLayout::horizontalInset;
    static constexpr int topInset = QuickPanelCardLayout::topInset;
    static constexpr int bottomInset = QuickPanelCardLayout::bottomInset;
    static constexpr int excerptLineLimit = QuickPanelCardPainter::excerptLineLimit;
    static constexpr int excerptExtraLeading = QuickPanelCardPainter::excerptExtraLeading;

    QuickPanelCarousel(QuickPanelView& view, QWidget* parent = nullptr);
    ~QuickPanelCarousel() override;

    // What the strip says when it shows no card: the history still loading, a history with
    // nothing in it (search and filter aside), or nothing that matches.
    struct EmptyState {
        bool historyEmpty = false;
        QString title;
        QString description;
    };
    EmptyState emptyState() const;

    // The card's rectangle in this widget at the current scroll position.
    QRect cardRect(int index) const;
    // The first and last index laid out now (the visible ones and one more each side).
    std::pair<int, int> laidOutRange() const;
    int cardIndexAt(QPoint point) const;
    double scrollOffset() const { return motion_.offset(); }

    // Whether the desktop asks for reduced motion; read at every motion. Unset: motion plays.
    void setReduceMotion(std::function<bool()> reduceMotion) { reduceMotion_ = std::move(reduceMotion); }

    // Where a card is drawn now relative to its place at rest, and how opaque: new cards rise
    // and fade in while they arrive, the others slide to their new places.
    using CardPlacement = QuickPanelStripMotion::CardPlacement;
    CardPlacement cardPlacement(int index) const;
    bool isArriving() const { return motion_.isArriving(); }
    bool isScrollAnimating() const { return motion_.isScrolling(); }
    // The card under the pointer, and the wash drawn over a card now (0 up to the full wash).
    const std::optional<Uuid>& hoveredEntry() const { return motion_.hovered(); }
    double hoverWash(const Uuid& id) const;
    // The quick-choice badges: wanted while Ctrl is held and the panel has the keyboard; their
    // opacity now.
    bool wantsBadges() const { return motion_.wantsBadges(); }
    double badgeOpacity() const;
    // A change of the list waits for the drawer to rest.
    bool holdsChanges() const;

    QuickPanelContextMenu& contextMenu() { return contextMenu_; }
    // Opens the actions menu of the selection at the primary card.
    void openContextMenu();

    // The card's age as drawn now ("4 sec. ago"), against the model's clock. Drawn over the
    // card's cached layer, so it follows the clock without laying the card out again.
    QString ageText(int index) const;
    // Where a card of this size draws its text excerpt, in the card's coordinates.
    static QRectF excerptRect(const QSizeF& cardSize) { return QuickPanelCardPainter::excerptRect(cardSize); }

    // Paints the layer of the next card in view that has none cached; false when every card
    // in view has its layer. Lets a hidden panel get its cards ready one at a time.
    bool prepareNextCardLayer();

    // How many card layers were painted afresh (not taken from the cache); for tests.
    int cardLayersRendered() const { return layers_.rendered(); }
    // Gives up the cards' layers; each is drawn again when its card next shows.
    void forgetCardLayers() { layers_.clear(); }
    int cardLayersKept() const { return layers_.kept(); }

    // Cards dropped somewhere leave an empty slot until the panel shows again.
    const std::set<Uuid>& completedDragIDs() const { return drag_.completedIDs(); }
    bool isDragging() const { return drag_.isDragging(); }
    // The panel became visible: every card shows again.
    void resetDragState();

    // The drawer gathers the cards in view into a pile while it is closed, fanning them back
    // as it opens; until released they are drawn at the drawer's openness. Their pictures are
    // the cards' cached layers, so a drawer frame lays out no card.
    void gatherCards();
    void releaseCards();
    bool hasGatheredCards() const { return held_.hasGathered(); }
    const std::vector<QuickPanelDrawerMotion::DrawerCard>& gatheredCards() const { return held_.gathered(); }
    void setDrawerOpenness(double openness);
    // The content's fade during the drawer's motion.
    void setContentOpacity(double opacity);
    // Increased contrast: cards without their tint wash.
    void setHighContrast(bool on);
    // Drags the card at `index` (with the rest of the selection when it is selected) out of
    // the panel, reporting its start and end to the panel window. Returns when the drop or
    // the cancel has happened; the event loop runs meanwhile, as in every drag.
    void startDrag(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Takes in the view's list: new cards at the front arrive (or, scrolled, keep the leftmost
    // card in place); any other change shows the new list and brings the primary card in.
    void applyEntries();
    bool reducesMotion() const { return reduceMotion_ && reduceMotion_(); }
    double seconds() const;
    void startFrames();
    void frame();
    void setScrollOffset(double offset);
    QuickPanelCardLayout layout() const { return QuickPanelCardLayout(size()); }
    void setHovered(const std::optional<Uuid>& hovered);
    void setCommandHeld(bool held);
    // The number of cards drawn: the held list's while a change is held back.
    int shownCount() const;
    // The listed entry drawn at `index`; none while a change is held back or out of range.
    const ClipboardEntry* liveEntry(int index) const;
    QPixmap cardLayer(int index, const QSize& size, qreal ratio);
    double maximumScroll() const { return layout().maximumScroll(shownCount()); }
    // Repaints the ages that changed and plans the next look.
    void refreshAges();
    void scheduleAgeRefresh();

    QuickPanelView& view_;
    // The model's clock, held apart from the view, which may go before the strip.
    base::Scheduler& scheduler_;
    QuickPanelStripMotion motion_;
    QuickPanelContextMenu contextMenu_;
    QuickPanelCardPainter painter_ { *this };
    QuickPanelCardLayerCache layers_ { painter_ };
    QuickPanelCardDrag drag_;
    QuickPanelHeldCards held_;
    double contentOpacity_ = 1;

    std::function<bool()> reduceMotion_;
    QuickPanelShownList shown_;
    base::Scheduler::Token frameTimer_ = 0;
    QuickPanelCardAges ages_;
    QuickPanelCommandKey commandKey_ { *this, [this](bool held) { setCommandHeld(held); } };
    QuickPanelStripPointer pointer_ { *this, view_, drag_,
        { .cardIndexAt = [this](QPoint point) { return cardIndexAt(point); },
            .liveEntry = [this](int index) { return liveEntry(index); },
            .hover = [this](const std::optional<Uuid>& hovered) { setHovered(hovered); },
            .startDrag = [this](int index) { startDrag(index); },
            .scroll =
                [this](double step) {
                    // The user's own scroll takes over from a scroll towards the primary card.
                    motion_.stopScroll();
                    setScrollOffset(std::clamp(motion_.offset() + step, 0.0, maximumScroll()));
                },
            .commandHeld = [this](bool held) { setCommandHeld(held && commandKey_.panelHasKeyboard()); } } };
    QuickPanelPrimaryFollow follow_ { *this, view_,
        { .holdsChanges = [this] { return holdsChanges(); },
            .mayGlide = [this] { return !reducesMotion() && isVisible(); },
            .maximumScroll = [this] { return maximumScroll(); },
            .cardRect = [this](int index) { return cardRect(index); },
            .scrollTarget = [this] { return motion_.scrollTarget(); },
            .jumpTo =
                [this](double offset) {
                    motion_.stopScroll();
                    setScrollOffset(offset);
                },
            .glideTo =
                [this](double offset) {
                    motion_.scrollTo(offset, seconds());
                    startFrames();
                } } };
};

} // namespace quillarbor
