#include "tools/ctl/HookEntries.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quillarbor::tools {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

const std::string command = "'/opt/q/libexec/quillarbor/quillarbor-hook' --agent codex --client-id 'c1' "
                            "--credential-file '/base/codex-credential'";

ConfigJson load(const fs::path& file)
{
    auto object = JsonConfigurationFile::load(file);
    EXPECT_TRUE(object.has_value());
    return object.value_or(ConfigJson::object());
}

TEST(HookEntries, TheCommandQuotesEveryOutsideText)
{
    EXPECT_EQ(HookEntries::hookCommand("claude-code", "/Apps/My Q/quillarbor-hook", "it's", "/base/a b/cred"),
        R"('/Apps/My Q/quillarbor-hook' --agent claude-code --client-id 'it'\''s' --credential-file '/base/a b/cred')");
}

TEST(HookEntries, NestedMergeReplacesOurOlderEntriesAndKeepsForeignOnes)
{
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    // The command holds no character that JSON escapes, so it stands in the text as it is.
    auto ours = [&](std::string text) {
        for (std::size_t at = text.find("OURS"); at != std::string::npos; at = text.find("OURS")) {
            text.replace(at, 4, command);
        }
        return text;
    };
    const std::string managed = R"({"hooks":[{"type":"command","command":"OURS","timeout":2}]})";
    const std::vector<Case> cases {
        { "missing file", "", R"({"hooks":{"UserPromptSubmit":[)" + managed + "]}}" },
        { "older installation elsewhere, other events and keys kept",
            R"({"model":"x","hooks":{"Stop":[{"hooks":[]}],"UserPromptSubmit":[{"hooks":[{"type":"command","command":"/old/quillarbor-hook --agent codex"}]}]}})",
            R"({"model":"x","hooks":{"Stop":[{"hooks":[]}],"UserPromptSubmit":[)" + managed + "]}}" },
        { "a group shared with another tool keeps that tool",
            R"({"hooks":{"UserPromptSubmit":[{"matcher":"*","hooks":[{"type":"command","command":"lint"},{"type":"command","command":"/x/quillarbor-hook"}]}]}})",
            R"({"hooks":{"UserPromptSubmit":[{"matcher":"*","hooks":[{"type":"command","command":"lint"}]},)"
                + managed + "]}}" },
        { "an event that is an object is replaced",
            R"({"hooks":{"UserPromptSubmit":{"command":"x"},"Other":[]}})",
            R"({"hooks":{"UserPromptSubmit":[)" + managed + R"(],"Other":[]}})" },
        { "a group without hooks and an emptied group",
            R"({"hooks":{"UserPromptSubmit":[{"note":"keep"},{"hooks":[]}]}})",
            R"({"hooks":{"UserPromptSubmit":[{"note":"keep"},)" + managed + "]}}" },
    };
    testing::TemporaryDirectory folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = folder / c.name / "hooks.json";
        if (!c.before.empty()) {
            writeFile(file, c.before);
        }
        ASSERT_TRUE(HookEntries::mergeNestedHook(file, "UserPromptSubmit", command).has_value());
        EXPECT_EQ(load(file).dump(), ours(c.after));
        // Merging again changes nothing.
        ASSERT_TRUE(HookEntries::mergeNestedHook(file, "UserPromptSubmit", command).has_value());
        EXPECT_EQ(load(file).dump(), ours(c.after));
    }
}

TEST(HookEntries, CursorMergeSetsVersionOneAndAppendsAfterForeignEntries)
{
    testing::TemporaryDirectory folder;
    fs::path file = folder / "hooks.json";
    writeFile(file,
        R"({"version":2,"hooks":{"beforeSubmitPrompt":[{"command":"/old/quillarbor-hook"},{"command":"audit"}],"afterFileEdit":[{"command":"fmt"}]}})");
    ASSERT_TRUE(HookEntries::mergeCursorHook(file, "/new/quillarbor-hook --agent cursor").has_value());
    EXPECT_EQ(load(file).dump(),
        R"({"version":1,"hooks":{"beforeSubmitPrompt":[{"command":"audit"},{"command":"/new/quillarbor-hook --agent cursor","timeout":2}],"afterFileEdit":[{"command":"fmt"}]}})");
}

