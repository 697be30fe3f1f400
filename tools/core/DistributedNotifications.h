#pragma once

#include "tools/core/HelperEnvironment.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor::tools {

// Notifications to the application and other observers of the same user: a D-Bus signal
// on the session bus, best effort. D-Bus member names cannot hold the "-" of names such as
// "com.quillarbor.client-session-changed", so every notification is the one signal
// "Posted" carrying the name and its object text as two string arguments.
struct DistributedNotifications {
    static constexpr const char* objectPath = "/com/quillarbor/Notifications";
    static constexpr const char* interfaceName = "com.quillarbor.Notifications";
    static constexpr const char* signalName = "Posted";
    // Bounds the connection set-up and the delivery to the bus daemon, so a stuck bus never
    // holds up a command-line program.
    static constexpr std::chrono::milliseconds defaultTimeLimit { 2'000 };

    // The session bus address: DBUS_SESSION_BUS_ADDRESS, else the bus socket in
    // XDG_RUNTIME_DIR; nothing when neither is set.
    static std::optional<std::string> sessionBusAddress(const HelperEnvironment& environment);

    // Sends the signal and waits, at most timeLimit in all, until the bus daemon has it.
    // Returns whether it was delivered; without a session bus, or when the bus fails or is
    // too slow, it is skipped silently.
    static bool post(std::string_view name, std::string_view object,
        const HelperEnvironment& environment = HelperEnvironment::process(),
        std::chrono::milliseconds timeLimit = defaultTimeLimit);
};

} // namespace quillarbor::tools
