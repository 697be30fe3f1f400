#include "app/quickpanel/preview/QuickPanelTextDocument.h"

#include "app/entry/ClipboardEntry.h"
#include "app/entry/EntryPresentation.h"
#include "app/entry/HtmlDocumentText.h"
#include "app/entry/RecordedText.h"
#include "app/entry/TextFolding.h"
#include "app/quickpanel/preview/RtfReader.h"
#include "base/Files.h"
#include "base/Text.h"

#include <QRegularExpression>
#include <QString>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>

namespace quillarbor {
namespace {

constexpr std::array plainTextTypes = { std::string_view("public.utf8-plain-text"),
    std::string_view("public.plain-text"), std::string_view("public.utf16-plain-text") };
constexpr std::string_view linkType = "public.url";
constexpr std::string_view rtfType = "public.rtf";
constexpr std::string_view htmlType = "public.html";

// Empty when the entry has no plain text or link; absent when it has one that no longer
// reads back as recorded.
std::optional<std::string> plainTextOf(
    const ClipboardEntry& entry, const std::vector<const ClipboardRepresentation*>& representations)
{
    auto plain = std::ranges::find_if(representations, [](const ClipboardRepresentation* representation) {
        return std::ranges::find(plainTextTypes, representation->uti.str()) != plainTextTypes.end();
    });
    if (plain != representations.end() && (*plain)->inlineText) {
        return recordedText(entry, **plain);
    }
    auto link = std::ranges::find_if(representations,
        [](const ClipboardRepresentation* representation) { return representation->uti == linkType; });
    if (link != representations.end() && (*link)->inlineText) {
        return recordedText(entry, **link);
    }
    return std::string();
}

// The bytes of a rich candidate, refused over the size limit before and after reading.
// `gone` tells a candidate that no longer reads back from one that is only unusable.
std::optional<std::string> candidateBytes(
    const ClipboardEntry& entry, const ClipboardRepresentation& representation, bool& gone)
{
    if (representation.byteCount > textDocumentMaximumRichBytes) {
        return std::nullopt;
    }
    std::string bytes;
    if (representation.inlineText) {
        std::optional<std::string> recorded = recordedText(entry, representation);
        if (!recorded) {
            gone = true;
            return std::nullopt;
        }
        bytes = std::move(*recorded);
    } else if (representation.storagePath()) {
        // Regular files only: a FIFO put in the asset store's place must not block the build.
        base::Result<std::string> read = base::readFileBounded(
            *representation.storagePath(), static_cast<std::uint64_t>(textDocumentMaximumRichBytes));
        if (!read) {
            return std::nullopt;
        }
        bytes = std::move(*read);
    } else {
        return std::nullopt;
    }
    if (static_cast<std::int64_t>(bytes.size()) > textDocumentMaximumRichBytes) {
        return std::nullopt;
    }
    return bytes;
}

std::string escaped(QStringView text, bool lineBreaks)
{
    std::string out;
    const std::string utf8 = text.toString().toStdString();
    out.reserve(utf8.size() + utf8.size() / 8);
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
            out += lineBreaks ? std::string_view("<br>") : std::string_view("\n");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The shortest decimal that reads back as the same number, always with a fraction:
// 12 gives "12.0", 12.5 gives "12.5".
std::string decimalWithFraction(double value)
{
    std::string text = fmt::format("{}", value);
    if (text.find_first_of(".eEn") == std::string::npos) {
        text += ".0";
    }
    return text;
}

const QRegularExpression& compiled(std::string_view pattern)
{
    // Built once per pattern; QRegularExpression is safe to use from several threads.
    auto make = [](std::string_view text, bool insensitive) {
        QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
        if (insensitive) {
            options |= QRegularExpression::CaseInsensitiveOption;
        }
        QRegularExpression expression(QString::fromUtf8(text), options);
        expression.optimize();
        return expression;
    };
    static const QRegularExpression shell = make(
        R"(\A(?:#![^\n]+|(?:python[\d.]*|node|ruby|perl|bash|sh|zsh|cat)\b[^\n]*<<-?\s*['"]?\w+|diff --git\s|--- [^\n]+\n\+\+\+ ))",
        false);
    static const QRegularExpression markdown = make(
        R"((?m)^\s{0,3}(```|~~~|#{1,6}\s|>\s)|\[[^\]\n]+\]\([^\)]+\)|\*\*\S.+?\*\*|(?m)^\s*[-*+] \[[ xX]\] )",
        false);
    static const QRegularExpression code = make(
        R"((?m)^\s*(import \w|from \w.+ import |(?:async )?def \w+\(|(?:public |private |static )*(?:func|struct|class|enum) \w+|(?:export )?(?:const|let|var) \w+\s*(?::[^=\n]+)?=|function \w+\(|#include\s*[<"]|SELECT\s.+FROM\s|#!/(?:usr/)?bin/))",
        true);
    static const QRegularExpression list = make(R"((?m)^\s*(?:[-*+]\s+\S|\d+\.\s+\S))", false);
    if (pattern == "shell") {
        return shell;
    }
    if (pattern == "markdown") {
        return markdown;
    }
    if (pattern == "code") {
        return code;
    }
    return list;
}

