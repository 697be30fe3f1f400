#pragma once

#include "app/update/UpdateFeed.h"

#include <nlohmann/json.hpp>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::testing {

// An Ed25519 key pair made for one test, standing in for the release signing key.
class FeedSigningKey {
public:
    FeedSigningKey();
    ~FeedSigningKey();
    FeedSigningKey(const FeedSigningKey&) = delete;
    FeedSigningKey& operator=(const FeedSigningKey&) = delete;

    const update::Ed25519PublicKey& publicKey() const { return publicKey_; }
    std::string publicKeyBase64() const;
    // The 64-byte signature of the bytes.
    std::string sign(std::string_view message) const;
    // A feed document as the release tooling writes it.
    std::string signedFeed(std::string_view payload) const;

private:
    void* key_ = nullptr; // EVP_PKEY
    update::Ed25519PublicKey publicKey_ {};
};

// The payload of a feed offering one release.
nlohmann::json feedPayload(std::int64_t generatedAtMs, const std::vector<update::UpdateItem>& releases);

struct ArchiveEntry {
    enum class Kind { file, folder, symlink, hardlink, fifo };
    std::string path;
    Kind kind = Kind::file;
    std::string contents;
    mode_t mode = 0644;
    std::string linkTarget;
};

// Writes a POSIX tar archive, xz-compressed, with exactly these entries (hostile ones too).
void writeTarArchive(const std::filesystem::path& archive, const std::vector<ArchiveEntry>& entries);

// The entries of a whole release of `version`: a program that answers --version (or fails
// when `startable` is false), a helper and the manifest.
std::vector<ArchiveEntry> releaseEntries(std::string_view version, bool startable = true);

// Lays out a release folder as a user's own install leaves it (its manifest included).
void writeReleaseFolder(const std::filesystem::path& folder, std::string_view version);

} // namespace quillarbor::testing
