#include "tools/core/AgentManifest.h"
#include "tools/core/BrokerClient.h"
#include "tools/core/HelperPaths.h"
#include "tools/core/MCPClientSession.h"
#include "tools/core/PairingRequestRecord.h"
#include "tools/core/PromptHookObservation.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace quillarbor::tools {
namespace {

namespace fs = std::filesystem;
using base::Json;
using namespace std::chrono_literals;

base::Date at(double secondsSince2001)
{
    return base::decodeDate(secondsSince2001, base::DateEncoding::secondsSince2001);
}

std::set<std::string> keysOf(const fs::path& file)
{
    std::set<std::string> keys;
    Json record = Json::parse(testing::readFile(file));
    for (const auto& [key, value] : record.items()) {
        keys.insert(key);
    }
    return keys;
}

AgentManifest sampleManifest()
{
    return AgentManifest { "cursor", at(787'000'000.25), "3f1c1f8e-7a3e-4a55-9d2b-0c2f5c0b6f11",
        "d2a84f4b8b650937ec8f73cd8be2c74add5a911ba64df27458ed8229da804a26",
        "/home/ada/.local/share/Quillarbor/Integrations/Agents/cursor-credential", "quillarbor",
        "/usr/libexec/quillarbor/quillarbor-mcp", "/usr/libexec/quillarbor/quillarbor-hook",
        AgentManifest::managedEntriesFor("cursor"), { "/home/ada/.local/share/Quillarbor/Backups/cursor/1" },
        "9a0f5f59-1d0e-4b55-8f8e-3c1d9a8b7c6d" };
}

class RecordFiles : public ::testing::Test {
protected:
    testing::TemporaryDirectory folder;
    HelperPaths paths = HelperPaths::under(folder / "Quillarbor");
};

TEST_F(RecordFiles, PairingRequestRoundTripsInEveryState)
{
    using State = PairingRequestRecord::State;
    for (State state :
        { State::pending, State::awaitingApproval, State::approved, State::denied, State::consumed }) {
        SCOPED_TRACE(std::string(rawValue(state)));
        PairingRequestRecord record { "0b1e9a7c-2d6f-4f1a-9c3e-5a7b8c9d0e1f", "codex", at(787'000'000.5),
            at(787'000'600.5), state, std::nullopt, std::nullopt };
        if (state == State::approved) {
            record.clientID = "3f1c1f8e-7a3e-4a55-9d2b-0c2f5c0b6f11";
            record.credential = "q0xkR4r8m8l0cWJ0pXb2y6E9aH3vVbN2nZ1tG5sW7kU=";
        }
        fs::path file = PairingRequestRecord::url(paths, record.id);
        ASSERT_TRUE(record.write(file).has_value());
        EXPECT_EQ(file.parent_path(), paths.requests);
        EXPECT_EQ(testing::modeOf(file), 0600u);
        auto read = PairingRequestRecord::read(file);
        ASSERT_TRUE(read.has_value()) << read.error().description();
        EXPECT_EQ(*read, record);
    }
}

TEST_F(RecordFiles, PendingRequestHasOnlyTheFiveKeys)
{
    PairingRequestRecord record { "r1", "codex", at(1000), at(1600), PairingRequestRecord::State::pending, {},
        {} };
    fs::path file = PairingRequestRecord::url(paths, "r1");
    ASSERT_TRUE(record.write(file).has_value());
    EXPECT_EQ(keysOf(file), (std::set<std::string> { "id", "agent", "createdAt", "expiresAt", "state" }));
    EXPECT_EQ(Json::parse(testing::readFile(file))["expiresAt"], 1600.0);
}

TEST_F(RecordFiles, ManifestRoundTripsWithExactlyItsElevenKeys)
{
    AgentManifest manifest = sampleManifest();
    fs::path file = AgentManifest::url(paths, "cursor");
    EXPECT_EQ(file, paths.agents / "cursor.json");
    ASSERT_TRUE(manifest.write(file).has_value());
    EXPECT_EQ(keysOf(file),
        (std::set<std::string> { "agent", "installedAt", "clientID", "credentialHash", "credentialPath",
            "mcpServerName", "mcpExecutablePath", "hookExecutablePath", "managedEntries", "backupPaths",
            "registrationID" }));
    EXPECT_NE(
        testing::readFile(file).find(R"(\/usr\/libexec\/quillarbor\/quillarbor-mcp)"), std::string::npos);
    auto read = AgentManifest::read(file);
    ASSERT_TRUE(read.has_value()) << read.error().description();
    EXPECT_EQ(*read, manifest);
}

TEST_F(RecordFiles, SessionAndObservationRoundTrip)
{
    MCPClientSession session { "client-1", 4242, "/usr/libexec/quillarbor/quillarbor-mcp", "Cursor",
        at(787'000'001.75) };
    fs::path sessionFile = MCPClientSession::url(paths, "cursor");
    EXPECT_EQ(sessionFile, paths.agents / "cursor-mcp-session.json");
    ASSERT_TRUE(session.write(sessionFile).has_value());
    EXPECT_EQ(MCPClientSession::read(sessionFile), session);
    EXPECT_EQ(testing::modeOf(sessionFile), 0600u);

    PromptHookObservation observation { "client-1", at(787'000'002.5), 2, 1,
        std::string(PromptHookObservation::Outcome::noExactMatch) };
    fs::path observationFile = PromptHookObservation::url(paths, "cursor");
    EXPECT_EQ(observationFile, paths.agents / "cursor-hook-state.json");
    ASSERT_TRUE(observation.write(observationFile).has_value());
    EXPECT_EQ(PromptHookObservation::read(observationFile), observation);
}

// Records the other side wrote, or that were damaged: what reads and what is refused.
TEST_F(RecordFiles, ReadsWhatOtherWritersLeaveAndRefusesDamage)
{
    const std::string manifestBody
        = R"("agent":"codex","installedAt":787000000.5,"clientID":"c","credentialHash":"h",)"
          R"("credentialPath":"\/p","mcpServerName":"quillarbor","mcpExecutablePath":"\/m",)"
          R"("hookExecutablePath":"\/k","managedEntries":[])";
    const std::string requestBody = R"("id":"r","agent":"codex","createdAt":1,"expiresAt":601)";
    struct Case {
        const char* name;
        bool manifest;
        std::string text;
        // Empty when the record reads.
        std::string error;
    };
    const std::vector<Case> cases {
        { "manifest of a custom connection with displayName", true,
            "{" + manifestBody + R"(,"backupPaths":[],"registrationID":"r","displayName":"Mine"})", "" },
        { "manifest after repair", true,
            "{" + manifestBody + R"(,"backupPaths":[],"integrationVersion":2,"mcpExecutableSHA256":"ab"})",
            "" },
        { "manifest with null registrationID", true,
            "{" + manifestBody + R"(,"backupPaths":[],"registrationID":null})", "" },
        { "manifest without backupPaths", true, "{" + manifestBody + "}",
            "The field \"backupPaths\" is missing." },
        { "manifest with installedAt as ISO text", true,
            R"({"agent":"codex","installedAt":"2025-12-13T10:00:00Z","clientID":"c","credentialHash":"h",)"
            R"("credentialPath":"\/p","mcpServerName":"q","mcpExecutablePath":"\/m","hookExecutablePath":"\/k",)"
            R"("managedEntries":[],"backupPaths":[]})",
            "The field \"installedAt\" should be a number but is text." },
        { "request with null clientID and credential", false,
            "{" + requestBody + R"(,"state":"awaitingApproval","clientID":null,"credential":null})", "" },
        { "request with an unknown key", false, "{" + requestBody + R"(,"state":"pending","note":1})", "" },
        { "request state Approved", false, "{" + requestBody + R"(,"state":"Approved"})",
            "The field \"state\" holds the unknown value \"Approved\"." },
        { "request without state", false, "{" + requestBody + "}", "The field \"state\" is missing." },
        { "request with a numeric id", false,
            R"({"id":7,"agent":"codex","createdAt":1,"expiresAt":601,"state":"pending"})",
            "The field \"id\" should be text but is a number." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = folder / "record.json";
        testing::writeFile(file, c.text);
        std::string error;
        if (c.manifest) {
            auto read = AgentManifest::read(file);
            error = read ? "" : read.error().description();
        } else {
            auto read = PairingRequestRecord::read(file);
            error = read ? "" : read.error().description();
        }
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(RecordFiles, NullOptionalsReadAsAbsent)
{
    fs::path file = folder / "request.json";
    testing::writeFile(file,
        R"({"id":"r","agent":"codex","createdAt":1,"expiresAt":601,"state":"approved",)"
        R"("clientID":null,"credential":null})");
    auto read = PairingRequestRecord::read(file);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->clientID, std::nullopt);
    EXPECT_EQ(read->credential, std::nullopt);
}

TEST_F(RecordFiles, HookObservationCreatesTheAgentsFolderAndIgnoresFailures)
{
    PromptHookObservation::record(
        paths, "client-1", "codex", 0, 0, PromptHookObservation::Outcome::noImageIdentities);
    auto read = PromptHookObservation::read(PromptHookObservation::url(paths, "codex"));
    ASSERT_TRUE(read.has_value()) << read.error().description();
    EXPECT_EQ(read->clientID, "client-1");
    EXPECT_EQ(read->attachmentCount, 0);
    EXPECT_EQ(read->referenceCount, 0);
    EXPECT_EQ(read->outcome, "no-image-identities");
    EXPECT_LE(std::chrono::system_clock::now() - read->observedAt, 60s);

    // A file where the agents folder should be: nothing can be written, and nothing throws.
    HelperPaths blocked = HelperPaths::under(folder / "Blocked");
    testing::writeFile(blocked.agents, "in the way");
    PromptHookObservation::record(
        blocked, "client-1", "codex", 1, 0, PromptHookObservation::Outcome::resolving);
    EXPECT_FALSE(fs::exists(PromptHookObservation::url(blocked, "codex")));
}

TEST_F(RecordFiles, SessionRecordIsSkippedInAHealthProbe)
{
    fs::path base = folder / "Quillarbor";
    struct Case {
        const char* name;
        std::map<std::string, std::string> extra;
        bool recorded;
    };
    const std::vector<Case> cases {
        { "diagnostic 1", { { "QUILLARBOR_DIAGNOSTIC", "1" } }, false },
        { "diagnostic 0", { { "QUILLARBOR_DIAGNOSTIC", "0" } }, true },
        { "diagnostic true", { { "QUILLARBOR_DIAGNOSTIC", "true" } }, true },
        { "diagnostic empty", { { "QUILLARBOR_DIAGNOSTIC", "" } }, true },
        { "no diagnostic", {}, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> variables = c.extra;
        variables["QUILLARBOR_TESTING"] = "1";
        variables["QUILLARBOR_APP_SUPPORT"] = base.string();
        fs::remove_all(base);
        std::vector<std::pair<std::string, std::string>> posted;
        MCPClientSession::record(BrokerIdentity { "codex", "client-1", "token" }, "Codex CLI",
            HelperEnvironment::fromTable(variables),
            [&](std::string_view name, std::string_view object) { posted.emplace_back(name, object); });

        fs::path file = MCPClientSession::url(paths, "codex");
        EXPECT_EQ(fs::exists(file), c.recorded);
        if (!c.recorded) {
            EXPECT_TRUE(posted.empty());
            continue;
        }
        EXPECT_EQ(posted,
            (std::vector<std::pair<std::string, std::string>> {
                { "com.quillarbor.client-session-changed", "codex" } }));
        auto session = MCPClientSession::read(file);
        ASSERT_TRUE(session.has_value()) << session.error().description();
        EXPECT_EQ(session->clientID, "client-1");
        EXPECT_EQ(session->clientName, "Codex CLI");
        EXPECT_EQ(session->processID, ::getpid());
        EXPECT_EQ(session->executablePath, fs::canonical("/proc/self/exe").string());
        EXPECT_TRUE(session->isRunning());
    }
}

TEST_F(RecordFiles, SessionNotificationIsPostedEvenWhenTheWriteFails)
{
    fs::path base = folder / "Blocked";
    testing::writeFile(base / "Integrations", "in the way");
    int posts = 0;
    MCPClientSession::record(BrokerIdentity { "codex", "client-1", "token" }, "Codex CLI",
        HelperEnvironment::fromTable(
            { { "QUILLARBOR_TESTING", "1" }, { "QUILLARBOR_APP_SUPPORT", base.string() } }),
        [&](std::string_view, std::string_view) { ++posts; });
    EXPECT_EQ(posts, 1);
}

} // namespace
} // namespace quillarbor::tools
