#include "app/quickpanel/preview/TextPreviewPage.h"

#include "app/quickpanel/preview/PreviewEngineModule.h"
#include "app/quickpanel/preview/QuickPanelTextDocument.h"
#include "tests/support/TemporaryDirectory.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

TEST(TextPreviewPageTest, ThePageInlinesEveryResourceUnderOneNonceAndThePolicy)
{
    TextPreviewResources resources;
    resources.css = QStringLiteral("main{color:red}");
    resources.marked = QStringLiteral("var s = \"</script><b>\";");
    resources.purify = QStringLiteral("/*DOMPurify*/ sanitize");
    resources.preview = QStringLiteral("window.renderPreview = function(){};");
    const QString page = makePageHTML(resources, QStringLiteral("NONCE-1"));

    EXPECT_TRUE(page.startsWith(
        QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                       "content=\"width=device-width,initial-scale=1\">\n<meta name=\"referrer\" "
                       "content=\"no-referrer\">\n")));
    EXPECT_TRUE(page.contains(QStringLiteral(
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src "
        "'nonce-NONCE-1'; "
        "style-src 'unsafe-inline'; img-src https: data:; connect-src 'none'; base-uri 'none'; form-action "
        "'none'\">\n<style>main{color:red}</style></head><body><main></main>")));
    // "</script" inside a script is escaped, so the element is not cut short.
    EXPECT_TRUE(
        page.contains(QStringLiteral("<script nonce='NONCE-1'>var s = \"<\\/script><b>\";</script>")));
    EXPECT_EQ(page.count(QStringLiteral("<script nonce='NONCE-1'>")), 6);
    EXPECT_EQ(page.count(QStringLiteral("<script")), 6);
    EXPECT_TRUE(page.endsWith(QStringLiteral("</script></body></html>")));
    EXPECT_LT(page.indexOf(QStringLiteral("DOMPurify")), page.indexOf(QStringLiteral("renderPreview")));
}

TEST(TextPreviewPageTest, NoncesDifferFromPageToPage)
{
    const QString first = makePageNonce();
    const QString second = makePageNonce();
    EXPECT_NE(first, second);
    EXPECT_EQ(first.size(), 36);
    EXPECT_EQ(first, first.toUpper());
}

TEST(TextPreviewPageTest, ResourcesAreFoundAtTheTopOrInTheirFolderAndTheSanitiserIsChecked)
{
    testing::TemporaryDirectory folder;
    testing::writeFile(folder / "preview.css", "body{}");
    testing::writeFile(
        folder / "TextPreview" / "purify.js", "window.DOMPurify = { sanitize: function(){} };");
    TextPreviewResources resources = TextPreviewResources::load(folder.path());
    EXPECT_EQ(resources.css, QStringLiteral("body{}"));
    EXPECT_TRUE(resources.hasSanitizer());
    // A missing file is empty text; the page is still built.
    EXPECT_TRUE(resources.preview.isEmpty());
    EXPECT_TRUE(
        makePageHTML(resources, QStringLiteral("N")).contains(QStringLiteral("<script nonce='N'></script>")));

    testing::TemporaryDirectory empty;
    EXPECT_FALSE(TextPreviewResources::load(empty.path()).hasSanitizer());
}

TEST(TextPreviewPageTest, TheBuiltInResourcesHoldDebiansScriptsAndOurs)
{
    TextPreviewResources resources = TextPreviewResources::load();
    EXPECT_TRUE(resources.hasSanitizer());
    EXPECT_TRUE(resources.marked.contains(QStringLiteral("marked")));
    EXPECT_TRUE(resources.highlight.contains(QStringLiteral("hljs")));
    EXPECT_TRUE(resources.highlightSwift.isEmpty());
    EXPECT_TRUE(resources.preview.contains(QStringLiteral("window.renderPreview")));
    EXPECT_FALSE(resources.css.isEmpty());
    EXPECT_TRUE(resources.webChannel.contains(QStringLiteral("QWebChannel")));
}

