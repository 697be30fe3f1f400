#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/previews/ShotDragPayload.h"

#include <QMimeData>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

namespace quillarbor {

// The file a drag promises before its payload is ready: the document copied at the start of
// the drag, prepared on the promise's own thread at once (reusing the cached file when the
// view's own preparation got there first), and waited for when a receiver asks.
class ShotFilePromise {
public:
    ShotFilePromise(
        ScreenshotDocument document, std::shared_ptr<ShotDragFolder> folder, ShotPngRenderer render);
    ~ShotFilePromise();
    ShotFilePromise(const ShotFilePromise&) = delete;
    ShotFilePromise& operator=(const ShotFilePromise&) = delete;

    // The payload once prepared, waiting at most `limit`; nothing when the preparation failed
    // or took longer.
    std::optional<ShotDragPayload> wait(std::chrono::milliseconds limit);

private:
    // Shared with the preparing thread, which may outlive the promise: a drag that ends
    // without a drop must not wait for a render it no longer needs.
    struct Shared {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false; // guarded by mutex
        std::optional<ShotDragPayload> payload; // guarded by mutex
        std::stop_source stop;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

// What a drag of a screenshot offers: the file (text/uri-list), the PNG bytes and the image, all
// announced at once, so receivers that take files and receivers that take images both accept
// it. A ready payload answers at once; a promise is waited for up to 10 seconds when the
// receiver asks, which happens at the drop. A receiver of a document whose render failed gets
// no data (and a log line), never an empty file.
class ShotDragMimeData final : public QMimeData {
public:
    explicit ShotDragMimeData(ShotDragPayload payload);
    explicit ShotDragMimeData(std::shared_ptr<ShotFilePromise> promise);
    ~ShotDragMimeData() override;

    static constexpr std::chrono::seconds promiseLimit { 10 };

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

    bool isPromise() const { return promise_ != nullptr; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    const std::optional<ShotDragPayload>& payload() const;

    mutable std::optional<ShotDragPayload> payload_;
    std::shared_ptr<ShotFilePromise> promise_;
    mutable bool promiseAnswered_ = false;
};

} // namespace quillarbor
