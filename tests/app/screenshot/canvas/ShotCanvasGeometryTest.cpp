#include "app/screenshot/canvas/ShotCanvasGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quillarbor {
namespace {

ShotViewport viewportOf(QSizeF bounds, QSizeF document, double backingScale)
{
    ShotViewport viewport;
    viewport.bounds = QRectF(QPointF(), bounds);
    viewport.displayedSize = document;
    viewport.backingScale = backingScale;
    return viewport;
}

TEST(ShotViewport, FitsZoomsAndFallsBackToTheWholeBounds)
{
    struct Case {
        const char* name;
        ShotViewport viewport;
        double scale;
        QRectF documentRect;
    };
    ShotViewport fitted = viewportOf({ 1000, 800 }, { 100, 50 }, 2);
    ShotViewport zoomOne = fitted;
    zoomOne.fit = false;
    ShotViewport zoomThree = viewportOf({ 1000, 800 }, { 100, 50 }, 1);
    zoomThree.fit = false;
    zoomThree.zoom = 3;
    // Insets that leave exactly 120 points of height count for nothing.
    ShotViewport narrow = viewportOf({ 1000, 800 }, { 4000, 4000 }, 1);
    narrow.insets = QMarginsF(0, 600, 0, 80);
    ShotViewport inset = narrow;
    inset.insets = QMarginsF(0, 100, 0, 100);
    ShotViewport huge = viewportOf({ 200, 200 }, { 100000, 100000 }, 1);
    ShotViewport preserved = fitted;
    preserved.preservedFitScale = 0.25;
    const Case cases[] = {
        { "fit at backing scale 2: one unit per device pixel", fitted, 0.5, { 475, 387.5, 50, 25 } },
        { "zoom 1 at backing scale 2", zoomOne, 0.5, { 475, 387.5, 50, 25 } },
        { "zoom 3 at backing scale 1", zoomThree, 3, { 350, 325, 300, 150 } },
        { "insets leaving 120 points fall back to the bounds", narrow, 752.0 / 4000, { 124, 24, 752, 752 } },
        { "insets leaving room are kept out", inset, 552.0 / 4000, { 224, 124, 552, 552 } },
        { "a huge document stops at 0.01", huge, 0.01, { -400, -400, 1000, 1000 } },
        // The origin lands on whole device pixels: 393.75 becomes 394 at backing scale 2.
        { "a growing canvas keeps its fit scale", preserved, 0.25, { 487.5, 394, 25, 12.5 } },
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.viewport.displayScale(), c.scale) << c.name;
        EXPECT_EQ(c.viewport.documentRect(), c.documentRect) << c.name;
    }
}

TEST(ShotViewport, AvoidsATrailingPanelJustEnoughAndNeverPastTheLeadingMargin)
{
    ShotViewport viewport = viewportOf({ 1000, 800 }, { 800, 400 }, 1);
    // The document spans 100...900; a 300-point panel ends the free area at 700.
    EXPECT_DOUBLE_EQ(viewport.targetAvoidanceShift(300), 84); // room: 100 − 16
    EXPECT_DOUBLE_EQ(viewport.targetAvoidanceShift(150), 66); // overlap: 916 − 850
    EXPECT_DOUBLE_EQ(viewport.targetAvoidanceShift(50), 0);
    EXPECT_DOUBLE_EQ(viewport.targetAvoidanceShift(0), 0);
    viewport.userFramed = true;
    EXPECT_DOUBLE_EQ(viewport.targetAvoidanceShift(300), 0);
    viewport.userFramed = false;
    viewport.avoidanceShift = 84;
    EXPECT_DOUBLE_EQ(viewport.documentRect().left(), 16);
}

