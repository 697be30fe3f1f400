#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>

#ifndef Q_MOC_RUN
#include "app/quickpanel/preview/PreviewEngine.h"
#endif

// Inside the preview engine (the code that links Qt WebEngine and Qt PDF): the application
// reaches it only through the table, tests also through these classes.
namespace quillarbor {

// Registers the private scheme of the preview page, before the first page is made.
void registerTextPreviewScheme();

// Serves the page from memory at its one address and, when a diagram renderer was
// installed, that script; every other address on the scheme fails.
class TextPreviewResourceHandler final : public QWebEngineUrlSchemeHandler {
    Q_OBJECT

public:
    TextPreviewResourceHandler(QByteArray page, QByteArray renderer, QObject* parent = nullptr);
    void requestStarted(QWebEngineUrlRequestJob* job) override;

    // What an address is answered with: the page, the renderer's script, or nothing.
    enum class Answer { page, renderer, none };
    static Answer answerFor(const QUrl& url);

private:
    QByteArray page_;
    QByteArray renderer_;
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

const preview_engine::Table& previewEngineTable();

} // namespace quillarbor
