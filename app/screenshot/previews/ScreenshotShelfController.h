#pragma once

#include "app/screenshot/previews/PreviewLayer.h"
#include "app/screenshot/previews/ScreenshotCollapsedShelfStyle.h"
#include "app/screenshot/previews/ScreenshotPreviewLifetime.h"
#include "app/screenshot/previews/ScreenshotShelfBarState.h"
#include "app/screenshot/previews/ScreenshotShelfEnvironment.h"
#include "app/screenshot/previews/ScreenshotShelfFolding.h"
#include "app/screenshot/previews/ScreenshotShelfPlacement.h"
#include "app/screenshot/previews/ShotPreviewSwipeSession.h"
#include "base/Scheduler.h"
#include "base/Uuid.h"
#include "platform/PanelFocus.h"
#include "platform/Screens.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class QMenu;
class QWheelEvent;

namespace quillarbor {

class ScreenshotShelfArrival;
class ScreenshotShelfBar;
class ScreenshotShelfCornerMove;
class ScreenshotShelfCountdowns;
class ScreenshotShelfDockController;
class ScreenshotShelfFoldMotion;
class ScreenshotShelfInput;
class ScreenshotShelfLayout;
class ScreenshotShelfLentTiles;
class ScreenshotShelfPanel;
class ScreenshotShelfRetirement;
class ScreenshotShelfRoot;
class ScreenshotShelfStack;
class ScreenshotShelfTicker;
class ScreenshotShelfTile;

// The floating previews of recent captures, stacked in one corner of one screen: they count
// down and leave on their own, fold into a count bar, and a folded stack left alone retires
// into an edge handle. The workspace hands it the tiles whenever its list changes and ticks it
// four times a second. Geometry is in Qt's global coordinates (y down). Main thread.
class ScreenshotShelfController final : public QObject {
    Q_OBJECT
public:
    ScreenshotShelfController(
        ScreenshotShelfEnvironment environment, platform::DisplayInfo screen, const QString& corner);
    ~ScreenshotShelfController() override;

    // Placement.
    void relayout(bool animated);
    QRectF panelFrame(bool folded) const;
    QRectF collapsedBarFrame() const;
    void setScreen(const platform::DisplayInfo& screen);
    void move(const QString& corner);

    // The workspace's tiles, newest first.
    void syncTiles(const std::vector<ScreenshotShelfTile*>& tiles, bool animated);
    void setCollapsed(bool collapsed);
    void setEditing(bool editing, bool force);
    // Withdraws the panel (the Quick Panel shows); a relayout brings it back as it was.
    void retire();
    void cancelExpiry(bool restoring);
    void updateCountdowns();
    void updateBar();
    void syncDock();

    // `now`: seconds of a clock that never goes back; `protectedIDs`: documents that must not
    // hide (open in an editor, in the large preview, exporting or uploading).
    void tick(bool suspended, const std::set<base::Uuid>& protectedIDs, double now);

    // A capture flying onto its tile: the tile shows once the flight lands, or after 2 s.
    void beginArrival(const base::Uuid& id);
    void revealArrival(bool animated);
    // Where a flight lands: the arriving tile's frame (true), else the bar's (false).
    std::optional<std::pair<QRectF, bool>> landingFrame();

    // The collapse swipe over the stack: whether a swipe toward the bar may fold it now (the
    // stack cannot scroll further that way), and the swipe's reports.
    bool canCollapse() const;
    void handleCollapseFeedback(const ShotPreviewSwipeSession::Feedback& feedback);

    // The bar's tap and close button.
    void toggleFold();
    void closeAll();

    std::function<void()> onCloseAll;
    // Source of the pointer in Qt's global coordinates; replaceable for tests.
    std::function<std::optional<QPointF>()> pointerLocation;

