#include "platform/KeyCodeTable.h"
#include "platform/x11/X11HotKeys.h"
#include "platform/x11/X11Screens.h"
#include "tests/platform/x11/KeyReceiver.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <QKeyEvent>
#include <QProcess>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>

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

// Another X client, on a connection of its own.
class OtherClient {
public:
    OtherClient() : connection_(xcb_connect(nullptr, nullptr))
    {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~OtherClient() { xcb_disconnect(connection_); }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    // Grabs a stored combination as a shortcut of its own; false when the server refused.
    bool grabCombination(std::uint32_t keyCode, std::uint32_t modifiers)
    {
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection_);
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, *x11KeySymbol(keyCode));
        bool granted = codes && *codes != XCB_NO_SYMBOL;
        if (granted) {
            xcb_generic_error_t* error = xcb_request_check(connection_,
                xcb_grab_key_checked(connection_, 1, root_, x11ModifierMask(modifiers), codes[0],
                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            granted = error == nullptr;
            std::free(error);
        }
        std::free(codes);
        xcb_key_symbols_free(symbols);
        return granted;
    }
    void ungrabCombinations()
    {
        xcb_ungrab_key(connection_, XCB_GRAB_ANY, root_, XCB_MOD_MASK_ANY);
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    bool keyboardGrantedNow()
    {
        bool granted = false;
        if (xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(connection_,
                xcb_grab_keyboard(
                    connection_, 0, root_, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                nullptr)) {
            granted = reply->status == XCB_GRAB_STATUS_SUCCESS;
            std::free(reply);
        }
        xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
        return granted;
    }
    void focus(xcb_window_t window)
    {
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_NONE;
};

// A window of ours that takes the keyboard, as the capture overlay does, and keeps what it gets.
class GrabbingWindow final : public QWidget {
public:
    GrabbingWindow() { setGeometry(100, 100, 200, 120); }
    QString typed;

protected:
    void keyPressEvent(QKeyEvent* event) override { typed += event->text(); }
};

// The letters among key presses, without the shortcut's modifiers.
std::string letters(const std::vector<x11test::KeyEvent>& presses)
{
    std::string text;
    for (const x11test::KeyEvent& press : presses) {
        if (press.symbol >= 'a' && press.symbol <= 'z') {
            text += static_cast<char>(press.symbol);
        }
    }
    return text;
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
    OtherClient other;
    const std::uint32_t modifiers = storedModifiers::command | storedModifiers::shift;
    ASSERT_TRUE(other.grabCombination(2, modifiers));
    EXPECT_EQ(hotKeys.registerHotKey(1, 2, modifiers, [] {}), HotKeyFailure::taken);
    EXPECT_EQ(hotKeys.registerHotKey(2, 1, modifiers, [] {}), std::nullopt) << "other combinations stay free";
    EXPECT_EQ(hotKeys.registerHotKey(3, 1, modifiers, [] {}), HotKeyFailure::taken) << "our own, twice";
    EXPECT_EQ(hotKeys.registerHotKey(4, 10, modifiers, [] {}), HotKeyFailure::unsupportedKey);

    other.ungrabCombinations();
    EXPECT_EQ(hotKeys.registerHotKey(1, 2, modifiers, [] {}), std::nullopt) << "free once released";
}

// The shortcut's keys are still down when the action ends: the keyboard is free for other
// clients all the same, not kept by the rest of the shortcut's grab.
TEST_F(HotKeysX11Test, TheKeyboardIsFreeOnceTheActionRanWhileTheKeysAreStillDown)
{
    bool ran = false;
    ASSERT_EQ(
        hotKeys.registerHotKey(1, 9, storedModifiers::command | storedModifiers::option, [&] { ran = true; }),
        std::nullopt);
    const auto down = x11test::runProgram("xdotool", { "keydown", "--clearmodifiers", "ctrl+alt+v" });
    ASSERT_TRUE(down && down->exitCode == 0);
    const bool fired = x11test::waitUntil([&] { return ran; });
    OtherClient other;
    const bool free = fired && other.keyboardGrantedNow();
    ASSERT_TRUE(x11test::runProgram("xdotool", { "keyup", "ctrl+alt+v" }));
    ASSERT_TRUE(fired) << "the press did not arrive";
    EXPECT_TRUE(free);
}

// A quick hand types on right after the shortcut, all of it sent before the action even runs.
// Without a hold it reaches the focused window once the action is done, none of it lost; with
// the hold an action takes, it waits for the window of ours that takes the keyboard next.
TEST_F(HotKeysX11Test, KeysTypedAheadOfTheActionGoToTheFocusOrToTheHoldersWindow)
{
    x11test::KeyReceiver receiver;
    ASSERT_TRUE(receiver.start()) << "the other application did not come up";
    OtherClient other;
    X11Screens screens;
    for (const bool holds : { false, true }) {
        SCOPED_TRACE(holds ? "the action holds the input" : "the action holds nothing");
        other.focus(receiver.window());
        QProcess typing;
        std::unique_ptr<InputHold> hold;
        ASSERT_EQ(hotKeys.registerHotKey(1, 9, storedModifiers::command | storedModifiers::option,
                      [&] {
                          // Everything typed is in the server before the action goes on.
                          typing.waitForFinished(30000);
                          if (holds) {
                              hold = screens.holdInput();
                          }
                      }),
            std::nullopt);
        typing.start(QStringLiteral("xdotool"),
            { QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+alt+v"),
                QStringLiteral("a"), QStringLiteral("b") });
        ASSERT_TRUE(typing.waitForStarted(5000));
        if (!holds) {
            EXPECT_EQ(letters(receiver.presses(4)), "ab");
            continue;
        }
        ASSERT_TRUE(x11test::waitUntil([&] { return hold != nullptr; })) << "the press did not arrive";
        GrabbingWindow window;
        window.show();
        ASSERT_TRUE(
            x11test::waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
        ASSERT_TRUE(window.windowHandle()->setKeyboardGrabEnabled(true));
        EXPECT_TRUE(x11test::waitUntil([&] { return window.typed == QStringLiteral("ab"); }))
            << "the window got \"" << window.typed.toStdString() << "\"";
        window.windowHandle()->setKeyboardGrabEnabled(false);
        hold.reset();
        EXPECT_EQ(letters(receiver.presses(5)), "ab") << "the focused window got keys the hold was keeping";
    }
}

} // namespace
} // namespace quillarbor
