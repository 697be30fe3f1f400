#include "tests/support/PrivateKeyring.h"

#include "base/ChildProcess.h"

#include <gio/gio.h>

#include <cstdlib>
#include <string>

namespace quillarbor::testing {

namespace {

bool secretServiceOwned()
{
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) {
        return false;
    }
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", "org.freedesktop.secrets"),
        G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    gboolean owned = FALSE;
    if (reply != nullptr) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    g_object_unref(bus);
    return owned;
}

} // namespace

std::expected<std::filesystem::path, std::string> startPrivateKeyring(std::string_view name)
{
    using namespace std::chrono_literals;
    std::string pattern = "/tmp/Quillarbor-" + std::string(name) + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        return std::unexpected("no temporary folder for the keyring");
    }
    const std::filesystem::path home = pattern;
    std::filesystem::create_directories(home / "data");
    std::filesystem::create_directories(home / "run");
    std::filesystem::permissions(home / "run", std::filesystem::perms::owner_all);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);

    base::ChildProcess daemon;
    daemon.program = "/usr/bin/gnome-keyring-daemon";
    daemon.arguments = { "--daemonize", "--components=secrets", "--unlock" };
    daemon.input = "keyring test password";
    daemon.timeLimit = 30s;
    auto started = daemon.run();
    if (!started) {
        return std::unexpected(started.error().message);
    }
    if (!started->succeeded()) {
        return std::unexpected(started->output);
    }
    // The daemon forks before it claims the name; the bus says when it has.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!secretServiceOwned()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::unexpected("gnome-keyring-daemon did not take the Secret Service's name");
        }
        std::this_thread::sleep_for(10ms);
    }
    return home;
}

} // namespace quillarbor::testing
