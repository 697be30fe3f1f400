#include "app/screenshot/capture/WindowImageTreatments.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace quillarbor {
namespace {

// A window body of `body` pixels, opaque, inside a shadow of alpha 128 that reaches
// `margin` pixels on every side.
QImage windowWithShadow(QSize body, int margin, QColor colour)
{
    QImage image(body.width() + 2 * margin, body.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(0, 0, 0, 128));
    QPainter(&image).fillRect(QRect(QPoint(margin, margin), body), colour);
    return image;
}

TEST(WindowImageTreatmentsTest, ShadowIsCutAndFaded)
{
    const QImage image = windowWithShadow({ 200, 100 }, 100, Qt::white);
    const QImage soft = softenWindowShadow(image, 2);
    // 48 pixels kept beside and above the body, 72 below.
    EXPECT_EQ(soft.size(), QSize(48 + 200 + 48, 48 + 100 + 72));
    // 24 pixels left of the body, in its rows: (1 - 24 / 48)^1.5 of the alpha.
    const QRgb half = soft.pixel(48 - 24, 48 + 50);
    EXPECT_EQ(qAlpha(half), static_cast<int>(128 * std::pow(0.5, 1.5)));
    EXPECT_EQ(qAlpha(soft.pixel(48 + 10, 48 + 10)), 255);
    EXPECT_EQ(qAlpha(soft.pixel(0, 48 + 50)), static_cast<int>(128 * std::pow(1 - 48.0 / 48, 1.5)));
}

TEST(WindowImageTreatmentsTest, ImagesTheTreatmentsLeaveAlone)
{
    QImage noBody(50, 50, QImage::Format_ARGB32_Premultiplied);
    noBody.fill(qRgba(0, 0, 0, 100));
    EXPECT_EQ(softenWindowShadow(noBody, 2), noBody);

    QImage tiny(2, 2, QImage::Format_ARGB32_Premultiplied);
    tiny.fill(Qt::white);
    EXPECT_EQ(softenWindowShadow(tiny, 1), tiny);
    EXPECT_EQ(outlineWindowEdges(tiny, 1), tiny);
    QImage narrow(4, 20, QImage::Format_ARGB32_Premultiplied);
    narrow.fill(Qt::white);
    EXPECT_EQ(outlineWindowEdges(narrow, 2), narrow);
}

TEST(WindowImageTreatmentsTest, OutlineContrastsWithTheWindow)
{
    struct Case {
        const char* name;
        QColor fill;
        double scale;
        int ring;
        bool lighter;
    };
    const Case cases[] = {
        { "dark window, light outline", QColor(20, 20, 20), 2, 2, true },
        { "light window, dark outline", QColor(240, 240, 240), 2, 2, false },
        { "scale 1.5 rounds to a radius of 2", QColor(240, 240, 240), 1.5, 2, false },
        { "scale 0.4 gives a radius of 1", QColor(240, 240, 240), 0.4, 1, false },
    };
    for (const Case& c : cases) {
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(c.fill);
        const QImage outlined = outlineWindowEdges(image, c.scale);
        // The image border counts as transparent, so the ring is r pixels wide.
        const QRgb edge = outlined.pixel(c.ring - 1, 15);
        const QRgb inside = outlined.pixel(c.ring, 15);
        EXPECT_EQ(inside, image.pixel(c.ring, 15)) << c.name;
        if (c.lighter) {
            EXPECT_GT(qRed(edge), c.fill.red()) << c.name;
        } else {
            EXPECT_LT(qRed(edge), c.fill.red()) << c.name;
        }
        // t = 0.28 for an opaque pixel next to the (transparent) border.
        const int expected = static_cast<int>(0.28 * (c.lighter ? 255 : 0) + 0.72 * c.fill.red());
        EXPECT_EQ(qRed(edge), expected) << c.name;
        EXPECT_EQ(qAlpha(edge), 255) << c.name;
    }
}

} // namespace
} // namespace quillarbor
