#pragma once

#include "app/localization/Localization.h"
#include "base/Uuid.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <optional>
#include <string_view>

namespace quillarbor {

struct QuickPanelTextDocument;

// The private scheme of the preview page, and the page's one address on it. The page is
// served from memory there: Debian's highlighter alone is over a megabyte, which a data
// URL (and so setHtml) cannot carry.
inline constexpr char textPreviewScheme[] = "quillarbor-preview";
inline constexpr char textPreviewPageUrl[] = "quillarbor-preview://renderer/page.html";
inline constexpr char textPreviewRendererUrl[] = "quillarbor-preview://renderer/mermaid.js";

// Documents longer than this many characters are shown as plain text instead.
inline constexpr std::size_t textPreviewMaximumCharacters = 200'000;

// The one-line note over a text shown as plain text because it could not be rendered (by the
// page or in time); the English text is the localisation key.
inline constexpr std::string_view textPreviewNotRenderedNote
    = localizable("This text could not be rendered, so it is shown as plain text.");
// Where the web engine cannot start its sandbox, every document is shown as plain text.
inline constexpr std::string_view textPreviewEngineRefusedNote
    = localizable("Formatted previews are off: the web engine cannot start its sandbox here.");
// Likewise after a start of the engine ended the application in an earlier run; the note
// offers to try again.
inline constexpr std::string_view textPreviewEngineFailedNote
    = localizable("Formatted previews are off: the web engine failed to start.");

// Whether a text is short enough for the page; costs no more than the page's length to find.
bool fitsTextPreviewPage(std::string_view text);

// The texts the page is built from. A missing file is an empty text.
struct TextPreviewResources {
    QString css;
    QString marked;
    QString purify;
    QString highlight;
    QString highlightSwift;
    QString preview;
    // Qt's QWebChannel client, through which the page reports settled renders.
    QString webChannel;

    // The preview resource files, looked up by name and extension at the top of `folder`,
    // else in its "TextPreview" subfolder. Without a folder they come from the resources
    // built into the application.
    static TextPreviewResources load(const std::optional<std::filesystem::path>& folder = std::nullopt);
    static QString resourceText(const QString& name, const QString& extension,
        const std::optional<std::filesystem::path>& folder = std::nullopt);

    // Whether the HTML sanitiser is present: without it entry HTML must never reach the page.
    bool hasSanitizer() const;
};

// The page: the style sheet and the scripts inline, each script carrying the nonce that the
// Content Security Policy names; "</script" inside a script is escaped.
QString makePageHTML(const TextPreviewResources& resources, const QString& nonce);
// A fresh nonce: a random UUID in upper case.
QString makePageNonce();

// The render payload of one document, with the labels of the chosen language.
QJsonObject makeRenderPayload(const base::Uuid& entryID, const QuickPanelTextDocument& document, bool dark);

// What the page may do when it asks to navigate.
enum class PreviewNavigation {
    allow, // the page's own first load
    openExternally, // a clicked web or mail link: the desktop's handler opens it
    cancel,
};
PreviewNavigation previewNavigationPolicy(const QUrl& url, bool isLinkClick, bool isFirstLoad);

} // namespace quillarbor
