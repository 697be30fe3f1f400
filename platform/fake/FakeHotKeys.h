#pragma once

#include "platform/HotKeys.h"

#include <map>
#include <set>
#include <utility>

namespace quillarbor::platform {

// Registrations in memory. The test says which combinations another client holds and
// presses combinations itself.
class FakeHotKeys final : public HotKeys {
public:
    struct Registration {
        std::uint32_t keyCode = 0;
        std::uint32_t modifiers = 0;
        Action action;
    };

    std::optional<HotKeyFailure> registerHotKey(
        std::uint32_t identifier, std::uint32_t keyCode, std::uint32_t modifiers, Action action) override;
    void unregisterHotKey(std::uint32_t identifier) override { registrations_.erase(identifier); }

    void holdElsewhere(std::uint32_t keyCode, std::uint32_t modifiers)
    {
        taken_.insert({ keyCode, modifiers });
    }
    // Runs the action registered for the combination; false when none is.
    bool press(std::uint32_t keyCode, std::uint32_t modifiers) const;
    const std::map<std::uint32_t, Registration>& registrations() const { return registrations_; }
    int registerCalls() const { return registerCalls_; }

private:
    std::map<std::uint32_t, Registration> registrations_;
    std::set<std::pair<std::uint32_t, std::uint32_t>> taken_;
    int registerCalls_ = 0;
};

} // namespace quillarbor::platform
