#include "app/screenshot/document/ShotObject.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace quillarbor {
namespace {

ShotObject arrowFrom(QPointF start, QPointF end, double lineWidth, ShotTool tool = ShotTool::arrow)
{
    ShotObject object;
    object.tool = tool;
    object.points = { start, end };
    object.lineWidth = lineWidth;
    return object;
}

TEST(ArrowGeometry, HeadLength)
{
    struct Case {
        double lineWidth;
        double length;
        double head;
    };
    for (Case c : { Case { 4, 300, 21 }, Case { 1, 100, 12 }, Case { 1, 10, 4 }, Case { 20, 10, 4 },
             Case { 0.2, 100, 12 } }) {
        EXPECT_DOUBLE_EQ(arrowFrom({ 0, 0 }, { c.length, 0 }, c.lineWidth).arrowHeadLength(), c.head)
            << "w " << c.lineWidth << " L " << c.length;
    }
}

TEST(ArrowGeometry, HeadsByToolAndStyle)
{
    EXPECT_EQ(arrowFrom({ 0, 0 }, { 100, 0 }, 2).arrowHeadPaths().size(), 1u);
    EXPECT_EQ(arrowFrom({ 0, 0 }, { 100, 0 }, 2, ShotTool::doubleArrow).arrowHeadPaths().size(), 2u);
    EXPECT_TRUE(arrowFrom({ 0, 0 }, { 100, 0 }, 2, ShotTool::line).arrowHeadPaths().empty());
    // 0.4 × 0.5 = 0.2: a head that short is left out.
    EXPECT_TRUE(arrowFrom({ 0, 0 }, { 0.5, 0 }, 2).arrowHeadPaths().empty());

    // A classic head is a closed notched triangle 0.48 h to each side; an absent style is classic.
    ShotObject classic = arrowFrom({ 0, 0 }, { 100, 0 }, 1);
    QRectF head = classic.arrowHeadPaths()[0].boundingRect();
    EXPECT_NEAR(head.left(), 88, 1e-9);
    EXPECT_NEAR(head.right(), 100, 1e-9);
    EXPECT_NEAR(head.height(), 2 * 0.48 * 12, 1e-9);
    ShotObject explicitClassic = classic;
    explicitClassic.arrowStyle = ShotArrowStyle::classic;
    EXPECT_EQ(explicitClassic.arrowBounds(), classic.arrowBounds());
    ShotObject tapered = classic;
    tapered.arrowStyle = ShotArrowStyle::tapered;
    EXPECT_NEAR(tapered.arrowHeadPaths()[0].boundingRect().height(), 2 * 0.58 * 12, 1e-9);
}

TEST(ArrowGeometry, ShaftPullBack)
{
    ShotObject arrow = arrowFrom({ 0, 0 }, { 100, 0 }, 1);
    QRectF shaft = arrow.arrowShaftPath().boundingRect();
    EXPECT_NEAR(shaft.right(), 100 - 12 * 0.72, 1e-9);
    arrow.arrowStyle = ShotArrowStyle::open;
    EXPECT_NEAR(arrow.arrowShaftPath().boundingRect().right(), 100, 1e-9);
    ShotObject line = arrowFrom({ 0, 0 }, { 100, 0 }, 1, ShotTool::line);
    EXPECT_NEAR(line.arrowShaftPath().boundingRect().right(), 100, 1e-9);
    ShotObject both = arrowFrom({ 0, 0 }, { 100, 0 }, 1, ShotTool::doubleArrow);
    EXPECT_NEAR(both.arrowShaftPath().boundingRect().left(), 12 * 0.72, 1e-9);
    // A line strokes at exactly w: its bounds are the segment with w/2 round caps.
    line.lineWidth = 4;
    QRectF bounds = line.arrowBounds();
    EXPECT_NEAR(bounds.left(), -2, 0.05);
    EXPECT_NEAR(bounds.top(), -2, 0.05);
    EXPECT_NEAR(bounds.right(), 102, 0.05);
}

TEST(ArrowGeometry, EmptyPointsRunAcrossTheFrame)
{
    ShotObject object;
    object.tool = ShotTool::arrow;
    object.frame = QRectF(10, 20, 30, 40);
    auto [start, end] = object.arrowEndpoints();
    EXPECT_EQ(start, QPointF(10, 20));
    EXPECT_EQ(end, QPointF(40, 60));
}

TEST(ArrowGeometry, CurvedArrowHandles)
{
    ShotObject curved = arrowFrom({ 0, 0 }, { 100, 0 }, 2, ShotTool::curvedArrow);
    QPointF derived = curved.arrowControlPoint();
    EXPECT_EQ(derived, QPointF(50, -20));
    EXPECT_EQ(curved.arrowHandlePoints().size(), 3u);
    ShotObject moved = curved.setArrowHandle(1, QPointF(200, 0));
    ASSERT_EQ(moved.points.size(), 3u);
    EXPECT_EQ(moved.points[1], derived) << "the control point as it was before the move is kept";
    EXPECT_EQ(moved.points[2], QPointF(200, 0));
    EXPECT_EQ(curved.points.size(), 2u) << "the receiver is unchanged";

    // The end head follows the direction from the control point, not from the start.
    ShotObject bent = curved;
    bent.points = { QPointF(0, 0), QPointF(100, -100), QPointF(100, 0) };
    QRectF head = bent.arrowHeadPaths()[0].boundingRect();
    EXPECT_NEAR(head.center().x(), 100, 1e-6);
    EXPECT_LT(head.top(), 0);
}

TEST(ArrowGeometry, DraggingTheEndOntoTheStartLeavesAOnePointFrame)
{
    ShotObject arrow = arrowFrom({ 30, 40 }, { 100, 0 }, 2);
    ShotObject collapsed = arrow.setArrowHandle(1, QPointF(30, 40));
    EXPECT_EQ(collapsed.frame, QRectF(30, 40, 1, 1));
    ShotObject line = arrowFrom({ 30, 40 }, { 100, 0 }, 2, ShotTool::line).setArrowHandle(0, QPointF(100, 0));
    EXPECT_EQ(line.frame, QRectF(100, 0, 1, 1));
    // Degenerate arrows still have bounds and hit tests.
    EXPECT_TRUE(collapsed.arrowBounds().isValid() || collapsed.arrowBounds().isNull());
    EXPECT_TRUE(collapsed.arrowHitTest(QPointF(30, 40), 4));
}

TEST(ArrowGeometry, HitTest)
{
    ShotObject arrow = arrowFrom({ 0, 0 }, { 100, 0 }, 2);
    EXPECT_TRUE(arrow.arrowHitTest(QPointF(50, 0), 0));
    EXPECT_TRUE(arrow.arrowHitTest(QPointF(50, 4), 4));
    EXPECT_FALSE(arrow.arrowHitTest(QPointF(50, 8), 4));
    EXPECT_TRUE(arrow.arrowHitTest(QPointF(95, 2), 0)) << "inside the head";
    ShotObject tapered = arrow;
    tapered.arrowStyle = ShotArrowStyle::tapered;
    EXPECT_TRUE(tapered.arrowHitTest(QPointF(60, 0), 0));
    EXPECT_FALSE(tapered.arrowHitTest(QPointF(60, 12), 2));
    EXPECT_TRUE(tapered.arrowHitTest(QPointF(60, 4.5), 3));
}

TEST(ArrowGeometry, ShortArrowDrawsNothing)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::red, 1));
        painter.setBrush(Qt::red);
        arrowFrom({ 10, 10 }, { 10.4, 10 }, 4).drawArrow(painter);
    }
    EXPECT_EQ(image.pixel(10, 10), 0u);
    {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::red, 1));
        painter.setBrush(Qt::red);
        arrowFrom({ 2, 10 }, { 18, 10 }, 2).drawArrow(painter);
    }
    EXPECT_NE(image.pixel(8, 10), 0u);
}

} // namespace
} // namespace quillarbor
