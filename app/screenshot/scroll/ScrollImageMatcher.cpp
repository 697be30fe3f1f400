#include "app/screenshot/scroll/ScrollImageMatcher.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

namespace quillarbor::ScrollImageMatcher {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// How one axis of n source samples maps onto m output samples by area: output i covers
// [i × n, (i + 1) × n) and source k covers [k × m, (k + 1) × m) in units of 1/m source pixel,
// so the weights of one output add up to n. Stored by source sample, as each is read once.
struct AreaWeight {
    int output;
    std::uint32_t weight;
};

struct AxisWeights {
    std::vector<std::uint32_t> first; // per source sample, its first entry; one more at the end
    std::vector<AreaWeight> entries;
};

AxisWeights areaWeights(int source, int output)
{
    std::vector<std::vector<AreaWeight>> bySource(static_cast<std::size_t>(source));
    const std::int64_t n = source;
    const std::int64_t m = output;
    for (int i = 0; i < output; ++i) {
        const std::int64_t begin = i * n;
        const std::int64_t end = (i + 1) * n;
        for (std::int64_t k = begin / m; k < source && k * m < end; ++k) {
            const std::int64_t overlap = std::min(end, (k + 1) * m) - std::max(begin, k * m);
            if (overlap > 0) {
                bySource[static_cast<std::size_t>(k)].push_back({ i, static_cast<std::uint32_t>(overlap) });
            }
        }
    }
    AxisWeights weights;
    weights.first.reserve(bySource.size() + 1);
    for (const auto& shares : bySource) {
        weights.first.push_back(static_cast<std::uint32_t>(weights.entries.size()));
        weights.entries.insert(weights.entries.end(), shares.begin(), shares.end());
    }
    weights.first.push_back(static_cast<std::uint32_t>(weights.entries.size()));
    return weights;
}

// BT.601 luma times 1000, unrounded, so averages round once at the end.
std::uint32_t lumaThousandths(QRgb pixel)
{
    return 299u * qRed(pixel) + 587u * qGreen(pixel) + 114u * qBlue(pixel);
}

// `count` positions spread evenly over `size`, at the centres of equal parts: every position
// when count is size.
std::vector<int> evenPositions(int size, int count)
{
    std::vector<int> positions(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        positions[static_cast<std::size_t>(i)]
            = static_cast<int>((std::int64_t(2 * i + 1) * size) / (std::int64_t(2) * count));
    }
    return positions;
}

// (sum + total / 2) / total for the sums of area averages (below 2^53): through a double
// quotient, corrected to the exact integer one.
inline std::uint8_t roundedAverage(std::uint64_t sum, std::uint64_t total, double inverse)
{
    const std::uint64_t x = sum + total / 2;
    std::uint64_t q = static_cast<std::uint64_t>(static_cast<double>(x) * inverse);
    while (q > 0 && q * total > x) {
        --q;
    }
    while ((q + 1) * total <= x) {
        ++q;
    }
    return static_cast<std::uint8_t>(q);
}

// One output sample of a reduction along an axis whose source is at least as long as the
// output: the source samples first … last − 1, the inner ones at full weight, the end ones at
// their own.
struct ReducedSample {
    int first = 0;
    int last = 0;
    std::uint64_t firstWeight = 0;
    std::uint64_t lastWeight = 0;
};

// The same shares as areaWeights(source, output), by output, for source ≥ output.
std::vector<ReducedSample> reducedSamples(int source, int output)
{
    std::vector<ReducedSample> samples(static_cast<std::size_t>(output));
    const std::int64_t n = source;
    const std::int64_t m = output;
    for (int i = 0; i < output; ++i) {
        const std::int64_t begin = i * n;
        const std::int64_t end = (i + 1) * n;
        ReducedSample& sample = samples[static_cast<std::size_t>(i)];
        sample.first = static_cast<int>(begin / m);
        sample.last = static_cast<int>(std::min<std::int64_t>(source, (end + m - 1) / m));
        const auto share = [&](std::int64_t k) {
            return static_cast<std::uint64_t>(std::min(end, (k + 1) * m) - std::max(begin, k * m));
        };
        sample.firstWeight = share(sample.first);
        sample.lastWeight = sample.last - sample.first > 1 ? share(sample.last - 1) : 0;
    }
    return samples;
}

// The gray image area-averaged to outWidth × outHeight, line after line. Only the given
// source columns and rows are read (all of them for an exact average).
std::vector<std::uint8_t> grayAreaAverage(const QImage& image, const std::vector<int>& sourceColumns,
    const std::vector<int>& sourceRows, int outWidth, int outHeight)
{
    const QImage source = image.format() == QImage::Format_ARGB32_Premultiplied
            || image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32
        ? image
        : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * outHeight);
    if (out.empty() || sourceColumns.empty() || sourceRows.empty()) {
        return out;
    }
    const int width = static_cast<int>(sourceColumns.size());
    const int height = static_cast<int>(sourceRows.size());
    const AxisWeights columns = areaWeights(width, outWidth);
    const AxisWeights rows = areaWeights(height, outHeight);
    const bool everyColumn = width == source.width();
    // Each line's gray samples, then the line reduced across: for the usual reduction (every
    // column read, fewer outputs than columns) as runs of plain sums, which vectorise.
    const bool runs = everyColumn && width >= outWidth;
    const std::vector<ReducedSample> runSamples
        = runs ? reducedSamples(width, outWidth) : std::vector<ReducedSample>();
    const std::uint64_t fullWeight = static_cast<std::uint64_t>(outWidth);
    // Rows read one to one need no sums across lines.
    const bool rowsOneToOne = height == outHeight;
    const std::uint64_t total = std::uint64_t(width) * std::uint64_t(height) * 1000;
    const double inverse = 1.0 / static_cast<double>(total);
    std::vector<std::uint64_t> sums(rowsOneToOne ? 0 : out.size(), 0);
    std::vector<std::uint64_t> line(static_cast<std::size_t>(outWidth));
    for (int y = 0; y < height; ++y) {
        const auto* pixels
            = reinterpret_cast<const QRgb*>(source.constScanLine(sourceRows[static_cast<std::size_t>(y)]));
        if (runs) {
            for (int i = 0; i < outWidth; ++i) {
                const ReducedSample& sample = runSamples[static_cast<std::size_t>(i)];
                // The inner pixels' channels summed in 16-bit lanes of a word (red with blue,
                // green with alpha), at most 256 pixels at a time so that no lane overflows: the
                // luma of the channel sums is the sum of the lumas.
                std::uint64_t inner = 0;
                for (int k = sample.first + 1; k < sample.last - 1;) {
                    const int chunkEnd = std::min(sample.last - 1, k + 256);
                    std::uint32_t redBlue = 0;
                    std::uint32_t greenAlpha = 0;
                    for (; k < chunkEnd; ++k) {
                        const std::uint32_t pixel = pixels[k];
                        redBlue += pixel & 0x00ff00ffu;
                        greenAlpha += (pixel >> 8) & 0x00ff00ffu;
                    }
                    inner += 299u * std::uint64_t(redBlue >> 16) + 587u * std::uint64_t(greenAlpha & 0xffffu)
                        + 114u * std::uint64_t(redBlue & 0xffffu);
                }
                std::uint64_t value
                    = inner * fullWeight + sample.firstWeight * lumaThousandths(pixels[sample.first]);
                if (sample.last - sample.first > 1) {
                    value += sample.lastWeight * lumaThousandths(pixels[sample.last - 1]);
                }
                line[static_cast<std::size_t>(i)] = value;
            }
        } else {
            std::fill(line.begin(), line.end(), 0);
            for (int x = 0; x < width; ++x) {
                const std::uint64_t value
                    = lumaThousandths(pixels[everyColumn ? x : sourceColumns[static_cast<std::size_t>(x)]]);
                const std::uint32_t from = columns.first[static_cast<std::size_t>(x)];
                const std::uint32_t to = columns.first[static_cast<std::size_t>(x) + 1];
                for (std::uint32_t e = from; e < to; ++e) {
                    line[static_cast<std::size_t>(columns.entries[e].output)]
                        += columns.entries[e].weight * value;
                }
            }
        }
        if (rowsOneToOne) {
            // One share of the whole row, weight `height`.
            const std::uint64_t weight = rows.entries[rows.first[static_cast<std::size_t>(y)]].weight;
            std::uint8_t* target = out.data() + static_cast<std::size_t>(y) * outWidth;
            for (int x = 0; x < outWidth; ++x) {
                target[x] = roundedAverage(line[static_cast<std::size_t>(x)] * weight, total, inverse);
            }
            continue;
        }
        const std::uint32_t from = rows.first[static_cast<std::size_t>(y)];
        const std::uint32_t to = rows.first[static_cast<std::size_t>(y) + 1];
        for (std::uint32_t e = from; e < to; ++e) {
            std::uint64_t* target = sums.data() + static_cast<std::size_t>(rows.entries[e].output) * outWidth;
            const std::uint64_t weight = rows.entries[e].weight;
            for (int x = 0; x < outWidth; ++x) {
                target[x] += line[static_cast<std::size_t>(x)] * weight;
            }
        }
    }
    if (!rowsOneToOne) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = roundedAverage(sums[i], total, inverse);
        }
    }
    return out;
}

