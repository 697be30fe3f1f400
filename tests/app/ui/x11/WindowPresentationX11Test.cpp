#include "app/ui/WindowPresentation.h"

#include "base/Log.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <QGuiApplication>
#include <QWidget>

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

} // namespace
} // namespace quillarbor
