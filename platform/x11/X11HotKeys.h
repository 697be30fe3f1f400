#pragma once

#include "platform/HotKeys.h"
#include "platform/x11/XcbConnection.h"

#include <map>
#include <memory>
#include <vector>

class QSocketNotifier;
struct _XCBKeySymbols;

namespace quillarbor::platform {

// Global hot keys as passive key grabs on the root window. Each combination is grabbed four
// times, with and without Caps Lock and Num Lock, so the lock keys do not disable it. A
// combination another client grabbed first is reported as taken. Presses arrive on the
// backend's own X connection, read when Qt's event loop sees it readable.
class X11HotKeys final : public HotKeys {
public:
    X11HotKeys();
    ~X11HotKeys() override;
    X11HotKeys(const X11HotKeys&) = delete;
    X11HotKeys& operator=(const X11HotKeys&) = delete;

    bool isAvailable() const { return connection_.isOpen() && symbols_ != nullptr; }

    std::optional<HotKeyFailure> registerHotKey(
        std::uint32_t identifier, std::uint32_t keyCode, std::uint32_t modifiers, Action action) override;
    void unregisterHotKey(std::uint32_t identifier) override;
    std::uint32_t currentPressTime() const override { return pressTime_; }
    // The key symbol of an X key code without Shift, in the first layout group (what the
    // shortcut recorder stores); none for a code without one.
    std::optional<std::uint32_t> unshiftedKeySymbol(std::uint32_t keycode) const;

    // Reads and dispatches the presses already received; the event loop calls it.
    void processEvents();

private:
    struct Grab {
        std::uint32_t symbol = 0;
        std::vector<std::uint8_t> keycodes;
        std::uint16_t modifiers = 0;
        Action action;
    };

    void ungrab(const Grab& grab);
    std::vector<std::uint8_t> keycodesOf(std::uint32_t symbol) const;
    // A new keyboard layout: the symbols are read anew and every grab follows its key.
    void keyboardMappingChanged(xcb_mapping_notify_event_t* notify);

    XcbConnection connection_;
    _XCBKeySymbols* symbols_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::map<std::uint32_t, Grab> grabs_;
    std::uint32_t pressTime_ = 0;
};

} // namespace quillarbor::platform
