// The background commands of the editor state: each one edit of the document's backdrop
// through the commit path.

#include "app/screenshot/editor/ScreenshotEditorState.h"

#include "app/screenshot/document/ScreenshotImageAnalysis.h"
#include "base/SecureRandom.h"

#include <cmath>
#include <cstdint>

namespace quillarbor {

namespace {

using Background = ShotBackground;

// The default backdrop with a solid fill: the source whose fill the colour commands take.
Background solidSource()
{
    Background source;
    source.kind = Background::Kind::solid;
    return source;
}

// 1 … 9999, uniformly: draws above the largest multiple of 9999 are drawn again.
std::int64_t randomMeshSeed()
{
    constexpr std::uint32_t range = 9999;
    constexpr std::uint32_t limit = 65536 - 65536 % range;
    for (;;) {
        const std::string bytes = base::secureRandomBytes(2);
        const std::uint32_t draw = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[0])) << 8
            | static_cast<unsigned char>(bytes[1]);
        if (draw < limit) {
            return 1 + static_cast<std::int64_t>(draw % range);
        }
    }
}

} // namespace

#define QUILLARBOR_BACKGROUND_EDIT(command, body)                                                            \
    commitDocumentEdit(                                                                                      \
        [&](ScreenshotDocument& document) {                                                                  \
            Background& background = document.background;                                                    \
            body;                                                                                            \
        },                                                                                                   \
        command)

void ScreenshotEditorState::setBackgroundNoise(double percent)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.noise"), background.noise = percent / 100);
}

void ScreenshotEditorState::setBackgroundPattern(Background::Pattern pattern)
{
    QUILLARBOR_BACKGROUND_EDIT(QString(), background.pattern = pattern);
}

void ScreenshotEditorState::setBackgroundPatternOpacity(double percent)
{
    QUILLARBOR_BACKGROUND_EDIT(
        QStringLiteral("background.patternOpacity"), background.patternOpacity = percent / 100);
}

void ScreenshotEditorState::setBackgroundInset(double points)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.inset"), background.inset = points);
}

void ScreenshotEditorState::setBackgroundInsetColor(const ShotColor& color)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.insetColor"), background.insetColor = color);
}

void ScreenshotEditorState::useAutomaticInsetColor()
{
    QUILLARBOR_BACKGROUND_EDIT(QString(), {
        background.insetColor.reset();
        background.insetAutoColor.reset();
    });
}

void ScreenshotEditorState::setBackgroundRadius(double points)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.radius"), background.radius = points);
}

void ScreenshotEditorState::setBackgroundShadowStyle(double style)
{
    QUILLARBOR_BACKGROUND_EDIT(QString(), {
        if (style == 0) {
            background.shadowStyle = Background::ShadowStyle::none;
            return;
        }
        background.shadowStyle = style == 2 ? Background::ShadowStyle::hug : Background::ShadowStyle::spread;
        if (!(background.shadow > 0)) {
            background.shadow = 0.3;
        }
    });
}

void ScreenshotEditorState::setBackgroundShadow(double percent)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.shadow"), background.shadow = percent / 100);
}

void ScreenshotEditorState::setBackgroundGradientStyle(Background::GradientStyle style)
{
    QUILLARBOR_BACKGROUND_EDIT(QString(), background.gradientStyle = style);
}

void ScreenshotEditorState::setBackgroundAngle(double degrees)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.angle"), background.angle = std::round(degrees));
}

void ScreenshotEditorState::shuffleMesh()
{
    const std::int64_t seed = randomMeshSeed();
    QUILLARBOR_BACKGROUND_EDIT(QString(), background.meshSeed = seed);
}

void ScreenshotEditorState::setBackgroundImageBlur(double blur)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.imageBlur"), background.imageBlur = blur);
}

void ScreenshotEditorState::setBackgroundImageBrightness(double percent)
{
    QUILLARBOR_BACKGROUND_EDIT(
        QStringLiteral("background.imageBrightness"), background.imageBrightness = percent / 100);
}

void ScreenshotEditorState::setBackgroundFillColor(const ShotColor& color)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.fillColor"), {
        if (background.kind != Background::Kind::solid) {
            background = background.applyingFill(solidSource());
        }
        background.color = color;
        background.secondary = color;
    });
}

void ScreenshotEditorState::setBackgroundColor(const ShotColor& color)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.color"), background.color = color);
}

void ScreenshotEditorState::setBackgroundSecondaryColor(const ShotColor& color)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.secondary"), background.secondary = color);
}

void ScreenshotEditorState::setPaletteColor(std::ptrdiff_t index, const ShotColor& color)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.palette.%1").arg(index), {
        if (background.palette && index >= 0
            && static_cast<std::size_t>(index) < background.palette->size()) {
            (*background.palette)[static_cast<std::size_t>(index)] = color;
        }
    });
}

void ScreenshotEditorState::applySampledBackgroundColor(const ShotColor& color)
{
    QUILLARBOR_BACKGROUND_EDIT(QString(), {
        background = background.applyingFill(solidSource());
        background.color = color;
        background.secondary = color;
    });
}

void ScreenshotEditorState::setBackgroundAlignment(double x, double y)
{
    QUILLARBOR_BACKGROUND_EDIT(QString(), {
        background.alignmentX = x;
        background.alignmentY = y;
    });
}

void ScreenshotEditorState::applyBalancedSpacing(const QRectF& crop)
{
    commitDocumentEdit([&crop](ScreenshotDocument& document) {
        ScreenshotImageAnalysis::applyBalancedSpacing(document, crop);
    });
}

void ScreenshotEditorState::setBackgroundAspect(double aspect)
{
    QUILLARBOR_BACKGROUND_EDIT(QString(), background.aspect = aspect);
}

void ScreenshotEditorState::setBackgroundImage(const QString& path)
{
    QUILLARBOR_BACKGROUND_EDIT(QString(), {
        background.kind = Background::Kind::image;
        background.imagePath = path;
    });
}

void ScreenshotEditorState::commitChosenBackground(const ShotBackground& chosen)
{
    const auto lastStyle = rememberedBackgrounds_ ? rememberedBackgrounds_->lastBackgroundStyle()
                                                  : std::optional<ShotBackground>();
    commitDocumentEdit([&chosen, &lastStyle](ScreenshotDocument& document) {
        RememberedBackgrounds::applyLastBackgroundStyle(document, chosen, lastStyle);
    });
}

void ScreenshotEditorState::chooseBackground(const ShotBackground& chosen)
{
    if (auto finish = finishInlineEditing) {
        finish();
    }
    commitChosenBackground(chosen);
    // Remembered even when the commit was refused: the user chose it.
    if (rememberedBackgrounds_) {
        rememberedBackgrounds_->rememberChosenBackground(chosen);
    }
}

std::vector<ShotBackground> ScreenshotEditorState::recentBackgrounds() const
{
    return rememberedBackgrounds_ ? rememberedBackgrounds_->recentBackgrounds()
                                  : std::vector<ShotBackground>();
}

std::optional<base::Uuid> ScreenshotEditorState::autoApplyPresetID() const
{
    return rememberedBackgrounds_ ? rememberedBackgrounds_->autoApplyPresetID() : std::nullopt;
}

void ScreenshotEditorState::setAutoApplyPresetID(const std::optional<base::Uuid>& id)
{
    if (rememberedBackgrounds_) {
        rememberedBackgrounds_->setAutoApplyPresetID(id);
    }
}

#undef QUILLARBOR_BACKGROUND_EDIT

} // namespace quillarbor
