#pragma once

#include "app/screenshot/capture/CaptureOptions.h"

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

// The region a session selects and the press that shapes it: drawing anew from an anchor,
// moving the whole region, or resizing it from its lower-right corner (SelectionGeometry.h
// holds the rules); and the region last committed on each display, kept in the settings for
// the "previous area" capture. Bottom-up global points.
class CaptureSelection {
public:
    // `changed` runs whenever the region changes.
    explicit CaptureSelection(std::function<void()> changed) : changed_(std::move(changed)) { }

    const QRectF& rect() const { return rect_; }
    bool isEmpty() const { return rect_.isEmpty(); }
    void set(const QRectF& rect);

    // A press at `point` on `displayID`. Unless `adjustable` is false (window mode), a press
    // on the region moves or resizes it; Shift always draws anew.
    void press(const QPointF& point, std::uint32_t displayID, bool adjustable, bool shift);
    void release() { press_.reset(); }
    bool isPressing() const { return press_.has_value(); }
    std::optional<std::uint32_t> pressedDisplay() const;
    // Moves the region with the pointer when the press took it to move; false otherwise.
    bool followMove(const QPointF& point);
    // The corner a drag draws from: the press's anchor, or the fixed corner of a resize.
    QPointF dragAnchor() const;

    // Draws the region from `anchor` to `point` as `options` shape it at `scale`, within
    // `bounds`; false when the drag draws nothing.
    bool draw(const QPointF& anchor, const QPointF& point, const CaptureOptions& options, double scale,
        const QRectF& bounds);
    // Moves the region by (dx, dy) unless that would leave `screenFrame`; false then.
    bool nudge(double dx, double dy, const QRectF& screenFrame);

    // The region last committed on each display.
    const std::map<std::uint32_t, QRectF>& lastSelection() const { return lastSelection_; }
    // The last region of `displayID`, as `settings` keep it when they hold a valid one.
    std::optional<QRectF> recall(const base::Settings& settings, std::uint32_t displayID);
    // Keeps the region as the last of `displayID`, also in `settings`.
    void remember(base::Settings& settings, std::uint32_t displayID);

private:
    struct Press {
        QPointF anchor;
        std::uint32_t displayID = 0;
        std::optional<QRectF> startingSelection;
        bool moving = false;
        bool resizing = false;
    };

    std::function<void()> changed_;
    QRectF rect_;
    std::optional<Press> press_;
    std::map<std::uint32_t, QRectF> lastSelection_;
};

} // namespace quillarbor
