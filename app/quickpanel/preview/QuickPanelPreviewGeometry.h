#pragma once

#include "app/imagepreview/ImageZoomCommand.h"

#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <optional>

namespace quillarbor {

// The bubble's outline in a rectangle (y growing downward): a body with corners of radius
// 14 and, in its lowest 10 points, a pointer 20 points wide whose tip is at `pointerX`, kept
// at least 24 points inside the body's sides.
QPainterPath quickPanelPreviewBubblePath(const QRectF& rect, double pointerX);
// The x of the pointer's tip in that rectangle.
double quickPanelPreviewPointerTipX(const QRectF& rect, double pointerX);

// Where the preview stands: 8 points above the Quick Panel, between 180 and 440 points
// high and 300 and 640 wide, centred on the anchor (the selected card) within the visible
// frame, with the pointer aimed at the anchor and at least 26 points inside the panel. All
// rectangles in bottom-up screen points; without a screen the parent's frame stands in.
struct PreviewPanelPlacement {
    QRectF frame;
    double pointerX = 0;
};
PreviewPanelPlacement previewPanelFrame(const std::optional<QRectF>& visibleFrame, const QRectF& parentFrame,
    const std::optional<QRectF>& anchor);

// The modifier keys of a zoom shortcut, Control standing for the Command key of the
// original design.
struct ZoomKey {
    bool control = false;
    bool alt = false;
    bool shift = false;
    bool meta = false;
    QString characters; // the characters of the key, ignoring modifiers
};
// The zoom a key asks for, if it is one of the zoom shortcuts: Ctrl+= or Ctrl++ zoom in,
// Ctrl+- zooms out, Ctrl+0 fits, Ctrl+Alt+0 shows actual pixels, Ctrl+Shift++ zooms in.
// Other modifiers held make it no zoom key; Caps Lock and keypad state do not matter.
std::optional<ImageZoomCommand> zoomCommandForKey(const ZoomKey& key);

} // namespace quillarbor
