#include "tools/core/CredentialValidator.h"

#include "base/Sha256.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor::tools {
namespace {

namespace fs = std::filesystem;

const std::string token = "q0xkR4r8m8l0cWJ0pXb2y6E9aH3vVbN2nZ1tG5sW7kU=";

// One registered agent under a temporary base folder, which each case then spoils in its
// own way before validating.
class CredentialValidation : public ::testing::Test {
protected:
    HelperEnvironment environment(bool testMode) const
    {
        return HelperEnvironment::fromTable({ { "XDG_DATA_HOME", folder.path().string() },
            { "QUILLARBOR_TESTING", testMode ? "1" : "true" } });
    }

    HelperPaths paths() const { return HelperPaths(environment(false)); }

    AgentManifest manifestFor(const std::string& agent) const
    {
        AgentManifest manifest;
        manifest.agent = agent;
        manifest.clientID = "client-1";
        manifest.credentialHash = base::sha256HexString(token);
        manifest.credentialPath = CredentialValidator::credentialFileURL(paths(), agent).string();
        manifest.mcpServerName = "quillarbor";
        manifest.mcpExecutablePath = "/usr/libexec/quillarbor/quillarbor-mcp";
        manifest.hookExecutablePath = "/usr/libexec/quillarbor/quillarbor-hook";
        manifest.managedEntries = AgentManifest::managedEntriesFor(agent);
        return manifest;
    }

    void registerAgent(
        const std::string& agent, const AgentManifest& manifest, std::optional<std::string> credential)
    {
        ASSERT_TRUE(manifest.write(AgentManifest::url(paths(), agent)).has_value());
        fs::path file = CredentialValidator::credentialFileURL(paths(), agent);
        fs::remove(file);
        if (credential) {
            ASSERT_TRUE(CredentialValidator::writeCredentialFile(file, *credential).has_value());
        }
    }

    testing::TemporaryDirectory folder;
};

TEST_F(CredentialValidation, AcceptsTheRegisteredIdentity)
{
    registerAgent("codex", manifestFor("codex"), token);
    auto validated
        = CredentialValidator(environment(false))
              .validate("codex", "client-1", CredentialValidator::credentialFileURL(paths(), "codex"));
    ASSERT_TRUE(validated.has_value()) << validated.error().description();
    EXPECT_EQ(validated->token, token);
    EXPECT_EQ(validated->manifest, manifestFor("codex"));
}

TEST_F(CredentialValidation, RefusesEachBrokenIdentityWithItsMessage)
{
    const std::string identityMismatch
        = "Invalid pairing request: Client identity does not match the managed registration.";
    const std::string invalidCredential = "Invalid pairing request: Client credential is invalid.";
    const std::string malformedCredential = "Invalid pairing request: Client credential is malformed.";
    const std::string invalidAgent = "Invalid pairing request: Invalid agent identifier.";
    // What the failure is: one of the validator's own, or an error from below passed on.
    enum class Kind { success, own, fileError };
    struct Case {
        const char* name;
        bool testMode;
        std::string agent;
        std::string clientID;
        std::function<void(AgentManifest&)> spoilManifest;
        std::optional<std::string> credential;
        bool throughSymlink;
        Kind kind;
        std::string message;
    };
    auto keep = [](AgentManifest&) {};
    const std::vector<Case> cases {
        { "agent with a capital letter", false, "Codex", "client-1", keep, token, false, Kind::own,
            invalidAgent },
        { "test agent outside test mode", false, "test", "client-1", keep, token, false, Kind::own,
            invalidAgent },
        { "test agent in test mode", true, "test", "client-1", keep, token, false, Kind::success, "" },
        { "wrong client identifier, credential file missing", false, "codex", "client-2", keep, std::nullopt,
            false, Kind::own, identityMismatch },
        { "manifest of another agent", false, "codex", "client-1",
            [](AgentManifest& m) { m.agent = "cursor"; }, token, false, Kind::own, identityMismatch },
        { "credential path through a symbolic link", false, "codex", "client-1", keep, token, true, Kind::own,
            identityMismatch },
        { "symbolic link in test mode", true, "codex", "client-1", keep, token, true, Kind::success, "" },
        { "token with a final line feed", false, "codex", "client-1", keep, token + "\n", false, Kind::own,
            invalidCredential },
        { "upper-case digest in the manifest", false, "codex", "client-1",
            [](AgentManifest& m) {
                for (char& c : m.credentialHash) {
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                }
            },
            token, false, Kind::own, invalidCredential },
        { "empty file", false, "codex", "client-1", keep, "", false, Kind::own, invalidCredential },
        { "empty file whose hash is registered", false, "codex", "client-1",
            [](AgentManifest& m) { m.credentialHash = base::sha256HexString(""); }, "", false, Kind::own,
            malformedCredential },
        { "invalid UTF-8 whose hash is registered", false, "codex", "client-1",
            [](AgentManifest& m) { m.credentialHash = base::sha256HexString("\xff\xfe"); }, "\xff\xfe", false,
            Kind::own, malformedCredential },
        { "credential file missing", false, "codex", "client-1", keep, std::nullopt, false, Kind::fileError,
            "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder / "Quillarbor");
        std::string registered = c.agent == "Codex" ? "codex" : c.agent;
        AgentManifest manifest = manifestFor(registered);
        c.spoilManifest(manifest);
        registerAgent(registered, manifest, c.credential);
        fs::path file = CredentialValidator::credentialFileURL(paths(), registered);
        if (c.throughSymlink) {
            fs::path link = folder / "link-credential";
            fs::remove(link);
            fs::create_symlink(file, link);
            file = link;
        }

        auto validated = CredentialValidator(environment(c.testMode)).validate(c.agent, c.clientID, file);
        switch (c.kind) {
        case Kind::success:
            ASSERT_TRUE(validated.has_value()) << validated.error().description();
            EXPECT_EQ(validated->token, token);
            break;
        case Kind::own:
            ASSERT_FALSE(validated.has_value());
            ASSERT_NE(validated.error().failure(), nullptr);
            EXPECT_EQ(validated.error().failure()->kind, HelperFailure::Case::invalidRequest);
            EXPECT_EQ(validated.error().description(), c.message);
            break;
        case Kind::fileError:
            ASSERT_FALSE(validated.has_value());
            EXPECT_TRUE(std::holds_alternative<base::Error>(validated.error().cause));
            break;
        }
    }
}

TEST_F(CredentialValidation, PassesManifestProblemsOn)
{
    CredentialValidator validator(environment(false));
    fs::path file = CredentialValidator::credentialFileURL(paths(), "codex");

    auto missing = validator.validate("codex", "client-1", file);
    ASSERT_FALSE(missing.has_value());
    EXPECT_TRUE(std::holds_alternative<base::Error>(missing.error().cause));

    testing::writeFile(AgentManifest::url(paths(), "codex"), R"({"agent":"codex"})");
    auto undecodable = validator.validate("codex", "client-1", file);
    ASSERT_FALSE(undecodable.has_value());
    EXPECT_EQ(undecodable.error().description(), "The field \"installedAt\" is missing.");
}

TEST_F(CredentialValidation, CredentialFileIsOwnerOnlyAndHoldsTheTokenAlone)
{
    fs::path file = CredentialValidator::credentialFileURL(paths(), "codex");
    testing::writeFile(file, "old token");
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    ASSERT_TRUE(CredentialValidator::writeCredentialFile(file, token).has_value());
    EXPECT_EQ(testing::readFile(file), token);
    struct stat info { };
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

} // namespace
} // namespace quillarbor::tools
