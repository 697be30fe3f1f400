#include "app/screenshot/capture/WindowImageTreatments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quillarbor {

namespace {

QImage premultiplied(QImage image)
{
    if (image.format() == QImage::Format_ARGB32_Premultiplied) {
        return image;
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QImage softenWindowShadow(QImage input, double scale)
{
    if (input.width() <= 2 || input.height() <= 2) {
        return input;
    }
    QImage image = premultiplied(std::move(input));
    if (image.isNull()) {
        return image;
    }
    const int width = image.width();
    const int height = image.height();
    int minX = width;
    int maxX = -1;
    int minY = height;
    int maxY = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(row[x]) == 255) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return image;
    }
    const double side = std::max(1.0, 24 * scale);
    const double below = std::max(1.0, 36 * scale);
    const int sidePixels = static_cast<int>(side);
    const int belowPixels = static_cast<int>(below);
    const int left = std::max(0, minX - sidePixels);
    const int right = std::min(width, maxX + 1 + sidePixels);
    const int top = std::max(0, minY - sidePixels);
    const int bottom = std::min(height, maxY + 1 + belowPixels);
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = left; x < right; ++x) {
            if (x >= minX && x <= maxX && y >= minY && y <= maxY) {
                continue;
            }
            double fy = 1;
            if (y < minY) {
                fy = 1 - (minY - y) / side;
            } else if (y > maxY) {
                fy = 1 - (y - maxY) / below;
            }
            double fx = 1;
            if (x < minX) {
                fx = 1 - (minX - x) / side;
            } else if (x > maxX) {
                fx = 1 - (x - maxX) / side;
            }
            const double weight = std::pow(std::max(fx, 0.0) * std::max(fy, 0.0), 1.5);
            const QRgb p = row[x];
            auto scaled = [weight](int component) { return static_cast<int>(component * weight); };
            row[x] = qRgba(scaled(qRed(p)), scaled(qGreen(p)), scaled(qBlue(p)), scaled(qAlpha(p)));
        }
    }
    return image.copy(left, top, right - left, bottom - top);
}

QImage outlineWindowEdges(QImage input, double scale)
{
    const int r = std::max(1, static_cast<int>(std::round(scale)));
    if (!(2 * r < input.width() && 2 * r < input.height())) {
        return input;
    }
    QImage image = premultiplied(std::move(input));
    if (image.isNull()) {
        return image;
    }
    const int width = image.width();
    const int height = image.height();
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
    std::vector<std::size_t> lowered;
    auto lower = [&](std::size_t index, std::uint8_t value) {
        if (value < mask[index]) {
            if (mask[index] == 255) {
                lowered.push_back(index);
            }
            mask[index] = value;
        }
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x < r || x >= width - r || y < r || y >= height - r) {
                lower(static_cast<std::size_t>(y) * static_cast<std::size_t>(width)
                        + static_cast<std::size_t>(x),
                    0);
            }
        }
    }
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int alpha = qAlpha(row[x]);
            if (alpha >= 255) {
                continue;
            }
            for (int qy = std::max(0, y - r); qy <= std::min(height - 1, y + r); ++qy) {
                for (int qx = std::max(0, x - r); qx <= std::min(width - 1, x + r); ++qx) {
                    lower(static_cast<std::size_t>(qy) * static_cast<std::size_t>(width)
                            + static_cast<std::size_t>(qx),
                        static_cast<std::uint8_t>(alpha));
                }
            }
        }
    }
    auto pixelAt = [&](std::size_t index) -> QRgb& {
        return reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(
            index / static_cast<std::size_t>(width))))[index % static_cast<std::size_t>(width)];
    };
    std::vector<std::size_t> edges;
    double luminance = 0;
    double alphas = 0;
    for (std::size_t index : lowered) {
        const QRgb p = pixelAt(index);
        if (qAlpha(p) > mask[index]) {
            edges.push_back(index);
            luminance += 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p);
            alphas += qAlpha(p);
        }
    }
    if (edges.empty()) {
        return image;
    }
    const double target = luminance / alphas <= 0.5 ? 255 : 0;
    for (std::size_t index : edges) {
        QRgb& p = pixelAt(index);
        const double a = qAlpha(p);
        const double t = 0.28 * (a - mask[index]) / a;
        auto tint
            = [&](int component) { return static_cast<int>(t * (target * a / 255) + (1 - t) * component); };
        p = qRgba(tint(qRed(p)), tint(qGreen(p)), tint(qBlue(p)), qAlpha(p));
    }
    return image;
}

} // namespace quillarbor
