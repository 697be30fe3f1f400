#pragma once

#include "app/screenshot/document/RememberedBackgrounds.h"
#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotColor.h"
#include "base/Settings.h"
#include "base/Uuid.h"

#include <QRectF>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace quillarbor {

// The commands on the document's backdrop, each one edit through the editor's commit path,
// and the backgrounds the user chose before (the last style, the recent fills, the preset
// applied to new captures), remembered in the settings when there are any.
class EditorBackgroundCommands {
public:
    using Edit = std::function<void(ScreenshotDocument&)>;
    // The editor's commit path: the edit, and the command that coalesces its repeats.
    using Commit = std::function<void(const Edit&, const QString&)>;

    EditorBackgroundCommands(base::Settings* settings, Commit commit);

    // Percentages are divided by 100; nothing is clamped, so a value outside the format's
    // limits is refused by the commit path. Slider commands coalesce their ticks into one
    // undo step.
    void setBackgroundNoise(double percent);
    void setBackgroundPattern(ShotBackground::Pattern pattern);
    void setBackgroundPatternOpacity(double percent);
    void setBackgroundInset(double points);
    void setBackgroundInsetColor(const ShotColor& color);
    void useAutomaticInsetColor();
    void setBackgroundRadius(double points);
    // 0 none, 2 hug, any other number spread; a visible style gets a visible shadow.
    void setBackgroundShadowStyle(double style);
    void setBackgroundShadow(double percent);
    void setBackgroundGradientStyle(ShotBackground::GradientStyle style);
    // Rounded to whole degrees, halves away from zero.
    void setBackgroundAngle(double degrees);
    void shuffleMesh();
    void setBackgroundImageBlur(double blur);
    void setBackgroundImageBrightness(double percent);
    void setBackgroundFillColor(const ShotColor& color);
    void setBackgroundColor(const ShotColor& color);
    void setBackgroundSecondaryColor(const ShotColor& color);
    void setPaletteColor(std::ptrdiff_t index, const ShotColor& color);
    void applySampledBackgroundColor(const ShotColor& color);
    void setBackgroundAlignment(double x, double y);
    void applyBalancedSpacing(const QRectF& crop);
    void setBackgroundAspect(double aspect);
    // `path` names an image the screenshot repository has stored.
    void setBackgroundImage(const QString& path);
    // The fill of `chosen` in the document's frame, or in the remembered frame for a
    // document without a background.
    void commitChosenBackground(const ShotBackground& chosen);
    // Commits the choice and, unless it is no background, puts it at the front of the
    // recent list, even when the commit was refused: the user chose it.
    void chooseBackground(const ShotBackground& chosen);
    // The stored recent fills, newest first.
    std::vector<ShotBackground> recentBackgrounds() const;
    std::optional<base::Uuid> autoApplyPresetID() const;
    void setAutoApplyPresetID(const std::optional<base::Uuid>& id);
    // Remembers the style a commit gave the document as the last one.
    void saveLastBackgroundStyle(const std::optional<ShotBackground>& style);

private:
    std::optional<RememberedBackgrounds> remembered_;
    Commit commit_;
};

} // namespace quillarbor