// A picture the inspector would cover even slid aside as far as it goes is fitted in the room
// beside the panel, so the whole of it shows; one that sliding uncovers keeps its fit.
TEST(ShotViewport, AFitKeepsThePictureOutFromUnderTheTrailingPanel)
{
    // An editor with its bars; the inspector takes 268 points of the right edge.
    const auto editor = [](QSizeF window, QSizeF document) {
        ShotViewport viewport = viewportOf(window, document, 1);
        viewport.insets = QMarginsF(0, 52, 0, 60);
        viewport.obstruction = 268;
        viewport.avoidanceShift = viewport.targetAvoidanceShift(viewport.obstruction);
        return viewport;
    };
    struct Case {
        const char* name;
        ShotViewport viewport;
        bool beside;
        double scale;
        bool clearOfPanel; // the whole picture ends 16 points short of the panel
    };
    const QSizeF pasted(1548, 700); // 800 x 600 and images pasted at x = 824
    ShotViewport zoomed = editor({ 1200, 800 }, pasted);
    zoomed.fit = false;
    ShotViewport framed = editor({ 1200, 800 }, pasted);
    framed.userFramed = true;
    ShotViewport closed = editor({ 1200, 800 }, pasted);
    closed.obstruction = 0;
    const Case cases[] = {
        { "a wide picture", editor({ 1200, 800 }, pasted), true, (1200 - 268 - 48) / 1548.0, true },
        // The window a little wider than the picture: at one point per unit the shift can take
        // it 84 points left, far from the 268 the panel needs.
        { "a window a little wider than the picture", editor({ 1100, 800 }, { 900, 580 }), true,
            (1100 - 268 - 48) / 900.0, true },
        // A small picture slides aside on its own: 400 points wide, centred at 400...800.
        { "a picture the shift uncovers", editor({ 1200, 800 }, { 400, 300 }), false, 1, true },
        { "the inspector closed", closed, false, (1200 - 48) / 1548.0, false },
        { "zoomed by the user", zoomed, false, 1, false },
        { "framed by the user", framed, false, (1200 - 48) / 1548.0, false },
        { "no room beside the panel", editor({ 380, 800 }, pasted), false, (380 - 48) / 1548.0, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.viewport.fitsBesideObstruction(), c.beside) << c.name;
        EXPECT_DOUBLE_EQ(c.viewport.displayScale(), c.scale) << c.name;
        if (c.clearOfPanel) {
            const QRectF shown = c.viewport.documentRect();
            EXPECT_LE(shown.right() + 16, c.viewport.bounds.right() - c.viewport.obstruction + 0.5) << c.name;
            EXPECT_GE(shown.left(), 16 - 0.5) << c.name;
        }
        if (c.beside) {
            EXPECT_DOUBLE_EQ(c.viewport.targetAvoidanceShift(c.viewport.obstruction), 0) << c.name;
        }
    }
}

// Zooming from a fit made beside the panel keeps the point under the pointer where it was.
TEST(ShotViewport, ZoomingFromAFitBesideThePanelKeepsThePointStill)
{
    ShotViewport viewport = viewportOf({ 1200, 800 }, { 1548, 700 }, 1);
    viewport.obstruction = 268;
    ASSERT_TRUE(viewport.fitsBesideObstruction());
    const QPointF anchor(500, 400);
    const QRectF before = viewport.centeredDocumentRect();
    const QPointF unit = (anchor - before.topLeft()) / viewport.displayScale();
    viewport.pan = viewport.panZoomedAbout(anchor, 1.5);
    viewport.fit = false;
    viewport.zoom = 1.5;
    const QPointF shown = viewport.centeredDocumentRect().topLeft() + unit * viewport.displayScale();
    EXPECT_NEAR(shown.x(), anchor.x(), 1e-9);
    EXPECT_NEAR(shown.y(), anchor.y(), 1e-9);
}

TEST(ShotViewport, ZoomingAboutAPointKeepsThatPointStill)
{
    ShotViewport viewport = viewportOf({ 1000, 800 }, { 400, 300 }, 1);
    viewport.fit = false;
    viewport.pan = QPointF(30, -20);
    const QPointF anchor(700, 250);
    const QRectF before = viewport.centeredDocumentRect();
    const QPointF unit = (anchor - before.topLeft()) / viewport.displayScale();
    viewport.pan = viewport.panZoomedAbout(anchor, 2.5);
    viewport.zoom = 2.5;
    const QRectF after = viewport.centeredDocumentRect();
    const QPointF shown = after.topLeft() + unit * viewport.displayScale();
    EXPECT_NEAR(shown.x(), anchor.x(), 1e-9);
    EXPECT_NEAR(shown.y(), anchor.y(), 1e-9);
}

