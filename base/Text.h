#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillarbor::base {

// Unicode white space and line breaks (the White_Space property), decoded from UTF-8.
bool isWhitespaceOrNewline(char32_t c);
// Controls (Cc) and format characters (Cf), which never belong in a link or a name.
bool isControl(char32_t c);

// Well-formed UTF-8: no overlong forms, surrogates or values past U+10FFFF.
bool isValidUtf8(std::string_view bytes);

std::string_view trimWhitespaceAndNewlines(std::string_view text);
bool containsWhitespaceOrControl(std::string_view text);

// Upper case for ASCII letters only: type identifiers and format names are ASCII.
std::string asciiUppercase(std::string_view text);
std::string asciiLowercase(std::string_view text);

// `code` (a scalar value) encoded as UTF-8 at the end of `out`.
void appendUtf8(std::string& out, char32_t code);

// How many bytes a text byte takes inside a JSON string as our coders write it: quotes and
// backslashes gain a backslash, the controls with a short form take it, the other controls
// become "\u00XX", every other byte (UTF-8 included) stays.
std::size_t jsonEscapedLength(unsigned char byte);
std::size_t jsonEscapedSize(std::string_view text);

} // namespace quillarbor::base
