#pragma once

#include "app/quickpanel/QuickPanelContextMenu.h"
#include "app/quickpanel/QuickPanelDrawerMotion.h"

#include <QCache>
#include <QPixmap>
#include <QWidget>

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/quickpanel/QuickPanelCardMotion.h"
#include "base/Scheduler.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>
#endif

class QFont;
class QMimeData;

namespace quillarbor {

class QuickPanelView;

// What a drag of these cards carries: one card carries the entry's own drag item; several
// carry all their files as one URI list and their texts, one per line. Nothing when none of
// them has anything to offer. Reads no original: files travel as paths.
std::unique_ptr<QMimeData> quickPanelDragData(const std::vector<ClipboardEntry>& entries);

// A card's text excerpt as it is drawn: whole lines only, no more than `maximumLines` and no
// more than fit in `height` at `lineHeight` apart; when text is left over, the last line
// ends in an ellipsis. Hard line breaks start new lines.
std::vector<QString> quickPanelExcerptLines(
    const QString& text, const QFont& font, qreal width, qreal height, qreal lineHeight, int maximumLines);

// What a card lists for a copy of several files: a row for each of the first `maximumRows`
// files, its name, a tab and its kind (the upper-case extension, else "File"), and how many
// files there are. Empty for fewer than two files.
struct QuickPanelFileList {
    std::vector<std::string> rows;
    std::size_t count = 0;
};
QuickPanelFileList quickPanelFileList(const ClipboardEntry& entry, std::size_t maximumRows);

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
class QuickPanelCarousel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardWidth = 224;
    static constexpr int cardSpacing = 14;
    static constexpr int horizontalInset = 20;
    static constexpr int topInset = 16;
    static constexpr int bottomInset = 10;
    static constexpr int excerptLineLimit = 6;
    static constexpr int excerptExtraLeading = 3;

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
    double scrollOffset() const { return scrollOffset_; }

    // Whether the desktop asks for reduced motion; read at every motion. Unset: motion plays.
    void setReduceMotion(std::function<bool()> reduceMotion) { reduceMotion_ = std::move(reduceMotion); }

    // Where a card is drawn now relative to its place at rest, and how opaque: new cards rise
    // and fade in while they arrive, the others slide to their new places.
    struct CardPlacement {
        QPointF offset;
        double opacity = 1;
    };
    CardPlacement cardPlacement(int index) const;
    bool isArriving() const { return arrival_.has_value(); }
    bool isScrollAnimating() const { return scrollMotion_.has_value(); }
    // The card under the pointer, and the wash drawn over a card now (0 up to the full wash).
    const std::optional<Uuid>& hoveredEntry() const { return hovered_; }
    double hoverWash(const Uuid& id) const;
    // The quick-choice badges: wanted while Ctrl is held and the panel has the keyboard; their
    // opacity now.
    bool wantsBadges() const { return commandHeld_; }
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
    static QRectF excerptRect(const QSizeF& cardSize);

    // Paints the layer of the next card in view that has none cached; false when every card
    // in view has its layer. Lets a hidden panel get its cards ready one at a time.
    bool prepareNextCardLayer();

    // How many card layers were painted afresh (not taken from the cache); for tests.
    int cardLayersRendered() const { return cardLayersRendered_; }
    // Gives up the cards' layers; each is drawn again when its card next shows.
    void forgetCardLayers() { layers_.clear(); }
    int cardLayersKept() const { return int(layers_.count()); }

    // Cards dropped somewhere leave an empty slot until the panel shows again.
    const std::set<Uuid>& completedDragIDs() const { return completedDragIDs_; }
    bool isDragging() const { return !draggedEntryIDs_.empty(); }
    // The panel became visible: every card shows again.
    void resetDragState();

    // The drawer gathers the cards in view into a pile while it is closed, fanning them back
    // as it opens; until released they are drawn at the drawer's openness. Their pictures are
    // the cards' cached layers, so a drawer frame lays out no card.
    void gatherCards();
    void releaseCards();
    bool hasGatheredCards() const { return !gathered_.empty(); }
    const std::vector<QuickPanelDrawerMotion::DrawerCard>& gatheredCards() const { return gathered_; }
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A card as the strip showed it when the drawer began to move: enough to draw it from its
    // cached layer after the list changed under it.
    struct HeldCard {
        int index = 0;
        Uuid id;
        Date createdAt;
        QString layerKey; // the entry's part of its layers' keys
        QPixmap fallback; // its layer at the strip's own pixel ratio, if one was cached
    };

