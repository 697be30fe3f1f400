#define ZX_USE_UTF8 1
#include "app/text/TextRecognitionRequests.h"
#include "app/text/TextRectangles.h"
#include "platform/tesseract/TextModuleLoader.h"

#include <QFont>
#include <QPainter>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <gtest/gtest.h>

namespace quillarbor::testing {
namespace {

constexpr QSize pictureSize(900, 360);

// Two lines of dark text on a light window and a QR code to their right, as a screenshot
// shows them. Boxes in the picture's pixels, origin at the top left.
struct Picture {
    QImage image;
    std::vector<QRectF> lineBoxes;
    QRectF codeBox;
};

Picture drawPicture(const std::vector<QString>& lines, const std::string& payload)
{
    Picture picture { QImage(pictureSize, QImage::Format_RGB32), {}, {} };
    picture.image.fill(QColor(250, 250, 252));
    QPainter painter(&picture.image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(20, 20, 30));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(28);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &picture.image);
    double baseline = 80;
    for (const QString& line : lines) {
        painter.drawText(QPointF(40, baseline), line);
        picture.lineBoxes.push_back(metrics.tightBoundingRect(line).translated(40, baseline));
        baseline += 90;
    }
    const ZXing::BitMatrix matrix
        = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(0).encode(payload, 0, 0);
    constexpr int module = 6;
    const QPointF origin(640, 60);
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x) {
            if (matrix.get(x, y)) {
                painter.fillRect(
                    QRectF(origin.x() + x * module, origin.y() + y * module, module, module), Qt::black);
            }
        }
    }
    picture.codeBox = QRectF(origin, QSizeF(matrix.width() * module, matrix.height() * module));
    return picture;
}

QRectF normalized(const QRectF& box)
{
    return QRectF(box.x() / pictureSize.width(), 1 - box.bottom() / pictureSize.height(),
        box.width() / pictureSize.width(), box.height() / pictureSize.height());
}

void expectNear(const QRectF& found, const QRectF& drawn, double pixels)
{
    const double dx = pixels / pictureSize.width();
    const double dy = pixels / pictureSize.height();
    const QRectF expected = normalized(drawn);
    EXPECT_NEAR(found.left(), expected.left(), dx);
    EXPECT_NEAR(found.right(), expected.right(), dx);
    EXPECT_NEAR(found.top(), expected.top(), dy);
    EXPECT_NEAR(found.bottom(), expected.bottom(), dy);
}

class TextEngines : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextModelPreparation::resetForTesting();
        if (!recognizer.isAvailable()) {
            GTEST_SKIP() << "the text module loaded, but tesseract has no English data here";
        }
    }
    void TearDown() override { TextModelPreparation::resetForTesting(); }

    platform::OnDemandTextRecognizer recognizer;
    platform::OnDemandBarcodeReader barcodes;
};

TEST_F(TextEngines, ReadLinesInOrderThenTheCodeWithTheirBoxes)
{
    const std::vector<QString> lines { QStringLiteral("Quarterly report for Lisbon"),
        QStringLiteral("Shipping closes on Friday") };
    const Picture picture = drawPicture(lines, "https://example.com/orders/42");
    TextRecognitionRequests requests(TextRecognitionEngines { &recognizer, &barcodes });
    const TextRecognitionOutcome outcome = requests.perform(picture.image);
    ASSERT_TRUE(outcome.has_value()) << outcome.error().toStdString();
    EXPECT_EQ(outcome->text,
        QStringLiteral(
            "Quarterly report for Lisbon\nShipping closes on Friday\nhttps://example.com/orders/42"));
    ASSERT_EQ(outcome->lines.size(), 3u);
    expectNear(outcome->lines[0], picture.lineBoxes[0], 6);
    expectNear(outcome->lines[1], picture.lineBoxes[1], 6);
    expectNear(outcome->lines[2], picture.codeBox, 3);
    EXPECT_GT(outcome->lines[0].y(), outcome->lines[1].y()) << "the first line is the higher one";
    EXPECT_TRUE(TextRecognitionSession::isModelReady());
    EXPECT_TRUE(preparedModelMarker(recognizer).starts_with("tesseract 5"));
}

TEST_F(TextEngines, ACodeSayingWhatALineSaysIsListedOnce)
{
    const std::vector<QString> lines { QStringLiteral("Quarterly report for Lisbon"),
        QStringLiteral("Shipping closes on Friday") };
    const Picture picture = drawPicture(lines, "Shipping closes on Friday");
    TextRecognitionRequests requests(TextRecognitionEngines { &recognizer, &barcodes });
    const TextRecognitionOutcome outcome = requests.perform(picture.image);
    ASSERT_TRUE(outcome.has_value()) << outcome.error().toStdString();
    EXPECT_EQ(outcome->text, QStringLiteral("Quarterly report for Lisbon\nShipping closes on Friday"));
    EXPECT_EQ(outcome->lines.size(), 2u);
}

TEST_F(TextEngines, DetectionFindsTheLinesAndGroupingMakesThemBlocks)
{
    const Picture picture = drawPicture(
        { QStringLiteral("Quarterly report for Lisbon"), QStringLiteral("Shipping closes on Friday") },
        "code");
    const std::vector<QRectF> boxes = detectTextRectangles(picture.image, recognizer);
    // Each drawn line is found (the code may be taken for text as well).
    for (const QRectF& drawn : picture.lineBoxes) {
        const QRectF expected = normalized(drawn);
        const bool found = std::ranges::any_of(boxes, [&](const QRectF& box) {
            return box.intersects(expected) && std::abs(box.center().y() - expected.center().y()) < 0.03;
        });
        EXPECT_TRUE(found) << drawn.y();
    }
    // 90 pixels apart, the lines are separate blocks.
    std::vector<QRectF> lineBoxes;
    std::ranges::copy_if(
        boxes, std::back_inserter(lineBoxes), [](const QRectF& box) { return box.left() < 0.5; });
    EXPECT_EQ(groupTextRectangles(lineBoxes).size(), 2u);
}

} // namespace
} // namespace quillarbor::testing
