#pragma once

#include <QImage>
#include <QObject>

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/imagepreview/ImageZoomCommand.h"
#include "app/quickpanel/preview/QuickPanelTextDocument.h"
#include <functional>
#include <optional>
#endif

namespace quillarbor {

// What the preview bubble shows, written by the controller and its content loading. Each
// setter notifies only when the value changes (the entry compared field by field, images by
// identity); the document and the upload callback always notify. Main thread.
class QuickPanelPreviewModel final : public QObject {
    Q_OBJECT

public:
    using UploadCallback = std::function<void(const ClipboardEntry&, std::optional<base::Uuid>)>;

    explicit QuickPanelPreviewModel(QObject* parent = nullptr) : QObject(parent) { }

    const std::optional<ClipboardEntry>& entry() const { return entry_; }
    const QImage& image() const { return image_; }
    const std::optional<QuickPanelTextDocument>& text() const { return text_; }
    // The entry's text looks like a secret (an access token): it stays hidden, as on its
    // card, until the user reveals it.
    bool isMasked() const { return masked_; }
    double pointerX() const { return pointerX_; }
    double contentOpacity() const { return contentOpacity_; }
    double contentScale() const { return contentScale_; }
    ImageZoomCommand zoomCommand() const { return zoomCommand_; }
    int zoomRevision() const { return zoomRevision_; }
    const UploadCallback& onUpload() const { return onUpload_; }

    void setEntry(std::optional<ClipboardEntry> entry);
    void setImage(QImage image);
    void setText(std::optional<QuickPanelTextDocument> text);
    void setMasked(bool masked);
    void setPointerX(double pointerX);
    void setContentOpacity(double opacity);
    void setContentScale(double scale);
    void setZoomCommand(ImageZoomCommand command);
    void setZoomRevision(int revision);
    void setOnUpload(UploadCallback callback);

Q_SIGNALS:
    void changed();

private:
    // Stores `value` in `field` and notifies, when it differs from what is there.
    template<typename T> void update(T& field, T value);

    std::optional<ClipboardEntry> entry_;
    QImage image_;
    std::optional<QuickPanelTextDocument> text_;
    bool masked_ = false;
    double pointerX_ = 320;
    double contentOpacity_ = 1;
    double contentScale_ = 1;
    ImageZoomCommand zoomCommand_ = ImageZoomCommand::fit;
    int zoomRevision_ = 0;
    UploadCallback onUpload_;
};

} // namespace quillarbor
