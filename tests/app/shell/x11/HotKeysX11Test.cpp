#include "platform/KeyCodeTable.h"
#include "platform/x11/X11HotKeys.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using namespace platform;

bool press(const std::string& keys)
{
    std::optional<x11test::ProcessResult> result
        = x11test::runProgram("xdotool", { "key", "--clearmodifiers", keys });
    return result && result->exitCode == 0;
}

class HotKeysX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        if (!x11test::runProgram("xdotool", { "version" })) {
            GTEST_SKIP() << "xdotool is not installed";
        }
        ASSERT_TRUE(hotKeys.isAvailable());
    }

    X11HotKeys hotKeys;
};

TEST_F(HotKeysX11Test, AGrabbedCombinationRunsItsActionWithTheLockKeysInAnyState)
{
    int fired = 0;
    // Command-Option-V: Control+Alt+V on this side.
    ASSERT_EQ(
        hotKeys.registerHotKey(1, 9, storedModifiers::command | storedModifiers::option, [&] { ++fired; }),
        std::nullopt);
    ASSERT_TRUE(press("ctrl+alt+v"));
    ASSERT_TRUE(x11test::waitUntil([&] { return fired == 1; })) << "the press did not arrive";

    ASSERT_TRUE(press("Num_Lock"));
    ASSERT_TRUE(press("ctrl+alt+v"));
    EXPECT_TRUE(x11test::waitUntil([&] { return fired == 2; })) << "Num Lock on";
    ASSERT_TRUE(press("Num_Lock"));

    // Another combination, and the same one after unregistering, do nothing.
    ASSERT_TRUE(press("ctrl+alt+b"));
    hotKeys.unregisterHotKey(1);
    ASSERT_TRUE(press("ctrl+alt+v"));
    x11test::waitUntil([] { return false; }, 200ms);
    EXPECT_EQ(fired, 2);
}

TEST_F(HotKeysX11Test, ACombinationAnotherClientHoldsIsTaken)
{
    X11HotKeys otherClient;
    const std::uint32_t modifiers = storedModifiers::command | storedModifiers::shift;
    ASSERT_EQ(otherClient.registerHotKey(7, 2, modifiers, [] {}), std::nullopt);
    EXPECT_EQ(hotKeys.registerHotKey(1, 2, modifiers, [] {}), HotKeyFailure::taken);
    EXPECT_EQ(hotKeys.registerHotKey(2, 1, modifiers, [] {}), std::nullopt) << "other combinations stay free";
    EXPECT_EQ(hotKeys.registerHotKey(3, 1, modifiers, [] {}), HotKeyFailure::taken) << "our own, twice";
    EXPECT_EQ(hotKeys.registerHotKey(4, 10, modifiers, [] {}), HotKeyFailure::unsupportedKey);

    otherClient.unregisterHotKey(7);
    EXPECT_EQ(hotKeys.registerHotKey(1, 2, modifiers, [] {}), std::nullopt) << "free once released";
}

// The press hands the keyboard to the grabbing client until the key goes up; the action must
// find it free all the same, so that it can take it for a window of its own.
TEST_F(HotKeysX11Test, TheKeyboardIsFreeWhenTheActionRunsWhileTheKeysAreStillDown)
{
    std::optional<int> status;
    ASSERT_EQ(hotKeys.registerHotKey(1, 9, storedModifiers::command | storedModifiers::option,
                  [&] {
                      xcb_connection_t* other = xcb_connect(nullptr, nullptr);
                      const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
                      if (xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(other,
                              xcb_grab_keyboard(
                                  other, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                              nullptr)) {
                          status = reply->status;
                          std::free(reply);
                      }
                      xcb_disconnect(other);
                  }),
        std::nullopt);
    const auto down = x11test::runProgram("xdotool", { "keydown", "--clearmodifiers", "ctrl+alt+v" });
    ASSERT_TRUE(down && down->exitCode == 0);
    const bool fired = x11test::waitUntil([&] { return status.has_value(); });
    ASSERT_TRUE(x11test::runProgram("xdotool", { "keyup", "ctrl+alt+v" }));
    ASSERT_TRUE(fired) << "the press did not arrive";
    EXPECT_EQ(*status, XCB_GRAB_STATUS_SUCCESS);
}

} // namespace
} // namespace quillarbor
