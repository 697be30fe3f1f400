#include "app/imagepreview/PreviewImageScrollView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace quillarbor {
namespace {

QImage imageOfSize(int width, int height)
{
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::darkCyan);
    return image;
}

// A scroll view whose visible area is exactly `width` × `height` points at scale 1.
class ScrollViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        view_.resize(800, 600);
        view_.show();
    }

    void show(const QImage& image, int width = 800, int height = 600)
    {
        view_.resize(width, height);
        view_.updateImage(image);
        view_.fitToWindow();
    }

    void doubleClick()
    {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view_.viewport(), &event);
    }

    PreviewImageScrollView view_;
};

TEST_F(ScrollViewFixture, FitNeverEnlargesAndCentresTheImage)
{
    show(imageOfSize(400, 300));
    EXPECT_DOUBLE_EQ(view_.magnification(), 1.0);
    EXPECT_EQ(view_.clipBounds().topLeft(), QPointF(-200, -150));

    show(imageOfSize(4000, 1000));
    EXPECT_DOUBLE_EQ(view_.magnification(), 0.2);
    view_.scrollClipTo(QPointF(0, 0));
    view_.fitToWindow();
    EXPECT_DOUBLE_EQ(view_.magnification(), 0.2);
    EXPECT_EQ(view_.clipBounds().topLeft(), QPointF(0, -1000));
}

TEST_F(ScrollViewFixture, ZoomCommandsStepAndClamp)
{
    show(imageOfSize(400, 300));
    struct Case {
        const char* name;
        double start;
        ImageZoomCommand command;
        double expected;
    };
    const Case cases[] = {
        { "zoom in at 12 stops at 16", 12, ImageZoomCommand::zoomIn, 16 },
        { "zoom in at 2", 2, ImageZoomCommand::zoomIn, 3 },
        { "zoom out at 0.0012 stops at 0.001", 0.0012, ImageZoomCommand::zoomOut, 0.001 },
        { "zoom out at 3", 3, ImageZoomCommand::zoomOut, 2 },
        { "actual size", 0.3, ImageZoomCommand::actualSize, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view_.setMagnification(c.start, QPointF(200, 150));
        view_.apply(c.command);
        EXPECT_NEAR(view_.magnification(), c.expected, 1e-9);
        EXPECT_FALSE(view_.fitsWindow());
        EXPECT_EQ(view_.pendingActualSize(), c.command == ImageZoomCommand::actualSize);
    }
    view_.apply(ImageZoomCommand::fit);
    EXPECT_TRUE(view_.fitsWindow());
    EXPECT_DOUBLE_EQ(view_.magnification(), 1.0);
}

TEST_F(ScrollViewFixture, TheBridgeAppliesACommandOncePerRevision)
{
    QImage image = imageOfSize(4000, 3000);
    view_.update(ZoomablePreviewImage { image, ImageZoomCommand::fit, 0, {} });
    EXPECT_EQ(view_.lastCommandRevision(), 0);
    EXPECT_DOUBLE_EQ(view_.magnification(), 0.2);
    view_.update(ZoomablePreviewImage { image, ImageZoomCommand::zoomIn, 1, {} });
    view_.update(ZoomablePreviewImage { image, ImageZoomCommand::zoomIn, 2, {} });
    EXPECT_NEAR(view_.magnification(), 0.2 * 2.25, 1e-9);
    view_.update(ZoomablePreviewImage { image, ImageZoomCommand::zoomIn, 2, {} });
    EXPECT_NEAR(view_.magnification(), 0.2 * 2.25, 1e-9);
}

TEST_F(ScrollViewFixture, DoubleClickTogglesBetweenFitAndACloserView)
{
    const std::pair<QSize, double> cases[] = { { QSize(2666, 2000), 1.0 }, { QSize(1000, 750), 1.6 } };
    for (const auto& [size, expected] : cases) {
        SCOPED_TRACE(size.width());
        view_.apply(ImageZoomCommand::fit);
        show(imageOfSize(size.width(), size.height()));
        int magnified = 0;
        view_.onMagnify = [&] { ++magnified; };
        doubleClick();
        EXPECT_NEAR(view_.magnification(), expected, 1e-3);
        EXPECT_FALSE(view_.fitsWindow());
        doubleClick();
        EXPECT_TRUE(view_.fitsWindow());
        EXPECT_EQ(magnified, 2);
        // A single click does nothing.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view_.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view_.viewport(), &release);
        EXPECT_TRUE(view_.fitsWindow());
    }
}

TEST_F(ScrollViewFixture, PinchStepsMultiplyAndCtrlWheelZooms)
{
    show(imageOfSize(400, 300));
    int magnified = 0;
    view_.onMagnify = [&] { ++magnified; };
    for (int step = 0; step < 2; ++step) {
        QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
            QPointF(400, 300), QPointF(400, 300), QPointF(400, 300), 0.1, QPointF(), 0);
        QApplication::sendEvent(view_.viewport(), &pinch);
    }
    EXPECT_NEAR(view_.magnification(), 1.21, 1e-9);
    EXPECT_EQ(magnified, 2);
    EXPECT_FALSE(view_.fitsWindow());

    QWheelEvent wheel(QPointF(400, 300), QPointF(400, 300), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view_.viewport(), &wheel);
    EXPECT_NEAR(view_.magnification(), 1.21 * 1.1, 1e-9);
}

