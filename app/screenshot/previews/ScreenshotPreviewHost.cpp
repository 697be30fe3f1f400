#include "app/screenshot/previews/ScreenshotPreviewHost.h"

namespace quillarbor {

ScreenshotPreviewHost::~ScreenshotPreviewHost() = default;

} // namespace quillarbor
