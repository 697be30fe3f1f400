#pragma once

// What the frame matcher's files share: the frames one call compares, the small per-sample
// helpers its row loops inline, and the loops more than one search runs.

#include "app/screenshot/scroll/ScrollImageMatcher.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quillarbor::ScrollImageMatcher::detail {

// A frame and the part of it compared, read in place as if it were a crop of its own.
struct View {
    QImage image;
    QRect area;
};

inline View wholeView(const QImage& image)
{
    return { image, image.rect() };
}

Thumbnail thumbnailOf(const View& view);
// With `thumbnail`, that of the view too, from the same pass over its pixels.
Profile profileOf(const View& view, bool horizontal, Thumbnail* thumbnail = nullptr);
bool thumbnailsAgree(const Thumbnail& first, const Thumbnail& second, int limit);
// The profile laid out row after row, as the row loops read it.
Profile inRows(Profile p);

inline int trimOf(int overlap)
{
    return overlap <= 4 ? 1 : overlap / 5;
}

// Rows of the overlap for an offset, in A and in B.
inline int rowInA(int u, int offset)
{
    return u + std::max(offset, 0);
}
inline int rowInB(int u, int offset)
{
    return u + std::max(-offset, 0);
}

inline int cellOf(int u, int column, int width)
{
    return (u / 16) * 8 + (column * 8) / width;
}

// Along the scroll axis for `horizontal`: a crop of the frames in frame coordinates.
inline QRect axisRect(bool horizontal, int scrollStart, int scrollLength, int crossStart, int crossLength)
{
    return horizontal ? QRect(scrollStart, crossStart, scrollLength, crossLength)
                      : QRect(crossStart, scrollStart, crossLength, scrollLength);
}

inline int scrollLengthOf(const QSize& size, bool horizontal)
{
    return horizontal ? size.width() : size.height();
}
inline int crossSizeOf(const QSize& size, bool horizontal)
{
    return horizontal ? size.height() : size.width();
}

inline const Match* smallestError(const std::vector<Match>& group)
{
    const Match* best = nullptr;
    for (const Match& candidate : group) {
        if (best == nullptr || candidate.error < best->error) {
            best = &candidate;
        }
    }
    return best;
}

// What modes 1 to 4 read of one frame, where sample(d) is its sample d rows from the compared
// one: half a row up or down, a whole row up or down; any other mode reads the sample itself.
template<typename Sample> inline int shiftedSample(int mode, Sample sample)
{
    switch (mode) {
    case 1:
        return (sample(-1) + sample(0)) / 2;
    case 2:
        return (sample(1) + sample(0)) / 2;
    case 3:
        return sample(-1);
    case 4:
        return sample(1);
    default:
        return sample(0);
    }
}

// |a − b| of the pair alignment `mode` reads: modes 1 to 4 shift A, 5 to 8 shift B the same
// ways. Only the samples the mode reads are asked for.
template<typename SampleA, typename SampleB>
inline int modeDifferenceOf(int mode, SampleA sampleA, SampleB sampleB)
{
    const int first = mode >= 1 && mode <= 4 ? shiftedSample(mode, sampleA) : sampleA(0);
    const int second = mode >= 5 && mode <= 8 ? shiftedSample(mode - 4, sampleB) : sampleB(0);
    return std::abs(first - second);
}

inline const std::uint8_t* rowOf(const Profile& p, int row)
{
    return p.pixels.data() + static_cast<std::size_t>(row) * p.width;
}

// The columns of each of the eight cell columns: j belongs to cell column c when
// (j × 8) / width is c.
inline std::array<int, 9> cellColumns(int width)
{
    std::array<int, 9> bounds {};
    for (int c = 0; c <= 8; ++c) {
        bounds[static_cast<std::size_t>(c)] = (c * width + 7) / 8;
    }
    return bounds;
}

// The rows a sample at overlap row u reads: A and B at their own rows and one row either side,
// and each frame at the other's row (the in-place comparison).
struct OverlapRows {
    const std::uint8_t* a;
    const std::uint8_t* aUp;
    const std::uint8_t* aDown;
    const std::uint8_t* b;
    const std::uint8_t* bUp;
    const std::uint8_t* bDown;
    const std::uint8_t* bAtA;
    const std::uint8_t* aAtB;
};

// For rows 1 … length − 2 of both frames, which every trimmed overlap keeps to.
inline OverlapRows overlapRows(const Profile& a, const Profile& b, int rowA, int rowB)
{
    return { rowOf(a, rowA), rowOf(a, rowA - 1), rowOf(a, rowA + 1), rowOf(b, rowB), rowOf(b, rowB - 1),
        rowOf(b, rowB + 1), rowOf(b, rowA), rowOf(a, rowB) };
}

