#pragma once

#include "app/screenshot/document/ShotBackground.h"
#include "app/screenshot/document/ShotMaterials.h"

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSize>

#include <functional>
#include <optional>

namespace quillarbor {

namespace platform {
class MainThread;
}

// How swatch pictures are made: painted once per fill, size and pixel ratio off the main thread,
// then kept; until then a swatch shows its base colour.
struct ShotSwatchPainting {
    std::function<void(std::function<void()>)> background;
    platform::MainThread* mainThread = nullptr;
    std::optional<ShotMaterials> materials;
};

// The corner radius of a swatch tile (points).
inline constexpr double shotSwatchRadius = 8;

// The cached picture of a swatch, or a null image after starting to paint it; `painting` may be
// empty (then the picture is painted at once, on this thread).
QImage shotSwatchImage(
    const ShotBackground& fill, QSize pixels, qreal ratio, const ShotSwatchPainting& painting);
// The picture of a swatch as the painting job makes it.
QImage paintShotSwatchImage(
    const ShotBackground& fill, QSize pixels, qreal ratio, const std::optional<ShotMaterials>& materials);
// Forgets every painted swatch (tests measure the first paint).
void clearShotSwatchImages();
// The rounded tile swatches and the fill-kind tiles are drawn in.
QPainterPath shotRoundedTile(const QRectF& rect, double radius);

} // namespace quillarbor
