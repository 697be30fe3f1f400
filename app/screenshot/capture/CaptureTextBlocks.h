#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quillarbor::platform {
class MainThread;
}

namespace quillarbor {

class TextRectangleDetector;

// The text of the frozen screens, for the text mode: the lines and blocks a detector finds
// in the snapshots (off the main thread), and the block under the pointer, which a click
// takes as the selection. Bottom-up global points.
//
// Main thread; the detector and the main thread's queue must outlive it.
class CaptureTextBlocks {
public:
    CaptureTextBlocks(TextRectangleDetector& detector, platform::MainThread& mainThread);
    // Waits for the detections still running.
    ~CaptureTextBlocks();
    CaptureTextBlocks(const CaptureTextBlocks&) = delete;
    CaptureTextBlocks& operator=(const CaptureTextBlocks&) = delete;

    const std::vector<QRectF>& lines() const { return lines_; }
    const std::vector<QRectF>& blocks() const { return blocks_; }
    const std::optional<QRectF>& hovered() const { return hovered_; }
    bool started() const { return started_; }

    // Detects the text of each (frame, snapshot) once per session. Back on the main thread,
    // while `wanted` still says yes, takes the result and calls `laidOut`.
    void detect(std::vector<std::pair<QRectF, QImage>> snapshots, std::function<bool()> wanted,
        std::function<void()> laidOut);
    // The block under `point`, none while a selection is drawn; true when that changed.
    bool hover(const QPointF& point, bool selectionEmpty);
    void clearHover() { hovered_.reset(); }
    void clear();
    // No detection reports any more; waits for those still running, as they use the detector
    // and the main thread's queue, which the owner may take away right after.
    void stop();

private:
    struct Detections;

    TextRectangleDetector& detector_;
    platform::MainThread& mainThread_;
    std::vector<QRectF> lines_;
    std::vector<QRectF> blocks_;
    std::optional<QRectF> hovered_;
    bool started_ = false;
    // Set while the object lives; work posted from other threads checks it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<Detections> detections_;
};

} // namespace quillarbor
