#include "app/screenshot/document/DocumentValidation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace quillarbor {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

ScreenshotDocument baseDocument()
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(1000, 600);
    return document;
}

ShotImage imageAt(QRectF frame)
{
    ShotImage image;
    image.frame = frame;
    return image;
}

ShotObject objectWith(std::size_t points, QString text = {})
{
    ShotObject object;
    object.tool = ShotTool::pencil;
    object.frame = QRectF(0, 0, 10, 10);
    object.points.assign(points, QPointF(1, 1));
    object.text = std::move(text);
    return object;
}

TEST(DocumentValidation, LimitsAtAndPastEachEdge)
{
    struct Case {
        const char* name;
        std::function<void(ScreenshotDocument&)> change;
        bool valid;
    };
    const std::vector<Case> cases = {
        { "default", [](ScreenshotDocument&) {}, true },
        { "schema 2", [](ScreenshotDocument& d) { d.schemaVersion = 2; }, false },
        { "zero canvas width", [](ScreenshotDocument& d) { d.canvasSize.setWidth(0); }, false },
        { "NaN padding", [](ScreenshotDocument& d) { d.background.padding = nan; }, false },
        { "100 images", [](ScreenshotDocument& d) { d.images.resize(100, imageAt(QRectF(0, 0, 1, 1))); },
            true },
        { "101 images", [](ScreenshotDocument& d) { d.images.resize(101, imageAt(QRectF(0, 0, 1, 1))); },
            false },
        { "10000 annotations", [](ScreenshotDocument& d) { d.objects.resize(10'000, objectWith(0)); }, true },
        { "10001 annotations", [](ScreenshotDocument& d) { d.objects.resize(10'001, objectWith(0)); },
            false },
        { "8 palette colours",
            [](ScreenshotDocument& d) { d.background.palette = std::vector<ShotColor>(8); }, true },
        { "9 palette colours",
            [](ScreenshotDocument& d) { d.background.palette = std::vector<ShotColor>(9); }, false },
        { "100000 points", [](ScreenshotDocument& d) { d.objects = { objectWith(100'000) }; }, true },
        { "100001 points", [](ScreenshotDocument& d) { d.objects = { objectWith(100'001) }; }, false },
        { "200001 points in all",
            [](ScreenshotDocument& d) {
                d.objects = { objectWith(100'000), objectWith(100'000), objectWith(1) };
            },
            false },
        { "65536 bytes of text",
            [](ScreenshotDocument& d) { d.objects = { objectWith(0, QString(65'536, u'a')) }; }, true },
        { "65537 bytes of text",
            [](ScreenshotDocument& d) {
                d.objects = { objectWith(0, QString(65'535, u'a') + QString(u'é')) };
            },
            false },
        { "16000 x 10000 transparent", [](ScreenshotDocument& d) { d.canvasSize = QSizeF(16'000, 10'000); },
            true },
        { "16000 x 10000 framed",
            [](ScreenshotDocument& d) {
                d.canvasSize = QSizeF(16'000, 10'000);
                d.background.kind = ShotBackground::Kind::solid;
            },
            false },
        { "quarter turns 4", [](ScreenshotDocument& d) { d.quarterTurns = 4; }, true },
        { "quarter turns -4", [](ScreenshotDocument& d) { d.quarterTurns = -4; }, true },
        { "quarter turns 5", [](ScreenshotDocument& d) { d.quarterTurns = 5; }, false },
        { "brightness -1", [](ScreenshotDocument& d) { d.background.imageBrightness = -1; }, true },
        { "brightness -1.01", [](ScreenshotDocument& d) { d.background.imageBrightness = -1.01; }, false },
        { "angle 360", [](ScreenshotDocument& d) { d.background.angle = 360; }, true },
        { "angle -0", [](ScreenshotDocument& d) { d.background.angle = -0.0; }, true },
        { "angle 361", [](ScreenshotDocument& d) { d.background.angle = 361; }, false },
        { "inset 1024", [](ScreenshotDocument& d) { d.background.inset = 1024; }, true },
        { "inset 1025", [](ScreenshotDocument& d) { d.background.inset = 1025; }, false },
        { "outer radius 4097", [](ScreenshotDocument& d) { d.background.outerRadius = 4097; }, false },
        { "border 513", [](ScreenshotDocument& d) { d.background.border = 513; }, false },
        { "aspect 101", [](ScreenshotDocument& d) { d.background.aspect = 101; }, false },
        { "colour above 1", [](ScreenshotDocument& d) { d.background.color.r = 1.0001; }, false },
        { "invalid inset auto colour",
            [](ScreenshotDocument& d) {
                d.background.insetAutoColor = ShotColor { nan, 0, 0, 1 };
            },
            false },
        { "crop 0.5 wide", [](ScreenshotDocument& d) { d.crop = QRectF(0, 0, 0.5, 10); }, false },
        { "crop the whole canvas", [](ScreenshotDocument& d) { d.crop = QRectF(0, 0, 1000, 600); }, true },
        { "crop one point outside", [](ScreenshotDocument& d) { d.crop = QRectF(1, 0, 1000, 600); }, false },
        { "image width -10", [](ScreenshotDocument& d) { d.images = { imageAt(QRectF(20, 0, -10, 5)) }; },
            true },
        { "image width 0", [](ScreenshotDocument& d) { d.images = { imageAt(QRectF(20, 0, 0, 5)) }; },
            false },
        { "line width 0",
            [](ScreenshotDocument& d) {
                d.objects = { objectWith(0) };
                d.objects[0].lineWidth = 0;
            },
            false },
        { "font size 4096",
            [](ScreenshotDocument& d) {
                d.objects = { objectWith(0) };
                d.objects[0].fontSize = 4096;
            },
            true },
        { "opacity 1.5",
            [](ScreenshotDocument& d) {
                d.objects = { objectWith(0) };
                d.objects[0].opacity = 1.5;
            },
            false },
        { "point at infinity",
            [](ScreenshotDocument& d) {
                d.objects = { objectWith(1) };
                d.objects[0].points[0].setY(std::numeric_limits<double>::infinity());
            },
            false },
    };
    for (const Case& testCase : cases) {
        ScreenshotDocument document = baseDocument();
        testCase.change(document);
        EXPECT_EQ(validateDocument(document).has_value(), testCase.valid) << testCase.name;
        if (!testCase.valid) {
            EXPECT_EQ(validateDocument(document).error(), ShotError::invalidDocument) << testCase.name;
        }
    }
}

TEST(DocumentNormalization, SingleImageCanvasShrinksToItAndMovesToOrigin)
{
    ScreenshotDocument document = baseDocument();
    document.images = { imageAt(QRectF(20, 30, 100, 50)) };
    QPointF offset = normalizeDocument(document, {}, true);
    EXPECT_EQ(offset, QPointF(-20, -30));
    EXPECT_EQ(document.canvasSize, QSizeF(100, 50));
    EXPECT_EQ(document.images[0].frame, QRectF(0, 0, 100, 50));
}

TEST(DocumentNormalization, CropGrowsToHoldAChangedStroke)
{
    ScreenshotDocument document = baseDocument();
    document.canvasSize = QSizeF(100, 100);
    document.images = { imageAt(QRectF(0, 0, 100, 100)) };
    document.crop = QRectF(10, 10, 50, 50);
    ShotObject stroke = objectWith(0);
    stroke.frame = QRectF(20, 20, 0, 0);
    stroke.lineWidth = 2;
    stroke.points = { QPointF(20, 20), QPointF(70, 20) };
    document.objects = { stroke };
    QPointF offset = normalizeDocument(document, { stroke.id }, false);
    EXPECT_EQ(offset, QPointF(0, 0));
    // Stroke bounds (19, 19)–(71, 21); the whole-number box with the crop is (10, 10)–(71, 60).
    EXPECT_EQ(*document.crop, QRectF(10, 10, 61, 50));
    EXPECT_EQ(document.canvasSize, QSizeF(100, 100));

    // A stroke beyond the canvas grows the canvas too, and moves everything when it reaches
    // above or left of the origin.
    document.objects[0].points = { QPointF(-10, 20), QPointF(120, 20) };
    offset = normalizeDocument(document, { stroke.id }, false);
    EXPECT_EQ(offset, QPointF(11, 0));
    EXPECT_EQ(document.canvasSize, QSizeF(132, 100));
    EXPECT_EQ(document.images[0].frame, QRectF(11, 0, 100, 100));
    EXPECT_EQ(document.objects[0].points[0], QPointF(1, 20));
}

TEST(DocumentNormalization, ImageMovedOutOfTheCropDropsIt)
{
    ScreenshotDocument document = baseDocument();
    document.canvasSize = QSizeF(200, 200);
    document.images = { imageAt(QRectF(0, 0, 200, 200)) };
    document.crop = QRectF(0, 0, 200, 200);
    document.images[0].frame.translate(50, 0);
    normalizeDocument(document, {}, true);
    EXPECT_FALSE(document.crop.has_value());
    EXPECT_EQ(document.canvasSize, QSizeF(200, 200));
    EXPECT_EQ(document.images[0].frame, QRectF(0, 0, 200, 200));
}

TEST(DocumentNormalization, WithoutImagesTheCanvasOnlyGrows)
{
    ScreenshotDocument document = baseDocument();
    ShotObject box;
    box.frame = QRectF(10, 10, 20, 20);
    document.objects = { box };
    EXPECT_EQ(normalizeDocument(document, { box.id }, false), QPointF(0, 0));
    EXPECT_EQ(document.canvasSize, QSizeF(1000, 600));
}

TEST(DocumentEquality, EveryFieldCounts)
{
    ScreenshotDocument document = baseDocument();
    ScreenshotDocument copy = document;
    EXPECT_EQ(document, copy);
    copy.revision += 1;
    EXPECT_NE(document, copy);
    copy = document;
    copy.createdAt += std::chrono::milliseconds(1);
    EXPECT_NE(document, copy);
    copy = document;
    copy.background.insetAutoColor = ShotColor { 1, 1, 1, 1 };
    EXPECT_NE(document, copy);
    // Rectangles compare standardized, texts by canonical equivalence, numbers as IEEE.
    document.crop = QRectF(10, 10, 5, 5);
    copy = document;
    copy.crop = QRectF(15, 15, -5, -5);
    EXPECT_EQ(document, copy);
    document.title = QStringLiteral("caf\u00e9");
    copy.title = QStringLiteral("cafe\u0301");
    EXPECT_EQ(document, copy);
    copy.background.padding = nan;
    EXPECT_NE(copy, copy);
    ShotObject a;
    ShotObject b = a;
    b.points = { QPointF(0, 1e-13) };
    a.points = { QPointF(0, 0) };
    EXPECT_NE(a, b); // Qt's fuzzy point comparison would call these equal
}

} // namespace
} // namespace quillarbor
