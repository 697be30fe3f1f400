#pragma once

#include "app/update/UpdateError.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::update {

using Ed25519PublicKey = std::array<std::uint8_t, 32>;

// The release archive of one version: where to get it and what it must be.
struct UpdateArchiveReference {
    std::string url; // https only
    std::uint64_t size = 0;
    std::string sha256; // lowercase hexadecimal

    bool operator==(const UpdateArchiveReference&) const = default;
};

// One version the feed offers.
struct UpdateItem {
    std::string version; // machine-comparable
    std::string displayVersion; // shown to the user
    std::string notes; // plain text, never interpreted as markup
    UpdateArchiveReference archive;

    bool operator==(const UpdateItem&) const = default;
};

// The signed update feed.
//
// Document form: the first line is the standard Base64 of a 64-byte Ed25519 signature, the
// rest (after one "\n") is the payload. The signature covers feedSignatureContext followed by
// the payload bytes, so a signature made for anything else with the same key never passes.
// The payload is JSON, read only after the signature checks out:
//   {"generatedAt": <ms since 1970>,
//    "releases": [{"version": "0.2.0", "displayVersion": "0.2", "notes": "…",
//                  "architecture": "x86_64",          (optional; others are ignored)
//                  "archive": {"url": "https://…", "size": 123, "sha256": "<64 hex>"}}]}
struct UpdateFeed {
    std::chrono::system_clock::time_point generatedAt;
    std::vector<UpdateItem> releases; // for this machine's architecture only

    // The highest version, if any.
    std::optional<UpdateItem> newest() const;
};

inline constexpr std::string_view feedSignatureContext = "quillarbor-update-feed-v1\n";
inline constexpr std::uint64_t maximumFeedBytes = 1024 * 1024;
inline constexpr std::uint64_t maximumArchiveBytes = std::uint64_t { 1024 } * 1024 * 1024;

// The architecture name releases carry for this build ("x86_64", "aarch64").
std::string_view currentArchitecture();

// A 32-byte key in standard Base64; no value for anything else.
std::optional<Ed25519PublicKey> decodeEd25519PublicKey(std::string_view base64);

// Checks the signature with the key first and reads the payload only when it holds.
UpdateResult<UpdateFeed> verifyUpdateFeed(std::string_view document, const Ed25519PublicKey& key);

// Orders versions the way release numbers read: runs of digits compare as numbers, runs of
// letters as text, dots and dashes separate; a number beats a letter run at the same place,
// and a trailing letter run marks a pre-release ("1.0b1" < "1.0" < "1.0.1").
// Negative, zero or positive like strcmp.
int compareVersions(std::string_view a, std::string_view b);

} // namespace quillarbor::update
