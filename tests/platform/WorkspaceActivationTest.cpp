#include "platform/fake/FakeWorkspace.h"

#include <gtest/gtest.h>

namespace quillarbor::platform {
namespace {

const RunningApplication agent { "Codex", "com.openai.codex", 4100 };

TEST(WorkspaceActivationTest, ObserversHearActivationsUntilRemovedEvenDuringAReport)
{
    FakeWorkspace workspace;
    std::vector<std::string> heard;
    Workspace::ActivationObserverToken second = 0;
    const Workspace::ActivationObserverToken first
        = workspace.addActivationObserver([&](const RunningApplication& application) {
              heard.push_back("first " + application.identifier.value_or(""));
              // Removed by the first observer in the middle of a report: not called again.
              workspace.removeActivationObserver(second);
          });
    second = workspace.addActivationObserver([&](const RunningApplication&) { heard.push_back("second"); });
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);

    workspace.bringToFront(agent);
    EXPECT_EQ(workspace.frontmostApplication(), agent);
    EXPECT_EQ(heard, (std::vector<std::string> { "first com.openai.codex" }));

    // An accepted activation is heard as well; a refused one is not.
    workspace.setRefusesActivation(true);
    workspace.activate(agent);
    workspace.setRefusesActivation(false);
    workspace.activate(agent);
    workspace.removeActivationObserver(first);
    workspace.removeActivationObserver(0);
    workspace.bringToFront(agent);
    EXPECT_EQ(heard, (std::vector<std::string> { "first com.openai.codex", "first com.openai.codex" }));
}

} // namespace
} // namespace quillarbor::platform
