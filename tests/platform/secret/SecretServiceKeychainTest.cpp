#include "platform/secret/SecretServiceKeychain.h"
#include "base/ChildProcess.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/support/PrivateSessionBus.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

namespace quillarbor::testing {
namespace {

using namespace std::chrono_literals;
using platform::Keychain;
using platform::KeychainError;

// Runs what the keychain posts until its answer arrives: the answer comes from a real
// keyring daemon, so this waits on another process rather than on a timing rule.
template<typename Result>
std::optional<Result> await(
    platform::FakeMainThread& mainThread, const std::function<void(std::function<void(Result)>)>& call)
{
    std::optional<Result> answer;
    call([&answer](Result result) { answer = std::move(result); });
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        if (mainThread.runPending() == 0) {
            std::this_thread::sleep_for(2ms);
        }
    }
    return answer;
}

// The keyring contract, on whichever keychain is given: absent items, replacing, one item
// per service and account, deleting what is and is not there.
void expectKeyringContract(Keychain& keychain, platform::FakeMainThread& mainThread)
{
    const auto read = [&](const std::string& service, const std::string& account) {
        return await<Keychain::ReadResult>(
            mainThread, [&](auto done) { keychain.read(service, account, std::move(done)); });
    };
    const auto save = [&](const std::string& service, const std::string& account, const std::string& secret) {
        return await<Keychain::WriteResult>(
            mainThread, [&](auto done) { keychain.save(service, account, secret, std::move(done)); });
    };
    const auto remove = [&](const std::string& service, const std::string& account) {
        return await<Keychain::WriteResult>(
            mainThread, [&](auto done) { keychain.remove(service, account, std::move(done)); });
    };
    const std::string service = "wynmora.Quillarbor.Translation";

    auto absent = read(service, "https://api.example.com");
    ASSERT_TRUE(absent && absent->has_value())
        << (absent && !absent->has_value() ? absent->error().detail : "");
    EXPECT_EQ(**absent, std::nullopt);

    ASSERT_TRUE(
        save(service, "https://api.example.com", "sk-first").value_or(std::unexpected(KeychainError {})));
    ASSERT_TRUE(
        save(service, "https://api.example.com", "sk-second ü").value_or(std::unexpected(KeychainError {})));
    ASSERT_TRUE(save(service, "http://127.0.0.1:11434", "local").value_or(std::unexpected(KeychainError {})));
    ASSERT_TRUE(save("wynmora.Quillarbor.ImageHosting", "https://api.example.com", "host")
                    .value_or(std::unexpected(KeychainError {})));
    EXPECT_EQ(read(service, "https://api.example.com").value().value(), "sk-second ü");
    EXPECT_EQ(read(service, "http://127.0.0.1:11434").value().value(), "local");
    EXPECT_EQ(read("wynmora.Quillarbor.ImageHosting", "https://api.example.com").value().value(), "host");

    ASSERT_TRUE(remove(service, "https://api.example.com").value_or(std::unexpected(KeychainError {})));
    EXPECT_EQ(read(service, "https://api.example.com").value().value(), std::nullopt);
    EXPECT_EQ(read(service, "http://127.0.0.1:11434").value().value(), "local") << "other accounts stay";
    EXPECT_TRUE(remove(service, "https://api.example.com").value_or(std::unexpected(KeychainError {})))
        << "deleting what is not there succeeds";
}

TEST(FakeKeychain, KeepsTheKeyringContract)
{
    platform::FakeMainThread mainThread;
    platform::FakeKeychain keychain(mainThread);
    expectKeyringContract(keychain, mainThread);
}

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

TEST(SecretServiceKeychain, KeepsTheKeyringContractInGnomeKeyring)
{
    if (!std::filesystem::exists("/usr/bin/gnome-keyring-daemon")) {
        GTEST_SKIP() << "gnome-keyring is not installed (scripts/install-deps.sh installs it)";
    }
    if (!insidePrivateSessionBus()) {
        rerunInPrivateSessionBus(90s);
        return;
    }
    // A keyring of its own, unlocked with a password given on its input, in a folder of the
    // test's: the user's own keyrings are never touched.
    char pattern[] = "/tmp/Quillarbor-KeyringTest-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path home = pattern;
    std::filesystem::create_directories(home / "data");
    std::filesystem::create_directories(home / "run");
    std::filesystem::permissions(home / "run", std::filesystem::perms::owner_all);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
    base::ChildProcess daemon;
    daemon.program = "/usr/bin/gnome-keyring-daemon";
    daemon.arguments = { "--daemonize", "--components=secrets", "--unlock" };
    daemon.input = "keyring test password";
    daemon.timeLimit = 30s;
    auto started = daemon.run();
    ASSERT_TRUE(started && started->succeeded()) << (started ? started->output : started.error().message);
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!secretServiceOwned() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(secretServiceOwned()) << "gnome-keyring-daemon did not take the Secret Service's name";

    platform::FakeMainThread mainThread;
    platform::SecretServiceKeychain keychain(mainThread);
    expectKeyringContract(keychain, mainThread);
    std::filesystem::remove_all(home);
}

TEST(SecretServiceKeychain, WithoutAKeyringServiceReadsAndWritesFailAsUnavailable)
{
    // No bus at all: nothing can answer for a keyring.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quillarbor-test-bus", 1);
    platform::FakeMainThread mainThread;
    platform::SecretServiceKeychain keychain(mainThread);
    auto read = await<Keychain::ReadResult>(
        mainThread, [&](auto done) { keychain.read("s", "a", std::move(done)); });
    ASSERT_TRUE(read.has_value());
    ASSERT_FALSE(read->has_value());
    EXPECT_EQ(read->error().kind, KeychainError::Kind::unavailable) << read->error().detail;
    auto saved = await<Keychain::WriteResult>(
        mainThread, [&](auto done) { keychain.save("s", "a", "sk-unique-7731", std::move(done)); });
    ASSERT_TRUE(saved.has_value());
    ASSERT_FALSE(saved->has_value());
    EXPECT_EQ(saved->error().kind, KeychainError::Kind::unavailable);
    EXPECT_EQ(saved->error().detail.find("sk-unique-7731"), std::string::npos)
        << "the secret is in no message";
}

} // namespace
} // namespace quillarbor::testing
