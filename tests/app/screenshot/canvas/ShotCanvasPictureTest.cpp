#include "app/screenshot/canvas/EditorBackgroundColor.h"
#include "app/screenshot/document/ScreenshotOutput.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/document/ShotObjectPainter.h"
#include "app/ui/AppAppearance.h"
#include "tests/app/screenshot/canvas/CanvasFixture.h"

#include <QDir>
#include <QPaintEvent>
#include <QPainter>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace quillarbor::testing {
namespace {

// The canvas's pictures in both appearances: a selected arrow's handles beside a selected
// shape's outline, the crop overlay, and text typed in place. With QUILLARBOR_CANVAS_PICTURES
// naming a folder, each is also saved there to be looked at.
class ShotCanvasPicture : public CanvasFixture {
protected:
    void TearDown() override { applyAppAppearance("light"); }

    QImage take(const char* name)
    {
        QCoreApplication::processEvents();
        const QImage picture = view->grab().toImage();
        if (const char* folder = std::getenv("QUILLARBOR_CANVAS_PICTURES")) {
            picture.save(
                QDir(QString::fromUtf8(folder)).filePath(QString::fromUtf8(name) + QStringLiteral(".png")));
        }
        return picture;
    }
};

TEST_F(ShotCanvasPicture, HandlesCropAndInlineTextInLightAndDark)
{
    ScreenshotDocument document = plainDocument(1);
    ShotObject arrow;
    arrow.tool = ShotTool::curvedArrow;
    arrow.frame = QRectF(150, 120, 180, 100);
    arrow.points = { { 150, 220 }, { 330, 120 } };
    arrow.lineWidth = 6;
    document.objects.push_back(arrow);
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        open(document);
        view->show();
        state->setZoom(2);
        state->setSelectedIDs({ object(0).id, object(1).id });
        const QImage handles = take((std::string("canvas-handles-") + appearance).c_str());
        const bool dark = std::string_view(appearance) == "dark";
        EXPECT_EQ(handles.pixelColor(2, 2).rgb(), editorBackgroundColor(dark).rgb()) << appearance;

        state->selectTool(ShotTool::crop);
        state->setCropDraft(QRectF(40, 30, 250, 180));
        const QImage crop = take((std::string("canvas-crop-") + appearance).c_str());
        // Outside the crop the canvas is dimmed, inside it is not.
        const QPointF outside = view->viewPoint({ 10, 10 });
        const QPointF inside = view->viewPoint({ 200, 150 });
        EXPECT_LT(
            crop.pixelColor(outside.toPoint()).lightness(), crop.pixelColor(inside.toPoint()).lightness());
        state->setTool(ShotTool::select);

        state->selectTool(ShotTool::text);
        mouse(QEvent::MouseButtonPress, { 60, 150 });
        mouse(QEvent::MouseButtonRelease, { 60, 150 });
        ASSERT_TRUE(view->inlineText());
        view->inlineText()->insertPlainText(QStringLiteral("Typed in place"));
        take((std::string("canvas-inline-") + appearance).c_str());
        view->finishInlineEditing();
        EXPECT_EQ(state->document().objects.back().text, QStringLiteral("Typed in place"));
    }
}

// Notes the area of the last paint the view got.
class PaintArea final : public QObject {
public:
    QRegion last;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            last = static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

// The largest difference of one colour channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({ largest, std::abs(qRed(left[x]) - qRed(right[x])),
                std::abs(qGreen(left[x]) - qGreen(right[x])), std::abs(qBlue(left[x]) - qBlue(right[x])),
                std::abs(qAlpha(left[x]) - qAlpha(right[x])) });
        }
    }
    return largest;
}

