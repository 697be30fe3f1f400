#pragma once

#include "base/Scheduler.h"
#include "platform/MainThread.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace quillarbor {

// Copies of the editor's full-size bitmaps at the size the canvas draws them, made on a
// worker, so a paint never scales a 5K bitmap. A paint asks for each bitmap at its device
// pixel size; until the copy is ready it gets the source, which it draws without smoothing.
class ShotScaledBitmaps {
public:
    // Runs a job off the main thread.
    using Background = std::function<void(std::function<void()>)>;

    // With a `scheduler`, a copy for a size that a nearby copy stands in for waits until the
    // size has rested for `settleDelay`: a drag that moves the size on every step would
    // otherwise keep a core scaling the full bitmap for sizes it has already left.
    ShotScaledBitmaps(Background background, platform::MainThread& mainThread, std::function<void()> ready,
        base::Scheduler* scheduler = nullptr);
    static constexpr base::Scheduler::Duration settleDelay { 120 };
    ~ShotScaledBitmaps();
    ShotScaledBitmaps(const ShotScaledBitmaps&) = delete;
    ShotScaledBitmaps& operator=(const ShotScaledBitmaps&) = delete;

    // The scaled copy of `source` at `pixelSize` when it is ready; until then the copy made
    // for an earlier size near this one, which the caller draws scaled, or else the source
    // itself; the source also when it is drawn at its own size or larger. One copy per bitmap
    // is made at a time, for the size wanted last. The copy carries `devicePixelRatio`, set
    // once on the kept copy: setting it on a shared one would copy every pixel on every paint.
    QImage drawable(const QImage& source, QSize pixelSize, double devicePixelRatio = 1);
    // A copy of `source` made elsewhere, which stands in as a copy made here would, until one
    // of the size wanted is made; nothing where a copy of `source` is kept already.
    void offer(const QImage& source, const QImage& copy);
    // Forgets the copies of bitmaps that the last paint did not draw and that nobody else holds
    // any more; a late copy of one is dropped.
    void endPaint();
    // Forgets every copy and the bitmaps they were made of; copies under way are dropped when
    // they come back. For a canvas no longer shown, whose next paint may be far off.
    void clear();
    // Copies asked for and not yet back.
    int pending() const { return pending_; }
    // Bitmaps whose copies are kept or under way.
    int count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        QImage source;
        QSize size;
        QImage scaled;
        std::uint64_t generation = 0;
        bool waiting = false;
        bool drawn = true;
        base::Scheduler::Token settle = 0;
    };
    void start(std::int64_t key, Entry& entry);
    // Starts the copy for the wanted size now, or once that size has rested while a nearby
    // copy stands in.
    void want(std::int64_t key, Entry& entry);
    void accept(std::int64_t key, std::uint64_t generation, const QImage& scaled);
    static bool standsIn(QSize copy, QSize wanted);

    Background background_;
    platform::MainThread& mainThread_;
    std::function<void()> ready_;
    base::Scheduler* scheduler_ = nullptr;
    std::unordered_map<std::int64_t, Entry> entries_;
    std::uint64_t lastGeneration_ = 0;
    int pending_ = 0;
    // Lets a late result see that the cache is gone.
    std::shared_ptr<ShotScaledBitmaps*> self_;
};

} // namespace quillarbor