std::vector<std::uint8_t> grayAreaAverage(const QImage& image, int outWidth, int outHeight)
{
    return grayAreaAverage(image, evenPositions(image.width(), image.width()),
        evenPositions(image.height(), image.height()), outWidth, outHeight);
}

int trimOf(int overlap)
{
    return overlap <= 4 ? 1 : overlap / 5;
}

// Rows of the overlap for an offset, in A and in B.
int rowInA(int u, int offset)
{
    return u + std::max(offset, 0);
}
int rowInB(int u, int offset)
{
    return u + std::max(-offset, 0);
}

bool isMoving(const Profile& a, const Profile& b, int rowA, int rowB, int column)
{
    return std::abs(a.at(rowA, column) - b.at(rowA, column)) >= 7
        && std::abs(a.at(rowB, column) - b.at(rowB, column)) >= 7;
}

bool isTexturedSample(const Profile& a, const Profile& b, int rowA, int rowB, int column)
{
    if (rowA < 1 || rowB < 1) {
        return false;
    }
    return std::max(std::abs(a.at(rowA, column) - a.at(rowA - 1, column)),
               std::abs(b.at(rowB, column) - b.at(rowB - 1, column)))
        >= 8;
}

int cellOf(int u, int column, int width)
{
    return (u / 16) * 8 + (column * 8) / width;
}

