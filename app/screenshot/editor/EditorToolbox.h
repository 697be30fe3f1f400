#pragma once

#include <QList>
#include <QObject>
#include <QRectF>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ShotColor.h"
#include "app/screenshot/document/ShotPreset.h"
#include "app/screenshot/document/ShotTool.h"
#include "app/screenshot/editor/ShotToolStyles.h"

#include <optional>
#include <span>
#include <vector>
#endif

namespace quillarbor {

// The editor's tools and what new annotations get: the active tool and the member each tool
// group shows, the style defaults, the highlighter's text guides, and the palettes the
// background panel offers. Plain setters; changing annotations is the editor's business.
class EditorToolbox final : public QObject {
    Q_OBJECT

public:
    // The defaults scaled to a canvas `canvasWidth` points wide: a 5K capture gets thicker
    // lines and larger text than a small window, up to three times the base sizes.
    explicit EditorToolbox(double canvasWidth, QObject* parent = nullptr);

    ShotTool tool() const { return tool_; }
    void setTool(ShotTool tool);
    ShotTool lastArrowTool() const { return lastArrowTool_; }
    void setLastArrowTool(ShotTool tool);
    ShotTool lastRedactionTool() const { return lastRedactionTool_; }
    void setLastRedactionTool(ShotTool tool);
    // Remembers `tool` as the member its group shows.
    void rememberGroupMember(ShotTool tool);
    // The member a group button shows: the active tool, the selection's tool, or the member
    // chosen last.
    ShotTool displayedTool(std::span<const ShotTool> group, std::optional<ShotTool> selectedTool) const;

    ShotArrowStyle arrowStyle() const { return arrowStyle_; }
    void setArrowStyle(ShotArrowStyle style);
    const ShotFillDefaults& fillDefaults() const { return fillDefaults_; }
    void setFillDefaults(const ShotFillDefaults& defaults);
    // The fill new annotations of the active tool get: text filled, others not, unless chosen.
    bool currentFill() const;
    // Remembering a fill always notifies, so a panel showing it refreshes even on an equal write.
    void rememberFill(ShotTool tool, bool filled);
    bool snapHighlightToText() const { return snapHighlightToText_; }
    void setSnapHighlightToText(bool snaps);
    const QList<QRectF>& textGuides() const { return textGuides_; }
    void setTextGuides(const QList<QRectF>& guides);
    const ShotColor& color() const { return color_; }
    void setColor(const ShotColor& color);
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width);
    double fontSize() const { return fontSize_; }
    void setFontSize(double size);
    double counterFontSize() const { return counterFontSize_; }
    void setCounterFontSize(double size);
    double fontSizeFor(ShotTool tool) const
    {
        return tool == ShotTool::counter ? counterFontSize_ : fontSize_;
    }
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);

    const std::vector<ShotPreset>& presets() const { return presets_; }
    // Presets count as equal by id, name and background.
    void setPresets(const std::vector<ShotPreset>& presets);
    // Vivid colours of the screenshot for the background panel's swatches.
    const std::vector<ShotColor>& screenshotPalette() const { return screenshotPalette_; }
    void setScreenshotPalette(const std::vector<ShotColor>& palette);

Q_SIGNALS:
    void toolChanged();
    void lastArrowToolChanged();
    void lastRedactionToolChanged();
    void arrowStyleChanged();
    void fillDefaultsChanged();
    void snapHighlightToTextChanged();
    void textGuidesChanged();
    void colorChanged();
    void lineWidthChanged();
    void fontSizeChanged();
    void counterFontSizeChanged();
    void opacityChanged();
    void presetsChanged();
    void screenshotPaletteChanged();

private:
    ShotTool tool_ = ShotTool::select;
    ShotTool lastArrowTool_ = ShotTool::arrow;
    ShotTool lastRedactionTool_ = ShotTool::redact;
    ShotArrowStyle arrowStyle_ = ShotArrowStyle::tapered;
    ShotFillDefaults fillDefaults_;
    bool snapHighlightToText_ = true;
    QList<QRectF> textGuides_;
    ShotColor color_ { 0.95, 0.3, 0.27, 1 };
    double lineWidth_ = 5;
    double fontSize_ = 28;
    double counterFontSize_ = 26;
    double opacity_ = 1;
    std::vector<ShotPreset> presets_;
    std::vector<ShotColor> screenshotPalette_;
};

} // namespace quillarbor
