#include "app/screenshot/document/ShotPixelLoops_p.h"

#include <QRgb>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <thread>
#include <vector>

namespace quillarbor::shot {

namespace {

static_assert(std::endian::native == std::endian::little, "ARGB32 is BGRA in memory on little-endian only");

// Below this many bytes a second thread costs more than it saves.
constexpr qsizetype bandedBytes = qsizetype(8) << 20;
constexpr unsigned maximumBands = 4;

[[gnu::target_clones("avx2", "default")]] void swapRows(QImage& image, int top, int bottom)
{
    const int width = image.width();
    for (int y = top; y < bottom; ++y) {
        auto* __restrict row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            row[x] = (p & 0xFF00FF00U) | ((p & 0xFFU) << 16) | ((p >> 16) & 0xFFU);
        }
    }
}

[[gnu::target_clones("avx2", "default")]] void premultiplyRows(QImage& image, int top, int bottom)
{
    const int width = image.width();
    for (int y = top; y < bottom; ++y) {
        // Straight RGBA is 0xAABBGGRR as a word: qPremultiply leaves the order of the colour
        // bytes alone and reads the alpha from the top byte.
        auto* __restrict row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            if (p < 0xFF000000U) {
                row[x] = qPremultiply(p);
            }
        }
    }
}

// Runs `rows` over the image's rows, in bands on a few threads when it is large.
template<typename Rows> void inBands(QImage& image, Rows rows)
{
    // Detached up front: scanLine() from several threads must not each try to detach.
    (void)image.bits();
    const unsigned bands = image.sizeInBytes() < bandedBytes
        ? 1U
        : std::clamp(std::thread::hardware_concurrency(), 1U, maximumBands);
    const int height = image.height();
    const int step = (height + static_cast<int>(bands) - 1) / static_cast<int>(bands);
    std::vector<std::jthread> helpers;
    for (unsigned band = 1; band < bands; ++band) {
        const int top = static_cast<int>(band) * step;
        if (top < height) {
            helpers.emplace_back(
                [&image, rows, top, bottom = std::min(height, top + step)] { rows(image, top, bottom); });
        }
    }
    rows(image, 0, std::min(height, step));
}

} // namespace

void swapRedAndBlue(QImage& image)
{
    if (image.isNull() || image.depth() != 32) {
        return;
    }
    inBands(image, swapRows);
}

void premultiplyRgba(QImage& image)
{
    if (image.format() == QImage::Format_RGBA8888_Premultiplied) {
        return;
    }
    if (image.format() != QImage::Format_RGBA8888) {
        image.convertTo(QImage::Format_RGBA8888_Premultiplied);
        return;
    }
    inBands(image, premultiplyRows);
    image.reinterpretAsFormat(QImage::Format_RGBA8888_Premultiplied);
}

[[gnu::target_clones("avx2", "default")]] bool isOpaque(const QImage& image, const QRect& area)
{
    if (image.isNull() || image.depth() != 32) {
        return false;
    }
    const QRect within = area.isNull() ? image.rect() : area.intersected(image.rect());
    if (within != area && !area.isNull()) {
        return false;
    }
    const int left = within.left();
    const int width = within.width();
    // Alpha is the top byte in ARGB32 and the last byte in RGBA8888: the same on little-endian.
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const auto* __restrict row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y)) + left;
        std::uint32_t all = 0xFF000000U;
        for (int x = 0; x < width; ++x) {
            all &= row[x];
        }
        if ((all & 0xFF000000U) != 0xFF000000U) {
            return false;
        }
    }
    return true;
}

void blackFromAlpha(const QImage& mask, QImage& shadow, int strength256)
{
    const int width = std::min(mask.width(), shadow.width());
    const int height = std::min(mask.height(), shadow.height());
    for (int y = 0; y < height; ++y) {
        const uchar* __restrict alpha = mask.constScanLine(y);
        auto* __restrict row = reinterpret_cast<std::uint32_t*>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            row[x] = static_cast<std::uint32_t>((alpha[x] * strength256 + 128) >> 8) << 24;
        }
    }
}

} // namespace quillarbor::shot
