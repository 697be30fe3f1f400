// The document's libvips work for programs that start without libvips: the image module is
// opened on the first call (through base's loader first, which forwards the module's log to
// ours), and every call goes through the document's table in it.

#include "app/screenshot/document/ShotImageLibrary_p.h"

#include "base/ImageAnalysis.h"
#include "base/ImageModule.h"
#include "base/Log.h"
#include "base/ProgramModule.h"

#include <mutex>

namespace quillarbor::shot::image_library {

namespace {

const Table* documentTable()
{
    static std::once_flag once;
    static const Table* table = nullptr;
    std::call_once(once, [] {
        if (!base::initializeImageLibrary()) {
            return;
        }
        base::Result<const Table*> opened = base::openProgramModule<Table>(
            base::image_module::fileName, entryPoint, version, "the image module's document table");
        if (!opened) {
            base::log::error(base::LogCategory::Capture, "{}", opened.error().message);
            return;
        }
        table = *opened;
    });
    return table;
}

} // namespace

std::expected<void, Failure> decodeThumbnail(
    const std::string& path, int maxPixelSize, const Allocate& allocate)
{
    const Table* table = documentTable();
    return table != nullptr ? table->decodeThumbnail(path, maxPixelSize, allocate)
                            : std::unexpected(Failure::unavailable);
}

bool gaussianBlur(const PixelView& source, const PixelBuffer& destination, double sigma, bool extendEdges)
{
    const Table* table = documentTable();
    return table != nullptr && table->gaussianBlur(source, destination, sigma, extendEdges);
}

std::expected<std::string, Failure> encode(const PixelView& straightRgba, EncodedFormat format, int quality)
{
    const Table* table = documentTable();
    return table != nullptr ? table->encode(straightRgba, format, quality)
                            : std::unexpected(Failure::unavailable);
}

} // namespace quillarbor::shot::image_library
