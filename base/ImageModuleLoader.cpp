// The image analysis functions for programs that must start without libvips: the image
// module is opened on the first call, from the folder of the running program, and every
// call goes through its table. A program that never meets an image never loads it.

#include "base/ImageModule.h"
#include "base/Memory.h"
#include "base/ProgramModule.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace quillarbor::base {
namespace {

namespace im = image_module;

void writeToProgramLog(LogCategory category, LogLevel level, std::string_view message)
{
    log::write(category, level, message);
}

const im::Table* openModule()
{
    Result<const im::Table*> table
        = openProgramModule<im::Table>(im::fileName, im::entryPoint, im::version, "the image module");
    if (!table) {
        log::error(LogCategory::Capture, "{}", table.error().message);
        return nullptr;
    }
    (*table)->forwardLog(writeToProgramLog);
    return *table;
}

// Set once the module is open, so that giving memory back never opens it.
std::atomic<const im::Table*> opened { nullptr };

const im::Table* module()
{
    static std::once_flag once;
    static const im::Table* table = nullptr;
    std::call_once(once, [] {
        table = openModule();
        opened = table;
    });
    return table;
}

std::unexpected<Error> unavailable()
{
    return failure(Error::Code::notFound, "the image module is not available");
}

} // namespace

bool initializeImageLibrary()
{
    const im::Table* table = module();
    return table != nullptr && table->initializeImageLibrary();
}

std::optional<ImageProperties> readImageProperties(std::string_view bytes)
{
    const im::Table* table = module();
    return table != nullptr ? table->readImageProperties(bytes) : std::nullopt;
}

std::optional<ImageProperties> readImagePropertiesOfFile(const std::filesystem::path& path)
{
    const im::Table* table = module();
    return table != nullptr ? table->readImagePropertiesOfFile(path) : std::nullopt;
}

std::optional<std::string> iccProfileDescription(std::string_view profile)
{
    const im::Table* table = module();
    return table != nullptr ? table->iccProfileDescription(profile) : std::nullopt;
}

Result<void> writePngThumbnail(
    std::string_view bytes, const std::filesystem::path& destination, int maxPixelSize)
{
    const im::Table* table = module();
    return table != nullptr ? table->writePngThumbnail(bytes, destination, maxPixelSize) : unavailable();
}

Result<void> writePngThumbnailOfFile(
    const std::filesystem::path& source, const std::filesystem::path& destination, int maxPixelSize)
{
    const im::Table* table = module();
    return table != nullptr ? table->writePngThumbnailOfFile(source, destination, maxPixelSize)
                            : unavailable();
}

std::optional<DecodedImage> decodeFullSizeImageOfFile(
    const std::filesystem::path& path, std::int64_t maxPixelCount)
{
    const im::Table* table = module();
    return table != nullptr ? table->decodeFullSizeImageOfFile(path, maxPixelCount) : std::nullopt;
}

void releaseImageLibraryMemory()
{
    if (const im::Table* table = opened.load()) {
        table->releaseImageLibraryMemory();
    }
}

void releaseImageLibraryPages()
{
    if (opened.load() == nullptr) {
        return;
    }
    // Every page only read from its file goes, as at the end of the launch, not only those
    // brought in since the module opened: the first picture's opening had by then run much
    // of the program's own code and the standard library's for the first time, a megabyte and
    // more that stayed for good after its close. What rest runs again comes back from the
    // system's file cache in a few minor faults.
    const std::size_t released = releaseLibraryPagesSince({});
    log::debug(LogCategory::Capture,
        "the pages only read from the program's and libraries' files: {} KiB given back", released / 1024);
}

} // namespace quillarbor::base
