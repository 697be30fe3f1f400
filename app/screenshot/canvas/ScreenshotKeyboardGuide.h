#pragma once

#include "app/screenshot/document/ShotTool.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>

namespace quillarbor {

// The single-letter tool keys: the canvas switches tools by them while the image has the
// keyboard, the toolbar names them in its help texts and the shortcut guide lists them.
struct ScreenshotKeyboardGuide {
    // Keys in lower case, in the order the guide lists them.
    static constexpr std::array<std::pair<char, ShotTool>, 11> toolKeys { {
        { 'v', ShotTool::select },
        { 'a', ShotTool::arrow },
        { 'r', ShotTool::rectangle },
        { 'o', ShotTool::ellipse },
        { 'p', ShotTool::pencil },
        { 'h', ShotTool::highlighter },
        { 't', ShotTool::text },
        { 'n', ShotTool::counter },
        { 'b', ShotTool::blur },
        { 'x', ShotTool::redact },
        { 'c', ShotTool::crop },
    } };

    // The tool of a key's characters, compared in lower case; nothing for any other text,
    // an empty one or one of several characters.
    static std::optional<ShotTool> tool(QStringView key);
    // The tool's key in upper case ("V"); nothing for the tools without one.
    static std::optional<QString> key(ShotTool tool);
};

} // namespace quillarbor
