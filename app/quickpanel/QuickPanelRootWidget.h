#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace quillarbor {

class QuickPanelCarousel;
class QuickPanelSearchField;
class QuickPanelView;
class FilterChipRow;
class ShortcutHints;

// The panel's content: the card strip (or the empty state) above the bottom bar with the
// filter chips, the shortcut hints and the capsule with search and count. A thin view over
// QuickPanelView; the background is painted here too, translucent when a compositor runs.
class QuickPanelRootWidget final : public QWidget {
    Q_OBJECT
public:
    QuickPanelRootWidget(QuickPanelView& view, bool translucent, QWidget* parent = nullptr);

    QuickPanelCarousel& carousel() { return *carousel_; }
    QuickPanelSearchField& searchField() { return *searchField_; }
    // The drawer's openness (0 closed, 1 open) and visibility: the outline, the content's
    // slide and the fade.
    void setDrawerState(double openness, double visibility);
    double drawerOpenness() const { return openness_; }
    // Refreshes the bar's parts that depend on the width, the search and the list.
    void updateBar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutChildren();

    QuickPanelView& view_;
    bool translucent_;
    double drawerOffset_ = 0;
    double openness_ = 1;
    double visibility_ = 1;
    QuickPanelCarousel* carousel_;
    FilterChipRow* chips_;
    ShortcutHints* hints_;
    QWidget* capsule_;
    QToolButton* searchButton_;
    QuickPanelSearchField* searchField_;
    QLabel* count_;
};

} // namespace quillarbor
