#pragma once

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <optional>

namespace quillarbor {

namespace base {
class Settings;
}

// Where the edge dock sits on one display: against its left or right edge, with its centre at
// a fraction of the usable height (0 lowest, 1 highest). Geometry is bottom-up, as the
// displays report it; the usable band is the display's work area, so a task bar keeps its
// tray and clock in view.
struct ScreenshotShelfDockPlacement {
    bool isLeft = false;
    double fraction = 0.0;

    bool operator==(const ScreenshotShelfDockPlacement&) const = default;

    // The point on the display's edge at the dock's vertical centre.
    QPointF dockCenter(const QRectF& frame, const QRectF& visibleFrame) const;
    // The dock's frame for a panel `width` wide, in whole points.
    QRectF dockFrame(const QRectF& frame, const QRectF& visibleFrame, double width) const;
    // The placement a point asks for (a drag); on the display's centre line, the right edge.
    static ScreenshotShelfDockPlacement at(QPointF point, const QRectF& frame, const QRectF& visibleFrame);
    // Beside the folded bar the dock stands for; kept in memory only.
    static ScreenshotShelfDockPlacement beside(
        const QRectF& anchor, const QRectF& frame, const QRectF& visibleFrame);

    static constexpr double edgeMargin = 4.0;
    static constexpr double dockHeight = 36.0;
    static constexpr double openWidth = 192.0;
    static constexpr double closedWidth = 10.0;
};

// "screenshot.shelfDockPlacements": one JSON object, a member per display number. Reading takes
// the display's member when it is a sound placement and nothing otherwise.
std::optional<ScreenshotShelfDockPlacement> storedDockPlacement(
    const base::Settings& settings, std::uint32_t displayID);
// Writes one display's placement and keeps every other member as it stands, a broken one too;
// only a stored value that is no JSON object is replaced.
void saveDockPlacement(
    const ScreenshotShelfDockPlacement& placement, std::uint32_t displayID, base::Settings& settings);

inline constexpr const char* screenshotShelfDockPlacementsKey = "screenshot.shelfDockPlacements";

} // namespace quillarbor
