#pragma once

#include "app/model/WindowSettings.h"

#include <QWidget>

#include <functional>
#include <string_view>
#include <vector>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace quillarbor {

class AppUpdater;
class QuickPanelStorageNotice;
class QuickPanelUpdateNotice;

// What the bottom bar shows at a width W: the shortcut hints need W of 1050 (1300 while an
// update is offered, whose notice then takes their room), no search and some cards; the update
// notice is compact below 1050; the count needs 650; the chips scroll below 900.
struct QuickPanelBarRules {
    bool showsHints = false;
    bool compactNotice = false;
    bool showsCount = false;
    bool chipsScroll = false;

    static QuickPanelBarRules at(int width, bool searchPresented, bool hasEntries, bool updateOffered);
    bool operator==(const QuickPanelBarRules&) const = default;
};

class QuickPanelCarousel;
class QuickPanelSearchField;
class QuickPanelView;
class QuickPanelFilterChips;
class QuickPanelShortcutHints;

// "Translucent Quick Panel": where a compositor runs, whether the desktop shows through.
inline constexpr std::string_view quickPanelTranslucencyKey = quickPanelSettings::translucency;

// The panel's content: the card strip (or the empty state) above the bottom bar with the
// filter chips, the shortcut hints (whose room a notice that copies are not being recorded
// takes while it shows) and the capsule with search and count. A thin view over
// QuickPanelView; the background is painted here too, translucent when a compositor runs.
class QuickPanelRootWidget final : public QWidget {
    Q_OBJECT
public:
    // Without an updater no update notice is shown.
    QuickPanelRootWidget(
        QuickPanelView& view, bool translucent, AppUpdater* updater = nullptr, QWidget* parent = nullptr);

    QuickPanelCarousel& carousel() { return *carousel_; }
    QuickPanelSearchField& searchField() { return *searchField_; }
    QuickPanelUpdateNotice& updateNotice() { return *notice_; }
    QuickPanelStorageNotice& storageNotice() { return *storageNotice_; }
    QWidget& shortcutHints();
    // The drawer's openness (0 closed, 1 open) and visibility: the outline, the content's
    // slide and the fade.
    void setDrawerState(double openness, double visibility);
    double drawerOpenness() const { return openness_; }
    // The content's share of the fade: its own opacity at this size times the visibility.
    double contentOpacity() const { return contentOpacity_; }
    // The closed drawer's pile of the cards in view; released once the drawer is open.
    void captureCards();
    void restoreCards();
    // Increased contrast (the desktop's wish): stronger edges and text, an opaque background,
    // no tint washes on the cards.
    void setHighContrast(bool on);
    bool highContrast() const { return highContrast_; }
    // Refreshes the bar's parts that depend on the width, the search and the list.
    void updateBar();
    // Shapes the window to the drawer's outline at every state of its motion: where no
    // compositor blends the window, a pixel outside the outline would show black.
    void setShapesWindow(bool shapes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutChildren();
    void clipContent(const QRect& outline);
    void applyWindowShape();
    QColor background() const;

    QuickPanelView& view_;
    bool translucent_;
    bool shapesWindow_ = false;
    QRegion windowShape_;
    double drawerOffset_ = 0;
    double openness_ = 1;
    double visibility_ = 1;
    double contentOpacity_ = 1;
    // The rectangle the content is masked to while the drawer moves; empty: no mask.
    QRect contentClip_;
    int countOpacityStep_ = -1;
    bool highContrast_ = false;
    QuickPanelCarousel* carousel_;
    QuickPanelFilterChips* chips_;
    QuickPanelShortcutHints* hints_;
    QuickPanelUpdateNotice* notice_;
    QuickPanelStorageNotice* storageNotice_;
    QWidget* capsule_;
    QToolButton* searchButton_;
    QuickPanelSearchField* searchField_;
    QLabel* count_;
};

} // namespace quillarbor
