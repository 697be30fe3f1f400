#pragma once

#include "app/screenshot/scroll/ScrollImageStrip.h"

#include <QImage>
#include <QRectF>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

namespace quillarbor {

// The sections a scrolling capture kept, in order along the scroll axis, with what undo and
// the seam slider need: the last few arrangements and the frames they followed, and the last
// placed strip as it was cut before any seam adjustment. The session writes the files; this
// only arranges the strips that name them. Main thread.
class ScrollStripStack final {
public:
    // Undo reaches back this many sections.
    static constexpr std::size_t historyDepth = 4;

    explicit ScrollStripStack(bool horizontal) : horizontal_(horizontal) { }

    const std::vector<ScrollImageStrip>& strips() const { return strips_; }
    bool empty() const { return strips_.empty(); }
    // The frame the last section came from: what the next frame is matched against. Null
    // before the first section.
    const QImage& lastFrame() const { return lastFrame_; }
    // Which way sections were added: 1 after the end, -1 before the start, 0 not yet.
    int direction() const { return direction_; }
    // The length of the result along the scroll axis, in frame pixels.
    std::int64_t length() const;
    // The pixels the strips hold in memory for finishing.
    qsizetype keptBytes() const;

    // The first section: the whole of `frame`.
    void begin(ScrollImageStrip strip, QImage frame);
    // Sections go one way only: false for a move against the direction taken; the first move
    // fixes the direction, before its strip is written.
    bool takeDirection(int offset);
    // The strip a section that moved by `offset` is cut against: the last, or the first when
    // moving backwards.
    const ScrollImageStrip& edge(int offset) const { return offset > 0 ? strips_.back() : strips_.front(); }
    // Adds `placed` after the end (offset > 0) or before the start, the edge strip narrowed to
    // `edgeRect`; `frame` becomes the last frame.
    void place(ScrollImageStrip placed, int offset, const QRectF& edgeRect, QImage frame);
    // Takes the last section back; false when there is nothing to take back.
    bool undo();
    // Moves the last seam by `adjustment` pixels from where registration put it, within the
    // placed strip's image and never to nothing; false when there is no seam to move.
    bool adjustSeam(int adjustment);
    // Forgets everything and returns the strips' files, for removal.
    std::vector<std::filesystem::path> clear();

private:
    const bool horizontal_;
    std::vector<ScrollImageStrip> strips_;
    QImage lastFrame_;
    std::deque<std::vector<ScrollImageStrip>> stripHistory_;
    std::deque<QImage> frameHistory_;
    std::optional<ScrollImageStrip> unadjusted_;
    int direction_ = 0;
};

} // namespace quillarbor
