#pragma once

#include <QImage>
#include <QRect>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// Frame registration for scrolling capture: stateless comparisons of two frames of the same
// region, the earlier A and the later B. Answers depend on the arguments alone and every
// function may run on any thread; frames are read, never changed. Failures show only as an
// absent result, false or an infinite error. `match` and `isUnchanged` keep the gray reductions
// of the last few frames by their cacheKey, which any write through QImage renews, so each frame
// of a capture is reduced once; an image over memory written behind its back would be missed.
//
// Axis convention: `horizontal` false means the region scrolls vertically (the scroll axis is
// the image's y axis). A "row" is a position along the scroll axis and a "column" one across
// it, whatever the orientation. An offset o means row r of B shows what row r + o of A shows;
// scrolling forward gives a positive offset.
//
// Gray samples are BT.601 luma of the stored (premultiplied) pixels, and every reduction is an
// exact area average in integer arithmetic, so results are the same on every machine.
namespace quillarbor::ScrollImageMatcher {

struct Match {
    int offset = 0;
    // Mean absolute gray difference per compared sample (or the half-row model's residual);
    // smaller is better, infinite when not measurable.
    double error = 0;
    // The crop of the frames, in frame pixels, in which the offset was found; absent for the
    // whole frames.
    std::optional<QRect> region;

    friend bool operator==(const Match&, const Match&) = default;
};

// Gray samples with the scroll axis at full resolution and the cross axis reduced to at most
// 256 samples. The bytes are the reduced image line after line, so P(r, j) is
// pixels[r × width + j] for vertical scrolling and pixels[j × length + r] for horizontal.
struct Profile {
    std::vector<std::uint8_t> pixels;
    int length = 0; // L: rows along the scroll axis
    int width = 0; // W: columns across it
    bool horizontal = false;

    int at(int row, int column) const
    {
        return horizontal ? pixels[static_cast<std::size_t>(column) * length + row]
                          : pixels[static_cast<std::size_t>(row) * width + column];
    }
};

// A closed range of offsets lower … upper.
struct OffsetRange {
    int lower = 0;
    int upper = 0;
};

// A half-open range [start, end) of pixel positions.
struct Span {
    int start = 0;
    int end = 0;

    friend bool operator==(const Span&, const Span&) = default;
};

inline constexpr std::size_t thumbnailBytes = 64 * 64;
using Thumbnail = std::array<std::uint8_t, thumbnailBytes>;

// 64 × 64 gray, the image squeezed to fill it. Absent for a null image.
std::optional<Thumbnail> thumbnail(const QImage& image);

// True when the frames have the same pixel size and their thumbnails differ by less than
// `limit` gray levels in all. 4096 means "nothing moved", 64 "the same frame".
bool isUnchanged(const QImage& a, const QImage& b, int limit);

// Absent for a null image.
std::optional<Profile> profile(const QImage& image, bool horizontal);

// |a − b| of the pair the alignment mode reads (0 to 8; any other value reads as 0). Modes 1,
// 2, 5, 6 read one frame half a row away, 3, 4, 7, 8 a whole row away; the rows they read must
// exist, as they do in every trimmed overlap.
int difference(const Profile& a, const Profile& b, int rowA, int rowB, int column, int mode);

// The cheapest alignment mode of every cell (16 overlap rows by an eighth of the columns) over
// the moving textured samples of the trimmed overlap for `offset`; lower modes win ties, so a
// cell without samples gets 0. Empty for a profile of length 0.
std::vector<int> alignmentModes(const Profile& a, const Profile& b, int offset);

// The neighbourhoods of A(rowA, j) and B(rowB, j) compared with a gain, so that a change of
// contrast that keeps the local structure still matches: (mean, max) residual, or
// (|a0 − b0|, 255) when the centres differ even after the gain.
std::pair<int, int> localResidual(const Profile& a, const Profile& b, int rowA, int rowB, int column);

std::vector<double> residuals(std::span<const double> a, std::span<const double> b, double gain);

// Mean difference of the textured samples at `offset`, `margin` rows left out at both ends;
// infinite with fewer than 32 samples.
double fineError(const Profile& a, const Profile& b, int offset, int margin);

// Fits one frame as the other moved by a fraction of a row and moves the offset by one when
// that fraction is at least a half. Infinite error when no fit had enough samples.
Match subPixelRefine(const Profile& a, const Profile& b, int offset, int margin);

// The offset between the frames, or absent when there is too little texture, the answer is
// ambiguous or it is −1, 0 or +1.
std::optional<Match> searchOffset(
    const QImage& a, const QImage& b, bool horizontal, std::optional<OffsetRange> range);

// Whether shifting by `offset` explains the moving content in at least two of three parts of
// the overlap, and clearly better than no shift.
bool verify(const QImage& a, const QImage& b, bool horizontal, int offset);

// Whether the frames shifted by `offset` agree everywhere but, at a non-zero offset, one small
// area of one column strip. At offset 0: the content did not move.
bool agrees(const QImage& a, const QImage& b, bool horizontal, int offset);

// Matches grouped by offsets less than 3 apart, the largest group first.
std::vector<std::vector<Match>> groupByOffset(const std::vector<Match>& matches);

// The registration of two frames: the whole frames, then the moving region, a middle crop, a
// vote of twelve bands and, with `allowSplit`, five slices; absent when none gives a sure
// answer or the frames did not change.
std::optional<Match> match(
    const QImage& a, const QImage& b, bool horizontal, bool allowSplit, std::optional<OffsetRange> range);

// match() of the same crop `area` of both frames, read in place, with the answer it gives on
// copies of the crops (regions in the crops' coordinates); absent when `area` is not inside both.
std::optional<Match> match(const QImage& a, const QImage& b, const QRect& area, bool horizontal,
    bool allowSplit, std::optional<OffsetRange> range);

// Lets go of the reductions kept of the frames compared last, when a capture ends.
void forgetFrames();

// The span of positions across the scroll axis (x when `horizontal` is false) in which the
// picture changes between the frames, so fixed headers, footers and sidebars stay outside.
// `bordered` widens it to the nearest straight border lines; otherwise `extendPlainEdges`
// widens a side to the frame edge where the outside is plain. With `expectedOffset`, only
// changes consistent with that scroll count.
std::optional<Span> movingSpan(const QImage& a, const QImage& b, bool horizontal, bool bordered,
    bool extendPlainEdges, std::optional<int> expectedOffset);

} // namespace quillarbor::ScrollImageMatcher
