#pragma once

#include <optional>
#include <string_view>

namespace quillarbor {

// Stored by case name in documents: append new cases at the end, never rename or reorder.
enum class ShotTool {
    select,
    arrow,
    curvedArrow,
    doubleArrow,
    line,
    rectangle,
    ellipse,
    pencil,
    highlighter,
    text,
    counter,
    spotlight,
    blur,
    pixelate,
    redact,
    crop,
};

inline constexpr ShotTool allShotTools[] = { ShotTool::select, ShotTool::arrow, ShotTool::curvedArrow,
    ShotTool::doubleArrow, ShotTool::line, ShotTool::rectangle, ShotTool::ellipse, ShotTool::pencil,
    ShotTool::highlighter, ShotTool::text, ShotTool::counter, ShotTool::spotlight, ShotTool::blur,
    ShotTool::pixelate, ShotTool::redact, ShotTool::crop };

// Stored by case name: append only.
enum class ShotArrowStyle { classic, tapered, open };

inline constexpr ShotArrowStyle allShotArrowStyles[]
    = { ShotArrowStyle::classic, ShotArrowStyle::tapered, ShotArrowStyle::open };

std::string_view rawValue(ShotTool tool);
std::optional<ShotTool> shotToolFromRaw(std::string_view raw);
std::string_view rawValue(ShotArrowStyle style);
std::optional<ShotArrowStyle> shotArrowStyleFromRaw(std::string_view raw);

// English display name; callers pass it through the localized lookup before showing it.
std::string_view title(ShotTool tool);
// Key of the tool's bundled icon.
std::string_view symbolName(ShotTool tool);
// The line-like tools, whose shape follows their handle points instead of their frame.
bool usesArrowGeometry(ShotTool tool);

} // namespace quillarbor
