#include "base/Settings.h"

#include "base/Base64.h"
#include "base/Log.h"
#include "tests/support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <thread>

namespace quillarbor::base {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Records every change an observer hears, with the thread it heard it on.
struct ChangeLog {
    std::mutex mutex;
    std::vector<std::string> keys;
    std::vector<std::thread::id> threads;

    Settings::Observer observer()
    {
        return [this](const std::string& key) {
            std::lock_guard lock(mutex);
            keys.push_back(key);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

class SettingsFile : public ::testing::Test {
protected:
    testing::TemporaryDirectory folder;
    // The folder does not exist yet: the first write has to create it.
    fs::path path = folder / "Quillarbor" / "settings.json";
};

TEST_F(SettingsFile, ValueOfTheWrongKindReadsAsAbsentSoTheDefaultApplies)
{
    using Check = std::function<void(const Settings&)>;
    auto integerIsDefault = [](const Settings& settings) {
        EXPECT_EQ(settings.integer("key", 7), 7);
        EXPECT_EQ(settings.optionalInteger("key"), std::nullopt);
    };
    auto booleanIsDefault = [](const Settings& settings) {
        EXPECT_TRUE(settings.boolean("key", true));
        EXPECT_FALSE(settings.boolean("key", false));
        EXPECT_EQ(settings.optionalBoolean("key"), std::nullopt);
    };
    auto realIsDefault = [](const Settings& settings) { EXPECT_EQ(settings.real("key", 2.5), 2.5); };
    auto textIsDefault
        = [](const Settings& settings) { EXPECT_EQ(settings.text("key", "fallback"), "fallback"); };
    auto textListIsDefault = [](const Settings& settings) {
        EXPECT_EQ(settings.textList("key", { "fallback" }), std::vector<std::string> { "fallback" });
    };
    auto listIsDefault
        = [](const Settings& settings) { EXPECT_EQ(settings.optionalList("key"), std::nullopt); };
    auto dictionaryIsDefault
        = [](const Settings& settings) { EXPECT_EQ(settings.optionalDictionary("key"), std::nullopt); };
    auto dataIsDefault
        = [](const Settings& settings) { EXPECT_EQ(settings.data("key", "fallback"), "fallback"); };
    auto dateIsDefault = [](const Settings& settings) {
        Settings::Date fallback(std::chrono::seconds(42));
        EXPECT_EQ(settings.date("key", fallback), fallback);
    };

    struct Case {
        std::string name;
        std::string stored; // the JSON text of the value under "key"
        Check check;
    };
    std::vector<Case> cases = {
        { "integer from text", R"("abc")", integerIsDefault },
        { "integer from boolean", "true", integerIsDefault },
        { "integer from fraction", "3.5", integerIsDefault },
        { "integer from null", "null", integerIsDefault },
        { "integer from list", "[1]", integerIsDefault },
        { "integer beyond 64 bits (unsigned)", "9223372036854775808", integerIsDefault },
        { "integer beyond 64 bits (floating)", "1e300", integerIsDefault },
        { "integer from tagged date", R"({"$date": 1})", integerIsDefault },
        { "boolean from 1", "1", booleanIsDefault },
        { "boolean from 0", "0", booleanIsDefault },
        { "boolean from text", R"("true")", booleanIsDefault },
        { "real from text", R"("1.5")", realIsDefault },
        { "real from boolean", "false", realIsDefault },
        { "text from number", "5", textIsDefault },
        { "text from list", R"(["a"])", textIsDefault },
        { "text list with a number in it", R"(["a", 1])", textListIsDefault },
        { "text list from text", R"("a")", textListIsDefault },
        { "list from dictionary", R"({"a": 1})", listIsDefault },
        { "dictionary from list", "[1]", dictionaryIsDefault },
        { "dictionary from tagged data", R"({"$data": "AAAA"})", dictionaryIsDefault },
        { "dictionary from tagged date", R"({"$date": 5})", dictionaryIsDefault },
        { "data from untagged text", R"("AAAA")", dataIsDefault },
        { "data from invalid Base64", R"({"$data": "not base64!"})", dataIsDefault },
        { "data from tag holding a number", R"({"$data": 5})", dataIsDefault },
        { "data tag with another member", R"({"$data": "AAAA", "x": 1})", dataIsDefault },
        { "date from plain number", "5", dateIsDefault },
        { "date from tag holding text", R"({"$date": "2020-01-01"})", dateIsDefault },
        { "date beyond the clock's range", R"({"$date": 1e300})", dateIsDefault },
        { "date from data", R"({"$data": "AAAA"})", dateIsDefault },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        testing::writeFile(path, R"({"key": )" + testCase.stored + "}");
        Settings settings(path);
        testCase.check(settings);
        EXPECT_TRUE(settings.value("key").has_value()) << "the stored value itself stays";
    }
}

TEST_F(SettingsFile, NumbersReadAcrossKindsWhenTheValueIsExact)
{
    testing::writeFile(path, R"({"whole": 3.0, "lowest": -9223372036854775808, "count": 3,
                                 "mixed": {"$data": "AAAA", "other": true}})");
    Settings settings(path);
    EXPECT_EQ(settings.integer("whole", 0), 3);
    EXPECT_EQ(settings.integer("lowest", 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(settings.real("count", 0), 3.0);
    // Only the exact tagged shape is data; a larger dictionary stays a dictionary.
    EXPECT_EQ(settings.dictionary("mixed", {}).size(), 2u);
}

TEST_F(SettingsFile, EveryKindRoundTripsThroughTheFile)
{
    std::string bytes("\x00\x01\xff\xfe binary\n", 12);
    Settings::Date when { std::chrono::milliseconds(1'714'000'000'123) };
    Settings::List list = { 1, "two", Settings::encodeData("\x7f"), json::array({ 3.5 }) };
    Settings::Dictionary dictionary = { { "name", "Quill" }, { "nested", json::object({ { "on", true } }) } };
    {
        Settings writer(path);
        ASSERT_TRUE(writer.setBoolean("boolean", true));
        ASSERT_TRUE(writer.setInteger("largest", std::numeric_limits<std::int64_t>::max()));
        ASSERT_TRUE(writer.setInteger("smallest", std::numeric_limits<std::int64_t>::min()));
        ASSERT_TRUE(writer.setReal("real", 0.1));
        ASSERT_TRUE(writer.setText("text", "Grüße \"quoted\" ✓"));
        ASSERT_TRUE(writer.setTextList("texts", { "a", "", "c" }));
        ASSERT_TRUE(writer.setList("list", list));
        ASSERT_TRUE(writer.setDictionary("dictionary", dictionary));
        ASSERT_TRUE(writer.setData("data", bytes));
        ASSERT_TRUE(writer.setDate("date", when));
        ASSERT_TRUE(writer.setDate("before1970", Settings::Date(std::chrono::microseconds(-1'500'001))));
        ASSERT_TRUE(writer.setText("removed", "gone soon"));
        ASSERT_TRUE(writer.remove("removed"));
    }

    Settings reader(path);
    EXPECT_EQ(reader.optionalBoolean("boolean"), true);
    EXPECT_EQ(reader.optionalInteger("largest"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(reader.optionalInteger("smallest"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(reader.optionalReal("real"), 0.1);
    EXPECT_EQ(reader.optionalText("text"), "Grüße \"quoted\" ✓");
    EXPECT_EQ(reader.optionalTextList("texts"), (std::vector<std::string> { "a", "", "c" }));
    EXPECT_EQ(reader.optionalList("list"), list);
    EXPECT_EQ(Settings::decodeData(reader.list("list", {}).at(2)), "\x7f");
    EXPECT_EQ(reader.optionalDictionary("dictionary"), dictionary);
    EXPECT_EQ(reader.optionalData("data"), bytes);
    EXPECT_EQ(reader.optionalDate("date"), when);
    EXPECT_EQ(reader.optionalDate("before1970"), Settings::Date(std::chrono::microseconds(-1'500'001)));
    EXPECT_FALSE(reader.value("removed").has_value());

    // The documented file form, which other programs read.
    json file = json::parse(testing::readFile(path));
    EXPECT_EQ(file["data"], json({ { "$data", base64Encode(bytes) } }));
    ASSERT_TRUE(file["date"].is_object());
    EXPECT_NEAR(file["date"]["$date"].get<double>(), 1'714'000'000.123, 1e-6);
    EXPECT_EQ(file["boolean"], json(true));
}

TEST_F(SettingsFile, ChangeByAnotherWriterIsReportedForThatKeyOnly)
{
    Settings first(path);
    ASSERT_TRUE(first.setInteger("a", 1));
    ASSERT_TRUE(first.setInteger("b", 1));
    ASSERT_TRUE(first.setText("c", "same"));
    ChangeLog a, b, all;
    first.observe("a", a.observer());
    first.observe("b", b.observer());
    first.observeAll(all.observer());

    Settings second(path);
    ASSERT_TRUE(second.setInteger("b", 2));
    // Writing the same value again is no change for anyone.
    ASSERT_TRUE(second.setText("c", "same"));

    EXPECT_THAT(first.refreshIfChanged(), ElementsAre("b"));
    EXPECT_THAT(b.keys, ElementsAre("b"));
    EXPECT_THAT(all.keys, ElementsAre("b"));
    EXPECT_THAT(a.keys, IsEmpty());
    EXPECT_EQ(first.integer("b", 0), 2);
    EXPECT_THAT(first.refreshIfChanged(), IsEmpty()) << "an unchanged file is not read again";

    // A write here takes in the other writer's change instead of undoing it.
    ASSERT_TRUE(second.setInteger("a", 5));
    ASSERT_TRUE(first.setInteger("d", 4));
    EXPECT_EQ(Settings(path).integer("a", 0), 5);
    EXPECT_THAT(a.keys, ElementsAre("a"));
}

TEST_F(SettingsFile, EditOfTheFileIsNoticedByTheNextReadOnTheReadingThread)
{
    testing::writeFile(path, R"({"shown": true, "limit": 10})");
    Settings settings(path);
    ChangeLog changes;
    settings.observeAll(changes.observer());

    testing::writeFile(path, R"({"shown": true, "limit": 200, "added": "x"})");
    std::thread reader([&] { EXPECT_EQ(settings.integer("limit", 0), 200); });
    std::thread::id readerId = reader.get_id();
    reader.join();
    EXPECT_THAT(changes.keys, UnorderedElementsAre("limit", "added"));
    EXPECT_THAT(changes.threads, ElementsAre(readerId, readerId));

    // Deleting the file is a reset to the defaults.
    changes.keys.clear();
    fs::remove(path);
    EXPECT_TRUE(settings.boolean("shown", true));
    EXPECT_FALSE(settings.boolean("shown", false));
    EXPECT_THAT(changes.keys, UnorderedElementsAre("shown", "limit", "added"));
}

TEST_F(SettingsFile, ObserversRunOnTheChangingThreadUntilRemoved)
{
    Settings settings(path);
    ChangeLog kept, removed;
    settings.observe("key", kept.observer());
    Settings::ObserverToken token = settings.observe("key", removed.observer());

    std::thread writer([&] { ASSERT_TRUE(settings.setInteger("key", 1)); });
    std::thread::id writerId = writer.get_id();
    writer.join();
    EXPECT_THAT(kept.threads, ElementsAre(writerId));

    settings.removeObserver(token);
    ASSERT_TRUE(settings.setInteger("key", 2));
    ASSERT_TRUE(settings.remove("key"));
    EXPECT_THAT(kept.keys, ElementsAre("key", "key", "key"));
    EXPECT_THAT(removed.keys, ElementsAre("key"));

    // An observer may remove itself, and may change settings, from inside its call.
    int calls = 0;
    Settings::ObserverToken self = 0;
    self = settings.observe("trigger", [&](const std::string&) {
        ++calls;
        settings.removeObserver(self);
        ASSERT_TRUE(settings.setBoolean("followUp", true));
    });
    ASSERT_TRUE(settings.setInteger("trigger", 1));
    ASSERT_TRUE(settings.setInteger("trigger", 2));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(settings.boolean("followUp", false));
}

TEST_F(SettingsFile, CorruptFileIsMovedAsideAndDefaultsApply)
{
    struct Case {
        std::string name;
        std::string contents;
    };
    std::vector<Case> cases = {
        { "not JSON", R"({"theme": "dark", )" },
        { "not an object", "[1, 2, 3]" },
        { "empty", "" },
        { "invalid UTF-8", "{\"a\": \"\xff\xfe\"}" },
        // Valid JSON under a key nobody reads, but nested deeply enough that copying the tree
        // on the first write would overflow the stack.
        { "nested 100,000 deep", "{\"zzz\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}" },
        { "nested one level past the limit",
            "{\"zzz\": " + std::string(256, '[') + std::string(256, ']') + "}" },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        testing::TemporaryDirectory caseFolder;
        fs::path file = caseFolder / "settings.json";
        testing::writeFile(file, testCase.contents);
        ScopedLogCapture log;

        Settings settings(file);
        EXPECT_EQ(settings.text("theme", "light"), "light");
        std::vector<std::string> names = testing::namesIn(caseFolder.path());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_THAT(names[0], ::testing::StartsWith("settings.json.corrupt-"));
        EXPECT_EQ(testing::readFile(caseFolder / names[0]), testCase.contents);
        ASSERT_EQ(log.records().size(), 1u);
        EXPECT_EQ(log.records()[0].level, LogLevel::error);
        EXPECT_THAT(log.records()[0].message, HasSubstr(names[0]));

        // Starting fresh writes a new file and leaves the copy alone.
        ASSERT_TRUE(settings.setText("theme", "dark"));
        EXPECT_EQ(Settings(file).text("theme", "light"), "dark");
        EXPECT_EQ(testing::readFile(caseFolder / names[0]), testCase.contents);
    }
}

TEST_F(SettingsFile, FolderInPlaceOfTheFileIsMovedAsideWithItsContents)
{
    testing::writeFile(path.parent_path() / "settings.json" / "inside", "keep me");
    ScopedLogCapture log;
    Settings settings(path);
    ASSERT_TRUE(settings.setBoolean("ok", true));
    std::vector<std::string> names = testing::namesIn(path.parent_path());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(testing::readFile(path.parent_path() / names[1] / "inside"), "keep me");
}

TEST_F(SettingsFile, UnreadableFileThatCannotBeMovedAsideIsNeverReplaced)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the super-user";
    }
    testing::writeFile(path, R"({"precious": 1})");
    ::chmod(path.c_str(), 0);
    ::chmod(path.parent_path().c_str(), 0500);
    ScopedLogCapture log;

    Settings settings(path);
    EXPECT_EQ(settings.integer("precious", 9), 9);
    auto saved = settings.setInteger("other", 2);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().code, Error::Code::denied);
    EXPECT_EQ(settings.integer("other", 0), 2) << "kept in memory";

    ::chmod(path.parent_path().c_str(), 0700);
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(testing::readFile(path), R"({"precious": 1})");
    EXPECT_EQ(testing::namesIn(path.parent_path()), std::vector<std::string> { "settings.json" });
}

TEST_F(SettingsFile, WritesOwnerOnlyFileAtomicallyWithNothingLeftBehind)
{
    mode_t previousMask = ::umask(0);
    Settings settings(path);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(settings.setInteger(fmt::format("key{}", i), i));
    }
    ::umask(previousMask);

    EXPECT_EQ(testing::modeOf(path), 0600u);
    EXPECT_EQ(testing::modeOf(path.parent_path()), 0700u);
    EXPECT_EQ(testing::namesIn(path.parent_path()), std::vector<std::string> { "settings.json" });
    EXPECT_EQ(json::parse(testing::readFile(path)).size(), 20u);
}

TEST_F(SettingsFile, WritersOnManyThreadsAllLand)
{
    Settings settings(path);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&settings, t] {
            for (int i = 0; i < 25; ++i) {
                EXPECT_TRUE(settings.setInteger(fmt::format("t{}-{}", t, i), i));
                EXPECT_EQ(settings.integer(fmt::format("t{}-{}", t, i), -1), i);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(Settings(path).keys().size(), 100u);
}

TEST(Settings, RefusesValuesWithoutAFaithfulFileForm)
{
    Settings settings;
    EXPECT_EQ(settings.setReal("ratio", std::numeric_limits<double>::quiet_NaN()).error().code,
        Error::Code::invalidData);
    EXPECT_FALSE(settings.setReal("ratio", std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(settings.setDictionary("shape", { { "$date", 5 } }));
    EXPECT_THAT(settings.keys(), IsEmpty());
}

TEST(Settings, InMemoryStoreWorksWithoutAFile)
{
    Settings settings;
    EXPECT_TRUE(settings.isInMemory());
    EXPECT_TRUE(settings.path().empty());
    ChangeLog changes;
    settings.observe("key", changes.observer());
    ASSERT_TRUE(settings.setText("key", "value"));
    EXPECT_EQ(settings.text("key", ""), "value");
    EXPECT_THAT(settings.reload(), IsEmpty());
    EXPECT_THAT(changes.keys, ElementsAre("key"));
}

// Restores one environment variable when the test ends.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(const char* name) : name_(name)
    {
        if (const char* value = std::getenv(name)) {
            previous_ = value;
        }
    }
    ~EnvironmentGuard()
    {
        if (previous_) {
            ::setenv(name_, previous_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(Settings, DefaultPathFollowsTheXdgConfigurationFolder)
{
    EnvironmentGuard configHome("XDG_CONFIG_HOME");
    EnvironmentGuard home("HOME");
    ::setenv("HOME", "/home/someone", 1);

    struct Case {
        std::string name;
        std::optional<std::string> configHome;
        fs::path expected;
    };
    std::vector<Case> cases = {
        { "set", "/custom/config", "/custom/config/Quillarbor/settings.json" },
        { "unset", std::nullopt, "/home/someone/.config/Quillarbor/settings.json" },
        { "empty", "", "/home/someone/.config/Quillarbor/settings.json" },
        { "relative, which the XDG rules ignore", "relative/config",
            "/home/someone/.config/Quillarbor/settings.json" },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        if (testCase.configHome) {
            ::setenv("XDG_CONFIG_HOME", testCase.configHome->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        EXPECT_EQ(Settings::defaultPath(), testCase.expected);
    }
}

} // namespace
} // namespace quillarbor::base
