#include "app/screenshot/editor/view/ShotFillAdjustments.h"

#include "app/localization/Localization.h"

namespace quillarbor {

std::vector<ShotFillAdjustment> shotFillAdjustments(ShotBackgroundTab tab, const ShotBackground& background)
{
    using Kind = ShotBackground::Kind;
    using A = ShotFillAdjustment;
    switch (tab) {
    case ShotBackgroundTab::gradient:
        if (background.kind == Kind::glow) {
            return { A::colorWells };
        }
        if (background.kind == Kind::gradient) {
            if (background.gradientStyle == ShotBackground::GradientStyle::radial) {
                return { A::style, A::colorWells };
            }
            return { A::style, A::angle, A::colorWells };
        }
        return {};
    case ShotBackgroundTab::mesh:
        return background.kind == Kind::mesh ? std::vector { A::shuffle } : std::vector<A> {};
    case ShotBackgroundTab::wallpaper:
        return background.kind == Kind::image ? std::vector { A::imageBlur, A::imageBrightness }
                                              : std::vector<A> {};
    case ShotBackgroundTab::solid:
        return { A::solidColor, A::suggest };
    case ShotBackgroundTab::none:
        return {};
    }
    return {};
}

std::vector<std::string_view> shotGradientWellTitles(const ShotBackground& background)
{
    const bool glow = background.kind == ShotBackground::Kind::glow;
    std::vector<std::string_view> titles { glow ? localizable("Base Color") : localizable("Start Color"),
        glow ? localizable("Light Color") : localizable("End Color") };
    const std::size_t extra = background.palette ? background.palette->size() : 0;
    for (std::size_t index = 0; index < extra; ++index) {
        titles.push_back(glow ? localizable("Light Color") : localizable("Accent Color"));
    }
    return titles;
}

} // namespace quillarbor