TEST(TextPreviewPageTest, ThePayloadCarriesEveryFieldWithTheDocumentCut)
{
    const base::Uuid id = *base::Uuid::parse("7d1f2c3a-0b4e-4f5a-9c8d-112233445566");
    struct Case {
        const char* name;
        QuickPanelTextDocument document;
        bool dark;
        bool wrap;
        QString html;
    };
    auto document = [](std::string text, std::optional<std::string> html, std::string mode) {
        QuickPanelTextDocument d;
        d.text = std::move(text);
        d.html = std::move(html);
        d.suggestedMode = std::move(mode);
        return d;
    };
    const Case cases[] = {
        { "markdown", document("# Title", std::nullopt, "markdown"), false, true, QString() },
        { "code", document("int x;", std::nullopt, "code"), true, false, QString() },
        { "rich", document("Bold", "<b>Bold</b>", "rich"), false, true, QStringLiteral("<b>Bold</b>") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject payload = makeRenderPayload(id, c.document, c.dark);
        EXPECT_EQ(payload.size(), 9);
        EXPECT_EQ(payload.value(QStringLiteral("entryID")).toString(),
            QStringLiteral("7D1F2C3A-0B4E-4F5A-9C8D-112233445566"));
        EXPECT_EQ(payload.value(QStringLiteral("text")).toString(), QString::fromStdString(c.document.text));
        ASSERT_TRUE(payload.value(QStringLiteral("html")).isString());
        EXPECT_EQ(payload.value(QStringLiteral("html")).toString(), c.html);
        EXPECT_EQ(payload.value(QStringLiteral("mode")).toString(),
            QString::fromStdString(c.document.suggestedMode));
        EXPECT_EQ(payload.value(QStringLiteral("language")).toString(), QStringLiteral("auto"));
        EXPECT_EQ(payload.value(QStringLiteral("size")).toInt(), 14);
        EXPECT_EQ(payload.value(QStringLiteral("wrap")).toBool(), c.wrap);
        EXPECT_EQ(payload.value(QStringLiteral("dark")).toBool(), c.dark);
        const QJsonObject labels = payload.value(QStringLiteral("labels")).toObject();
        EXPECT_EQ(
            labels.value(QStringLiteral("loadingImage")).toString(), QStringLiteral("Loading image..."));
        EXPECT_EQ(labels.value(QStringLiteral("imageFailed")).toString(),
            QStringLiteral("Image could not be loaded"));
        EXPECT_EQ(labels.value(QStringLiteral("retry")).toString(), QStringLiteral("Retry"));
        // The page's notes come in the chosen language too.
        EXPECT_EQ(labels.value(QStringLiteral("notRendered")).toString(),
            QString::fromUtf8(textPreviewNotRenderedNote.data(),
                static_cast<qsizetype>(textPreviewNotRenderedNote.size())));
        EXPECT_EQ(labels.value(QStringLiteral("shownAsCode")).toString(),
            QStringLiteral("Shown as code: the text reads as code rather than Markdown."));
    }

    QuickPanelTextDocument exact = document(std::string(200'000, 'a'), std::nullopt, "plain");
    EXPECT_EQ(makeRenderPayload(id, exact, false).value(QStringLiteral("text")).toString().size(), 200'000);
    exact.text += "bc";
    EXPECT_EQ(makeRenderPayload(id, exact, false).value(QStringLiteral("text")).toString().size(), 200'000);
}

TEST(TextPreviewPageTest, ATextFitsThePageByItsCharactersNotItsBytes)
{
    struct Case {
        const char* name;
        std::string text;
        bool fits;
    };
    std::string accented;
    for (std::size_t index = 0; index < textPreviewMaximumCharacters; ++index) {
        accented += "e\u0301";
    }
    const Case cases[] = {
        { "the limit in letters", std::string(textPreviewMaximumCharacters, 'a'), true },
        { "one letter more", std::string(textPreviewMaximumCharacters + 1, 'a'), false },
        { "the limit in accented letters of three bytes each", accented, true },
        { "one accented letter more", accented + "e\u0301", false },
        { "a huge text", std::string(5'000'000, 'a'), false },
        { "nothing", std::string(), true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitsTextPreviewPage(c.text), c.fits) << c.name;
    }
}

TEST(TextPreviewPageTest, NavigationPolicyAllowsOnlyTheFirstLoadAndSendsLinksOutside)
{
    struct Case {
        const char* url;
        bool linkClick;
        bool firstLoad;
        PreviewNavigation expected;
    };
    const Case cases[] = {
        { "quillarbor-preview://renderer/page.html", false, true, PreviewNavigation::allow },
        { "quillarbor-preview://renderer/page.html", false, false, PreviewNavigation::cancel },
        { "quillarbor-preview://renderer/page.html?x=1", false, true, PreviewNavigation::cancel },
        { "about:blank", false, true, PreviewNavigation::cancel },
        { "https://example.com/a", true, false, PreviewNavigation::openExternally },
        { "HTTP://example.com/a", true, false, PreviewNavigation::openExternally },
        { "mailto:someone@example.com", true, false, PreviewNavigation::openExternally },
        { "file:///etc/passwd", true, false, PreviewNavigation::cancel },
        { "javascript:alert(1)", true, false, PreviewNavigation::cancel },
        { "https://example.com/a", false, false, PreviewNavigation::cancel },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(
            previewNavigationPolicy(QUrl(QString::fromUtf8(c.url)), c.linkClick, c.firstLoad), c.expected);
    }
}

TEST(TextPreviewPageTest, TheSchemeHandlerAnswersExactlyItsTwoAddresses)
{
    using Answer = TextPreviewResourceHandler::Answer;
    const std::pair<const char*, Answer> cases[] = {
        { "quillarbor-preview://renderer/page.html", Answer::page },
        { "quillarbor-preview://renderer/mermaid.js", Answer::renderer },
        { "quillarbor-preview://renderer/mermaid.js?v=2", Answer::none },
        { "quillarbor-preview://renderer/mermaid.js#x", Answer::none },
        { "quillarbor-preview://renderer/other.js", Answer::none },
        { "quillarbor-preview://elsewhere/mermaid.js", Answer::none },
        { "quillarbor-preview://renderer/page.html?q", Answer::none },
    };
    for (const auto& [url, answer] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(TextPreviewResourceHandler::answerFor(QUrl(QString::fromUtf8(url))), answer);
    }
}

TEST(TextPreviewPageTest, TheInterceptorReleasesOnlyTheWebAddressesItWasGiven)
{
    PreviewRequestInterceptor interceptor;
    interceptor.release(QUrl(QStringLiteral("https://images.test/a.png")));
    interceptor.release(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_TRUE(interceptor.isReleased(QUrl(QStringLiteral("https://images.test/a.png"))));
    EXPECT_FALSE(interceptor.isReleased(QUrl(QStringLiteral("https://images.test/b.png"))));
    EXPECT_FALSE(interceptor.isReleased(QUrl(QStringLiteral("file:///etc/passwd"))));
}

} // namespace
} // namespace quillarbor
