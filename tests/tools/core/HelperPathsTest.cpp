#include "tools/core/HelperPaths.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quillarbor::tools {
namespace {

namespace fs = std::filesystem;

TEST(HelperPaths, ChoosesTheBaseFolderFromTheEnvironment)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        fs::path appSupport;
    };
    const std::string home = "/home/ada";
    const std::vector<Case> cases {
        { "data home default", { { "HOME", home } }, "/home/ada/.local/share/Quillarbor" },
        { "XDG_DATA_HOME", { { "HOME", home }, { "XDG_DATA_HOME", "/data" } }, "/data/Quillarbor" },
        { "relative XDG_DATA_HOME is ignored", { { "HOME", home }, { "XDG_DATA_HOME", "data" } },
            "/home/ada/.local/share/Quillarbor" },
        { "override ignored outside test mode", { { "HOME", home }, { "QUILLARBOR_APP_SUPPORT", "/tmp/qa" } },
            "/home/ada/.local/share/Quillarbor" },
        { "test mode without override", { { "HOME", home }, { "QUILLARBOR_TESTING", "1" } },
            "/home/ada/.local/share/Quillarbor" },
        { "\"true\" is not test mode",
            { { "HOME", home }, { "QUILLARBOR_TESTING", "true" }, { "QUILLARBOR_APP_SUPPORT", "/tmp/qa" } },
            "/home/ada/.local/share/Quillarbor" },
        { "\" 1\" is not test mode",
            { { "HOME", home }, { "QUILLARBOR_TESTING", " 1" }, { "QUILLARBOR_APP_SUPPORT", "/tmp/qa" } },
            "/home/ada/.local/share/Quillarbor" },
        { "test mode override wins over XDG",
            { { "HOME", home }, { "XDG_DATA_HOME", "/data" }, { "QUILLARBOR_TESTING", "1" },
                { "QUILLARBOR_APP_SUPPORT", "/tmp/qa" } },
            "/tmp/qa" },
        { "relative override is taken against the working folder",
            { { "HOME", home }, { "QUILLARBOR_TESTING", "1" }, { "QUILLARBOR_APP_SUPPORT", "qa" } },
            fs::current_path() / "qa" },
        { "empty override is the working folder",
            { { "HOME", home }, { "QUILLARBOR_TESTING", "1" }, { "QUILLARBOR_APP_SUPPORT", "" } },
            fs::current_path() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HelperPaths(HelperEnvironment::fromTable(c.environment)).appSupport, c.appSupport);
    }
}

TEST(HelperPaths, DerivesTheFixedPlacesAndCreatesNothing)
{
    testing::TemporaryDirectory folder;
    fs::path base = folder / "qa";
    HelperPaths paths(HelperEnvironment::fromTable(
        { { "QUILLARBOR_TESTING", "1" }, { "QUILLARBOR_APP_SUPPORT", base.string() } }));
    EXPECT_EQ(paths.integrations, base / "Integrations");
    EXPECT_EQ(paths.requests, base / "Integrations/PairingRequests");
    EXPECT_EQ(paths.agents, base / "Integrations/Agents");
    EXPECT_EQ(paths.database, base / "Database/history.sqlite");
    EXPECT_EQ(paths.socket, base / "Runtime/quillarbor.sock");
    EXPECT_FALSE(fs::exists(base));
}

} // namespace
} // namespace quillarbor::tools
