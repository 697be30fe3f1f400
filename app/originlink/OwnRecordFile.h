#pragma once

#include "base/JsonCoding.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The small JSON records the helpers and the application leave each other (pairing
// requests, agent manifests, MCP session files), read as files of this user only.

namespace quillarbor {

// Records are a few hundred bytes; anything larger is not read.
inline constexpr std::uint64_t ownRecordMaximumBytes = 64 * 1024;

// The file's text, read without following a symbolic link into someone else's file and
// without blocking on a FIFO; nothing for anything else.
std::optional<std::string> readOwnRecordFile(const std::filesystem::path& file);
// The file's JSON object; nothing when it is not one.
std::optional<base::Json> readOwnJsonObject(const std::filesystem::path& file);
// The object's text member; nothing when it is missing or not a text.
std::optional<std::string> jsonTextMember(const base::Json& object, const char* key);

} // namespace quillarbor
