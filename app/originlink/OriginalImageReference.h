#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/localization/OriginalImageTexts.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor {

// The text that names history originals by SHA-256, for the user to paste into an agent's
// prompt: a header line, one "quillarbor://image/<sha256>" line per image, an empty line and
// a footer line, joined by line feeds with none at the end. None of these functions keeps
// state; all may run on any thread except where a text is built (the localized lookup).

inline constexpr std::string_view imageReferencePrefix = "quillarbor://image/";
// At most this many entries are referenced at once.
inline constexpr std::size_t maximumReferencedEntries = 50;

// The lowercase SHA-256 of each item's original, items in pasteboard order; nothing unless
// there are 1 to 50 entries and every one is a live image entry whose every item has a
// stored original with a well-formed hash.
std::optional<std::vector<std::string>> originalImageHashes(
    const std::vector<const ClipboardEntry*>& entries);
// The originals text in the interface language; nothing when the entries do not qualify.
std::optional<std::string> originalImageReferenceText(const std::vector<const ClipboardEntry*>& entries);
// The edited-image text for one original, its hash used as given.
std::string editedImageReferenceText(std::string_view hash);

// The header and footer lines a reference text is recognized by.
struct ImageReferenceVocabulary {
    std::vector<std::string> headers;
    std::vector<std::string> footers;

    // The English and the Simplified Chinese texts.
    static const ImageReferenceVocabulary& builtIn();
    // Those, plus each translation's rendering of the English texts (a translation that
    // lacks one gives the English text back, which adds nothing).
    static ImageReferenceVocabulary withTranslations(
        const std::vector<std::function<std::string(std::string_view englishText)>>& translations);
};

// Whether the text is a reference text of either kind: lines split at every Unicode line
// break, trimmed of spaces and tabs, empty lines dropped; the first line an accepted header,
// the last an accepted footer (each independently), and at least one line between them, all
// of which are references with exactly 64 hexadecimal digits in either case.
bool isImageReferenceText(
    std::string_view text, const ImageReferenceVocabulary& vocabulary = ImageReferenceVocabulary::builtIn());

} // namespace quillarbor
