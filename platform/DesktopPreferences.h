#pragma once

#include <functional>

namespace quillarbor::platform {

// The colour scheme the desktop asks applications to use.
enum class ColorScheme { light, dark };

// The desktop's appearance preferences that the application follows: colour scheme, reduced
// motion and high contrast. Each answer is the last one the desktop gave; where the desktop
// publishes nothing, the colour scheme comes from the lightness of the desktop's palette and
// the two accessibility wishes read as off. Main thread.
class DesktopPreferences {
public:
    virtual ~DesktopPreferences() = default;

    virtual ColorScheme colorScheme() const = 0;
    virtual bool reduceMotion() const = 0;
    virtual bool highContrast() const = 0;
    // Called on the main thread after any of the three answers changed. Replaces the observer;
    // an empty function stops delivery.
    virtual void setObserver(std::function<void()> observer) = 0;
};

} // namespace quillarbor::platform