bool matches(std::string_view pattern, const QString& text)
{
    return compiled(pattern).match(text).hasMatch();
}

bool isJsonContainer(std::string_view text)
{
    if (!base::isValidUtf8(text)) {
        return false;
    }
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    return !value.is_discarded() && (value.is_object() || value.is_array());
}

} // namespace

std::string suggestedMode(std::string_view text)
{
    const std::string sample = graphemePrefix(text, textDocumentClassificationSample);
    const QString sampleText = QString::fromStdString(sample);
    const QString trimmed = QString::fromStdString(std::string(base::trimWhitespaceAndNewlines(sample)));
    if (matches("shell", trimmed)) {
        return "code";
    }
    if (matches("markdown", sampleText)) {
        return "markdown";
    }
    if (isJsonContainer(sample)) {
        return "code";
    }
    if (matches("code", sampleText)) {
        return "code";
    }
    if (matches("list", sampleText)) {
        return "markdown";
    }
    return "plain";
}

std::string htmlFromRtf(const RtfDocument& document)
{
    std::string html = "<div>";
    html.reserve(static_cast<std::size_t>(document.text.size()) * 2 + 64);
    for (const RtfRun& run : document.runs) {
        std::vector<std::string> declarations;
        if (run.attributes.font) {
            const RtfFont& font = *run.attributes.font;
            if (font.bold) {
                declarations.emplace_back("font-weight:700");
            }
            if (font.italic) {
                declarations.emplace_back("font-style:italic");
            }
            if (font.monospace) {
                declarations.emplace_back("font-family:monospace");
            }
            declarations.push_back(
                "font-size:" + decimalWithFraction(std::clamp(font.pointSize, 11.0, 32.0)) + "px");
        }
        std::vector<std::string_view> decorations;
        if (run.attributes.underlineStyle != 0) {
            decorations.emplace_back("underline");
        }
        if (run.attributes.strikethroughStyle != 0) {
            decorations.emplace_back("line-through");
        }
        if (!decorations.empty()) {
            declarations.push_back(fmt::format("text-decoration:{}", fmt::join(decorations, " ")));
        }
        const QStringView characters = QStringView(document.text).mid(run.start, run.length);
        std::string content = escaped(characters, true);
        if (run.attributes.link) {
            content = "<a href=\"" + escaped(*run.attributes.link, false) + "\">" + content + "</a>";
        }
        html += fmt::format("<span style=\"{}\">{}</span>", fmt::join(declarations, ";"), content);
    }
    html += "</div>";
    return html;
}

QuickPanelTextDocument::QuickPanelTextDocument(const ClipboardEntry& entry, std::stop_token cancelled)
{
    const std::vector<const ClipboardRepresentation*> representations = entry.representations();
    std::optional<std::string> plain = plainTextOf(entry, representations);
    if (!plain) {
        // Neither the rich forms nor the title stand in for it: they would pass for the text.
        textNoLongerInHistory = true;
        return;
    }
    text = std::move(*plain);
    bool richGone = false;

    std::vector<const ClipboardRepresentation*> candidates;
    for (const ClipboardRepresentation* representation : representations) {
        if (representation->uti == rtfType || representation->uti == htmlType) {
            candidates.push_back(representation);
        }
    }
    std::ranges::stable_sort(
        candidates, [](const ClipboardRepresentation* a, const ClipboardRepresentation* b) {
            return a->uti == rtfType && b->uti != rtfType;
        });

    for (const ClipboardRepresentation* candidate : candidates) {
        if (cancelled.stop_requested()) {
            continue;
        }
        std::optional<std::string> bytes = candidateBytes(entry, *candidate, richGone);
        if (!bytes) {
            continue;
        }
        if (candidate->uti == rtfType) {
            std::optional<RtfDocument> document = readRtf(*bytes);
            if (!document) {
                continue;
            }
            if (text.empty()) {
                text = document->text.toStdString();
            }
            if (document->text.size() <= textDocumentMaximumRtfLength) {
                html = htmlFromRtf(*document);
                break;
            }
            continue;
        }
        if (base::isValidUtf8(*bytes)) {
            html = std::move(*bytes);
            break;
        }
    }

    if (text.empty() && !html && richGone) {
        // The entry's only text was a rich one that no longer reads back.
        textNoLongerInHistory = true;
        richTextUnavailable = false;
        return;
    }
    // A copy offered as HTML alone: its plain view is the document's text, never markup, and
    // the way it is shown is judged by the document as it came.
    const bool fromHtml = text.empty() && html;
    if (fromHtml) {
        text = htmlDocumentText(*html).value_or(std::string());
    }
    if (text.empty()) {
        text = entryTitle(entry);
    }
    suggestedMode = quillarbor::suggestedMode(fromHtml ? *html : text);
    if (suggestedMode == "plain" && html) {
        suggestedMode = "rich";
    }
    richTextUnavailable = !candidates.empty() && !html;
}

} // namespace quillarbor
