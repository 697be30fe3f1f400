#pragma once

#include <QWidget>

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "base/Scheduler.h"
#include <functional>
#include <optional>
#include <string>
#endif

class QLabel;
class QStackedWidget;
class QGraphicsOpacityEffect;

namespace quillarbor {

#ifndef Q_MOC_RUN
// The kinds whose preview is their text (plain, rich or a link) rather than a picture.
bool isTextKind(ClipboardKind kind);
#endif

class PreviewSpinner;
class PreviewTextScrollView;
class QuickPanelDocumentPreview;
class QuickPanelFilePreview;
class QuickPanelImagePreview;
class QuickPanelPreviewModel;
class TextPreviewWebView;

// The bubble's content for the model's entry, in the bubble's outline: the zoomable image,
// the rendered document, the file, or the title as plain text; a spinner while there is no
// entry yet. Everything it shows comes from the model. Main thread.
class QuickPanelPreviewContent final : public QWidget {
    Q_OBJECT

public:
    // Fills an image preview's upload slot: the control for the key, whose action uploads.
    std::function<QWidget*(
        const std::string& key, std::function<void(std::optional<base::Uuid>)> action, QWidget* parent)>
        makeUploadControl;

    // `missing`: a text that no longer reads back from the history, said in its place.
    enum class Kind { spinner, image, document, file, text, masked, missing };

    // `isDark` tells the colour scheme of the moment. Without `rendersDocuments` no web
    // engine is started and documents show as plain text. The scheduler times the page's
    // renders (none: never late).
    QuickPanelPreviewContent(QuickPanelPreviewModel& model, std::function<bool()> isDark,
        bool rendersDocuments = true, base::Scheduler* scheduler = nullptr, QWidget* parent = nullptr);
    ~QuickPanelPreviewContent() override;

    // Starts the web engine and its page, so the first text preview is warm.
    void prepareDocumentView();
    bool hasDocumentView() const { return document_ != nullptr; }
    void refresh();

    Kind kind() const { return kind_; }
    // The page shown in place of a masked entry's text, with its "Show" button.
    QWidget* maskedPage() const { return masked_; }
    // The page shown for a text that is no longer in the history, and its words.
    QWidget* missingPage() const { return missing_; }
    QLabel* missingNote() const { return missingNote_; }
    QuickPanelImagePreview* imagePreview() const { return image_; }
    QuickPanelDocumentPreview* documentPreview() const { return document_; }
    QuickPanelFilePreview* filePreview() const { return file_; }
    PreviewTextScrollView* textPreview() const { return text_; }
    const std::string& imageIdentity() const { return imageIdentity_; }

Q_SIGNALS:
    // The user asked to see the masked entry's text.
    void revealRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showImage();
    QWidget* makeMaskedPage();

    QuickPanelPreviewModel& model_;
    std::function<bool()> isDark_;
    bool rendersDocuments_ = true;
    base::Scheduler* scheduler_ = nullptr;
    Kind kind_ = Kind::spinner;
    QStackedWidget* stack_ = nullptr;
    PreviewSpinner* spinner_ = nullptr;
    QWidget* spinnerPage_ = nullptr;
    QuickPanelImagePreview* image_ = nullptr;
    std::string imageIdentity_;
    TextPreviewWebView* webView_ = nullptr;
    QuickPanelDocumentPreview* document_ = nullptr;
    QuickPanelFilePreview* file_ = nullptr;
    PreviewTextScrollView* text_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* masked_ = nullptr;
    QLabel* maskedLock_ = nullptr;
    QWidget* missing_ = nullptr;
    QLabel* missingNote_ = nullptr;
};

} // namespace quillarbor
