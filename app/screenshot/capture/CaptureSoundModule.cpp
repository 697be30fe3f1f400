// The entry point of "quillarbor-sound.so".

#include "app/screenshot/capture/CaptureSoundModule.h"

namespace cs = quillarbor::capture_sound_module;

extern "C" __attribute__((visibility("default"))) const cs::Table* quillarbor_sound_module()
{
    static const cs::Table table { sizeof(cs::Table), cs::version, &cs::qtPlay, &cs::qtStop };
    return &table;
}
