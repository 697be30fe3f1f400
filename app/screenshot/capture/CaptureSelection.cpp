#include "app/screenshot/capture/CaptureSelection.h"

#include "app/screenshot/capture/SelectionGeometry.h"
#include "base/Settings.h"

namespace quillarbor {

void CaptureSelection::set(const QRectF& rect)
{
    if (rect_ != rect) {
        rect_ = rect;
        changed_();
    }
}

void CaptureSelection::press(const QPointF& point, std::uint32_t displayID, bool adjustable, bool shift)
{
    Press press;
    press.anchor = point;
    press.displayID = displayID;
    if (adjustable) {
        switch (pressKind(point, rect_, false, shift)) {
        case PressKind::resize:
            press.resizing = true;
            press.startingSelection = rect_;
            break;
        case PressKind::move:
            press.moving = true;
            press.startingSelection = rect_;
            break;
        case PressKind::draw:
            break;
        }
    }
    press_ = press;
}

std::optional<std::uint32_t> CaptureSelection::pressedDisplay() const
{
    if (!press_) {
        return std::nullopt;
    }
    return press_->displayID;
}

bool CaptureSelection::followMove(const QPointF& point)
{
    if (!press_ || !press_->moving || !press_->startingSelection) {
        return false;
    }
    set(press_->startingSelection->translated(point - press_->anchor));
    return true;
}

QPointF CaptureSelection::dragAnchor() const
{
    if (!press_) {
        return {};
    }
    return press_->resizing && press_->startingSelection ? resizeFixedCorner(*press_->startingSelection)
                                                         : press_->anchor;
}

bool CaptureSelection::draw(const QPointF& anchor, const QPointF& point, const CaptureOptions& options,
    double scale, const QRectF& bounds)
{
    auto drawn = drawnSelection(
        anchor, point, options.fixedWidth, options.fixedHeight, options.ratio, scale, bounds);
    if (!drawn) {
        return false;
    }
    set(*drawn);
    return true;
}

bool CaptureSelection::nudge(double dx, double dy, const QRectF& screenFrame)
{
    if (auto moved = nudgedSelection(rect_, dx, dy, screenFrame)) {
        set(*moved);
        return true;
    }
    return false;
}

std::optional<QRectF> CaptureSelection::recall(const base::Settings& settings, std::uint32_t displayID)
{
    // A stored region that is not four finite numbers is ignored.
    if (auto stored = settings.optionalText(lastRegionKey(displayID))) {
        if (auto rect = rectFromStoredText(*stored)) {
            lastSelection_[displayID] = *rect;
        }
    }
    if (auto remembered = lastSelection_.find(displayID); remembered != lastSelection_.end()) {
        return remembered->second;
    }
    return std::nullopt;
}

void CaptureSelection::remember(base::Settings& settings, std::uint32_t displayID)
{
    lastSelection_[displayID] = rect_;
    (void)settings.setText(lastRegionKey(displayID), storedRectText(rect_));
}

} // namespace quillarbor
