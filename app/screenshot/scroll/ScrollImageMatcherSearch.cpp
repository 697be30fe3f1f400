#include "app/screenshot/scroll/ScrollImageMatcher_p.h"

#include <cmath>
#include <map>

namespace quillarbor::ScrollImageMatcher {

using namespace detail;

namespace {

struct Bounds {
    int minX = std::numeric_limits<int>::max();
    int minY = std::numeric_limits<int>::max();
    int maxX = std::numeric_limits<int>::min();
    int maxY = std::numeric_limits<int>::min();
    bool empty() const { return minX > maxX; }
    void add(int x, int y)
    {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    void add(const Bounds& other)
    {
        if (!other.empty()) {
            add(other.minX, other.minY);
            add(other.maxX, other.maxY);
        }
    }
    std::int64_t area() const { return empty() ? 0 : std::int64_t(maxX - minX + 1) * (maxY - minY + 1); }
};

Profile rowsOf(const Profile& whole, int from, int count)
{
    Profile part;
    part.horizontal = whole.horizontal;
    part.length = count;
    part.width = whole.width;
    part.pixels.resize(static_cast<std::size_t>(count) * whole.width);
    for (int r = 0; r < count; ++r) {
        for (int j = 0; j < whole.width; ++j) {
            const std::size_t at = whole.horizontal ? static_cast<std::size_t>(j) * count + r
                                                    : static_cast<std::size_t>(r) * whole.width + j;
            part.pixels[at] = static_cast<std::uint8_t>(whole.at(from + r, j));
        }
    }
    return part;
}

ProfilePair rowsOf(const ProfilePair& whole, int from, int count)
{
    return { std::make_shared<const Profile>(rowsOf(*whole.first, from, count)),
        std::make_shared<const Profile>(rowsOf(*whole.second, from, count)) };
}

// An offset the coarse search proposes, with its coarse error.
struct Candidate {
    int offset;
    double error;
};

// The rows, clear of the margins, that differ from the row above by more than `threshold`
// under `distance`; past 192, an even spread of them, so a busy page costs no more to search.
template<typename Row, typename Distance, typename Threshold>
std::vector<int> featureRows(
    const std::vector<Row>& signatures, int margin, Distance distance, Threshold threshold)
{
    const int length = static_cast<int>(signatures.size());
    std::vector<int> rows;
    for (int r = std::max(margin, 1); r < length - margin; ++r) {
        if (distance(signatures[static_cast<std::size_t>(r)], signatures[static_cast<std::size_t>(r - 1)])
            > threshold) {
            rows.push_back(r);
        }
    }
    if (rows.size() > 192) {
        std::vector<int> kept(192);
        for (std::size_t i = 0; i < 192; ++i) {
            kept[i] = rows[(i * rows.size()) / 192];
        }
        rows = std::move(kept);
    }
    return rows;
}

// The coarse search on the band means of feature rows; absent when either frame has fewer
// than four feature rows.
std::optional<std::vector<Candidate>> coarseCandidates(
    const Profile& pa, const Profile& pb, int margin, int lower, int upper)
{
    const int length = pa.length;
    const int width = pa.width;
    using Signature = std::array<double, 16>;
    const auto signatures = [&](const Profile& p) {
        std::vector<Signature> result(static_cast<std::size_t>(length));
        for (int r = 0; r < length; ++r) {
            for (int k = 0; k < 16; ++k) {
                const int from = (k * width) / 16;
                const int to = ((k + 1) * width) / 16;
                double sum = 0;
                for (int j = from; j < to; ++j) {
                    sum += p.at(r, j);
                }
                result[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)]
                    = to > from ? sum / double(to - from) : 0.0;
            }
        }
        return result;
    };
    const std::vector<Signature> sigA = signatures(pa);
    const std::vector<Signature> sigB = signatures(pb);
    const auto distance = [](const Signature& x, const Signature& y) {
        double sum = 0;
        for (std::size_t k = 0; k < 16; ++k) {
            sum += std::abs(x[k] - y[k]);
        }
        return sum;
    };
    const std::vector<int> featuresA = featureRows(sigA, margin, distance, 2.0);
    const std::vector<int> featuresB = featureRows(sigB, margin, distance, 2.0);
    if (featuresA.size() < 4 || featuresB.size() < 4) {
        return std::nullopt;
    }

