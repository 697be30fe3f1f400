#pragma once

// What the parts of the canvas view share: the lookup of an annotation by its identifier, and
// where an annotation leaves ink, which both the drag's repaints and the paint's culling
// measure. Included by the ShotCanvasView*.cpp files alone.

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotText.h"
#include "base/Uuid.h"

#include <QRectF>

#include <algorithm>
#include <optional>

namespace quillarbor::canvas {

inline const ShotObject* findObject(const ScreenshotDocument& document, const base::Uuid& id)
{
    auto found = std::ranges::find(document.objects, id, &ShotObject::id);
    return found == document.objects.end() ? nullptr : &*found;
}

// Where drawing an annotation can leave ink, in document units: its outline, and for text and
// counters the laid-out text with room for glyphs past their advance. None for a spotlight,
// which darkens the whole canvas outside its frame.
inline std::optional<QRectF> inkBounds(const ShotObject& object)
{
    if (object.tool == ShotTool::spotlight) {
        return std::nullopt;
    }
    QRectF box = object.bounds().normalized();
    if (object.tool == ShotTool::text || object.tool == ShotTool::counter) {
        const QRectF frame = object.frame.normalized();
        QRectF text(QPointF(), measureShotText(object.text, object.fontSize));
        if (object.tool == ShotTool::text) {
            text.moveTopLeft(frame.topLeft() + QPointF(8, 6));
        } else {
            text.moveCenter(frame.center());
        }
        const double slack = object.fontSize / 2 + 2;
        box = box.united(text.adjusted(-slack, -slack, slack, slack));
    }
    return box;
}

} // namespace quillarbor::canvas
