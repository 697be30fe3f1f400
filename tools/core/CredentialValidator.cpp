#include "tools/core/CredentialValidator.h"

#include "tools/core/AgentIdentifier.h"
#include "tools/core/HelperIO.h"
#include "tools/core/HelperTexts.h"

#include "base/Files.h"
#include "base/Sha256.h"

#include <sys/stat.h>

#include <system_error>

namespace quillarbor::tools {

namespace fs = std::filesystem;

namespace {

std::unexpected<HelperError> invalid(std::string text)
{
    return fail(HelperFailure::invalidRequest(std::move(text)));
}

// Made absolute against the working folder by text alone: symbolic links are not resolved,
// so a path through a link never passes for the registered one.
std::string absolutePathText(const fs::path& path)
{
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    return error ? path.string() : absolute.string();
}

} // namespace

CredentialValidator::CredentialValidator() : CredentialValidator(HelperEnvironment::process())
{ }

CredentialValidator::CredentialValidator(HelperEnvironment environment)
    : environment_(std::move(environment)), paths_(environment_)
{ }

HelperResult<ValidatedCredential> CredentialValidator::validate(
    std::string_view agent, std::string_view clientID, const fs::path& credentialFile) const
{
    if (!AgentIdentifier::isValid(agent) && !(environment_.isTestMode() && agent == "test")) {
        return invalid(localized("Invalid agent identifier."));
    }
    auto manifest = AgentManifest::read(AgentManifest::url(paths_, agent));
    if (!manifest) {
        return std::unexpected(manifest.error());
    }
    bool pathMatches
        = environment_.isTestMode() || manifest->credentialPath == absolutePathText(credentialFile);
    if (manifest->agent != agent || manifest->clientID != clientID || !pathMatches) {
        return invalid(localized("Client identity does not match the managed registration."));
    }
    auto bytes = base::readFileBounded(credentialFile, maximumCredentialBytes);
    if (!bytes) {
        return std::unexpected(HelperError(bytes.error()));
    }
    // An upper-case digest in the manifest never matches: the hash is compared as text.
    if (!base::constantTimeEquals(base::sha256HexString(*bytes), manifest->credentialHash)) {
        return invalid(localized("Client credential is invalid."));
    }
    if (bytes->empty() || !HelperIO::isValidUtf8(*bytes)) {
        return invalid(localized("Client credential is malformed."));
    }
    return ValidatedCredential { std::move(*manifest), std::move(*bytes) };
}

fs::path CredentialValidator::credentialFileURL(const HelperPaths& paths, std::string_view agent)
{
    return paths.agents / (std::string(agent) + "-credential");
}

HelperResult<void> CredentialValidator::writeCredentialFile(const fs::path& file, std::string_view token)
{
    if (auto written = base::atomicWrite(file, token, base::ownerOnlyFileMode); !written) {
        return std::unexpected(HelperError(written.error()));
    }
    if (::chmod(file.c_str(), base::ownerOnlyFileMode) != 0) {
        return fail(HelperFailure::configuration(localized("Could not secure the local credential file.")));
    }
    return {};
}

} // namespace quillarbor::tools
