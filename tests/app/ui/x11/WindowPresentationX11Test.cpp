#include "app/ui/WindowPresentation.h"

#include "base/Log.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

class WindowPresentationX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
    }
};

TEST_F(WindowPresentationX11Test, APresentedWindowEndsVisibleAndANewerPresentationSupersedesAnOlder)
{
    WindowPresentation& presentation = WindowPresentation::instance();
    QWidget first;
    QWidget second;
    first.resize(200, 120);
    second.resize(200, 120);
    std::vector<std::string> outcomes;
    base::ScopedLogCapture capture;

    presentation.present(
        &first, [&](bool visible) { outcomes.push_back(visible ? "first visible" : "first not"); });
    EXPECT_EQ(presentation.pending(), &first);
    presentation.present(
        &second, [&](bool visible) { outcomes.push_back(visible ? "second visible" : "second not"); });
    EXPECT_EQ(outcomes, std::vector<std::string> { "first not" }) << "the older presentation ends at once";
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return outcomes.size() == 2; }, 3s));
    EXPECT_EQ(outcomes.back(), "second visible");
    EXPECT_TRUE(second.isVisible());
    EXPECT_FALSE(first.isVisible()) << "a superseded window is never shown";
    EXPECT_EQ(presentation.pending(), nullptr);

    bool presenting = false;
    bool finished = false;
    for (const auto& record : capture.records()) {
        presenting |= record.message.starts_with("Presenting window active=");
        finished |= record.message.starts_with("Window presentation finished visible=true");
    }
    EXPECT_TRUE(presenting);
    EXPECT_TRUE(finished);
}

TEST_F(WindowPresentationX11Test, CancellingOnlyEndsThePendingWindowsPresentation)
{
    WindowPresentation& presentation = WindowPresentation::instance();
    QWidget pending;
    QWidget other;
    std::optional<bool> outcome;
    presentation.present(&pending, [&](bool visible) { outcome = visible; });
    const std::int64_t generation = presentation.generation();
    presentation.cancel(&other);
    EXPECT_EQ(presentation.generation(), generation);
    EXPECT_EQ(presentation.pending(), &pending);
    presentation.cancel(&pending);
    EXPECT_EQ(outcome, false);
    platform::x11test::waitUntil([] { return false; }, 100ms);
    EXPECT_FALSE(pending.isVisible()) << "the deferred step of a cancelled presentation does nothing";
}

// The application losing the focus before the deferred step has shown the window (the
// capture overlay that asked for it closing) does not cost the window its showing.
TEST_F(WindowPresentationX11Test, ADeactivationBeforeTheWindowShowsStillShowsIt)
{
    WindowPresentation& presentation = WindowPresentation::instance();
    QWidget window;
    window.resize(200, 120);
    std::optional<bool> outcome;
    presentation.present(&window, [&](bool visible) { outcome = visible; });
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(outcome.has_value()) << "the request still stands";
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return outcome.has_value(); }, 5s));
    EXPECT_TRUE(*outcome);
    EXPECT_TRUE(window.isVisible());
}

// A large window's first paint writes into an image whose memory is already there: the
// image is made at the window's size when the presentation starts, its pages taken by the
// background work, and the paint that comes with the mapped window uses that same image.
TEST_F(WindowPresentationX11Test, AWindowsImageIsMadeAtItsSizeAndReadiedBeforeItsFirstPaint)
{
    WindowPresentation& presentation = WindowPresentation::instance();
    std::vector<std::function<void()>> jobs;
    presentation.setBackground([&](std::function<void()> job) { jobs.push_back(std::move(job)); });
    QWidget window;
    window.resize(1200, 900);
    std::optional<bool> outcome;
    presentation.present(&window, [&](bool visible) { outcome = visible; });
    ASSERT_EQ(jobs.size(), 1u);
    QPaintDevice* device = window.backingStore()->paintDevice();
    ASSERT_TRUE(device && device->devType() == QInternal::Image);
    const QImage& image = *static_cast<QImage*>(device);
    ASSERT_GE(image.width(), 1200);
    ASSERT_GE(image.height(), 900);
    const uchar* bits = image.constBits();
    const auto length = static_cast<std::size_t>(image.sizeInBytes());
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const auto* start = reinterpret_cast<const uchar*>(reinterpret_cast<std::uintptr_t>(bits) / page * page);
    const std::size_t span = static_cast<std::size_t>(bits + length - start);
    const auto resident = [&] {
        std::vector<unsigned char> flags((span + page - 1) / page);
        if (::mincore(const_cast<uchar*>(start), span, flags.data()) != 0) {
            return std::size_t(0);
        }
        return std::size_t(std::ranges::count_if(flags, [](unsigned char flag) { return (flag & 1) != 0; }));
    };
    const std::size_t pages = (span + page - 1) / page;
    EXPECT_LT(resident(), pages) << "a new image's pages come when first written";
    std::thread(jobs.front()).join();
    EXPECT_EQ(resident(), pages);

    ASSERT_TRUE(platform::x11test::waitUntil([&] { return outcome.has_value(); }, 5s));
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(static_cast<QImage*>(window.backingStore()->paintDevice())->constBits(), bits)
        << "the paint drew into the image readied for it";
    presentation.setBackground({});

    // A window already shown is not readied again.
    presentation.present(&window, {});
    EXPECT_TRUE(jobs.size() == 1u);
}

} // namespace
} // namespace quillarbor
