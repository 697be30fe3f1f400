#include "app/screenshot/document/ShotColor.h"

#include <QColor>

#include <cmath>

namespace quillarbor {

namespace {

bool unitComponent(double value)
{
    return std::isfinite(value) && value >= 0 && value <= 1;
}

} // namespace

bool ShotColor::isValid() const
{
    return unitComponent(r) && unitComponent(g) && unitComponent(b) && unitComponent(a);
}

ShotColor ShotColor::fromQColor(const QColor& color)
{
    if (!color.isValid()) {
        return ShotColor { 1, 0.23, 0.19, 1 };
    }
    // Extended RGB keeps components beyond 0 … 1 that a wide-gamut colour has in sRGB.
    QColor converted = color.toExtendedRgb();
    return ShotColor { converted.redF(), converted.greenF(), converted.blueF(), converted.alphaF() };
}

QColor ShotColor::toQColor() const
{
    auto clamp
        = [](double value) { return std::isfinite(value) ? std::fmin(std::fmax(value, 0.0), 1.0) : 0.0; };
    return QColor::fromRgbF(static_cast<float>(clamp(r)), static_cast<float>(clamp(g)),
        static_cast<float>(clamp(b)), static_cast<float>(clamp(a)));
}

ShotColor ShotColor::fromHex(unsigned rgb)
{
    return ShotColor { static_cast<double>((rgb >> 16) & 0xFF) / 255.0,
        static_cast<double>((rgb >> 8) & 0xFF) / 255.0, static_cast<double>(rgb & 0xFF) / 255.0, 1 };
}

ShotColor mix(const ShotColor& a, const ShotColor& b, double f)
{
    return ShotColor { a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
        a.a + (b.a - a.a) * f };
}

} // namespace quillarbor

std::size_t std::hash<quillarbor::ShotColor>::operator()(const quillarbor::ShotColor& color) const noexcept
{
    // +0.0 folds −0 into 0, so equal colours hash alike.
    std::size_t seed = 0;
    for (double component : { color.r, color.g, color.b, color.a }) {
        seed ^= std::hash<double> {}(component + 0.0) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
}
