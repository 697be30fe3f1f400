#include "app/screenshot/previews/ShotDragMimeData.h"

#include "base/Log.h"

#include <QImage>
#include <QUrl>

#include <thread>

namespace quillarbor {

namespace {

const QString uriListType = QStringLiteral("text/uri-list");
const QString pngType = QStringLiteral("image/png");
const QString qtImageType = QStringLiteral("application/x-qt-image");

} // namespace

ShotFilePromise::ShotFilePromise(
    ScreenshotDocument document, std::shared_ptr<ShotDragFolder> folder, ShotPngRenderer render)
{
    std::thread([shared = shared_, document = std::move(document), folder = std::move(folder),
                    render = std::move(render)] {
        auto prepared = folder->preparePayload(document, render, shared->stop.get_token());
        if (!prepared && prepared.error().kind != ShotPayloadFailure::Kind::cancelled) {
            base::log::error(base::LogCategory::Capture, "The dragged screenshot could not be prepared: {}",
                prepared.error().message);
        }
        std::lock_guard lock(shared->mutex);
        if (prepared) {
            shared->payload = std::move(*prepared);
        }
        shared->finished = true;
        shared->done.notify_all();
    }).detach();
}

ShotFilePromise::~ShotFilePromise()
{
    shared_->stop.request_stop();
}

std::optional<ShotDragPayload> ShotFilePromise::wait(std::chrono::milliseconds limit)
{
    std::unique_lock lock(shared_->mutex);
    if (!shared_->done.wait_for(lock, limit, [this] { return shared_->finished; })) {
        return std::nullopt;
    }
    return shared_->payload;
}

ShotDragMimeData::ShotDragMimeData(ShotDragPayload payload) : payload_(std::move(payload))
{ }

ShotDragMimeData::ShotDragMimeData(std::shared_ptr<ShotFilePromise> promise) : promise_(std::move(promise))
{ }

ShotDragMimeData::~ShotDragMimeData() = default;

QStringList ShotDragMimeData::formats() const
{
    return { uriListType, pngType, qtImageType };
}

bool ShotDragMimeData::hasFormat(const QString& mimeType) const
{
    return formats().contains(mimeType);
}

const std::optional<ShotDragPayload>& ShotDragMimeData::payload() const
{
    if (promise_ && !promiseAnswered_) {
        payload_ = promise_->wait(promiseLimit);
        promiseAnswered_ = true;
        if (!payload_) {
            base::log::error(base::LogCategory::Capture,
                "A receiver asked for a dragged screenshot that could not be prepared");
        }
    }
    return payload_;
}

QVariant ShotDragMimeData::retrieveData(const QString& mimeType, QMetaType type) const
{
    if (!hasFormat(mimeType)) {
        return {};
    }
    const auto& ready = payload();
    if (!ready) {
        return {};
    }
    if (mimeType == uriListType) {
        const QUrl url = QUrl::fromLocalFile(QString::fromStdString(ready->file.string()));
        if (type.id() == QMetaType::QByteArray || type.id() == QMetaType::QString) {
            return QVariant(url.toEncoded() + "\r\n");
        }
        return QVariantList { QVariant(url) };
    }
    if (mimeType == qtImageType) {
        return QImage::fromData(ready->png, "PNG");
    }
    return ready->png;
}

} // namespace quillarbor
