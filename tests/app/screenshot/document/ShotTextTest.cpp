#include "app/screenshot/document/ShotText.h"
#include "app/screenshot/document/ShotObject.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <cmath>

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

} // namespace
} // namespace quillarbor
