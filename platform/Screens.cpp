#include "platform/Screens.h"

namespace quillarbor::platform {

ScreenGeometry Screens::geometry() const
{
    // Displays carry bottom-up frames; the primary's top-left placement is not needed to
    // convert between the two global spaces the rules use, only its height.
    const std::vector<DisplayInfo> list = displays();
    if (list.empty()) {
        return ScreenGeometry();
    }
    return ScreenGeometry(QRectF(0, 0, list.front().frame.width(), list.front().frame.height()));
}

} // namespace quillarbor::platform
