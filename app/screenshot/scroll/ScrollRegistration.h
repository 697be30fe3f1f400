#pragma once

#include "app/screenshot/scroll/ScrollImageMatcher.h"
#include "app/screenshot/scroll/ScrollImageStrip.h"

#include <QImage>
#include <QRect>
#include <QRectF>

#include <cstdint>
#include <optional>
#include <utility>

// How a settled frame joins the kept sections: where it matches the last registered frame,
// where the seam between them lies, and the limits of the result. Pure functions of value
// copies, so the session runs the matching on its workers and applies the answer on the main
// thread.
namespace quillarbor::ScrollRegistration {

// The offsets tried after an expected offset `e` missed its ±2 window: from 2 up to a limit
// that grows with |e|, signed like e, never beyond 0.4 of the frame length `s`.
ScrollImageMatcher::OffsetRange wideRange(int expected, int frameLength);

// The offset between the last registered frame and a new one, in full-frame coordinates and
// always with the region it was found in. With `crossRange` only the scrolling content is
// compared; with `region` the band of the last placement is tried first; with `expected`
// (after an automatic step) offsets near it first.
std::optional<ScrollImageMatcher::Match> matchFrame(const QImage& previous, const QImage& frame,
    std::optional<ScrollCrossRange> crossRange, bool horizontal, std::optional<QRect> region,
    std::optional<int> expected);

struct ContentSpans {
    // The columns (rows, sideways) of the scrolling content, widened to its border lines.
    std::optional<ScrollCrossRange> content;
    // Where the pointer should rest to scroll that content.
    std::optional<ScrollCrossRange> pointerBand;
};
ContentSpans contentSpans(const QImage& previous, const QImage& frame, bool horizontal, int offset);

// The seam between the edge strip (the last for a forward offset, the first for a backward
// one) and the new frame: the middle of their overlap inside `band`, at least one position
// into the edge strip.
struct SeamCut {
    QRectF edge; // the edge strip's new source rectangle
    QRectF placed; // the new frame's source rectangle
};
// Absent when the seam would leave either strip empty. `frameSize` is the frame's pixel size;
// `band` the match's region.
std::optional<SeamCut> seamCut(
    const QRectF& edge, int offset, const QRect& band, const QSize& frameSize, bool horizontal);

// Whether placing a section that adds |offset| positions would pass the result's limits:
// 99,999,999 pixels, or a 501st section.
bool exceedsLimits(std::int64_t length, int offset, int crossSize, int frameCount);

} // namespace quillarbor::ScrollRegistration
