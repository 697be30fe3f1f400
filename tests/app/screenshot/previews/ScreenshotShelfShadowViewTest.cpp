#include "app/screenshot/previews/ScreenshotShelfShadowView.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "tests/support/ManualScheduler.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillarbor {
namespace {

using std::chrono::milliseconds;

int alphaAt(const QImage& image, double x, double y)
{
    const qreal ratio = image.devicePixelRatio();
    return qAlpha(image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio)));
}

TEST(ScreenshotShelfShadowView, EdgeBandIsDarkestAtItsEdgeAndFadesAtItsEnds)
{
    testing::ManualScheduler clock;
    ScreenshotShelfShadowView shade(clock, nullptr);
    shade.resize(36, 200);
    for (bool flipped : { false, true }) {
        shade.configure(true, flipped);
        const QImage band = shade.band();
        const int left = alphaAt(band, 0.5, 100);
        const int right = alphaAt(band, 35.5, 100);
        EXPECT_NEAR(flipped ? right : left, 51, 2) << "0.2 at the edge";
        EXPECT_LE(flipped ? left : right, 1);
        EXPECT_LE(alphaAt(band, flipped ? 35.5 : 0.5, 0.5), 2) << "the ends fade";
    }
    shade.resize(200, 52);
    shade.configure(false, false);
    const QImage fold = shade.band();
    // The fold band peaks at 31 % of its height from the bottom.
    EXPECT_NEAR(alphaAt(fold, 100, 52 - 0.31 * 52), 61, 3);
    EXPECT_LE(alphaAt(fold, 1, 52 - 0.31 * 52), 2) << "fades toward both sides";
}

TEST(ScreenshotShelfShadowView, FadesAndFlashesReplaceEachOther)
{
    testing::ManualScheduler clock;
    ScreenshotShelfShadowView shade(clock, nullptr);
    EXPECT_DOUBLE_EQ(shade.presentedOpacity(), 0.0) << "invisible until shown";
    shade.fadeShadow(0.8, 0.0);
    EXPECT_DOUBLE_EQ(shade.presentedOpacity(), 0.8);
    // A flash below what shows never raises it, and it rests at 0.
    shade.flashShadow(0.3, 1.0);
    EXPECT_DOUBLE_EQ(shade.opacity(), 0.0);
    clock.advance(milliseconds(80));
    EXPECT_NEAR(shade.presentedOpacity(), 0.8, 1e-6);
    clock.advance(milliseconds(240));
    EXPECT_NEAR(shade.presentedOpacity(), 0.0, 1e-6);
    clock.advance(milliseconds(700));
    EXPECT_DOUBLE_EQ(shade.presentedOpacity(), 0.0);

    shade.flashShadow(0.6, 1.0);
    clock.advance(milliseconds(80));
    EXPECT_NEAR(shade.presentedOpacity(), 0.6, 1e-6) << "up to the peak in 8 % of the time";
    shade.fadeShadow(0.2, 0.5);
    EXPECT_NEAR(shade.presentedOpacity(), 0.6, 1e-6) << "a fade starts from what shows";
    clock.advance(milliseconds(500));
    EXPECT_DOUBLE_EQ(shade.presentedOpacity(), 0.2);
}

class ShelfRootTest : public ::testing::Test {
public:
    ShelfRootTest() { root.resize(200, 466); }

    testing::ManualScheduler clock;
    ScreenshotShelfRoot root { clock };
};

TEST_F(ShelfRootTest, EdgeShadeStandsBesideTheTileWithItsDepth)
{
    struct Case {
        std::string name;
        bool left;
        double distance;
        double opacity;
    };
    const std::vector<Case> cases {
        { "4 points or less stay invisible", false, 4.0, 0.0 },
        { "halfway", false, 18.0, 0.5 },
        { "32 points give full opacity", true, 32.0, 1.0 },
        { "beyond stays full", true, 80.0, 1.0 },
    };
    for (const Case& c : cases) {
        root.setLeft(c.left);
        root.showEdgeShade(QRectF(8, 100, 172, 130), c.distance, 0.0);
        EXPECT_NEAR(root.edgeShade().presentedOpacity(), c.opacity, 1e-9) << c.name;
        EXPECT_EQ(root.edgeShade().geometry(), QRect(c.left ? 0 : 164, 88, 36, 154)) << c.name;
        EXPECT_EQ(root.edgeShade().isFlipped(), !c.left) << c.name;
        EXPECT_TRUE(root.edgeFaded()) << c.name;
    }
    root.showEdgeShade(QRectF(8, 600, 172, 130), 30.0, 0.0);
    EXPECT_DOUBLE_EQ(root.edgeShade().presentedOpacity(), 0.0) << "a tile scrolled out only hides it";
    EXPECT_FALSE(root.edgeFaded());

    root.showEdgeShade(QRectF(8, 100, 172, 130), 32.0, 0.0);
    root.showEdgeShade(QRectF(8, 100, 172, 130), 0.0, 0.3);
    EXPECT_TRUE(root.edgeFaded()) << "an animated hide leaves the fade";
    clock.advance(milliseconds(300));
    EXPECT_DOUBLE_EQ(root.edgeShade().presentedOpacity(), 0.0);
    root.showEdgeShade(QRectF(8, 100, 172, 130), 40.0, 0.4);
    clock.advance(milliseconds(32));
    EXPECT_NEAR(root.edgeShade().presentedOpacity(), 1.0, 1e-6) << "a settling tile flashes the shade";
}

TEST_F(ShelfRootTest, TheMovingStackIsClippedSoftlyAtTheFoldAndFadedAtTheEdge)
{
    QPixmap card(172, 130);
    card.fill(QColor(52, 120, 246));
    ScreenshotShelfStackPicture picture;
    picture.clip = QRectF(0, 0, 200, 426);
    picture.tiles = { { card, QPointF(8, 4), 1.0 }, { card, QPointF(8, 146), 0.5 } };
    root.setStackPicture(picture);
    root.moveFold(200.0); // a bottom corner's bar, halfway through a fold
    const QImage image = root.composedStackPicture();
    EXPECT_EQ(alphaAt(image, 100, 100), 255);
    EXPECT_EQ(alphaAt(image, 100, 210), 0) << "hidden on the bar's side of the boundary";
    EXPECT_GT(alphaAt(image, 100, 189), 0);
    EXPECT_LT(alphaAt(image, 100, 189), 127) << "half opacity tile within the feather";
    EXPECT_EQ(alphaAt(image, 100, 170), 127);
    EXPECT_EQ(root.stackPictureRegion().boundingRect(), QRect(8, 4, 172, 196));
    EXPECT_EQ(root.foldShade().geometry(), QRect(0, 164, 200, 52));

    root.setTop(true);
    root.moveFold(200.0);
    const QImage top = root.composedStackPicture();
    EXPECT_EQ(alphaAt(top, 100, 190), 0) << "a top corner hides above the boundary";
    EXPECT_EQ(alphaAt(top, 100, 240), 127);
    EXPECT_EQ(root.foldShade().geometry(), QRect(0, 184, 200, 52));

    root.showEdgeShade(QRectF(8, 146, 172, 130), 20.0, 0.0);
    const QImage faded = root.composedStackPicture();
    EXPECT_LT(alphaAt(faded, 190, 250), alphaAt(faded, 170, 250)) << "the outer 18 points fade";
    root.clearStackPicture();
    EXPECT_FALSE(root.showsStackPicture());
}

} // namespace
} // namespace quillarbor
