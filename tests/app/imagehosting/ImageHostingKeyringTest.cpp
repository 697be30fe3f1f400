#include "app/imagehosting/ImageHostingStore.h"

#include "base/ChildProcess.h"
#include "base/Settings.h"
#include "platform/fake/FakeMainThread.h"
#include "platform/secret/SecretServiceKeychain.h"
#include "tests/support/PrivateSessionBus.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace quillarbor::imagehosting {
namespace {

using namespace std::chrono_literals;

bool keyringServiceOwned()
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

// Drains the main thread until the answer of a real keyring daemon arrives: this waits on
// another process, not on a timing rule.
template<typename Result>
std::optional<Result> awaitAnswer(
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

// The store's credentials in gnome-keyring on a private bus, in a keyring of the test's own.
TEST(ImageHostingKeyring, CredentialsLiveInGnomeKeyringOneItemPerHost)
{
    if (!std::filesystem::exists("/usr/bin/gnome-keyring-daemon")) {
        GTEST_SKIP() << "gnome-keyring is not installed (scripts/install-deps.sh installs it)";
    }
    if (!testing::insidePrivateSessionBus()) {
        testing::rerunInPrivateSessionBus(90s);
        return;
    }
    char pattern[] = "/tmp/Quillarbor-HostingKeyringTest-XXXXXX";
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
    while (!keyringServiceOwned() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(keyringServiceOwned()) << "gnome-keyring-daemon did not take the Secret Service's name";

    base::Settings settings;
    platform::FakeMainThread mainThread;
    platform::SecretServiceKeychain keychain(mainThread);
    ImageHostingStore store(settings, keychain, mainThread);
    using Answer = ImageHostingResult<void>;
    using Read = std::expected<ImageHostCredentials, CredentialsError>;
    auto save = [&](const ImageHostProfile& profile, const ImageHostCredentials& credentials) {
        return awaitAnswer<Answer>(
            mainThread, [&](auto done) { store.saveProfile(profile, credentials, std::move(done)); });
    };
    auto read = [&](const base::Uuid& id) {
        return awaitAnswer<Read>(mainThread, [&](auto done) { store.readCredentials(id, std::move(done)); });
    };
    auto remove = [&](const base::Uuid& id) {
        return awaitAnswer<Answer>(mainThread, [&](auto done) { store.deleteProfile(id, std::move(done)); });
    };

    ImageHostProfile s3;
    s3.kind = ImageHostKind::s3;
    s3.endpoint = "https://s3.example.com";
    s3.publicURL = "https://img.example.com";
    s3.bucket = "shots";
    ImageHostProfile imgBB;
    imgBB.kind = ImageHostKind::imgBB;

    ASSERT_EQ(save(s3, { "AKID", "secret ü/+", "token" }), Answer {});
    ASSERT_EQ(save(imgBB, { "imgbb-key", "", "" }), Answer {});
    ASSERT_EQ(save(s3, { "AKID2", "secret2", "" }), Answer {}) << "replaced in place";

    auto first = read(s3.id);
    ASSERT_TRUE(first && first->has_value());
    EXPECT_EQ((*first)->accessKey, "AKID2");
    EXPECT_EQ((*first)->secret, "secret2");
    EXPECT_EQ((*first)->sessionToken, "");
    auto second = read(imgBB.id);
    ASSERT_TRUE(second && second->has_value());
    EXPECT_EQ((*second)->accessKey, "imgbb-key");

    ASSERT_EQ(remove(s3.id), Answer {});
    auto gone = read(s3.id);
    ASSERT_TRUE(gone && gone->has_value());
    EXPECT_EQ((*gone)->accessKey, "") << "no item left behind";
    EXPECT_EQ(remove(s3.id), Answer {}) << "deleting a host without an item";
    EXPECT_EQ(store.defaultID(), imgBB.id);
    std::filesystem::remove_all(home);
}

} // namespace
} // namespace quillarbor::imagehosting
