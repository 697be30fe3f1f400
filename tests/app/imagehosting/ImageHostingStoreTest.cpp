#include "app/imagehosting/ImageHostingStore.h"

#include "base/Settings.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeMainThread.h"

#include <gtest/gtest.h>

#include <chrono>

namespace quillarbor::imagehosting {
namespace {

using base::Json;
namespace keys = imageHostingSettingsKeys;

ImageHostProfile hostNamed(std::string name)
{
    ImageHostProfile profile;
    profile.kind = ImageHostKind::imgBB;
    profile.name = std::move(name);
    return profile;
}

// The store over in-memory settings and the fake keyring; answers arrive when the test drains
// the main thread.
struct StoreFixture {
    base::Settings settings;
    platform::FakeMainThread mainThread;
    platform::FakeKeychain keychain { mainThread };

    ImageHostingResult<void> save(ImageHostingStore& store, const ImageHostProfile& profile,
        const ImageHostCredentials& credentials = { "api-key", "", "" })
    {
        std::optional<ImageHostingResult<void>> answer;
        store.saveProfile(profile, credentials, [&](ImageHostingResult<void> result) { answer = result; });
        EXPECT_FALSE(answer.has_value()) << "answers come later, never inside the call";
        mainThread.runPending();
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(std::unexpected(ImageHostingError {}));
    }
    ImageHostingResult<void> remove(ImageHostingStore& store, const base::Uuid& id)
    {
        std::optional<ImageHostingResult<void>> answer;
        store.deleteProfile(id, [&](ImageHostingResult<void> result) { answer = result; });
        mainThread.runPending();
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(std::unexpected(ImageHostingError {}));
    }
    std::expected<ImageHostCredentials, CredentialsError> read(ImageHostingStore& store, const base::Uuid& id)
    {
        std::optional<std::expected<ImageHostCredentials, CredentialsError>> answer;
        store.readCredentials(id, [&](auto result) { answer = std::move(result); });
        mainThread.runPending();
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(std::unexpected(ImageHostingError {}));
    }
    std::optional<std::string> item(const base::Uuid& id) const
    {
        auto found
            = keychain.items().find({ std::string(ImageHostingStore::keychainService), id.upperString() });
        return found == keychain.items().end() ? std::nullopt : std::optional(found->second);
    }
};

TEST(ImageHostingStore, FirstSavedHostBecomesTheDefaultAndEditsKeepTheirPlace)
{
    StoreFixture fixture;
    ImageHostingStore store(fixture.settings, fixture.keychain, fixture.mainThread);
    EXPECT_FALSE(store.defaultProfile().has_value());
    std::vector<ImageHostingStore::Change> changes;
    store.observe([&](ImageHostingStore::Change change) { changes.push_back(change); });

    ImageHostProfile first = hostNamed("First");
    ImageHostProfile second = hostNamed("Second");
    ASSERT_TRUE(fixture.save(store, first, { "key-1", "", "" }));
    ASSERT_TRUE(fixture.save(store, second, { "key-2", "", "" }));
    EXPECT_EQ(store.defaultID(), first.id);
    EXPECT_EQ(fixture.settings.optionalText(keys::defaultID), first.id.upperString());
    EXPECT_EQ(Json::parse(*fixture.item(first.id)),
        Json::parse(R"({"accessKey":"key-1","secret":"","sessionToken":""})"))
        << "every key written, empty ones too";

    first.name = "Renamed";
    ASSERT_TRUE(fixture.save(store, first, { "key-1b", "", "" }));
    ASSERT_EQ(store.profiles().size(), 2u);
    EXPECT_EQ(store.profiles()[0], first);
    EXPECT_EQ(store.profiles()[1], second);
    EXPECT_EQ(fixture.read(store, first.id)->accessKey, "key-1b");
    EXPECT_EQ(fixture.settings.optionalList(keys::profiles)->size(), 2u);
    EXPECT_EQ(fixture.keychain.items().size(), 2u);
    EXPECT_NE(std::ranges::find(changes, ImageHostingStore::Change::defaultID), changes.end());

    // What another start of the application reads back.
    ImageHostingStore reopened(fixture.settings, fixture.keychain, fixture.mainThread);
    EXPECT_EQ(reopened.profiles(), store.profiles());
    EXPECT_EQ(reopened.defaultProfile(), first);
}

TEST(ImageHostingStore, RefusedSavesChangeNothing)
{
    StoreFixture fixture;
    ImageHostingStore store(fixture.settings, fixture.keychain, fixture.mainThread);
    ImageHostProfile unusable = hostNamed("Bad quality");
    unusable.quality = 2;
    EXPECT_EQ(fixture.save(store, unusable).error().kind, ImageHostingError::Kind::invalidConfiguration);
    EXPECT_EQ(fixture.save(store, hostNamed("No key"), { " ", "", "" }).error().kind,
        ImageHostingError::Kind::missingCredentials);

    fixture.keychain.setUnavailable(true);
    ImageHostProfile locked = hostNamed("Locked");
    EXPECT_EQ(fixture.save(store, locked).error().kind, ImageHostingError::Kind::keychain);

    EXPECT_TRUE(store.profiles().empty());
    EXPECT_FALSE(store.defaultID().has_value());
    EXPECT_FALSE(fixture.settings.value(keys::profiles).has_value());
    EXPECT_FALSE(fixture.settings.value(keys::defaultID).has_value());
    EXPECT_TRUE(fixture.keychain.items().empty());
}

TEST(ImageHostingStore, DeletingMovesTheDefaultAndKeepsTheHostWhenTheKeyringFails)
{
    StoreFixture fixture;
    ImageHostingStore store(fixture.settings, fixture.keychain, fixture.mainThread);
    ImageHostProfile a = hostNamed("A");
    ImageHostProfile b = hostNamed("B");
    ImageHostProfile c = hostNamed("C");
    for (const ImageHostProfile& profile : { a, b, c }) {
        ASSERT_TRUE(fixture.save(store, profile));
    }
    store.setDefaultID(b.id);

    fixture.keychain.setUnavailable(true);
    EXPECT_EQ(fixture.remove(store, b.id).error().kind, ImageHostingError::Kind::keychain);
    EXPECT_EQ(store.profiles().size(), 3u);
    EXPECT_EQ(store.defaultID(), b.id);
    fixture.keychain.setUnavailable(false);

    ASSERT_TRUE(fixture.remove(store, b.id));
    EXPECT_FALSE(fixture.item(b.id).has_value());
    EXPECT_EQ(store.defaultID(), a.id) << "the first remaining host";
    EXPECT_EQ(fixture.settings.optionalText(keys::defaultID), a.id.upperString());

    ASSERT_TRUE(fixture.remove(store, c.id));
    ASSERT_TRUE(fixture.remove(store, base::Uuid::random())) << "a host without an item";
    ASSERT_TRUE(fixture.remove(store, a.id));
    EXPECT_TRUE(store.profiles().empty());
    EXPECT_FALSE(store.defaultID().has_value());
    EXPECT_FALSE(fixture.settings.value(keys::defaultID).has_value());
    EXPECT_EQ(fixture.settings.optionalList(keys::profiles)->size(), 0u);
}

TEST(ImageHostingStore, CredentialsAbsentDamagedOrUnreachable)
{
    StoreFixture fixture;
    ImageHostingStore store(fixture.settings, fixture.keychain, fixture.mainThread);
    const base::Uuid id = base::Uuid::random();

    auto absent = fixture.read(store, id);
    ASSERT_TRUE(absent.has_value());
    EXPECT_EQ(absent->accessKey + absent->secret + absent->sessionToken, "");

    for (const char* damaged : { "not json", R"({"accessKey":"a","secret":"b"})", "[]" }) {
        fixture.keychain.save(
            std::string(ImageHostingStore::keychainService), id.upperString(), damaged, [](auto) {});
        fixture.mainThread.runPending();
        auto read = fixture.read(store, id);
        ASSERT_FALSE(read.has_value()) << damaged;
        EXPECT_TRUE(std::holds_alternative<base::JsonError>(read.error())) << damaged;
    }

    fixture.keychain.setUnavailable(true);
    auto unreachable = fixture.read(store, id);
    ASSERT_FALSE(unreachable.has_value());
    ASSERT_TRUE(std::holds_alternative<ImageHostingError>(unreachable.error()));
    EXPECT_EQ(std::get<ImageHostingError>(unreachable.error()).kind, ImageHostingError::Kind::keychain);
}

TEST(ImageHostingStore, HistoryKeepsTheNewest500)
{
    StoreFixture fixture;
    ImageHostingStore store(fixture.settings, fixture.keychain, fixture.mainThread);
    const base::Date start = std::chrono::system_clock::now();
    std::vector<base::Uuid> ids;
    for (int index = 0; index < 501; ++index) {
        ImageUploadResult record;
        record.date = start + std::chrono::seconds(index);
        record.url = "https://img.example.com/" + std::to_string(index) + ".png";
        ids.push_back(record.id);
        store.addUploadRecord(record);
    }
    ASSERT_EQ(store.records().size(), 500u);
    EXPECT_EQ(store.records().front().id, ids.back());
    EXPECT_EQ(store.records().back().id, ids[1]) << "the oldest went";
    EXPECT_EQ(fixture.settings.optionalList(keys::records)->size(), 500u);

    store.removeRecords({ base::Uuid::random() });
    EXPECT_EQ(fixture.settings.optionalList(keys::records)->size(), 500u);
    store.removeRecords({ ids[1], ids[2] });
    EXPECT_EQ(store.records().back().id, ids[3]);
    store.removeRecords(std::set<base::Uuid>(ids.begin(), ids.end()));
    EXPECT_TRUE(store.records().empty());
    EXPECT_FALSE(fixture.settings.value(keys::records).has_value());
}

TEST(ImageHostingStore, StoredDefaultsAreRepairedAndUnreadableElementsKept)
{
    StoreFixture fixture;
    ImageHostProfile known = hostNamed("Known");
    Json newer = encodeProfile(hostNamed("Newer"));
    newer["kind"] = "backblaze";
    Json damagedRecord = Json::object({ { "id", 5 } });
    ASSERT_TRUE(fixture.settings.setList(keys::profiles, { encodeProfile(known), newer }));
    ASSERT_TRUE(fixture.settings.setList(keys::records, { damagedRecord }));

    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::optional<std::string> rewritten;
    };
    const std::string unknown = "0a1b2c3d-0000-4000-8000-00000000000f";
    const Case cases[] = {
        { "malformed", "not-a-uuid", std::nullopt },
        { "lower case", unknown, "0A1B2C3D-0000-4000-8000-00000000000F" },
        { "absent", std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.stored ? fixture.settings.setText(keys::defaultID, *c.stored)
                             : fixture.settings.remove(keys::defaultID));
        ImageHostingStore store(fixture.settings, fixture.keychain, fixture.mainThread);
        EXPECT_EQ(fixture.settings.optionalText(keys::defaultID), c.rewritten) << c.name;
        ASSERT_EQ(store.profiles().size(), 1u) << c.name;
        EXPECT_EQ(store.defaultProfile(), known) << c.name << ": a default naming no host falls to the first";
        EXPECT_TRUE(store.records().empty());
    }

