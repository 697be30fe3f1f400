#include "platform/x11/X11SyntheticInput.h"
#include "tests/platform/x11/TestWindows.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <xcb/xcb_keysyms.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace quillarbor::platform {
namespace {

struct KeyEvent {
    bool press;
    xcb_keysym_t symbol;
    std::uint16_t state;
};

TEST(X11SyntheticInputTest, PasteKeystrokeReachesTheFocusedWindowAsControlV)
{
    if (std::optional<std::string> reason = x11test::displaySkipReason()) {
        GTEST_SKIP() << *reason;
    }
    x11test::TestWindows windows;
    X11SyntheticInput input;
    ASSERT_TRUE(input.canPostKeyEvents());
    xcb_window_t window = windows.create({ "receiver", "Receiver" }, 6001);
    ASSERT_TRUE(windows.focus(window));
    EXPECT_FALSE(input.modifierKeysDown());

    ASSERT_TRUE(input.postPasteKeystroke());

    xcb_connection_t* c = windows.connection().get();
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
    std::vector<KeyEvent> events;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (events.size() < 4 && std::chrono::steady_clock::now() < deadline) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            windows.connection().sync();
            continue;
        }
        std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
            auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
            if (key->event == window) {
                events.push_back({ type == XCB_KEY_PRESS, xcb_key_symbols_get_keysym(symbols, key->detail, 0),
                    key->state });
            }
        }
        std::free(event);
    }
    xcb_key_symbols_free(symbols);

    ASSERT_EQ(events.size(), 4u);
    constexpr xcb_keysym_t control = 0xffe3;
    constexpr xcb_keysym_t v = 0x0076;
    EXPECT_TRUE(events[0].press && events[0].symbol == control);
    EXPECT_TRUE(events[1].press && events[1].symbol == v);
    EXPECT_NE(events[1].state & XCB_MOD_MASK_CONTROL, 0) << "V must arrive with Control held";
    EXPECT_EQ(events[1].state & (XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_1 | XCB_MOD_MASK_4), 0);
    EXPECT_TRUE(!events[2].press && events[2].symbol == v);
    EXPECT_TRUE(!events[3].press && events[3].symbol == control);
    // Every key the keystroke pressed is up again.
    EXPECT_FALSE(input.modifierKeysDown());
}

} // namespace
} // namespace quillarbor::platform
