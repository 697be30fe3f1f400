#pragma once

// What the parts of the shelf controller share: the motion every part animates with, the keys
// of the animations more than one part starts or stops, and the corner tests. Included by the
// sources of the shelf's controller and of the parts it owns (stack, fold motion, expiry,
// retirement) alone.

#include "app/screenshot/previews/PreviewLayer.h"

#include <QString>

namespace quillarbor::shelf {

inline constexpr CubicBezierTiming shelfCurve { 0.22, 0.72, 0.18, 1.0 };

inline constexpr const char* shelfExpiryKey = "preview.expiry";
inline constexpr const char* shelfEnterKey = "preview.enter";
inline constexpr const char* shelfRestoreKey = "preview.restore";
inline constexpr const char* shelfPositionKey = "position";
inline constexpr const char* shelfCollapseKey = "collapse.translation";
inline constexpr const char* shelfFoldClipKey = "fold.clip";

inline LayerAnimation shelfAnimation(
    LayerProperty property, double from, double to, double duration, CubicBezierTiming curve = shelfCurve)
{
    LayerAnimation animation;
    animation.property = property;
    animation.from = from;
    animation.to = to;
    animation.duration = duration;
    animation.timing = curve;
    return animation;
}

inline bool shelfCornerIsTop(const QString& corner)
{
    return corner.startsWith(QStringLiteral("top"));
}

inline bool shelfCornerIsLeft(const QString& corner)
{
    return corner.endsWith(QStringLiteral("Left"));
}

} // namespace quillarbor::shelf
