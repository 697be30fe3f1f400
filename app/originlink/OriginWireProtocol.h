#pragma once

#include "base/JsonCoding.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor {

// The Origin Link wire: one compact JSON request line from a command-line program, at most
// one compact JSON reply line back, each at most this many bytes with its line feed.
inline constexpr std::size_t originWireMaximumLineBytes = 1'048'576;
inline constexpr std::int64_t originWireVersion = 1;

// The identities of one image attached to an agent's prompt. Every field is optional.
struct OriginWireAttachment {
    std::optional<std::string> assetID;
    std::optional<std::string> sha256;
    std::optional<std::string> pixelHash;
    std::optional<std::int64_t> pixelWidth;
    std::optional<std::int64_t> pixelHeight;

    bool operator==(const OriginWireAttachment&) const = default;
};

struct OriginWireRequest {
    std::int64_t version = originWireVersion;
    std::string requestID;
    std::string operation;
    std::string agent;
    std::string clientID;
    std::string credential;
    std::optional<std::string> sessionID;
    std::optional<std::string> turnID;
    std::optional<std::string> workspaceRoot;
    std::optional<std::vector<std::string>> hashes;
    std::optional<std::vector<OriginWireAttachment>> attachments;
    std::optional<std::string> assetID;
    std::optional<std::string> query;
    std::optional<std::string> entryID;
    std::optional<std::int64_t> limit;
    // The process at the other end of the connection, as the kernel saw it at connect time.
    // Set by the socket server, never read from or written to the wire.
    std::optional<std::int64_t> peerProcessID;

    bool operator==(const OriginWireRequest&) const = default;
};

// One stored original as an agent sees it.
struct OriginWireAsset {
    std::string assetID;
    std::string entryID;
    std::string uti;
    std::int64_t byteCount = 0;
    std::optional<std::int64_t> width;
    std::optional<std::int64_t> height;
    std::optional<std::string> pixelHash;
    bool bitExact = true;
    std::optional<std::string> workspacePath;
    std::optional<std::string> relativePath;

    bool operator==(const OriginWireAsset&) const = default;
};

// One history entry as an agent with full-history access sees it.
struct OriginWireHistoryEntry {
    std::string entryID;
    double createdAt = 0;
    std::string kind;
    std::optional<std::string> sourceApplication;
    std::string preview;
    std::string detail;
    std::optional<std::string> text;
    std::vector<std::string> filePaths;
    // Set only when the reply had to be shortened to fit one line: `text` is then the start
    // of the entry's text, `filePaths` the first of its files, and the counts say how much
    // the whole holds, so an agent never mistakes a cut value for the complete one.
    std::optional<bool> textTruncated;
    std::optional<std::int64_t> textByteCount;
    std::optional<bool> filePathsTruncated;
    std::optional<std::int64_t> filePathCount;

    bool operator==(const OriginWireHistoryEntry&) const = default;
};

struct OriginWireResponse {
    std::int64_t version = originWireVersion;
    std::string requestID;
    bool ok = false;
    std::optional<bool> matched;
    std::optional<double> confidence;
    std::optional<std::vector<OriginWireAsset>> images;
    std::optional<bool> paired;
    std::optional<std::string> permission;
    std::optional<bool> currentPromptAccess;
    std::optional<bool> workspaceAccess;
    std::optional<bool> historyAccess;
    std::optional<std::vector<OriginWireHistoryEntry>> entries;
    std::optional<std::string> error;

    // `ok` false, `matched` false and the message; nothing else.
    static OriginWireResponse failure(std::string requestID, std::string message);

    bool operator==(const OriginWireResponse&) const = default;
};

// Reads the bytes a client sent (its line feed included or not) as one request. No value
// for anything but exactly one JSON object, optionally followed by white space, whose
// required fields are present with their types and whose optional fields are absent, null
// or of their type; keys the record does not name are ignored. A whole number written with
// a fraction or an exponent is not an integer here.
std::optional<OriginWireRequest> decodeOriginWireRequest(std::string_view bytes);

// The reply as one compact JSON text, without the line feed; absent fields are left out,
// never written as null. Bytes that are not UTF-8 in a text become U+FFFD rather than
// making the whole reply unwritable.
std::string encodeOriginWireResponse(const OriginWireResponse& response);
base::Json toJson(const OriginWireResponse& response);
base::Json toJson(const OriginWireHistoryEntry& entry);

} // namespace quillarbor
