#pragma once

#include <QWidget>

#ifndef Q_MOC_RUN
#include <functional>
#include <optional>
#include <string>
#endif

class QStackedWidget;
class QGraphicsOpacityEffect;

namespace quillarbor {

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
    enum class Kind { spinner, image, document, file, text };

    // `isDark` tells the colour scheme of the moment. Without `rendersDocuments` no web
    // engine is started and documents show as plain text.
    QuickPanelPreviewContent(QuickPanelPreviewModel& model, std::function<bool()> isDark,
        bool rendersDocuments = true, QWidget* parent = nullptr);
    ~QuickPanelPreviewContent() override;

    // Starts the web engine, so the first text preview is warm.
    void prepareDocumentView();
    void refresh();

    Kind kind() const { return kind_; }
    QuickPanelImagePreview* imagePreview() const { return image_; }
    QuickPanelDocumentPreview* documentPreview() const { return document_; }
    QuickPanelFilePreview* filePreview() const { return file_; }
    PreviewTextScrollView* textPreview() const { return text_; }
    const std::string& imageIdentity() const { return imageIdentity_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showImage();

    QuickPanelPreviewModel& model_;
    std::function<bool()> isDark_;
    bool rendersDocuments_ = true;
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
};

} // namespace quillarbor
