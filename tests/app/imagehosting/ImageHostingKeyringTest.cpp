#include "app/imagehosting/ImageHostingStore.h"

#include "base/Settings.h"
#include "platform/fake/FakeMainThread.h"
#include "platform/secret/SecretServiceKeychain.h"
#include "tests/support/PrivateKeyring.h"
#include "tests/support/PrivateSessionBus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace quillarbor::imagehosting {
namespace {

using namespace std::chrono_literals;

// The store's credentials in gnome-keyring on a private bus, in a keyring of the test's own.
TEST(ImageHostingKeyring, CredentialsLiveInGnomeKeyringOneItemPerHost)
{
    if (!std::filesystem::exists("/usr/bin/gnome-keyring-daemon")) {
        GTEST_SKIP() << "gnome-keyring is not installed (scripts/install-deps.sh installs it)";
    }
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(90s);
    auto keyring = testing::startPrivateKeyring("HostingKeyringTest");
    ASSERT_TRUE(keyring) << keyring.error();
    const std::filesystem::path home = *keyring;

    base::Settings settings;
    platform::FakeMainThread mainThread;
    platform::SecretServiceKeychain keychain(mainThread);
    ImageHostingStore store(settings, keychain, mainThread);
    using Answer = ImageHostingResult<void>;
    using Read = std::expected<ImageHostCredentials, CredentialsError>;
    auto save = [&](const ImageHostProfile& profile, const ImageHostCredentials& credentials) {
        return testing::awaitKeyringAnswer<Answer>(
            mainThread, [&](auto done) { store.saveProfile(profile, credentials, std::move(done)); });
    };
    auto read = [&](const base::Uuid& id) {
        return testing::awaitKeyringAnswer<Read>(
            mainThread, [&](auto done) { store.readCredentials(id, std::move(done)); });
    };
    auto remove = [&](const base::Uuid& id) {
        return testing::awaitKeyringAnswer<Answer>(
            mainThread, [&](auto done) { store.deleteProfile(id, std::move(done)); });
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
