#include "platform/fake/FakeHotKeys.h"

#include "platform/KeyCodeTable.h"

namespace quillarbor::platform {

std::optional<HotKeyFailure> FakeHotKeys::registerHotKey(
    std::uint32_t identifier, std::uint32_t keyCode, std::uint32_t modifiers, Action action)
{
    ++registerCalls_;
    registrations_.erase(identifier);
    if (!x11KeySymbol(keyCode)) {
        return HotKeyFailure::unsupportedKey;
    }
    if (taken_.contains({ keyCode, modifiers })) {
        return HotKeyFailure::taken;
    }
    // Like the X server, one client cannot hold a combination twice.
    for (const auto& [other, registration] : registrations_) {
        if (registration.keyCode == keyCode && registration.modifiers == modifiers) {
            return HotKeyFailure::taken;
        }
    }
    registrations_[identifier] = { keyCode, modifiers, std::move(action) };
    return std::nullopt;
}

bool FakeHotKeys::press(std::uint32_t keyCode, std::uint32_t modifiers) const
{
    for (const auto& [identifier, registration] : registrations_) {
        if (registration.keyCode == keyCode && registration.modifiers == modifiers) {
            registration.action();
            return true;
        }
    }
    return false;
}

} // namespace quillarbor::platform
