#pragma once

#include "app/imagehosting/ImageHostRecords.h"

#include "base/JsonCoding.h"

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quillarbor::imagehosting {

// Longer answers are refused before they are parsed; the transport reads at most this many
// bytes, so a longer answer arrives exactly this long.
inline constexpr std::size_t hostResponseLimit = 1'000'000;

struct HostImageLink {
    // The absolute text of an https URL.
    std::string url;
    std::optional<std::string> remoteID;

    bool operator==(const HostImageLink&) const = default;
};

// An answer that is no JSON at all (an error page) is told apart from JSON without a usable link.
using HostResponseError = std::variant<ImageHostingError, base::JsonError>;

// The image's public link in the JSON answer of a multipart upload to `nodeImage` or `imgBB`.
std::expected<HostImageLink, HostResponseError> parseHostResponse(std::string_view body, ImageHostKind kind);

// What a host says in the body of a refusal, as one short line of plain text: an S3 error
// document's Message (or Code), or a form host's JSON "error"/"message". Empty when it says
// nothing readable.
std::string hostRefusalMessage(std::string_view body);

} // namespace quillarbor::imagehosting
