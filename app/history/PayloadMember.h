#pragma once

#include <string>
#include <string_view>

namespace quillarbor {

// Writes to `out` the compact JSON object `object` with its top-level member `key` set to
// `value` (JSON text): a member already there keeps its place and gets the value, else the
// member goes last. These are the bytes SQLite's json_set writes for a compact object, got
// without building the object's tree. False, with `out` unspecified, when the object is not
// plainly one compact object whose members can be told apart without decoding (white space
// outside strings, a key written with escapes, the key twice, a value that is not one
// token): the caller then leaves the object to a full JSON parser.
bool writeWithTopLevelMember(
    std::string& out, std::string_view object, std::string_view key, std::string_view value);

} // namespace quillarbor
