#pragma once

#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace quillarbor {

// The character attributes the rich-text preview keeps of an RTF document.
struct RtfFont {
    bool bold = false;
    bool italic = false;
    bool monospace = false;
    double pointSize = 12.0;

    bool operator==(const RtfFont&) const = default;
};

struct RtfAttributes {
    // Absent only for runs built by hand; the reader gives every run a font.
    std::optional<RtfFont> font;
    int underlineStyle = 0;
    int strikethroughStyle = 0;
    // A link's target exactly as the document's field names it.
    std::optional<QString> link;

    bool operator==(const RtfAttributes&) const = default;
};

// A maximal range of characters with identical attributes, in UTF-16 code units of `text`.
struct RtfRun {
    qsizetype start = 0;
    qsizetype length = 0;
    RtfAttributes attributes;

    bool operator==(const RtfRun&) const = default;
};

struct RtfDocument {
    QString text;
    std::vector<RtfRun> runs;
    // A picture, an embedded object or an attached file is part of the document (and left
    // out of `text`).
    bool embedsObjects = false;
};

// Deeper group nesting than this is refused: no clipboard application writes more than a
// few dozen levels, and the reader keeps one frame per level.
inline constexpr int rtfMaximumGroupDepth = 256;

// Reads RTF bytes into attributed text: paragraphs, tabs and special characters, Unicode
// escapes with their fallbacks, code-page escapes (Windows-1252), bold, italic, size, the
// font table's fixed-pitch fonts, underline, strikethrough and HYPERLINK fields. Pictures,
// objects, tables of styles, colours and lists and every other destination are skipped.
// Nothing for bytes that do not start an RTF document or nest groups deeper than
// rtfMaximumGroupDepth; a truncated document gives what was read. Works in one pass with an
// explicit stack, so no input can exhaust the call stack. Any thread.
std::optional<RtfDocument> readRtf(std::string_view bytes);

} // namespace quillarbor
