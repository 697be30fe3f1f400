#include "platform/x11/X11HotKeys.h"

#include "platform/KeyCodeTable.h"

#include <QSocketNotifier>

#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace quillarbor::platform {

namespace {

// The lock modifiers a grab must not depend on.
constexpr std::array<std::uint16_t, 4> lockVariants {
    0,
    x11Modifiers::lock,
    x11Modifiers::numLock,
    x11Modifiers::lock | x11Modifiers::numLock,
};

constexpr std::uint16_t lockMask = x11Modifiers::lock | x11Modifiers::numLock;
constexpr std::uint8_t badAccess = 10;

} // namespace

X11HotKeys::X11HotKeys()
{
    if (!connection_.isOpen()) {
        return;
    }
    symbols_ = xcb_key_symbols_alloc(connection_.get());
    notifier_ = std::make_unique<QSocketNotifier>(
        xcb_get_file_descriptor(connection_.get()), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { processEvents(); });
}

X11HotKeys::~X11HotKeys()
{
    for (const auto& [identifier, grab] : grabs_) {
        ungrab(grab);
    }
    if (connection_.isOpen()) {
        xcb_flush(connection_.get());
    }
    notifier_.reset();
    if (symbols_) {
        xcb_key_symbols_free(symbols_);
    }
}

std::optional<HotKeyFailure> X11HotKeys::registerHotKey(
    std::uint32_t identifier, std::uint32_t keyCode, std::uint32_t modifiers, Action action)
{
    unregisterHotKey(identifier);
    if (!isAvailable()) {
        return HotKeyFailure::unavailable;
    }
    std::optional<std::uint32_t> symbol = x11KeySymbol(keyCode);
    if (!symbol) {
        return HotKeyFailure::unsupportedKey;
    }
    Grab grab;
    grab.symbol = *symbol;
    grab.modifiers = x11ModifierMask(modifiers);
    grab.action = std::move(action);
    grab.keycodes = keycodesOf(*symbol);
    if (grab.keycodes.empty()) {
        return HotKeyFailure::unsupportedKey;
    }
    // The server lets one client grab a combination twice; two of our own shortcuts on one
    // combination would make presses ambiguous.
    for (const auto& [other, held] : grabs_) {
        if (held.modifiers == grab.modifiers
            && std::ranges::find_first_of(held.keycodes, grab.keycodes) != held.keycodes.end()) {
            return HotKeyFailure::taken;
        }
    }

    std::vector<xcb_void_cookie_t> cookies;
    for (std::uint8_t keycode : grab.keycodes) {
        for (std::uint16_t variant : lockVariants) {
            cookies.push_back(xcb_grab_key_checked(connection_.get(), 1, connection_.root(),
                static_cast<std::uint16_t>(grab.modifiers | variant), keycode, XCB_GRAB_MODE_ASYNC,
                XCB_GRAB_MODE_ASYNC));
        }
    }
    bool taken = false;
    bool failed = false;
    for (xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(connection_.get(), cookie)) {
            (error->error_code == badAccess ? taken : failed) = true;
            std::free(error);
        }
    }
    if (taken || failed) {
        // Some variants may have been granted; leave none behind.
        ungrab(grab);
        xcb_flush(connection_.get());
        return taken ? HotKeyFailure::taken : HotKeyFailure::unavailable;
    }
    grabs_.emplace(identifier, std::move(grab));
    return std::nullopt;
}

void X11HotKeys::unregisterHotKey(std::uint32_t identifier)
{
    auto found = grabs_.find(identifier);
    if (found == grabs_.end()) {
        return;
    }
    ungrab(found->second);
    // Waits for the server, so the combination is free for other clients on return.
    connection_.sync();
    grabs_.erase(found);
}

void X11HotKeys::ungrab(const Grab& grab)
{
    for (std::uint8_t keycode : grab.keycodes) {
        for (std::uint16_t variant : lockVariants) {
            xcb_ungrab_key(connection_.get(), keycode, connection_.root(),
                static_cast<std::uint16_t>(grab.modifiers | variant));
        }
    }
}

std::vector<std::uint8_t> X11HotKeys::keycodesOf(std::uint32_t symbol) const
{
    std::vector<std::uint8_t> keycodes;
    if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, symbol)) {
        for (xcb_keycode_t* code = codes; *code != XCB_NO_SYMBOL; ++code) {
            if (std::ranges::find(keycodes, *code) == keycodes.end()) {
                keycodes.push_back(*code);
            }
        }
        std::free(codes);
    }
    return keycodes;
}

void X11HotKeys::keyboardMappingChanged(xcb_mapping_notify_event_t* notify)
{
    if (notify->request != XCB_MAPPING_KEYBOARD && notify->request != XCB_MAPPING_MODIFIER) {
        return;
    }
    xcb_refresh_keyboard_mapping(symbols_, notify);
    for (auto& [identifier, grab] : grabs_) {
        ungrab(grab);
        grab.keycodes = keycodesOf(grab.symbol);
        for (std::uint8_t keycode : grab.keycodes) {
            for (std::uint16_t variant : lockVariants) {
                xcb_grab_key(connection_.get(), 1, connection_.root(),
                    static_cast<std::uint16_t>(grab.modifiers | variant), keycode, XCB_GRAB_MODE_ASYNC,
                    XCB_GRAB_MODE_ASYNC);
            }
        }
    }
    xcb_flush(connection_.get());
}

void X11HotKeys::processEvents()
{
    if (!connection_.isOpen()) {
        return;
    }
    std::vector<std::pair<std::uint32_t, xcb_timestamp_t>> pressed;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_.get())) {
        if ((event->response_type & 0x7f) == XCB_MAPPING_NOTIFY) {
            keyboardMappingChanged(reinterpret_cast<xcb_mapping_notify_event_t*>(event));
        } else if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
            auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
            const auto modifiers = static_cast<std::uint16_t>(press->state & ~lockMask & 0xff);
            for (const auto& [identifier, grab] : grabs_) {
                if (grab.modifiers == modifiers
                    && std::ranges::find(grab.keycodes, press->detail) != grab.keycodes.end()) {
                    pressed.emplace_back(identifier, press->time);
                    break;
                }
            }
        }
        std::free(event);
    }
    if (!pressed.empty()) {
        // The press made the server hand this connection the whole keyboard until the key
        // goes up; every key typed before that would be ours and lost, and an action could
        // not take the keyboard for its own window. The round trip puts the release ahead of
        // whatever the actions ask of the server on other connections.
        xcb_ungrab_keyboard(connection_.get(), XCB_CURRENT_TIME);
        std::free(
            xcb_get_input_focus_reply(connection_.get(), xcb_get_input_focus(connection_.get()), nullptr));
    }
    // An action may register or unregister hot keys, so it runs after the walk over grabs_.
    for (const auto& [identifier, time] : pressed) {
        auto found = grabs_.find(identifier);
        if (found != grabs_.end()) {
            Action action = found->second.action;
            pressTime_ = time;
            action();
            pressTime_ = 0;
        }
    }
}

std::optional<std::uint32_t> X11HotKeys::unshiftedKeySymbol(std::uint32_t keycode) const
{
    if (!symbols_ || keycode > 255) {
        return std::nullopt;
    }
    const xcb_keysym_t symbol = xcb_key_symbols_get_keysym(symbols_, static_cast<xcb_keycode_t>(keycode), 0);
    if (symbol == XCB_NO_SYMBOL) {
        return std::nullopt;
    }
    return symbol;
}

} // namespace quillarbor::platform
