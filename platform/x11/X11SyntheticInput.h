#pragma once

#include "platform/SyntheticInput.h"
#include "platform/x11/XcbConnection.h"

namespace quillarbor::platform {

// Key events injected with the XTest extension; they go to the window with the keyboard
// focus, which is why a paste activates its target first.
class X11SyntheticInput final : public SyntheticInput {
public:
    X11SyntheticInput();

    bool canPostKeyEvents() const override { return hasXTest_; }
    bool modifierKeysDown() const override;
    bool postPasteKeystroke() override;
    bool postWheelClicks(WheelDirection direction, int clicks) override;
    bool movePointer(int x, int y) override;

private:
    XcbConnection connection_;
    bool hasXTest_ = false;
};

} // namespace quillarbor::platform
