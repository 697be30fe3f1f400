#include "app/screenshot/previews/ScreenshotCollapsedShelfStyle.h"

#include "app/screenshot/ScreenshotSettings.h"
#include "base/Settings.h"

#include <string>

namespace quillarbor {

ScreenshotCollapsedShelfStyle screenshotCollapsedShelfStyle(const base::Settings& settings)
{
    namespace keys = screenshotSettings;
    const std::string stored = settings.text(keys::collapsedShelfStyle, keys::defaultCollapsedShelfStyle);
    if (stored == "capsule") {
        return ScreenshotCollapsedShelfStyle::capsule;
    }
    if (stored == "hidden") {
        return ScreenshotCollapsedShelfStyle::hidden;
    }
    return ScreenshotCollapsedShelfStyle::edge;
}

} // namespace quillarbor