    std::vector<Candidate> candidates;
    for (int o = lower; o <= upper; ++o) {
        const std::vector<int>& features = o >= 0 ? featuresB : featuresA;
        double sum = 0;
        int count = 0;
        for (const int f : features) {
            if (f >= length - std::abs(o) - margin) {
                continue;
            }
            const auto rowA = static_cast<std::size_t>(rowInA(f, o));
            const auto rowB = static_cast<std::size_t>(rowInB(f, o));
            sum += distance(sigA[rowA], sigB[rowB]) + distance(sigA[rowA - 1], sigB[rowB - 1]);
            ++count;
        }
        if (count >= 4) {
            candidates.push_back({ o, sum / (16.0 * count) });
        }
    }
    return candidates;
}

// The same search for bands of a power-of-two width, on band totals in 16-bit lanes: each band
// mean, each distance and each sum of them is then a multiple of 1 / band width that a double
// holds exactly, so the totals divided once give the very same errors.
std::optional<std::vector<Candidate>> coarseCandidatesInBandTotals(
    const Profile& pa, const Profile& pb, int margin, int lower, int upper)
{
    const int length = pa.length;
    const int band = pa.width / 16;
    // Sixteen band totals in the lanes of four vectors, compared all at once.
    using Lanes = std::int32_t __attribute__((vector_size(16)));
    using Totals = std::array<Lanes, 4>;
    const auto totals = [&](const Profile& p) {
        std::vector<Totals> result(static_cast<std::size_t>(length));
        for (int r = 0; r < length; ++r) {
            const std::uint8_t* row = rowOf(p, r);
            for (int k = 0; k < 16; ++k) {
                int sum = 0;
                for (int j = k * band; j < (k + 1) * band; ++j) {
                    sum += row[j];
                }
                result[static_cast<std::size_t>(r)][static_cast<std::size_t>(k / 4)][k % 4] = sum;
            }
        }
        return result;
    };
    const std::vector<Totals> totalsA = totals(pa);
    const std::vector<Totals> totalsB = totals(pb);
    const auto absolute = [](Lanes d) { return (d ^ (d >> 31)) - (d >> 31); };
    const auto addLanes = [](const Totals& lanes) {
        const Lanes all = lanes[0] + lanes[1] + lanes[2] + lanes[3];
        return std::int64_t(all[0]) + all[1] + all[2] + all[3];
    };
    const auto distance = [&](const Totals& x, const Totals& y) {
        Totals d;
        for (std::size_t i = 0; i < 4; ++i) {
            d[i] = absolute(x[i] - y[i]);
        }
        return addLanes(d);
    };
    const std::vector<int> featuresA = featureRows(totalsA, margin, distance, std::int64_t(2) * band);
    const std::vector<int> featuresB = featureRows(totalsB, margin, distance, std::int64_t(2) * band);
    if (featuresA.size() < 4 || featuresB.size() < 4) {
        return std::nullopt;
    }
    std::vector<Candidate> candidates;
    for (int o = lower; o <= upper; ++o) {
        const std::vector<int>& features = o >= 0 ? featuresB : featuresA;
        const int end = length - std::abs(o) - margin;
        // Per band first, added across bands once per offset. Feature rows ascend: the first
        // past the overlap ends the walk.
        Totals lanes {};
        int count = 0;
        for (const int f : features) {
            if (f >= end) {
                break;
            }
            const auto rowA = static_cast<std::size_t>(rowInA(f, o));
            const auto rowB = static_cast<std::size_t>(rowInB(f, o));
            for (std::size_t i = 0; i < 4; ++i) {
                lanes[i] += absolute(totalsA[rowA][i] - totalsB[rowB][i])
                    + absolute(totalsA[rowA - 1][i] - totalsB[rowB - 1][i]);
            }
            ++count;
        }
        const std::int64_t sum = addLanes(lanes);
        if (count >= 4) {
            candidates.push_back({ o, (double(sum) / band) / (16.0 * count) });
        }
    }
    return candidates;
}

} // namespace

std::optional<Match> detail::searchOffsetOn(const ProfilePair* pair, std::optional<OffsetRange> range)
{
    if (pair == nullptr) {
        return std::nullopt;
    }
    const Profile& pa = *pair->first;
    const Profile& pb = *pair->second;
    const int length = pa.length;
    const int width = pa.width;
    if (length < 32 || width < 16) {
        return std::nullopt;
    }
    const int margin = length / 12;

    int lower = 1 - (3 * length) / 4;
    int upper = (3 * length) / 4 - 1;
    if (range) {
        lower = std::max(range->lower, lower);
        upper = std::min(range->upper, upper);
    }
    if (upper < lower) {
        return std::nullopt;
    }
    const int band = width / 16;
    std::optional<std::vector<Candidate>> coarse = width % 16 == 0 && (band & (band - 1)) == 0
        ? coarseCandidatesInBandTotals(pa, pb, margin, lower, upper)
        : coarseCandidates(pa, pb, margin, lower, upper);
    if (!coarse) {
        return std::nullopt;
    }
    std::vector<Candidate> candidates = std::move(*coarse);
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const Candidate& x, const Candidate& y) { return x.error < y.error; });
    std::vector<Candidate> kept;
    for (const Candidate& candidate : candidates) {
        const bool near = std::any_of(kept.begin(), kept.end(),
            [&](const Candidate& k) { return std::abs(k.offset - candidate.offset) <= 2; });
        if (!near) {
            kept.push_back(candidate);
            if (kept.size() == 8) {
                break;
            }
        }
    }
    if (kept.empty()) {
        return std::nullopt;
    }
    for (Candidate& candidate : kept) {
        candidate.error = fineErrorOnRows(pa, pb, candidate.offset, margin);
    }
    std::stable_sort(
        kept.begin(), kept.end(), [](const Candidate& x, const Candidate& y) { return x.error < y.error; });

    const Candidate& best = kept.front();
    if (best.error < 3.0) {
        if (std::abs(best.offset) < 2) {
            return std::nullopt;
        }
        for (std::size_t i = 1; i < kept.size(); ++i) {
            if (kept[i].error <= best.error + 0.01) {
                return std::nullopt;
            }
        }
        return Match { best.offset, best.error, std::nullopt };
    }

    std::vector<Match> refined;
    for (std::size_t i = 0; i < std::min<std::size_t>(kept.size(), 4); ++i) {
        refined.push_back(subPixelRefine(pa, pb, kept[i].offset, margin));
    }
    std::stable_sort(
        refined.begin(), refined.end(), [](const Match& x, const Match& y) { return x.error < y.error; });
    const Match& first = refined.front();
    if (std::abs(first.offset) < 2 || !(first.error < 3.0)) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < refined.size(); ++i) {
        if (std::abs(refined[i].offset - first.offset) >= 3 && refined[i].error <= first.error + 0.5) {
            return std::nullopt;
        }
    }
    return first;
}

