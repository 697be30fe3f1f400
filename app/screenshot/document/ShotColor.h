#pragma once

#include <cstddef>
#include <functional>

class QColor;

namespace quillarbor {

// An sRGB colour with straight (not premultiplied) alpha, each component 0 … 1.
struct ShotColor {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    // Each component finite and within 0 … 1 (a negative zero counts as 0).
    bool isValid() const;

    // Components as the colour gives them in sRGB, unclamped; an invalid colour becomes the
    // interface's red (1, 0.23, 0.19, 1).
    static ShotColor fromQColor(const QColor& color);
    QColor toQColor() const;
    // Components from six hexadecimal digits RRGGBB, alpha 1.
    static ShotColor fromHex(unsigned rgb);

    // IEEE comparison: 0 equals −0 and NaN equals nothing.
    bool operator==(const ShotColor&) const = default;
};

// The straight mix of two colours, every component included: a at 0, b at 1.
ShotColor mix(const ShotColor& a, const ShotColor& b, double f);

} // namespace quillarbor

template<> struct std::hash<quillarbor::ShotColor> {
    std::size_t operator()(const quillarbor::ShotColor& color) const noexcept;
};
