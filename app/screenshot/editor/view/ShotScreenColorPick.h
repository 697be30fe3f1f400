#pragma once

#include "app/screenshot/document/ShotColor.h"

#include <functional>
#include <optional>

class QWidget;

namespace quillarbor {

namespace platform {
class ScreenColorPicker;
}

// The editor view's Pick Color from Screen over the desktop's picker: the pixel as an opaque
// sRGB ShotColor, nothing when the person cancelled. The picker must outlive every view given
// the result.
std::function<void(QWidget* parent, std::function<void(std::optional<ShotColor>)>)> shotScreenColorPick(
    platform::ScreenColorPicker& picker);

} // namespace quillarbor
