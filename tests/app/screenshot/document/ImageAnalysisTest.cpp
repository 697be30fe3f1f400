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
