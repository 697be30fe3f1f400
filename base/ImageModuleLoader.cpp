// The image analysis functions for programs that must start without libvips: the image
// module is opened on the first call, from the folder of the running program, and every
// call goes through its table. A program that never meets an image never loads it.

#include "base/ChildProcess.h"
#include "base/ImageModule.h"

#include <dlfcn.h>

#include <array>
#include <mutex>

namespace quillarbor::base {
namespace {

namespace im = image_module;

void writeToProgramLog(LogCategory category, LogLevel level, std::string_view message)
{
    log::write(category, level, message);
}

// The module sits beside the helper programs; the application runs from <prefix>/bin and
// finds it in <prefix>/libexec/quillarbor. Only these absolute places are tried, never the
// library search path, so neither the environment nor the working folder picks the code.
const im::Table* openModule()
{
    Result<std::filesystem::path> folder = executableDirectory();
    if (!folder) {
        log::error(LogCategory::Capture, "the image module could not be found: {}", folder.error().message);
        return nullptr;
    }
    const std::array candidates { *folder / im::fileName,
        folder->parent_path() / "libexec" / "quillarbor" / im::fileName };
    std::string problems;
    for (const std::filesystem::path& candidate : candidates) {
        void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* reason = ::dlerror();
            problems += fmt::format("; {}", reason != nullptr ? reason : candidate.string());
            continue;
        }
        using Entry = const im::Table* (*)();
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, im::entryPoint));
        const im::Table* table = entry != nullptr ? entry() : nullptr;
        if (table == nullptr || table->size != sizeof(im::Table) || table->version != im::version) {
            // Left open: code of a module that ran its initializers is not safe to unload.
            problems += fmt::format("; {} is from another build", candidate.string());
            continue;
        }
        table->forwardLog(writeToProgramLog);
        return table;
    }
    log::error(LogCategory::Capture, "the image module could not be loaded{}", problems);
    return nullptr;
}

const im::Table* module()
{
    static std::once_flag once;
    static const im::Table* table = nullptr;
    std::call_once(once, [] { table = openModule(); });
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

} // namespace quillarbor::base
