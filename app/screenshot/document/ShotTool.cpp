#include "app/screenshot/document/ShotTool.h"

#include "app/localization/Localization.h"
#include "base/RawValues.h"

namespace quillarbor {

namespace {

struct ToolEntry {
    ShotTool tool;
    std::string_view raw;
    std::string_view title;
    std::string_view symbol;
};

// One row per tool, in case order.
constexpr ToolEntry toolTable[] = {
    { ShotTool::select, "select", localizable("Select"), "cursorarrow" },
    { ShotTool::arrow, "arrow", localizable("Arrow"), "arrow.up.right" },
    { ShotTool::curvedArrow, "curvedArrow", localizable("Curved Arrow"), "arrow.turn.up.right" },
    { ShotTool::doubleArrow, "doubleArrow", localizable("Double Arrow"), "arrow.up.right" },
    { ShotTool::line, "line", localizable("Line"), "line.diagonal" },
    { ShotTool::rectangle, "rectangle", localizable("Rectangle"), "rectangle" },
    { ShotTool::ellipse, "ellipse", localizable("Ellipse"), "circle" },
    { ShotTool::pencil, "pencil", localizable("Pencil"), "pencil.tip" },
    { ShotTool::highlighter, "highlighter", localizable("Highlighter"), "highlighter" },
    { ShotTool::text, "text", localizable("Text"), "t.square" },
    { ShotTool::counter, "counter", localizable("Step Counter"), "1.circle" },
    { ShotTool::spotlight, "spotlight", localizable("Spotlight"), "light.beacon.max" },
    { ShotTool::blur, "blur", localizable("Blur"), "drop.halffull" },
    { ShotTool::pixelate, "pixelate", localizable("Pixelate"), "square.grid.3x3.fill" },
    { ShotTool::redact, "redact", localizable("Solid Redaction"), "rectangle.fill" },
    { ShotTool::crop, "crop", localizable("Crop"), "crop" },
};

const ToolEntry& entry(ShotTool tool)
{
    return toolTable[static_cast<std::size_t>(tool)];
}

constexpr base::RawValueTable<ShotArrowStyle, 3> arrowStyleNames { {
    { ShotArrowStyle::classic, "classic" },
    { ShotArrowStyle::tapered, "tapered" },
    { ShotArrowStyle::open, "open" },
} };

} // namespace

std::string_view rawValue(ShotTool tool)
{
    return entry(tool).raw;
}

std::optional<ShotTool> shotToolFromRaw(std::string_view raw)
{
    for (const ToolEntry& candidate : toolTable) {
        if (candidate.raw == raw) {
            return candidate.tool;
        }
    }
    return std::nullopt;
}

std::string_view rawValue(ShotArrowStyle style)
{
    return base::rawValueIn(arrowStyleNames, style);
}

std::optional<ShotArrowStyle> shotArrowStyleFromRaw(std::string_view raw)
{
    return base::valueForRaw(arrowStyleNames, raw);
}

std::string_view title(ShotTool tool)
{
    return entry(tool).title;
}

std::string_view symbolName(ShotTool tool)
{
    return entry(tool).symbol;
}

bool usesArrowGeometry(ShotTool tool)
{
    return tool == ShotTool::arrow || tool == ShotTool::curvedArrow || tool == ShotTool::doubleArrow
        || tool == ShotTool::line;
}

} // namespace quillarbor
