#include "app/screenshot/scroll/ScrollCaptureFrames.h"

#include "platform/fake/FakeScreenGrabber.h"
#include "tests/support/ManualScheduler.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

QImage solid(int width, int height, int shade)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(shade, 255 - shade, 90));
    return image;
}

int shadeOf(const QImage& image)
{
    return QColor(image.pixel(0, 0)).red();
}

// The producer owns its grabber and lets go of it when it ends; the test keeps the fake.
class BorrowedGrabber final : public platform::ScreenGrabber {
public:
    explicit BorrowedGrabber(platform::ScreenGrabber& grabber) : grabber_(grabber) { }
    std::expected<QImage, platform::GrabError> grab(
        const platform::ContentFilter& filter, const platform::ScreenGrabOptions& options) override
    {
        return grabber_.grab(filter, options);
    }

private:
    platform::ScreenGrabber& grabber_;
};

class ScrollFramesTest : public ::testing::Test {
protected:
    // Starts a wait and returns where its answer lands.
    std::shared_ptr<std::optional<ScrollCaptureFrames::Result>> wait()
    {
        auto answer = std::make_shared<std::optional<ScrollCaptureFrames::Result>>();
        frames.nextFrame([answer](ScrollCaptureFrames::Result result) { *answer = std::move(result); });
        return answer;
    }

    testing::ManualScheduler scheduler;
    ScrollCaptureFrames frames { scheduler, true };
};

TEST(ScrollFramesBudget, FollowsTheNewestFramesSize)
{
    struct Case {
        std::string name;
        std::int64_t bytes;
        std::size_t budget;
    };
    const std::vector<Case> cases {
        { "8,000,000 bytes", 8'000'000, 8 },
        { "one byte more", 8'000'001, 7 },
        { "1920 x 1080", 1920 * 1080 * 4, 7 },
        { "3840 x 2160", 3840 * 2160 * 4, 1 },
        { "64,000,000 bytes", 64'000'000, 1 },
        { "larger still", 64'000'001, 1 },
        { "empty", 0, 8 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScrollCaptureFrames::frameBudget(c.bytes), c.budget) << c.name;
    }
}

TEST_F(ScrollFramesTest, DropsTheOldestFramesOverTheBudget)
{
    // 2000 x 1000 x 4 bytes: 8,000,000, a budget of 8.
    for (int i = 0; i < 9; ++i) {
        frames.receive(solid(2000, 1000, 10 + i));
    }
    EXPECT_EQ(frames.queuedCount(), 8u);
    // Four times as large: a budget of 2, the previous newest and the new one.
    frames.receive(solid(4000, 2000, 200));
    EXPECT_EQ(frames.queuedCount(), 2u);
    auto first = wait();
    scheduler.advance(0ms);
    ASSERT_TRUE(*first && **first);
    EXPECT_EQ(shadeOf(***first), 18);
    auto second = wait();
    scheduler.advance(0ms);
    ASSERT_TRUE(*second && **second);
    EXPECT_EQ(shadeOf(***second), 200);
    EXPECT_EQ((**second)->size(), QSize(4000, 2000));
}

TEST_F(ScrollFramesTest, WaitsHandOutQueuedFramesThenTheNewestAgain)
{
    frames.receive(solid(64, 48, 1));
    frames.receive(solid(64, 48, 2));
    // A grab equal to the previous one is idle: counted, not queued.
    frames.receive(solid(64, 48, 2));
    EXPECT_EQ(frames.queuedCount(), 2u);
    EXPECT_EQ(frames.receivedCount(), 3);

    auto older = wait();
    EXPECT_FALSE(*older) << "never answered inside the call";
    scheduler.advance(0ms);
    EXPECT_EQ(shadeOf(***older), 1);
    auto newer = wait();
    scheduler.advance(0ms);
    EXPECT_EQ(shadeOf(***newer), 2);

    // Nothing queued: the newest frame again at the first poll 0.1 s into the wait.
    auto again = wait();
    scheduler.advance(96ms);
    EXPECT_FALSE(*again);
    scheduler.advance(16ms);
    ASSERT_TRUE(*again && **again);
    EXPECT_EQ(shadeOf(***again), 2);
}

