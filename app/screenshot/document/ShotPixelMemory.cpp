#include "app/screenshot/document/ShotPixelMemory_p.h"

#include "base/BatchThread.h"

#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace quillarbor::shot {

namespace {

constexpr std::size_t hugePage = std::size_t(2) << 20;
// Below this a plain allocation is cheap enough. Above it the heap hands out fresh mappings
// (or trims its top), so a preview render's dozen megabytes of buffers fault anew each time.
constexpr std::size_t pooledMinimum = std::size_t(1) << 20;
// One render holds about six buffers (content, frame, shadow mask and colour, blur output).
constexpr std::size_t idleCountLimit = 8;
constexpr std::size_t idleBytesLimit = std::size_t(192) << 20;
// How long an idle block keeps its pages before the kernel may take them back. Handing them
// back at once cost more than the render itself on a busy machine: the kernel reclaimed them
// between two edits, and each render faulted (and compacted) 60 MB of huge pages again.
constexpr std::chrono::seconds idleGrace { 5 };

using Clock = std::chrono::steady_clock;

struct Block {
    void* address = nullptr;
    std::size_t capacity = 0;
    Clock::time_point idleSince {};
    bool resident = true;
};

struct Pool {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Block*> idle;
    std::size_t idleBytes = 0;
    // Blocks dropped from the pool, for the reaper to unmap.
    std::vector<Block*> dropped;
    // Mappings the pool holds: in use, idle and not yet unmapped; of those, being unmapped.
    std::size_t mappedCount = 0;
    std::size_t unmapping = 0;
    bool reaperRunning = false;
    bool keepsIdle = true;
};

Pool& pool()
{
    // Never destroyed: images may be released by threads still running at exit.
    static Pool* instance = new Pool;
    return *instance;
}

std::size_t roundUp(std::size_t value, std::size_t step)
{
    return (value + step - 1) / step * step;
}

Block* mapBlock(std::size_t capacity)
{
    // Over-map by one huge page and trim, so the block starts on a huge-page boundary.
    const std::size_t mapped = capacity + hugePage;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return nullptr;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = roundUp(start, hugePage);
    if (aligned > start) {
        munmap(raw, aligned - start);
    }
    const std::size_t tail = mapped - (aligned - start) - capacity;
    if (tail > 0) {
        munmap(reinterpret_cast<void*>(aligned + capacity), tail);
    }
    void* address = reinterpret_cast<void*>(aligned);
    // Only a hint: without transparent huge pages this is ordinary memory.
    madvise(address, capacity, MADV_HUGEPAGE);
    Pool& p = pool();
    {
        std::lock_guard lock(p.mutex);
        ++p.mappedCount;
    }
    return new Block { address, capacity };
}

void unmapBlock(Block* block)
{
    munmap(block->address, block->capacity);
    delete block;
}

// Unmaps the blocks dropped from the pool and marks blocks idle past the grace period as free
// to reclaim. Runs on its own thread, started with the first released block; it never ends,
// as the pool.
void reapIdleBlocks(Pool& p)
{
    // Woken by nearly every image the main thread drops: it must not take the main thread's core.
    base::runAsBatchWork();
    std::unique_lock lock(p.mutex);
    for (;;) {
        if (!p.dropped.empty()) {
            // Unmapping a frame's worth of pages takes a millisecond or more: outside the lock,
            // so no render waits for it to take or return a block.
            std::vector<Block*> dropped = std::exchange(p.dropped, {});
            p.unmapping = dropped.size();
            lock.unlock();
            for (Block* old : dropped) {
                unmapBlock(old);
            }
            lock.lock();
            p.mappedCount -= dropped.size();
            p.unmapping = 0;
            p.changed.notify_all();
            continue;
        }
        std::optional<Clock::time_point> next;
        const Clock::time_point now = Clock::now();
        for (Block* block : p.idle) {
            if (!block->resident) {
                continue;
            }
            if (now - block->idleSince >= idleGrace) {
                // Kept mapped for reuse, but the kernel may take the pages back under memory
                // pressure: idle frames do not pin memory the rest of the desktop needs.
                madvise(block->address, block->capacity, MADV_FREE);
                block->resident = false;
            } else if (!next || block->idleSince + idleGrace < *next) {
                next = block->idleSince + idleGrace;
            }
        }
        if (next) {
            p.changed.wait_until(lock, *next);
        } else {
            p.changed.wait(lock);
        }
    }
}

Block* takeBlock(std::size_t size)
{
    const std::size_t capacity = roundUp(size, hugePage);
    Pool& p = pool();
    {
        std::lock_guard lock(p.mutex);
        // The smallest idle block that fits, unless it would waste more than half of itself.
        auto best = p.idle.end();
        for (auto it = p.idle.begin(); it != p.idle.end(); ++it) {
            if ((*it)->capacity >= capacity && (*it)->capacity / 2 <= capacity
                && (best == p.idle.end() || (*it)->capacity < (*best)->capacity)) {
                best = it;
            }
        }
        if (best != p.idle.end()) {
            Block* block = *best;
            p.idle.erase(best);
            p.idleBytes -= block->capacity;
            block->resident = true;
            return block;
        }
    }
    return mapBlock(capacity);
}

void releaseBlock(void* info)
{
    auto* block = static_cast<Block*>(info);
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    if (!p.reaperRunning) {
        p.reaperRunning = true;
        std::thread([&p] { reapIdleBlocks(p); }).detach();
    }
    // Unmapping is the reaper's: the last copy of an image is often dropped on the main thread
    // (the canvas replacing its picture).
    if (block->capacity > idleBytesLimit || !p.keepsIdle) {
        p.dropped.push_back(block);
    } else {
        block->idleSince = Clock::now();
        // The newest block is the likeliest to fit the next render; the oldest make room.
        p.idle.insert(p.idle.begin(), block);
        p.idleBytes += block->capacity;
        while (p.idle.size() > idleCountLimit || p.idleBytes > idleBytesLimit) {
            p.dropped.push_back(p.idle.back());
            p.idleBytes -= p.idle.back()->capacity;
            p.idle.pop_back();
        }
    }
    p.changed.notify_all();
}

} // namespace

