#include "platform/ScreenGrabber.h"

#include <cmath>

namespace quillarbor::platform {

ResolvedGrabOptions resolveGrabOptions(
    const ScreenGrabOptions& options, const QRectF& contentRect, double scale)
{
    ResolvedGrabOptions resolved;
    // std::round rounds halves away from zero: 1440.25 points at 2x give 2881 pixels.
    resolved.width
        = options.width.value_or(static_cast<std::int64_t>(std::round(contentRect.width() * scale)));
    resolved.height
        = options.height.value_or(static_cast<std::int64_t>(std::round(contentRect.height() * scale)));
    resolved.sourceRect = options.sourceRect;
    resolved.showsCursor = options.showsCursor.value_or(false);
    resolved.ignoresShadows = options.ignoresShadows.value_or(true);
    resolved.ignoresClipping = options.ignoresClipping;
    resolved.includesChildWindows = options.includesChildWindows;
    return resolved;
}

QString grabErrorMessage(GrabError error)
{
    switch (error) {
    case GrabError::unavailable:
        return QStringLiteral("The screen cannot be read on this desktop.");
    case GrabError::noDisplay:
        return QStringLiteral("The display is no longer connected.");
    case GrabError::noWindow:
        return QStringLiteral("The window is no longer on screen.");
    case GrabError::failed:
        break;
    }
    return QStringLiteral("The screen image could not be read.");
}

} // namespace quillarbor::platform
