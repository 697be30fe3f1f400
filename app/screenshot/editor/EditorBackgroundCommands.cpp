#include "app/screenshot/editor/EditorBackgroundCommands.h"

#include "app/screenshot/document/ScreenshotImageAnalysis.h"
#include "base/SecureRandom.h"

#include <cmath>
#include <cstdint>
#include <utility>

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

EditorBackgroundCommands::EditorBackgroundCommands(base::Settings* settings, Commit commit)
    : commit_(std::move(commit))
{
    if (settings) {
        remembered_.emplace(*settings);
    }
}

#define QUILLARBOR_BACKGROUND_EDIT(command, body)                                                            \
    commit_(                                                                                                 \
        [&](ScreenshotDocument& document) {                                                                  \
            Background& background = document.background;                                                    \
            body;                                                                                            \
        },                                                                                                   \
        command)

void EditorBackgroundCommands::setBackgroundNoise(double percent)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.noise"), background.noise = percent / 100);
}

void EditorBackgroundCommands::setBackgroundPattern(Background::Pattern pattern)
{
    QUILLARBOR_BACKGROUND_EDIT(QString(), background.pattern = pattern);
}

void EditorBackgroundCommands::setBackgroundPatternOpacity(double percent)
{
    QUILLARBOR_BACKGROUND_EDIT(
        QStringLiteral("background.patternOpacity"), background.patternOpacity = percent / 100);
}

void EditorBackgroundCommands::setBackgroundInset(double points)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.inset"), background.inset = points);
}

void EditorBackgroundCommands::setBackgroundInsetColor(const ShotColor& color)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.insetColor"), background.insetColor = color);
}

void EditorBackgroundCommands::useAutomaticInsetColor()
{
    QUILLARBOR_BACKGROUND_EDIT(QString(), {
        background.insetColor.reset();
        background.insetAutoColor.reset();
    });
}

void EditorBackgroundCommands::setBackgroundRadius(double points)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.radius"), background.radius = points);
}

void EditorBackgroundCommands::setBackgroundShadowStyle(double style)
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

void EditorBackgroundCommands::setBackgroundShadow(double percent)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.shadow"), background.shadow = percent / 100);
}

void EditorBackgroundCommands::setBackgroundGradientStyle(Background::GradientStyle style)
{
    QUILLARBOR_BACKGROUND_EDIT(QString(), background.gradientStyle = style);
}

void EditorBackgroundCommands::setBackgroundAngle(double degrees)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.angle"), background.angle = std::round(degrees));
}

void EditorBackgroundCommands::shuffleMesh()
{
    const std::int64_t seed = randomMeshSeed();
    QUILLARBOR_BACKGROUND_EDIT(QString(), background.meshSeed = seed);
}

void EditorBackgroundCommands::setBackgroundImageBlur(double blur)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.imageBlur"), background.imageBlur = blur);
}

void EditorBackgroundCommands::setBackgroundImageBrightness(double percent)
{
    QUILLARBOR_BACKGROUND_EDIT(
        QStringLiteral("background.imageBrightness"), background.imageBrightness = percent / 100);
}

void EditorBackgroundCommands::setBackgroundFillColor(const ShotColor& color)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.fillColor"), {
        if (background.kind != Background::Kind::solid) {
            background = background.applyingFill(solidSource());
        }
        background.color = color;
        background.secondary = color;
    });
}

void EditorBackgroundCommands::setBackgroundColor(const ShotColor& color)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.color"), background.color = color);
}

void EditorBackgroundCommands::setBackgroundSecondaryColor(const ShotColor& color)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.secondary"), background.secondary = color);
}

void EditorBackgroundCommands::setPaletteColor(std::ptrdiff_t index, const ShotColor& color)
{
    QUILLARBOR_BACKGROUND_EDIT(QStringLiteral("background.palette.%1").arg(index), {
        if (background.palette && index >= 0
            && static_cast<std::size_t>(index) < background.palette->size()) {
            (*background.palette)[static_cast<std::size_t>(index)] = color;
        }
    });
}

void EditorBackgroundCommands::applySampledBackgroundColor(const ShotColor& color)
{
    QUILLARBOR_BACKGROUND_EDIT(QString(), {
        background = background.applyingFill(solidSource());
        background.color = color;
        background.secondary = color;
    });
}

void EditorBackgroundCommands::setBackgroundAlignment(double x, double y)
{
    QUILLARBOR_BACKGROUND_EDIT(QString(), {
        background.alignmentX = x;
        background.alignmentY = y;
    });
}

void EditorBackgroundCommands::applyBalancedSpacing(const QRectF& crop)
{
    commit_(
        [&crop](
            ScreenshotDocument& document) { ScreenshotImageAnalysis::applyBalancedSpacing(document, crop); },
        QString());
}

void EditorBackgroundCommands::setBackgroundAspect(double aspect)
{
    QUILLARBOR_BACKGROUND_EDIT(QString(), background.aspect = aspect);
}

void EditorBackgroundCommands::setBackgroundImage(const QString& path)
{
    QUILLARBOR_BACKGROUND_EDIT(QString(), {
        background.kind = Background::Kind::image;
        background.imagePath = path;
    });
}

void EditorBackgroundCommands::commitChosenBackground(const ShotBackground& chosen)
{
    const auto lastStyle = remembered_ ? remembered_->lastBackgroundStyle() : std::optional<ShotBackground>();
    commit_(
        [&chosen, &lastStyle](ScreenshotDocument& document) {
            RememberedBackgrounds::applyLastBackgroundStyle(document, chosen, lastStyle);
        },
        QString());
}

void EditorBackgroundCommands::chooseBackground(const ShotBackground& chosen)
{
    commitChosenBackground(chosen);
    // Remembered even when the commit was refused: the user chose it.
    if (remembered_) {
        remembered_->rememberChosenBackground(chosen);
    }
}

std::vector<ShotBackground> EditorBackgroundCommands::recentBackgrounds() const
{
    return remembered_ ? remembered_->recentBackgrounds() : std::vector<ShotBackground>();
}

std::optional<base::Uuid> EditorBackgroundCommands::autoApplyPresetID() const
{
    return remembered_ ? remembered_->autoApplyPresetID() : std::nullopt;
}

void EditorBackgroundCommands::setAutoApplyPresetID(const std::optional<base::Uuid>& id)
{
    if (remembered_) {
        remembered_->setAutoApplyPresetID(id);
    }
}

void EditorBackgroundCommands::saveLastBackgroundStyle(const std::optional<ShotBackground>& style)
{
    if (remembered_) {
        remembered_->saveLastBackgroundStyle(style);
    }
}

#undef QUILLARBOR_BACKGROUND_EDIT

} // namespace quillarbor
