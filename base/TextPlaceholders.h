#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quillarbor::base {

// The placeholders of an interface text, shared by the application's lookup and the
// command-line programs': each "%lld" takes the next count, each "%@" the next text, in order;
// a placeholder beyond the arguments stays as it is.
std::string withCounts(std::string_view format, std::initializer_list<std::int64_t> counts);
std::string withTexts(std::string_view format, std::initializer_list<std::string_view> texts);

// The keys of counted texts are their English plural forms, which English, having no
// catalogue, shows as they are; a count of one takes the singular form instead.
std::string englishCountedText(std::string_view key, std::int64_t count);

} // namespace quillarbor::base
