#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillarbor {

// The text of an HTML document as a person reads it and a browser copies it: markup, comments,
// scripts, styles and the head left out, character references decoded, runs of white space
// folded, block elements on lines of their own (paragraphs and headings apart by a blank
// line), table cells apart by a tab. Nothing for bytes that are not UTF-8 or hold no text.
// Some applications offer only HTML on the clipboard; the entry reads by this text.
std::optional<std::string> htmlDocumentText(std::string_view html);

// The largest document read for its text when a copy is recorded: beyond it the entry keeps
// the original alone, as for any rich document too large to show.
inline constexpr std::size_t htmlDocumentTextMaximumBytes = 1'048'576;

} // namespace quillarbor
