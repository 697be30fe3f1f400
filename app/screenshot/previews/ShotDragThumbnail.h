#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>

namespace quillarbor {

namespace platform {
class MainThread;
}

// Where the thumbnail is made, and whom it tells.
struct ShotDragThumbnailEnvironment {
    platform::MainThread* mainThread = nullptr;
    // Runs a job off the main thread; absent, no thumbnail is made.
    std::function<void(std::function<void()>)> background;
    // The thumbnail changed, also to none.
    std::function<void()> changed;
};

// A capture's picture within a bound, for the drag image and the tile to draw without scaling
// a 5K capture on the main thread: scaled off the main thread, the newest capture winning. Main
// thread.
class ShotDragThumbnail {
public:
    ShotDragThumbnail(ShotDragThumbnailEnvironment environment, QSize bound);
    ShotDragThumbnail(const ShotDragThumbnail&) = delete;
    ShotDragThumbnail& operator=(const ShotDragThumbnail&) = delete;

    // None until the copy of the latest capture is made.
    const QImage& image() const { return image_; }
    // `source` replaces the capture: the old picture goes at once.
    void make(const QImage& source);

private:
    void changed() const;

    ShotDragThumbnailEnvironment environment_;
    QSize bound_;
    QImage image_;
    std::uint64_t generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