TEST_F(ScrollViewFixture, AReplacedImageKeepsItsPlaceOrReturnsToActualPixels)
{
    show(imageOfSize(1000, 1000), 400, 300);
    view_.setMagnification(0.8, QPointF(0, 0));
    view_.apply(ImageZoomCommand::zoomIn);
    view_.setMagnification(0.8, QPointF(0, 0));
    view_.scrollClipTo(QPointF(100, 50));
    view_.updateImage(imageOfSize(2000, 2000));
    EXPECT_NEAR(view_.magnification(), 0.4, 1e-9);
    EXPECT_EQ(view_.clipBounds().topLeft(), QPointF(200, 100));

    // After actual pixels a new rendition is shown at actual pixels again, centred.
    view_.update(ZoomablePreviewImage { imageOfSize(1000, 1000), ImageZoomCommand::actualSize, 7, {} });
    EXPECT_DOUBLE_EQ(view_.magnification(), 1.0);
    view_.updateImage(imageOfSize(3000, 3000));
    EXPECT_DOUBLE_EQ(view_.magnification(), 1.0);
    EXPECT_EQ(view_.clipBounds().center(), QPointF(1500, 1500));

    // A pinch in between ends that.
    view_.magnify(0.5, QPointF(1500, 1500));
    view_.updateImage(imageOfSize(1500, 1500));
    EXPECT_DOUBLE_EQ(view_.magnification(), 3.0);

    // In fit mode the new image is fitted.
    view_.apply(ImageZoomCommand::fit);
    view_.updateImage(imageOfSize(600, 3000));
    EXPECT_DOUBLE_EQ(view_.magnification(), 0.1);
}

TEST_F(ScrollViewFixture, TheSameImageAgainChangesNothing)
{
    QImage image = imageOfSize(2000, 2000);
    show(image, 400, 300);
    view_.apply(ImageZoomCommand::actualSize);
    view_.scrollClipTo(QPointF(10, 20));
    view_.updateImage(image);
    EXPECT_EQ(view_.clipBounds().topLeft(), QPointF(10, 20));
    EXPECT_DOUBLE_EQ(view_.magnification(), 1.0);
}

TEST_F(ScrollViewFixture, DraggingPansWithThePointer)
{
    show(imageOfSize(2000, 2000), 400, 300);
    view_.setMagnification(2, QPointF(1000, 1000));
    const QPointF before = view_.clipBounds().topLeft();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), QPointF(100, 100), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view_.viewport(), &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(110, 100), QPointF(110, 100), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(view_.viewport(), &move);
    EXPECT_EQ(view_.clipBounds().topLeft(), before - QPointF(5, 0));
}

TEST_F(ScrollViewFixture, SmoothsOnlyBelowActualPixels)
{
    show(imageOfSize(2000, 2000), 400, 300);
    view_.setMagnification(0.99, QPointF(1000, 1000));
    EXPECT_TRUE(view_.drawsSmoothly());
    view_.setMagnification(1.0, QPointF(1000, 1000));
    EXPECT_FALSE(view_.drawsSmoothly());
}

// One-pixel black and white stripes: a smooth reduction turns them grey, a sampled one keeps
// them black or white, so the painted pixels tell which copy is on screen.
QImage oneLineStripes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = x % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    return image;
}

bool isBlendedGrey(QRgb pixel)
{
    return qRed(pixel) > 60 && qRed(pixel) < 195;
}

