#include "app/screenshot/previews/ShotPinSettings.h"

#include "app/screenshot/previews/ShotPinController.h"

#include <algorithm>
#include <cmath>

namespace quillarbor {

void ShotPinSettings::setImage(QImage image)
{
    if (image.cacheKey() == image_.cacheKey()) {
        return;
    }
    image_ = std::move(image);
    Q_EMIT imageChanged();
}

void ShotPinSettings::setOpacity(double opacity)
{
    // A stray value from a control must not leave the image invisible or the setting unusable.
    const double clamped = std::isfinite(opacity) ? std::clamp(opacity, lowestOpacity, 1.0) : 1.0;
    if (clamped == opacity_) {
        return;
    }
    opacity_ = clamped;
    Q_EMIT opacityChanged();
}

void ShotPinSettings::setHovered(bool hovered)
{
    if (hovered == hovered_) {
        return;
    }
    hovered_ = hovered;
    Q_EMIT hoveredChanged();
}

void ShotPinSettings::setLocked(bool locked)
{
    const bool changed = locked != locked_;
    locked_ = locked;
    applyLock();
    if (changed) {
        Q_EMIT lockedChanged();
    }
}

void ShotPinSettings::setAllSpaces(bool allSpaces)
{
    const bool changed = allSpaces != allSpaces_;
    allSpaces_ = allSpaces;
    if (window) {
        window->setOnAllDesktops(allSpaces);
    }
    if (changed) {
        Q_EMIT allSpacesChanged();
    }
}

void ShotPinSettings::applyLock()
{
    if (window) {
        window->setMovable(!locked_);
        window->setResizable(!locked_);
    }
}

} // namespace quillarbor

#include "moc_ShotPinSettings.cpp"
