#include "app/entry/HtmlDocumentText.h"

#include "base/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace quillarbor {

namespace {

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isHtmlWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::ranges::equal(text.substr(0, prefix.size()), prefix,
            [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
}

// Elements whose content is no text of the document.
constexpr std::array<std::string_view, 7> hiddenElements
    = { "head", "script", "style", "title", "template", "noscript", "svg" };
// Elements that stand apart from the text around them by a blank line.
constexpr std::array<std::string_view, 9> paragraphElements
    = { "p", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "pre" };
// Elements that begin and end a line.
constexpr std::array<std::string_view, 26> blockElements = { "address", "article", "aside", "dd", "details",
    "div", "dl", "dt", "fieldset", "figcaption", "figure", "footer", "form", "header", "hr", "li", "main",
    "nav", "ol", "section", "summary", "table", "tbody", "thead", "tr", "ul" };

template<std::size_t N> bool isOneOf(const std::array<std::string_view, N>& names, std::string_view name)
{
    return std::ranges::find(names, name) != names.end();
}

constexpr std::array<std::pair<std::string_view, char32_t>, 32> namedReferences { {
    { "amp", U'&' },
    { "lt", U'<' },
    { "gt", U'>' },
    { "quot", U'"' },
    { "apos", U'\'' },
    { "nbsp", U' ' },
    { "copy", U'\u00A9' },
    { "reg", U'\u00AE' },
    { "trade", U'\u2122' },
    { "mdash", U'\u2014' },
    { "ndash", U'\u2013' },
    { "hellip", U'\u2026' },
    { "lsquo", U'\u2018' },
    { "rsquo", U'\u2019' },
    { "ldquo", U'\u201C' },
    { "rdquo", U'\u201D' },
    { "laquo", U'\u00AB' },
    { "raquo", U'\u00BB' },
    { "bull", U'\u2022' },
    { "middot", U'\u00B7' },
    { "euro", U'\u20AC' },
    { "pound", U'\u00A3' },
    { "yen", U'\u00A5' },
    { "cent", U'\u00A2' },
    { "deg", U'\u00B0' },
    { "times", U'\u00D7' },
    { "divide", U'\u00F7' },
    { "sect", U'\u00A7' },
    { "para", U'\u00B6' },
    { "shy", U'\u00AD' },
    { "zwj", U'\u200D' },
    { "zwnj", U'\u200C' },
} };

// Builds the text: folded spaces, and line breaks that never pile up beyond what the
// elements around them ask for.
class TextBuilder {
public:
    void text(std::string_view piece, bool preformatted)
    {
        for (char c : piece) {
            if (preformatted) {
                if (c == '\r') {
                    continue;
                }
                flushBreaks();
                out_ += c;
                pendingSpace_ = false;
                continue;
            }
            if (isHtmlWhiteSpace(c)) {
                pendingSpace_ = !out_.empty() && breaks_ == 0;
                continue;
            }
            character(std::string_view(&c, 1));
        }
    }

    void character(std::string_view encoded)
    {
        flushBreaks();
        if (pendingSpace_ && !out_.empty() && out_.back() != '\n' && out_.back() != '\t') {
            out_ += ' ';
        }
        pendingSpace_ = false;
        out_ += encoded;
    }

    void lineBreak() // <br>: always a break of its own
    {
        flushBreaks();
        out_ += '\n';
        pendingSpace_ = false;
    }

    // At least `count` line breaks before the next text (1: a new line, 2: a blank line).
    void breakLines(int count)
    {
        if (!out_.empty()) {
            breaks_ = std::max(breaks_, count);
        }
        pendingSpace_ = false;
    }

    void tab()
    {
        if (!out_.empty() && out_.back() != '\n' && breaks_ == 0) {
            out_ += '\t';
        }
        pendingSpace_ = false;
    }

    std::string finish()
    {
        std::string result;
        result.reserve(out_.size());
        // Spaces at the ends of lines are dropped, as a browser drops them.
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i <= out_.size(); ++i) {
            if (i == out_.size() || out_[i] == '\n') {
                std::string_view line(out_.data() + lineStart, i - lineStart);
                while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
                    line.remove_suffix(1);
                }
                result += line;
                if (i < out_.size()) {
                    result += '\n';
                }
                lineStart = i + 1;
            }
        }
        return std::string(base::trimWhitespaceAndNewlines(result));
    }

private:
    void flushBreaks()
    {
        if (breaks_ == 0) {
            return;
        }
        // Breaks already written (a <br> at the end of a paragraph) count toward them.
        int written = 0;
        for (auto it = out_.rbegin(); it != out_.rend() && *it == '\n' && written < breaks_; ++it) {
            ++written;
        }
        out_.append(static_cast<std::size_t>(breaks_ - written), '\n');
        breaks_ = 0;
    }

    std::string out_;
    int breaks_ = 0;
    bool pendingSpace_ = false;
};

