#pragma once

#include "platform/SyntheticInput.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quillarbor::platform {

// Records the keystrokes asked for instead of sending them.
class FakeSyntheticInput final : public SyntheticInput {
public:
    bool canPostKeyEvents() const override { return canPost_; }
    bool modifierKeysDown() const override { return modifiersDown_; }
    bool postPasteKeystroke() override;
    bool postWheelClicks(WheelDirection direction, int clicks) override;
    bool movePointer(int x, int y) override;

    void setCanPost(bool canPost) { canPost_ = canPost; }
    void setModifierKeysDown(bool down) { modifiersDown_ = down; }
    // While set, posting fails (and is not counted).
    void setPostingFails(bool fails) { postingFails_ = fails; }
    // Runs at every successful post, so a test can see what the pasteboard held then.
    void setOnPost(std::function<void()> onPost) { onPost_ = std::move(onPost); }
    int pasteKeystrokes() const { return pasteKeystrokes_; }

    struct WheelClicks {
        WheelDirection direction;
        int clicks;
        bool operator==(const WheelClicks&) const = default;
    };
    const std::vector<WheelClicks>& wheelClicks() const { return wheelClicks_; }
    // Where the pointer was moved to last; a test moves it as the user with setPointer().
    std::optional<std::pair<int, int>> pointer() const { return pointer_; }
    void setPointer(std::optional<std::pair<int, int>> pointer) { pointer_ = pointer; }

private:
    bool canPost_ = true;
    bool modifiersDown_ = false;
    bool postingFails_ = false;
    int pasteKeystrokes_ = 0;
    std::vector<WheelClicks> wheelClicks_;
    std::optional<std::pair<int, int>> pointer_;
    std::function<void()> onPost_;
};

} // namespace quillarbor::platform