// A gradient frame with a shadow, and annotations of every kind packed round the one that
// moves: text whose ink runs past its frame, a highlighter blending over it, a badge, a
// freehand stroke, arrows above and below it.
ScreenshotDocument crowdedDocument(bool withBlur)
{
    ScreenshotDocument document = plainDocument(0);
    document.background.kind = ShotBackground::Kind::gradient;
    document.background.color = ShotColor::fromHex(0xFFCE70);
    document.background.secondary = ShotColor::fromHex(0xEB548E);
    const auto add
        = [&document](ShotTool tool, QRectF frame, std::vector<QPointF> points = {}) -> ShotObject& {
        ShotObject object;
        object.tool = tool;
        object.frame = frame;
        object.points = std::move(points);
        object.lineWidth = 5;
        object.color = ShotColor { 0.1, 0.3, 0.9, 1 };
        document.objects.push_back(object);
        return document.objects.back();
    };
    add(ShotTool::rectangle, QRectF(40, 40, 120, 80)).filled = true;
    add(ShotTool::arrow, QRectF(60, 150, 150, 60), { { 60, 150 }, { 210, 210 } });
    ShotObject& note = add(ShotTool::text, QRectF(150, 60, 20, 10));
    note.text = QStringLiteral("Wider than its frame");
    note.fontSize = 18;
    add(ShotTool::highlighter, QRectF(30, 130, 200, 4), { { 30, 130 }, { 230, 134 } });
    ShotObject& badge = add(ShotTool::counter, QRectF(200, 150, 30, 30));
    badge.text = QStringLiteral("7");
    badge.fontSize = 16;
    std::vector<QPointF> stroke;
    for (int i = 0; i < 20; ++i) {
        stroke.emplace_back(240 + i * 6, 60 + (i % 4) * 9);
    }
    add(ShotTool::pencil, QRectF(240, 60, 114, 27), stroke);
    add(ShotTool::curvedArrow, QRectF(100, 200, 160, 70), { { 100, 270 }, { 260, 200 } });
    add(ShotTool::ellipse, QRectF(280, 180, 90, 70));
    if (withBlur) {
        add(ShotTool::blur, QRectF(250, 20, 120, 120));
    }
    return document;
}

// A drag step repaints only the area its moving parts covered before and after it; what that
// leaves on screen must be what a repaint of the whole view shows, whatever overlaps the area.
TEST_F(ShotCanvasPicture, ADragStepRepaintsItsAreaToTheWholeViewsPicture)
{
    struct Case {
        const char* name;
        bool withBlur;
        double zoom;
        ShotTool tool;
        std::vector<std::size_t> selected; // by index
        QPointF press;
        std::vector<QPointF> steps;
    };
    const Case cases[] = {
        { "arrow moved, drawn live", false, 1, ShotTool::select, { 1 }, { 135, 180 },
            { { 140, 183 }, { 152, 176 }, { 171, 160 }, { 190, 120 } } },
        { "arrow moved at a fractional scale", false, 0.7, ShotTool::select, { 1 }, { 135, 180 },
            { { 138, 181 }, { 147, 171 }, { 163, 150 } } },
        { "arrow and text moved over one render under a blur", true, 0.5, ShotTool::select, { 1, 2 },
            { 135, 180 }, { { 139, 184 }, { 150, 170 }, { 180, 120 }, { 260, 90 } } },
        { "rectangle resized from a corner", false, 1, ShotTool::select, { 0 }, { 160, 120 },
            { { 163, 124 }, { 190, 150 }, { 230, 170 } } },
        { "arrow end dragged by its handle", false, 1, ShotTool::select, { 1 }, { 210, 210 },
            { { 214, 212 }, { 240, 180 }, { 280, 140 } } },
        { "freehand stroke drawn", false, 1, ShotTool::pencil, {}, { 120, 100 },
            { { 124, 104 }, { 140, 110 }, { 170, 140 }, { 200, 150 } } },
    };
    PaintArea painted;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(crowdedDocument(c.withBlur));
        view->installEventFilter(&painted);
        view->show();
        QCoreApplication::processEvents(); // exposed, so it paints
        state->setZoom(c.zoom);
        state->scheduleRender();
        settle();
        state->selectTool(c.tool);
        ShotSelection selection;
        for (std::size_t index : c.selected) {
            selection.insert(object(index).id);
        }
        state->setSelectedIDs(selection);
        const auto paintRequested = [this] {
            // Renders and scaled copies come back before the step, as between frames.
            do {
                worker.runAll();
            } while (mainThread.runPending() > 0);
            QCoreApplication::processEvents();
        };
        const auto wholePicture = [this] {
            QImage picture(view->size(), QImage::Format_ARGB32_Premultiplied);
            view->render(&picture);
            return picture;
        };
        mouse(QEvent::MouseButtonPress, c.press);
        paintRequested();
        QImage shown = wholePicture();
        for (std::size_t step = 0; step < c.steps.size(); ++step) {
            SCOPED_TRACE(step);
            painted.last = QRegion();
            mouse(QEvent::MouseMove, c.steps[step]);
            paintRequested();
            const QRegion area = painted.last;
            ASSERT_FALSE(area.isEmpty());
            if (step > 0) {
                EXPECT_FALSE(QRegion(view->rect()).subtracted(area).isEmpty())
                    << "a later step repaints only what moved";
            }
            const QImage before = shown;
            view->render(&shown, area.boundingRect().topLeft(), area);
            const QImage whole = wholePicture();
            EXPECT_NE(whole, before) << "the step moved something";
            // Where a path's antialiased edge crosses the top of the repainted rows at a
            // fractional scale, its coverage may round one level differently; anything left
            // out or misplaced differs by far more.
            EXPECT_LE(largestDifference(shown, whole), 1);
            shown = whole;
        }
        if (const char* folder = std::getenv("QUILLARBOR_CANVAS_PICTURES")) {
            shown.save(QDir(QString::fromUtf8(folder))
                           .filePath(QStringLiteral("canvas-drag-step-%1.png").arg(&c - cases)));
        }
        mouse(QEvent::MouseButtonRelease, c.steps.back());
        view->removeEventFilter(&painted);
    }
}

