#pragma once

#include "tools/core/BrokerClient.h"
#include "tools/core/HelperEnvironment.h"
#include "tools/core/HelperPaths.h"

#include "tests/support/TemporaryDirectory.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quillarbor::testing {

// One paired agent under a temporary base folder, as connect leaves it: the manifest and
// the owner-only credential file. The environments point the programs at that folder in
// test mode, so nothing of the real home folder is read or written.
class RegisteredAgent {
public:
    static constexpr const char* token = "q0xkR4r8m8l0cWJ0pXb2y6E9aH3vVbN2nZ1tG5sW7kU=";
    static constexpr const char* clientID = "client-1";

    explicit RegisteredAgent(std::string agent = "codex");

    const std::string& agent() const { return agent_; }
    const std::filesystem::path& base() const { return folder_.path(); }
    tools::HelperPaths paths() const;
    std::filesystem::path credentialFile() const;
    std::filesystem::path socketPath() const { return paths().socket; }
    tools::BrokerIdentity identity() const;

    // For code run in the test process.
    tools::HelperEnvironment environment() const;
    // For a child: no session bus either, so the programs' notifications go nowhere.
    // The settings the application would write for the programs: under $XDG_CONFIG_HOME of
    // childEnvironment(), so no program reads the account's own.
    std::filesystem::path settingsFile() const
    {
        return folder_.path() / "config" / "Quillarbor" / "settings.json";
    }
    std::map<std::string, std::string> childEnvironment() const;
    // "--agent", "--client-id" and "--credential-file" with their values.
    std::vector<std::string> arguments() const;

private:
    TemporaryDirectory folder_;
    std::string agent_;
};

// The text with every "${NAME}" placeholder of a fixture file replaced.
std::string substitute(std::string text, const std::string& placeholder, const std::string& value);

} // namespace quillarbor::testing
