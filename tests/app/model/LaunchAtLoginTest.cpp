#include "app/model/LaunchAtLogin.h"

#include "base/Files.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sys/stat.h>

namespace quillarbor {
namespace {

class LaunchAtLoginTest : public ::testing::Test {
protected:
    EnvironmentReader environment()
    {
        return [this](std::string_view name) -> std::optional<std::string> {
            auto found = variables.find(std::string(name));
            return found == variables.end() ? std::nullopt : std::optional(found->second);
        };
    }
    testing::TemporaryDirectory folder;
    std::map<std::string, std::string> variables { { "HOME", (folder / "home").string() },
        { "XDG_CONFIG_HOME", (folder / "config").string() } };
};

TEST_F(LaunchAtLoginTest, EntryLivesUnderTheConfigFolder)
{
    EXPECT_EQ(autostartEntryPath(environment()), folder / "config/autostart/wynmora.Quillarbor.desktop");
    variables["XDG_CONFIG_HOME"] = "relative/config";
    EXPECT_EQ(autostartEntryPath(environment()), folder / "home/.config/autostart/wynmora.Quillarbor.desktop")
        << "a relative XDG_CONFIG_HOME is ignored";
}

TEST_F(LaunchAtLoginTest, QuotingSurvivesAwkwardPaths)
{
    for (const std::string& path : { std::string("/opt/Quillarbor/bin/quillarbor"),
             std::string("/home/a b/q\"uote$`x`"), std::string("/tmp/back\\slash/100%/app") }) {
        SCOPED_TRACE(path);
        const std::string quoted = quotedExecArgument(path);
        EXPECT_EQ(quoted.front(), '"');
        EXPECT_EQ(firstExecArgument(quoted + " --flag"), path);
    }
    EXPECT_EQ(quotedExecArgument("/a b"), "\"/a b\"");
    EXPECT_EQ(quotedExecArgument("/100%"), "\"/100%%\"");
    EXPECT_EQ(quotedExecArgument("/x\\y"), "\"/x\\\\\\\\y\"");
    EXPECT_EQ(firstExecArgument("\"/unterminated"), "");
}

TEST_F(LaunchAtLoginTest, StatesOfTheEntry)
{
    const std::filesystem::path program = folder / "bin dir/quillarbor";
    std::filesystem::create_directories(program.parent_path());
    std::ofstream(program) << "#!/bin/sh\n";
    EXPECT_FALSE(isLaunchAtLoginEnabled(environment())) << "absent";

    ASSERT_TRUE(setLaunchAtLogin(true, environment(), program));
    EXPECT_TRUE(isLaunchAtLoginEnabled(environment()));
    const std::filesystem::path entry = autostartEntryPath(environment());
    auto text = base::readFileBounded(entry, 65536);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Exec=\"" + program.string() + "\"\n"), std::string::npos) << *text;

    struct Case {
        const char* name;
        std::string extraLine;
        bool enabled;
    };
    const Case cases[] = {
        { "hidden", "Hidden=true", false },
        { "switched off in GNOME", "X-GNOME-Autostart-enabled=false", false },
        { "shown", "Hidden=false", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(base::atomicWrite(entry, *text + c.extraLine + "\n", 0644));
        EXPECT_EQ(isLaunchAtLoginEnabled(environment()), c.enabled);
    }
    ASSERT_TRUE(base::atomicWrite(entry, *text, 0644));
    std::filesystem::remove(program);
    EXPECT_FALSE(isLaunchAtLoginEnabled(environment())) << "the program it names is gone";

    ASSERT_TRUE(setLaunchAtLogin(false, environment()));
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_TRUE(setLaunchAtLogin(false, environment())) << "switching off twice is fine";
}

} // namespace
} // namespace quillarbor
