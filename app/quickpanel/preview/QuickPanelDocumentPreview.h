#pragma once

#include <QWidget>

#ifndef Q_MOC_RUN
#include "app/quickpanel/preview/QuickPanelTextDocument.h"
#include "base/Uuid.h"
#endif

class QStackedWidget;

namespace quillarbor {

class PreviewSpinner;
class PreviewTextScrollView;
class TextPreviewWebView;

// A text entry's document rendered by the preview page, with a small spinner until the page
// has rendered for the first time. Documents over 200,000 characters, and every document
// when the page has no HTML sanitiser, are shown as plain text instead. The web view is the
// run's one view, handed in and kept. Main thread.
class QuickPanelDocumentPreview final : public QWidget {
    Q_OBJECT

public:
    QuickPanelDocumentPreview(TextPreviewWebView* webView, QWidget* parent = nullptr);

    void update(const base::Uuid& entryID, const QuickPanelTextDocument& document, bool dark);

    bool isRendererReady() const { return rendererReady_; }
    bool showsPlainText() const;
    TextPreviewWebView* webView() const { return webView_; }
    PreviewTextScrollView* plainText() const { return plainText_; }

Q_SIGNALS:
    void rendered();

private:
    TextPreviewWebView* webView_;
    QWidget* renderedPage_ = nullptr;
    PreviewSpinner* spinner_ = nullptr;
    PreviewTextScrollView* plainText_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    bool rendererReady_ = false;
};

} // namespace quillarbor
