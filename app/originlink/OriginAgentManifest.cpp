#include "app/originlink/OriginAgentManifest.h"

#include "app/originlink/OriginWireProtocol.h"
#include "base/Files.h"
#include "base/Sha256.h"

#include <array>
#include <cstdint>

namespace quillarbor {

using base::Json;

namespace {

// Manifests are a few hundred bytes; anything near this is not one.
constexpr std::uint64_t maximumManifestBytes = 256 * 1024;

std::optional<std::string> textMember(const Json& object, const char* key)
{
    auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

} // namespace

std::optional<OriginAgentManifest> OriginAgentManifest::read(const std::filesystem::path& file)
{
    base::Result<std::string> contents = base::readFileBounded(file, maximumManifestBytes);
    if (!contents) {
        return std::nullopt;
    }
    base::JsonResult<Json> json = base::parseJson(*contents);
    if (!json || !json->is_object()) {
        return std::nullopt;
    }
    std::optional<std::string> agent = textMember(*json, "agent");
    std::optional<std::string> clientID = textMember(*json, "clientID");
    std::optional<std::string> credentialHash = textMember(*json, "credentialHash");
    if (!agent || !clientID || !credentialHash) {
        return std::nullopt;
    }
    // A registration identifier of another type is as good as none: it never denies.
    return OriginAgentManifest { std::move(*agent), std::move(*clientID), std::move(*credentialHash),
        textMember(*json, "registrationID") };
}

std::optional<AuthenticatedAgent> authenticateOriginRequest(
    const OriginWireRequest& request, const std::filesystem::path& manifestFolder)
{
    if (request.version != originWireVersion) {
        return std::nullopt;
    }
    // Validating the identifier first also keeps it from naming any file outside the folder.
    std::optional<AgentKind> kind = AgentKind::fromRawValue(request.agent);
    if (!kind || request.credential.empty()) {
        return std::nullopt;
    }
    std::optional<OriginAgentManifest> manifest
        = OriginAgentManifest::read(manifestFolder / (request.agent + ".json"));
    if (!manifest || manifest->agent != request.agent || manifest->clientID != request.clientID) {
        return std::nullopt;
    }
    if (!base::constantTimeEquals(base::sha256HexString(request.credential), manifest->credentialHash)) {
        return std::nullopt;
    }
    std::optional<Uuid> registrationID;
    if (manifest->registrationID) {
        registrationID = Uuid::parse(*manifest->registrationID);
    }
    return AuthenticatedAgent { std::move(*kind),
        registrationID.value_or(derivedRegistrationID(request.clientID)) };
}

Uuid derivedRegistrationID(std::string_view clientID)
{
    base::Sha256 hash;
    hash.update(clientID);
    base::Sha256Digest digest = hash.finish();
    std::array<std::uint8_t, 16> bytes {};
    std::copy_n(digest.begin(), bytes.size(), bytes.begin());
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x50);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

} // namespace quillarbor
