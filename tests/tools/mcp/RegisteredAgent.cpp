#include "tests/tools/mcp/RegisteredAgent.h"

#include "tools/core/AgentManifest.h"
#include "tools/core/CredentialValidator.h"

#include "base/Sha256.h"

#include <gtest/gtest.h>

namespace quillarbor::testing {

namespace fs = std::filesystem;

RegisteredAgent::RegisteredAgent(std::string agent) : agent_(std::move(agent))
{
    tools::AgentManifest manifest;
    manifest.agent = agent_;
    manifest.clientID = clientID;
    manifest.credentialHash = base::sha256HexString(token);
    manifest.credentialPath = credentialFile().string();
    manifest.mcpServerName = "quillarbor";
    manifest.mcpExecutablePath = "/usr/libexec/quillarbor/quillarbor-mcp";
    manifest.hookExecutablePath = "/usr/libexec/quillarbor/quillarbor-hook";
    manifest.managedEntries = tools::AgentManifest::managedEntriesFor(agent_);
    EXPECT_TRUE(manifest.write(tools::AgentManifest::url(paths(), agent_)).has_value());
    EXPECT_TRUE(tools::CredentialValidator::writeCredentialFile(credentialFile(), token).has_value());
}

tools::HelperPaths RegisteredAgent::paths() const
{
    return tools::HelperPaths::under(folder_.path());
}

fs::path RegisteredAgent::credentialFile() const
{
    return tools::CredentialValidator::credentialFileURL(paths(), agent_);
}

tools::BrokerIdentity RegisteredAgent::identity() const
{
    return { agent_, clientID, token };
}

tools::HelperEnvironment RegisteredAgent::environment() const
{
    return tools::HelperEnvironment::fromTable(
        { { "QUILLARBOR_TESTING", "1" }, { "QUILLARBOR_APP_SUPPORT", folder_.path().string() } });
}

std::map<std::string, std::string> RegisteredAgent::childEnvironment() const
{
    return { { "QUILLARBOR_TESTING", "1" }, { "QUILLARBOR_APP_SUPPORT", folder_.path().string() },
        { "DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (folder_.path() / "no-bus").string() },
        { "XDG_CONFIG_HOME", (folder_.path() / "config").string() } };
}

std::vector<std::string> RegisteredAgent::arguments() const
{
    return { "--agent", agent_, "--client-id", clientID, "--credential-file", credentialFile().string() };
}

std::string substitute(std::string text, const std::string& placeholder, const std::string& value)
{
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

} // namespace quillarbor::testing
