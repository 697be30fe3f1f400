#include "app/screenshot/canvas/ShotScaledBitmaps.h"

#include "app/screenshot/editor/EditorRenderer.h"

#include <utility>

namespace quillarbor {

ShotScaledBitmaps::ShotScaledBitmaps(Background background, platform::MainThread& mainThread,
    std::function<void()> ready, base::Scheduler* scheduler)
    : background_(std::move(background)), mainThread_(mainThread), ready_(std::move(ready)),
      scheduler_(scheduler), self_(std::make_shared<ShotScaledBitmaps*>(this))
{ }

ShotScaledBitmaps::~ShotScaledBitmaps()
{
    *self_ = nullptr;
    if (scheduler_) {
        for (auto& [key, entry] : entries_) {
            scheduler_->cancel(entry.settle);
        }
    }
}

void ShotScaledBitmaps::want(std::int64_t key, Entry& entry)
{
    if (entry.waiting) {
        return;
    }
    if (!scheduler_ || !standsIn(entry.scaled.size(), entry.size)) {
        if (scheduler_) {
            scheduler_->cancel(std::exchange(entry.settle, 0));
        }
        start(key, entry);
        return;
    }
    scheduler_->cancel(entry.settle);
    entry.settle = scheduler_->schedule(settleDelay, [self = self_, key] {
        ShotScaledBitmaps* cache = *self;
        if (!cache) {
            return;
        }
        auto found = cache->entries_.find(key);
        if (found == cache->entries_.end()) {
            return;
        }
        Entry& entry = found->second;
        entry.settle = 0;
        if (!entry.waiting && entry.scaled.size() != entry.size) {
            cache->start(key, entry);
        }
    });
}

QImage ShotScaledBitmaps::drawable(const QImage& source, QSize pixelSize, double devicePixelRatio)
{
    if (source.isNull() || pixelSize.isEmpty() || !background_
        || (pixelSize.width() >= source.width() && pixelSize.height() >= source.height())) {
        return source;
    }
    Entry& entry = entries_[source.cacheKey()];
    entry.drawn = true;
    entry.source = source;
    if (entry.scaled.size() == pixelSize) {
        entry.size = pixelSize;
        if (entry.scaled.devicePixelRatio() != devicePixelRatio) {
            entry.scaled.setDevicePixelRatio(devicePixelRatio);
        }
        return entry.scaled;
    }
    if (entry.size != pixelSize || (!entry.waiting && !entry.settle)) {
        entry.size = pixelSize;
        want(source.cacheKey(), entry);
    }
    // A copy made for a nearby size stands in, drawn scaled: a drag that changes the size on
    // every step (padding, zoom) would otherwise scale the full bitmap on every paint.
    if (standsIn(entry.scaled.size(), pixelSize)) {
        return entry.scaled;
    }
    return source;
}

bool ShotScaledBitmaps::standsIn(QSize copy, QSize wanted)
{
    // Smaller than two thirds of the wanted size, a copy shows too blurred even for a moment.
    return !copy.isEmpty() && copy.width() * 3 >= wanted.width() * 2
        && copy.height() * 3 >= wanted.height() * 2;
}

void ShotScaledBitmaps::start(std::int64_t key, Entry& entry)
{
    entry.generation = ++lastGeneration_;
    entry.waiting = true;
    ++pending_;
    background_([self = self_, &mainThread = mainThread_, key, generation = entry.generation,
                    source = entry.source, pixelSize = entry.size] {
        QImage scaled = scaledForPaint(source, pixelSize);
        mainThread.post([self, key, generation, scaled = std::move(scaled)] {
            if (ShotScaledBitmaps* cache = *self) {
                cache->accept(key, generation, scaled);
            }
        });
    });
}

void ShotScaledBitmaps::accept(std::int64_t key, std::uint64_t generation, const QImage& scaled)
{
    auto found = entries_.find(key);
    if (found == entries_.end() || found->second.generation != generation) {
        return;
    }
    Entry& entry = found->second;
    entry.scaled = scaled;
    entry.waiting = false;
    --pending_;
    // One copy is made at a time: when the wanted size moved on meanwhile, this one stands in
    // while the next is made for the size wanted now.
    if (entry.size != scaled.size()) {
        want(key, entry);
    }
    if (ready_) {
        ready_();
    }
}

void ShotScaledBitmaps::offer(const QImage& source, const QImage& copy)
{
    if (source.isNull() || copy.isNull()) {
        return;
    }
    Entry& entry = entries_[source.cacheKey()];
    if (entry.scaled.isNull()) {
        entry.source = source;
        entry.scaled = copy;
    }
}

void ShotScaledBitmaps::endPaint()
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A bitmap someone still holds is likely drawn again: the canvas switches between the
        // finished image and its layers as renders arrive, and a 5K layer drawn without its
        // copy took a paint of 60 ms or more, and a core to scale it again.
        if (!it->second.drawn && it->second.source.isDetached()) {
            pending_ -= it->second.waiting ? 1 : 0;
            if (scheduler_) {
                scheduler_->cancel(it->second.settle);
            }
            it = entries_.erase(it);
            continue;
        }
        it->second.drawn = false;
        ++it;
    }
}

void ShotScaledBitmaps::clear()
{
    if (scheduler_) {
        for (auto& [key, entry] : entries_) {
            scheduler_->cancel(entry.settle);
        }
    }
    entries_.clear();
    pending_ = 0;
}

} // namespace quillarbor