    ImageHostingStore store(fixture.settings, fixture.keychain, fixture.mainThread);
    ASSERT_TRUE(fixture.remove(store, known.id));
    ASSERT_TRUE(fixture.save(store, hostNamed("Added")));
    ImageUploadResult record;
    record.url = "https://img.example.com/a.png";
    store.addUploadRecord(record);
    store.removeRecords({ store.records().front().id });
    Json profiles = *fixture.settings.optionalList(keys::profiles);
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0]["name"], "Added");
    EXPECT_EQ(profiles[1], newer) << "a host of a newer version survives every save";
    EXPECT_EQ(Json(*fixture.settings.optionalList(keys::records)), Json::array({ damagedRecord }));
}

TEST(ImageHostingStore, AnswersAfterTheStoreIsGoneAreDropped)
{
    StoreFixture fixture;
    bool answered = false;
    {
        ImageHostingStore store(fixture.settings, fixture.keychain, fixture.mainThread);
        store.saveProfile(hostNamed("Late"), { "key", "", "" }, [&](auto) { answered = true; });
        store.readCredentials(base::Uuid::random(), [&](auto) { answered = true; });
    }
    fixture.mainThread.runPending();
    EXPECT_FALSE(answered);
}

} // namespace
} // namespace quillarbor::imagehosting
