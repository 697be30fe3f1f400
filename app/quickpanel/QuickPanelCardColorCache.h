#pragma once

#include <QCache>
#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace quillarbor {

// The dominant saturated colour of a 32 x 32 RGBA rendition (4,096 bytes, premultiplied,
// R G B A per pixel), or none for neutral, dark or transparent pictures.
std::optional<std::array<double, 3>> dominantColor(const std::uint8_t* rgba, std::size_t byteCount);

// The secondary label colour of the cards, and the tint of a card whose picture has no
// dominant colour (neutral, dark or transparent) or that has no picture.
QColor quickPanelCardFallbackTint(bool dark);

// Tint colours of the cards, one analysis per picture while it stays cached (256 keys).
// Main thread only.
class QuickPanelCardColorCache {
public:
    static QuickPanelCardColorCache& shared();

    // The colour cached under the key; else, with a picture, its dominant colour, cached (a
    // picture without one is cached as such and answered with the fallback); without a
    // picture the fallback, not cached.
    QColor color(const QImage* image, const QString& key, const QColor& fallback);

private:
    QCache<QString, QColor> cache_ { 256 };
};

} // namespace quillarbor
