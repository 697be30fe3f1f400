#pragma once

#include <cstddef>
#include <string_view>

namespace quillarbor::base {

// Whether JSON text opens more than `limit` arrays or objects inside one another (brackets in
// strings do not count): a check cheap enough to run before a parser that recurses.
bool jsonNestsDeeperThan(std::string_view text, std::size_t limit);

} // namespace quillarbor::base
