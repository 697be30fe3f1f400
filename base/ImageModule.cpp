#include "base/ImageModule.h"

#include <memory>

namespace quillarbor::base::image_module {
namespace {

// Hands every message, at any level, to the program's log, which filters it by its own
// minimum level and sink (a program whose standard streams are a protocol has silenced it).
class ForwardingSink final : public LogSink {
public:
    explicit ForwardingSink(LogWriter writer) : writer_(writer) { }
    void write(LogCategory category, LogLevel level, std::string_view message) override
    {
        writer_(category, level, message);
    }

private:
    LogWriter writer_;
};

void forwardLog(LogWriter writer)
{
    log::setSink(std::make_shared<ForwardingSink>(writer));
    log::setMinimumLevel(LogLevel::debug);
}

constexpr Table table {
    sizeof(Table),
    version,
    forwardLog,
    initializeImageLibrary,
    readImageProperties,
    readImagePropertiesOfFile,
    iccProfileDescription,
    writePngThumbnail,
    writePngThumbnailOfFile,
    decodeFullSizeImageOfFile,
    releaseImageLibraryMemory,
};

} // namespace
} // namespace quillarbor::base::image_module

extern "C" __attribute__((visibility("default"))) const quillarbor::base::image_module::Table*
quillarbor_image_module()
{
    return &quillarbor::base::image_module::table;
}
