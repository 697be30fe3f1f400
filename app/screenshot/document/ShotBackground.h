#pragma once

#include "app/screenshot/document/ShotColor.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quillarbor {

// Backdrop and frame of a document's output. The fill (kind, colours, palette, angle,
// gradient style, mesh seed, wallpaper, noise and the picture of an image backdrop) and the
// frame (everything else) are edited separately: see applyingFill().
struct ShotBackground {
    // Stored by case name: append only.
    enum class Kind { transparent, solid, gradient, glow, grid, dots, image, mesh, wallpaper };
    enum class GradientStyle { linear, radial };
    enum class Pattern { none, grid, dots, lines, waves };
    enum class ShadowStyle { none, spread, hug };

    Kind kind = Kind::transparent;
    ShotColor color { 0.94, 0.94, 0.96, 1 };
    ShotColor secondary { 0.73, 0.80, 0.94, 1 };
    std::optional<QString> imagePath;
    double padding = 64;
    double radius = 16;
    std::optional<double> outerRadius;
    double shadow = 0.18;
    double border = 0;
    double aspect = 0;
    double alignmentX = 0.5;
    double alignmentY = 0.5;
    std::optional<std::vector<ShotColor>> palette;
    std::optional<double> angle;
    std::optional<GradientStyle> gradientStyle;
    std::optional<std::int64_t> meshSeed;
    std::optional<QString> wallpaper;
    std::optional<double> noise;
    std::optional<Pattern> pattern;
    std::optional<double> patternOpacity;
    std::optional<double> inset;
    std::optional<ShotColor> insetColor;
    std::optional<ShotColor> insetAutoColor;
    std::optional<ShadowStyle> shadowStyle;
    std::optional<double> imageBlur;
    std::optional<double> imageBrightness;

    // `outerRadius`, or 24 when absent.
    double effectiveOuterRadius() const { return outerRadius.value_or(24); }
    // Corner radius of the content inside a framed inset band.
    double innerRadius() const;
    // The fill of `source` with the frame of this background.
    ShotBackground applyingFill(const ShotBackground& source) const;
    bool hasSameFill(const ShotBackground& other) const;

    bool operator==(const ShotBackground& other) const;
};

inline constexpr ShotBackground::Kind allShotBackgroundKinds[]
    = { ShotBackground::Kind::transparent, ShotBackground::Kind::solid, ShotBackground::Kind::gradient,
          ShotBackground::Kind::glow, ShotBackground::Kind::grid, ShotBackground::Kind::dots,
          ShotBackground::Kind::image, ShotBackground::Kind::mesh, ShotBackground::Kind::wallpaper };
inline constexpr ShotBackground::Pattern allShotBackgroundPatterns[]
    = { ShotBackground::Pattern::none, ShotBackground::Pattern::grid, ShotBackground::Pattern::dots,
          ShotBackground::Pattern::lines, ShotBackground::Pattern::waves };
inline constexpr ShotBackground::ShadowStyle allShotBackgroundShadowStyles[]
    = { ShotBackground::ShadowStyle::none, ShotBackground::ShadowStyle::spread,
          ShotBackground::ShadowStyle::hug };

std::string_view rawValue(ShotBackground::Kind kind);
std::optional<ShotBackground::Kind> shotBackgroundKindFromRaw(std::string_view raw);
std::string_view rawValue(ShotBackground::GradientStyle style);
std::optional<ShotBackground::GradientStyle> shotGradientStyleFromRaw(std::string_view raw);
std::string_view rawValue(ShotBackground::Pattern pattern);
std::optional<ShotBackground::Pattern> shotPatternFromRaw(std::string_view raw);
std::string_view rawValue(ShotBackground::ShadowStyle style);
std::optional<ShotBackground::ShadowStyle> shotShadowStyleFromRaw(std::string_view raw);

} // namespace quillarbor