TEST(HookEntries, RemovalTakesOnlyEntriesRunningTheRecordedExecutable)
{
    testing::TemporaryDirectory folder;
    const std::string recorded = "/opt/q/libexec/quillarbor/quillarbor-hook";
    fs::path file = folder / "settings.json";
    writeFile(file,
        R"({"hooks":{"UserPromptSubmit":[{"hooks":[{"type":"command","command":"'/opt/q/libexec/quillarbor/quillarbor-hook' --agent x"}]},{"hooks":[{"type":"command","command":"/elsewhere/quillarbor-hook"}]}]}})");
    EXPECT_TRUE(HookEntries::hookIsInstalled(file, "UserPromptSubmit", recorded));
    ASSERT_TRUE(HookEntries::removeHook(file, "UserPromptSubmit", recorded).has_value());
    EXPECT_EQ(load(file).dump(),
        R"({"hooks":{"UserPromptSubmit":[{"hooks":[{"type":"command","command":"/elsewhere/quillarbor-hook"}]}]}})");
    EXPECT_FALSE(HookEntries::hookIsInstalled(file, "UserPromptSubmit", recorded));

    // An event that held only our group goes with it, and so does a "hooks" left empty; the
    // other events and keys stay.
    writeFile(file,
        R"({"hooks":{"UserPromptSubmit":[{"hooks":[{"command":"/opt/q/libexec/quillarbor/quillarbor-hook"}]}]}})");
    ASSERT_TRUE(HookEntries::removeHook(file, "UserPromptSubmit", recorded).has_value());
    EXPECT_EQ(load(file).dump(), "{}");
    writeFile(file,
        R"({"theme":"dark","hooks":{"Stop":[{"command":"lint"}],"UserPromptSubmit":[{"command":"/opt/q/libexec/quillarbor/quillarbor-hook"}]}})");
    ASSERT_TRUE(HookEntries::removeHook(file, "UserPromptSubmit", recorded).has_value());
    EXPECT_EQ(load(file).dump(), R"({"theme":"dark","hooks":{"Stop":[{"command":"lint"}]}})");

    // Files without our entries are not rewritten at all, an empty event the person had
    // included.
    for (const std::string& contents : { std::string(R"({ "other" : 1 })"),
             std::string(R"({"hooks": {"Stop": []}})"), std::string(R"({"hooks": {"UserPromptSubmit": []}})"),
             std::string(R"({"hooks": {"UserPromptSubmit": [{"command": "lint"}]}})") }) {
        writeFile(file, contents);
        ASSERT_TRUE(HookEntries::removeHook(file, "UserPromptSubmit", recorded).has_value());
        EXPECT_EQ(readFile(file), contents);
    }
    ASSERT_TRUE(HookEntries::removeHook(folder / "missing.json", "UserPromptSubmit", recorded).has_value());
    EXPECT_FALSE(fs::exists(folder / "missing.json"));

    // An empty recorded path must never claim other tools' entries.
    writeFile(file, R"({"hooks":{"UserPromptSubmit":[{"command":"lint"}]}})");
    ASSERT_TRUE(HookEntries::removeHook(file, "UserPromptSubmit", "").has_value());
    EXPECT_EQ(load(file).dump(), R"({"hooks":{"UserPromptSubmit":[{"command":"lint"}]}})");
}

TEST(HookEntries, InstalledCheckNeverFails)
{
    testing::TemporaryDirectory folder;
    struct Case {
        const char* name;
        std::string contents;
        bool installed;
    };
    const std::vector<Case> cases {
        { "cursor flat entry",
            R"({"version":1,"hooks":{"beforeSubmitPrompt":[{"command":"/q/quillarbor-hook --agent cursor"}]}})",
            true },
        { "another tool", R"({"hooks":{"beforeSubmitPrompt":[{"command":"audit"}]}})", false },
        { "invalid JSON", "{", false },
        { "hooks of another type", R"({"hooks":[]})", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(folder / c.name, c.contents);
        EXPECT_EQ(HookEntries::hookIsInstalled(folder / c.name, "beforeSubmitPrompt", "/q/quillarbor-hook"),
            c.installed);
    }
    EXPECT_FALSE(
        HookEntries::hookIsInstalled(folder / "missing", "beforeSubmitPrompt", "/q/quillarbor-hook"));
}

} // namespace
} // namespace quillarbor::tools
