#include "app/quickpanel/preview/TextPreviewWebView.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QLabel>
#include <QVBoxLayout>

#ifndef Q_MOC_RUN
#include "app/localization/Localization.h"
#include "app/quickpanel/preview/PreviewEngine.h"
#include "app/quickpanel/preview/TextPreviewPage.h"
#include "base/Log.h"
#endif

namespace quillarbor {

TextPreviewWebView::TextPreviewWebView(QWidget* parent) : QWidget(parent)
{
    openExternally = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    base::Result<const preview_engine::Table*> engine = previewEngine();
    if (!engine) {
        // Documents still render as a page would: the message takes its place, so the
        // preview settles instead of waiting for a page that never comes.
        sanitizerAvailable_ = true;
        problem_ = new QLabel(
            QString::fromStdString(
                localized("This document cannot be previewed: the preview engine could not be loaded.")),
            this);
        problem_->setAlignment(Qt::AlignCenter);
        problem_->setWordWrap(true);
        problem_->setForegroundRole(QPalette::PlaceholderText);
        problem_->setToolTip(QString::fromStdString(engine.error().message));
        layout->addWidget(problem_);
        return;
    }

    const TextPreviewResources resources = TextPreviewResources::load();
    sanitizerAvailable_ = resources.hasSanitizer();
    if (!sanitizerAvailable_) {
        base::log::error(base::LogCategory::QuickPanel,
            "the preview page has no HTML sanitiser; documents are shown as plain text");
    }
    PreviewWebPage::Setup setup;
    setup.html = makePageHTML(resources, makePageNonce()).toUtf8();
    // No diagram renderer ships with Debian; one installed as a resource is served.
    setup.rendererScript
        = TextPreviewResources::resourceText(QStringLiteral("mermaid"), QStringLiteral("js")).toUtf8();
    setup.navigationPolicy = &previewNavigationPolicy;
    setup.openExternally = [this](const QUrl& url) {
        if (openExternally) {
            openExternally(url);
        }
    };
    setup.loaded = [this] {
        ready_ = true;
        if (onPageLoaded) {
            onPageLoaded();
        }
        renderIfReady();
    };
    setup.renderSettled = [this](int token) { renderSettled(token); };
    page_ = (*engine)->makeWebPage(std::move(setup), this);
    layout->addWidget(page_);
}

TextPreviewWebView::~TextPreviewWebView()
{
    // The page's callbacks reach this object: it goes first.
    delete page_;
    page_ = nullptr;
}

void TextPreviewWebView::update(const base::Uuid& entryID, const QuickPanelTextDocument& document, bool dark)
{
    if (page_ == nullptr) {
        if (onReady) {
            onReady();
        }
        return;
    }
    payload_ = makeRenderPayload(entryID, document, dark);
    renderIfReady();
}

void TextPreviewWebView::renderIfReady()
{
    if (!ready_ || page_ == nullptr || payload_.isEmpty()) {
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
    page_->runScript(script, [this](const QVariant& started) {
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

bool TextPreviewWebView::isImageReleased(const QUrl& url) const
{
    return page_ != nullptr && page_->isImageReleased(url);
}

void TextPreviewWebView::runScript(const QString& script, std::function<void(const QVariant&)> done)
{
    if (page_ == nullptr) {
        if (done) {
            done(QVariant());
        }
        return;
    }
    page_->runScript(script, std::move(done));
}

} // namespace quillarbor

#include "moc_TextPreviewWebView.cpp"