bool sameSize(const QImage& a, const QImage& b)
{
    return a.size() == b.size();
}

// Rounds halves away from zero: −2.5 gives −3.
int roundAway(double value)
{
    return static_cast<int>(std::round(value));
}

// Along the scroll axis for `horizontal`: a crop of the frames in frame coordinates.
QRect axisRect(bool horizontal, int scrollStart, int scrollLength, int crossStart, int crossLength)
{
    return horizontal ? QRect(scrollStart, crossStart, scrollLength, crossLength)
                      : QRect(crossStart, scrollStart, crossLength, scrollLength);
}

int scrollLengthOf(const QImage& image, bool horizontal)
{
    return horizontal ? image.width() : image.height();
}
int crossSizeOf(const QImage& image, bool horizontal)
{
    return horizontal ? image.height() : image.width();
}

const Match* smallestError(const std::vector<Match>& group)
{
    const Match* best = nullptr;
    for (const Match& candidate : group) {
        if (best == nullptr || candidate.error < best->error) {
            best = &candidate;
        }
    }
    return best;
}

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

} // namespace

std::optional<Thumbnail> thumbnail(const QImage& image)
{
    if (image.isNull()) {
        return std::nullopt;
    }
    // An even grid of at most 256 × 256 pixels, area-averaged: exact for frames up to that size,
    // and a fixed sample of larger ones, so the change test reads a 4K frame in well under a
    // millisecond.
    const std::vector<std::uint8_t> gray
        = grayAreaAverage(image, evenPositions(image.width(), std::min(image.width(), 256)),
            evenPositions(image.height(), std::min(image.height(), 256)), 64, 64);
    Thumbnail result {};
    std::copy(gray.begin(), gray.end(), result.begin());
    return result;
}

bool isUnchanged(const QImage& a, const QImage& b, int limit)
{
    if (!sameSize(a, b)) {
        return false;
    }
    const std::optional<Thumbnail> first = thumbnail(a);
    const std::optional<Thumbnail> second = thumbnail(b);
    if (!first || !second) {
        return false;
    }
    int sum = 0;
    for (std::size_t i = 0; i < thumbnailBytes; ++i) {
        sum += std::abs(int((*first)[i]) - int((*second)[i]));
    }
    return sum < limit;
}

