#include "app/screenshot/document/ShotBackground.h"

#include "app/screenshot/document/ShotValues_p.h"
#include "base/RawValues.h"

namespace quillarbor {

namespace {

using Kind = ShotBackground::Kind;
using GradientStyle = ShotBackground::GradientStyle;
using Pattern = ShotBackground::Pattern;
using ShadowStyle = ShotBackground::ShadowStyle;

constexpr base::RawValueTable<Kind, 9> kindNames { {
    { Kind::transparent, "transparent" },
    { Kind::solid, "solid" },
    { Kind::gradient, "gradient" },
    { Kind::glow, "glow" },
    { Kind::grid, "grid" },
    { Kind::dots, "dots" },
    { Kind::image, "image" },
    { Kind::mesh, "mesh" },
    { Kind::wallpaper, "wallpaper" },
} };

constexpr base::RawValueTable<GradientStyle, 2> gradientStyleNames { {
    { GradientStyle::linear, "linear" },
    { GradientStyle::radial, "radial" },
} };

constexpr base::RawValueTable<Pattern, 5> patternNames { {
    { Pattern::none, "none" },
    { Pattern::grid, "grid" },
    { Pattern::dots, "dots" },
    { Pattern::lines, "lines" },
    { Pattern::waves, "waves" },
} };

constexpr base::RawValueTable<ShadowStyle, 3> shadowStyleNames { {
    { ShadowStyle::none, "none" },
    { ShadowStyle::spread, "spread" },
    { ShadowStyle::hug, "hug" },
} };

const std::vector<ShotColor> noColors;

} // namespace

std::string_view rawValue(Kind kind)
{
    return base::rawValueIn(kindNames, kind);
}
std::optional<Kind> shotBackgroundKindFromRaw(std::string_view raw)
{
    return base::valueForRaw(kindNames, raw);
}
std::string_view rawValue(GradientStyle style)
{
    return base::rawValueIn(gradientStyleNames, style);
}
std::optional<GradientStyle> shotGradientStyleFromRaw(std::string_view raw)
{
    return base::valueForRaw(gradientStyleNames, raw);
}
std::string_view rawValue(Pattern pattern)
{
    return base::rawValueIn(patternNames, pattern);
}
std::optional<Pattern> shotPatternFromRaw(std::string_view raw)
{
    return base::valueForRaw(patternNames, raw);
}
std::string_view rawValue(ShadowStyle style)
{
    return base::rawValueIn(shadowStyleNames, style);
}
std::optional<ShadowStyle> shotShadowStyleFromRaw(std::string_view raw)
{
    return base::valueForRaw(shadowStyleNames, raw);
}

double ShotBackground::innerRadius() const
{
    if (kind != Kind::transparent && inset && *inset > 0) {
        return std::max(radius - *inset, 0.0);
    }
    return radius;
}

ShotBackground ShotBackground::applyingFill(const ShotBackground& source) const
{
    ShotBackground result = *this;
    result.kind = source.kind;
    result.color = source.color;
    result.secondary = source.secondary;
    result.palette = source.palette;
    result.angle = source.angle;
    result.gradientStyle = source.gradientStyle;
    result.meshSeed = source.meshSeed;
    result.wallpaper = source.wallpaper;
    if (source.kind == Kind::image) {
        result.imagePath = source.imagePath;
    }
    // A mesh's own noise does not follow the user to a fill that has none.
    if (source.noise) {
        result.noise = source.noise;
    } else if (kind == Kind::mesh) {
        result.noise.reset();
    }
    if (source.kind == Kind::transparent) {
        result.pattern.reset();
    }
    return result;
}

bool ShotBackground::hasSameFill(const ShotBackground& other) const
{
    if (kind != other.kind || color != other.color || secondary != other.secondary) {
        return false;
    }
    if (palette.value_or(noColors) != other.palette.value_or(noColors)) {
        return false;
    }
    if (angle.value_or(135) != other.angle.value_or(135)) {
        return false;
    }
    if (gradientStyle.value_or(GradientStyle::linear)
        != other.gradientStyle.value_or(GradientStyle::linear)) {
        return false;
    }
    if (meshSeed != other.meshSeed) {
        return false;
    }
    if (!shot::sameOptional(wallpaper, other.wallpaper, shot::sameText)) {
        return false;
    }
    if (kind == Kind::image && !shot::sameOptional(imagePath, other.imagePath, shot::sameText)) {
        return false;
    }
    return true;
}

bool ShotBackground::operator==(const ShotBackground& other) const
{
    using shot::sameOptional;
    using shot::sameText;
    return kind == other.kind && color == other.color && secondary == other.secondary
        && sameOptional(imagePath, other.imagePath, sameText) && padding == other.padding
        && radius == other.radius && outerRadius == other.outerRadius && shadow == other.shadow
        && border == other.border && aspect == other.aspect && alignmentX == other.alignmentX
        && alignmentY == other.alignmentY && palette == other.palette && angle == other.angle
        && gradientStyle == other.gradientStyle && meshSeed == other.meshSeed
        && sameOptional(wallpaper, other.wallpaper, sameText) && noise == other.noise
        && pattern == other.pattern && patternOpacity == other.patternOpacity && inset == other.inset
        && insetColor == other.insetColor && insetAutoColor == other.insetAutoColor
        && shadowStyle == other.shadowStyle && imageBlur == other.imageBlur
        && imageBrightness == other.imageBrightness;
}

} // namespace quillarbor
