#include "app/screenshot/editor/EditorToolbox.h"

#include "app/screenshot/editor/ChangeNotifying.h"

#include <algorithm>
#include <cmath>

namespace quillarbor {

using enum ShotStyleControl;

ShotStyleControls styleControls(ShotTool tool)
{
    switch (tool) {
    case ShotTool::select:
    case ShotTool::crop:
        return {};
    case ShotTool::arrow:
    case ShotTool::curvedArrow:
    case ShotTool::doubleArrow:
    case ShotTool::line:
    case ShotTool::pencil:
    case ShotTool::highlighter:
        return { color, stroke, opacity };
    case ShotTool::rectangle:
    case ShotTool::ellipse:
        return { color, stroke, fill, opacity };
    case ShotTool::text:
        return { color, size, fill, opacity };
    case ShotTool::counter:
        return { color, size, opacity };
    case ShotTool::spotlight:
        return { opacity };
    case ShotTool::blur:
    case ShotTool::pixelate:
        return { strength };
    case ShotTool::redact:
        return { color };
    }
    return {};
}

bool isFillable(ShotTool tool)
{
    return tool == ShotTool::rectangle || tool == ShotTool::ellipse || tool == ShotTool::text;
}

bool isRedactionTool(ShotTool tool)
{
    return tool == ShotTool::spotlight || tool == ShotTool::blur || tool == ShotTool::pixelate
        || tool == ShotTool::redact;
}

EditorToolbox::EditorToolbox(double canvasWidth, QObject* parent)
    : QObject(parent), presets_(builtInPresets())
{
    const double scale
        = std::isnan(canvasWidth) || canvasWidth >= 4800 ? 3 : std::max(1.0, canvasWidth / 1600);
    lineWidth_ = 5 * scale;
    fontSize_ = 28 * scale;
    counterFontSize_ = 26 * scale;
}

void EditorToolbox::setTool(ShotTool tool)
{
    storeNotifying(*this, tool_, tool, &EditorToolbox::toolChanged);
}

void EditorToolbox::setLastArrowTool(ShotTool tool)
{
    storeNotifying(*this, lastArrowTool_, tool, &EditorToolbox::lastArrowToolChanged);
}

void EditorToolbox::setLastRedactionTool(ShotTool tool)
{
    storeNotifying(*this, lastRedactionTool_, tool, &EditorToolbox::lastRedactionToolChanged);
}

void EditorToolbox::rememberGroupMember(ShotTool tool)
{
    if (usesArrowGeometry(tool)) {
        setLastArrowTool(tool);
    }
    if (isRedactionTool(tool)) {
        setLastRedactionTool(tool);
    }
}

ShotTool EditorToolbox::displayedTool(
    std::span<const ShotTool> group, std::optional<ShotTool> selectedTool) const
{
    if ((std::ranges::find(group, tool_) != group.end())) {
        return tool_;
    }
    if (selectedTool && (std::ranges::find(group, *selectedTool) != group.end())) {
        return *selectedTool;
    }
    return (std::ranges::find(group, ShotTool::arrow) != group.end()) ? lastArrowTool_ : lastRedactionTool_;
}

void EditorToolbox::setArrowStyle(ShotArrowStyle style)
{
    storeNotifying(*this, arrowStyle_, style, &EditorToolbox::arrowStyleChanged);
}

void EditorToolbox::setFillDefaults(const ShotFillDefaults& defaults)
{
    storeNotifying(*this, fillDefaults_, defaults, &EditorToolbox::fillDefaultsChanged);
}

bool EditorToolbox::currentFill() const
{
    if (auto found = fillDefaults_.find(tool_); found != fillDefaults_.end()) {
        return found->second;
    }
    return tool_ == ShotTool::text;
}

void EditorToolbox::rememberFill(ShotTool tool, bool filled)
{
    fillDefaults_[tool] = filled;
    Q_EMIT fillDefaultsChanged();
}

void EditorToolbox::setSnapHighlightToText(bool snaps)
{
    storeNotifying(*this, snapHighlightToText_, snaps, &EditorToolbox::snapHighlightToTextChanged);
}

void EditorToolbox::setTextGuides(const QList<QRectF>& guides)
{
    storeNotifying(*this, textGuides_, guides, &EditorToolbox::textGuidesChanged);
}

void EditorToolbox::setColor(const ShotColor& color)
{
    storeNotifying(*this, color_, color, &EditorToolbox::colorChanged);
}

void EditorToolbox::setLineWidth(double width)
{
    storeNotifying(*this, lineWidth_, width, &EditorToolbox::lineWidthChanged);
}

void EditorToolbox::setFontSize(double size)
{
    storeNotifying(*this, fontSize_, size, &EditorToolbox::fontSizeChanged);
}

void EditorToolbox::setCounterFontSize(double size)
{
    storeNotifying(*this, counterFontSize_, size, &EditorToolbox::counterFontSizeChanged);
}

void EditorToolbox::setOpacity(double opacity)
{
    storeNotifying(*this, opacity_, opacity, &EditorToolbox::opacityChanged);
}

void EditorToolbox::setPresets(const std::vector<ShotPreset>& presets)
{
    const bool same = std::ranges::equal(presets_, presets, [](const ShotPreset& a, const ShotPreset& b) {
        return a.id == b.id && a.name == b.name && a.background == b.background;
    });
    if (!same) {
        presets_ = presets;
        Q_EMIT presetsChanged();
    }
}

void EditorToolbox::setScreenshotPalette(const std::vector<ShotColor>& palette)
{
    storeNotifying(*this, screenshotPalette_, palette, &EditorToolbox::screenshotPaletteChanged);
}

} // namespace quillarbor

#include "moc_EditorToolbox.cpp"
