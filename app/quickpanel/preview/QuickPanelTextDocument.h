#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace quillarbor {

struct ClipboardEntry;
struct RtfDocument;

// The text form of one history entry as the previews show it: its plain text, HTML for rich
// rendering (converted from RTF, or the entry's own HTML unchanged; the page sanitises it),
// and how it is best rendered: "plain", "rich", "code" or "markdown".
struct QuickPanelTextDocument {
    std::string text;
    std::optional<std::string> html;
    std::string suggestedMode = "plain";
    // The entry has RTF or HTML, but none of it could be used.
    bool richTextUnavailable = false;
    // The entry's text no longer reads back from the history as it was recorded (its row was
    // deleted or changed): the document is then empty, and the preview says so instead.
    bool textNoLongerInHistory = false;

    QuickPanelTextDocument() = default;
    // Reads representation files and parses RTF: run it off the main thread. Never fails:
    // a problem only drops a rich candidate, and a text that no longer reads back leaves an
    // empty document that says so. After `cancelled` is requested the remaining
    // rich candidates are skipped and a complete value is still returned.
    explicit QuickPanelTextDocument(const ClipboardEntry& entry, std::stop_token cancelled = {});

    bool operator==(const QuickPanelTextDocument&) const = default;
};

// Rich representations over this size are never read.
inline constexpr std::int64_t textDocumentMaximumRichBytes = 2'000'000;
// RTF documents longer than this (UTF-16 code units) keep their text but give no HTML.
inline constexpr std::int64_t textDocumentMaximumRtfLength = 200'000;
// Classification looks at this many characters (grapheme clusters) at most.
inline constexpr std::size_t textDocumentClassificationSample = 12'000;

// "code", "markdown" or "plain" for a text, from its first 12,000 characters.
std::string suggestedMode(std::string_view text);

// The HTML fragment of attributed text: a div of one span per attribute run, with weight,
// style, monospace family, size (11 to 32 px) and decorations as inline style, and links as
// anchors. Every character of the text is escaped.
std::string htmlFromRtf(const RtfDocument& document);

} // namespace quillarbor
