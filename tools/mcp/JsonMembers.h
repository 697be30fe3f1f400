#pragma once

#include "base/JsonCoding.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillarbor::tools {

// Lenient reading of the objects that clients and the application send: a member of
// another type than expected counts as absent, never as an error, because the tools answer
// what they can rather than refusing a whole message over one member.
struct JsonMembers {
    // The member, or nullptr when the value is not an object or has no such key.
    static const base::Json* find(const base::Json& object, const char* key);
    static const std::string* text(const base::Json& object, const char* key);
    // True only for a JSON boolean true.
    static bool isTrue(const base::Json& object, const char* key);
    // A JSON number that is an exact integer within 64 bits (1200.0 counts, 1200.5 and
    // "1200" do not).
    static std::optional<std::int64_t> integer(const base::Json& object, const char* key);
};

} // namespace quillarbor::tools
