#pragma once

#include "app/entry/ClipboardEntry.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillarbor {

// The texts one entry shows as a Quick Panel card or a library row, computed afresh from
// the entry whenever a view needs them. Both surfaces take their texts from here so that
// they title entries alike and mask a copied secret alike: when the content looks like an
// access token, only the masking texts reach the presentation.
struct QuickPanelCardPresentation {
    enum class Kind { text, richText, link, image, file, other };

    Kind kind = Kind::text;
    std::optional<std::string> title;
    std::string body;
    std::optional<std::string> metadata;
    std::string sourceName;
    bool isSensitive = false;

    QuickPanelCardPresentation() = default;
    explicit QuickPanelCardPresentation(const ClipboardEntry& entry);

    bool operator==(const QuickPanelCardPresentation&) const = default;

    // Title, body, metadata and source name, those present and non-empty, joined by ", ".
    std::string accessibilityLabel() const;
};

// Whether the entry is masked wherever it is shown (its card, its preview, the tray's recent
// copies) until the user reveals it: a text, rich-text or link entry whose title looks
// sensitive. `title` is the entry's title, for a caller that has it already.
bool isMaskedEntry(const ClipboardEntry& entry);
bool isMaskedEntry(const ClipboardEntry& entry, std::string_view title);

// Whether a text looks like an access token or API key: one word (no white space inside
// once trimmed) that starts, in any letter case, with a known issuer prefix and is long
// enough to be a real token. Pure; callable from any thread.
bool looksSensitive(std::string_view text);

} // namespace quillarbor
