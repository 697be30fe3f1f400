#include "app/quickpanel/preview/PreviewEngineModule.h"

#include <QBuffer>
#include <QEvent>
#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

namespace quillarbor {

// The object the page reaches over the web channel. Only these two calls exist.
class TextPreviewPageHost final : public QObject {
    Q_OBJECT

public:
    TextPreviewPageHost(std::function<void(int, const QString&, const QString&)> renderSettled,
        PreviewRequestInterceptor* interceptor, QObject* parent)
        : QObject(parent), renderSettled_(std::move(renderSettled)), interceptor_(interceptor)
    { }

    Q_INVOKABLE void renderSettled(int token, const QString& entryID, const QString& outcome)
    {
        if (renderSettled_) {
            renderSettled_(token, entryID, outcome);
        }
    }
    // Answers once the address is allowed: the page requests the picture only then.
    Q_INVOKABLE bool releaseImage(const QString& url)
    {
        interceptor_->release(QUrl(url));
        return true;
    }

private:
    std::function<void(int, const QString&, const QString&)> renderSettled_;
    PreviewRequestInterceptor* interceptor_;
};

namespace {

// Decides every navigation of the page by the application's rule: its own first load, web
// and mail links opened outside, nothing else. No page may open windows.
class PreviewPage final : public QWebEnginePage {
public:
    PreviewPage(QWebEngineProfile* profile, const PreviewWebPage::Setup& setup, QObject* parent)
        : QWebEnginePage(profile, parent), policy_(setup.navigationPolicy),
          openExternally_(setup.openExternally)
    { }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        const bool linkClick = type == NavigationTypeLinkClicked;
        switch (policy_ ? policy_(url, linkClick, isMainFrame && !loadedOnce_) : PreviewNavigation::cancel) {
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
    std::function<PreviewNavigation(const QUrl&, bool, bool)> policy_;
    std::function<void(const QUrl&)> openExternally_;
    bool loadedOnce_ = false;
};

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

class WebEnginePreviewPage final : public PreviewWebPage {
public:
    WebEnginePreviewPage(PreviewWebPage::Setup setup, QWidget* parent) : PreviewWebPage(parent)
    {
        // Off the record: nothing the page stores reaches the disk.
        profile_ = new QWebEngineProfile(this);
        profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profile_->setSpellCheckEnabled(false);
        auto* handler = new TextPreviewResourceHandler(setup.html, setup.rendererScript, this);
        profile_->installUrlSchemeHandler(textPreviewScheme, handler);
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

        page_ = new PreviewPage(profile_, setup, this);
        // The bubble's own colour, not transparency: without a compositor a transparent page
        // comes out white, and white under the dark palette's light text cannot be read.
        page_->setBackgroundColor(palette().color(QPalette::Window));
        auto* channel = new QWebChannel(this);
        channel->registerObject(QStringLiteral("previewHost"),
            new TextPreviewPageHost(std::move(setup.renderSettled), interceptor_, this));
        page_->setWebChannel(channel);

        view_ = new QWebEngineView(this);
        view_->setPage(page_);
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        view_->setAttribute(Qt::WA_TranslucentBackground);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);

        connect(page_, &QWebEnginePage::loadFinished, this, [loaded = std::move(setup.loaded)](bool) {
            if (loaded) {
                loaded();
            }
        });
        page_->load(QUrl(QString::fromLatin1(textPreviewPageUrl)));
    }

    ~WebEnginePreviewPage() override
    {
        // The view and its page go before their profile.
        delete view_;
        view_ = nullptr;
        delete page_;
        page_ = nullptr;
    }

    void runScript(const QString& script, std::function<void(const QVariant&)> done) override
    {
        page_->runJavaScript(script, [done = std::move(done)](const QVariant& result) {
            if (done) {
                done(result);
            }
        });
    }

    bool isImageReleased(const QUrl& url) const override { return interceptor_->isReleased(url); }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange && page_ != nullptr) {
            page_->setBackgroundColor(palette().color(QPalette::Window));
        }
        PreviewWebPage::changeEvent(event);
    }

private:
    QWebEngineProfile* profile_ = nullptr;
    QWebEngineView* view_ = nullptr;
    QWebEnginePage* page_ = nullptr;
    PreviewRequestInterceptor* interceptor_ = nullptr;
};

class QtPdfPreviewView final : public PreviewPdfView {
public:
    explicit QtPdfPreviewView(QWidget* parent) : PreviewPdfView(parent)
    {
        document_ = new QPdfDocument(this);
        view_ = new QPdfView(this);
        view_->setDocument(document_);
        view_->setPageMode(QPdfView::PageMode::MultiPage);
        view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        view_->setFrameShape(QFrame::NoFrame);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
    }

    void load(const QByteArray& bytes, std::function<void()> shown) override
    {
        QObject::disconnect(statusConnection_);
        auto* buffer = new QBuffer(document_);
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        // The document may finish loading later.
        auto showPages = [this, shown = std::move(shown)] {
            if (document_->status() == QPdfDocument::Status::Ready && document_->pageCount() > 0 && shown) {
                QObject::disconnect(statusConnection_);
                shown();
            }
        };
        statusConnection_ = connect(document_, &QPdfDocument::statusChanged, this, showPages);
        document_->load(buffer);
        // The previous document's bytes are no longer read.
        delete buffer_;
        buffer_ = buffer;
        showPages();
    }

private:
    QPdfDocument* document_ = nullptr;
    QPdfView* view_ = nullptr;
    QBuffer* buffer_ = nullptr;
    QMetaObject::Connection statusConnection_;
};

} // namespace

void registerTextPreviewScheme()
{
    QWebEngineUrlScheme scheme(textPreviewScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Secure, so that images over https are not mixed content; no local file access.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

TextPreviewResourceHandler::TextPreviewResourceHandler(QByteArray page, QByteArray renderer, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), page_(std::move(page)), renderer_(std::move(renderer))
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
        body = renderer_;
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

const preview_engine::Table& previewEngineTable()
{
    static const preview_engine::Table table {
        .size = sizeof(preview_engine::Table),
        .version = preview_engine::version,
        .registerSchemes = &registerTextPreviewScheme,
        .makeWebPage = [](PreviewWebPage::Setup setup, QWidget* parent) -> PreviewWebPage* {
            return new WebEnginePreviewPage(std::move(setup), parent);
        },
        .makePdfView = [](QWidget* parent) -> PreviewPdfView* { return new QtPdfPreviewView(parent); },
    };
    return table;
}

} // namespace quillarbor

extern "C" __attribute__((visibility("default"))) const quillarbor::preview_engine::Table*
quillarbor_preview_engine()
{
    return &quillarbor::previewEngineTable();
}

#include "PreviewEngineModule.moc"

#include "moc_PreviewEngineModule.cpp"
