#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quillarbor::platform {

// Notifications between the programs of one user: quillarborctl and quillarbor-mcp post them,
// the application listens. Best effort on both sides: a missing bus loses notifications, so
// callers that must not miss an event also watch the files the event is about.
class DistributedNotifications {
public:
    // The notification's name and its object text (empty when the sender gave none).
    using Handler = std::function<void(const std::string& name, const std::string& object)>;
    using Token = std::uint64_t;

    virtual ~DistributedNotifications() = default;

    // Whether notifications from other processes can arrive at all.
    virtual bool isConnected() const = 0;
    // Calls the handler on the main thread for every notification of that name, from any
    // sender, until the token is removed. Never fails; returns 0 when nothing can arrive.
    virtual Token observe(std::string name, Handler handler) = 0;
    // Removing 0 or a removed token does nothing.
    virtual void remove(Token token) = 0;
    // Returns whether the notification left this process.
    virtual bool post(std::string_view name, std::string_view object) = 0;
};

} // namespace quillarbor::platform
