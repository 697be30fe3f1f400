// The capture sounds for the application, which starts without Qt Multimedia: the module is
// opened at the first sound, from the folder of the running program.

#include "app/screenshot/capture/CaptureSoundModule.h"

#include "base/Log.h"
#include "base/ProgramModule.h"

#include <mutex>

namespace quillarbor::capture_sound_module {

const Table* soundTable()
{
    static std::once_flag once;
    static const Table* table = nullptr;
    std::call_once(once, [] {
        base::Result<const Table*> opened
            = base::openProgramModule<Table>(fileName, entryPoint, version, "the sound module");
        if (!opened) {
            base::log::error(base::LogCategory::Capture, "{}", opened.error().message);
            return;
        }
        table = *opened;
    });
    return table;
}

} // namespace quillarbor::capture_sound_module
