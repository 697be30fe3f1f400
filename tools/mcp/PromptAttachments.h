#pragma once

#include "base/JsonCoding.h"

#include <chrono>
#include <optional>

namespace quillarbor::tools {

// Turns the attachments an agent client reports for a prompt into the image identities the
// application matches against its history originals: {"assetID"} for an original named by
// its hash, or {"sha256"} with, only all together, "pixelHash", "pixelWidth" and
// "pixelHeight". Shared by the MCP server and the prompt hook, so both identify the same
// attachment the same way.
struct PromptAttachments {
    // Whether a bare text element names a file. The prompt hook's clients send plain paths;
    // an MCP tool argument must say what its text is.
    enum class BarePaths { accepted, ignored };

    // One identity per element that yields one, in input order, duplicates kept. An element
    // that yields nothing is left out silently: the caller decides whether a partial list is
    // usable. A named file is read whole and decoded, one after the other.
    static base::Json identities(const base::Json& elements, BarePaths barePaths);

    // The same list, with the elements identified on worker threads, at most one per
    // processor, so a prompt with several large images takes about the time of the largest.
    // Nothing when the deadline passes first: the workers then finish on their own, their
    // results dropped, and the caller must leave the process without waiting for them.
    static std::optional<base::Json> identities(
        const base::Json& elements, BarePaths barePaths, std::chrono::steady_clock::time_point deadline);

    // The identity of one element, or null when it yields none.
    static base::Json identity(const base::Json& element, BarePaths barePaths);
};

} // namespace quillarbor::tools
