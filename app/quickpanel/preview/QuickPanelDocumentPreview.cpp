#include "app/quickpanel/preview/QuickPanelDocumentPreview.h"

#include "app/imagepreview/PreviewSpinner.h"
#include "app/localization/Localization.h"
#include "app/quickpanel/preview/QuickPanelTextPreview.h"
#include "app/quickpanel/preview/TextPreviewPage.h"
#include "app/quickpanel/preview/TextPreviewWebView.h"

#include <QGridLayout>
#include <QPushButton>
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
    // Opaque in the bubble's colour: a page busy with a hostile text still shows the last
    // entry it drew, which must not pass for this one.
    cover_ = new QWidget(renderedPage_);
    cover_->setAutoFillBackground(true);
    cover_->setBackgroundRole(QPalette::Window);
    auto* centre = new QGridLayout(cover_);
    spinner_ = new PreviewSpinner(16, cover_);
    centre->addWidget(spinner_, 0, 0, Qt::AlignCenter);
    grid->addWidget(cover_, 0, 0);
    stack_->addWidget(renderedPage_);

    plainText_ = new PreviewTextScrollView(stack_);
    stack_->addWidget(plainText_);

    webView_->onRendered = [this](const base::Uuid& entryID, TextPreviewWebView::Outcome) {
        if (entryID != entryID_) {
            return;
        }
        rendererReady_ = true;
        shownEntry_ = entryID;
        if (interimEntry_ == entryID) {
            interimEntry_.reset();
            stack_->setCurrentWidget(renderedPage_);
        }
        setCovered(false);
        Q_EMIT rendered();
    };
    webView_->onLate = [this](const base::Uuid& entryID) {
        if (entryID == entryID_ && stack_->currentWidget() == renderedPage_ && !interimEntry_) {
            setCovered(true);
        }
    };
    webView_->onFailed = [this](const base::Uuid& entryID) {
        if (entryID != entryID_) {
            return;
        }
        interimEntry_.reset();
        showPlainText(entryID, pageText_, QString::fromStdString(localized(textPreviewNotRenderedNote)), {},
            pageIsCode_);
        Q_EMIT rendered();
    };
    connect(plainText_, &PreviewTextScrollView::noteActionClicked, this, [this] {
        if (webView_->engineRefusal() != WebEngineSandbox::Refusal::earlierStartFailed) {
            return;
        }
        plainText_->noteActionButton()->setEnabled(false);
        webView_->tryEngineAgain([this] {
            plainText_->noteActionButton()->setEnabled(true);
            // Shown anew, as an entry that just came: by the page when the engine started.
            entryID_.reset();
            Q_EMIT engineTriedAgain();
        });
    });
}

bool QuickPanelDocumentPreview::showsPlainText() const
{
    return stack_->currentWidget() == plainText_;
}

bool QuickPanelDocumentPreview::isCovered() const
{
    return stack_->currentWidget() == renderedPage_ && !cover_->isHidden();
}

void QuickPanelDocumentPreview::setCovered(bool covered)
{
    cover_->setVisible(covered);
    if (covered) {
        cover_->raise();
    }
}

void QuickPanelDocumentPreview::showPlainText(const base::Uuid& entryID, std::string_view text,
    const QString& note, const QString& action, bool monospaced)
{
    plainText_->update(entryID, text);
    plainText_->apply(14, true, monospaced);
    plainText_->setNote(note, action);
    stack_->setCurrentWidget(plainText_);
    shownEntry_ = entryID;
}

void QuickPanelDocumentPreview::update(
    const base::Uuid& entryID, const QuickPanelTextDocument& document, bool dark)
{
    const bool newEntry = entryID_ != entryID;
    entryID_ = entryID;
    interimEntry_.reset();
    if (newEntry) {
        fitsThePage_ = fitsTextPreviewPage(document.text);
    }
    // Code keeps its columns in the plain view too.
    const bool code = document.suggestedMode == "code";
    if (const std::optional<WebEngineSandbox::Refusal> refusal = webView_->engineRefusal()) {
        if (*refusal == WebEngineSandbox::Refusal::earlierStartFailed) {
            showPlainText(entryID, document.text,
                QString::fromStdString(localized(textPreviewEngineFailedNote)),
                QString::fromStdString(localized("Try Again")), code);
        } else {
            showPlainText(entryID, document.text,
                QString::fromStdString(localized(textPreviewEngineRefusedNote)), {}, code);
        }
        return;
    }
    if (!fitsThePage_ || !webView_->canRenderEntryHtml()) {
        showPlainText(entryID, document.text, QString(), {}, code);
        return;
    }
    if (!webView_->canRender(entryID)) {
        showPlainText(
            entryID, document.text, QString::fromStdString(localized(textPreviewNotRenderedNote)), {}, code);
        return;
    }
    if (newEntry) {
        pageText_ = document.text;
        pageIsCode_ = code;
        shownEntry_.reset();
    }
    // Coming into view (from plain text, a masked value or another kind of preview), the page
    // still holds whatever entry it drew last: hidden at once, as that costs no flicker. In
    // view, a render gets a moment before the page is hidden (TextPreviewWebView::onLate).
    const bool inView = isVisible() && stack_->currentWidget() == renderedPage_;
    if (document.suggestedMode == "plain" && webView_->renderedEntry() != entryID) {
        // Nothing in a plain text waits on the page: it shows here at once, and the page takes
        // over once it has drawn it. The renderer is another process, which a loaded machine
        // (or an engine still starting) keeps waiting well past the moment the user looks.
        plainText_->update(entryID, document.text);
        plainText_->apply(14, true);
        plainText_->setNote(QString(), QString());
        stack_->setCurrentWidget(plainText_);
        interimEntry_ = entryID;
        shownEntry_ = entryID;
        webView_->update(entryID, document, dark);
        return;
    }
    if ((!inView || !rendererReady_) && webView_->renderedEntry() != entryID) {
        setCovered(true);
    }
    stack_->setCurrentWidget(renderedPage_);
    webView_->update(entryID, document, dark);
}

} // namespace quillarbor

#include "moc_QuickPanelDocumentPreview.cpp"