QImage allocateImage(int width, int height, QImage::Format format)
{
    if (width <= 0 || height <= 0) {
        return {};
    }
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows padded to 32 bits, as QImage lays them out itself.
    const std::size_t bytesPerLine
        = (static_cast<std::size_t>(width) * static_cast<std::size_t>(depth) + 31) / 32 * 4;
    const std::size_t size = bytesPerLine * static_cast<std::size_t>(height);
    if (size < pooledMinimum || bytesPerLine > static_cast<std::size_t>(INT32_MAX)) {
        return QImage(width, height, format);
    }
    Block* block = takeBlock(size);
    if (block == nullptr) {
        return {};
    }
    QImage image(static_cast<uchar*>(block->address), width, height, static_cast<qsizetype>(bytesPerLine),
        format, releaseBlock, block);
    if (image.isNull()) {
        releaseBlock(block);
    }
    return image;
}

void setKeepsIdlePixelMemory(bool keeps)
{
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    p.keepsIdle = keeps;
}

std::size_t idlePixelMemory()
{
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    return p.idleBytes;
}

void releaseIdlePixelMemory()
{
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    if (p.idle.empty()) {
        return;
    }
    // Idle blocks only ever come from a release, which has started the reaper.
    p.dropped.insert(p.dropped.end(), p.idle.begin(), p.idle.end());
    p.idle.clear();
    p.idleBytes = 0;
    p.changed.notify_all();
}

std::size_t pooledPixelMappings(std::chrono::milliseconds settle)
{
    Pool& p = pool();
    std::unique_lock lock(p.mutex);
    p.changed.wait_for(lock, settle, [&p] { return p.dropped.empty() && p.unmapping == 0; });
    return p.mappedCount;
}

} // namespace quillarbor::shot