    // State read by the views and the tests.
    const QString& corner() const { return placement_.corner(); }
    const std::vector<ScreenshotShelfTile*>& tiles() const;
    const std::vector<ScreenshotShelfTile*>& pendingTiles() const;
    const ScreenshotPreviewLifetime& lifetime() const { return lifetime_; }
    const ScreenshotShelfBarState& barState() const;
    bool isCollapsed() const { return folding_.collapsed(); }
    bool isEditing() const { return folding_.editing(); }
    bool foldedOnScreen() const;
    bool isRetired() const;
    bool isLayoutAnimating() const;
    // A collapse swipe runs, or a tile is tracked, pushed off or dragged out.
    bool busy() const;
    const platform::DisplayInfo& screen() const { return placement_.screen(); }
    bool effectiveCollapse() const;
    std::uint64_t layoutGeneration() const;
    const std::set<base::Uuid>& exitingIDs() const;
    const std::optional<base::Uuid>& arrivalID() const;
    std::size_t trackingMenuCount() const;
    ScreenshotShelfPanel& panel() { return *panel_; }
    ScreenshotShelfRoot& root() { return *root_; }
    ScreenshotShelfDockController& dock() { return *dock_; }
    // What is drawn now: a tile's opacity and offsets, the panel's alpha, the stack's slide.
    double presentedTileOpacity(const base::Uuid& id) const;
    double presentedTileOffsetX(const base::Uuid& id) const;
    double presentedPanelAlpha() const;
    double presentedStackOffset() const;
    double scrollOffset() const;

    // For a test that runs the counter to its end.
    void setLayoutGenerationForTesting(std::uint64_t generation);

    // Constants of the stack (points).
    static constexpr double panelWidth = 200.0;
    static constexpr double slotHeight = 142.0;
    static constexpr double tileWidth = 172.0;
    static constexpr double tileHeight = 130.0;
    static constexpr double tileInset = 4.0;
    static constexpr double barStrip = 40.0;
    static constexpr double foldedHeight = 38.0;
    static constexpr double edgeMargin = 12.0;
    static constexpr double retireDelay = 3.0;
    static constexpr double arrivalTimeout = 2.0;
    // A swipe away from the bar moves the stack at most this far, with growing resistance.
    static constexpr double collapseOvershoot = 20.0;
    static double collapseResistance(double offset);

    // The panel's frame for a corner of a usable area (Qt global coordinates).
    static QRectF panelFrame(const QRectF& usable, const QString& corner, std::size_t tileCount, bool folded);
    static QString validCorner(const QString& corner);

Q_SIGNALS:
    // The number of previews the edge dock shows; 0 when it is hidden.
    void dockCountChanged(int count);
    void barStateChanged();
    // Asked when a countdown first shows: the badge's accessible name carries it.
    void countdownAnnounced(const QString& text);

private:
    bool pointerOverShelf() const;
    bool foldedWanted() const;
    bool reduceMotion() const;
    void setTiles(std::vector<ScreenshotShelfTile*> tiles, bool animated, bool skipLayout);
    void showEdgeShade(const base::Uuid& id, double distance, double duration);
    void giveUpKeyboard();
    void tileHoverChanged(const base::Uuid& id, bool hovering);
    // A person reached the tile: its countdown, and an exit under way, start over.
    void touchTile(const base::Uuid& id);

    ScreenshotShelfEnvironment environment_;
    ScreenshotShelfPlacement placement_;
    std::unique_ptr<ScreenshotShelfPanel> panel_;
    ScreenshotShelfRoot* root_ = nullptr;
    std::unique_ptr<ScreenshotShelfDockController> dock_;
    std::unique_ptr<ScreenshotShelfCountdowns> countdowns_;
    std::unique_ptr<ScreenshotShelfCornerMove> cornerMove_;
    std::unique_ptr<ScreenshotShelfStack> stack_;
    std::unique_ptr<ScreenshotShelfArrival> arrival_;
    std::unique_ptr<ScreenshotShelfRetirement> retirement_;
    std::unique_ptr<ScreenshotShelfFoldMotion> motion_;
    std::unique_ptr<ScreenshotShelfLayout> layout_;
    std::unique_ptr<ScreenshotShelfInput> input_;
    std::unique_ptr<ScreenshotShelfLentTiles> lent_;
    std::unique_ptr<ScreenshotShelfTicker> ticker_;
    ScreenshotPreviewLifetime lifetime_;
    ScreenshotShelfFolding folding_;
};

} // namespace quillarbor
