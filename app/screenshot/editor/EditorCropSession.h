#pragma once

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSizeF>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotDocument.h"

#include <functional>
#include <optional>
#include <stop_token>
#endif

namespace quillarbor::platform {
class MainThread;
} // namespace quillarbor::platform

namespace quillarbor {

class EditorRenderer;

// A crop session: the draft moves freely over the uncropped picture of the document, and
// the document changes once, when the editor commits the draft. The picture is rendered off
// the main thread and shown only while the session and the document it was made of last.
class EditorCropSession final : public QObject {
    Q_OBJECT

public:
    struct Inputs {
        const ScreenshotDocument& document;
        const std::function<void()>& published; // after the picture arrives, when installed
    };

    EditorCropSession(
        Inputs inputs, platform::MainThread& mainThread, EditorRenderer& renderer, QObject* parent = nullptr);
    ~EditorCropSession() override;

    bool isActive() const { return draft_.has_value(); }
    const std::optional<QRectF>& draft() const { return draft_; }
    void setDraft(const std::optional<QRectF>& draft);
    const QImage& preview() const { return preview_; }
    void setPreview(const QImage& image);

    // Starts a session (draft = the crop or the whole canvas) and renders the uncropped
    // picture; a running session continues unchanged. False when one was running.
    bool begin();
    // Ends the session without an edit.
    void discard();
    // The draft back to the whole canvas.
    void reset();
    // The draft rounded outward to whole points and clipped to the canvas; none without one.
    std::optional<QRectF> committedCrop() const;

Q_SIGNALS:
    void draftChanged();
    void previewChanged();
    void failed(const QString& message);

private:
    Inputs inputs_;
    platform::MainThread& mainThread_;
    EditorRenderer& renderer_;
    std::optional<QRectF> draft_;
    QImage preview_;
    std::optional<std::stop_source> stop_;
};

} // namespace quillarbor
