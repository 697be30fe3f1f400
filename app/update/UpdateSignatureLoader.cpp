// The update feed's signature check for the application, which starts without libcrypto: the
// module is opened at the first feed checked, from the folder of the running program.

#include "app/update/UpdateSignature.h"

#include "base/Log.h"
#include "base/ProgramModule.h"

#include <mutex>

namespace quillarbor::update::signature_module {

const Table* signatureTable()
{
    static std::once_flag once;
    static const Table* table = nullptr;
    std::call_once(once, [] {
        base::Result<const Table*> opened
            = base::openProgramModule<Table>(fileName, entryPoint, version, "the signature module");
        if (!opened) {
            base::log::error(base::LogCategory::Lifecycle, "{}", opened.error().message);
            return;
        }
        table = *opened;
    });
    return table;
}

} // namespace quillarbor::update::signature_module
