#include "app/ui/FloatingChrome.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

TEST(FloatingChromeTest, ContinuousCornersStayInsideTheRectAndShrinkToFit)
{
    const QRectF rect(10, 20, 200, 100);
    const QPainterPath path = continuousRoundedRect(rect, 16);
    EXPECT_EQ(path.boundingRect(), rect);
    EXPECT_FALSE(path.contains(QPointF(10.5, 20.5))) << "the corner is cut";
    EXPECT_TRUE(path.contains(QPointF(110, 20.5))) << "the edge is straight in the middle";
    EXPECT_TRUE(continuousRoundedRect(rect, 0).contains(QPointF(10.1, 20.1))) << "radius 0 is square";
    const QPainterPath tiny = continuousRoundedRect(QRectF(0, 0, 10, 10), 50);
    EXPECT_EQ(tiny.boundingRect(), QRectF(0, 0, 10, 10));
    EXPECT_TRUE(tiny.contains(QPointF(5, 5)));
}

TEST(FloatingChromeTest, LightAndDarkColumns)
{
    const FloatingPanelStyle light { 16, false };
    const FloatingPanelStyle dark { 16, true };
    EXPECT_EQ(light.borderWidth(), 0.5);
    EXPECT_EQ(dark.borderWidth(), 1.0);
    EXPECT_NEAR(light.borderColor().alphaF(), 0.07, 0.005);
    EXPECT_EQ(dark.borderColor().red(), 255);
    EXPECT_NEAR(light.largeShadow().color.alphaF(), 0.1, 0.005);
    EXPECT_NEAR(dark.largeShadow().color.alphaF(), 0.35, 0.005);
    EXPECT_EQ(dark.largeShadow().radius, 14);
    EXPECT_NEAR(dark.smallShadow().color.alphaF(), 0.2, 0.005);
    EXPECT_EQ(FloatingHoverCapsule::fill(false, Qt::black, false).alpha(), 0);
    EXPECT_NEAR(FloatingHoverCapsule::fill(true, Qt::white, true).alphaF(), 0.1, 0.005);
    EXPECT_EQ(FloatingSelectedChip::fill(false), QColor(Qt::white));
    EXPECT_NEAR(FloatingSelectedChip::shadow(true).alphaF(), 0.3, 0.005);
}

TEST(FloatingChromeTest, BorderStaysInsideThePanelAndShadowsFallOutside)
{
    for (bool darkScheme : { false, true }) {
        SCOPED_TRACE(darkScheme ? "dark" : "light");
        auto paint = [&](bool translucent) {
            QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            FloatingPanelStyle { 12, darkScheme }.paint(painter, QRectF(20, 10, 100, 60), translucent);
            return image;
        };
        // Device pixels at twice the points: the panel spans y 20 to 140.
        const QImage opaque = paint(false);
        EXPECT_EQ(qAlpha(opaque.pixel(140, 19)), 0) << "the border stays inside the panel";
        EXPECT_GT(qAlpha(opaque.pixel(140, 20)), 0);
        EXPECT_EQ(qAlpha(opaque.pixel(140, 80)), 255) << "opaque without a compositor";
        EXPECT_EQ(qAlpha(opaque.pixel(140, 146)), 0) << "no shadow without a compositor";
        const QImage translucent = paint(true);
        EXPECT_LT(qAlpha(translucent.pixel(140, 80)), 255);
        EXPECT_GT(qAlpha(translucent.pixel(140, 146)), qAlpha(translucent.pixel(140, 14)))
            << "the shadow falls downwards";
        QImage selected(40, 40, QImage::Format_ARGB32_Premultiplied);
        selected.fill(Qt::transparent);
        QPainter chip(&selected);
        FloatingSelectedChip::paint(chip, continuousCapsule(QRectF(4, 4, 32, 32)), darkScheme, false);
        chip.end();
        EXPECT_EQ(qAlpha(selected.pixel(20, 20)), 0) << "an unselected chip draws nothing";
    }
}

} // namespace
} // namespace quillarbor
