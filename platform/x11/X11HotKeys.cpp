#include "platform/x11/X11HotKeys.h"

#include "platform/KeyCodeTable.h"
#include "platform/x11/X11InputHold.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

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
    connection_ = qtX11Connection();
    if (!connection_ || !mapping_.isOpen()) {
        connection_ = nullptr;
        return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    symbols_ = xcb_key_symbols_alloc(mapping_.get());
    notifier_
        = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(mapping_.get()), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readMappingChanges(); });
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotKeys::~X11HotKeys()
{
    if (!connection_) {
        return;
    }
    QCoreApplication::instance()->removeNativeEventFilter(this);
    for (const auto& [identifier, grab] : grabs_) {
        ungrab(grab);
    }
    releasePress();
    xcb_flush(connection_);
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
            cookies.push_back(xcb_grab_key_checked(connection_, 1, root_,
                static_cast<std::uint16_t>(grab.modifiers | variant), keycode, XCB_GRAB_MODE_SYNC,
                XCB_GRAB_MODE_SYNC));
        }
    }
    bool taken = false;
    bool failed = false;
    for (xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            (error->error_code == badAccess ? taken : failed) = true;
            std::free(error);
        }
    }
    if (taken || failed) {
        // Some variants may have been granted; leave none behind.
        ungrab(grab);
        xcb_flush(connection_);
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
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    grabs_.erase(found);
}

void X11HotKeys::ungrab(const Grab& grab)
{
    for (std::uint8_t keycode : grab.keycodes) {
        for (std::uint16_t variant : lockVariants) {
            xcb_ungrab_key(connection_, keycode, root_, static_cast<std::uint16_t>(grab.modifiers | variant));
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
                xcb_grab_key(connection_, 1, root_, static_cast<std::uint16_t>(grab.modifiers | variant),
                    keycode, XCB_GRAB_MODE_SYNC, XCB_GRAB_MODE_SYNC);
            }
        }
    }
    xcb_flush(connection_);
}

bool X11HotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    auto* event = static_cast<xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_KEY_PRESS: {
        auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
        if (press->event != root_) {
            return false;
        }
        pressed(*press);
        return true;
    }
    case XCB_KEY_RELEASE:
        // A shortcut's keys going up while its grab lasted: no window of ours asked for them.
        return reinterpret_cast<xcb_key_release_event_t*>(event)->event == root_;
    default:
        return false;
    }
}

void X11HotKeys::readMappingChanges()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(mapping_.get())) {
        if ((event->response_type & 0x7f) == XCB_MAPPING_NOTIFY) {
            keyboardMappingChanged(reinterpret_cast<xcb_mapping_notify_event_t*>(event));
        }
        std::free(event);
    }
}

void X11HotKeys::pressed(const xcb_key_press_event_t& press)
{
    // The grab froze the keyboard and the pointer at this press: what is typed and clicked
    // after it waits in the server while the action runs, for the hold the action may take,
    // instead of reaching this connection's root (lost) or the focused window before the hold.
    pressFrozen_ = true;
    const auto modifiers = static_cast<std::uint16_t>(press.state & ~lockMask & 0xff);
    Action action;
    for (const auto& [identifier, grab] : grabs_) {
        if (grab.modifiers == modifiers
            && std::ranges::find(grab.keycodes, press.detail) != grab.keycodes.end()) {
            action = grab.action;
            break;
        }
    }
    if (action) {
        // An action that waits in an event loop of its own must not keep the desktop's input
        // frozen meanwhile.
        QTimer::singleShot(0, &releases_, [this] { releasePress(); });
        pressTime_ = press.time;
        action();
        pressTime_ = 0;
    }
    releasePress();
}

void X11HotKeys::releasePress()
{
    if (!pressFrozen_) {
        return;
    }
    pressFrozen_ = false;
    if (x11InputHeld()) {
        // The hold's grab replaced the shortcut's and keeps what was queued for a window of ours.
        return;
    }
    // Ungrabbing before the keys go up keeps the rest of the shortcut's grab from taking every
    // key typed meanwhile; what was queued goes where it would have gone without it. The round
    // trip puts the release ahead of whatever runs next on other connections.
    xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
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
