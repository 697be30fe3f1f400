#include "tools/core/DistributedNotifications.h"

#include "base/UnixSocket.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <systemd/sd-bus.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillarbor::tools {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using quillarbor::testing::insidePrivateSessionBus;
using quillarbor::testing::rerunInPrivateSessionBus;

TEST(DistributedNotifications, FindsTheSessionBus)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::optional<std::string> address;
    };
    const std::vector<Case> cases {
        { "explicit address",
            { { "DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/a" }, { "XDG_RUNTIME_DIR", "/run/b" } },
            "unix:path=/run/a" },
        { "runtime folder", { { "XDG_RUNTIME_DIR", "/run/user/1000" } }, "unix:path=/run/user/1000/bus" },
        { "runtime folder with a blank", { { "XDG_RUNTIME_DIR", "/run/my user" } },
            "unix:path=/run/my%20user/bus" },
        { "neither", {}, std::nullopt },
        { "both empty", { { "DBUS_SESSION_BUS_ADDRESS", "" }, { "XDG_RUNTIME_DIR", "" } }, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DistributedNotifications::sessionBusAddress(HelperEnvironment::fromTable(c.environment)),
            c.address);
    }
}

TEST(DistributedNotifications, WithoutASessionBusThePostIsSkipped)
{
    for (const auto& environment : { std::map<std::string, std::string> {},
             std::map<std::string, std::string> {
                 { "DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus" } } }) {
        auto started = Clock::now();
        EXPECT_FALSE(DistributedNotifications::post(
            "com.quillarbor.pairing-request", "r1", HelperEnvironment::fromTable(environment)));
        EXPECT_LT(Clock::now() - started, 5s);
    }
}

// A bus that takes the connection and never says a word: the post gives up at its own
// time limit instead of hanging the program.
TEST(DistributedNotifications, ABusThatNeverAnswersIsGivenUpOnInTime)
{
    testing::TemporaryDirectory folder;
    auto listener = base::UnixSocket::listen(folder / "bus");
    ASSERT_TRUE(listener.has_value()) << listener.error().message;
    auto started = Clock::now();
    EXPECT_FALSE(DistributedNotifications::post("com.quillarbor.pairing-request", "r1",
        HelperEnvironment::fromTable(
            { { "DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (folder / "bus").string() } }),
        300ms));
    auto elapsed = Clock::now() - started;
    EXPECT_GE(elapsed, 250ms);
    EXPECT_LT(elapsed, 5s);
}

struct Received {
    std::vector<std::pair<std::string, std::string>> posts;
};

int onPosted(sd_bus_message* message, void* userData, sd_bus_error*)
{
    const char* name = nullptr;
    const char* object = nullptr;
    if (sd_bus_message_read(message, "ss", &name, &object) >= 0) {
        static_cast<Received*>(userData)->posts.emplace_back(name, object);
    }
    return 0;
}

// Runs for real inside a private session bus: dbus-run-session starts a bus daemon and this
// same program under it, with only this test selected.
TEST(DistributedNotifications, ListenerOnTheSessionBusSeesThePost)
{
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(30s);

    sd_bus* bus = nullptr;
    ASSERT_GE(sd_bus_open_user(&bus), 0);
    Received received;
    ASSERT_GE(sd_bus_match_signal(bus, nullptr, nullptr, DistributedNotifications::objectPath,
                  DistributedNotifications::interfaceName, DistributedNotifications::signalName, onPosted,
                  &received),
        0);

    const std::vector<std::pair<std::string, std::string>> posts {
        { "com.quillarbor.client-session-changed", "codex" },
        { "com.quillarbor.agent-registration-changed", "custom-0f8e4a2c-9b1d-4c3e-8a7f-1234567890ab" },
        { "com.quillarbor.pairing-request", "" },
    };
    for (const auto& [name, object] : posts) {
        EXPECT_TRUE(DistributedNotifications::post(name, object));
    }
    auto deadline = Clock::now() + 10s;
    while (received.posts.size() < posts.size() && Clock::now() < deadline) {
        int processed = sd_bus_process(bus, nullptr);
        ASSERT_GE(processed, 0);
        if (processed == 0) {
            sd_bus_wait(bus, 100'000);
        }
    }
    sd_bus_flush_close_unref(bus);
    EXPECT_EQ(received.posts, posts);
}

} // namespace
} // namespace quillarbor::tools