TEST(ShotCanvasGeometry, ShiftConstrainsEachToolFamily)
{
    const QPointF start(100, 100);
    struct Case {
        ShotTool tool;
        QPointF point;
        QPointF expected;
    };
    const double r = std::hypot(10.0, 9.0) / std::sqrt(2.0);
    const Case cases[] = {
        { ShotTool::rectangle, { 130, 90 }, { 130, 70 } },
        { ShotTool::redact, { 100, 140 }, { 140, 140 } }, // a zero component counts as positive
        { ShotTool::line, { 110, 109 }, { 100 + r, 100 + r } },
        { ShotTool::arrow, { 150, 103 }, { 100 + std::hypot(50.0, 3.0), 100 } },
        { ShotTool::pencil, { 130, 110 }, { 130, 100 } },
        { ShotTool::select, { 104, 130 }, { 100, 130 } },
    };
    for (const Case& c : cases) {
        const QPointF result = constrainedDragPoint(c.point, start, c.tool);
        EXPECT_NEAR(result.x(), c.expected.x(), 1e-9) << title(c.tool);
        EXPECT_NEAR(result.y(), c.expected.y(), 1e-9) << title(c.tool);
    }
}

TEST(ShotCanvasGeometry, CornerResizesKeepTheOppositeCornerAndTheMinimum)
{
    struct Case {
        const char* name;
        QRectF frame;
        int corner;
        QPointF offset;
        bool keepsAspect;
        QRectF expected;
    };
    const Case cases[] = {
        { "shape squeezed past its minimum", { 0, 0, 50, 40 }, 0, { 60, 0 }, false, { 40, 0, 10, 40 } },
        { "image keeps its proportions", { 0, 0, 200, 100 }, 3, { 50, 10 }, true, { 0, 0, 250, 125 } },
        { "image with Shift resizes freely", { 0, 0, 200, 100 }, 3, { 50, 10 }, false, { 0, 0, 250, 110 } },
        { "top left, proportions", { 0, 0, 100, 100 }, 0, { 30, -5 }, true, { 30, 30, 70, 70 } },
        { "top left, free", { 0, 0, 100, 100 }, 0, { 30, -5 }, false, { 30, -5, 70, 105 } },
        { "height leads when it moved more", { 0, 0, 200, 100 }, 3, { 10, 50 }, true, { 0, 0, 300, 150 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resizedFrame(c.frame, c.corner, c.offset, c.keepsAspect), c.expected) << c.name;
    }
    ShotObject stroke;
    stroke.tool = ShotTool::pencil;
    stroke.frame = QRectF(10, 10, 100, 50);
    stroke.points = { { 10, 10 }, { 110, 60 } };
    const ShotObject resized = resizedObject(stroke, 3, { 100, 50 });
    EXPECT_EQ(resized.frame, QRectF(10, 10, 200, 100));
    EXPECT_EQ(resized.points.back(), QPointF(210, 110));
}

TEST(ShotCanvasGeometry, DocumentPointsFollowTheCropAndTheFrame)
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(800, 600);
    document.crop = QRectF(50, 40, 300, 200);
    document.background.kind = ShotBackground::Kind::solid;
    document.background.padding = 30;
    const QPointF frame = document.contentFrame().topLeft();
    EXPECT_EQ(documentPointForOutputPoint(document, false, QPointF()), QPointF(50, 40) - frame);
    EXPECT_EQ(documentPointForOutputPoint(document, false, frame), QPointF(50, 40));
    EXPECT_EQ(outputPointForDocumentPoint(document, false, QPointF(50, 40)), frame);
    // While a crop is chosen the whole canvas shows at the origin.
    EXPECT_EQ(documentPointForOutputPoint(document, true, QPointF(12, 34)), QPointF(12, 34));
    EXPECT_EQ(displayedDocumentSize(document, true, false), QSizeF(800, 600));
    document.quarterTurns = 1;
    EXPECT_EQ(displayedDocumentSize(document, false, true), document.outputSize().transposed());
    EXPECT_EQ(displayedDocumentSize(document, false, false), document.outputSize());
}

} // namespace
} // namespace quillarbor
