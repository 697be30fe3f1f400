#pragma once

#include <QPointF>

#include <cstdint>
#include <functional>

namespace quillarbor::platform {

// Keyboard focus for panels that must not take the previous application's place: an
// override-redirect window is never activated by the window manager, so the panel takes the
// X input focus itself and gives it back to the window that had it. Also reports the
// pointer presses anywhere on the desktop, so a panel can close when the user clicks
// elsewhere without grabbing the pointer. Main thread.
class PanelFocus {
public:
    using Window = std::uint32_t;
    // A press of any pointer button, at the pointer's position in Qt's global (top-left)
    // logical coordinates.
    using PressObserver = std::function<void(QPointF globalPosition)>;

    virtual ~PanelFocus() = default;

    // Remembers the window that has the input focus now (before the panel shows).
    virtual void rememberFocus() = 0;
    // Gives the input focus to the panel's window, stamped with the desktop's time of the user
    // event that asked for it (0 when none is known: the server's time then). False when the
    // server refused it.
    virtual bool takeFocus(Window window, std::uint32_t eventTime) = 0;
    // Gives the focus back to the remembered window while it still exists; true when it did.
    virtual bool restoreFocus() = 0;
    // The window that had the focus when rememberFocus() ran, or 0.
    virtual Window rememberedWindow() const = 0;

    // Replaces the press observer; an empty function stops reporting. Returns false when the
    // desktop cannot report presses (no XInput 2).
    virtual bool setPressObserver(PressObserver observer) = 0;

    // A key pressed anywhere on the desktop, whichever window has the keyboard, as the key's
    // unshifted symbol (0xff1b for Escape). Nothing is grabbed: the key still reaches that window.
    using KeyObserver = std::function<void(std::uint32_t keySymbol)>;
    using ObserverToken = std::uint64_t;
    // Adds an observer beside the others (and beside the press observer above); 0 when the
    // desktop cannot report keys or presses (no XInput 2). Observers run on the main thread and
    // may remove themselves or others.
    virtual ObserverToken addKeyObserver(KeyObserver observer)
    {
        (void)observer;
        return 0;
    }
    virtual ObserverToken addPressObserver(PressObserver observer)
    {
        (void)observer;
        return 0;
    }
    // A scroll anywhere on the desktop, whichever window is under the pointer: the wheel steps
    // of a smooth-scrolling device's valuators (fractions of a notch), or one notch for each
    // press of the wheel buttons 4 to 7 of a device without them. Positive right and down.
    struct ScrollStep {
        double dx = 0.0;
        double dy = 0.0;
        // The desktop's time of the event, in milliseconds.
        std::uint32_t time = 0;
    };
    using ScrollObserver = std::function<void(const ScrollStep& step)>;
    virtual ObserverToken addScrollObserver(ScrollObserver observer)
    {
        (void)observer;
        return 0;
    }
    virtual void removeObserver(ObserverToken token) { (void)token; }
};

} // namespace quillarbor::platform