// What the canvas paints on a device of `ratio` device pixels per view point, in device pixels.
QImage paintedAt(ShotCanvasView& view, double ratio)
{
    QImage picture((QSizeF(view.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    view.render(&picture);
    picture.setDevicePixelRatio(1);
    return picture.convertToFormat(QImage::Format_ARGB32);
}

// The box of the pixels that stand out from the background by more than anti-aliasing does.
QRect inkBox(const QImage& picture, QRgb background)
{
    QRect box;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (std::max({ std::abs(qRed(line[x]) - qRed(background)),
                    std::abs(qGreen(line[x]) - qGreen(background)),
                    std::abs(qBlue(line[x]) - qBlue(background)) })
                > 96) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Text typed in place and committed is drawn by the canvas as the export renders it: the
// same glyphs at the same size in the same place, whatever the zoom and the screen's scale.
TEST_F(ShotCanvasPicture, CommittedTextLooksAsTheRendererDrawsIt)
{
    struct Case {
        double zoom;
        double ratio;
    };
    for (const Case& at : { Case { 1, 1 }, Case { 1, 2 }, Case { 2, 1 }, Case { 1.5, 2 } }) {
        SCOPED_TRACE(::testing::Message() << "zoom " << at.zoom << ", device ratio " << at.ratio);
        // A dark frame of no width: the output is the canvas, pixel for pixel, and the white
        // text of a filled annotation shows wherever it runs past its plate.
        ScreenshotDocument plain = plainDocument(0);
        plain.background.kind = ShotBackground::Kind::solid;
        plain.background.color = ShotColor { 0.1, 0.1, 0.1, 1 };
        plain.background.padding = 0;
        plain.background.radius = 0;
        plain.background.outerRadius = 0;
        plain.background.shadow = 0;
        open(plain);
        view->show();
        state->setZoom(at.zoom);
        view->syncViewport();
        state->selectTool(ShotTool::text);
        mouse(QEvent::MouseButtonPress, { 40, 120 });
        mouse(QEvent::MouseButtonRelease, { 40, 120 });
        ASSERT_TRUE(view->inlineText());
        view->inlineText()->insertPlainText(QStringLiteral("Check this"));
        view->finishInlineEditing();
        ASSERT_EQ(state->document().objects.size(), 1U);
        state->setSelectedIDs({});
        const ScreenshotDocument& document = state->document();
        const ShotObject& text = document.objects.front();

        // The renderer's own drawing at the scale of the canvas's pixels, on its own kind of
        // bitmap; at scale 1 that is the exported image itself.
        const double scale = at.zoom * at.ratio;
        auto context
            = makeRenderContext(document.canvasSize.width() * scale, document.canvasSize.height() * scale);
        ASSERT_TRUE(context);
        const QRgb background = qRgb(0x1A, 0x1A, 0x1A);
        QImage expected = *context;
        expected.fill(background);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            drawShotObject(text, painter, QRectF(QPointF(), document.canvasSize));
        }
        expected = expected.convertToFormat(QImage::Format_ARGB32);
        if (scale == 1) {
            auto exported = renderOutputImage(document, document.canvasSize.width(), nullptr);
            ASSERT_TRUE(exported);
            EXPECT_LE(largestDifference(exported->convertToFormat(QImage::Format_ARGB32), expected), 2);
        }
        const QImage painted = paintedAt(*view, at.ratio);
        const QPointF corner = view->documentRect().topLeft() * at.ratio;
        ASSERT_EQ(corner, corner.toPoint()) << "the document lies on whole device pixels";
        const QImage canvas = painted.copy(QRect(corner.toPoint(), expected.size()));
        if (const char* folder = std::getenv("QUILLARBOR_CANVAS_PICTURES")) {
            const QString name = QStringLiteral("canvas-text-%1x-zoom%2").arg(at.ratio).arg(at.zoom);
            canvas.save(QDir(QString::fromUtf8(folder)).filePath(name + QStringLiteral(".png")));
            expected.save(QDir(QString::fromUtf8(folder)).filePath(name + QStringLiteral("-rendered.png")));
        }

        // The annotation's ink (its plate and text) lies inside its frame, and where the
        // renderer puts it.
        const QRect frame = QRectF(text.frame.topLeft() * scale, text.frame.size() * scale).toAlignedRect();
        const QRect ink = inkBox(canvas, background);
        const QRect renderedInk = inkBox(expected, background);
        ASSERT_FALSE(renderedInk.isEmpty());
        EXPECT_TRUE(frame.contains(ink))
            << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " frame "
            << frame.width() << "x" << frame.height();
        EXPECT_LE(std::abs(ink.left() - renderedInk.left()), 1);
        EXPECT_LE(std::abs(ink.right() - renderedInk.right()), 1);
        EXPECT_LE(std::abs(ink.top() - renderedInk.top()), 1);
        EXPECT_LE(std::abs(ink.bottom() - renderedInk.bottom()), 1);
        // Pixel for pixel, up to anti-aliasing at the glyphs' edges.
        EXPECT_LE(largestDifference(canvas, expected), 48);
    }
}

// The export laid over the editor's colour, as the canvas shows it where the output is clear
// (its rounded corners), at one device pixel per output unit.
QImage exportOverEditorColour(const ScreenshotDocument& document, bool dark)
{
    auto exported = renderOutputImage(document, nativeOutputWidth(document), nullptr);
    EXPECT_TRUE(exported);
    if (!exported) {
        return {};
    }
    QImage shown(exported->size(), QImage::Format_ARGB32);
    shown.fill(editorBackgroundColor(dark));
    QPainter painter(&shown);
    painter.drawImage(0, 0, *exported);
    painter.end();
    return shown;
}

// How many pixels of `area` differ by more than `tolerance` in some channel.
int differingPixels(const QImage& a, const QImage& b, const QRect& area, int tolerance)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb left = a.pixel(x, y);
            const QRgb right = b.pixel(x, y);
            count += std::max({ std::abs(qRed(left) - qRed(right)), std::abs(qGreen(left) - qGreen(right)),
                         std::abs(qBlue(left) - qBlue(right)) })
                > tolerance;
        }
    }
    return count;
}