std::optional<Profile> profile(const QImage& image, bool horizontal)
{
    if (image.isNull()) {
        return std::nullopt;
    }
    Profile result;
    result.horizontal = horizontal;
    result.length = scrollLengthOf(image, horizontal);
    result.width = std::min(crossSizeOf(image, horizontal), 256);
    result.pixels = horizontal ? grayAreaAverage(image, result.length, result.width)
                               : grayAreaAverage(image, result.width, result.length);
    return result;
}

int difference(const Profile& a, const Profile& b, int rowA, int rowB, int column, int mode)
{
    int first = a.at(rowA, column);
    int second = b.at(rowB, column);
    switch (mode) {
    case 1:
        first = (a.at(rowA - 1, column) + first) / 2;
        break;
    case 2:
        first = (a.at(rowA + 1, column) + first) / 2;
        break;
    case 3:
        first = a.at(rowA - 1, column);
        break;
    case 4:
        first = a.at(rowA + 1, column);
        break;
    case 5:
        second = (b.at(rowB - 1, column) + second) / 2;
        break;
    case 6:
        second = (b.at(rowB + 1, column) + second) / 2;
        break;
    case 7:
        second = b.at(rowB - 1, column);
        break;
    case 8:
        second = b.at(rowB + 1, column);
        break;
    default:
        break;
    }
    return std::abs(first - second);
}

std::vector<int> alignmentModes(const Profile& a, const Profile& b, int offset)
{
    const int length = a.length;
    if (length < 1) {
        return {};
    }
    const std::size_t cells = static_cast<std::size_t>((length + 15) / 16) * 8;
    std::vector<std::array<std::int64_t, 9>> costs(cells, std::array<std::int64_t, 9> {});
    const int overlap = length - std::abs(offset);
    const int trim = trimOf(overlap);
    for (int u = trim; u < overlap - trim; ++u) {
        const int rowA = rowInA(u, offset);
        const int rowB = rowInB(u, offset);
        for (int j = 0; j < a.width; ++j) {
            if (!isMoving(a, b, rowA, rowB, j) || !isTexturedSample(a, b, rowA, rowB, j)) {
                continue;
            }
            auto& cost = costs[static_cast<std::size_t>(cellOf(u, j, a.width))];
            for (int mode = 0; mode < 9; ++mode) {
                cost[static_cast<std::size_t>(mode)] += difference(a, b, rowA, rowB, j, mode);
            }
        }
    }
    std::vector<int> modes(cells, 0);
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const auto& cost = costs[cell];
        modes[cell] = static_cast<int>(std::min_element(cost.begin(), cost.end()) - cost.begin());
    }
    return modes;
}

std::vector<double> residuals(std::span<const double> a, std::span<const double> b, double gain)
{
    std::vector<double> result(std::min(a.size(), b.size()));
    for (std::size_t i = 0; i < result.size(); ++i) {
        result[i] = std::abs(a[i] - gain * b[i]);
    }
    return result;
}

std::pair<int, int> localResidual(const Profile& a, const Profile& b, int rowA, int rowB, int column)
{
    static constexpr std::array<std::pair<int, int>, 6> steps { {
        { -2, 0 },
        { -1, 0 },
        { 1, 0 },
        { 2, 0 },
        { 0, -1 },
        { 0, 1 },
    } };
    const double a0 = a.at(rowA, column);
    const double b0 = b.at(rowB, column);
    std::array<double, 6> ak {};
    std::array<double, 6> bk {};
    double energy = 0;
    double product = 0;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const int j = std::clamp(column + steps[k].second, 0, a.width - 1);
        const int neighbourA = std::clamp(rowA + steps[k].first, 0, a.length - 1);
        const int neighbourB = std::clamp(rowB + steps[k].first, 0, b.length - 1);
        ak[k] = a.at(neighbourA, j) - a0;
        bk[k] = b.at(neighbourB, j) - b0;
        energy += bk[k] * bk[k];
        product += ak[k] * bk[k];
    }
    double gain = 1.0;
    if (energy >= 64.0) {
        gain = std::clamp(product / energy, 0.75, 1.33);
    }
    if (std::abs(a0 - gain * b0) > 32.0) {
        return { static_cast<int>(std::abs(a0 - b0)), 255 };
    }
    const std::vector<double> each = residuals(ak, bk, gain);
    double sum = 0;
    double largest = 0;
    for (double value : each) {
        sum += value;
        largest = std::max(largest, value);
    }
    return { static_cast<int>(sum / 6.0), static_cast<int>(largest) };
}

