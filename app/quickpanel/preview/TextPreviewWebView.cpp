#include "app/quickpanel/preview/TextPreviewWebView.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

#ifndef Q_MOC_RUN
#include "app/quickpanel/preview/TextPreviewPage.h"
#include "base/Log.h"
#endif

namespace quillarbor {

// The object the page reaches over the web channel. Only these two calls exist.
class TextPreviewPageHost final : public QObject {
    Q_OBJECT

public:
    explicit TextPreviewPageHost(TextPreviewWebView* owner) : QObject(owner), owner_(owner) { }

    Q_INVOKABLE void renderSettled(int token) { owner_->renderSettled(token); }
    // Answers once the address is allowed: the page requests the picture only then.
    Q_INVOKABLE bool releaseImage(const QString& url)
    {
        owner_->releaseImage(url);
        return true;
    }

private:
    TextPreviewWebView* owner_;
};

namespace {

// Decides every navigation of the page: its own first load, web and mail links opened
// outside, nothing else. No page may open windows.
class PreviewPage final : public QWebEnginePage {
public:
    PreviewPage(QWebEngineProfile* profile, std::function<void(const QUrl&)> openExternally, QObject* parent)
        : QWebEnginePage(profile, parent), openExternally_(std::move(openExternally))
    { }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        const bool linkClick = type == NavigationTypeLinkClicked;
        switch (previewNavigationPolicy(url, linkClick, isMainFrame && !loadedOnce_)) {
        case PreviewNavigation::allow:
            loadedOnce_ = true;
            return true;
        case PreviewNavigation::openExternally:
            if (openExternally_) {
                openExternally_(url);
            }
            return false;
        case PreviewNavigation::cancel:
            return false;
        }
        return false;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    std::function<void(const QUrl&)> openExternally_;
    bool loadedOnce_ = false;
};

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

void registerTextPreviewScheme()
{
    QWebEngineUrlScheme scheme(textPreviewScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Secure, so that images over https are not mixed content; no local file access.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

TextPreviewResourceHandler::TextPreviewResourceHandler(QObject* parent) : QWebEngineUrlSchemeHandler(parent)
{ }

TextPreviewResourceHandler::Answer TextPreviewResourceHandler::answerFor(const QUrl& url)
{
    const QString text = url.toString(QUrl::FullyEncoded);
    if (text == QLatin1String(textPreviewPageUrl)) {
        return Answer::page;
    }
    if (text == QLatin1String(textPreviewRendererUrl)) {
        return Answer::renderer;
    }
    return Answer::none;
}

void TextPreviewResourceHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    QByteArray body;
    QByteArray type;
    switch (answerFor(job->requestUrl())) {
    case Answer::page:
        body = page_;
        type = "text/html";
        break;
    case Answer::renderer:
        // No diagram renderer ships with Debian; one installed as a resource is served.
        body = TextPreviewResources::resourceText(QStringLiteral("mermaid"), QStringLiteral("js")).toUtf8();
        type = "application/javascript";
        break;
    case Answer::none:
        break;
    }
    if (body.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto* buffer = new QBuffer(job);
    buffer->setData(body);
    buffer->open(QIODevice::ReadOnly);
    job->reply(type, buffer);
}

void PreviewRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QUrl url = info.requestUrl();
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String(textPreviewScheme) || scheme == QLatin1String("data")
        || scheme == QLatin1String("blob")) {
        return;
    }
    if (isWebAddress(url) && isReleased(url)) {
        return;
    }
    info.block(true);
}

void PreviewRequestInterceptor::release(const QUrl& url)
{
    if (isWebAddress(url)) {
        released_.insert(url.toString(QUrl::FullyEncoded));
    }
}

bool PreviewRequestInterceptor::isReleased(const QUrl& url) const
{
    return released_.contains(url.toString(QUrl::FullyEncoded));
}

TextPreviewWebView::TextPreviewWebView(QWidget* parent) : QWidget(parent)
{
    // Off the record: nothing the page stores reaches the disk.
    profile_ = new QWebEngineProfile(this);
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile_->setSpellCheckEnabled(false);
    handler_ = new TextPreviewResourceHandler(this);
    profile_->installUrlSchemeHandler(textPreviewScheme, handler_);
    interceptor_ = new PreviewRequestInterceptor(this);
    profile_->setUrlRequestInterceptor(interceptor_);

    QWebEngineSettings* settings = profile_->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);

    openExternally = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    auto* page = new PreviewPage(
        profile_,
        [this](const QUrl& url) {
            if (openExternally) {
                openExternally(url);
            }
        },
        this);
    page_ = page;
    page->setBackgroundColor(Qt::transparent);
    channel_ = new QWebChannel(this);
    pageHost_ = new TextPreviewPageHost(this);
    channel_->registerObject(QStringLiteral("previewHost"), pageHost_);
    page->setWebChannel(channel_);

    view_ = new QWebEngineView(this);
    view_->setPage(page);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    const TextPreviewResources resources = TextPreviewResources::load();
    sanitizerAvailable_ = resources.hasSanitizer();
    if (!sanitizerAvailable_) {
        base::log::error(base::LogCategory::QuickPanel,
            "the preview page has no HTML sanitiser; documents are shown as plain text");
    }
    handler_->setPage(makePageHTML(resources, makePageNonce()).toUtf8());
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool) {
        ready_ = true;
        renderIfReady();
    });
    page->load(QUrl(QString::fromLatin1(textPreviewPageUrl)));
}

TextPreviewWebView::~TextPreviewWebView()
{
    // The view and its page go before their profile.
    delete view_;
    view_ = nullptr;
    delete page_;
    page_ = nullptr;
}

void TextPreviewWebView::update(const base::Uuid& entryID, const QuickPanelTextDocument& document, bool dark)
{
    payload_ = makeRenderPayload(entryID, document, dark);
    renderIfReady();
}

void TextPreviewWebView::renderIfReady()
{
    if (!ready_ || view_ == nullptr || payload_.isEmpty()) {
        return;
    }
    if (previousPayload_ && *previousPayload_ == payload_) {
        return;
    }
    previousPayload_ = payload_;
    const int token = ++nextToken_;
    ++sentPayloads_;
    const QString json = QString::fromUtf8(QJsonDocument(payload_).toJson(QJsonDocument::Compact));
    const QString script
        = QStringLiteral("(function(p,t){if(typeof window.quillarborRender!=='function'){return false;}"
                         "window.quillarborRender(p,t);return true;})(%1,%2)")
              .arg(json)
              .arg(token);
    page_->runJavaScript(script, [this](const QVariant& started) {
        // A page without its logic cannot render: the wait ends at once.
        if (!started.toBool() && onReady) {
            onReady();
        }
    });
}

void TextPreviewWebView::renderSettled(int token)
{
    if (token >= 1 && token <= nextToken_ && onReady) {
        onReady();
    }
}

void TextPreviewWebView::releaseImage(const QString& url)
{
    interceptor_->release(QUrl(url));
}

void TextPreviewWebView::runScript(const QString& script, std::function<void(const QVariant&)> done)
{
    page_->runJavaScript(script, [done = std::move(done)](const QVariant& result) {
        if (done) {
            done(result);
        }
    });
}

} // namespace quillarbor

#include "TextPreviewWebView.moc"

#include "moc_TextPreviewWebView.cpp"
