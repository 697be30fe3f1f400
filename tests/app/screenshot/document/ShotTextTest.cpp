#include "app/screenshot/document/ShotText.h"
#include "app/screenshot/document/ShotObject.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

namespace quillarbor {
namespace {

ShotObject textAnnotation(const QString& text, double fontSize, QPointF origin = { 100, 100 })
{
    ShotObject object;
    object.tool = ShotTool::text;
    object.text = text;
    object.fontSize = fontSize;
    object.frame = QRectF(origin, measureShotText(text, fontSize));
    return object;
}

TEST(ShotText, MeasuresInInterWithoutWrapping)
{
    EXPECT_EQ(QFontInfo(shotTextFont(20)).family(), QStringLiteral("Inter"));
    QSizeF empty = measureShotText(QString(), 20);
    QSizeF letter = measureShotText(QStringLiteral("A"), 20);
    QSizeF twoLines = measureShotText(QStringLiteral("A\n"), 20);
    EXPECT_EQ(empty.width(), 17) << "an empty text is a zero-width line";
    EXPECT_EQ(empty.height(), letter.height());
    EXPECT_GT(empty.height(), 13 + 20);
    // A second line adds a line height plus the 0.12 × size spacing.
    EXPECT_NEAR(twoLines.height() - letter.height(), letter.height() - 13 + 20 * 0.12, 1.5);
    QSizeF longLine = measureShotText(QString(400, u'W'), 20);
    EXPECT_EQ(longLine.height(), letter.height());
    EXPECT_GT(longLine.width(), 4000);
    // Whole points, and every line break form counts.
    EXPECT_EQ(letter.width(), std::round(letter.width()));
    EXPECT_EQ(measureShotText(QStringLiteral("a\r\nb"), 20), measureShotText(QStringLiteral("a\nb"), 20));
}

TEST(ShotText, ResizeTextFromCorners)
{
    ShotObject text = textAnnotation(QStringLiteral("Hello"), 20);
    const QRectF old = text.frame;
    double growBy = 40;
    ShotObject grown = text.resizeText(3, QPointF(0, growBy));
    EXPECT_DOUBLE_EQ(grown.fontSize, 20 * (old.height() + growBy - 12) / (old.height() - 12));
    EXPECT_EQ(grown.frame.topLeft(), old.topLeft());
    EXPECT_EQ(grown.frame.size(), measureShotText(QStringLiteral("Hello"), grown.fontSize));

    ShotObject fromTopLeft = text.resizeText(0, QPointF(-30, -20));
    EXPECT_DOUBLE_EQ(fromTopLeft.frame.right(), old.right());
    EXPECT_DOUBLE_EQ(fromTopLeft.frame.bottom(), old.bottom());
    EXPECT_GT(fromTopLeft.fontSize, 20);

    // A mostly horizontal drag is led by the width.
    ShotObject wider = text.resizeText(1, QPointF(old.width(), 1));
    double expectedHeight = 2 * old.width() / (old.width() / old.height());
    EXPECT_NEAR(wider.fontSize, 20 * (expectedHeight - 12) / (old.height() - 12), 1e-9);

    EXPECT_EQ(text.resizeText(3, QPointF(0, -10'000)).fontSize, 1);
    EXPECT_EQ(textAnnotation(QStringLiteral("x"), 4000).resizeText(3, QPointF(0, 100'000)).fontSize, 4096);
}

TEST(ShotText, CounterBadges)
{
    QSizeF digit = counterBadgeSize(QStringLiteral("7"), 20);
    EXPECT_EQ(digit.height(), 34);
    EXPECT_EQ(digit.width(), 34) << "a one-digit counter is a circle";
    QSizeF wide = counterBadgeSize(QStringLiteral("12345"), 20);
    EXPECT_GT(wide.width(), wide.height());

    ShotObject counter;
    counter.tool = ShotTool::counter;
    counter.text = QStringLiteral("3");
    counter.fontSize = 20;
    counter.frame = QRectF(QPointF(50, 50), digit);
    ShotObject grown = counter.resizeCounter(0, QPointF(0, -34));
    EXPECT_DOUBLE_EQ(grown.fontSize, 40);
    EXPECT_EQ(grown.frame.bottomRight(), counter.frame.bottomRight());
    EXPECT_EQ(grown.frame.height(), 68);
    EXPECT_EQ(counter.resizeCounter(3, QPointF(0, -1000)).fontSize, 6);
    EXPECT_EQ(counter.resizeCounter(3, QPointF(0, 100'000)).fontSize, 1024);
}

// The main thread keeps the texts it shaped for the canvas's next paints; renders shape theirs
// afresh on their own threads. Both must measure and draw a text alike, or the canvas would
// show an annotation otherwise than the finished image does; a text seen again (the canvas
// measuring, then drawing it, then painting again) is drawn as the first time.
TEST(ShotText, TheMainThreadMeasuresAndDrawsAsRendersDo)
{
    const std::vector<std::pair<QString, double>> texts {
        { QStringLiteral("Hello"), 20 },
        { QStringLiteral("Two lines\nand a third\r\n"), 14.5 },
        { QString(), 18 },
        { QStringLiteral("Note 7, line 2: A long note on a busy project, written line after line.\nNext"),
            16 },
        { QStringLiteral("Ünïcödé — مرحبا ✓"), 30 },
    };
    const auto draw = [](const QString& text, double fontSize) {
        QImage image(900, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        drawShotText(painter, text, fontSize, QPointF(10.5, 7.25));
        painter.end();
        return image;
    };
    for (const auto& [text, fontSize] : texts) {
        SCOPED_TRACE(text.toStdString());
        QSizeF measuredByRender;
        QImage drawnByRender;
        std::thread([&, text = text, fontSize = fontSize] {
            measuredByRender = measureShotText(text, fontSize);
            drawnByRender = draw(text, fontSize);
        }).join();
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(measureShotText(text, fontSize), measuredByRender) << "pass " << pass;
            EXPECT_EQ(draw(text, fontSize), drawnByRender) << "pass " << pass;
        }
    }
}

// Shaping ahead goes in slices: with no time to spare one text per call, past the
// annotations that draw none, to the end; a budget of seconds shapes them all at once.
// Other threads keep nothing, so there it is done at once.
TEST(ShotText, ShapingAheadGoesInSlicesToTheEnd)
{
    ShotObject arrow;
    arrow.tool = ShotTool::arrow;
    const std::vector<ShotObject> objects { textAnnotation(QStringLiteral("First ahead"), 21), arrow,
        textAnnotation(QStringLiteral("Second\nahead"), 21), arrow, arrow };
    std::vector<std::size_t> steps;
    for (std::size_t next = 0; next < objects.size();) {
        next = shapeShotTextsAhead(objects, next, std::chrono::steady_clock::duration::zero());
        steps.push_back(next);
    }
    EXPECT_EQ(steps, (std::vector<std::size_t> { 2, 5 }));
    EXPECT_EQ(shapeShotTextsAhead(objects, 1, std::chrono::seconds(5)), objects.size());
    EXPECT_EQ(shapeShotTextsAhead(objects, objects.size(), std::chrono::seconds(5)), objects.size());
    std::size_t elsewhere = 0;
    std::thread([&] { elsewhere = shapeShotTextsAhead(objects, 0, std::chrono::seconds(0)); }).join();
    EXPECT_EQ(elsewhere, objects.size());
}

} // namespace
} // namespace quillarbor