// A character reference at the start of `text` (just after its '&'): the characters it stands
// for and its length, or nothing when it is none, in which case the '&' is text.
std::optional<std::pair<std::string, std::size_t>> characterReference(std::string_view text)
{
    if (text.starts_with('#')) {
        const bool hex = text.size() > 1 && (text[1] == 'x' || text[1] == 'X');
        const std::size_t digitsStart = hex ? 2 : 1;
        std::uint32_t value = 0;
        const char* begin = text.data() + digitsStart;
        const char* end = text.data() + text.size();
        auto [next, error] = std::from_chars(begin, end, value, hex ? 16 : 10);
        if (error != std::errc() || next == begin) {
            return std::nullopt;
        }
        std::size_t length = static_cast<std::size_t>(next - text.data());
        if (length < text.size() && text[length] == ';') {
            ++length;
        }
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            value = 0xFFFD;
        }
        std::string encoded;
        base::appendUtf8(encoded, value == 0xA0 ? U' ' : static_cast<char32_t>(value));
        return std::pair { std::move(encoded), length };
    }
    for (const auto& [name, code] : namedReferences) {
        if (text.starts_with(name)) {
            std::size_t length = name.size();
            if (length < text.size() && text[length] == ';') {
                ++length;
            } else if (length < text.size() && std::isalnum(static_cast<unsigned char>(text[length]))) {
                continue;
            }
            std::string encoded;
            base::appendUtf8(encoded, code);
            return std::pair { std::move(encoded), length };
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> htmlDocumentText(std::string_view html)
{
    if (!base::isValidUtf8(html)) {
        return std::nullopt;
    }
    TextBuilder builder;
    int preformatted = 0;
    std::size_t at = 0;
    while (at < html.size()) {
        const char c = html[at];
        if (c == '&') {
            if (auto reference = characterReference(html.substr(at + 1))) {
                if (preformatted > 0) {
                    builder.text(reference->first, true);
                } else if (reference->first == " ") {
                    builder.character(" ");
                } else {
                    builder.character(reference->first);
                }
                at += 1 + reference->second;
            } else {
                builder.character("&");
                ++at;
            }
            continue;
        }
        if (c != '<') {
            const std::size_t next = std::min(html.find_first_of("<&", at), html.size());
            builder.text(html.substr(at, next - at), preformatted > 0);
            at = next;
            continue;
        }
        std::string_view rest = html.substr(at);
        if (rest.starts_with("<!--")) {
            const std::size_t close = rest.find("-->", 4);
            at = close == std::string_view::npos ? html.size() : at + close + 3;
            continue;
        }
        if (rest.starts_with("<!") || rest.starts_with("<?")) {
            const std::size_t close = rest.find('>');
            at = close == std::string_view::npos ? html.size() : at + close + 1;
            continue;
        }
        const bool closing = rest.size() > 1 && rest[1] == '/';
        std::size_t nameStart = closing ? 2 : 1;
        std::size_t nameEnd = nameStart;
        while (nameEnd < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[nameEnd])))) {
            ++nameEnd;
        }
        if (nameEnd == nameStart) {
            // A '<' that opens no tag is text, as a browser reads it.
            builder.character("<");
            ++at;
            continue;
        }
        std::string name;
        for (char letter : rest.substr(nameStart, nameEnd - nameStart)) {
            name += lowerAscii(letter);
        }
        // The tag ends at the first '>' outside quoted attribute values.
        std::size_t end = nameEnd;
        char quote = 0;
        for (; end < rest.size(); ++end) {
            if (quote != 0) {
                quote = rest[end] == quote ? 0 : quote;
            } else if (rest[end] == '"' || rest[end] == '\'') {
                quote = rest[end];
            } else if (rest[end] == '>') {
                break;
            }
        }
        at = end < rest.size() ? at + end + 1 : html.size();

        if (!closing && isOneOf(hiddenElements, name)) {
            // Everything up to the element's end tag is left out.
            const std::string endTag = "</" + name;
            std::size_t search = at;
            while (search < html.size()) {
                const std::size_t found = html.find("</", search);
                if (found == std::string_view::npos) {
                    search = html.size();
                    break;
                }
                if (startsWithIgnoringCase(html.substr(found), endTag)) {
                    const std::size_t close = html.find('>', found);
                    search = close == std::string_view::npos ? html.size() : close + 1;
                    break;
                }
                search = found + 2;
            }
            at = search;
            continue;
        }
        if (name == "br") {
            builder.lineBreak();
        } else if (name == "td" || name == "th") {
            if (!closing) {
                builder.tab();
            }
        } else if (isOneOf(paragraphElements, name)) {
            builder.breakLines(2);
            if (name == "pre") {
                preformatted = std::max(0, preformatted + (closing ? -1 : 1));
            }
        } else if (isOneOf(blockElements, name) || name == "body" || name == "html") {
            builder.breakLines(1);
        }
    }
    std::string text = builder.finish();
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

} // namespace quillarbor
