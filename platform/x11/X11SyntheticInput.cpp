#include "platform/x11/X11SyntheticInput.h"

#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

namespace quillarbor::platform {

namespace {

constexpr xcb_keysym_t controlLeft = 0xffe3;
constexpr xcb_keysym_t letterV = 0x0076;

using KeySymbols = std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)>;

// The first key code that produces the symbol in the current keyboard mapping.
xcb_keycode_t keyCodeFor(xcb_key_symbols_t* symbols, xcb_keysym_t symbol)
{
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, symbol);
    if (!codes) {
        return 0;
    }
    xcb_keycode_t code = codes[0];
    std::free(codes);
    return code;
}

} // namespace

X11SyntheticInput::X11SyntheticInput()
{
    if (!connection_.isOpen()) {
        return;
    }
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_.get(), &xcb_test_id);
    hasXTest_ = xtest && xtest->present;
}

bool X11SyntheticInput::modifierKeysDown() const
{
    if (!connection_.isOpen()) {
        return false;
    }
    xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(
        connection_.get(), xcb_query_pointer(connection_.get(), connection_.root()), nullptr);
    if (!pointer) {
        return false;
    }
    // Shift, Control, Alt (Mod1) and Super (Mod4); the lock keys do not count.
    constexpr std::uint16_t held
        = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
    bool down = (pointer->mask & held) != 0;
    std::free(pointer);
    return down;
}

bool X11SyntheticInput::postPasteKeystroke()
{
    if (!hasXTest_) {
        return false;
    }
    KeySymbols symbols(xcb_key_symbols_alloc(connection_.get()), &xcb_key_symbols_free);
    if (!symbols) {
        return false;
    }
    xcb_keycode_t control = keyCodeFor(symbols.get(), controlLeft);
    xcb_keycode_t v = keyCodeFor(symbols.get(), letterV);
    if (control == 0 || v == 0) {
        return false;
    }
    xcb_connection_t* c = connection_.get();
    const std::pair<std::uint8_t, xcb_keycode_t> sequence[] = {
        { XCB_KEY_PRESS, control },
        { XCB_KEY_PRESS, v },
        { XCB_KEY_RELEASE, v },
        { XCB_KEY_RELEASE, control },
    };
    for (auto [type, code] : sequence) {
        xcb_generic_error_t* error = xcb_request_check(
            c, xcb_test_fake_input_checked(c, type, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0));
        if (error) {
            std::free(error);
            return false;
        }
    }
    return true;
}

bool X11SyntheticInput::postWheelClicks(WheelDirection direction, int clicks)
{
    if (!hasXTest_ || clicks < 1) {
        return false;
    }
    // X11 wheels are buttons: one press and release per click.
    const std::uint8_t button = direction == WheelDirection::up ? 4
        : direction == WheelDirection::down                     ? 5
        : direction == WheelDirection::left                     ? 6
                                                                : 7;
    xcb_connection_t* c = connection_.get();
    for (int i = 0; i < clicks; ++i) {
        for (const std::uint8_t type : { std::uint8_t(XCB_BUTTON_PRESS), std::uint8_t(XCB_BUTTON_RELEASE) }) {
            xcb_generic_error_t* error = xcb_request_check(
                c, xcb_test_fake_input_checked(c, type, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0));
            if (error) {
                std::free(error);
                return false;
            }
        }
    }
    return true;
}

bool X11SyntheticInput::movePointer(int x, int y)
{
    if (!hasXTest_) {
        return false;
    }
    xcb_connection_t* c = connection_.get();
    xcb_generic_error_t* error = xcb_request_check(c,
        xcb_test_fake_input_checked(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, connection_.root(),
            static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0));
    if (error) {
        std::free(error);
        return false;
    }
    return true;
}

} // namespace quillarbor::platform
