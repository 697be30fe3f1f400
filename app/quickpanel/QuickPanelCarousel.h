#pragma once

#include "app/quickpanel/QuickPanelContextMenu.h"

#include <QCache>
#include <QPixmap>
#include <QWidget>

#include <optional>

namespace quillarbor {

class QuickPanelView;

// The horizontal strip of cards. Painted, not built: only the cards in view (and one more on
// each side) are laid out and drawn, whatever the number of entries; each card's static
// layer is kept as a pixmap keyed by the entry's shown state, size, pixel ratio, language and
// appearance. Selection, scrolling and the primary card's frame come from QuickPanelView;
// clicks, keys and the context menu go back to it.
class QuickPanelCarousel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardWidth = 224;
    static constexpr int cardSpacing = 14;
    static constexpr int horizontalInset = 20;
    static constexpr int topInset = 16;
    static constexpr int bottomInset = 10;

    QuickPanelCarousel(QuickPanelView& view, QWidget* parent = nullptr);

    // The card's rectangle in this widget at the current scroll position.
    QRect cardRect(int index) const;
    // The first and last index laid out now (the visible ones and one more each side).
    std::pair<int, int> laidOutRange() const;
    int cardIndexAt(QPoint point) const;
    double scrollOffset() const { return scrollOffset_; }

    QuickPanelContextMenu& contextMenu() { return contextMenu_; }
    // Opens the actions menu of the selection at the primary card.
    void openContextMenu();

    // How many card layers were painted afresh (not taken from the cache); for tests.
    int cardLayersRendered() const { return cardLayersRendered_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ensurePrimaryVisible();
    void reportPrimaryFrame();
    QPixmap cardLayer(int index, const QSize& size, qreal ratio);
    double maximumScroll() const;

    QuickPanelView& view_;
    double scrollOffset_ = 0;
    QuickPanelContextMenu contextMenu_;
    // Weighed in KiB: a strip's worth of layers at twice the pixel ratio is about 10 MiB.
    QCache<QString, QPixmap> layers_ { 48 * 1024 };
    int cardLayersRendered_ = 0;
};

} // namespace quillarbor