namespace {

// The overlap of a pair's profiles at an offset, and how much of it each end leaves out.
struct Overlap {
    int overlap;
    int trim;
};

Overlap overlapAt(const Profile& a, int offset)
{
    const int overlap = a.length - std::abs(offset);
    return { overlap, trimOf(overlap) };
}

} // namespace

static bool verifyRows(const Profile& pa, const Profile& pb, int offset)
{
    const int length = pa.length;
    const int width = pa.width;
    const auto [overlap, trim] = overlapAt(pa, offset);
    const int middle = overlap - 2 * trim;
    if (middle < 48) {
        return false;
    }
    std::vector<bool> changed(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        const std::uint8_t* rowA = rowOf(pa, i);
        const std::uint8_t* rowB = rowOf(pb, i);
        int sum = 0;
        int strong = 0;
        for (int j = 0; j < width; ++j) {
            const int d = absDiff(rowA[j], rowB[j]);
            sum += d;
            strong += d > 6 ? 1 : 0;
        }
        changed[static_cast<std::size_t>(i)] = sum > width && strong >= std::max(width, 128) / 64;
    }
    const std::vector<int> modes = alignmentModesOnRows(pa, pb, offset);
    const std::array<int, 9> columns = cellColumns(width);
    std::int64_t total = 0;
    std::int64_t count = 0;
    std::int64_t baseline = 0;
    int good = 0;
    for (int k = 0; k < 3; ++k) {
        std::int64_t thirdSum = 0;
        std::int64_t thirdCount = 0;
        for (int u = trim + (middle * k) / 3; u < trim + (middle * (k + 1)) / 3; ++u) {
            const int rowA = rowInA(u, offset);
            const int rowB = rowInB(u, offset);
            if (!changed[static_cast<std::size_t>(rowA)] || !changed[static_cast<std::size_t>(rowB)]) {
                continue;
            }
            const OverlapRows r = overlapRows(pa, pb, rowA, rowB);
            // The unshifted comparison reads both frames at the overlap row itself.
            const std::uint8_t* sameA = rowOf(pa, u);
            const std::uint8_t* sameB = rowOf(pb, u);
            for (int c = 0; c < 8; ++c) {
                const int mode = modes[static_cast<std::size_t>((u / 16) * 8 + c)];
                for (int j = columns[static_cast<std::size_t>(c)];
                     j < columns[static_cast<std::size_t>(c) + 1]; ++j) {
                    if (!textured(r, j)) {
                        continue;
                    }
                    const int d = modeDifference(r, j, mode);
                    thirdSum += d;
                    total += d;
                    ++thirdCount;
                    ++count;
                    baseline += absDiff(sameA[j], sameB[j]);
                }
            }
        }
        if (thirdCount >= 32) {
            if (double(thirdSum) / double(thirdCount) >= 4.0) {
                return false;
            }
            ++good;
        }
    }
    if (good < 2 || count < 96 || double(baseline) / double(count) <= 1.5) {
        return false;
    }
    return double(total) < 0.7 * double(baseline);
}