TEST_F(ScrollFramesTest, WaitsEndOnTimeoutStopFailureOrCancel)
{
    ::testing::internal::CaptureStdout();
    auto nothing = wait();
    scheduler.advance(4990ms);
    EXPECT_FALSE(*nothing);
    scheduler.advance(20ms);
    ASSERT_TRUE(*nothing);
    EXPECT_EQ((*nothing)->error(), ShotError::interrupted);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Scroll stream timeout: (0, -1, true)\n");

    // A replaced or cancelled wait is never answered.
    frames.receive(solid(64, 48, 7));
    auto replaced = wait();
    auto cancelled = wait();
    frames.cancelWait();
    scheduler.advance(1s);
    EXPECT_FALSE(*replaced);
    EXPECT_FALSE(*cancelled);

    // A failure wins over queued frames.
    frames.receive(solid(64, 48, 8));
    frames.fail(ShotError::imageUnavailable);
    auto failed = wait();
    scheduler.advance(0ms);
    ASSERT_TRUE(*failed);
    EXPECT_EQ((*failed)->error(), ShotError::imageUnavailable);
}

TEST_F(ScrollFramesTest, StoppedFramesAnswerAtOnceAndKeepNothing)
{
    frames.receive(solid(64, 48, 3));
    auto pending = wait();
    frames.stop();
    frames.receive(solid(64, 48, 4));
    EXPECT_EQ(frames.queuedCount(), 0u);
    EXPECT_EQ(frames.receivedCount(), 2);
    scheduler.advance(0ms);
    ASSERT_TRUE(*pending);
    EXPECT_EQ((*pending)->error(), ShotError::interrupted);
    auto later = wait();
    scheduler.advance(0ms);
    ASSERT_TRUE(*later);
    EXPECT_EQ((*later)->error(), ShotError::interrupted);
}

TEST_F(ScrollFramesTest, TheProducerGrabsTheRegionWithoutThePointer)
{
    auto grabber = std::make_unique<platform::FakeScreenGrabber>();
    platform::FakeScreenGrabber* fake = grabber.get();
    fake->displayImages[5] = solid(400, 300, 120);
    std::promise<void> thirdGrab;
    int grabs = 0;
    fake->onGrab = [&] {
        if (++grabs == 3) {
            thirdGrab.set_value();
        }
    };
    platform::ScreenGrabOptions options;
    options.sourceRect = QRectF(10, 20, 100, 50);
    options.showsCursor = true;
    frames.start([fake] { return std::make_unique<BorrowedGrabber>(*fake); },
        platform::ContentFilter::display(5), options);
    ASSERT_EQ(thirdGrab.get_future().wait_for(30s), std::future_status::ready);
    frames.stop();

    ASSERT_GE(fake->requests.size(), 3u);
    EXPECT_EQ(fake->requests.front().filter, platform::ContentFilter::display(5));
    EXPECT_EQ(fake->requests.front().options.sourceRect, QRectF(10, 20, 100, 50));
    EXPECT_EQ(fake->requests.front().options.showsCursor, false);
    EXPECT_GE(frames.receivedCount(), 3);
}

TEST_F(ScrollFramesTest, AFailedGrabEndsTheStream)
{
    auto grabber = std::make_unique<platform::FakeScreenGrabber>();
    grabber->failure = platform::GrabError::noDisplay;
    std::promise<void> grabbed;
    grabber->onGrab = [&] { grabbed.set_value(); };
    frames.start([&grabber] { return std::move(grabber); }, platform::ContentFilter::display(1), {});
    ASSERT_EQ(grabbed.get_future().wait_for(30s), std::future_status::ready);
    frames.stop();
    auto answer = wait();
    scheduler.advance(0ms);
    ASSERT_TRUE(*answer);
    EXPECT_EQ((*answer)->error(), ShotError::interrupted);
}

} // namespace
} // namespace quillarbor
