#include "app/quickpanel/QuickPanelScreenSelection.h"

#include <algorithm>
#include <cmath>

namespace quillarbor {

bool isUsableWindowFrame(const QRectF& frame)
{
    return std::isfinite(frame.x()) && std::isfinite(frame.y()) && std::isfinite(frame.width())
        && std::isfinite(frame.height()) && frame.width() > 0 && frame.height() > 0;
}

std::optional<QRectF> frontWindowFrame(
    const std::vector<platform::WindowInfo>& windows, std::int32_t processIdentifier)
{
    for (const platform::WindowInfo& window : windows) {
        if (!window.ownerPID || *window.ownerPID != processIdentifier) {
            continue;
        }
        if (!window.layer || *window.layer != platform::windowLayer::normal) {
            continue;
        }
        if (!window.isOnScreen || !*window.isOnScreen) {
            continue;
        }
        if (window.alpha && *window.alpha <= 0) {
            continue;
        }
        if (!window.bounds || !isUsableWindowFrame(*window.bounds)) {
            continue;
        }
        return window.bounds;
    }
    return std::nullopt;
}

namespace {

// The screen the window or, failing it, the pointer is on; none when neither says.
std::optional<std::size_t> pickedScreen(const std::vector<platform::DisplayInfo>& displays,
    std::optional<QPointF> pointer, std::optional<QRectF> windowFrame)
{
    // Each screen owns its left and top edges as the user sees them: a pointer on the edge two
    // screens share is on the right or lower one, never on both. The frames and the pointer are
    // bottom-up, where the top of a pixel row is its larger y: the left edge and the upper y
    // belong to the screen, the right edge and the lower y to its neighbours.
    auto contains = [](const QRectF& frame, const QPointF& point) {
        return point.x() >= frame.left() && point.x() < frame.right() && point.y() > frame.top()
            && point.y() <= frame.bottom();
    };
    if (windowFrame && isUsableWindowFrame(*windowFrame) && !displays.empty()) {
        const double primaryMaxY = displays.front().frame.bottom();
        const QRectF frame = platform::flipScreenRect(*windowFrame, primaryMaxY);
        std::optional<std::size_t> best;
        double bestArea = 0;
        for (std::size_t i = 0; i < displays.size(); ++i) {
            const QRectF overlap = displays[i].frame.intersected(frame);
            if (overlap.isEmpty()) {
                continue;
            }
            const double area = overlap.width() * overlap.height();
            if (area > bestArea) {
                best = i;
                bestArea = area;
            } else if (area > 0 && area == bestArea && pointer && contains(displays[i].frame, *pointer)) {
                best = i;
            }
        }
        if (best) {
            return best;
        }
    }
    if (pointer) {
        for (std::size_t i = 0; i < displays.size(); ++i) {
            if (contains(displays[i].frame, *pointer)) {
                return i;
            }
        }
    }
    return std::nullopt;
}

std::optional<platform::DisplayInfo> mainOrFirstScreen(
    const std::vector<platform::DisplayInfo>& displays, std::optional<std::size_t> mainIndex)
{
    if (displays.empty()) {
        return std::nullopt;
    }
    if (mainIndex && *mainIndex < displays.size()) {
        return displays[*mainIndex];
    }
    return displays.front();
}

} // namespace

std::optional<platform::DisplayInfo> preferredScreen(const std::vector<platform::DisplayInfo>& displays,
    std::optional<QPointF> pointer, std::optional<QRectF> windowFrame, std::optional<std::size_t> mainIndex)
{
    if (const std::optional<std::size_t> picked = pickedScreen(displays, pointer, windowFrame)) {
        return displays[*picked];
    }
    return mainOrFirstScreen(displays, mainIndex);
}

std::optional<platform::DisplayInfo> preferredScreen(
    const std::optional<platform::RunningApplication>& application, std::int32_t ownProcessIdentifier,
    const platform::Screens& screens, const platform::WindowList& windows)
{
    std::optional<QRectF> windowFrame;
    if (application && application->processIdentifier != ownProcessIdentifier) {
        windowFrame = windows.focusedWindowFrame(application->processIdentifier);
        if (windowFrame && !isUsableWindowFrame(*windowFrame)) {
            windowFrame.reset();
        }
        // The list is read only when the active window gives no frame.
        if (!windowFrame) {
            if (std::optional<std::vector<platform::WindowInfo>> list = windows.onScreenWindows()) {
                windowFrame = frontWindowFrame(*list, application->processIdentifier);
            }
        }
    }
    const std::vector<platform::DisplayInfo> displays = screens.displays();
    const std::optional<QPointF> pointer = screens.pointerLocation();
    if (const std::optional<std::size_t> picked = pickedScreen(displays, pointer, windowFrame)) {
        return displays[*picked];
    }
    // The main display costs the server several questions about the focused window; an
    // opening asks them only when neither the window nor the pointer chose.
    return mainOrFirstScreen(displays, screens.mainDisplayIndex());
}

QRectF quickPanelTargetFrame(const QRectF& screenFrame)
{
    const double h = screenFrame.height();
    const double height = std::min(std::max(h, 240.0), std::min(std::max(0.34 * h, 300.0), 360.0));
    return QRectF(screenFrame.x(), screenFrame.y(), screenFrame.width(), height);
}

} // namespace quillarbor
