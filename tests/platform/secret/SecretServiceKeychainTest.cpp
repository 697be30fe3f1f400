#include "platform/secret/SecretServiceKeychain.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/support/PrivateKeyring.h"
#include "tests/support/PrivateSessionBus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace quillarbor::testing {
namespace {

using namespace std::chrono_literals;
using platform::Keychain;
using platform::KeychainError;

// The keyring contract, on whichever keychain is given: absent items, replacing, one item
// per service and account, deleting what is and is not there.
void expectKeyringContract(Keychain& keychain, platform::FakeMainThread& mainThread)
{
    const auto read = [&](const std::string& service, const std::string& account) {
        return awaitKeyringAnswer<Keychain::ReadResult>(
            mainThread, [&](auto done) { keychain.read(service, account, std::move(done)); });
    };
    const auto save = [&](const std::string& service, const std::string& account, const std::string& secret) {
        return awaitKeyringAnswer<Keychain::WriteResult>(
            mainThread, [&](auto done) { keychain.save(service, account, secret, std::move(done)); });
    };
    const auto remove = [&](const std::string& service, const std::string& account) {
        return awaitKeyringAnswer<Keychain::WriteResult>(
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

TEST(SecretServiceKeychain, KeepsTheKeyringContractInGnomeKeyring)
{
    if (!std::filesystem::exists("/usr/bin/gnome-keyring-daemon")) {
        GTEST_SKIP() << "gnome-keyring is not installed (scripts/install-deps.sh installs it)";
    }
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(90s);
    auto keyring = startPrivateKeyring("KeyringTest");
    ASSERT_TRUE(keyring) << keyring.error();
    const std::filesystem::path home = *keyring;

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
    auto read = awaitKeyringAnswer<Keychain::ReadResult>(
        mainThread, [&](auto done) { keychain.read("s", "a", std::move(done)); });
    ASSERT_TRUE(read.has_value());
    ASSERT_FALSE(read->has_value());
    EXPECT_EQ(read->error().kind, KeychainError::Kind::unavailable) << read->error().detail;
    auto saved = awaitKeyringAnswer<Keychain::WriteResult>(
        mainThread, [&](auto done) { keychain.save("s", "a", "sk-unique-7731", std::move(done)); });
    ASSERT_TRUE(saved.has_value());
    ASSERT_FALSE(saved->has_value());
    EXPECT_EQ(saved->error().kind, KeychainError::Kind::unavailable);
    EXPECT_EQ(saved->error().detail.find("sk-unique-7731"), std::string::npos)
        << "the secret is in no message";
}

} // namespace
} // namespace quillarbor::testing
