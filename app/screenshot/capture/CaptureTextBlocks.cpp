#include "app/screenshot/capture/CaptureTextBlocks.h"

#include "app/screenshot/capture/CapturePresenter.h"
#include "app/screenshot/capture/SelectionGeometry.h"
#include "platform/MainThread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace quillarbor {

struct CaptureTextBlocks::Detections {
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;
};

CaptureTextBlocks::CaptureTextBlocks(TextRectangleDetector& detector, platform::MainThread& mainThread)
    : detector_(detector), mainThread_(mainThread)
{ }

CaptureTextBlocks::~CaptureTextBlocks()
{
    stop();
}

void CaptureTextBlocks::stop()
{
    *alive_ = false;
    if (detections_) {
        std::unique_lock lock(detections_->mutex);
        detections_->finished.wait(lock, [&] { return detections_->running == 0; });
    }
}

void CaptureTextBlocks::clear()
{
    started_ = false;
    lines_.clear();
    blocks_.clear();
    hovered_.reset();
}

void CaptureTextBlocks::detect(std::vector<std::pair<QRectF, QImage>> snapshots, std::function<bool()> wanted,
    std::function<void()> laidOut)
{
    started_ = true;
    TextRectangleDetector* detector = &detector_;
    platform::MainThread* mainThread = &mainThread_;
    std::weak_ptr<bool> alive = alive_;
    if (!detections_) {
        detections_ = std::make_shared<Detections>();
    }
    {
        std::lock_guard lock(detections_->mutex);
        ++detections_->running;
    }
    std::thread([this, pairs = std::move(snapshots), detector, mainThread, alive, wanted = std::move(wanted),
                    laidOut = std::move(laidOut), detections = detections_] {
        std::vector<std::vector<QRectF>> boxes;
        for (const auto& [frame, image] : pairs) {
            std::vector<QRectF> found;
            for (const QRectF& unit : detector->detectTextRectangles(image)) {
                found.emplace_back(frame.x() + unit.x() * frame.width(),
                    frame.y() + unit.y() * frame.height(), unit.width() * frame.width(),
                    unit.height() * frame.height());
            }
            boxes.push_back(std::move(found));
        }
        mainThread->post([this, boxes = std::move(boxes), detector, alive, wanted, laidOut] {
            auto living = alive.lock();
            if (!living || !*living || !wanted()) {
                return;
            }
            lines_.clear();
            blocks_.clear();
            for (const std::vector<QRectF>& screenBoxes : boxes) {
                std::vector<QRectF> widened;
                for (const QRectF& box : screenBoxes) {
                    lines_.push_back(box.adjusted(-0.3 * box.height(), 0, 0.3 * box.height(), 0));
                    widened.push_back(box.adjusted(-box.height(), 0, box.height(), 0));
                }
                for (const QRectF& block : detector->groupTextRectangles(widened)) {
                    blocks_.push_back(block.adjusted(0, -4, 0, 4));
                }
            }
            laidOut();
        });
        std::lock_guard lock(detections->mutex);
        --detections->running;
        detections->finished.notify_all();
    }).detach();
}

bool CaptureTextBlocks::hover(const QPointF& point, bool selectionEmpty)
{
    std::optional<QRectF> next;
    if (selectionEmpty) {
        if (auto index = hoveredTextBlockIndex(blocks_, point)) {
            next = blocks_[*index];
        }
    }
    if (next == hovered_) {
        return false;
    }
    hovered_ = next;
    return true;
}

} // namespace quillarbor