// With a framed background the canvas shows what the export writes: after a crop (the issue's
// 60 x 30 from the top left among them) its outer corners are rounded and clear like the
// file's, not square; after a turn with the rendered output shown, the turned picture.
TEST_F(ShotCanvasPicture, ACroppedOrTurnedDocumentWithABackgroundLooksAsItsExport)
{
    struct Case {
        const char* name;
        std::optional<QRectF> crop;
        int turns;
        bool showsOutput;
    };
    const Case cases[] = {
        { "uncropped", std::nullopt, 0, false },
        { "cropped 60 x 30 from the top left", QRectF(0, 0, 60, 30), 0, false },
        { "cropped in the middle", QRectF(100, 80, 200, 120), 0, false },
        { "cropped with the output shown", QRectF(0, 0, 60, 30), 0, true },
        { "cropped and turned with the output shown", QRectF(10, 10, 200, 120), 1, true },
    };
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        const bool dark = std::string_view(appearance) == "dark";
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << ", " << appearance);
            ScreenshotDocument document = plainDocument(3);
            for (ShotObject& object : document.objects) {
                object.color = ShotColor { 0.1, 0.3, 0.9, 1 };
                object.lineWidth = 4;
            }
            open(document);
            host->setShowsOutput(c.showsOutput);
            view->show();
            ShotBackground gradient;
            gradient.kind = ShotBackground::Kind::gradient;
            gradient.color = ShotColor::fromHex(0xFFCE70);
            gradient.secondary = ShotColor::fromHex(0xEB548E);
            state->chooseBackground(gradient);
            settle();
            if (c.crop) {
                state->selectTool(ShotTool::crop);
                state->beginCropDraft();
                settle();
                state->setCropDraft(*c.crop);
                state->commitCropDraft();
                settle();
                ASSERT_EQ(state->document().crop, c.crop);
            }
            for (int turn = 0; turn < c.turns; ++turn) {
                state->rotateRight();
            }
            settle();
            QCoreApplication::processEvents();
            view->syncViewport();

            const QImage expected = exportOverEditorColour(state->document(), dark);
            ASSERT_FALSE(expected.isNull());
            const QImage painted = paintedAt(*view, 1);
            const QRectF shownRect = view->documentRect();
            ASSERT_EQ(shownRect.topLeft(), shownRect.topLeft().toPoint()) << "whole pixels";
            ASSERT_EQ(shownRect.size().toSize(), expected.size());
            const QImage canvas = painted.copy(QRect(shownRect.topLeft().toPoint(), expected.size()));
            if (const char* folder = std::getenv("QUILLARBOR_CANVAS_PICTURES")) {
                const QString name = QStringLiteral("canvas-framed-%1-%2%3-%4")
                                         .arg(c.crop ? c.crop->width() : 0)
                                         .arg(c.turns)
                                         .arg(c.showsOutput ? QStringLiteral("-output") : QString())
                                         .arg(QString::fromUtf8(appearance));
                canvas.save(QDir(QString::fromUtf8(folder)).filePath(name + QStringLiteral(".png")));
                expected.save(QDir(QString::fromUtf8(folder)).filePath(name + QStringLiteral("-export.png")));
            }
            // In each 40 x 40 corner the canvas is clear where the file is and shows the frame
            // where the file does (a square corner shows it over some 120 pixels). The
            // renderer clips the rounded outline more than once, so the pixels on the arc take
            // a smaller share of the frame than the canvas gives them: the whole picture is
            // compared with room for that (at most some 85 apart).
            const QSize size = expected.size();
            const QRgb clear = editorBackgroundColor(dark).rgb();
            const auto distance = [](QRgb a, QRgb b) {
                return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                    std::abs(qBlue(a) - qBlue(b)) });
            };
            for (const QRect corner : { QRect(0, 0, 40, 40), QRect(size.width() - 40, 0, 40, 40),
                     QRect(0, size.height() - 40, 40, 40),
                     QRect(size.width() - 40, size.height() - 40, 40, 40) }) {
                int mismatched = 0;
                for (int y = corner.top(); y <= corner.bottom(); ++y) {
                    for (int x = corner.left(); x <= corner.right(); ++x) {
                        const int shown = distance(canvas.pixel(x, y), clear);
                        const int written = distance(expected.pixel(x, y), clear);
                        mismatched += (written <= 8 && shown > 64) || (shown <= 8 && written > 64);
                    }
                }
                EXPECT_LE(mismatched, 4) << "corner at " << corner.x() << "," << corner.y();
            }
            const int all = size.width() * size.height();
            EXPECT_LE(differingPixels(canvas, expected, QRect(QPoint(), size), 96), all / 500);
        }
    }
}