    // Takes in the view's list: new cards at the front arrive (or, scrolled, keep the leftmost
    // card in place); any other change shows the new list and brings the primary card in.
    void applyEntries();
    // Scrolls to the primary card when it changed since the last time, or after a reload.
    void scheduleVisibilityUpdate();
    // `animated`: a short ease-out; at once under reduced motion or while hidden.
    void ensurePrimaryVisible(bool animated);
    void reportPrimaryFrame();
    bool reducesMotion() const { return reduceMotion_ && reduceMotion_(); }
    double seconds() const;
    void startFrames();
    void frame();
    void setScrollOffset(double offset);
    void updateHover(std::optional<QPoint> position);
    bool panelHasKeyboard() const;
    void setCommandHeld(bool held);
    // The number of cards drawn: the held list's while a change is held back.
    int shownCount() const;
    // The listed entry drawn at `index`; none while a change is held back or out of range.
    const ClipboardEntry* liveEntry(int index) const;
    // The entry's part of its layers' keys; `hasPicture`: its picture is decoded.
    QString layerKey(const ClipboardEntry& entry, bool hasPicture) const;
    QString layerKeySuffix(const QSize& size, qreal ratio) const;
    QPixmap cardLayer(int index, const QSize& size, qreal ratio);
    double maximumScroll() const;
    // The ids of `ids` laid out at `offset`: those in view and one more on each side.
    std::span<const Uuid> laidOutIDs(const std::vector<Uuid>& ids, double offset) const;
    // Repaints the ages that changed and plans the next look: every second while a card in
    // view is under a minute old, else every ten seconds.
    void refreshAges();
    void scheduleAgeRefresh();
    void paintFileList(QPainter& painter, const ClipboardEntry& entry, const QRectF& body, const QColor& text,
        const QColor& secondary, qreal ratio) const;

    QuickPanelView& view_;
    double scrollOffset_ = 0;
    QuickPanelContextMenu contextMenu_;
    // Weighed in KiB: a strip's worth of layers at twice the pixel ratio is about 10 MiB.
    QCache<QString, QPixmap> layers_ { 48 * 1024 };
    int cardLayersRendered_ = 0;
    // A left press on a card, until it becomes a drag or is released.
    int pressIndex_ = -1;
    QPoint pressPosition_;
    std::set<Uuid> draggedEntryIDs_;
    std::set<Uuid> completedDragIDs_;
    std::vector<QuickPanelDrawerMotion::DrawerCard> gathered_;
    double drawerOpenness_ = 1;
    double contentOpacity_ = 1;
    bool highContrast_ = false;
    std::optional<base::Scheduler::Token> ageTimer_;

    std::function<bool()> reduceMotion_;
    // The ids shown, as the view listed them at the last apply: the view's own list, shared
    // until the view lists other entries.
    std::shared_ptr<const std::vector<Uuid>> shownIDs_;
    std::uint64_t shownRevision_ = 0;
    // The history's generation at the last apply, and the selection last told.
    std::uint64_t shownGeneration_ = 0;
    std::set<Uuid> shownSelection_;
    std::optional<Uuid> shownPrimary_;
    std::optional<Uuid> lastVisibilitySelection_;
    // Where the pointer is over the strip, for the hover of cards that move under it.
    std::optional<QPoint> pointer_;
    struct Arrival {
        double start = 0;
        int count = 0;
        std::vector<int> previousIndex;
    };
    std::optional<Arrival> arrival_;
    struct ScrollMotion {
        double from = 0;
        double to = 0;
        double start = 0;
    };
    std::optional<ScrollMotion> scrollMotion_;
    std::optional<Uuid> hovered_;
    std::map<Uuid, QuickPanelCardMotion::Fade> hoverFades_;
    bool commandHeld_ = false;
    QuickPanelCardMotion::Fade badgeFade_;
    base::Scheduler::Token frameTimer_ = 0;
    bool filtering_ = false;
    // The drawer moves: changes of the list wait (pendingApply_) and the cards of the moment
    // are drawn as they were.
    bool holding_ = false;
    bool pendingApply_ = false;
    int heldCount_ = 0;
    std::vector<HeldCard> heldCards_;
    // The age last drawn on each card, by entry.
    std::map<Uuid, QString> paintedAges_;
};

} // namespace quillarbor