// The reduced copy below actual pixels: sampled for the first frame, then the worker's smooth
// copy, and never a smooth copy made for an earlier zoom step or an earlier picture.
class ReducedCopyFixture : public ScrollViewFixture {
protected:
    void SetUp() override
    {
        ScrollViewFixture::SetUp();
        view_.background = [this](std::function<void()> work) { jobs_.push_back(std::move(work)); };
    }

    QRgb paintedCentre()
    {
        const QImage frame = view_.viewport()->grab().toImage();
        return frame.pixel(frame.width() / 2, frame.height() / 2);
    }

    void runJob(std::size_t index)
    {
        ASSERT_LT(index, jobs_.size());
        jobs_[index]();
    }

    std::vector<std::function<void()>> jobs_;
};

TEST_F(ReducedCopyFixture, SampledAtOnceThenSmoothFromTheWorker)
{
    // The editor's pictures, screenshots and decoded files: 32-bit pixels read directly, others
    // through Qt's own scaling.
    for (const QImage::Format format :
        { QImage::Format_RGBA8888_Premultiplied, QImage::Format_ARGB32, QImage::Format_RGB888 }) {
        SCOPED_TRACE(static_cast<int>(format));
        jobs_.clear();
        show(oneLineStripes(4000, 3000).convertToFormat(format), 400, 300);
        ASSERT_DOUBLE_EQ(view_.magnification(), 0.1);
        EXPECT_FALSE(isBlendedGrey(paintedCentre()));
        EXPECT_FALSE(view_.showsSmoothCopy());
        ASSERT_EQ(jobs_.size(), 1U);

        runJob(0);
        // The smooth copy reaches the view through its event loop, not inside the worker.
        EXPECT_FALSE(view_.showsSmoothCopy());
        QCoreApplication::processEvents();
        EXPECT_TRUE(view_.showsSmoothCopy());
        EXPECT_TRUE(isBlendedGrey(paintedCentre()));
        // The same zoom step paints from the copy it has.
        EXPECT_EQ(jobs_.size(), 1U);
    }
}

TEST_F(ReducedCopyFixture, LateSmoothCopiesOfAnEarlierStepOrPictureAreDropped)
{
    struct Case {
        const char* name;
        std::function<void(PreviewImageScrollView&)> change;
    };
    const Case cases[] = {
        { "another zoom step", [](PreviewImageScrollView& view) { view.apply(ImageZoomCommand::zoomIn); } },
        { "another picture",
            [](PreviewImageScrollView& view) { view.updateImage(oneLineStripes(4000, 3000)); } },
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.name);
        jobs_.clear();
        view_.apply(ImageZoomCommand::fit);
        show(oneLineStripes(4000, 3000), 400, 300);
        paintedCentre();
        ASSERT_EQ(jobs_.size(), 1U);
        runJob(0);
        change.change(view_);
        QCoreApplication::processEvents();
        EXPECT_FALSE(view_.showsSmoothCopy());
        EXPECT_FALSE(isBlendedGrey(paintedCentre()));

        // The newer request's own copy is taken.
        ASSERT_EQ(jobs_.size(), 2U);
        runJob(1);
        QCoreApplication::processEvents();
        EXPECT_TRUE(view_.showsSmoothCopy());
        EXPECT_TRUE(isBlendedGrey(paintedCentre()));
    }
}

TEST_F(ReducedCopyFixture, WorkOfASupersededRequestIsSkipped)
{
    show(oneLineStripes(4000, 3000), 400, 300);
    paintedCentre();
    view_.apply(ImageZoomCommand::zoomIn);
    paintedCentre();
    ASSERT_EQ(jobs_.size(), 2U);
    // The older job finds a newer request waiting and posts nothing.
    runJob(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view_.showsSmoothCopy());
}

TEST(ReducedCopy, AViewGoneBeforeItsSmoothCopyArrivesIsLeftAlone)
{
    std::function<void()> pending;
    {
        PreviewImageScrollView view;
        view.resize(400, 300);
        view.show();
        view.background = [&pending](std::function<void()> work) { pending = std::move(work); };
        view.updateImage(oneLineStripes(4000, 3000));
        view.fitToWindow();
        view.viewport()->grab();
        ASSERT_TRUE(pending);
        pending();
    }
    QCoreApplication::processEvents();
}

} // namespace
} // namespace quillarbor
