#pragma once

#include <QPointF>
#include <QRectF>

#include <array>
#include <optional>

namespace quillarbor {

// The draggable parts of a pending crop rectangle, in canvas points (y grows downward).
struct ShotCropHandle {
    enum Value { topLeft, top, topRight, right, bottomRight, bottom, bottomLeft, left, move };

    Value value = move;

    static constexpr std::array<Value, 9> allCases { topLeft, top, topRight, right, bottomRight, bottom,
        bottomLeft, left, move };

    // The handle under `point`: corners before edge midpoints before edges, then `move`
    // inside the rectangle; none outside beyond the tolerance.
    static std::optional<ShotCropHandle> hitTest(QPointF point, const QRectF& rect, double tolerance);

    // The rectangle a drag by `translation` from `start` gives, kept inside `bounds`. With
    // keep-aspect the opposite side or corner stays and both sides scale alike; a start of
    // zero width or height then comes back unchanged.
    QRectF resize(bool keepAspect, const QRectF& start, QPointF translation, const QRectF& bounds) const;

    // Direction (fx, fy), each −1, 0 or 1.
    QPointF direction() const;

    bool operator==(const ShotCropHandle&) const = default;
};

} // namespace quillarbor
