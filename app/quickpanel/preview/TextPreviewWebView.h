#pragma once

#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>
#include <QWidget>

#ifndef Q_MOC_RUN
#include "app/quickpanel/preview/QuickPanelTextDocument.h"
#include "base/Uuid.h"
#include <functional>
#include <optional>
#endif

class QWebEngineProfile;
class QWebEngineView;
class QWebEnginePage;
class QWebChannel;

namespace quillarbor {

class TextPreviewPageHost;

// Registers the private scheme of the preview page. Must run before the application object
// exists; the rendered-document preview needs it.
void registerTextPreviewScheme();

// Serves the page from memory at its one address and, when a diagram renderer was
// installed, that script; every other address on the scheme fails.
class TextPreviewResourceHandler final : public QWebEngineUrlSchemeHandler {
    Q_OBJECT

public:
    explicit TextPreviewResourceHandler(QObject* parent = nullptr);
    void setPage(QByteArray html) { page_ = std::move(html); }
    void requestStarted(QWebEngineUrlRequestJob* job) override;

    // What an address is answered with: the page, the renderer's script, or nothing.
    enum class Answer { page, renderer, none };
    static Answer answerFor(const QUrl& url);

private:
    QByteArray page_;
};

// Lets no request of the page leave the machine, except the addresses of images the user
// asked to load.
class PreviewRequestInterceptor final : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT

public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
    void release(const QUrl& url);
    bool isReleased(const QUrl& url) const;

private:
    QSet<QString> released_;
};

// One web view for the run that renders text documents with the application's page. A
// payload set before the page finished loading is sent when it has; an unchanged payload
// is never sent twice. `onReady` runs when a render has settled, also when the page could
// not render it.
class TextPreviewWebView final : public QWidget {
    Q_OBJECT

public:
    explicit TextPreviewWebView(QWidget* parent = nullptr);
    ~TextPreviewWebView() override;

    // False when the sanitiser is missing: entry documents must then be shown as plain text.
    bool canRenderEntryHtml() const { return sanitizerAvailable_; }

    void update(const base::Uuid& entryID, const QuickPanelTextDocument& document, bool dark);
    std::function<void()> onReady;
    // Opens web and mail links; the desktop's handler by default.
    std::function<void(const QUrl&)> openExternally;

    bool isPageLoaded() const { return ready_; }
    int sentPayloadCount() const { return sentPayloads_; }
    QWebEngineView* view() const { return view_; }
    PreviewRequestInterceptor* interceptor() const { return interceptor_; }
    // Runs script in the page, for tests.
    void runScript(const QString& script, std::function<void(const QVariant&)> done);

    // The render settled in the page, reported with the token it was sent with.
    void renderSettled(int token);
    void releaseImage(const QString& url);

private:
    void renderIfReady();

    QWebEngineProfile* profile_ = nullptr;
    QWebEngineView* view_ = nullptr;
    QWebEnginePage* page_ = nullptr;
    QWebChannel* channel_ = nullptr;
    TextPreviewPageHost* pageHost_ = nullptr;
    TextPreviewResourceHandler* handler_ = nullptr;
    PreviewRequestInterceptor* interceptor_ = nullptr;
    bool sanitizerAvailable_ = false;
    bool ready_ = false;
    QJsonObject payload_;
    std::optional<QJsonObject> previousPayload_;
    int nextToken_ = 0;
    int sentPayloads_ = 0;
};

} // namespace quillarbor
