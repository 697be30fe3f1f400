#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

// moc cannot read the standard library's concepts.
#ifndef Q_MOC_RUN
#include "app/imagepreview/ImageZoomCommand.h"
#include "app/screenshot/document/ScreenshotDocument.h"
#include "base/Uuid.h"

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#endif

class QLabel;
class QStackedLayout;

namespace quillarbor {

namespace platform {
class MainThread;
}

class QuickPanelImagePreview;
class ScreenshotEditorState;
class ScreenshotPreviewHost;

// The size and place of the large preview: the image at no more than one image pixel per
// screen pixel, within the screen's visible area inset by 24, with room for the window's
// chrome, at least 520 × 360 unless the area is smaller; centred. Without a screen, a
// 1440 × 900 area at scale 2.
QRect largePreviewFrame(const ScreenshotDocument& document, std::optional<QRect> visibleArea, double scale);

// What the large preview shows: the editor's preview at once, then the full-resolution render,
// or the render's error.
class ScreenshotLargePreviewState final : public QObject {
    Q_OBJECT
public:
    QImage image;
    std::optional<ScreenshotDocument> document;
    bool isLoading = true;
    std::optional<QString> error;
    ImageZoomCommand command = ImageZoomCommand::fit;
    int commandRevision = 0;

    void notify() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
};

// The large preview's window: a managed utility window kept above the others. Space or Escape
// (the first press; repeats are swallowed) and Ctrl+W close it; Ctrl with =, +, -, 0 and 1
// zoom. `onClose` runs before the window closes.
class ScreenshotLargePreviewPanel final : public QWidget {
    Q_OBJECT
public:
    explicit ScreenshotLargePreviewPanel(ScreenshotLargePreviewState& content);
    ~ScreenshotLargePreviewPanel() override;

    std::function<void()> onClose;
    std::function<void(ImageZoomCommand)> onZoom;
    std::function<void(std::optional<base::Uuid> profile)> onUpload;

    QuickPanelImagePreview* imagePreview() const { return image_; }
    QLabel* errorLabel() const { return error_; }
    QWidget* loadingIndicator() const { return loading_; }

    // Handles a key as the window does before any view sees it; true when it was used.
    bool handleKey(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void closeOnce();

    ScreenshotLargePreviewState& content_;
    QStackedLayout* stack_ = nullptr;
    QWidget* placeholder_ = nullptr;
    QuickPanelImagePreview* image_ = nullptr;
    const QImage* shownImage_ = nullptr;
    qint64 shownKey_ = 0;
    QWidget* loading_ = nullptr;
    QLabel* error_ = nullptr;
    bool closing_ = false;
};

// One large preview of one capture. Made anew for every request; the workspace keeps at most
// one. Main thread.
class ScreenshotLargePreviewController {
public:
    // Renders the document at full size with its background; any thread.
    using RenderImage
        = std::function<std::expected<QImage, QString>(const ScreenshotDocument&, std::stop_token)>;
    struct Environment {
        platform::MainThread* mainThread = nullptr;
        std::function<void(std::function<void()>)> background;
        RenderImage render;
    };

    ScreenshotLargePreviewController(
        ScreenshotEditorState& state, ScreenshotPreviewHost& host, Environment environment);
    ~ScreenshotLargePreviewController();
    ScreenshotLargePreviewController(const ScreenshotLargePreviewController&) = delete;
    ScreenshotLargePreviewController& operator=(const ScreenshotLargePreviewController&) = delete;

    // `visibleArea` and `scale`: the screen's available geometry and device pixel ratio.
    void present(std::optional<QRect> visibleArea, double scale);

    const base::Uuid documentID;
    // Called when the window closes, unless the workspace is replacing this preview.
    std::function<void()> onClose;
    bool restoresFocus = true;

    ScreenshotLargePreviewPanel& panel() { return *panel_; }
    ScreenshotLargePreviewState& content() { return content_; }

private:
    void panelDidClose();
    void applyZoom(ImageZoomCommand command);

    QPointer<ScreenshotEditorState> state_;
    ScreenshotPreviewHost& host_;
    Environment environment_;
    ScreenshotLargePreviewState content_;
    std::unique_ptr<ScreenshotLargePreviewPanel> panel_;
    std::shared_ptr<std::stop_source> render_;
};

} // namespace quillarbor
