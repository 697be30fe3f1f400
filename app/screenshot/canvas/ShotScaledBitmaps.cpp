#include "app/screenshot/canvas/ShotScaledBitmaps.h"

#include <utility>

namespace quillarbor {

ShotScaledBitmaps::ShotScaledBitmaps(
    Background background, platform::MainThread& mainThread, std::function<void()> ready)
    : background_(std::move(background)), mainThread_(mainThread), ready_(std::move(ready)),
      self_(std::make_shared<ShotScaledBitmaps*>(this))
{ }

ShotScaledBitmaps::~ShotScaledBitmaps()
{
    *self_ = nullptr;
}

QImage ShotScaledBitmaps::drawable(const QImage& source, QSize pixelSize)
{
    if (source.isNull() || pixelSize.isEmpty() || !background_
        || (pixelSize.width() >= source.width() && pixelSize.height() >= source.height())) {
        return source;
    }
    Entry& entry = entries_[source.cacheKey()];
    entry.drawn = true;
    if (entry.size == pixelSize && !entry.scaled.isNull()) {
        return entry.scaled;
    }
    if (entry.size != pixelSize || !entry.waiting) {
        // A new size replaces the copy under way; its result will be dropped.
        if (entry.waiting) {
            --pending_;
        }
        entry.source = source;
        entry.size = pixelSize;
        entry.scaled = QImage();
        entry.generation = ++lastGeneration_;
        entry.waiting = true;
        ++pending_;
        background_([self = self_, &mainThread = mainThread_, key = source.cacheKey(),
                        generation = entry.generation, source, pixelSize] {
            QImage scaled = source.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            mainThread.post([self, key, generation, scaled = std::move(scaled)] {
                if (ShotScaledBitmaps* cache = *self) {
                    cache->accept(key, generation, scaled);
                }
            });
        });
    }
    return source;
}

void ShotScaledBitmaps::accept(std::int64_t key, std::uint64_t generation, const QImage& scaled)
{
    auto found = entries_.find(key);
    if (found == entries_.end() || found->second.generation != generation) {
        return;
    }
    found->second.scaled = scaled;
    found->second.waiting = false;
    --pending_;
    if (ready_) {
        ready_();
    }
}

void ShotScaledBitmaps::endPaint()
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.drawn) {
            pending_ -= it->second.waiting ? 1 : 0;
            it = entries_.erase(it);
            continue;
        }
        it->second.drawn = false;
        ++it;
    }
}

} // namespace quillarbor