static bool agreesRows(const Profile& pa, const Profile& pb, int offset)
{
    const int width = pa.width;
    const auto [overlap, trim] = overlapAt(pa, offset);
    if (overlap <= 2 * trim) {
        return false;
    }
    const std::vector<int> modes = alignmentModesOnRows(pa, pb, offset);
    struct Cell {
        std::int64_t count = 0;
        std::int64_t sum = 0;
        std::int64_t staticSum = 0;
        std::int64_t strong = 0;
        Bounds changed;
    };
    std::vector<Cell> cells(modes.size());
    const int margin = width >= 64 ? width / 32 : 2;
    std::array<int, 9> columns = cellColumns(width);
    for (int& bound : columns) {
        bound = std::min(bound, width - margin);
    }
    // The shifted residuals first; the in-place ones only where a cell's count and sum ask for
    // them below.
    for (int u = trim; u < overlap - trim; ++u) {
        const int rowA = rowInA(u, offset);
        const int rowB = rowInB(u, offset);
        const OverlapRows r = overlapRows(pa, pb, rowA, rowB);
        for (int c = 0; c < 8; ++c) {
            const std::size_t index = static_cast<std::size_t>((u / 16) * 8 + c);
            const int mode = modes[index];
            Cell& cell = cells[index];
            for (int j = columns[static_cast<std::size_t>(c)]; j < columns[static_cast<std::size_t>(c) + 1];
                 ++j) {
                if (!movingTextured(r, j)) {
                    continue;
                }
                int d = modeDifference(r, j, mode);
                if (d >= 7) {
                    d = std::min(d, localResidualOnRows(pa, pb, rowA, rowB, j).second);
                }
                cell.sum += d;
                ++cell.count;
                if (d >= 13) {
                    ++cell.strong;
                    cell.changed.add(u, j);
                }
            }
        }
    }
    // A cell joins its strip when its count is at most 7 or its sum at most three times its
    // in-place residual. That sum only grows, so it is added up only until it reaches a third
    // of the shifted one; the comparison below then reads the same as with the whole sum.
    for (std::size_t index = 0; index < cells.size(); ++index) {
        Cell& cell = cells[index];
        if (cell.count <= 7) {
            continue;
        }
        const int c = static_cast<int>(index % 8);
        const int firstRow = std::max(static_cast<int>(index / 8) * 16, trim);
        const int lastRow = std::min(static_cast<int>(index / 8) * 16 + 16, overlap - trim);
        for (int u = firstRow; u < lastRow && cell.sum > 3 * cell.staticSum; ++u) {
            const int rowA = rowInA(u, offset);
            const int rowB = rowInB(u, offset);
            const OverlapRows r = overlapRows(pa, pb, rowA, rowB);
            for (int j = columns[static_cast<std::size_t>(c)]; j < columns[static_cast<std::size_t>(c) + 1];
                 ++j) {
                if (!movingTextured(r, j)) {
                    continue;
                }
                const int inA = localResidualOnRows(pa, pb, rowA, rowA, j).first;
                cell.staticSum
                    += rowA == rowB ? inA : std::min(inA, localResidualOnRows(pa, pb, rowB, rowB, j).first);
            }
        }
    }
    std::array<Cell, 8> strips {};
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const Cell& cell = cells[index];
        if (cell.count <= 7 || cell.sum <= 3 * cell.staticSum) {
            Cell& strip = strips[index % 8];
            strip.count += cell.count;
            strip.sum += cell.sum;
            strip.strong += cell.strong;
            strip.changed.add(cell.changed);
        }
    }
    std::int64_t totalCount = 0;
    std::int64_t totalSum = 0;
    std::int64_t totalStrong = 0;
    for (const Cell& strip : strips) {
        totalCount += strip.count;
        totalSum += strip.sum;
        totalStrong += strip.strong;
        if (strip.count >= 64 && strip.sum >= 8 * strip.count) {
            return false;
        }
    }
    if (totalCount < 64 || totalSum >= 6 * totalCount) {
        return false;
    }
    const Cell* bad = nullptr;
    int badCount = 0;
    int fullStrips = 0;
    for (const Cell& strip : strips) {
        if (strip.count >= 64 && strip.strong * 100 >= 6 * strip.count) {
            bad = &strip;
            ++badCount;
        }
    }
    if (badCount == 0) {
        return true;
    }
    if (badCount > 1 || offset == 0) {
        return false;
    }
    for (const Cell& strip : strips) {
        if (&strip != bad && strip.count >= 64) {
            ++fullStrips;
        }
    }
    return fullStrips >= 3 && totalSum < 3 * totalCount && totalStrong * 100 < 2 * totalCount
        && !bad->changed.empty() && bad->changed.area() * 50 <= std::int64_t(overlap) * width;
}

