#include "platform/fake/FakeSyntheticInput.h"

namespace quillarbor::platform {

bool FakeSyntheticInput::postPasteKeystroke()
{
    if (!canPost_ || postingFails_) {
        return false;
    }
    ++pasteKeystrokes_;
    if (onPost_) {
        onPost_();
    }
    return true;
}

bool FakeSyntheticInput::postWheelClicks(WheelDirection direction, int clicks)
{
    if (!canPost_ || postingFails_ || clicks < 1) {
        return false;
    }
    wheelClicks_.push_back({ direction, clicks });
    if (onPost_) {
        onPost_();
    }
    return true;
}

bool FakeSyntheticInput::movePointer(int x, int y)
{
    if (!canPost_) {
        return false;
    }
    pointer_ = std::pair { x, y };
    return true;
}

} // namespace quillarbor::platform
