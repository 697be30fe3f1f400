#include "app/quickpanel/preview/QuickPanelPreviewGeometry.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

TEST(QuickPanelPreviewGeometryTest, ThePointerStaysInsideTheBody)
{
    const QRectF rect(0, 0, 640, 440);
    const std::pair<double, double> cases[]
        = { { 0, 24 }, { 320, 320 }, { 5000, 616 }, { 24, 24 }, { 616, 616 } };
    for (const auto& [pointerX, tip] : cases) {
        SCOPED_TRACE(pointerX);
        EXPECT_DOUBLE_EQ(quickPanelPreviewPointerTipX(rect, pointerX), tip);
        const QPainterPath path = quickPanelPreviewBubblePath(rect, pointerX);
        EXPECT_TRUE(path.contains(QPointF(tip, 439)));
        EXPECT_FALSE(path.contains(QPointF(tip + 11, 435)));
        EXPECT_TRUE(path.contains(QPointF(320, 200)));
        EXPECT_FALSE(path.contains(QPointF(1, 1)));
    }
    // A body narrower than 48 points: the right bound wins.
    EXPECT_DOUBLE_EQ(quickPanelPreviewPointerTipX(QRectF(0, 0, 40, 100), 20), 16);
}

TEST(QuickPanelPreviewGeometryTest, PanelFramesFollowTheAnchorWithinTheScreen)
{
    const QRectF screen(0, 0, 1440, 900);
    const QRectF quickPanel(0, 0, 1440, 300);
    struct Case {
        const char* name;
        QRectF visible;
        QRectF parent;
        std::optional<QRectF> anchor;
        QRectF frame;
        double pointerX;
    };
    const Case cases[] = {
        { "centred card", screen, quickPanel, QRectF(670, 40, 100, 200), QRectF(400, 308, 640, 440), 320 },
        { "card at the left edge", screen, quickPanel, QRectF(0, 40, 20, 200), QRectF(14, 308, 640, 440),
            26 },
        { "card at the right edge", screen, quickPanel, QRectF(1420, 40, 20, 200), QRectF(786, 308, 640, 440),
            614 },
        { "no anchor: the Quick Panel's middle", screen, quickPanel, std::nullopt, QRectF(400, 308, 640, 440),
            320 },
        { "little room above still gets 180 points", screen, QRectF(0, 0, 1440, 800),
            QRectF(670, 40, 100, 200), QRectF(400, 808, 640, 180), 320 },
        { "narrow screen", QRectF(0, 0, 320, 900), QRectF(0, 0, 320, 300), QRectF(150, 40, 20, 200),
            QRectF(14, 308, 300, 440), 146 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PreviewPanelPlacement placement = previewPanelFrame(c.visible, c.parent, c.anchor);
        EXPECT_EQ(placement.frame, c.frame);
        EXPECT_DOUBLE_EQ(placement.pointerX, c.pointerX);
    }
    // Without any screen the parent's frame is the visible frame.
    EXPECT_EQ(previewPanelFrame(std::nullopt, quickPanel, std::nullopt).frame, QRectF(400, 308, 640, 180));
}

TEST(QuickPanelPreviewGeometryTest, ZoomKeysMatchTheirExactModifiers)
{
    struct Case {
        const char* name;
        ZoomKey key;
        std::optional<ImageZoomCommand> expected;
    };
    const Case cases[] = {
        { "Ctrl+=", { true, false, false, false, QStringLiteral("=") }, ImageZoomCommand::zoomIn },
        { "Ctrl++", { true, false, false, false, QStringLiteral("+") }, ImageZoomCommand::zoomIn },
        { "Ctrl+Shift++", { true, false, true, false, QStringLiteral("+") }, ImageZoomCommand::zoomIn },
        { "Ctrl+-", { true, false, false, false, QStringLiteral("-") }, ImageZoomCommand::zoomOut },
        { "Ctrl+0", { true, false, false, false, QStringLiteral("0") }, ImageZoomCommand::fit },
        { "Ctrl+Alt+0", { true, true, false, false, QStringLiteral("0") }, ImageZoomCommand::actualSize },
        { "Ctrl+Meta+0", { true, false, false, true, QStringLiteral("0") }, std::nullopt },
        { "Ctrl+Shift+0", { true, false, true, false, QStringLiteral("0") }, std::nullopt },
        { "plain 0", { false, false, false, false, QStringLiteral("0") }, std::nullopt },
        { "Ctrl+1", { true, false, false, false, QStringLiteral("1") }, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zoomCommandForKey(c.key), c.expected);
    }
}

} // namespace
} // namespace quillarbor
