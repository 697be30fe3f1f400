#pragma once

#include <QWidget>

#ifndef Q_MOC_RUN
#include "app/quickpanel/preview/QuickPanelTextDocument.h"
#include "base/Uuid.h"
#include <optional>
#include <string>
#endif

class QStackedWidget;

namespace quillarbor {

class PreviewSpinner;
class PreviewTextScrollView;
class TextPreviewWebView;

// A text entry's document rendered by the preview page, with a small spinner until the page
// has rendered it. Documents over 200,000 characters, every document when the page has no
// HTML sanitiser, and a document the page could not render are shown as plain text instead,
// the last under a note saying so. Where the engine is kept from starting, documents are
// shown as plain text under a note saying why; after a failed start the note offers to try
// again. While the page may still show another entry than the one asked for, a cover hides
// it. The web view is the run's one view, handed in and kept. Main thread.
class QuickPanelDocumentPreview final : public QWidget {
    Q_OBJECT

public:
    QuickPanelDocumentPreview(TextPreviewWebView* webView, QWidget* parent = nullptr);

    void update(const base::Uuid& entryID, const QuickPanelTextDocument& document, bool dark);

    // The page has rendered at least once.
    bool isRendererReady() const { return rendererReady_; }
    bool showsPlainText() const;
    // The page is hidden while it may show another entry.
    bool isCovered() const;
    // The entry whose text is on screen: rendered by the page or shown as plain text; none
    // while the one asked for is still on its way.
    std::optional<base::Uuid> shownEntry() const { return shownEntry_; }
    TextPreviewWebView* webView() const { return webView_; }
    PreviewTextScrollView* plainText() const { return plainText_; }

Q_SIGNALS:
    // The entry asked for is shown: rendered by the page, or as plain text when the page
    // could not render it.
    void rendered();
    // The user's try of the engine after a failed start is settled: the owner updates the
    // preview again, which the page now renders if the engine started.
    void engineTriedAgain();

private:
    void showPlainText(const base::Uuid& entryID, std::string_view text, const QString& note,
        const QString& action = QString(), bool monospaced = false);
    void setCovered(bool covered);

    TextPreviewWebView* webView_;
    QWidget* renderedPage_ = nullptr;
    QWidget* cover_ = nullptr;
    PreviewSpinner* spinner_ = nullptr;
    PreviewTextScrollView* plainText_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    bool rendererReady_ = false;
    // A plain text shown in the plain-text view while the page renders it.
    std::optional<base::Uuid> interimEntry_;
    std::optional<base::Uuid> entryID_;
    std::optional<base::Uuid> shownEntry_;
    // Whether the entry's text fits the page, found once per entry: the preview is updated
    // on every change of the bubble.
    bool fitsThePage_ = false;
    // The text sent to the page, shown as plain text should the page fail it.
    std::string pageText_;
    bool pageIsCode_ = false;
};

} // namespace quillarbor
