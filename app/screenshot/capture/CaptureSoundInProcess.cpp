// The capture sounds linked into the program (tests and benchmarks).

#include "app/screenshot/capture/CaptureSoundModule.h"

namespace quillarbor::capture_sound_module {

const Table* soundTable()
{
    static const Table table { sizeof(Table), version, &qtPlay, &qtStop };
    return &table;
}

} // namespace quillarbor::capture_sound_module
