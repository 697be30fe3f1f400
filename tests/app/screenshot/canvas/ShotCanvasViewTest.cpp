#include "tests/app/screenshot/canvas/CanvasFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <string_view>

#include <gtest/gtest.h>

namespace quillarbor::testing {
namespace {

using ShotCanvasView_ = CanvasFixture;

TEST_F(ShotCanvasView_, ZoomAboutAPointClampsAndKeepsTheDocumentPointUnderIt)
{
    const QPointF anchor(640, 300);
    for (double requested : { 40.0, 0.001, 2.5 }) {
        // Each from zoom 1, where the document's origin lies on whole points.
        state->fitToWindow();
        view->syncViewport();
        state->setFitCanvas(false);
        state->setZoom(1);
        const QPointF before = view->documentPoint(anchor);
        view->setZoom(requested, anchor);
        EXPECT_DOUBLE_EQ(state->zoom(), std::clamp(requested, 0.02, 16.0));
        EXPECT_FALSE(state->fitCanvas());
        EXPECT_TRUE(view->userFramed());
        // Within the half view point the origin's rounding to whole pixels may move it.
        const QPointF after = view->documentPoint(anchor);
        const double tolerance = 0.5 / view->displayScale() + 1e-9;
        EXPECT_NEAR(after.x(), before.x(), tolerance) << requested;
        EXPECT_NEAR(after.y(), before.y(), tolerance) << requested;
    }
}

// Images pasted beside the picture are selected, and the selection opens the inspector over
// the canvas's right edge: the refitted canvas shows them beside the inspector, not under it,
// and a click still lands on what is shown.
TEST_F(ShotCanvasView_, PastedImagesAreFittedClearOfTheInspector)
{
    struct Case {
        const char* name;
        std::vector<QSizeF> pasted;
        double inspector;
    };
    const Case cases[] = {
        { "one wide image", { { 600, 300 } }, 268 },
        { "three images in a row", { { 300, 200 }, { 300, 200 }, { 300, 200 } }, 268 },
        { "a small image the fitted canvas slides clear of", { { 100, 100 } }, 268 },
        { "a tall image", { { 200, 1400 } }, 268 },
        { "no inspector", { { 600, 300 } }, 0 },
    };
    for (const Case& c : cases) {
        open(plainDocument());
        view->setTrailingObstruction(c.inspector);
        std::vector<ShotImage> images;
        for (const QSizeF& size : c.pasted) {
            ShotImage image;
            image.id = base::Uuid::random();
            image.frame = QRectF(QPointF(), size);
            images.push_back(image);
        }
        ASSERT_TRUE(state->insertImages(images)) << c.name;
        view->syncViewport();
        const double freeRight = 1000 - c.inspector - (c.inspector > 0 ? 16 : 0);
        for (const ShotImage& image : state->document().images) {
            const QRectF shown(
                view->viewPoint(image.frame.topLeft()), view->viewPoint(image.frame.bottomRight()));
            EXPECT_LE(shown.right(), freeRight + 0.5) << c.name;
            EXPECT_GE(shown.left(), 0) << c.name;
            EXPECT_GE(shown.top(), 0) << c.name;
            EXPECT_LE(shown.bottom(), 800) << c.name;
            const QPointF middle = view->documentPoint(shown.center());
            EXPECT_NEAR(middle.x(), image.frame.center().x(), 1) << c.name;
            EXPECT_NEAR(middle.y(), image.frame.center().y(), 1) << c.name;
        }
        // The picture that was there keeps its place in the document and on screen.
        EXPECT_GE(view->viewPoint(QPointF(0, 0)).x(), 16 - 0.5) << c.name;
    }
}

// A window not much wider than the picture, with the inspector open over its right edge and
// nothing selected: the fitted picture is whole beside the panel, however it got there.
TEST_F(ShotCanvasView_, AFittedPictureIsWholeBesideTheInspector)
{
    struct Case {
        const char* name;
        QSize view;
        QSizeF picture;
        bool inspectorFirst; // the panel open before the fit, or opened over a fitted picture
    };
    const Case cases[] = {
        { "a window a little wider than the picture", { 1100, 800 }, { 900, 580 }, true },
        { "the inspector opened over the fitted picture", { 1100, 800 }, { 900, 580 }, false },
        { "a wide picture", { 1200, 800 }, { 1548, 700 }, true },
        { "a small picture the fit slides aside", { 1100, 800 }, { 400, 300 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenshotDocument document = plainDocument();
        document.canvasSize = c.picture;
        open(document);
        view->resize(c.view);
        if (c.inspectorFirst) {
            view->setTrailingObstruction(268);
        }
        state->fitToWindow();
        view->syncViewport();
        if (!c.inspectorFirst) {
            view->setTrailingObstruction(268);
            scheduler.advance(std::chrono::seconds(1)); // the slide aside, when it animates
            view->syncViewport();
        }
        ASSERT_TRUE(state->fitCanvas());
        const QRectF shown = view->documentRect();
        EXPECT_LE(shown.right(), c.view.width() - 268 - 16 + 0.5);
        EXPECT_GE(shown.left(), 16 - 0.5);
        EXPECT_NEAR(shown.width() / shown.height(), c.picture.width() / c.picture.height(), 0.01);
        // A click on the picture's right edge lands there.
        EXPECT_NEAR(view->documentPoint(QPointF(shown.right() - 1, shown.center().y())).x(),
            c.picture.width(), 2 / view->displayScale());
    }
}

TEST_F(ShotCanvasView_, PressesHitBodiesAndCornersWithinScreenTolerances)
{
    // The first rectangle spans (20, 20) to (80, 60); the others overlap it further in.
    state->selectTool(ShotTool::select);
    struct Case {
        const char* name;
        double zoom;
        QPointF press;
        bool selects;
    };
    const Case cases[] = {
        { "5 view points left of the body", 1, { 15, 30 }, true },
        { "7 view points left", 1, { 13, 30 }, false },
        { "2.5 units at zoom 2", 2, { 17.5, 30 }, true },
        { "3.5 units at zoom 2", 2, { 16.5, 30 }, false },
    };
    for (const Case& c : cases) {
        state->setSelectedIDs({});
        state->setZoom(c.zoom);
        view->syncViewport();
        mouse(QEvent::MouseButtonPress, c.press);
        mouse(QEvent::MouseButtonRelease, c.press);
        EXPECT_EQ(state->selectedIDs().contains(object(0).id), c.selects) << c.name;
    }
    // Corners: at zoom 2 a corner 4.9 units away is grabbed (9.8 points), 5 units is not.
    state->setZoom(2);
    view->syncViewport();
    for (auto [distance, grabbed] : { std::pair { 4.9, true }, std::pair { 5.0, false } }) {
        state->setSelectedIDs({ object(2).id }); // spans (40, 40) to (100, 80)
        const QRectF before = object(2).frame;
        drag(QPointF(100 + distance, 80), QPointF(120 + distance, 90));
        EXPECT_EQ(object(2).frame.size() != before.size(), grabbed) << distance;
        state->undo();
    }
}

TEST_F(ShotCanvasView_, DrawingToolsCommitOnceAtTheReleaseWithShiftConstraints)
{
    state->selectTool(ShotTool::rectangle);
    const std::size_t count = state->document().objects.size();
    drag({ 200, 200 }, { 200, 200 });
    EXPECT_EQ(state->document().objects.size(), count) << "a click adds nothing";
    drag({ 200, 200 }, { 203, 200 });
    ASSERT_EQ(state->document().objects.size(), count + 1);
    EXPECT_EQ(state->document().objects.back().frame, QRectF(200, 200, 3, 1));
    EXPECT_EQ(state->selectedIDs(), ShotSelection { state->document().objects.back().id });
    drag({ 100, 100 }, { 130, 90 }, Qt::ShiftModifier);
    EXPECT_EQ(state->document().objects.back().frame, QRectF(100, 70, 30, 30));
    EXPECT_EQ(state->history().size(), 2u) << "one undo step per shape";

    state->selectTool(ShotTool::pencil);
    drag({ 300, 100 }, { 301, 101 });
    EXPECT_EQ(state->document().objects.size(), count + 2) << "a stroke ending within 2 points is dropped";
}

TEST_F(ShotCanvasView_, MovesRoundToWholePointsAndLockedItemsStay)
{
    state->selectTool(ShotTool::select);
    const QRectF before = object(0).frame;
    state->setSelectedIDs({ object(0).id });
    // (50, 20) lies on the first rectangle alone, away from its corners.
    drag({ 50, 20 }, { 60.4, 16.5 });
    EXPECT_EQ(object(0).frame, before.translated(10, -4));

    state->setSelectionLocked(true);
    const QRectF locked = object(0).frame;
    drag({ 60, 16 }, { 90, 45 });
    EXPECT_EQ(object(0).frame, locked);
    EXPECT_TRUE(state->selectedIDs().contains(object(0).id)) << "a locked annotation still selects";
}

TEST_F(ShotCanvasView_, ACornerResizeEndsWhereItsPreviewShowedIt)
{
    state->selectTool(ShotTool::select);
    state->setSelectedIDs({ object(2).id }); // (40, 40) to (100, 80)
    const QRectF before = object(2).frame;
    // With Shift the drag is held to its larger axis: the preview grows only in x.
    mouse(QEvent::MouseButtonPress, { 100, 80 }, Qt::ShiftModifier);
    mouse(QEvent::MouseMove, { 130, 90 }, Qt::ShiftModifier);
    const QRectF preview = view->displayedObject(object(2)).frame;
    mouse(QEvent::MouseButtonRelease, { 130, 95 }, Qt::ShiftModifier);
    EXPECT_EQ(preview, QRectF(before.topLeft(), QSizeF(90, 40)));
    EXPECT_EQ(object(2).frame, preview);
}

TEST_F(ShotCanvasView_, KeysEditTheSelectionOrNudgeTheCrop)
{
    state->setSelectedIDs({ object(0).id });
    const QRectF start = object(0).frame;
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QPointF moved;
    };
    const Case moves[] = {
        { Qt::Key_Up, Qt::NoModifier, { 0, -1 } },
        { Qt::Key_Up, Qt::ShiftModifier, { 0, -11 } },
        { Qt::Key_Right, Qt::ShiftModifier, { 10, -11 } },
        { Qt::Key_Down, Qt::NoModifier, { 10, -10 } },
    };
    for (const Case& c : moves) {
        key(c.key, c.modifiers);
        EXPECT_EQ(object(0).frame, start.translated(c.moved)) << c.key;
    }

    key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    EXPECT_EQ(state->selectedIDs().size(), state->document().objects.size());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(object(0).frame, start.translated(10, -11));
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(object(0).frame, start.translated(10, -10));

    key(Qt::Key_R, Qt::ShiftModifier, QStringLiteral("R"));
    EXPECT_EQ(state->tool(), ShotTool::rectangle);
    key(Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    EXPECT_EQ(state->tool(), ShotTool::rectangle) << "q names no tool";

    key(Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    ASSERT_EQ(state->tool(), ShotTool::crop);
    state->setCropDraft(QRectF(5, 10, 100, 100));
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(state->cropDraft(), QRectF(0, 10, 100, 100));
    for (int step = 0; step < 40; ++step) {
        key(Qt::Key_Right, Qt::ShiftModifier);
    }
    EXPECT_EQ(state->cropDraft(), QRectF(300, 10, 100, 100)) << "stops at the canvas's right edge";
    EXPECT_EQ(object(0).frame, start.translated(10, -10)) << "crop keys never move the selection";
    state->setCropDraft(QRectF(10.4, 10.6, 20.2, 20.2));
    key(Qt::Key_Return);
    EXPECT_EQ(state->tool(), ShotTool::select);
    EXPECT_EQ(state->document().crop, QRectF(10, 10, 21, 21));
}

TEST_F(ShotCanvasView_, ZoomKeysStopAtTheirOwnLimitsAndHooksRunOnce)
{
    for (int step = 0; step < 30; ++step) {
        key(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("+"));
    }
    EXPECT_DOUBLE_EQ(state->zoom(), 8);
    for (int step = 0; step < 60; ++step) {
        key(Qt::Key_Minus, Qt::ControlModifier, QStringLiteral("-"));
    }
    EXPECT_DOUBLE_EQ(state->zoom(), 0.05);
    key(Qt::Key_0, Qt::ControlModifier, QStringLiteral("0"));
    EXPECT_TRUE(state->fitCanvas());

    int copies = 0, exports = 0, uploads = 0;
    state->onCopy = [&copies] { ++copies; };
    state->onExport = [&exports] { ++exports; };
    state->onUpload = [&uploads] { ++uploads; };
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_S, Qt::ControlModifier);
    key(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(std::tuple(copies, exports, uploads), std::tuple(1, 1, 1));
}

TEST_F(ShotCanvasView_, TheCropShowsAnOpenHandInsideAndHandleZonesOf18Points)
{
    state->selectTool(ShotTool::crop);
    const QRectF crop(100, 50, 200, 150);
    state->setCropDraft(crop);
    using Shape = std::optional<Qt::CursorShape>;
    struct Case {
        const char* name;
        QPointF offset; // view points from the crop's top-left corner in the view
        Shape shape;
    };
    // At scale 2 the crop is 400 × 300 view points.
    const Case cases[] = {
        { "inside", { 200, 150 }, Qt::OpenHandCursor },
        { "on the top-left corner", { 0, 0 }, Qt::CrossCursor },
        { "8.5 points out of the corner", { -8.5, -8.5 }, Qt::CrossCursor },
        { "9.5 points out of the corner", { -9.5, -9.5 }, std::nullopt },
        { "9.5 points into the corner", { 9.5, 9.5 }, Qt::OpenHandCursor },
        { "top edge's middle", { 200, -8 }, Qt::SizeVerCursor },
        { "top edge, 10 points beside its zone", { 219, 0 }, Qt::OpenHandCursor },
        { "bottom-right corner", { 405, 305 }, Qt::CrossCursor },
        { "right edge's middle", { 400, 150 }, Qt::SizeHorCursor },
        { "left edge's middle", { -5, 158 }, Qt::SizeHorCursor },
        { "bottom edge's middle", { 191, 300 }, Qt::SizeVerCursor },
        { "well outside", { -50, 150 }, std::nullopt },
    };
    for (double zoom : { 1.0, 2.0 }) {
        state->setFitCanvas(false);
        state->setZoom(zoom);
        view->syncViewport();
        ASSERT_DOUBLE_EQ(view->displayScale(), zoom);
        const QPointF corner = view->documentRect().topLeft() + crop.topLeft() * view->displayScale();
        for (const Case& c : cases) {
            const QPointF offset = zoom == 2 ? c.offset
                                             : QPointF(c.offset.x() * (std::abs(c.offset.x()) > 10 ? 0.5 : 1),
                                                 c.offset.y() * (std::abs(c.offset.y()) > 10 ? 0.5 : 1));
            EXPECT_EQ(view->cropCursor(corner + offset), c.shape) << c.name << " at zoom " << zoom;
        }
    }
    // The pointer takes the shape as it moves, and loses it once the crop is applied.
    const QPointF inside = view->viewPoint(crop.center());
    QMouseEvent move(
        QEvent::MouseMove, inside, view->mapToGlobal(inside), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &move);
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
    key(Qt::Key_Return);
    EXPECT_FALSE(view->cropCursor(inside));
    QApplication::sendEvent(view.get(), &move);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ShotCanvasView_, WheelPansByLinesOrPixelsAndCtrlWheelZooms)
{
    const QPointF at = view->viewPoint({ 200, 150 });
    const auto wheel = [&](QPoint pixels, QPoint angle, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(
            at, view->mapToGlobal(at), pixels, angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &event);
    };
    const QPointF start = view->pan();
    wheel({}, { 0, 120 }, Qt::NoModifier);
    const double line = QApplication::wheelScrollLines() * 12.0;
    EXPECT_EQ(view->pan(), start + QPointF(0, line));
    wheel({ 0, 5 }, { 0, 120 }, Qt::NoModifier);
    EXPECT_EQ(view->pan(), start + QPointF(0, line + 5)) << "a trackpad's pixels win";
    wheel({}, { 0, 120 }, Qt::ShiftModifier);
    EXPECT_EQ(view->pan(), start + QPointF(line, line + 5)) << "Shift pans sideways";
    const QPointF under = view->documentPoint(at);
    wheel({}, { 0, 120 }, Qt::ControlModifier);
    EXPECT_NEAR(state->zoom(), std::exp(0.012 * 15), 1e-9);
    EXPECT_NEAR(view->documentPoint(at).x(), under.x(), 0.5 / view->displayScale() + 1e-9);
}

TEST_F(ShotCanvasView_, TheContextMenuOffersWhatTheAnnotationAllows)
{
    const auto titles = [](QMenu& menu) {
        std::vector<std::pair<QString, bool>> items;
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator()) {
                items.emplace_back(action->text(), action->isEnabled());
            }
        }
        return items;
    };
    using Items = std::vector<std::pair<QString, bool>>;
    std::unique_ptr<QMenu> empty = view->makeContextMenu(view->viewPoint({ 300, 250 }));
    ASSERT_TRUE(empty);
    EXPECT_EQ(titles(*empty), (Items { { QStringLiteral("Paste Image"), false } }));

    state->setSelectedIDs({ object(0).id });
    state->setSelectionLocked(true);
    state->setSelectedIDs({});
    pasteable = true;
    std::unique_ptr<QMenu> locked = view->makeContextMenu(view->viewPoint({ 22, 22 }));
    EXPECT_EQ(titles(*locked),
        (Items { { QStringLiteral("Paste Image"), true }, { QStringLiteral("Edit Annotation"), true },
            { QStringLiteral("Duplicate"), true }, { QStringLiteral("Bring Forward"), false },
            { QStringLiteral("Send Backward"), false }, { QStringLiteral("Unlock Annotation"), true },
            { QStringLiteral("Delete"), false } }));
    EXPECT_EQ(state->selectedIDs(), ShotSelection { object(0).id });

    // Bring Forward moves the lowest annotation to the top.
    const base::Uuid second = object(1).id;
    std::unique_ptr<QMenu> open = view->makeContextMenu(view->viewPoint({ 31, 65 }));
    ASSERT_EQ(state->selectedIDs(), ShotSelection { second });
    open->actions().at(5)->trigger();
    EXPECT_EQ(state->document().objects.back().id, second);

    state->selectTool(ShotTool::crop);
    EXPECT_FALSE(view->makeContextMenu(view->viewPoint({ 22, 22 }))) << "no menu while a crop is chosen";
}

// Ctrl and a move of more than 5 points drag the finished image out through the same view as
// the footer's handle, brought up to date with the document first; a shorter move drags nothing.
TEST_F(ShotCanvasView_, ACtrlDragHandsTheFinishedImageToTheDragViewAfterFivePoints)
{
    struct RecordingDragSource final : ShotImageDragSource {
        void setImage(const QImage&) override { calls.push_back("image"); }
        void update(const ScreenshotDocument& document) override
        {
            calls.push_back("document");
            objects = document.objects.size();
        }
        void beginDragging(QWidget* from, QPoint pressPosition) override
        {
            calls.push_back("drag");
            source = from;
            press = pressPosition;
        }
        void setCommitEditing(std::function<void()>) override { }
        QWidget* widget() override { return nullptr; }
        int dragLabelWidth() const override { return 0; }

        std::vector<std::string> calls;
        std::size_t objects = 0;
        QWidget* source = nullptr;
        QPoint press;
    } recorder;
    exportDragSource = &recorder;
    open(plainDocument());
    const std::vector<ShotObject> before = state->document().objects;

    const QPointF start(200, 150);
    mouse(QEvent::MouseButtonPress, start, Qt::ControlModifier);
    mouse(QEvent::MouseMove, start + QPointF(3, 4), Qt::ControlModifier);
    EXPECT_TRUE(recorder.calls.empty()) << "five points is not a drag yet";
    mouse(QEvent::MouseMove, start + QPointF(6, 0), Qt::ControlModifier);
    EXPECT_EQ(recorder.calls, (std::vector<std::string> { "image", "document", "drag" }));
    EXPECT_EQ(recorder.objects, state->document().objects.size());
    EXPECT_EQ(recorder.source, view.get());
    EXPECT_EQ(recorder.press, view->viewPoint(start).toPoint());
    mouse(QEvent::MouseButtonRelease, start + QPointF(6, 0), Qt::ControlModifier);
    EXPECT_EQ(state->document().objects, before) << "the drag edits nothing";
}

TEST_F(ShotCanvasView_, TheHostUpdatesOncePerEventLoopTurn)
{
    QCoreApplication::processEvents();
    const int before = host->updateCount();
    state->setSelectedIDs({ object(0).id });
    state->selectTool(ShotTool::arrow);
    state->setZoom(2);
    state->setSelectedIDs({ object(1).id });
    host->setInsets(QMarginsF(0, 40, 0, 40));
    EXPECT_EQ(host->updateCount(), before);
    QCoreApplication::processEvents();
    EXPECT_EQ(host->updateCount(), before + 1);
    EXPECT_EQ(view->insets, QMarginsF(0, 40, 0, 40));
}

TEST_F(ShotCanvasView_, TypingInPlaceKeepsTheCaretInsideTheCanvas)
{
    // Zoom 2 shows the 400-unit document 800 points wide in the middle of the 1000-point view.
    view->show();
    state->setZoom(2);
    view->syncViewport();
    const auto caretInCanvas = [this] {
        ShotInlineTextEdit* editor = view->inlineText();
        return QRectF(editor->viewport()->mapTo(view.get(), editor->cursorRect().topLeft()),
            QSizeF(editor->cursorRect().size()));
    };
    const auto wheelBy = [this](QPoint pixels) {
        const QPointF at(500, 400);
        QWheelEvent event(
            at, view->mapToGlobal(at), pixels, {}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &event);
    };
    struct Case {
        const char* name;
        QPointF at; // where the text tool is clicked, in document units
        QPoint panned; // the view's pan before typing
        QString typed;
    };
    const Case cases[] = {
        { "typing on at the right edge", { 370, 100 }, {},
            QStringLiteral("A line typed well past the right edge of the canvas, on and on and on") },
        { "opened beyond the left edge", { 20, 250 }, { -160, 0 }, QStringLiteral("x") },
        { "new lines at the bottom edge", { 200, 280 }, {}, QStringLiteral("1\n2\n3\n4\n5") },
    };
    for (const Case& c : cases) {
        state->selectTool(ShotTool::text);
        wheelBy(c.panned);
        const bool framed = view->userFramed();
        mouse(QEvent::MouseButtonPress, c.at);
        mouse(QEvent::MouseButtonRelease, c.at);
        ASSERT_TRUE(view->inlineText()) << c.name;
        for (const QString& line : c.typed.split(QLatin1Char('\n'))) {
            if (view->inlineText()->toPlainText().size() > 0) {
                QTest::keyClick(view->inlineText(), Qt::Key_Return);
            }
            QTest::keyClicks(view->inlineText(), line);
        }
        const QRectF caret = caretInCanvas();
        EXPECT_GE(caret.left(), 23) << c.name;
        EXPECT_LE(caret.right(), 1000 - 23) << c.name;
        EXPECT_GE(caret.top(), 23) << c.name;
        EXPECT_LE(caret.bottom(), 800 - 23) << c.name;
        EXPECT_EQ(view->userFramed(), framed) << c.name << ": the edit's pan is not the user's framing";
        if (std::string_view(c.name) == "typing on at the right edge") {
            EXPECT_NEAR(caret.right(), 1000 - 24, 2) << "panned no further than it takes";
            // Home takes the caret back to the line's start, off the left edge: the canvas follows.
            QTest::keyClick(view->inlineText(), Qt::Key_Home);
            EXPECT_GE(caretInCanvas().left(), 23);
        }
        view->finishInlineEditing();
        key(Qt::Key_0, Qt::ControlModifier, QStringLiteral("0")); // back to the fitted, unpanned view
        state->setFitCanvas(false);
        state->setZoom(2);
        view->syncViewport();
    }
}

// A blue filled rectangle under a blur, and a text annotation: a document the canvas cannot
// draw live, shown from the state's renders.
class SelectionLayers : public CanvasFixture {
protected:
    void SetUp() override
    {
        ScreenshotDocument document = plainDocument(0);
        ShotObject box;
        box.tool = ShotTool::rectangle;
        box.frame = QRectF(20, 20, 60, 40);
        box.color = ShotColor { 0, 0, 1, 1 };
        box.filled = true;
        ShotObject blur;
        blur.tool = ShotTool::blur;
        blur.frame = QRectF(250, 150, 100, 100);
        ShotObject note;
        note.tool = ShotTool::text;
        note.frame = QRectF(100, 200, 120, 40);
        note.text = QStringLiteral("Note");
        document.objects = { box, note, blur };
        open(document);
        view->show();
        state->scheduleRender();
        settle();
        ASSERT_FALSE(state->canvasVectorBase().isNull());
        ASSERT_EQ(state->canvasVectorStart(), 3);
        state->selectTool(ShotTool::select);
        state->setSelectedIDs({ object(0).id });
    }

    bool blueAt(QPointF documentPoint)
    {
        const QImage picture = view->grab().toImage();
        const QColor colour = picture.pixelColor(view->viewPoint(documentPoint).toPoint());
        return colour.blue() > 200 && colour.red() < 60 && colour.green() < 60;
    }

    // Runs the background jobs and what they hand back.
    void finishJobs()
    {
        worker.runAll();
        mainThread.runPending();
    }
};

TEST_F(SelectionLayers, ADraggedAnnotationUnderABlurIsSeenMovingOverOneRenderOfTheRest)
{
    mouse(QEvent::MouseButtonPress, { 50, 40 });
    mouse(QEvent::MouseMove, { 150, 140 });
    EXPECT_TRUE(view->rendersSelectionBase());
    EXPECT_TRUE(blueAt({ 50, 40 })) << "until the render is back, the state's render shows it";
    finishJobs();
    ASSERT_FALSE(view->selectionBase().isNull());
    EXPECT_TRUE(blueAt({ 150, 140 })) << "drawn where the drag holds it";
    EXPECT_FALSE(blueAt({ 50, 40 })) << "and no longer where it was";
    if (const char* folder = std::getenv("QUILLARBOR_CANVAS_PICTURES")) {
        view->grab().save(
            QDir(QString::fromUtf8(folder)).filePath(QStringLiteral("canvas-drag-under-blur.png")));
    }
    mouse(QEvent::MouseMove, { 160, 100 });
    EXPECT_TRUE(blueAt({ 160, 100 }));
    EXPECT_EQ(worker.jobs.size(), 0u) << "one render per gesture";
    mouse(QEvent::MouseButtonRelease, { 160, 100 });
    EXPECT_EQ(object(0).frame, QRectF(130, 80, 60, 40));
}

TEST_F(SelectionLayers, ALateOrStaleRenderIsDroppedAndVectorsNeedNone)
{
    struct Case {
        const char* name;
        std::function<void()> beforeTheRenderIsBack;
    };
    const Case cases[] = {
        { "released",
            [this] {
                mouse(QEvent::MouseButtonRelease, { 70, 50 });
            } },
        { "selection changed", [this] { state->setSelectedIDs({ object(1).id }); } },
    };
    for (const Case& c : cases) {
        state->setSelectedIDs({ object(0).id });
        mouse(QEvent::MouseButtonPress, { 50, 40 });
        mouse(QEvent::MouseMove, { 70, 50 });
        c.beforeTheRenderIsBack();
        finishJobs();
        EXPECT_TRUE(view->selectionBase().isNull()) << c.name;
        mouse(QEvent::MouseButtonRelease, { 70, 50 });
        finishJobs();
        settle();
        state->undo();
        settle();
    }

    // The annotation drawn as vectors over the state's base moves without a render, as does
    // anything of a document drawn live.
    ShotObject over;
    over.tool = ShotTool::arrow;
    over.frame = QRectF(200, 20, 100, 40);
    over.points = { { 200, 20 }, { 300, 60 } };
    state->commitDocumentEdit([over](ScreenshotDocument& document) { document.objects.push_back(over); });
    settle();
    state->setSelectedIDs({ over.id });
    mouse(QEvent::MouseButtonPress, { 250, 40 });
    EXPECT_FALSE(view->rendersSelectionBase());
    mouse(QEvent::MouseButtonRelease, { 250, 40 });
    open(plainDocument());
    state->selectTool(ShotTool::select);
    state->setSelectedIDs({ object(0).id });
    mouse(QEvent::MouseButtonPress, { 25, 25 });
    EXPECT_FALSE(view->rendersSelectionBase());
    EXPECT_TRUE(worker.jobs.empty());
}

TEST_F(SelectionLayers, TextEditedInPlaceIsLeftOutOfTheRenderUnderTheEditor)
{
    view->editAnnotation(object(1));
    ASSERT_TRUE(view->inlineText());
    EXPECT_TRUE(view->rendersSelectionBase());
    finishJobs();
    ASSERT_FALSE(view->selectionBase().isNull());
    // The base holds the box and the blur but not the text under the editor.
    const QImage base = view->selectionBase();
    const QRectF noteFrame = object(1).frame;
    bool inked = false;
    for (int y = int(noteFrame.top()); y < int(noteFrame.bottom()); ++y) {
        for (int x = int(noteFrame.left()); x < int(noteFrame.right()); ++x) {
            inked = inked || qAlpha(base.pixel(x, y)) != 0;
        }
    }
    EXPECT_FALSE(inked);
    EXPECT_NE(qAlpha(base.pixel(50, 40)), 0);
    view->finishInlineEditing();
    EXPECT_TRUE(view->selectionBase().isNull()) << "the commit drops it";
}

TEST_F(ShotCanvasView_, ScaledCopiesAreTakenOnlyWhileTheyAreStillWanted)
{
    ShotScaledBitmaps& cache = view->scaledBitmaps();
    QImage large(4000, 2000, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::red);
    // Until the worker runs, the paint gets the source.
    EXPECT_EQ(cache.drawable(large, QSize(400, 200)).size(), large.size());
    EXPECT_EQ(worker.jobs.size(), 1u);
    cache.endPaint();
    worker.runAll();
    mainThread.runPending();
    EXPECT_EQ(cache.drawable(large, QSize(400, 200)).size(), QSize(400, 200));
    EXPECT_EQ(worker.jobs.size(), 0u);

    // While the size moves (a padding drag, a zoom), the copy of a nearby size stands in and
    // none is made until the size rests; a size too far for any copy starts one at once; one
    // copy is made at a time, and the one that arrives for a size no longer wanted stands in.
    EXPECT_EQ(cache.drawable(large, QSize(440, 220)).size(), QSize(400, 200)) << "near: stands in";
    EXPECT_EQ(worker.jobs.size(), 0u) << "nothing is scaled while the size moves";
    scheduler.advance(ShotScaledBitmaps::settleDelay / 2);
    EXPECT_EQ(cache.drawable(large, QSize(460, 230)).size(), QSize(400, 200));
    scheduler.advance(ShotScaledBitmaps::settleDelay / 2);
    EXPECT_EQ(worker.jobs.size(), 0u) << "each new size starts the rest again";
    EXPECT_EQ(cache.drawable(large, QSize(460, 230)).size(), QSize(400, 200));
    scheduler.advance(ShotScaledBitmaps::settleDelay / 2);
    EXPECT_EQ(worker.jobs.size(), 1u) << "the size rested: its copy is made";
    worker.runAll();
    mainThread.runPending();
    EXPECT_EQ(cache.drawable(large, QSize(460, 230)).size(), QSize(460, 230));

    EXPECT_EQ(cache.drawable(large, QSize(800, 400)).size(), large.size()) << "twice as big: the source";
    EXPECT_EQ(worker.jobs.size(), 1u) << "and its copy is made at once";
    cache.drawable(large, QSize(560, 280));
    EXPECT_EQ(worker.jobs.size(), 1u) << "one copy under way, not one per size";
    worker.runAll();
    mainThread.runPending();
    EXPECT_EQ(cache.drawable(large, QSize(560, 280)).size(), QSize(800, 400))
        << "the copy that arrived stands in";
    EXPECT_EQ(cache.pending(), 0);
    scheduler.advance(ShotScaledBitmaps::settleDelay);
    EXPECT_EQ(cache.pending(), 1);
    worker.runAll();
    mainThread.runPending();
    EXPECT_EQ(cache.drawable(large, QSize(560, 280)).size(), QSize(560, 280));
    EXPECT_EQ(cache.pending(), 0);

    // A bitmap the last paint did not draw keeps its copy while it is still held elsewhere (the
    // canvas switches between the finished image and its layers); one nobody holds any more
    // is forgotten, with its copy under way.
    QImage other(3000, 3000, QImage::Format_ARGB32_Premultiplied);
    other.fill(Qt::blue);
    cache.endPaint();
    cache.drawable(other, QSize(300, 300));
    cache.endPaint();
    cache.endPaint();
    worker.runAll();
    mainThread.runPending();
    EXPECT_EQ(cache.pending(), 0);
    EXPECT_EQ(cache.drawable(other, QSize(300, 300)).size(), QSize(300, 300)) << "still held: kept";
    EXPECT_EQ(cache.count(), 2);
    {
        QImage gone(2000, 2000, QImage::Format_ARGB32_Premultiplied);
        gone.fill(Qt::green);
        cache.drawable(gone, QSize(200, 200));
        EXPECT_EQ(cache.count(), 3);
    }
    cache.endPaint();
    cache.endPaint();
    EXPECT_EQ(cache.count(), 3) << "its copy is under way";
    worker.runAll();
    mainThread.runPending();
    cache.endPaint();
    EXPECT_EQ(cache.count(), 2) << "released and not drawn: forgotten";
    EXPECT_EQ(cache.pending(), 0);
    // Drawn at its own size or larger, a bitmap is never copied.
    EXPECT_EQ(cache.drawable(large, QSize(5000, 2500)).cacheKey(), large.cacheKey());
}

// A copy made elsewhere (by the render, at the canvas's size) stands in at once, and one of the
// size wanted is still made once the size rests; a copy offered where one is kept is ignored.
TEST_F(ShotCanvasView_, AnOfferedCopyStandsInUntilOneOfTheWantedSizeIsMade)
{
    ShotScaledBitmaps& cache = view->scaledBitmaps();
    QImage large(4000, 2000, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::red);
    QImage offered(380, 190, QImage::Format_RGB32);
    offered.fill(Qt::red);
    cache.offer(large, offered);
    EXPECT_EQ(cache.drawable(large, QSize(400, 200)).cacheKey(), offered.cacheKey());
    EXPECT_EQ(worker.jobs.size(), 0u);
    scheduler.advance(ShotScaledBitmaps::settleDelay);
    EXPECT_EQ(worker.jobs.size(), 1u);
    worker.runAll();
    mainThread.runPending();
    const QImage own = cache.drawable(large, QSize(400, 200));
    EXPECT_EQ(own.size(), QSize(400, 200));
    cache.offer(large, offered);
    EXPECT_EQ(cache.drawable(large, QSize(400, 200)).cacheKey(), own.cacheKey());
}

// The copies come in the backing store's format, so a paint blends them without converting
// each pixel, and opaque ones as opaque, so it copies their rows; the colours stay the same,
// and the copy a paint gets at the screen's ratio is the kept one, not a copy of it.
TEST_F(ShotCanvasView_, ScaledCopiesComeInThePaintFormatWithTheirColours)
{
    struct Case {
        const char* name;
        QColor colour;
        QImage::Format format;
    };
    const Case cases[] = {
        { "opaque", QColor(200, 40, 10), QImage::Format_RGB32 },
        { "half transparent", QColor(200, 40, 10, 128), QImage::Format_ARGB32_Premultiplied },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage source(1200, 800, QImage::Format_RGBA8888_Premultiplied);
        source.fill(c.colour);
        ShotScaledBitmaps& cache = view->scaledBitmaps();
        cache.drawable(source, QSize(300, 200));
        worker.runAll();
        mainThread.runPending();
        const QImage copy = cache.drawable(source, QSize(300, 200), 2);
        ASSERT_EQ(copy.size(), QSize(300, 200));
        EXPECT_EQ(copy.format(), c.format);
        EXPECT_EQ(copy.pixelColor(150, 100).rgba(), source.pixelColor(600, 400).rgba());
        // Placed at the screen's ratio without copying its pixels again for each paint.
        EXPECT_EQ(copy.devicePixelRatio(), 2);
        EXPECT_EQ(cache.drawable(source, QSize(300, 200), 2).constBits(), copy.constBits());
        cache.endPaint();
        cache.endPaint();
    }
}

} // namespace
} // namespace quillarbor::testing
