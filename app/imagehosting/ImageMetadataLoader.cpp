// The metadata edits for programs that must start without Exiv2: the module is opened on the
// first call, from the folder of the running program, and every call goes through its table.

#include "app/imagehosting/ImageMetadata.h"

#include "base/Log.h"
#include "base/ProgramModule.h"

#include <mutex>

namespace quillarbor::imagehosting {

namespace {

namespace mm = metadata_module;

const mm::Table* metadataModule()
{
    static std::once_flag once;
    static const mm::Table* table = nullptr;
    std::call_once(once, [] {
        base::Result<const mm::Table*> opened = base::openProgramModule<mm::Table>(
            mm::fileName, mm::entryPoint, mm::version, "the metadata module");
        if (!opened) {
            base::log::error(base::LogCategory::Capture, "{}", opened.error().message);
            return;
        }
        table = *opened;
    });
    return table;
}

std::unexpected<base::Error> moduleUnavailable()
{
    return base::failure(base::Error::Code::notFound, "the metadata module is not available");
}

} // namespace

base::Result<void> keepOnlyOrientation(const std::filesystem::path& file, int orientation)
{
    const mm::Table* table = metadataModule();
    return table != nullptr ? table->keepOnlyOrientation(file, orientation) : moduleUnavailable();
}

base::Result<ImageMetadataSummary> readImageMetadataSummary(const std::filesystem::path& file)
{
    const mm::Table* table = metadataModule();
    return table != nullptr ? table->readImageMetadataSummary(file) : moduleUnavailable();
}

} // namespace quillarbor::imagehosting