double fineError(const Profile& a, const Profile& b, int offset, int margin)
{
    const int length = a.length;
    const int last = length - std::abs(offset) - margin;
    if (margin >= last) {
        return infinity;
    }
    std::int64_t sum = 0;
    std::int64_t count = 0;
    for (int r = margin; r < last; ++r) {
        const int rowA = rowInA(r, offset);
        const int rowB = rowInB(r, offset);
        for (int j = 0; j < a.width; ++j) {
            if (isTexturedSample(a, b, rowA, rowB, j)) {
                ++count;
                sum += std::abs(a.at(rowA, j) - b.at(rowB, j));
            }
        }
    }
    return count < 32 ? infinity : double(sum) / double(count);
}

Match subPixelRefine(const Profile& a, const Profile& b, int offset, int margin)
{
    Match result { offset, infinity, std::nullopt };
    const int last = a.length - std::abs(offset) - margin;
    struct Pair {
        double g;
        double e;
    };
    std::vector<Pair> pairs;
    for (const bool sideA : { true, false }) {
        for (const int d : { -1, 1 }) {
            pairs.clear();
            double sumEG = 0;
            double sumGG = 0;
            for (int r = std::max(margin, 0); r < last; r += 2) {
                const int rowA = rowInA(r, offset);
                const int rowB = rowInB(r, offset);
                // The neighbour row the model reads must lie inside its frame.
                const int neighbour = (sideA ? rowA : rowB) + d;
                if (neighbour < 0 || neighbour >= (sideA ? a.length : b.length)) {
                    continue;
                }
                for (int j = 0; j < a.width; j += 2) {
                    if (!isTexturedSample(a, b, rowA, rowB, j)) {
                        continue;
                    }
                    const double g
                        = sideA ? a.at(neighbour, j) - a.at(rowA, j) : b.at(neighbour, j) - b.at(rowB, j);
                    const double e = sideA ? b.at(rowB, j) - a.at(rowA, j) : a.at(rowA, j) - b.at(rowB, j);
                    pairs.push_back({ g, e });
                    sumEG += e * g;
                    sumGG += g * g;
                }
            }
            if (pairs.size() < 32 || sumGG <= 0) {
                continue;
            }
            const double s = std::clamp(sumEG / sumGG, 0.0, 1.0);
            double residual = 0;
            for (const Pair& pair : pairs) {
                residual += std::abs(pair.e - s * pair.g);
            }
            const double error = residual / double(pairs.size());
            if (error < result.error) {
                result.error = error;
                result.offset = roundAway(offset + s * (sideA ? d : -d));
            }
        }
    }
    return result;
}

namespace {

using ProfilePair = std::pair<Profile, Profile>;

// Two frames and their profiles along each axis, each made once for all the comparisons of
// one call. Frames cut along the scroll axis only are known by their profiles alone, as those
// rows of the whole frames' profiles are exactly the crops' profiles.
class Frames {
public:
    Frames(QImage a, QImage b) : a_(std::move(a)), b_(std::move(b)) { }
    explicit Frames(ProfilePair pair)
    {
        const bool horizontal = pair.first.horizontal;
        cache_[horizontal ? 1 : 0].emplace(std::move(pair));
    }

    const QImage& a() const { return a_; }
    const QImage& b() const { return b_; }
    bool sameSize() const { return a_.size() == b_.size(); }

    // Absent for frames of different sizes or without a profile.
    const ProfilePair* profiles(bool horizontal)
    {
        auto& slot = cache_[horizontal ? 1 : 0];
        if (!slot) {
            slot.emplace();
            if (sameSize()) {
                std::optional<Profile> first = profile(a_, horizontal);
                std::optional<Profile> second = profile(b_, horizontal);
                if (first && second) {
                    slot->emplace(std::move(*first), std::move(*second));
                }
            }
        }
        return *slot ? &**slot : nullptr;
    }

private:
    QImage a_;
    QImage b_;
    std::array<std::optional<std::optional<ProfilePair>>, 2> cache_;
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
    return { rowsOf(whole.first, from, count), rowsOf(whole.second, from, count) };
}

} // namespace