inline int absDiff(int x, int y)
{
    return x > y ? x - y : y - x;
}

// Whether column j of the rows is a textured sample that changed in place in both frames' rows:
// one that moved.
inline bool movingTextured(const OverlapRows& r, int j)
{
    const int a0 = r.a[j];
    const int b0 = r.b[j];
    return absDiff(a0, r.bAtA[j]) >= 7 && absDiff(r.aAtB[j], b0) >= 7
        && std::max(absDiff(a0, r.aUp[j]), absDiff(b0, r.bUp[j])) >= 8;
}

inline bool textured(const OverlapRows& r, int j)
{
    return std::max(absDiff(r.a[j], r.aUp[j]), absDiff(r.b[j], r.bUp[j])) >= 8;
}

// difference() on rows at hand.
inline int modeDifference(const OverlapRows& r, int j, int mode)
{
    return modeDifferenceOf(
        mode, [&](int d) -> int { return d < 0 ? r.aUp[j]
                                      : d > 0  ? r.aDown[j]
                                               : r.a[j]; },
        [&](int d) -> int { return d < 0 ? r.bUp[j]
                                : d > 0  ? r.bDown[j]
                                         : r.b[j]; });
}

// The row loops on row-major profiles.
std::vector<int> alignmentModesOnRows(const Profile& a, const Profile& b, int offset);
std::pair<int, int> localResidualOnRows(const Profile& a, const Profile& b, int rowA, int rowB, int column);
double fineErrorOnRows(const Profile& a, const Profile& b, int offset, int margin);

// Two profiles of the same size, shared with the reductions they were made in.
struct ProfilePair {
    std::shared_ptr<const Profile> first;
    std::shared_ptr<const Profile> second;
};

// A view's thumbnail and its profile along one axis, laid out row after row.
struct Reduced {
    std::shared_ptr<const Thumbnail> thumbnail;
    std::shared_ptr<const Profile> rows;
};

// Two frames and their profiles along each axis, each made once for all the comparisons of
// one call and laid out row after row whatever the axis (the loops read whole rows). Frames
// cut along the scroll axis only are known by their profiles alone, as those rows of the
// whole frames' profiles are exactly the crops' profiles. Only the frames a caller passed are
// remembered across calls, never the crops made here.
class Frames {
public:
    Frames(QImage a, QImage b) : Frames(wholeView(a), wholeView(b), false) { }
    Frames(View a, View b, bool remember) : views_ { std::move(a), std::move(b) }, remember_(remember) { }

    QSize size() const { return views_[0].area.size(); }
    bool sameSize() const { return views_[0].area.size() == views_[1].area.size(); }

    // `rect` of the compared parts, as images of their own.
    std::pair<QImage, QImage> crops(const QRect& rect) const
    {
        return { views_[0].image.copy(rect.translated(views_[0].area.topLeft())),
            views_[1].image.copy(rect.translated(views_[1].area.topLeft())) };
    }

    // isUnchanged() of the compared parts.
    bool unchanged(int limit)
    {
        if (!sameSize() || views_[0].area.isEmpty()) {
            return false;
        }
        return thumbnailsAgree(
            *reduced(0, std::nullopt).thumbnail, *reduced(1, std::nullopt).thumbnail, limit);
    }

    // Absent for frames of different sizes or without a profile.
    const ProfilePair* profiles(bool horizontal)
    {
        auto& slot = pairs_[horizontal ? 1 : 0];
        if (!slot) {
            slot.emplace();
            if (sameSize() && !views_[0].area.isEmpty()) {
                slot->emplace(ProfilePair { reduced(0, horizontal).rows, reduced(1, horizontal).rows });
            }
        }
        return *slot ? &**slot : nullptr;
    }

private:
    const Reduced& reduced(int frame, std::optional<bool> horizontal);

    std::array<View, 2> views_;
    bool remember_ = false;
    // Per frame, per axis (vertical, horizontal).
    std::array<std::array<Reduced, 2>, 2> known_;
    std::array<std::optional<std::optional<ProfilePair>>, 2> pairs_;
};

// The searches on profiles both frames already have; each is absent without them.
std::optional<Match> searchOffsetOn(const ProfilePair* pair, std::optional<OffsetRange> range);
bool verifyOn(const ProfilePair* pair, int offset);
bool agreesOn(const ProfilePair* pair, int offset);
std::optional<Span> movingSpanOn(
    Frames& frames, bool horizontal, bool bordered, bool extendPlainEdges, std::optional<int> expectedOffset);

} // namespace quillarbor::ScrollImageMatcher::detail
