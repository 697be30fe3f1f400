#pragma once

#include "platform/HotKeys.h"
#include "platform/x11/XcbConnection.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <xcb/xcb.h>

#include <map>
#include <memory>
#include <vector>

class QSocketNotifier;
struct _XCBKeySymbols;

namespace quillarbor::platform {

// Global hot keys as passive key grabs on the root window. Each combination is grabbed four
// times, with and without Caps Lock and Num Lock, so the lock keys do not disable it. A
// combination another client grabbed first is reported as taken. The grabs are Qt's
// connection's, so that a capture's hold and its overlay's window grab take the keyboard over
// from the shortcut's own grab without a key slipping past them; presses are read from Qt's
// events. The keyboard's mapping is read on a connection of the backend's own, which hears of
// every change in the core protocol's terms (Qt's, speaking XKB, does not).
class X11HotKeys final : public HotKeys, private QAbstractNativeEventFilter {
public:
    X11HotKeys();
    ~X11HotKeys() override;
    X11HotKeys(const X11HotKeys&) = delete;
    X11HotKeys& operator=(const X11HotKeys&) = delete;

    bool isAvailable() const { return connection_ != nullptr && symbols_ != nullptr; }

    std::optional<HotKeyFailure> registerHotKey(
        std::uint32_t identifier, std::uint32_t keyCode, std::uint32_t modifiers, Action action) override;
    void unregisterHotKey(std::uint32_t identifier) override;
    std::uint32_t currentPressTime() const override { return pressTime_; }
    // The key symbol of an X key code without Shift, in the first layout group (what the
    // shortcut recorder stores); none for a code without one.
    std::optional<std::uint32_t> unshiftedKeySymbol(std::uint32_t keycode) const;

private:
    struct Grab {
        std::uint32_t symbol = 0;
        std::vector<std::uint8_t> keycodes;
        std::uint16_t modifiers = 0;
        Action action;
    };

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void pressed(const xcb_key_press_event_t& press);
    void readMappingChanges();
    // Lets the keyboard and the pointer that a press froze go, unless a hold took them over.
    void releasePress();
    void ungrab(const Grab& grab);
    std::vector<std::uint8_t> keycodesOf(std::uint32_t symbol) const;
    // A new keyboard layout: the symbols are read anew and every grab follows its key.
    void keyboardMappingChanged(xcb_mapping_notify_event_t* notify);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    XcbConnection mapping_;
    std::unique_ptr<QSocketNotifier> notifier_;
    _XCBKeySymbols* symbols_ = nullptr;
    std::map<std::uint32_t, Grab> grabs_;
    std::uint32_t pressTime_ = 0;
    // A press froze the devices and has not let them go yet.
    bool pressFrozen_ = false;
    // Scopes the release a press posts to this object's life.
    QObject releases_;
};

} // namespace quillarbor::platform
