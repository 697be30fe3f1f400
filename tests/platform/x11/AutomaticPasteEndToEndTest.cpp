#include "app/pasteboard/AutomaticPaste.h"
#include "app/pasteboard/PasteboardWriter.h"
#include "platform/x11/QtScheduler.h"
#include "platform/x11/X11Pasteboard.h"
#include "platform/x11/X11SyntheticInput.h"
#include "platform/x11/X11Workspace.h"
#include "tests/platform/x11/KeyReceiver.h"
#include "tests/platform/x11/TestWindows.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using platform::x11test::KeyEvent;
using platform::x11test::KeyReceiver;
using platform::x11test::waitUntil;

// Automatic paste on the private display, wired as the application wires it: the X11
// clipboard, desktop and XTest input, and Qt's timers. The test plays the window manager, which
// names the active window once the target has taken the focus.
class AutomaticPasteEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        pasteboard.emplace();
        workspace.emplace();
        input.emplace();
        ASSERT_TRUE(input->canPostKeyEvents()) << "the display has no XTest";
        paster.emplace(*pasteboard, *workspace, *input, scheduler,
            AutomaticPaste::Options { static_cast<std::int32_t>(getpid()), [] { return false; } });
    }

    // Puts an entry on the clipboard as the Quick Panel does before it pastes.
    void writeEntry()
    {
        const Uuid id = Uuid::random();
        ASSERT_TRUE(writer.writeString(
            "pasted by automatic paste", id, false, *pasteboard, std::chrono::system_clock::now()));
        operationID = id.upperString();
        expectedChangeCount = pasteboard->changeCount();
    }

    std::optional<AutoPasteResult> paste(const platform::RunningApplication& target)
    {
        std::optional<AutoPasteResult> result;
        paster->paste(
            target, expectedChangeCount, operationID, [&](AutoPasteResult outcome) { result = outcome; });
        return result;
    }

    std::optional<platform::X11Pasteboard> pasteboard;
    std::optional<platform::X11Workspace> workspace;
    std::optional<platform::X11SyntheticInput> input;
    platform::QtScheduler scheduler;
    std::optional<AutomaticPaste> paster;
    PasteboardWriter writer;
    platform::x11test::TestWindows windowManager;
    std::int64_t expectedChangeCount = 0;
    std::optional<std::string> operationID;
};

TEST_F(AutomaticPasteEndToEndTest, DeliversControlVToTheTargetWindow)
{
    KeyReceiver receiver;
    ASSERT_TRUE(receiver.start()) << "the other application did not come up";
    // Another window is active when the panel hands over, as the Quick Panel would be.
    windowManager.setActiveWindow(windowManager.create({ "other", "Other" }, 1, true));
    writeEntry();

    std::optional<AutoPasteResult> result;
    paster->paste(platform::RunningApplication { "KeyReceiver", "KeyReceiver", receiver.pid() },
        expectedChangeCount, operationID, [&](AutoPasteResult outcome) { result = outcome; });
    ASSERT_FALSE(result) << "the paste waits for the target to come to the front";
    // The activation gave the target the keyboard; the window manager now names it active.
    ASSERT_TRUE(waitUntil([&] { return windowManager.focusedWindow() == receiver.window(); }));
    windowManager.setActiveWindow(receiver.window());
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, AutoPasteResult::pasted);

    std::vector<KeyEvent> events = receiver.events(4);
    ASSERT_EQ(events.size(), 4u);
    constexpr std::uint32_t control = 0xffe3;
    constexpr std::uint32_t v = 0x0076;
    EXPECT_TRUE(events[0].press && events[0].symbol == control);
    EXPECT_TRUE(events[1].press && events[1].symbol == v);
    EXPECT_NE(events[1].state & XCB_MOD_MASK_CONTROL, 0u) << "V arrives with Control held";
    EXPECT_TRUE(!events[2].press && events[2].symbol == v);
    EXPECT_TRUE(!events[3].press && events[3].symbol == control);
    EXPECT_EQ(pasteboard->string("public.utf8-plain-text"), "pasted by automatic paste")
        << "the paste leaves the clipboard as it was";
}

TEST_F(AutomaticPasteEndToEndTest, NothingIsSentToATargetThatQuitOrWhenTheClipboardChanged)
{
    KeyReceiver receiver;
    ASSERT_TRUE(receiver.start());
    const platform::RunningApplication target { "KeyReceiver", "KeyReceiver", receiver.pid() };
    writeEntry();

    // Another client takes the clipboard while the target comes to the front.
    std::optional<AutoPasteResult> result;
    paster->paste(
        target, expectedChangeCount, operationID, [&](AutoPasteResult outcome) { result = outcome; });
    std::optional<platform::x11test::ProcessResult> copied = platform::x11test::runProgram(
        "xclip", { "-selection", "clipboard", "-i", "-t", "UTF8_STRING" }, "copied meanwhile");
    ASSERT_TRUE(copied && copied->exitCode == 0);
    windowManager.setActiveWindow(receiver.window());
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, AutoPasteResult::cancelled);

    writeEntry();
    receiver.quit();
    EXPECT_EQ(paste(target), AutoPasteResult::unavailable) << "decided at once, without activating";
    EXPECT_TRUE(receiver.events(0).empty());
}

} // namespace
} // namespace quillarbor
