#pragma once

#include "app/screenshot/previews/PreviewLayer.h"
#include "app/screenshot/previews/ScreenshotShelfDockPlacement.h"
#include "base/Scheduler.h"
#include "platform/Screens.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QMenu;

namespace quillarbor {

namespace base {
class Settings;
}

class ScreenshotShelfDockPanel;
class ScreenshotShelfDockRoot;
class ScreenshotShelfDockState;
class ScreenshotShelfDockView;

// What the dock needs from the application; the shelf hands on its own.
struct ScreenshotShelfDockEnvironment {
    base::Scheduler* clock = nullptr;
    // Where the dock is remembered per display; absent, nothing is read or stored.
    base::Settings* settings = nullptr;
    // The conversion of the displays' bottom-up frames to Qt's coordinates.
    platform::Screens* screens = nullptr;
    std::function<bool()> reduceMotion;
    bool translucent = false;
};

// The edge dock: what stays on screen of a folded stack that retired. A thin handle against the
// left or right edge of the shelf's display slides open into a tab ("Recent Screenshots" and
// the count) when the pointer rests on it or it is clicked; a click on the open tab expands the
// shelf again; a drag moves it along either edge and across to the other one, where it is
// remembered for that display. The shelf owns one for its whole life. Main thread.
class ScreenshotShelfDockController final : public QObject {
    Q_OBJECT
public:
    explicit ScreenshotShelfDockController(ScreenshotShelfDockEnvironment environment);
    ~ScreenshotShelfDockController() override;

    std::function<void()> onExpand;
    std::function<void()> onCloseAll;

    // `anchor`: the shelf's folded bar in Qt's global coordinates (36 high). Repeated calls
    // update the count and the chevron; the place is read again only for another display,
    // another anchor, or a dock that was hidden.
    void show(int count, const platform::DisplayInfo& screen, const QRectF& anchor, bool isTop);
    void hide();
    // Shows `count` previews as `show` does, or hides for none; `onCountChanged` hears of each
    // count that differs from the one it heard last.
    void showCount(int count, const platform::DisplayInfo& screen, const QRectF& anchor, bool isTop);
    std::function<void(int count)> onCountChanged;

    void setOpen(bool open);
    void applyFrame();
    void settleSlide();
    void hover(bool inside);
    void mouseDown(QPointF global);
    void mouseDragged(QPointF global);
    void mouseUp();
    void showMenu(QPoint global);
    void expandShelf();
    void closeAll();

    ScreenshotShelfDockPanel& panel() { return *panel_; }
    ScreenshotShelfDockRoot& root() { return *root_; }
    ScreenshotShelfDockState& state() { return *state_; }
    ScreenshotShelfDockView& view() { return *view_; }
    const ScreenshotShelfDockPlacement& placement() const { return placement_; }
    bool isOpen() const { return isOpen_; }
    bool isDragging() const { return isDragging_; }
    bool hoverPending() const { return hoverTask_ != 0; }
    std::uint64_t slideGeneration() const { return slideGeneration_; }
    double presentedAlpha() const;
    // The menu while it shows.
    QMenu* menu() const;

    static constexpr double slideDuration = 0.3;
    static constexpr double fadeDuration = 0.2;
    static constexpr double slideDistance = 182.0;
    static constexpr double openDelay = 0.15;
    static constexpr double closeDelay = 1.0;
    static constexpr double dragThreshold = 3.0;

private:
    bool reduceMotion() const;
    platform::ScreenGeometry geometry() const;
    QRectF frameFor(double width) const;
    void setPanelFrame(const QRectF& frame);
    void updateShape();
    void applyAlpha();

    struct Drag {
        QPointF pointer;
        QPointF center;
    };

    ScreenshotShelfDockEnvironment environment_;
    std::unique_ptr<ScreenshotShelfDockState> state_;
    std::unique_ptr<ScreenshotShelfDockPanel> panel_;
    ScreenshotShelfDockRoot* root_ = nullptr;
    ScreenshotShelfDockView* view_ = nullptr;
    std::optional<platform::DisplayInfo> screen_;
    QRectF anchor_;
    ScreenshotShelfDockPlacement placement_;
    bool isOpen_ = false;
    // Compared for equality only: it may wrap.
    std::uint64_t slideGeneration_ = 0;
    base::Scheduler::Token hoverTask_ = 0;
    base::Scheduler::Token slideTask_ = 0;
    std::optional<Drag> drag_;
    bool isDragging_ = false;
    QPointer<QMenu> menu_;
    // The tab's slide toward the edge (translationX) and the panel's fade (opacity).
    PreviewLayer slideLayer_;
    PreviewLayer fadeLayer_;
    double appliedAlpha_ = -1.0;
    std::optional<int> toldCount_;
};

} // namespace quillarbor