// A selected curved arrow's dashed guide runs from its start to its control point and on to
// its end, never straight across from the start to the end.
TEST_F(ShotCanvasPicture, ACurvedArrowsGuideRunsThroughItsControlPoint)
{
    ScreenshotDocument document = plainDocument(0);
    ShotObject arrow;
    arrow.tool = ShotTool::curvedArrow;
    // Start, control, end: the curve bends up to y 150, far from the chord at y 250.
    arrow.points = { { 100, 250 }, { 200, 50 }, { 300, 250 } };
    arrow.frame = QRectF(100, 50, 200, 200);
    arrow.lineWidth = 3;
    document.objects.push_back(arrow);
    for (const char* appearance : { "light", "dark" }) {
        SCOPED_TRACE(appearance);
        applyAppAppearance(appearance);
        open(document);
        view->show();
        state->selectTool(ShotTool::select);
        const QImage plain = paintedAt(*view, 1);
        state->setSelectedIDs({ object(0).id });
        const QImage selected = paintedAt(*view, 1);
        take((std::string("canvas-curved-guide-") + appearance).c_str());
        // What the selection adds around a document point, in a 9-point square.
        const auto added = [&](QPointF documentPoint) {
            const QPoint at = view->viewPoint(documentPoint).toPoint();
            return differingPixels(plain, selected, QRect(at - QPoint(4, 4), QSize(9, 9)), 8);
        };
        EXPECT_GT(added({ 150, 150 }), 0) << "start to control";
        EXPECT_GT(added({ 250, 150 }), 0) << "control to end";
        EXPECT_EQ(added({ 200, 250 }), 0) << "no guide across from start to end";
        EXPECT_EQ(added({ 150, 250 }), 0);
    }
}

} // namespace
} // namespace quillarbor::testing
