#pragma once

#include <cstdint>
#include <functional>

namespace quillarbor::platform {
class HotKeys;
}

namespace quillarbor {

// One system-wide shortcut with an identifier (platform/HotKeyIdentifiers.h lists them all)
// and an action. Main thread; the hot-key service must outlive the object.
class GlobalHotKey {
public:
    GlobalHotKey(platform::HotKeys& hotKeys, std::uint32_t identifier, std::function<void()> action);
    // Unlike the system's own hot keys, a registration never outlives its object.
    ~GlobalHotKey();
    GlobalHotKey(const GlobalHotKey&) = delete;
    GlobalHotKey& operator=(const GlobalHotKey&) = delete;

    // Drops any earlier registration first, so one object can move to a new combination.
    // False when the combination cannot be had; nothing is then registered.
    bool registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers);
    void unregister();

    std::uint32_t identifier() const { return identifier_; }
    bool isRegistered() const { return registered_; }

private:
    platform::HotKeys& hotKeys_;
    std::uint32_t identifier_;
    std::function<void()> action_;
    bool registered_ = false;
};

} // namespace quillarbor
