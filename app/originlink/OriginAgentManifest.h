#pragma once

#include "app/originlink/AgentKind.h"
#include "base/Uuid.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor {

using base::Uuid;

struct OriginWireRequest;

// The application's reading of an agent manifest, "Integrations/Agents/<agent>.json": only
// the keys that prove an identity. The connection tool owns the file and writes more keys,
// which are ignored here.
struct OriginAgentManifest {
    std::string agent;
    std::string clientID;
    // Lowercase hexadecimal SHA-256 of the credential's UTF-8 bytes.
    std::string credentialHash;
    std::optional<std::string> registrationID;

    // No value for a missing, unreadable or oversized file, a file that is not a regular
    // file, or one without the three required texts.
    static std::optional<OriginAgentManifest> read(const std::filesystem::path& file);

    bool operator==(const OriginAgentManifest&) const = default;
};

// Who sent a request whose credential checked out.
struct AuthenticatedAgent {
    AgentKind kind;
    Uuid registrationID;

    bool operator==(const AuthenticatedAgent&) const = default;
};

// Checks the request's identity against its agent's manifest in the folder, reading the file
// anew every time so that a removed or re-paired connection counts from the next request.
// No value for any failure, and no reason: a wrong version, an invalid agent identifier, an
// empty credential, a missing or unreadable manifest, a different agent or client identifier,
// or a credential whose SHA-256 differs from the stored hash (compared in constant time;
// a hash stored in capitals never matches).
std::optional<AuthenticatedAgent> authenticateOriginRequest(
    const OriginWireRequest& request, const std::filesystem::path& manifestFolder);

// The registration identifier of a manifest that names none (or no UUID): the first 16 bytes
// of the SHA-256 of the client identifier with version 5 and RFC 4122 variant bits, so the
// same client identifier always yields the same registration.
Uuid derivedRegistrationID(std::string_view clientID);

} // namespace quillarbor
