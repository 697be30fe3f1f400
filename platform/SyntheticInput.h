#pragma once

namespace quillarbor::platform {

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
};

} // namespace quillarbor::platform
