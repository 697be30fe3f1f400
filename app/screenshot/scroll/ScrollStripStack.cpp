#include "app/screenshot/scroll/ScrollStripStack.h"

#include <algorithm>
#include <utility>

namespace quillarbor {

std::int64_t ScrollStripStack::length() const
{
    std::int64_t sum = 0;
    for (const ScrollImageStrip& strip : strips_) {
        sum += static_cast<std::int64_t>(horizontal_ ? strip.sourceRect.width() : strip.sourceRect.height());
    }
    return sum;
}

qsizetype ScrollStripStack::keptBytes() const
{
    qsizetype bytes = 0;
    for (const ScrollImageStrip& strip : strips_) {
        bytes += strip.kept.sizeInBytes();
    }
    return bytes;
}

void ScrollStripStack::begin(ScrollImageStrip strip, QImage frame)
{
    lastFrame_ = std::move(frame);
    strips_ = { std::move(strip) };
}

bool ScrollStripStack::takeDirection(int offset)
{
    const int sign = offset > 0 ? 1 : -1;
    if (direction_ != 0 && direction_ != sign) {
        return false;
    }
    direction_ = sign;
    return true;
}

void ScrollStripStack::place(ScrollImageStrip placed, int offset, const QRectF& edgeRect, QImage frame)
{
    if (stripHistory_.size() >= historyDepth) {
        stripHistory_.pop_front();
    }
    stripHistory_.push_back(strips_);
    if (offset > 0) {
        strips_.back().sourceRect = edgeRect;
        strips_.push_back(placed);
    } else {
        strips_.front().sourceRect = edgeRect;
        strips_.insert(strips_.begin(), placed);
    }
    frameHistory_.push_back(std::exchange(lastFrame_, std::move(frame)));
    if (frameHistory_.size() > historyDepth) {
        frameHistory_.pop_front();
    }
    unadjusted_ = std::move(placed);
}

bool ScrollStripStack::undo()
{
    if (strips_.size() < 2 || frameHistory_.empty()) {
        return false;
    }
    QImage frame = std::move(frameHistory_.back());
    frameHistory_.pop_back();
    if (stripHistory_.empty()) {
        return false;
    }
    strips_ = std::move(stripHistory_.back());
    stripHistory_.pop_back();
    if (strips_.size() == 1) {
        direction_ = 0;
    }
    if (strips_.size() < 2) {
        unadjusted_.reset();
    } else {
        unadjusted_ = direction_ < 1 ? strips_.front() : strips_.back();
    }
    lastFrame_ = std::move(frame);
    return true;
}

bool ScrollStripStack::adjustSeam(int adjustment)
{
    if (!unadjusted_ || strips_.size() < 2) {
        return false;
    }
    const ScrollImageStrip& u = *unadjusted_;
    const QRectF r = u.sourceRect;
    int lo = static_cast<int>(horizontal_ ? r.left() : r.top());
    int hi = static_cast<int>(horizontal_ ? r.left() + r.width() : r.top() + r.height());
    const int full = static_cast<int>(horizontal_ ? u.sourceWidth : u.sourceHeight);
    if (direction_ > 0) {
        lo = std::min(std::max(lo - adjustment, 0), hi - 1);
    } else if (direction_ < 0) {
        hi = std::min(std::max(hi + adjustment, lo + 1), full);
    }
    ScrollImageStrip adjusted = u;
    adjusted.sourceRect = horizontal_ ? QRectF(lo, 0, hi - lo, double(u.sourceHeight))
                                      : QRectF(0, lo, double(u.sourceWidth), hi - lo);
    (direction_ < 1 ? strips_.front() : strips_.back()) = adjusted;
    return true;
}

std::vector<std::filesystem::path> ScrollStripStack::clear()
{
    std::vector<std::filesystem::path> files;
    files.reserve(strips_.size());
    for (const ScrollImageStrip& strip : strips_) {
        files.push_back(strip.url);
    }
    strips_.clear();
    lastFrame_ = QImage();
    stripHistory_.clear();
    frameHistory_.clear();
    unadjusted_.reset();
    direction_ = 0;
    return files;
}

} // namespace quillarbor
