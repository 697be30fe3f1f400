#pragma once

#include <QColor>
#include <QToolButton>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotDocument.h"

#include <array>
#include <cstdint>
#endif

namespace quillarbor {

// The six colours under the colour well, as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 6> annotationSwatchColors
    = { 0xF34C45, 0xEAA632, 0x4A9B73, 0x488CE2, 0x9871CD, 0x25272C };
ShotColor annotationSwatchColor(std::uint32_t rgb);

// A round swatch of one of the fixed annotation colours.
class ShotColorSwatchButton : public QToolButton {
    Q_OBJECT
public:
    ShotColorSwatchButton(QColor color, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    QSize sizeHint() const override { return { 22, 22 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

} // namespace quillarbor
