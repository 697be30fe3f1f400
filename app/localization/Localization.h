#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quillarbor {

// The one lookup every user-visible text goes through. Keys are the English texts. Until
// the application installs its translations, a key comes back as itself.
struct Localizer {
    std::function<std::string(std::string_view key)> lookup;
    std::function<std::string(std::int64_t bytes)> byteCount;
    // The text of a key filled with counts, in the plural form of `count`; `lookup` where absent.
    std::function<std::string(std::string_view key, std::int64_t count)> countedLookup;
};

// Replaces the lookup for the whole process (the application does this once at launch).
void installLocalizer(Localizer localizer);

std::string localized(std::string_view key);

// Marks an English text that reaches localized() later, from a table or through a variable,
// so that the extraction of the translation catalogues (scripts/update-translations.sh) finds
// it where it is written. It is the text itself, of the literal's own type.
template<std::size_t size> consteval const char (&localizable(const char (&text)[size]))[size]
{
    return text;
}

// Fills each "%lld" of the looked-up format with the next argument, in order. The first argument
// is the count that chooses among the text's plural forms in the language.
std::string localizedFormat(std::string_view key, std::initializer_list<std::int64_t> arguments);
// Fills each "%@" of the looked-up text with the next of `texts`, in order: a name, a version or
// the system's own words inside a sentence that is translated whole.
std::string localizedFormat(std::string_view key, std::initializer_list<std::string_view> texts);

// A key as a shortcut shows it: the named keys and modifiers ("Return", "Space", "Ctrl") in the
// interface language, anything else (letters, digits, symbols) as it is. Stored shortcuts keep
// the English name; this is for display alone.
std::string localizedKeyName(std::string_view key);
// The keys of a chord, each as localizedKeyName() gives it, joined with "+" ("Shift+Ctrl+Z").
std::string localizedKeyChord(std::initializer_list<std::string_view> keys);
// File-size style: decimal units, "Zero KB" for nothing, whole kilobytes, one decimal for
// megabytes and two for larger units.
std::string formattedByteCount(std::int64_t bytes);

std::string englishByteCount(std::int64_t bytes);
// A counted text in English, the language of the keys: the key itself, its singular for a count
// of one.
std::string englishCountedText(std::string_view key, std::int64_t count);

} // namespace quillarbor
