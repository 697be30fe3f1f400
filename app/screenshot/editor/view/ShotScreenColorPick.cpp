#include "app/screenshot/editor/view/ShotScreenColorPick.h"

#include "platform/ScreenColorPicker.h"

#include <utility>

namespace quillarbor {

std::function<void(QWidget* parent, std::function<void(std::optional<ShotColor>)>)> shotScreenColorPick(
    platform::ScreenColorPicker& picker)
{
    return [&picker](QWidget*, std::function<void(std::optional<ShotColor>)> done) {
        picker.pick([done = std::move(done)](std::optional<platform::ScreenColor> pixel) {
            if (!done) {
                return;
            }
            if (!pixel) {
                done(std::nullopt);
                return;
            }
            // Already sRGB: each 8-bit level exactly, never through QColor's 16-bit steps.
            done(ShotColor { pixel->red / 255.0, pixel->green / 255.0, pixel->blue / 255.0, 1 });
        });
    };
}

} // namespace quillarbor
