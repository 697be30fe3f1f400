#include "tools/core/DistributedNotifications.h"

#include <systemd/sd-bus.h>

#include <fmt/format.h>

#include <memory>

namespace quillarbor::tools {

namespace {

struct BusRelease {
    // Closing without flushing: a flush has no time limit of ours.
    void operator()(sd_bus* bus) const { sd_bus_close_unref(bus); }
};
using BusHandle = std::unique_ptr<sd_bus, BusRelease>;

// D-Bus addresses escape every byte outside [-0-9A-Za-z_/.\*] as %XX.
std::string escapeAddressValue(std::string_view value)
{
    std::string escaped;
    for (char c : value) {
        bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'
            || c == '_' || c == '/' || c == '.' || c == '\\' || c == '*';
        escaped += plain ? std::string(1, c) : fmt::format("%{:02x}", static_cast<unsigned char>(c));
    }
    return escaped;
}

} // namespace

std::optional<std::string> DistributedNotifications::sessionBusAddress(const HelperEnvironment& environment)
{
    if (auto address = environment.value("DBUS_SESSION_BUS_ADDRESS"); address && !address->empty()) {
        return address;
    }
    if (auto runtime = environment.value("XDG_RUNTIME_DIR"); runtime && !runtime->empty()) {
        return "unix:path=" + escapeAddressValue(*runtime + "/bus");
    }
    return std::nullopt;
}

bool DistributedNotifications::post(std::string_view name, std::string_view object,
    const HelperEnvironment& environment, std::chrono::milliseconds timeLimit)
{
    std::optional<std::string> address = sessionBusAddress(environment);
    if (!address) {
        return false;
    }
    sd_bus* created = nullptr;
    if (sd_bus_new(&created) < 0) {
        return false;
    }
    BusHandle bus(created);
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + timeLimit;
    auto limit = std::chrono::duration_cast<std::chrono::microseconds>(timeLimit);
    if (sd_bus_set_address(bus.get(), address->c_str()) < 0 || sd_bus_set_bus_client(bus.get(), 1) < 0
        || sd_bus_set_method_call_timeout(bus.get(), static_cast<std::uint64_t>(limit.count())) < 0
        || sd_bus_start(bus.get()) < 0) {
        return false;
    }
    std::string nameText(name);
    std::string objectText(object);
    if (sd_bus_emit_signal(
            bus.get(), objectPath, interfaceName, signalName, "ss", nameText.c_str(), objectText.c_str())
        < 0) {
        return false;
    }
    // The bus daemon answers in order, so its reply to this call proves the signal reached
    // it. Waiting for that reply in our own loop bounds every stage (connecting,
    // authenticating, the greeting, the send) by one deadline; sd_bus_flush would wait
    // for some of them without a limit of ours.
    enum class Answer { pending, delivered, failed };
    Answer answer = Answer::pending;
    auto onReply = [](sd_bus_message* reply, void* userData, sd_bus_error*) -> int {
        *static_cast<Answer*>(userData)
            = sd_bus_message_is_method_error(reply, nullptr) ? Answer::failed : Answer::delivered;
        return 0;
    };
    if (sd_bus_call_method_async(bus.get(), nullptr, "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "GetId", onReply, &answer, "")
        < 0) {
        return false;
    }
    while (answer == Answer::pending) {
        auto remaining = std::chrono::ceil<std::chrono::microseconds>(deadline - Clock::now());
        if (remaining.count() <= 0) {
            return false;
        }
        int processed = sd_bus_process(bus.get(), nullptr);
        if (processed < 0) {
            return false;
        }
        if (processed == 0 && sd_bus_wait(bus.get(), static_cast<std::uint64_t>(remaining.count())) < 0) {
            return false;
        }
    }
    return answer == Answer::delivered;
}

} // namespace quillarbor::tools
