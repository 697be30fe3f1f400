#include "app/screenshot/document/ScreenshotDocument.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using Kind = ShotBackground::Kind;

struct Layout {
    QSizeF output;
    QRectF framed;
    QRectF content;
    double innerRadius;
};

TEST(DocumentGeometry, OutputFramedRectAndContentFrame)
{
    struct Case {
        const char* name;
        std::function<void(ScreenshotDocument&)> change;
        Layout expected;
    };
    auto solid = [](ScreenshotDocument& d) { d.background.kind = Kind::solid; };
    const std::vector<Case> cases = {
        { "transparent", [](ScreenshotDocument&) {},
            { { 1000, 600 }, { 0, 0, 1000, 600 }, { 0, 0, 1000, 600 }, 16 } },
        { "solid", solid, { { 1128, 728 }, { 64, 64, 1000, 600 }, { 64, 64, 1000, 600 }, 16 } },
        { "inset 10",
            [&](ScreenshotDocument& d) {
                solid(d);
                d.background.inset = 10;
            },
            { { 1148, 748 }, { 64, 64, 1020, 620 }, { 74, 74, 1000, 600 }, 6 } },
        { "inset 20",
            [&](ScreenshotDocument& d) {
                solid(d);
                d.background.inset = 20;
            },
            { { 1168, 768 }, { 64, 64, 1040, 640 }, { 84, 84, 1000, 600 }, 0 } },
        { "inset -5 counts as 0",
            [&](ScreenshotDocument& d) {
                solid(d);
                d.background.inset = -5;
            },
            { { 1128, 728 }, { 64, 64, 1000, 600 }, { 64, 64, 1000, 600 }, 16 } },
        { "inset on a transparent backdrop does nothing",
            [](ScreenshotDocument& d) { d.background.inset = 10; },
            { { 1000, 600 }, { 0, 0, 1000, 600 }, { 0, 0, 1000, 600 }, 16 } },
        { "aspect 2 widens",
            [&](ScreenshotDocument& d) {
                solid(d);
                d.background.aspect = 2;
            },
            { { 1456, 728 }, { 228, 64, 1000, 600 }, { 228, 64, 1000, 600 }, 16 } },
        { "aspect 2 aligned left",
            [&](ScreenshotDocument& d) {
                solid(d);
                d.background.aspect = 2;
                d.background.alignmentX = 0;
            },
            { { 1456, 728 }, { 0, 64, 1000, 600 }, { 0, 64, 1000, 600 }, 16 } },
        { "aspect 1 grows taller",
            [&](ScreenshotDocument& d) {
                solid(d);
                d.background.aspect = 1;
            },
            { { 1128, 1128 }, { 64, 264, 1000, 600 }, { 64, 264, 1000, 600 }, 16 } },
        { "crop replaces the canvas size",
            [&](ScreenshotDocument& d) {
                solid(d);
                d.crop = QRectF(300, 200, 200, 100);
            },
            { { 328, 228 }, { 64, 64, 200, 100 }, { 64, 64, 200, 100 }, 16 } },
    };
    for (const Case& testCase : cases) {
        ScreenshotDocument document;
        document.canvasSize = QSizeF(1000, 600);
        testCase.change(document);
        EXPECT_EQ(document.outputSize(), testCase.expected.output) << testCase.name;
        EXPECT_EQ(document.framedRect(), testCase.expected.framed) << testCase.name;
        EXPECT_EQ(document.contentFrame(), testCase.expected.content) << testCase.name;
        EXPECT_EQ(document.background.innerRadius(), testCase.expected.innerRadius) << testCase.name;
    }
}

TEST(DocumentGeometry, AnnotationBounds)
{
    ShotObject pencil;
    pencil.tool = ShotTool::pencil;
    pencil.frame = QRectF(10, 10, 0, 0);
    pencil.points = { QPointF(10, 10), QPointF(50, 30) };
    pencil.lineWidth = 4;
    EXPECT_EQ(pencil.bounds(), QRectF(8, 8, 44, 24));
    ShotObject highlighter = pencil;
    highlighter.tool = ShotTool::highlighter;
    EXPECT_EQ(highlighter.bounds(), QRectF(2, 2, 56, 36));
    ShotObject rectangle;
    rectangle.tool = ShotTool::rectangle;
    rectangle.frame = QRectF(100, 100, -50, -20);
    rectangle.lineWidth = 2;
    EXPECT_EQ(rectangle.bounds(), QRectF(49, 79, 52, 22));
    ShotObject blur = rectangle;
    blur.tool = ShotTool::blur;
    EXPECT_EQ(blur.bounds(), QRectF(50, 80, 50, 20));
}

TEST(BackgroundFill, ApplyingAFillKeepsTheFrame)
{
    ShotBackground framed;
    framed.kind = Kind::mesh;
    framed.padding = 32;
    framed.inset = 8;
    framed.noise = 0.4;
    framed.pattern = ShotBackground::Pattern::grid;
    framed.imagePath = QStringLiteral("/keep.png");

    ShotBackground gradient;
    gradient.kind = Kind::gradient;
    gradient.color = ShotColor { 1, 0, 0, 1 };
    gradient.angle = 45;
    ShotBackground result = framed.applyingFill(gradient);
    EXPECT_EQ(result.kind, Kind::gradient);
    EXPECT_EQ(result.color, gradient.color);
    EXPECT_EQ(result.angle, 45);
    EXPECT_EQ(result.padding, 32);
    EXPECT_EQ(result.inset, 8);
    EXPECT_EQ(result.pattern, ShotBackground::Pattern::grid);
    EXPECT_FALSE(result.noise.has_value()) << "a mesh's noise does not follow to a fill without one";
    EXPECT_EQ(result.imagePath, QStringLiteral("/keep.png"));

    ShotBackground transparent;
    result = framed.applyingFill(transparent);
    EXPECT_EQ(result.padding, 32);
    EXPECT_FALSE(result.pattern.has_value());

    ShotBackground solidWithNoise = framed;
    solidWithNoise.kind = Kind::solid;
    EXPECT_EQ(solidWithNoise.applyingFill(gradient).noise, 0.4);
    ShotBackground picture;
    picture.kind = Kind::image;
    picture.imagePath = QStringLiteral("/new.png");
    EXPECT_EQ(framed.applyingFill(picture).imagePath, QStringLiteral("/new.png"));
}

TEST(BackgroundFill, SameFill)
{
    ShotBackground a;
    a.kind = Kind::gradient;
    ShotBackground b = a;
    b.padding = 10;
    b.noise = 0.3;
    b.pattern = ShotBackground::Pattern::dots;
    EXPECT_TRUE(a.hasSameFill(b));
    b = a;
    b.angle = 135;
    EXPECT_TRUE(a.hasSameFill(b));
    b.angle = 90;
    EXPECT_FALSE(a.hasSameFill(b));
    b = a;
    b.palette = std::vector<ShotColor> {};
    EXPECT_TRUE(a.hasSameFill(b));
    b.gradientStyle = ShotBackground::GradientStyle::radial;
    EXPECT_FALSE(a.hasSameFill(b));

    ShotBackground image1;
    image1.kind = Kind::image;
    image1.imagePath = QStringLiteral("/a.png");
    ShotBackground image2 = image1;
    image2.imagePath = QStringLiteral("/b.png");
    EXPECT_FALSE(image1.hasSameFill(image2));
    image1.kind = image2.kind = Kind::solid;
    EXPECT_TRUE(image1.hasSameFill(image2));
}

} // namespace
} // namespace quillarbor