bool detail::verifyOn(const ProfilePair* pair, int offset)
{
    return pair != nullptr && verifyRows(*pair->first, *pair->second, offset);
}

bool detail::agreesOn(const ProfilePair* pair, int offset)
{
    return pair != nullptr && agreesRows(*pair->first, *pair->second, offset);
}

std::optional<Match> searchOffset(
    const QImage& a, const QImage& b, bool horizontal, std::optional<OffsetRange> range)
{
    Frames frames(a, b);
    return searchOffsetOn(frames.profiles(horizontal), range);
}

bool verify(const QImage& a, const QImage& b, bool horizontal, int offset)
{
    Frames frames(a, b);
    return verifyOn(frames.profiles(horizontal), offset);
}

bool agrees(const QImage& a, const QImage& b, bool horizontal, int offset)
{
    Frames frames(a, b);
    return agreesOn(frames.profiles(horizontal), offset);
}

std::vector<std::vector<Match>> groupByOffset(const std::vector<Match>& matches)
{
    std::vector<std::vector<Match>> groups;
    for (const Match& candidate : matches) {
        auto group = std::find_if(groups.begin(), groups.end(),
            [&](const std::vector<Match>& g) { return std::abs(g.front().offset - candidate.offset) < 3; });
        if (group == groups.end()) {
            groups.push_back({ candidate });
        } else {
            group->push_back(candidate);
        }
    }
    std::stable_sort(groups.begin(), groups.end(),
        [](const std::vector<Match>& x, const std::vector<Match>& y) { return x.size() > y.size(); });
    return groups;
}

