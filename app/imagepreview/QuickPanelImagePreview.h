#pragma once

#include <QImage>
#include <QWidget>

#ifndef Q_MOC_RUN
#include "app/imagepreview/ImageZoomCommand.h"
#include "base/Uuid.h"
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#endif

class QLabel;
class QToolButton;
class QHBoxLayout;

namespace quillarbor {

class PreviewImageScrollView;
class PreviewTask;

// The zoomable image preview: the image above a slim toolbar (fit, actual pixels, zoom out,
// zoom in, the upload control's slot, a status). It starts fitted with the image it is
// given and replaces it with the full-quality original from `sourcePath` the first time the
// user zooms other than by fitting; a failed load shows a warning and is not retried. A
// new picture needs a new preview. Main thread.
class QuickPanelImagePreview final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        QImage image;
        std::optional<std::filesystem::path> sourcePath;
        // Decodes `sourcePath` at full size off the main thread (any thread but the main one);
        // without it the preview keeps the image it was given.
        std::function<std::optional<QImage>(const std::filesystem::path&, bool copiedFile, std::stop_token)>
            decodeOriginal;
        // The source is a file a person copied (named in a file list), not an original this
        // application stored: it is drawn by the bounded image worker, at a bounded size.
        bool sourceIsCopiedFile = false;
        ImageZoomCommand requestedCommand = ImageZoomCommand::fit;
        int requestRevision = 0;
        std::optional<std::string> uploadKey;
        std::function<void(std::optional<base::Uuid>)> onUpload;
    };

    explicit QuickPanelImagePreview(Inputs inputs, QWidget* parent = nullptr);
    ~QuickPanelImagePreview() override;

    // A zoom asked from outside: applied when the revision differs from the last one seen.
    void request(ImageZoomCommand command, int revision);
    // A new picture of the same identity (the decoded original after the thumbnail); a
    // loaded original stays in front.
    void replaceImage(const QImage& image);
    void applyCommand(ImageZoomCommand command);

    bool requestsOriginal() const { return requestsOriginal_; }
    bool isLoading() const { return isLoading_; }
    bool loadFailed() const { return loadFailed_; }
    bool hasOriginal() const { return !originalImage_.isNull(); }
    int commandRevision() const { return commandRevision_; }
    PreviewImageScrollView* scrollView() const { return scrollView_; }
    // Where the image-hosting control goes; empty until that feature fills it.
    QWidget* uploadSlot() const { return uploadSlot_; }
    bool showsUploadSlot() const;

Q_SIGNALS:
    void originalLoaded();

private:
    void refresh();
    void loadOriginalIfNeeded();
    void updateStatus();

    Inputs inputs_;
    QImage originalImage_;
    bool requestsOriginal_ = false;
    bool isLoading_ = false;
    bool loadFailed_ = false;
    ImageZoomCommand command_ = ImageZoomCommand::fit;
    int commandRevision_ = 0;
    std::shared_ptr<PreviewTask> load_;

    PreviewImageScrollView* scrollView_ = nullptr;
    QWidget* uploadSlot_ = nullptr;
    QLabel* status_ = nullptr;
    QWidget* spinner_ = nullptr;
};

} // namespace quillarbor
