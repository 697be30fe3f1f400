#include "app/screenshot/canvas/ScreenshotKeyboardGuide.h"

namespace quillarbor {

std::optional<ShotTool> ScreenshotKeyboardGuide::tool(QStringView key)
{
    if (key.size() != 1) {
        return std::nullopt;
    }
    const QChar lower = key.front().toLower();
    for (const auto& [letter, tool] : toolKeys) {
        if (lower == QLatin1Char(letter)) {
            return tool;
        }
    }
    return std::nullopt;
}

std::optional<QString> ScreenshotKeyboardGuide::key(ShotTool tool)
{
    for (const auto& [letter, candidate] : toolKeys) {
        if (candidate == tool) {
            return QString(QLatin1Char(letter)).toUpper();
        }
    }
    return std::nullopt;
}

} // namespace quillarbor
