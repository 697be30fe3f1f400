#include "platform/x11/X11Workspace.h"
#include "tests/platform/x11/TestWindows.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <gtest/gtest.h>

namespace quillarbor::platform {
namespace {

using namespace std::chrono_literals;
using x11test::waitUntil;

class X11WorkspaceActivationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        workspace.emplace();
        token = workspace->addActivationObserver(
            [this](const RunningApplication& application) { reports.push_back(application); });
    }

    std::optional<X11Workspace> workspace;
    x11test::TestWindows windows;
    std::vector<RunningApplication> reports;
    Workspace::ActivationObserverToken token = 0;
};

TEST_F(X11WorkspaceActivationTest, ReportsEachApplicationThatBecomesActiveOnce)
{
    xcb_window_t agent = windows.create({ "codex", "com.openai.codex" }, 7001);
    xcb_window_t agentSecond = windows.create({ "codex", "com.openai.codex" }, 7001);
    xcb_window_t editor = windows.create({ "editor", "Editor" }, 7002);

    windows.setActiveWindow(agent);
    ASSERT_TRUE(waitUntil([&] { return reports.size() == 1; }));
    EXPECT_EQ(reports[0].processIdentifier, 7001);
    EXPECT_EQ(reports[0].identifier, "com.openai.codex");

    // Another window of the same application is no activation; the editor's is.
    windows.setActiveWindow(agentSecond);
    windows.setActiveWindow(editor);
    ASSERT_TRUE(waitUntil([&] { return reports.size() >= 2; }));
    waitUntil([] { return false; }, 50ms);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].processIdentifier, 7002);

    workspace->removeActivationObserver(token);
    windows.setActiveWindow(agent);
    waitUntil([] { return false; }, 100ms);
    EXPECT_EQ(reports.size(), 2u);
}

} // namespace
} // namespace quillarbor::platform
