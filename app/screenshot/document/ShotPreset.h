#pragma once

#include "app/screenshot/document/ShotBackground.h"
#include "base/Uuid.h"

#include <QString>

#include <vector>

namespace quillarbor {

// A named backdrop.
struct ShotPreset {
    base::Uuid id = base::Uuid::random();
    QString name;
    ShotBackground background;
};

// The forty presets every user has before saving any: the same ids, names and backgrounds
// on every call.
std::vector<ShotPreset> builtInPresets();

} // namespace quillarbor