namespace {

constexpr std::array<std::pair<double, double>, 12> voteBands { {
    { 0, 0.4 },
    { 0.3, 0.4 },
    { 0.6, 0.4 },
    { 0, 0.2 },
    { 0.1, 0.2 },
    { 0.2, 0.2 },
    { 0.3, 0.2 },
    { 0.4, 0.2 },
    { 0.5, 0.2 },
    { 0.6, 0.2 },
    { 0.7, 0.2 },
    { 0.8, 0.2 },
} };
constexpr std::array<std::pair<double, double>, 3> voteWindows { {
    { 0, 1.0 },
    { 0.1, 0.8 },
    { 0.2, 0.6 },
} };

std::optional<Match> matchFrames(
    Frames& frames, bool horizontal, bool allowSplit, std::optional<OffsetRange> range)
{
    // The profiles first: the thumbnails come from the same pass.
    const ProfilePair* whole = frames.profiles(horizontal);
    if (frames.unchanged(64) || agreesOn(whole, 0)) {
        return std::nullopt;
    }
    if (std::optional<Match> found = searchOffsetOn(whole, range)) {
        return found;
    }
    if (!frames.sameSize() || whole == nullptr) {
        return std::nullopt;
    }

    const std::optional<Span> scrollSpan = movingSpanOn(frames, !horizontal, false, false, std::nullopt);
    const std::optional<Span> crossSpan = movingSpanOn(frames, horizontal, false, false, std::nullopt);
    if (scrollSpan && crossSpan) {
        const QRect moving = axisRect(horizontal, scrollSpan->start, scrollSpan->end - scrollSpan->start,
            crossSpan->start, crossSpan->end - crossSpan->start);
        if (moving.width() >= 64 && moving.height() >= 64) {
            const auto [movingA, movingB] = frames.crops(moving);
            Frames crops(movingA, movingB);
            const ProfilePair* cropped = crops.profiles(horizontal);
            if (std::optional<Match> found = searchOffsetOn(cropped, range)) {
                if (verifyOn(cropped, found->offset) && agreesOn(whole, found->offset)) {
                    return Match { found->offset, found->error, moving };
                }
            }
        }
    }

    const int length = scrollLengthOf(frames.size(), horizontal);
    const int cross = crossSizeOf(frames.size(), horizontal);
    std::map<int, bool> agreement;
    const auto admissible = [&](int offset) { return std::abs(offset) < (2 * length) / 5; };
    const auto wholeAgrees = [&](int offset) {
        auto known = agreement.find(offset);
        if (known == agreement.end()) {
            known = agreement.emplace(offset, agreesOn(whole, offset)).first;
        }
        return known->second;
    };

    const QRect middle = axisRect(horizontal, length / 5, (3 * length) / 5, 0, cross);
    const ProfilePair middleRows = rowsOf(*whole, length / 5, (3 * length) / 5);
    if (std::optional<Match> found = searchOffsetOn(&middleRows, range)) {
        if (admissible(found->offset) && verifyOn(whole, found->offset) && wholeAgrees(found->offset)) {
            return Match { found->offset, found->error, middle };
        }
    }

    std::vector<Match> winners;
    for (const auto& [bandStart, bandLength] : voteBands) {
        const int start = static_cast<int>(bandStart * cross);
        const int size = std::min(cross - start, static_cast<int>(bandLength * cross));
        if (size < 32) {
            continue;
        }
        const QRect bandRect = axisRect(horizontal, 0, length, start, size);
        const auto [bandA, bandB] = frames.crops(bandRect);
        Frames band(bandA, bandB);
        const ProfilePair* bandProfiles = band.profiles(horizontal);
        if (bandProfiles == nullptr) {
            continue;
        }
        std::vector<Match> candidates;
        for (const auto& [windowStart, windowLength] : voteWindows) {
            const int from = static_cast<int>(windowStart * length);
            const int rows = std::min(length - from, static_cast<int>(windowLength * length));
            const ProfilePair window = rowsOf(*bandProfiles, from, rows);
            const std::optional<Match> found = searchOffsetOn(&window, range);
            if (found && admissible(found->offset) && verifyOn(bandProfiles, found->offset)
                && wholeAgrees(found->offset)) {
                candidates.push_back(
                    { found->offset, found->error, axisRect(horizontal, from, rows, start, size) });
            }
        }
        const auto groups = groupByOffset(candidates);
        if (!groups.empty() && (groups.size() == 1 || groups[1].size() < groups[0].size())) {
            winners.push_back(*smallestError(groups[0]));
        }
    }
    const auto voted = groupByOffset(winners);
    if (!voted.empty() && (voted.size() == 1 || voted[0].size() >= 2)
        && std::all_of(voted.begin() + 1, voted.end(), [](const auto& group) { return group.size() <= 1; })) {
        return *smallestError(voted[0]);
    }

    if (!allowSplit) {
        return std::nullopt;
    }
    std::vector<Match> slices;
    for (int k = 1; k <= 5; ++k) {
        const int from = (cross * (k - 1)) / 5;
        const int to = (cross * k) / 5;
        if (to - from < 64) {
            continue;
        }
        const QRect slice = axisRect(horizontal, 0, length, from, to - from);
        const auto [sliceA, sliceB] = frames.crops(slice);
        Frames sliced(sliceA, sliceB);
        std::optional<Match> found = matchFrames(sliced, horizontal, false, range);
        if (found && admissible(found->offset) && wholeAgrees(found->offset)) {
            const QRect own = found->region.value_or(QRect(QPoint(0, 0), slice.size()));
            found->region = own.translated(slice.topLeft());
            slices.push_back(*found);
        }
    }
    const auto groups = groupByOffset(slices);
    if (groups.empty() || groups[0].size() < 2
        || std::any_of(
            groups.begin() + 1, groups.end(), [](const auto& group) { return group.size() >= 2; })) {
        return std::nullopt;
    }
    return *smallestError(groups[0]);
}

} // namespace

std::optional<Match> match(
    const QImage& a, const QImage& b, bool horizontal, bool allowSplit, std::optional<OffsetRange> range)
{
    Frames frames(wholeView(a), wholeView(b), true);
    return matchFrames(frames, horizontal, allowSplit, range);
}

std::optional<Match> match(const QImage& a, const QImage& b, const QRect& area, bool horizontal,
    bool allowSplit, std::optional<OffsetRange> range)
{
    if (area.isEmpty() || !a.rect().contains(area) || !b.rect().contains(area)) {
        return std::nullopt;
    }
    Frames frames(View { a, area }, View { b, area }, true);
    return matchFrames(frames, horizontal, allowSplit, range);
}

} // namespace quillarbor::ScrollImageMatcher
