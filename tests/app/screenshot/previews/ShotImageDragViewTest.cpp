#include "app/screenshot/previews/ShotImageDragView.h"
#include "app/screenshot/previews/ShotDragMimeData.h"

#include "platform/fake/FakeMainThread.h"
#include "tests/app/screenshot/previews/BackgroundJobs.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/TemporaryDirectory.h"

#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

using std::chrono::milliseconds;

// A tile: a host container of 240 × 150 with the drag view filling it, its layer, its drags
// and its background jobs under the test's control.
class DragViewRig {
public:
    explicit DragViewRig(QString corner = QStringLiteral("bottomRight"), bool embedded = true)
    {
        folder = std::make_shared<ShotDragFolder>(temporary.path());
        ShotImageDragEnvironment environment;
        environment.clock = &clock;
        environment.mainThread = &mainThread;
        environment.background = [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
        environment.folder = folder;
        // A drag file promise renders on a thread of its own that can outlive this rig (a later
        // rig may stand where it stood): the renderer holds only what it shares.
        environment.render = [rendering = rendering](const ScreenshotDocument& document, std::stop_token) {
            ++rendering->renders;
            return renderPng(document, rendering->fails);
        };
        environment.reduceMotion = [this] { return reduceMotion; };
        environment.runDrag
            = [this](QWidget* source, QMimeData* data, const QPixmap& pixmap, QPoint hotSpot) {
                  if (duringDrag) {
                      duringDrag();
                  }
                  drags.push_back({ source, pixmap.deviceIndependentSize().toSize(), hotSpot,
                      dynamic_cast<ShotDragMimeData*>(data)->isPromise(),
                      view->layer().value(LayerProperty::opacity) });
                  mimeData.reset(data);
                  return nextOutcome;
              };
        host.resize(240, 150);
        host.move(900, 600);
        view = new ShotImageDragView(std::move(environment), &host);
        view->resize(240, 150);
        view->setEmbedded(embedded);
        view->setCorner(corner);
        view->onDismiss = [this] { dismissedAt.push_back(elapsed()); };
        view->onOpen = [this] { ++opened; };
        view->onPreview = [this] { ++previews; };
        view->onEdgeMotion = [this](double distance, double duration) {
            edgeMotions.push_back({ distance, duration, elapsed() });
        };
        QImage image(1000, 500, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::darkCyan);
        view->setImage(image);
        runJobs();
        start = clock.now();
    }

    static ScreenshotDocument documentAt(std::int64_t revision, base::Uuid id = base::Uuid::random())
    {
        ScreenshotDocument document;
        document.id = id;
        document.revision = revision;
        document.canvasSize = QSizeF(64, 32);
        return document;
    }

    std::expected<QByteArray, ShotPayloadFailure> renderResult(const ScreenshotDocument& document)
    {
        return renderPng(document, failRenders);
    }

    static std::expected<QByteArray, ShotPayloadFailure> renderPng(
        const ScreenshotDocument& document, bool fails)
    {
        if (fails) {
            return std::unexpected(ShotPayloadFailure { ShotPayloadFailure::Kind::render, "test" });
        }
        QImage image(static_cast<int>(document.revision) + 10, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }

    void runJobs() { testing::runBackgroundJobs(jobs, mainThread); }

    double elapsed() const { return std::chrono::duration<double>(clock.now() - start).count(); }

    // Screen positions are taken from where the view was at the press: a window that follows
    // the pointer must not move the pointer with it.
    void mouse(QEvent::Type type, QPointF local, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            origin = view->mapToGlobal(QPoint(0, 0));
        }
        const QPointF global = QPointF(origin) + local;
        QMouseEvent event(type, local, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
    void press(QPointF at) { mouse(QEvent::MouseButtonPress, at); }
    void move(QPointF at) { mouse(QEvent::MouseMove, at); }
    void release(QPointF at) { mouse(QEvent::MouseButtonRelease, at, Qt::NoButton); }
    bool key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        event.ignore();
        QApplication::sendEvent(view, &event);
        return event.isAccepted();
    }
    // One wheel notch as X11 reports it: button 7 (right) is an angle delta of -120 across.
    bool wheel(QPoint angleDelta)
    {
        QWheelEvent event(QPointF(120, 75), view->mapToGlobal(QPointF(120, 75)), QPoint(), angleDelta,
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        event.ignore();
        QApplication::sendEvent(view, &event);
        return event.isAccepted();
    }
    double translation() const { return view->layer().presented(LayerProperty::translationX); }

    struct Drag {
        QWidget* source;
        QSize size;
        QPoint hotSpot;
        bool promise;
        double hostOpacity;
    };
    struct EdgeMotion {
        double distance;
        double duration;
        double at;
    };

    testing::TemporaryDirectory temporary;
    testing::ManualScheduler clock;
    platform::FakeMainThread mainThread;
    std::shared_ptr<ShotDragFolder> folder;
    std::deque<std::function<void()>> jobs;
    QWidget host;
    ShotImageDragView* view = nullptr;
    std::unique_ptr<QMimeData> mimeData;
    std::vector<Drag> drags;
    ShotDragOutcome nextOutcome;
    std::function<void()> duringDrag;
    QPoint origin;
    std::vector<double> dismissedAt;
    std::vector<EdgeMotion> edgeMotions;
    struct Rendering {
        std::atomic<int> renders { 0 };
        std::atomic<bool> fails { false };
    };
    std::shared_ptr<Rendering> rendering = std::make_shared<Rendering>();
    std::atomic<int>& renders = rendering->renders;
    std::atomic<bool>& failRenders = rendering->fails;
    int opened = 0;
    int previews = 0;
    bool reduceMotion = false;
    base::Scheduler::TimePoint start;
};

// What the first movement of a press does, by corner, direction and mode.
TEST(ShotImageDragView, FirstMovementDecidesBetweenEdgeGestureAndDragOut)
{
    enum class Outcome { nothing, edgeGesture, dragOut };
    struct Case {
        std::string name;
        QString corner;
        bool exportOnly;
        QPointF press;
        QPointF movement;
        Outcome expected;
    };
    const QPointF centre(120, 75);
    const std::vector<Case> cases {
        { "5 points toward the edge is a click", QStringLiteral("bottomRight"), false, centre, { 5, 0 },
            Outcome::nothing },
        { "6 points toward the right edge", QStringLiteral("bottomRight"), false, centre, { 6, 0 },
            Outcome::edgeGesture },
        { "6 points right on a left corner", QStringLiteral("bottomLeft"), false, centre, { 6, 0 },
            Outcome::dragOut },
        { "6 points left on a left corner", QStringLiteral("topLeft"), false, centre, { -6, 0 },
            Outcome::edgeGesture },
        { "6 points up, right corner", QStringLiteral("bottomRight"), false, centre, { 0, -6 },
            Outcome::dragOut },
        { "6 points up, left corner", QStringLiteral("bottomLeft"), false, centre, { 0, -6 },
            Outcome::dragOut },
        { "exact diagonal toward the edge", QStringLiteral("bottomRight"), false, centre, { 6, 6 },
            Outcome::dragOut },
        { "inward", QStringLiteral("bottomRight"), false, centre, { -30, 2 }, Outcome::dragOut },
        { "export-only toward the edge", QStringLiteral("bottomRight"), true, centre, { 6, 0 },
            Outcome::dragOut },
        { "export-only inward", QStringLiteral("bottomRight"), true, centre, { -6, 0 }, Outcome::dragOut },
        { "close button square", QStringLiteral("bottomRight"), false, { 230, 8 }, { 0, 30 },
            Outcome::nothing },
        { "close button square, export-only", QStringLiteral("bottomRight"), true, { 230, 8 }, { 0, 30 },
            Outcome::dragOut },
        { "control bar band", QStringLiteral("bottomRight"), false, { 120, 140 }, { -30, 0 },
            Outcome::nothing },
        { "just outside the control bar", QStringLiteral("bottomRight"), false, { 120, 97 }, { -30, 0 },
            Outcome::dragOut },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DragViewRig rig(c.corner);
        rig.view->setExportOnly(c.exportOnly);
        rig.view->update(DragViewRig::documentAt(1));
        rig.press(c.press);
        rig.move(c.press + c.movement);
        const Outcome outcome = !rig.drags.empty() ? Outcome::dragOut
            : rig.view->isTracking()               ? Outcome::edgeGesture
                                                   : Outcome::nothing;
        EXPECT_EQ(outcome, c.expected);
        rig.release(c.press + c.movement);
        EXPECT_TRUE(rig.dismissedAt.empty());
        EXPECT_EQ(rig.opened, 0);
    }
}

// Mouse gestures toward the edge of a 240-point tile: how far, how fast, and what shows.
TEST(ShotImageDragView, EdgeGestureReleaseCommitsOrSpringsBack)
{
    struct Step {
        double edgeDistance;
        int afterMilliseconds;
    };
    struct Case {
        std::string name;
        QString corner;
        std::vector<Step> steps;
        int holdMilliseconds;
        bool commits;
    };
    const std::vector<Case> cases {
        { "70 points slowly", QStringLiteral("bottomRight"), { { 20, 300 }, { 45, 300 }, { 70, 300 } }, 0,
            true },
        { "40 points at 800 points a second", QStringLiteral("bottomRight"), { { 20, 25 }, { 40, 25 } }, 0,
            true },
        { "40 points quickly, held still 0.15 s", QStringLiteral("bottomRight"), { { 20, 25 }, { 40, 25 } },
            150, false },
        { "63 points held", QStringLiteral("bottomRight"), { { 30, 300 }, { 63, 300 } }, 200, false },
        { "64 points held", QStringLiteral("bottomRight"), { { 30, 300 }, { 64, 300 } }, 200, true },
        { "70 points left on a left corner", QStringLiteral("bottomLeft"), { { 35, 300 }, { 70, 300 } }, 0,
            true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DragViewRig rig(c.corner);
        const double sign = c.corner.endsWith(QStringLiteral("Left")) ? -1.0 : 1.0;
        const QPointF press(120, 75);
        rig.press(press);
        for (const Step& step : c.steps) {
            rig.clock.advance(milliseconds(step.afterMilliseconds));
            rig.move(press + QPointF(sign * step.edgeDistance, 0));
        }
        EXPECT_NEAR(rig.translation(), sign * c.steps.back().edgeDistance, 1e-9);
        rig.clock.advance(milliseconds(c.holdMilliseconds));
        rig.edgeMotions.clear();
        const double released = rig.elapsed();
        rig.release(press + QPointF(sign * c.steps.back().edgeDistance, 0));
        EXPECT_EQ(rig.view->exitPending(), c.commits);
        if (c.commits) {
            EXPECT_NEAR(rig.view->layer().value(LayerProperty::translationX), sign * (240 + 72), 1e-9);
            ASSERT_FALSE(rig.edgeMotions.empty());
            EXPECT_EQ(rig.edgeMotions.front().distance, 240 + 72);
            EXPECT_NEAR(rig.edgeMotions.front().duration, 0.28, 1e-9);
            rig.clock.advance(milliseconds(97));
            EXPECT_TRUE(rig.dismissedAt.empty());
            rig.clock.advance(milliseconds(1));
            ASSERT_EQ(rig.dismissedAt.size(), 1u);
            EXPECT_NEAR(rig.dismissedAt.front() - released, 0.098, 1e-9);
            rig.clock.advance(milliseconds(140));
            EXPECT_GT(std::abs(rig.translation()), 240) << "still sliding out";
            rig.clock.advance(milliseconds(42));
            EXPECT_EQ(rig.edgeMotions.back().distance, 0.0);
            EXPECT_NEAR(rig.edgeMotions.back().at - released, 0.28, 1e-9);
            EXPECT_NEAR(rig.translation(), sign * 312, 1e-9);
        } else {
            EXPECT_EQ(rig.view->layer().value(LayerProperty::translationX), 0.0);
            EXPECT_TRUE(rig.view->layer().hasAnimation("preview.translation"));
            rig.clock.advance(milliseconds(380));
            EXPECT_EQ(rig.translation(), 0.0);
            EXPECT_TRUE(rig.dismissedAt.empty());
        }
    }
}

// Widgets see whole screen points, so the gesture table above stops at 63; the rule itself
// takes fractions.
TEST(ShotDismissMotion, ReleaseRuleAndVelocity)
{
    struct Case {
        double distance;
        double velocity;
        bool commits;
    };
    const std::vector<Case> cases {
        { 63.9, 0, false },
        { 64, 0, true },
        { 35.9, 5000, false },
        { 36, 650, true },
        { 36, 649.9, false },
        { 200, -3000, true },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shotReleaseCommits(c.distance, c.velocity), c.commits)
            << c.distance << " at " << c.velocity;
    }
    ShotDismissMotion motion;
    motion.record(0, 1.0);
    EXPECT_EQ(motion.velocity, 0.0);
    motion.record(20, 1.025);
    EXPECT_NEAR(motion.velocity, 800, 1e-9);
    motion.record(20.05, 1.2);
    EXPECT_NEAR(motion.lastMovement, 1.025, 1e-12) << "a twitch under 0.1 points is no movement";
    motion.record(30, 1.2);
    EXPECT_NEAR(motion.velocity, 9.95 * 240, 1e-6) << "samples closer than 1/240 s count as 1/240 s apart";
}

TEST(ShotImageDragView, PushAwayFromTheEdgeMeetsResistance)
{
    struct Case {
        double inward;
        double shown;
    };
    const std::vector<Case> cases { { 100, -20 }, { 144, -24 }, { 400, -24 }, { 25, -10 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inward);
        DragViewRig rig;
        const QPointF press(120, 75);
        rig.press(press);
        rig.move(press + QPointF(10, 0));
        rig.move(press + QPointF(-c.inward, 0));
        EXPECT_NEAR(rig.translation(), c.shown, 1e-9);
        EXPECT_EQ(rig.edgeMotions.back().distance, 0.0);
    }
}

TEST(ShotImageDragView, WindowModeFadesTheWindowWhilePushed)
{
    struct Case {
        double distance;
        double opacity;
    };
    const std::vector<Case> cases { { 130, 0.825 }, { 260, 0.65 }, { 400, 0.65 }, { 0, 1.0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        DragViewRig rig(QStringLiteral("bottomRight"), false);
        const QPointF press(120, 75);
        rig.press(press);
        rig.move(press + QPointF(10, 0));
        rig.move(press + QPointF(c.distance, 0));
        EXPECT_NEAR(rig.view->layer().value(LayerProperty::opacity), c.opacity, 1e-9);
    }
}

TEST(ShotImageDragView, ReduceMotionLeavesAtOnce)
{
    DragViewRig rig;
    rig.reduceMotion = true;
    rig.press({ 120, 75 });
    rig.move({ 200, 75 });
    rig.release({ 200, 75 });
    EXPECT_EQ(rig.translation(), 312);
    EXPECT_TRUE(rig.dismissedAt.empty()) << "reported from the settling callback, never inside the release";
    rig.clock.advance(milliseconds(0));
    EXPECT_EQ(rig.dismissedAt.size(), 1u);
}

TEST(ShotImageDragView, NewGestureContinuesFromWhereTheReturnShowsTheTile)
{
    DragViewRig rig;
    const QPointF press(120, 75);
    rig.press(press);
    rig.clock.advance(milliseconds(300));
    rig.move(press + QPointF(50, 0));
    rig.clock.advance(milliseconds(300));
    rig.release(press + QPointF(50, 0));
    rig.clock.advance(milliseconds(30));
    const double shown = rig.translation();
    EXPECT_GT(shown, 5.0);
    EXPECT_LT(shown, 50.0);
    rig.press(press);
    rig.move(press + QPointF(10, 0));
    EXPECT_NEAR(rig.translation(), shown + 10, 1e-9);
}

TEST(ShotImageDragView, EscapeDismissesARestingTileAndReturnsAMovingOne)
{
    {
        DragViewRig rig;
        EXPECT_TRUE(rig.key(Qt::Key_Escape));
        EXPECT_TRUE(rig.view->exitPending());
        rig.clock.advance(milliseconds(300));
        EXPECT_EQ(rig.dismissedAt.size(), 1u);
    }
    {
        DragViewRig rig;
        rig.press({ 120, 75 });
        rig.move({ 220, 75 });
        EXPECT_TRUE(rig.key(Qt::Key_Escape));
        EXPECT_FALSE(rig.view->exitPending());
        rig.release({ 220, 75 });
        rig.clock.advance(milliseconds(400));
        EXPECT_EQ(rig.translation(), 0.0);
        EXPECT_TRUE(rig.dismissedAt.empty());
    }
    {
        // The editor's handle leaves Escape to its window and stays where it is.
        DragViewRig rig;
        rig.view->setExportOnly(true);
        EXPECT_FALSE(rig.key(Qt::Key_Escape));
        EXPECT_FALSE(rig.view->exitPending());
        EXPECT_EQ(rig.view->layer().value(LayerProperty::translationX), 0.0);
        rig.clock.advance(milliseconds(400));
        EXPECT_TRUE(rig.dismissedAt.empty());
    }
}

TEST(ShotImageDragView, SpaceClicksAndPressesWhileLeaving)
{
    DragViewRig rig;
    EXPECT_TRUE(rig.key(Qt::Key_Space));
    EXPECT_TRUE(rig.key(Qt::Key_Space, Qt::NoModifier, true));
    EXPECT_FALSE(rig.key(Qt::Key_Space, Qt::ControlModifier));
    EXPECT_FALSE(rig.key(Qt::Key_Space, Qt::MetaModifier));
    EXPECT_TRUE(rig.key(Qt::Key_Space, Qt::ShiftModifier));
    EXPECT_EQ(rig.previews, 2);

    const QPointF at(100, 60);
    rig.press(at);
    rig.move(at + QPointF(3, 3));
    rig.release(at + QPointF(3, 3));
    rig.mouse(QEvent::MouseButtonDblClick, at);
    rig.release(at);
    EXPECT_TRUE(rig.drags.empty());
    EXPECT_EQ(rig.opened, 1);

    // Leaving: presses are not recorded, yet a double-click still opens.
    rig.key(Qt::Key_Escape);
    rig.press(at);
    rig.move(at + QPointF(-40, 0));
    EXPECT_TRUE(rig.drags.empty());
    rig.release(at);
    rig.mouse(QEvent::MouseButtonDblClick, at);
    rig.release(at);
    EXPECT_EQ(rig.opened, 2);

    DragViewRig handle;
    handle.view->setExportOnly(true);
    EXPECT_FALSE(handle.key(Qt::Key_Space));
    EXPECT_EQ(handle.previews, 0);
}

TEST(ShotImageDragView, DragImageFitsTheTileOrTheHandle)
{
    struct Case {
        std::string name;
        bool exportOnly;
        QSize expected;
    };
    const std::vector<Case> cases {
        { "tile", false, { 240, 120 } },
        { "export-only handle", true, { 260, 130 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DragViewRig rig;
        rig.view->setExportOnly(c.exportOnly);
        rig.view->update(DragViewRig::documentAt(1));
        rig.press({ 120, 75 });
        rig.move({ 120, 40 });
        ASSERT_EQ(rig.drags.size(), 1u);
        EXPECT_EQ(rig.drags[0].size, c.expected);
        // Centred on the tile: the press at its centre is the image's centre.
        EXPECT_EQ(rig.drags[0].hotSpot, QPoint(c.expected.width() / 2, c.expected.height() / 2));
        EXPECT_EQ(rig.drags[0].hostOpacity, c.exportOnly ? 1.0 : 0.35);
        EXPECT_EQ(rig.view->layer().value(LayerProperty::opacity), 1.0);
    }
}

// A screen capture read from the X server holds RGB pixels whose fourth byte the server leaves
// 0. A tile's picture is drawn, scaled, onto a see-through card (and the moving stack's picture
// of it): such a picture blended as fully transparent, a plain card. Small pictures, used as
// they are, and large ones, scaled off the main thread, both come out opaque.
TEST(ShotImageDragView, ThumbnailOfAServerCaptureIsOpaque)
{
    for (const QSize size : { QSize(380, 300), QSize(1600, 1000) }) {
        SCOPED_TRACE(size.width());
        DragViewRig rig;
        QImage capture(size, QImage::Format_RGB32);
        for (int y = 0; y < capture.height(); ++y) {
            auto* line = reinterpret_cast<std::uint32_t*>(capture.scanLine(y));
            std::fill(line, line + capture.width(), 0x002a6fd0u);
        }
        rig.view->setImage(capture);
        rig.runJobs();
        ASSERT_FALSE(rig.view->thumbnail().isNull());
        QImage card(172, 130, QImage::Format_ARGB32_Premultiplied);
        card.fill(Qt::transparent);
        QPainter painter(&card);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(3, 3, 166, 124), rig.view->thumbnail());
        painter.end();
        EXPECT_EQ(card.pixel(86, 65), 0xff2a6fd0u);
    }
}

// How a drag that no receiver took ends, by where it was dropped.
TEST(ShotImageDragView, DropWithoutReceiverNearTheEdgeDismisses)
{
    struct Case {
        std::string name;
        QString corner;
        bool exportOnly;
        bool accepted;
        int dropFromEdge;
        int travel;
        bool dismissed;
    };
    const QRect screen(0, 0, 1280, 800);
    const std::vector<Case> cases {
        { "10 points from the right edge", QStringLiteral("bottomRight"), false, false, 10, 100, true },
        { "40 points from the right edge", QStringLiteral("bottomRight"), false, false, 40, 100, false },
        { "near the edge without carrying it", QStringLiteral("bottomRight"), false, false, 10, 50, false },
        { "10 points from the left edge", QStringLiteral("topLeft"), false, false, 10, 100, true },
        { "taken by a receiver anywhere", QStringLiteral("bottomRight"), false, true, 600, -500, true },
        { "handle taken by a receiver", QStringLiteral("bottomRight"), true, true, 10, 100, false },
        { "handle dropped nowhere", QStringLiteral("bottomRight"), true, false, 10, 100, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DragViewRig rig(c.corner);
        rig.view->setExportOnly(c.exportOnly);
        int accepted = 0, cancelled = 0;
        rig.view->onExportAccepted = [&] { ++accepted; };
        rig.view->onExportCancelled = [&] { ++cancelled; };
        rig.view->update(DragViewRig::documentAt(1));
        const bool left = c.corner.endsWith(QStringLiteral("Left"));
        const QPointF press(120, 75);
        const double dropX
            = left ? screen.left() + c.dropFromEdge : screen.left() + screen.width() - c.dropFromEdge;
        const double startX = left ? dropX + c.travel : dropX - c.travel;
        rig.host.move(static_cast<int>(startX - press.x()), 300);
        rig.press(press);
        rig.view->finishDragSession({ c.accepted, QPoint(static_cast<int>(dropX), 500) }, screen);
        EXPECT_EQ(rig.view->exitPending(), c.dismissed);
        rig.clock.advance(milliseconds(400));
        EXPECT_EQ(rig.dismissedAt.size(), c.dismissed ? 1u : 0u);
        EXPECT_EQ(accepted, c.exportOnly && c.accepted ? 1 : 0);
        EXPECT_EQ(cancelled, c.exportOnly && !c.accepted ? 1 : 0);
    }
}

// Wheel notches sideways push a tile as a swipe; up and down belong to the stack's scrolling.
TEST(ShotImageDragView, WheelNotchesSwipeTheTile)
{
    struct Case {
        std::string name;
        QString corner;
        QPoint notch;
        int notches;
        bool consumed;
        bool dismissed;
    };
    const std::vector<Case> cases {
        { "five notches right on a bottom-right tile", QStringLiteral("bottomRight"), { -120, 0 }, 5, true,
            true },
        { "four notches right: back at rest", QStringLiteral("bottomRight"), { -120, 0 }, 4, true, false },
        { "five notches left on a bottom-left tile", QStringLiteral("bottomLeft"), { 120, 0 }, 5, true,
            true },
        { "five notches right on a bottom-left tile", QStringLiteral("bottomLeft"), { -120, 0 }, 5, true,
            false },
        { "five notches down", QStringLiteral("bottomRight"), { 0, -120 }, 5, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DragViewRig rig(c.corner);
        for (int notch = 0; notch < c.notches; ++notch) {
            EXPECT_EQ(rig.wheel(c.notch), c.consumed);
            rig.clock.advance(milliseconds(50));
        }
        EXPECT_EQ(rig.view->isTracking(), c.consumed);
        rig.clock.advance(milliseconds(130));
        EXPECT_EQ(rig.view->exitPending(), c.dismissed);
        rig.clock.advance(milliseconds(400));
        EXPECT_EQ(rig.dismissedAt.size(), c.dismissed ? 1u : 0u);
        EXPECT_EQ(
            rig.translation(), c.dismissed ? (c.corner.endsWith(QStringLiteral("Left")) ? -312 : 312) : 0);
    }
    DragViewRig rig;
    rig.wheel({ -120, 0 });
    rig.wheel({ -120, 0 });
    EXPECT_TRUE(rig.view->isTracking());
    EXPECT_TRUE(rig.key(Qt::Key_Escape));
    EXPECT_FALSE(rig.view->isTracking());
    rig.clock.advance(milliseconds(600));
    EXPECT_FALSE(rig.view->exitPending()) << "Escape during a swipe springs the tile back";
    EXPECT_EQ(rig.translation(), 0.0);
    EXPECT_TRUE(rig.dismissedAt.empty());

    DragViewRig handle;
    handle.view->setExportOnly(true);
    EXPECT_FALSE(handle.wheel({ -120, 0 }));
}

// The revision folders, without the lock files of the instances that keep them.
std::vector<std::string> cachedRevisions(const DragViewRig& rig)
{
    std::vector<std::string> names = testing::namesIn(rig.folder->sharedPath());
    std::erase_if(
        names, [](const std::string& name) { return name.starts_with(ShotDragFolder::instanceFilePrefix); });
    return names;
}

TEST(ShotImageDragView, PreparesOnePayloadPerRevisionAndKeepsOnlyTheNewest)
{
    DragViewRig rig;
    const base::Uuid id = base::Uuid::random();
    ScreenshotDocument document = DragViewRig::documentAt(3, id);
    rig.view->update(document);
    rig.view->update(document);
    document.title = QStringLiteral("Renamed without a new revision");
    rig.view->update(document);
    rig.runJobs();
    EXPECT_EQ(rig.renders, 1);
    ASSERT_TRUE(rig.view->payload());
    const auto file = rig.view->payload()->file;
    EXPECT_EQ(file.filename(), "Screenshot.png");
    EXPECT_EQ(file.parent_path().filename(), id.upperString() + "-3");
    EXPECT_EQ(testing::modeOf(file) & 0777, 0600u);
    EXPECT_EQ(testing::modeOf(rig.folder->sharedPath()) & 0777, 0700u);
    EXPECT_EQ(QByteArray::fromStdString(testing::readFile(file)), rig.view->payload()->png);
    EXPECT_EQ(rig.view->payload()->png, *rig.renderResult(document));

    // Another document's cache is not this document's to remove.
    const ScreenshotDocument unrelated = DragViewRig::documentAt(1);
    ASSERT_TRUE(rig.folder->preparePayload(
        unrelated, [&](const ScreenshotDocument& d, std::stop_token) { return rig.renderResult(d); }, {}));
    document.revision = 4;
    rig.view->update(document);
    rig.runJobs();
    EXPECT_EQ(rig.renders, 2);
    std::vector<std::string> expected { shotRevisionKey(unrelated), id.upperString() + "-4" };
    std::ranges::sort(expected);
    EXPECT_EQ(cachedRevisions(rig), expected) << "one cached revision per document";
}

TEST(ShotImageDragView, NewerRevisionWinsWhicheverPreparationEndsFirst)
{
    for (const bool olderEndsFirst : { true, false }) {
        SCOPED_TRACE(olderEndsFirst ? "older ends first" : "newer ends first");
        DragViewRig rig;
        const base::Uuid id = base::Uuid::random();
        rig.view->update(DragViewRig::documentAt(1, id));
        rig.view->update(DragViewRig::documentAt(2, id));
        ASSERT_EQ(rig.jobs.size(), 2u);
        if (!olderEndsFirst) {
            std::swap(rig.jobs[0], rig.jobs[1]);
        }
        auto first = std::move(rig.jobs.front());
        rig.jobs.pop_front();
        first();
        rig.mainThread.runPending();
        EXPECT_EQ(rig.view->revision(), id.upperString() + "-2");
        rig.runJobs();
        ASSERT_TRUE(rig.view->payload());
        EXPECT_EQ(rig.view->payload()->file.parent_path().filename(), id.upperString() + "-2");
        EXPECT_EQ(cachedRevisions(rig), std::vector<std::string> { id.upperString() + "-2" });
    }
}

TEST(ShotImageDragView, FailedPreparationIsRetriedByTheNextPress)
{
    DragViewRig rig;
    rig.failRenders = true;
    rig.view->update(DragViewRig::documentAt(1));
    rig.runJobs();
    EXPECT_EQ(rig.renders, 1);
    EXPECT_FALSE(rig.view->payload());
    EXPECT_TRUE(rig.view->revision().empty());
    EXPECT_TRUE(cachedRevisions(rig).size() <= 1u);
    for (const auto& name : cachedRevisions(rig)) {
        EXPECT_TRUE(testing::namesIn(rig.folder->sharedPath() / name).empty())
            << "no file for a failed render";
    }
    rig.failRenders = false;
    rig.press({ 100, 60 });
    rig.release({ 100, 60 });
    rig.runJobs();
    EXPECT_EQ(rig.renders, 2);
    EXPECT_TRUE(rig.view->payload());
}

// Before the payload is ready a drag offers a promise; a receiver asking for the file then gets
// the whole PNG; a document that cannot be rendered gives nothing, never an empty file.
TEST(ShotImageDragView, DragOffersThePayloadOrAPromiseOfIt)
{
    for (const bool ready : { true, false }) {
        for (const bool fails : { false, true }) {
            if (ready && fails) {
                continue;
            }
            SCOPED_TRACE(std::string(ready ? "ready" : "not ready") + (fails ? ", render fails" : ""));
            DragViewRig rig;
            const ScreenshotDocument document = DragViewRig::documentAt(5);
            rig.failRenders = fails;
            rig.view->update(document);
            if (ready) {
                rig.runJobs();
            }
            rig.press({ 120, 75 });
            rig.move({ 60, 75 });
            ASSERT_EQ(rig.drags.size(), 1u);
            EXPECT_EQ(rig.drags[0].promise, !ready);
            QMimeData& data = *rig.mimeData;
            EXPECT_TRUE(data.hasFormat(QStringLiteral("text/uri-list")));
            EXPECT_TRUE(data.hasFormat(QStringLiteral("image/png")));
            EXPECT_TRUE(data.hasFormat(QStringLiteral("application/x-qt-image")));
            const QList<QUrl> urls = data.urls();
            const QByteArray png = data.data(QStringLiteral("image/png"));
            if (fails) {
                EXPECT_TRUE(urls.isEmpty());
                EXPECT_TRUE(png.isEmpty());
                continue;
            }
            ASSERT_EQ(urls.size(), 1);
            const std::filesystem::path file = urls[0].toLocalFile().toStdString();
            EXPECT_EQ(file.filename(), "Screenshot.png");
            EXPECT_EQ(QByteArray::fromStdString(testing::readFile(file)), *rig.renderResult(document));
            EXPECT_EQ(png, *rig.renderResult(document));
            EXPECT_EQ(qvariant_cast<QImage>(data.imageData()).size(), QSize(15, 8));
        }
    }
}

// A receiver may read a dropped file after the drop: the dragged revision stays while the drag
// runs and for a grace time after it, and goes with the next revision after that.
TEST(ShotImageDragView, OlderRevisionStaysWhileADragMayReadIt)
{
    DragViewRig rig;
    auto now = std::chrono::steady_clock::time_point {};
    rig.folder = std::make_shared<ShotDragFolder>(rig.temporary.path(), [&] { return now; });
    ShotImageDragEnvironment environment;
    environment.clock = &rig.clock;
    environment.mainThread = &rig.mainThread;
    environment.background = [&](std::function<void()> job) { rig.jobs.push_back(std::move(job)); };
    environment.folder = rig.folder;
    environment.render
        = [&](const ScreenshotDocument& document, std::stop_token) { return rig.renderResult(document); };
    environment.runDrag = [&](QWidget*, QMimeData* data, const QPixmap&, QPoint) {
        delete data;
        rig.duringDrag();
        return ShotDragOutcome {};
    };
    ShotImageDragView view(std::move(environment), &rig.host);
    view.resize(240, 150);
    view.setEmbedded(true);
    view.setImage(QImage(100, 50, QImage::Format_ARGB32_Premultiplied));
    const base::Uuid id = base::Uuid::random();
    const auto key = [&](int revision) { return id.upperString() + "-" + std::to_string(revision); };
    view.update(DragViewRig::documentAt(1, id));
    rig.runJobs();
    rig.duringDrag = [&] {
        view.update(DragViewRig::documentAt(2, id));
        rig.runJobs();
        EXPECT_EQ(cachedRevisions(rig), (std::vector<std::string> { key(1), key(2) })) << "dragging";
    };
    view.beginDragging(&view, QPoint(120, 75));
    rig.runJobs();
    view.update(DragViewRig::documentAt(3, id));
    rig.runJobs();
    EXPECT_EQ(cachedRevisions(rig), (std::vector<std::string> { key(1), key(3) })) << "just after the drop";
    now += ShotDragFolder::dragGrace + std::chrono::seconds(1);
    view.update(DragViewRig::documentAt(4, id));
    rig.runJobs();
    EXPECT_EQ(cachedRevisions(rig), std::vector<std::string> { key(4) });
}

TEST(ShotDragFolder, RefusesAFolderThatIsNotPrivatelyOurs)
{
    struct Case {
        std::string name;
        std::function<void(const std::filesystem::path& name, const std::filesystem::path& elsewhere)> plant;
    };
    const std::vector<Case> cases {
        { "a link to another folder",
            [](const auto& name, const auto& elsewhere) {
                std::filesystem::create_directory_symlink(elsewhere, name);
            } },
        { "a folder others can enter",
            [](const auto& name, const auto&) {
                std::filesystem::create_directory(name);
                ::chmod(name.c_str(), 0755);
            } },
        { "a file", [](const auto& name, const auto&) { testing::writeFile(name, "x"); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TemporaryDirectory root;
        const std::filesystem::path elsewhere = root / "elsewhere";
        std::filesystem::create_directory(elsewhere);
        ShotDragFolder folder(root.path());
        c.plant(folder.sharedPath(), elsewhere);
        auto current = folder.current();
        ASSERT_TRUE(current);
        EXPECT_NE(*current, folder.sharedPath());
        EXPECT_EQ(testing::modeOf(*current) & 0777, 0700u);
        auto payload = folder.preparePayload(DragViewRig::documentAt(1),
            [](const ScreenshotDocument&, std::stop_token) {
                return std::expected<QByteArray, ShotPayloadFailure>(QByteArray("\x89PNG"));
            },
            {});
        ASSERT_TRUE(payload);
        EXPECT_EQ(payload->file.parent_path().parent_path(), *current);
        EXPECT_TRUE(testing::namesIn(elsewhere).empty()) << "nothing written through the planted name";
    }
    testing::TemporaryDirectory root;
    ShotDragFolder folder(root.path());
    auto current = folder.current();
    ASSERT_TRUE(current);
    EXPECT_EQ(*current, folder.sharedPath());
    EXPECT_EQ(testing::modeOf(*current) & 0777, 0700u);
}

TEST(ShotDragFolder, PurgeRemovesEntriesOlderThanTwoDaysWithoutFollowingLinks)
{
    testing::TemporaryDirectory root;
    ShotDragFolder folder(root.path());
    const std::filesystem::path shared = *folder.current();
    testing::writeFile(shared / "A-1" / "Screenshot.png", "png");
    const std::filesystem::path outside = root / "outside";
    testing::writeFile(outside / "keep.txt", "mine");
    std::filesystem::create_directory_symlink(outside, shared / "link");
    const auto created = std::chrono::system_clock::now();

    struct Case {
        std::chrono::hours after;
        std::vector<std::string> left;
    };
    const std::vector<Case> cases {
        { std::chrono::hours(47), { "A-1", "link" } },
        { std::chrono::hours(49), {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after.count());
        folder.purgeStale(created + c.after);
        EXPECT_EQ(testing::namesIn(shared), c.left);
    }
    EXPECT_EQ(testing::readFile(outside / "keep.txt"), "mine");
}

// The next launch does not wait two days for what an instance that no longer runs left: its
// copies that were never dragged go (no receiver can want them), a dragged one stays for its
// receivers without the file a write cut short, and a running instance's copies are not
// touched, nor its lock.
TEST(ShotDragFolder, PurgeRemovesTheUndraggedCopiesOfInstancesThatNoLongerRun)
{
    testing::TemporaryDirectory root;
    const auto render = [](const ScreenshotDocument&, std::stop_token) {
        return std::expected<QByteArray, ShotPayloadFailure>(QByteArray("\x89PNG"));
    };
    const ScreenshotDocument undragged = DragViewRig::documentAt(1);
    const ScreenshotDocument dragged = DragViewRig::documentAt(2);
    const ScreenshotDocument running = DragViewRig::documentAt(3);
    std::filesystem::path shared;
    {
        ShotDragFolder gone(root.path());
        shared = *gone.current();
        ASSERT_TRUE(gone.preparePayload(undragged, render, {}));
        gone.holdForDrag(shotRevisionKey(dragged), true);
        ASSERT_TRUE(gone.preparePayload(dragged, render, {}));
        testing::writeFile(shared / shotRevisionKey(dragged) / ".Screenshot.png.tmp-0a1b2c", "cut short");
    }
    ShotDragFolder live(root.path());
    ASSERT_TRUE(live.preparePayload(running, render, {}));
    const std::vector<std::string> before = testing::namesIn(shared);
    ASSERT_EQ(before.size(), 5u) << "three copies and the two owners' locks";

    ShotDragFolder(root.path()).purgeStale(std::chrono::system_clock::now());
    std::vector<std::string> left = testing::namesIn(shared);
    EXPECT_EQ(left.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(shared / shotRevisionKey(undragged)));
    EXPECT_TRUE(std::filesystem::exists(shared / shotRevisionKey(dragged) / "Screenshot.png"));
    EXPECT_FALSE(std::filesystem::exists(shared / shotRevisionKey(dragged) / ".Screenshot.png.tmp-0a1b2c"));
    EXPECT_TRUE(std::filesystem::exists(shared / shotRevisionKey(running) / "Screenshot.png"));
    EXPECT_EQ(
        std::ranges::count_if(left, [](const std::string& name) { return name.starts_with(".instance-"); }),
        1);
}

} // namespace
} // namespace quillarbor
