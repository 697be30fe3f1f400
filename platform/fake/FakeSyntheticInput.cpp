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

} // namespace quillarbor::platform
