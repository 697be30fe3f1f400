#include "app/screenshot/document/ScreenshotImageAnalysis.h"
#include "app/screenshot/document/ShotText.h"
#include "platform/tesseract/TesseractTextRecognizer.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace quillarbor {
namespace {

struct DrawnLine {
    QString text;
    QRectF box;
};

// Dark text on a light window, as a screenshot shows it; the boxes are where the ink is.
QImage renderLines(const std::vector<QString>& texts, std::vector<DrawnLine>& drawn,
    QSize size = { 900, 320 }, double spacing = 90)
{
    QImage image(size, QImage::Format_RGBA8888_Premultiplied);
    image.fill(QColor(250, 250, 252));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(20, 20, 30));
    const QFont font = shotTextFont(26);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &image);
    double y = 60;
    for (const QString& text : texts) {
        painter.drawText(QPointF(40, y), text);
        QRectF ink = metrics.tightBoundingRect(text);
        drawn.push_back({ text, ink.translated(40, y) });
        y += spacing;
    }
    return image;
}

// Every line read with the text drawn, within 4 pixels of its ink, in the order drawn.
void expectLinesAsDrawn(
    const std::vector<ScreenshotImageAnalysis::RecognizedLine>& lines, const std::vector<DrawnLine>& drawn)
{
    ASSERT_EQ(lines.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const auto& line = lines[i];
        EXPECT_EQ(line.text, drawn[i].text);
        EXPECT_NEAR(line.rect.left(), drawn[i].box.left(), 4) << i;
        EXPECT_NEAR(line.rect.top(), drawn[i].box.top(), 4) << i;
        EXPECT_NEAR(line.rect.right(), drawn[i].box.right(), 4) << i;
        EXPECT_NEAR(line.rect.bottom(), drawn[i].box.bottom(), 4) << i;
    }
}

class TesseractRecognition : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!recognizer.isAvailable()) {
            GTEST_SKIP() << "tesseract or its English data is not installed";
        }
    }

    platform::TesseractTextRecognizer recognizer;
};

TEST_F(TesseractRecognition, FindsTheLinesOfARenderedScreenshot)
{
    std::vector<DrawnLine> drawn;
    const QImage image = renderLines(
        { QStringLiteral("Contact support@example.com for help"),
            QStringLiteral("Token ghp_A1b2C3d4E5f6G7h8K9"), QStringLiteral("The quick brown fox jumps") },
        drawn);
    auto lines = ScreenshotImageAnalysis::recognizeTextLines(image, false, recognizer);
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 3u);
    expectLinesAsDrawn(*lines, drawn);
    auto sensitive = ScreenshotImageAnalysis::recognizeTextLines(image, true, recognizer);
    ASSERT_TRUE(sensitive.has_value());
    EXPECT_EQ(sensitive->size(), 2u);
}

// Lines of code set closely, whose aligned words tempt layout analysis to see columns and
// split each line in two; the image is read in strips in parallel, and every line must come
// back whole, once, in order, where it was drawn.
TEST_F(TesseractRecognition, ReadsCloselySetAlignedLinesOnceInOrder)
{
    std::vector<QString> texts;
    const char* names[] = { "width", "height", "offset", "margin", "radius", "border", "shadow", "spacing" };
    for (int row = 0; row < 8; ++row) {
        texts.push_back(QStringLiteral("let %1 = compute(item, options) // the parsed %1 of the record")
                            .arg(QLatin1StringView(names[row])));
    }
    texts.push_back(QStringLiteral("Contact support@example.com for help"));
    std::vector<DrawnLine> drawn;
    const QImage image = renderLines(texts, drawn, { 1400, 460 }, 40);
    auto lines = ScreenshotImageAnalysis::recognizeTextLines(image, false, recognizer);
    ASSERT_TRUE(lines.has_value());
    expectLinesAsDrawn(*lines, drawn);
}

TEST_F(TesseractRecognition, CancellationStopsTheEngine)
{
    std::vector<DrawnLine> drawn;
    const QImage image = renderLines({ QStringLiteral("Some words to read") }, drawn);
    auto result = ScreenshotImageAnalysis::recognizeTextLines(image, false, recognizer, [] { return true; });
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), platform::TextRecognitionError::cancelled);
}

} // namespace
} // namespace quillarbor
