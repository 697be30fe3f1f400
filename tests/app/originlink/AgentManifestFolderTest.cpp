#include "app/originlink/AgentManifestFolder.h"

#include "base/JsonCoding.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;

// A repair is due exactly when a manifest exists and names another MCP server, another
// integration version or another digest of the server than the installed one.
TEST(AgentManifestFolderTest, AManifestIsOutdatedWhenAnyOfItsServerFactsDiffer)
{
    const std::string server = "/usr/libexec/quillarbor/quillarbor-mcp";
    const std::string digest(64, 'a');
    struct Case {
        std::string name;
        std::optional<base::Json> manifest;
        bool outdated;
    };
    auto manifest = [&](base::Json path, base::Json version, base::Json sha) {
        return base::Json {
            { "mcpExecutablePath", std::move(path) },
            { "integrationVersion", std::move(version) },
            { "mcpExecutableSHA256", std::move(sha) },
        };
    };
    const std::vector<Case> cases {
        { "no manifest", std::nullopt, false },
        { "the installed server", manifest(server, 2, digest), false },
        { "another server", manifest("/opt/old/quillarbor-mcp", 2, digest), true },
        { "an older integration", manifest(server, 1, digest), true },
        { "a version that is no integer", manifest(server, "2", digest), true },
        { "another digest", manifest(server, 2, std::string(64, 'b')), true },
        { "no digest", base::Json { { "mcpExecutablePath", server }, { "integrationVersion", 2 } }, true },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        testing::TemporaryDirectory folder;
        if (test.manifest) {
            std::ofstream(folder.path() / "codex.json") << test.manifest->dump();
        }
        const AgentManifestFolder manifests(folder.path());
        EXPECT_EQ(manifests.hasManifest(AgentKind::codex()), test.manifest.has_value());
        EXPECT_EQ(manifests.isOutdated(AgentKind::codex(), server, 2, digest), test.outdated);
    }
}

} // namespace
} // namespace quillarbor
