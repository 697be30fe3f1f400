#include "app/screenshot/previews/ShotDragThumbnail.h"

#include "platform/MainThread.h"

#include <utility>

namespace quillarbor {

ShotDragThumbnail::ShotDragThumbnail(ShotDragThumbnailEnvironment environment, QSize bound)
    : environment_(std::move(environment)), bound_(bound)
{ }

void ShotDragThumbnail::changed() const
{
    if (environment_.changed) {
        environment_.changed();
    }
}

void ShotDragThumbnail::make(const QImage& source)
{
    image_ = {};
    changed();
    const std::uint64_t generation = ++generation_;
    if (source.isNull() || !environment_.background) {
        return;
    }
    if (source.width() <= bound_.width() && source.height() <= bound_.height()) {
        // An X server's capture leaves the fourth byte of its RGB pixels 0: drawn scaled onto a
        // see-through card, Qt blends such a picture as transparent. The conversion sets it.
        image_ = source.format() == QImage::Format_RGB32
            ? source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
            : source;
        changed();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    environment_.background(
        [this, alive, generation, source, bound = bound_, mainThread = environment_.mainThread] {
            QImage scaled = source.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            mainThread->post([this, alive, generation, scaled = std::move(scaled)] {
                if (alive.expired() || generation != generation_) {
                    return;
                }
                image_ = scaled;
                changed();
            });
        });
}

} // namespace quillarbor
