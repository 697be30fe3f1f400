#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillarbor {

// The one folding that stored search content and typed queries go through, so a query
// typed with capitals, accents or full-width letters finds content stored without them and
// the reverse. Compatibility decomposition folds width variants (and ligatures, super- and
// subscripts), nonspacing marks are dropped, case is fully folded ("ß" becomes "ss"), and
// the result is composed again. Folding twice gives the same text as folding once.
// Invalid UTF-8 is read with replacement characters rather than refused.
std::string foldForSearch(std::string_view text);

// The number of user-perceived characters (extended grapheme clusters): "é" written as "e"
// and a combining accent counts one, as does a flag or a family emoji.
std::size_t graphemeCount(std::string_view text);
// The same, counting no further than `limit`: a long text costs no more than its first
// `limit` characters.
std::size_t graphemeCount(std::string_view text, std::size_t limit);

// The first `count` user-perceived characters; the whole text when it has no more.
std::string graphemePrefix(std::string_view text, std::size_t count);

// The text without the white space and line breaks (Unicode White_Space) at either end.
std::string trimWhiteSpace(std::string_view text);

} // namespace quillarbor
