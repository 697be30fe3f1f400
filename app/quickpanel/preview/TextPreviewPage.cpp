#include "app/quickpanel/preview/TextPreviewPage.h"

#include "app/entry/TextFolding.h"
#include "app/localization/Localization.h"
#include "app/quickpanel/preview/QuickPanelTextDocument.h"
#include "base/Files.h"

#include <QFile>

namespace quillarbor {
namespace {

// Resource files are a few megabytes at most; anything larger is not ours.
constexpr std::uint64_t maximumResourceBytes = 16 * 1024 * 1024;

QString scriptText(const QString& text)
{
    QString escaped = text;
    escaped.replace(QStringLiteral("</script"), QStringLiteral("<\\/script"));
    return escaped;
}

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString TextPreviewResources::resourceText(
    const QString& name, const QString& extension, const std::optional<std::filesystem::path>& folder)
{
    const QString file = name + QLatin1Char('.') + extension;
    if (!folder) {
        QFile resource(QStringLiteral(":/TextPreview/") + file);
        if (!resource.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(resource.readAll());
    }
    for (const std::filesystem::path& candidate :
        { *folder / file.toStdString(), *folder / "TextPreview" / file.toStdString() }) {
        base::Result<std::string> bytes = base::readFileBounded(candidate, maximumResourceBytes);
        if (bytes) {
            return QString::fromStdString(*bytes);
        }
    }
    return {};
}

TextPreviewResources TextPreviewResources::load(const std::optional<std::filesystem::path>& folder)
{
    TextPreviewResources resources;
    resources.css = resourceText(QStringLiteral("preview"), QStringLiteral("css"), folder);
    resources.marked = resourceText(QStringLiteral("marked"), QStringLiteral("js"), folder);
    resources.purify = resourceText(QStringLiteral("purify"), QStringLiteral("js"), folder);
    resources.highlight = resourceText(QStringLiteral("highlight"), QStringLiteral("js"), folder);
    resources.highlightSwift = resourceText(QStringLiteral("highlight-swift"), QStringLiteral("js"), folder);
    resources.preview = resourceText(QStringLiteral("preview"), QStringLiteral("js"), folder);
    QFile channel(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (channel.open(QIODevice::ReadOnly)) {
        resources.webChannel = QString::fromUtf8(channel.readAll());
    } else {
        resources.webChannel = resourceText(QStringLiteral("qwebchannel"), QStringLiteral("js"), folder);
    }
    return resources;
}

bool TextPreviewResources::hasSanitizer() const
{
    return purify.contains(QStringLiteral("DOMPurify")) && purify.contains(QStringLiteral("sanitize"));
}

QString makePageNonce()
{
    return QString::fromStdString(base::Uuid::random().upperString());
}

QString makePageHTML(const TextPreviewResources& resources, const QString& nonce)
{
    QString page;
    page.reserve(resources.css.size() + resources.marked.size() + resources.purify.size()
        + resources.highlight.size() + resources.highlightSwift.size() + resources.preview.size()
        + resources.webChannel.size() + 1024);
    page += QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                           "content=\"width=device-width,initial-scale=1\">\n");
    page += QStringLiteral("<meta name=\"referrer\" content=\"no-referrer\">\n");
    page += QStringLiteral(
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'nonce-");
    page += nonce;
    page += QStringLiteral(
        "'; style-src 'unsafe-inline'; img-src https: data:; connect-src 'none'; base-uri 'none'; "
        "form-action 'none'\">\n<style>");
    page += resources.css;
    page += QStringLiteral("</style></head><body><main></main>");
    // The channel's client first: the page logic reports through it.
    for (const QString* script : { &resources.webChannel, &resources.marked, &resources.purify,
             &resources.highlight, &resources.highlightSwift, &resources.preview }) {
        page += QStringLiteral("<script nonce='") + nonce + QStringLiteral("'>") + scriptText(*script)
            + QStringLiteral("</script>");
    }
    page += QStringLiteral("</body></html>");
    return page;
}

bool fitsTextPreviewPage(std::string_view text)
{
    return text.size() <= textPreviewMaximumCharacters
        || graphemeCount(text, textPreviewMaximumCharacters + 1) <= textPreviewMaximumCharacters;
}

QJsonObject makeRenderPayload(const base::Uuid& entryID, const QuickPanelTextDocument& document, bool dark)
{
    QJsonObject labels;
    labels.insert(QStringLiteral("loadingImage"), qs(localized("Loading image...")));
    labels.insert(QStringLiteral("imageFailed"), qs(localized("Image could not be loaded")));
    labels.insert(QStringLiteral("retry"), qs(localized("Retry")));
    labels.insert(QStringLiteral("loadImage"), qs(localized("Load image")));
    labels.insert(
        QStringLiteral("insecureImage"), qs(localized("Image not shown: its address is not secure (http)")));
    labels.insert(QStringLiteral("notRendered"), qs(localized(textPreviewNotRenderedNote)));
    labels.insert(QStringLiteral("shownAsCode"),
        qs(localized("Shown as code: the text reads as code rather than Markdown.")));

    QJsonObject payload;
    payload.insert(QStringLiteral("entryID"), QString::fromStdString(entryID.upperString()));
    // A text of no more bytes than the limit has no more characters either.
    payload.insert(QStringLiteral("text"),
        document.text.size() <= textPreviewMaximumCharacters
            ? qs(document.text)
            : qs(graphemePrefix(document.text, textPreviewMaximumCharacters)));
    payload.insert(QStringLiteral("html"), document.html ? qs(*document.html) : QString());
    payload.insert(QStringLiteral("mode"), qs(document.suggestedMode));
    payload.insert(QStringLiteral("language"), QStringLiteral("auto"));
    payload.insert(QStringLiteral("size"), 14);
    payload.insert(QStringLiteral("wrap"), document.suggestedMode != "code");
    payload.insert(QStringLiteral("dark"), dark);
    payload.insert(QStringLiteral("labels"), labels);
    return payload;
}

PreviewNavigation previewNavigationPolicy(const QUrl& url, bool isLinkClick, bool isFirstLoad)
{
    const QString scheme = url.scheme().toLower();
    if (isLinkClick
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http")
            || scheme == QLatin1String("mailto"))) {
        return PreviewNavigation::openExternally;
    }
    if (!isLinkClick && isFirstLoad
        && url.toString(QUrl::FullyEncoded) == QLatin1String(textPreviewPageUrl)) {
        return PreviewNavigation::allow;
    }
    return PreviewNavigation::cancel;
}

} // namespace quillarbor
