#pragma once

namespace quillarbor::platform {

// The wheel's four ways: buttons 4 and 5, and 6 and 7 sideways.
enum class WheelDirection { up, down, left, right };

// Keystrokes sent to other applications as if the user typed them. Command maps to Control
// on the Linux desktop, so the paste keystroke is Control+V. Main thread only.
class SyntheticInput {
public:
    virtual ~SyntheticInput() = default;

    // False when the display offers no way to inject key events (no XTest extension).
    virtual bool canPostKeyEvents() const = 0;
    // Whether the user holds Shift, Control, Alt or Super right now; a paste waits for their
    // release so that they are not added to the synthetic keystroke.
    virtual bool modifierKeysDown() const = 0;
    // Sends the key-down and key-up of Control+V, without a pause, to the window that has the
    // keyboard focus. False when the events could not be made or sent.
    virtual bool postPasteKeystroke() = 0;

    // Whole clicks of the wheel at the pointer's place, to the window under it. False when
    // they could not be made or sent.
    virtual bool postWheelClicks(WheelDirection direction, int clicks)
    {
        (void)direction;
        (void)clicks;
        return false;
    }
    // Moves the pointer to (x, y) in root coordinates, as the user would. False when it could
    // not be moved.
    virtual bool movePointer(int x, int y)
    {
        (void)x;
        (void)y;
        return false;
    }
};

} // namespace quillarbor::platform
