#pragma once

#include "app/screenshot/document/ShotBackground.h"
#include "base/Uuid.h"

#include <QString>

#include <vector>

namespace quillarbor {

// A named backdrop.
struct ShotPreset {
    base::Uuid id = base::Uuid::random();
    // As stored: a built-in preset's English name, the user's own as typed.
    QString name;
    ShotBackground background;

    // The name people read: a built-in preset's in the interface language, any other as stored.
    QString displayName() const;
};

// The forty presets every user has before saving any: the same ids, English names and
// backgrounds on every call.
std::vector<ShotPreset> builtInPresets();

} // namespace quillarbor