static std::optional<Match> searchOffsetOn(const ProfilePair* pair, std::optional<OffsetRange> range)
{
    if (pair == nullptr) {
        return std::nullopt;
    }
    const Profile& pa = pair->first;
    const Profile& pb = pair->second;
    const int length = pa.length;
    const int width = pa.width;
    if (length < 32 || width < 16) {
        return std::nullopt;
    }
    const int margin = length / 12;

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
    const auto featureRows = [&](const std::vector<Signature>& sig) {
        std::vector<int> rows;
        for (int r = std::max(margin, 1); r < length - margin; ++r) {
            if (distance(sig[static_cast<std::size_t>(r)], sig[static_cast<std::size_t>(r - 1)]) > 2.0) {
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
    };
    const std::vector<int> featuresA = featureRows(sigA);
    const std::vector<int> featuresB = featureRows(sigB);
    if (featuresA.size() < 4 || featuresB.size() < 4) {
        return std::nullopt;
    }

    int lower = 1 - (3 * length) / 4;
    int upper = (3 * length) / 4 - 1;
    if (range) {
        lower = std::max(range->lower, lower);
        upper = std::min(range->upper, upper);
    }
    if (upper < lower) {
        return std::nullopt;
    }

    struct Candidate {
        int offset;
        double error;
    };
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
        candidate.error = fineError(pa, pb, candidate.offset, margin);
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

static bool verifyOn(const ProfilePair* pair, int offset)
{
    if (pair == nullptr) {
        return false;
    }
    const Profile& pa = pair->first;
    const Profile& pb = pair->second;
    const int length = pa.length;
    const int width = pa.width;
    const int overlap = length - std::abs(offset);
    const int trim = trimOf(overlap);
    const int middle = overlap - 2 * trim;
    if (middle < 48) {
        return false;
    }
    std::vector<bool> changed(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        int sum = 0;
        int strong = 0;
        for (int j = 0; j < width; ++j) {
            const int d = std::abs(pa.at(i, j) - pb.at(i, j));
            sum += d;
            strong += d > 6 ? 1 : 0;
        }
        changed[static_cast<std::size_t>(i)] = sum > width && strong >= std::max(width, 128) / 64;
    }
    const std::vector<int> modes = alignmentModes(pa, pb, offset);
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
            for (int j = 0; j < width; ++j) {
                if (!isTexturedSample(pa, pb, rowA, rowB, j)) {
                    continue;
                }
                const int d
                    = difference(pa, pb, rowA, rowB, j, modes[static_cast<std::size_t>(cellOf(u, j, width))]);
                thirdSum += d;
                total += d;
                ++thirdCount;
                ++count;
                baseline += std::abs(pa.at(u, j) - pb.at(u, j));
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

static bool agreesOn(const ProfilePair* pair, int offset)
{
    if (pair == nullptr) {
        return false;
    }
    const Profile& pa = pair->first;
    const Profile& pb = pair->second;
    const int length = pa.length;
    const int width = pa.width;
    const int overlap = length - std::abs(offset);
    const int trim = trimOf(overlap);
    if (overlap <= 2 * trim) {
        return false;
    }
    const std::vector<int> modes = alignmentModes(pa, pb, offset);
    struct Cell {
        std::int64_t count = 0;
        std::int64_t sum = 0;
        std::int64_t staticSum = 0;
        std::int64_t strong = 0;
        Bounds changed;
    };
    std::vector<Cell> cells(modes.size());
    const int margin = width >= 64 ? width / 32 : 2;
    for (int u = trim; u < overlap - trim; ++u) {
        const int rowA = rowInA(u, offset);
        const int rowB = rowInB(u, offset);
        for (int j = 0; j < width - margin; ++j) {
            if (!isMoving(pa, pb, rowA, rowB, j) || !isTexturedSample(pa, pb, rowA, rowB, j)) {
                continue;
            }
            const std::size_t index = static_cast<std::size_t>(cellOf(u, j, width));
            int d = difference(pa, pb, rowA, rowB, j, modes[index]);
            if (d >= 7) {
                d = std::min(d, localResidual(pa, pb, rowA, rowB, j).second);
            }
            Cell& cell = cells[index];
            cell.sum += d;
            ++cell.count;
            cell.staticSum += std::min(
                localResidual(pa, pb, rowA, rowA, j).first, localResidual(pa, pb, rowB, rowB, j).first);
            if (d >= 13) {
                ++cell.strong;
                cell.changed.add(u, j);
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

// The per-position state of one span computation.
struct SpanState {
    const Profile& a;
    std::vector<bool> changed;
    int y0;
    int y1;
};

bool isTexturedRange(const SpanState& state, int from, int to)
{
    int count = 0;
    for (int i = from; i < to; ++i) {
        if (state.changed[static_cast<std::size_t>(i)]) {
            continue;
        }
        int sum = 0;
        for (int y = state.y0 + 1; y < state.y1; ++y) {
            sum += std::abs(state.a.at(i, y) - state.a.at(i, y - 1));
        }
        if (sum > 2 * (state.y1 - state.y0)) {
            ++count;
        }
    }
    return count >= 8;
}

std::optional<std::vector<bool>> motionFilter(Frames& frames, bool horizontal, int expected)
{
    const ProfilePair* pair = frames.profiles(horizontal);
    if (pair == nullptr || std::abs(expected) >= pair->first.length / 2) {
        return std::nullopt;
    }
    const Profile& qa = pair->first;
    const Profile& qb = pair->second;
    const std::vector<int> modes = alignmentModes(qa, qb, expected);
    const int overlap = qa.length - std::abs(expected);
    const int trim = trimOf(overlap);
    std::vector<std::int64_t> shifted(static_cast<std::size_t>(qa.width), 0);
    std::vector<std::int64_t> still(static_cast<std::size_t>(qa.width), 0);
    std::vector<int> count(static_cast<std::size_t>(qa.width), 0);
    for (int u = trim; u < overlap - trim; ++u) {
        const int rowA = rowInA(u, expected);
        const int rowB = rowInB(u, expected);
        for (int x = 0; x < qa.width; ++x) {
            const int inPlace = std::min(
                std::abs(qa.at(rowA, x) - qb.at(rowA, x)), std::abs(qa.at(rowB, x) - qb.at(rowB, x)));
            if (inPlace >= 7) {
                const auto column = static_cast<std::size_t>(x);
                shifted[column] += difference(
                    qa, qb, rowA, rowB, x, modes[static_cast<std::size_t>(cellOf(u, x, qa.width))]);
                still[column] += inPlace;
                ++count[column];
            }
        }
    }
    std::vector<bool> moving(static_cast<std::size_t>(qa.width));
    for (std::size_t x = 0; x < moving.size(); ++x) {
        moving[x] = count[x] >= 4 && shifted[x] * 10 < still[x] * 7;
    }
    return moving;
}

} // namespace

static std::optional<Span> movingSpanOn(
    Frames& frames, bool horizontal, bool bordered, bool extendPlainEdges, std::optional<int> expectedOffset)
{
    const ProfilePair* pair = frames.profiles(!horizontal);
    if (pair == nullptr) {
        return std::nullopt;
    }
    const Profile& pa = pair->first;
    const Profile& pb = pair->second;
    const int length = pa.length;
    const int width = pa.width;

    std::optional<std::vector<bool>> moving;
    if (expectedOffset && std::abs(*expectedOffset) >= 2) {
        moving = motionFilter(frames, horizontal, *expectedOffset);
    }

    SpanState state { pa, std::vector<bool>(static_cast<std::size_t>(length)), width / 4, (3 * width) / 4 };
    if (state.y0 + 8 >= state.y1) {
        return std::nullopt;
    }
    std::vector<std::int64_t> texture(static_cast<std::size_t>(length), 0);
    for (int i = 0; i < length; ++i) {
        int total = 0;
        int strong = 0;
        for (int y = state.y0; y < state.y1; ++y) {
            const int d = std::abs(pa.at(i, y) - pb.at(i, y));
            total += d;
            strong += d >= 7 ? 1 : 0;
        }
        bool changed = total > 2 * (state.y1 - state.y0) && strong >= 4;
        for (int y = 0; y + 1 < width; ++y) {
            texture[static_cast<std::size_t>(i)] += std::abs(pa.at(i, y + 1) - pa.at(i, y));
        }
        if (changed && moving) {
            const int n = static_cast<int>(moving->size());
            changed = (*moving)[static_cast<std::size_t>(std::min((i * n) / length, n - 1))];
        }
        state.changed[static_cast<std::size_t>(i)] = changed;
    }
    const auto firstChanged = std::find(state.changed.begin(), state.changed.end(), true);
    if (firstChanged == state.changed.end()) {
        return std::nullopt;
    }
    const int first = static_cast<int>(firstChanged - state.changed.begin());
    const int last = length - 1
        - static_cast<int>(
            std::find(state.changed.rbegin(), state.changed.rend(), true) - state.changed.rbegin());
    if (first >= last) {
        return std::nullopt;
    }
    const int end = last + 1;

    if (!bordered) {
        if (!extendPlainEdges) {
            return Span { first, end };
        }
        return Span { isTexturedRange(state, 0, first) ? first : 0,
            isTexturedRange(state, end, length) ? end : length };
    }

    int bandFrom = 0;
    int bandTo = width;
    const int otherSize = horizontal ? frames.a().width() : frames.a().height();
    if (const std::optional<Span> cross = movingSpanOn(frames, !horizontal, false, false, std::nullopt)) {
        const int b0 = static_cast<int>((std::int64_t(cross->start) * width) / otherSize);
        const int b1 = static_cast<int>(
            std::min<std::int64_t>((std::int64_t(cross->end) * width + otherSize - 1) / otherSize, width));
        if (!(b1 - b0 < width / 4 || b1 - b0 >= (3 * width) / 4)) {
            bandFrom = b0;
            bandTo = b1;
        }
    }
    const auto sumTexture = [&](int from, int to) {
        std::int64_t sum = 0;
        for (int i = from; i < to; ++i) {
            sum += texture[static_cast<std::size_t>(i)];
        }
        return sum;
    };
    const auto borderAt = [&](int i, bool inward) {
        if (state.changed[static_cast<std::size_t>(i)] || state.changed[static_cast<std::size_t>(i - 1)]) {
            const int from = inward ? std::max(i - 96, 0) : i;
            const int to = inward ? i : std::min(i + 96, length);
            int steady = 0;
            for (int j = from; j < to; ++j) {
                if (!state.changed[static_cast<std::size_t>(j)]
                    && texture[static_cast<std::size_t>(j)] > 2 * width) {
                    ++steady;
                }
            }
            if (steady < 8) {
                return false;
            }
        }
        int steps = 0;
        for (int y = bandFrom; y < bandTo; ++y) {
            steps += std::abs(pa.at(i, y) - pa.at(i - 1, y)) >= 4 ? 1 : 0;
        }
        return 4 * steps >= 3 * (bandTo - bandFrom);
    };
    std::optional<int> leftBorder;
    if (first >= 32 && sumTexture(0, first) > std::int64_t(24) * first) {
        for (int i = first; i >= std::max(first, 192) - 160; --i) {
            if (borderAt(i, i <= first)) {
                leftBorder = i;
                break;
            }
        }
    }
    std::optional<int> rightBorder;
    if (length - end >= 32 && sumTexture(end, length) > std::int64_t(24) * (length - end)) {
        for (int i = end; i <= std::min(end + 159, length - 1); ++i) {
            if (borderAt(i, false)) {
                rightBorder = i;
                break;
            }
        }
    }
    const int start = leftBorder.value_or(0);
    const int stop = rightBorder.value_or(length);
    if ((!leftBorder && !rightBorder) || stop - start < 64) {
        return std::nullopt;
    }
    return Span { start, stop };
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
    const QImage& a = frames.a();
    const QImage& b = frames.b();
    if (isUnchanged(a, b, 64) || agreesOn(frames.profiles(horizontal), 0)) {
        return std::nullopt;
    }
    const ProfilePair* whole = frames.profiles(horizontal);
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
            Frames crops(a.copy(moving), b.copy(moving));
            const ProfilePair* cropped = crops.profiles(horizontal);
            if (std::optional<Match> found = searchOffsetOn(cropped, range)) {
                if (verifyOn(cropped, found->offset) && agreesOn(whole, found->offset)) {
                    return Match { found->offset, found->error, moving };
                }
            }
        }
    }

    const int length = scrollLengthOf(a, horizontal);
    const int cross = crossSizeOf(a, horizontal);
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
        Frames band(a.copy(bandRect), b.copy(bandRect));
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
        Frames sliced(a.copy(slice), b.copy(slice));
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
    Frames frames(a, b);
    return matchFrames(frames, horizontal, allowSplit, range);
}

std::optional<Span> movingSpan(const QImage& a, const QImage& b, bool horizontal, bool bordered,
    bool extendPlainEdges, std::optional<int> expectedOffset)
{
    Frames frames(a, b);
    return movingSpanOn(frames, horizontal, bordered, extendPlainEdges, expectedOffset);
}

} // namespace quillarbor::ScrollImageMatcher
