#pragma once

#include "tools/core/AgentManifest.h"
#include "tools/core/HelperEnvironment.h"
#include "tools/core/HelperFailure.h"
#include "tools/core/HelperPaths.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillarbor::tools {

// A proven agent identity: the agent's manifest and the credential token read from its file.
struct ValidatedCredential {
    AgentManifest manifest;
    // The file's content as it stands, not trimmed.
    std::string token;

    bool operator==(const ValidatedCredential&) const = default;
};

// Checks the identity a program was started with (agent, client identifier, credential
// file) against the agent manifest that pairing wrote.
//
// The agent credential file, Integrations/Agents/<agent>-credential, holds the token's UTF-8
// bytes and nothing else, owner-only; the manifest's credentialHash is the SHA-256 of exactly
// those bytes, so a line feed added by hand makes it fail.
class CredentialValidator {
public:
    // Credential files hold a 44-character token; a larger file is not one.
    static constexpr std::uint64_t maximumCredentialBytes = 64 * 1024;

    CredentialValidator();
    explicit CredentialValidator(HelperEnvironment environment);

    // In this order, stopping at the first failure: the agent identifier ("test" is also
    // accepted in test mode), the manifest (its read or decoding error passed on), the
    // identity (agent and client identifier, and outside test mode the credential path
    // compared as text with the file's absolute path), the credential file (its read error
    // passed on), its hash, and its content (non-empty UTF-8). The checks' own failures are
    // the invalidRequest case.
    HelperResult<ValidatedCredential> validate(
        std::string_view agent, std::string_view clientID, const std::filesystem::path& credentialFile) const;

    const HelperPaths& paths() const { return paths_; }

    static std::filesystem::path credentialFileURL(const HelperPaths& paths, std::string_view agent);

    // Replaces the credential file atomically. The file exists only with mode 0600 from its
    // creation on, so the token is never readable by others; when the mode cannot be made
    // exactly 0600 the write fails with "Could not secure the local credential file.".
    static HelperResult<void> writeCredentialFile(const std::filesystem::path& file, std::string_view token);

private:
    HelperEnvironment environment_;
    HelperPaths paths_;
};

} // namespace quillarbor::tools
