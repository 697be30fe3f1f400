#pragma once

#include "platform/SyntheticInput.h"

#include <functional>

namespace quillarbor::platform {

// Records the keystrokes asked for instead of sending them.
class FakeSyntheticInput final : public SyntheticInput {
public:
    bool canPostKeyEvents() const override { return canPost_; }
    bool modifierKeysDown() const override { return modifiersDown_; }
    bool postPasteKeystroke() override;

    void setCanPost(bool canPost) { canPost_ = canPost; }
    void setModifierKeysDown(bool down) { modifiersDown_ = down; }
    // While set, posting fails (and is not counted).
    void setPostingFails(bool fails) { postingFails_ = fails; }
    // Runs at every successful post, so a test can see what the pasteboard held then.
    void setOnPost(std::function<void()> onPost) { onPost_ = std::move(onPost); }
    int pasteKeystrokes() const { return pasteKeystrokes_; }

private:
    bool canPost_ = true;
    bool modifiersDown_ = false;
    bool postingFails_ = false;
    int pasteKeystrokes_ = 0;
    std::function<void()> onPost_;
};

} // namespace quillarbor::platform
