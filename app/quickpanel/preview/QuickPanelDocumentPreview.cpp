#include "app/quickpanel/preview/QuickPanelDocumentPreview.h"

#include "app/entry/TextFolding.h"
#include "app/quickpanel/preview/PreviewSpinner.h"
#include "app/quickpanel/preview/QuickPanelTextPreview.h"
#include "app/quickpanel/preview/TextPreviewPage.h"
#include "app/quickpanel/preview/TextPreviewWebView.h"

#include <QGridLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillarbor {

QuickPanelDocumentPreview::QuickPanelDocumentPreview(TextPreviewWebView* webView, QWidget* parent)
    : QWidget(parent), webView_(webView)
{
    stack_ = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    renderedPage_ = new QWidget(stack_);
    auto* grid = new QGridLayout(renderedPage_);
    grid->setContentsMargins(0, 0, 0, 0);
    webView_->setParent(renderedPage_);
    grid->addWidget(webView_, 0, 0);
    spinner_ = new PreviewSpinner(16, renderedPage_);
    grid->addWidget(spinner_, 0, 0, Qt::AlignCenter);
    stack_->addWidget(renderedPage_);

    plainText_ = new PreviewTextScrollView(stack_);
    stack_->addWidget(plainText_);

    webView_->onReady = [this] {
        if (!rendererReady_) {
            rendererReady_ = true;
            spinner_->hide();
        }
        Q_EMIT rendered();
    };
}

bool QuickPanelDocumentPreview::showsPlainText() const
{
    return stack_->currentWidget() == plainText_;
}

void QuickPanelDocumentPreview::update(
    const base::Uuid& entryID, const QuickPanelTextDocument& document, bool dark)
{
    const bool fitsThePage = graphemeCount(document.text) <= textPreviewMaximumCharacters;
    if (fitsThePage && webView_->canRenderEntryHtml()) {
        stack_->setCurrentWidget(renderedPage_);
        webView_->update(entryID, document, dark);
        return;
    }
    stack_->setCurrentWidget(plainText_);
    plainText_->update(QuickPanelTextPreview { entryID, document.text, 14, true });
}

} // namespace quillarbor

#include "moc_QuickPanelDocumentPreview.cpp"
