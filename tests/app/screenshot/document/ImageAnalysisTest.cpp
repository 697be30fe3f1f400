#include "app/screenshot/document/ScreenshotImageAnalysis.h"
#include "platform/fake/FakeTextRecognizer.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace ScreenshotImageAnalysis;

TEST(ImageAnalysis, SensitivePatterns)
{
    struct Case {
        const char* text;
        bool sensitive;
    };
    const Case cases[] = {
        { "Write to jane.doe+work@example.co.uk today", true },
        { "user@localhost", false },
        { "server 10.0.0.1 is up", true },
        { "version 999.1.20.300", true },
        { "only 1.2.3 here", false },
        { "key SK-abcdefghijkl", true },
        { "ghp_ABCDEFGHIJKL", true },
        { "gho_abcdefghijk", false }, // 11 characters
        { "Authorization: bearer abc123def456gh", true },
        { "Meeting on 2024-05-17", true }, // looks like a phone number to the pattern
        { "Order 123456789", false },
        { "+1 (555) 123-4567", true },
        { "Nothing to see", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSensitiveText(QString::fromUtf8(c.text)), c.sensitive) << c.text;
    }
}

TEST(ImageAnalysis, LinesMapBackToDocumentPoints)
{
    ScreenshotDocument cropped;
    cropped.canvasSize = QSizeF(2000, 1000);
    cropped.crop = QRectF(100, 50, 800, 600);
    const std::vector<RecognizedLine> lines { { QStringLiteral("mail me: a@b.io"),
        QRectF(10, 20, 200, 30) } };
    std::vector<ShotObject> suggestions = suggestedRedactions(lines, cropped);
    ASSERT_EQ(suggestions.size(), 1u);
    EXPECT_EQ(suggestions[0].frame, QRectF(107, 67, 206, 36));
    EXPECT_EQ(suggestions[0].tool, ShotTool::redact);
    EXPECT_EQ(suggestions[0].color, (ShotColor { 0.95, 0.3, 0.27, 1 }));
    EXPECT_EQ(suggestions[0].text, lines[0].text);

    ScreenshotDocument wide;
    wide.canvasSize = QSizeF(12'000, 3000);
    EXPECT_EQ(suggestedRedactions(lines, wide)[0].frame, QRectF(17, 37, 406, 66));
    EXPECT_EQ(textGuides(lines, wide)[0], QRectF(30, 60, 600, 90));
}

TEST(ImageAnalysis, RecognizerResultsAreFiltered)
{
    platform::FakeTextRecognizer recognizer(
        { { "plain words", 0, 0, 50, 10 }, { "call +44 20 7946 0958", 0, 20, 80, 10 } });
    QImage image(100, 40, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::white);
    auto all = recognizeTextLines(image, false, recognizer);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->size(), 2u);
    auto sensitive = recognizeTextLines(image, true, recognizer);
    ASSERT_EQ(sensitive->size(), 1u);
    EXPECT_EQ((*sensitive)[0].rect, QRectF(0, 20, 80, 10));
    recognizer.setError(platform::TextRecognitionError::failed);
    EXPECT_EQ(recognizeTextLines(image, true, recognizer).error(), platform::TextRecognitionError::failed);
}

} // namespace
} // namespace quillarbor

namespace quillarbor {
namespace {

using namespace ScreenshotImageAnalysis;

ShotObject boxAt(QRectF frame)
{
    ShotObject object;
    object.frame = frame;
    return object;
}

TEST(Alignment, OffsetsByMode)
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(500, 500);
    document.objects = { boxAt({ 10, 10, 50, 20 }), boxAt({ 100, 40, 30, 30 }) };
    const base::Uuid a = document.objects[0].id;
    const base::Uuid b = document.objects[1].id;
    struct Case {
        const char* mode;
        QPointF first;
        QPointF second;
    };
    const Case cases[] = {
        { "left", { 0, 0 }, { -90, 0 } },
        { "right", { 70, 0 }, { 0, 0 } },
        { "center", { 35, 0 }, { -45, 0 } },
        { "middle", { 0, 20 }, { 0, -15 } },
        { "bottom", { 0, 40 }, { 0, 0 } },
        { "sideways", { 0, 0 }, { 0, 0 } },
    };
    for (const Case& c : cases) {
        auto offsets = alignmentOffsets(document, { a, b }, QString::fromUtf8(c.mode));
        EXPECT_EQ(offsets.at(a), c.first) << c.mode;
        EXPECT_EQ(offsets.at(b), c.second) << c.mode;
    }
    document.objects[1].locked = true;
    EXPECT_TRUE(alignmentOffsets(document, { a, b }, QStringLiteral("left")).empty());
}

TEST(Alignment, DistributionMovesImagesAndPoints)
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(500, 500);
    ShotObject stroke = boxAt({ 10, 0, 20, 10 });
    stroke.points = { QPointF(10, 0), QPointF(30, 10) };
    document.objects = { boxAt({ 0, 0, 20, 10 }), stroke };
    ShotImage image;
    image.frame = QRectF(100, 0, 20, 10);
    document.images = { image };
    std::unordered_set<base::Uuid> selection { document.objects[0].id, stroke.id, image.id };
    auto offsets = alignmentOffsets(document, selection, QStringLiteral("horizontal"));
    applyAlignmentOffsets(document, offsets);
    EXPECT_EQ(document.objects[0].frame.x(), 0);
    EXPECT_EQ(document.objects[1].frame.x(), 50);
    EXPECT_EQ(document.objects[1].points[0], QPointF(50, 0));
    EXPECT_EQ(document.images[0].frame.x(), 100);
}

TEST(Tiling, GridOfEqualCells)
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(10, 10);
    tileImageFrames(document);
    EXPECT_EQ(document.canvasSize, QSizeF(10, 10)) << "no images, no change";
    ShotImage one;
    one.frame = QRectF(40, 40, 300, 200);
    document.images = { one };
    document.crop = QRectF(0, 0, 5, 5);
    tileImageFrames(document);
    EXPECT_EQ(document.images[0].frame, QRectF(0, 0, 300, 200));
    EXPECT_EQ(document.canvasSize, QSizeF(300, 200));
    EXPECT_FALSE(document.crop.has_value());
    ShotImage wide;
    wide.frame = QRectF(0, 0, 100, 50);
    ShotImage tall;
    tall.frame = QRectF(0, 0, 60, 80);
    document.images = { wide, tall };
    tileImageFrames(document);
    EXPECT_EQ(document.images[0].frame.topLeft(), QPointF(0, 15));
    EXPECT_EQ(document.images[1].frame.topLeft(), QPointF(144, 0));
    EXPECT_EQ(document.canvasSize, QSizeF(224, 80));
    document.images.assign(5, wide);
    tileImageFrames(document);
    EXPECT_EQ(document.canvasSize, QSizeF(3 * 124 - 24, 2 * 74 - 24));
}

} // namespace
} // namespace quillarbor
