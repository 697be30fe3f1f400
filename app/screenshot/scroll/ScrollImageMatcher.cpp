#include "app/screenshot/scroll/ScrollImageMatcher.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <mutex>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

// prefix[k] = the sum of lumaThousandths of pixels 0 … k − 1, modulo 2^32: a difference of two
// entries less than 16,844 apart (each luma is at most 255,000) is the exact sum between them.
// Lumas and running sums together in one pass over the line. In vectors, red with blue and green
// with alpha sit in the 16-bit lanes of a 32-bit word, so one multiply-add of lane pairs gives
// each part of a luma.
void lumaPrefixPortable(const QRgb* pixels, int count, std::uint32_t* prefix)
{
    std::uint32_t running = 0;
    prefix[0] = 0;
    int x = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    const __m128i lanes = _mm_set1_epi32(0x00ff00ff);
    const __m128i redBlue = _mm_set1_epi32((299 << 16) | 114);
    const __m128i greenAlpha = _mm_set1_epi32(587);
    for (; x + 4 <= count; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
        const __m128i rb = _mm_madd_epi16(_mm_and_si128(four, lanes), redBlue);
        const __m128i ga = _mm_madd_epi16(_mm_and_si128(_mm_srli_epi32(four, 8), lanes), greenAlpha);
        __m128i sums = _mm_add_epi32(rb, ga);
        sums = _mm_add_epi32(sums, _mm_slli_si128(sums, 4));
        sums = _mm_add_epi32(sums, _mm_slli_si128(sums, 8));
        sums = _mm_add_epi32(sums, _mm_set1_epi32(static_cast<int>(running)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(prefix + x + 1), sums);
        running = prefix[x + 4];
    }
#endif
    for (; x < count; ++x) {
        running += lumaThousandths(pixels[x]);
        prefix[x + 1] = running;
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void lumaPrefixWide(const QRgb* pixels, int count, std::uint32_t* prefix)
{
    prefix[0] = 0;
    const __m256i lanes = _mm256_set1_epi32(0x00ff00ff);
    const __m256i redBlue = _mm256_set1_epi32((299 << 16) | 114);
    const __m256i greenAlpha = _mm256_set1_epi32(587);
    const __m256i lastLane = _mm256_set1_epi32(7);
    __m256i running = _mm256_setzero_si256();
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + x));
        const __m256i rb = _mm256_madd_epi16(_mm256_and_si256(eight, lanes), redBlue);
        const __m256i ga
            = _mm256_madd_epi16(_mm256_and_si256(_mm256_srli_epi32(eight, 8), lanes), greenAlpha);
        __m256i sums = _mm256_add_epi32(rb, ga);
        // Running sums within each half, then the lower half's total carried into the upper.
        sums = _mm256_add_epi32(sums, _mm256_slli_si256(sums, 4));
        sums = _mm256_add_epi32(sums, _mm256_slli_si256(sums, 8));
        const __m256i lowTotal = _mm256_shuffle_epi32(sums, 0xff);
        sums = _mm256_add_epi32(sums, _mm256_permute2x128_si256(lowTotal, lowTotal, 0x08));
        sums = _mm256_add_epi32(sums, running);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(prefix + x + 1), sums);
        running = _mm256_permutevar8x32_epi32(sums, lastLane);
    }
    std::uint32_t carried = prefix[x];
    for (; x < count; ++x) {
        carried += lumaThousandths(pixels[x]);
        prefix[x + 1] = carried;
    }
}
#endif

void lumaPrefix(const QRgb* pixels, int count, std::uint32_t* prefix)
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) {
        lumaPrefixWide(pixels, count, prefix);
        return;
    }
#endif
    lumaPrefixPortable(pixels, count, prefix);
}

// Loops over profile rows in integers, built for AVX2 too and picked by the processor when the
// program loads: the same sums, twice as many at a time.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define QUILLARBOR_WIDE_LOOPS __attribute__((target_clones("avx2", "default")))
#else
#define QUILLARBOR_WIDE_LOOPS
#endif

// The longest line whose prefix differences are all exact.
constexpr int prefixLineLimit = 16843;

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

// (sum + total / 2) / total, the rounded area average, for sums below 2^62: a multiplication
// by the reciprocal rounded up to 64 bits, which gives the exact quotient for every numerator
// below 2^63 (Granlund and Montgomery's bound), without a division per sample.
class RoundedAverage {
    __extension__ using Wide = unsigned __int128;

public:
    explicit RoundedAverage(std::uint64_t total)
        : half_(total / 2), shift_(63 + std::bit_width(total - 1)),
          multiplier_(static_cast<std::uint64_t>((Wide(1) << shift_) / total + 1))
    { }

    std::uint8_t operator()(std::uint64_t sum) const
    {
        return static_cast<std::uint8_t>((Wide(sum + half_) * multiplier_) >> shift_);
    }

private:
    std::uint64_t half_;
    int shift_;
    std::uint64_t multiplier_;
};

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

// Chosen pixels' lumas, gathered while their rows go by: the thumbnail's grid.
struct GridLumas {
    std::vector<int> columns;
    std::vector<int> rows;
    std::vector<std::uint32_t> lumas; // rows.size() × columns.size(), row after row
};

// `lumas` (width × height, each lumaThousandths) area-averaged to outWidth × outHeight.
std::vector<std::uint8_t> reduceLumas(
    const std::vector<std::uint32_t>& lumas, int width, int height, int outWidth, int outHeight)
{
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * outHeight);
    if (out.empty() || width <= 0 || height <= 0) {
        return out;
    }
    const std::uint64_t total = std::uint64_t(width) * std::uint64_t(height) * 1000;
    const RoundedAverage average(total);
    if (width % outWidth == 0 && height % outHeight == 0) {
        // Whole blocks (a 256 × 256 grid into 64 × 64), each source sample at the full weight of
        // both axes.
        const int blockWidth = width / outWidth;
        const int blockHeight = height / outHeight;
        const std::uint64_t weight = std::uint64_t(outWidth) * std::uint64_t(outHeight);
        std::vector<std::uint64_t> line(static_cast<std::size_t>(outWidth));
        for (int r = 0; r < outHeight; ++r) {
            std::fill(line.begin(), line.end(), 0);
            for (int y = r * blockHeight; y < (r + 1) * blockHeight; ++y) {
                const std::uint32_t* values = lumas.data() + static_cast<std::size_t>(y) * width;
                for (int i = 0; i < outWidth; ++i, values += blockWidth) {
                    for (int k = 0; k < blockWidth; ++k) {
                        line[static_cast<std::size_t>(i)] += values[k];
                    }
                }
            }
            for (int i = 0; i < outWidth; ++i) {
                out[static_cast<std::size_t>(r) * outWidth + i]
                    = average(line[static_cast<std::size_t>(i)] * weight);
            }
        }
        return out;
    }
    const AxisWeights columns = areaWeights(width, outWidth);
    const AxisWeights rows = areaWeights(height, outHeight);
    std::vector<std::uint64_t> sums(out.size(), 0);
    std::vector<std::uint64_t> line(static_cast<std::size_t>(outWidth));
    for (int y = 0; y < height; ++y) {
        std::fill(line.begin(), line.end(), 0);
        const std::uint32_t* values = lumas.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            for (std::uint32_t e = columns.first[static_cast<std::size_t>(x)];
                 e < columns.first[static_cast<std::size_t>(x) + 1]; ++e) {
                line[static_cast<std::size_t>(columns.entries[e].output)]
                    += std::uint64_t(columns.entries[e].weight) * values[x];
            }
        }
        for (std::uint32_t e = rows.first[static_cast<std::size_t>(y)];
             e < rows.first[static_cast<std::size_t>(y) + 1]; ++e) {
            std::uint64_t* target = sums.data() + static_cast<std::size_t>(rows.entries[e].output) * outWidth;
            const std::uint64_t weight = rows.entries[e].weight;
            for (int x = 0; x < outWidth; ++x) {
                target[x] += line[static_cast<std::size_t>(x)] * weight;
            }
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = average(sums[i]);
    }
    return out;
}

const QImage& asRgb32(const QImage& image, QImage& storage)
{
    if (image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_ARGB32
        || image.format() == QImage::Format_RGB32) {
        return image;
    }
    storage = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return storage;
}

// The gray image of `area` (inside the image) area-averaged to outWidth × outHeight, line after
// line, for outWidth at most the area's width. Each line is reduced across from running sums of
// its lumas, as the luma of a run's channel sums is the sum of its lumas; `grid`, when given,
// gathers its pixels' lumas in the same pass.
std::vector<std::uint8_t> grayAreaAverage(
    const QImage& image, const QRect& area, int outWidth, int outHeight, GridLumas* grid = nullptr)
{
    QImage converted;
    const QImage& source = asRgb32(image, converted);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * outHeight);
    if (out.empty() || area.isEmpty()) {
        return out;
    }
    const int width = area.width();
    const int height = area.height();
    const AxisWeights rows = areaWeights(height, outHeight);
    const bool prefixed = width <= prefixLineLimit;
    const std::vector<ReducedSample> runSamples = reducedSamples(width, outWidth);
    const std::uint64_t fullWeight = static_cast<std::uint64_t>(outWidth);
    // Rows read one to one need no sums across lines.
    const bool rowsOneToOne = height == outHeight;
    const std::uint64_t total = std::uint64_t(width) * std::uint64_t(height) * 1000;
    const RoundedAverage average(total);
    const RoundedAverage lineAverage(std::uint64_t(width) * 1000);
    std::vector<std::uint64_t> sums(rowsOneToOne ? 0 : out.size(), 0);
    std::vector<std::uint64_t> line(static_cast<std::size_t>(outWidth));
    // Outputs that each take the same whole number of columns at full weight (a 3840-pixel line
    // into 256 samples).
    const int evenRuns = width % outWidth == 0 ? width / outWidth : 0;
    std::vector<std::uint32_t> lumas(static_cast<std::size_t>(width) + 1);
    std::size_t gridRow = 0;
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(source.constScanLine(area.y() + y)) + area.x();
        if (prefixed) {
            const std::uint32_t* prefix = lumas.data();
            lumaPrefix(pixels, width, lumas.data());
            if (evenRuns > 0) {
                for (int i = 0; i < outWidth; ++i) {
                    line[static_cast<std::size_t>(i)] = fullWeight
                        * static_cast<std::uint32_t>(prefix[(i + 1) * evenRuns] - prefix[i * evenRuns]);
                }
            } else {
                for (int i = 0; i < outWidth; ++i) {
                    const ReducedSample& sample = runSamples[static_cast<std::size_t>(i)];
                    const int first = sample.first;
                    const int last = sample.last;
                    std::uint64_t value = sample.firstWeight * (prefix[first + 1] - prefix[first]);
                    if (last - first > 1) {
                        const std::uint64_t inner
                            = static_cast<std::uint32_t>(prefix[last - 1] - prefix[first + 1]);
                        value += inner * fullWeight + sample.lastWeight * (prefix[last] - prefix[last - 1]);
                    }
                    line[static_cast<std::size_t>(i)] = value;
                }
            }
        } else {
            for (int x = 0; x < width; ++x) {
                lumas[static_cast<std::size_t>(x)] = lumaThousandths(pixels[x]);
            }
            for (int i = 0; i < outWidth; ++i) {
                const ReducedSample& sample = runSamples[static_cast<std::size_t>(i)];
                std::uint64_t inner = 0;
                for (int k = sample.first + 1; k < sample.last - 1; ++k) {
                    inner += lumas[static_cast<std::size_t>(k)];
                }
                std::uint64_t value
                    = inner * fullWeight + sample.firstWeight * lumas[static_cast<std::size_t>(sample.first)];
                if (sample.last - sample.first > 1) {
                    value += sample.lastWeight * lumas[static_cast<std::size_t>(sample.last - 1)];
                }
                line[static_cast<std::size_t>(i)] = value;
            }
        }
        if (grid != nullptr && gridRow < grid->rows.size() && grid->rows[gridRow] == y) {
            std::uint32_t* target = grid->lumas.data() + gridRow * grid->columns.size();
            for (const int x : grid->columns) {
                *target++ = prefixed
                    ? lumas[static_cast<std::size_t>(x) + 1] - lumas[static_cast<std::size_t>(x)]
                    : lumas[static_cast<std::size_t>(x)];
            }
            ++gridRow;
        }
        if (rowsOneToOne) {
            // One share of the whole row at weight `height`, which the total holds too.
            std::uint8_t* target = out.data() + static_cast<std::size_t>(y) * outWidth;
            for (int x = 0; x < outWidth; ++x) {
                target[x] = lineAverage(line[static_cast<std::size_t>(x)]);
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
            out[i] = average(sums[i]);
        }
    }
    return out;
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

int scrollLengthOf(const QSize& size, bool horizontal)
{
    return horizontal ? size.width() : size.height();
}
int crossSizeOf(const QSize& size, bool horizontal)
{
    return horizontal ? size.height() : size.width();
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

namespace {

// A frame and the part of it compared, read in place as if it were a crop of its own.
struct View {
    QImage image;
    QRect area;
};

View wholeView(const QImage& image)
{
    return { image, image.rect() };
}

// An even grid of at most 256 × 256 pixels, area-averaged: exact for frames up to that size,
// and a fixed sample of larger ones, so the change test reads a 4K frame in well under a
// millisecond.
GridLumas thumbnailGrid(const QRect& area)
{
    GridLumas grid;
    grid.columns = evenPositions(area.width(), std::min(area.width(), 256));
    grid.rows = evenPositions(area.height(), std::min(area.height(), 256));
    grid.lumas.resize(grid.columns.size() * grid.rows.size());
    return grid;
}

Thumbnail thumbnailOfGrid(const GridLumas& grid)
{
    const std::vector<std::uint8_t> gray = reduceLumas(
        grid.lumas, static_cast<int>(grid.columns.size()), static_cast<int>(grid.rows.size()), 64, 64);
    Thumbnail result {};
    std::copy(gray.begin(), gray.end(), result.begin());
    return result;
}

Thumbnail thumbnailOf(const View& view)
{
    GridLumas grid = thumbnailGrid(view.area);
    QImage converted;
    const QImage& source = asRgb32(view.image, converted);
    std::uint32_t* target = grid.lumas.data();
    for (const int y : grid.rows) {
        const auto* pixels
            = reinterpret_cast<const QRgb*>(source.constScanLine(view.area.y() + y)) + view.area.x();
        for (const int x : grid.columns) {
            *target++ = lumaThousandths(pixels[x]);
        }
    }
    return thumbnailOfGrid(grid);
}

// With `thumbnail`, that of the view too, from the same pass over its pixels.
Profile profileOf(const View& view, bool horizontal, Thumbnail* thumbnail = nullptr)
{
    Profile result;
    result.horizontal = horizontal;
    result.length = horizontal ? view.area.width() : view.area.height();
    result.width = std::min(horizontal ? view.area.height() : view.area.width(), 256);
    std::optional<GridLumas> grid;
    if (thumbnail != nullptr) {
        grid = thumbnailGrid(view.area);
    }
    const int outWidth = horizontal ? result.length : result.width;
    const int outHeight = horizontal ? result.width : result.length;
    result.pixels = grayAreaAverage(view.image, view.area, outWidth, outHeight, grid ? &*grid : nullptr);
    if (thumbnail != nullptr) {
        *thumbnail = thumbnailOfGrid(*grid);
    }
    return result;
}

bool thumbnailsAgree(const Thumbnail& first, const Thumbnail& second, int limit)
{
    int sum = 0;
    for (std::size_t i = 0; i < thumbnailBytes; ++i) {
        sum += std::abs(int(first[i]) - int(second[i]));
    }
    return sum < limit;
}

} // namespace

std::optional<Thumbnail> thumbnail(const QImage& image)
{
    if (image.isNull()) {
        return std::nullopt;
    }
    return thumbnailOf(wholeView(image));
}

std::optional<Profile> profile(const QImage& image, bool horizontal)
{
    if (image.isNull()) {
        return std::nullopt;
    }
    return profileOf(wholeView(image), horizontal);
}

namespace {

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

} // namespace

int difference(const Profile& a, const Profile& b, int rowA, int rowB, int column, int mode)
{
    return modeDifferenceOf(
        mode, [&](int d) { return a.at(rowA + d, column); }, [&](int d) { return b.at(rowB + d, column); });
}

namespace {

// The profile laid out row after row, as the loops below read it: the profile itself when it
// already is, else a copy in `storage`.
const Profile& rowMajor(const Profile& p, Profile& storage)
{
    if (!p.horizontal) {
        return p;
    }
    storage.horizontal = false;
    storage.length = p.length;
    storage.width = p.width;
    storage.pixels.resize(p.pixels.size());
    for (int j = 0; j < p.width; ++j) {
        const std::uint8_t* column = p.pixels.data() + static_cast<std::size_t>(j) * p.length;
        for (int r = 0; r < p.length; ++r) {
            storage.pixels[static_cast<std::size_t>(r) * p.width + j] = column[r];
        }
    }
    return storage;
}

Profile inRows(Profile p)
{
    if (!p.horizontal) {
        return p;
    }
    Profile rows;
    rowMajor(p, rows);
    return rows;
}

const std::uint8_t* rowOf(const Profile& p, int row)
{
    return p.pixels.data() + static_cast<std::size_t>(row) * p.width;
}

// The columns of each of the eight cell columns: j belongs to cell column c when
// (j × 8) / width is c.
std::array<int, 9> cellColumns(int width)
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
OverlapRows overlapRows(const Profile& a, const Profile& b, int rowA, int rowB)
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

// Each mode's difference at every column of one overlap row, masked to the moving textured
// samples, added to that mode's column sums (a profile is at most 256 samples wide).
using ModeColumnSums = std::array<std::array<std::uint16_t, 256>, 9>;

QUILLARBOR_WIDE_LOOPS void addModeDifferences(const OverlapRows& r, int width, ModeColumnSums& sums)
{
    const std::uint8_t* __restrict pa = r.a;
    const std::uint8_t* __restrict pb = r.b;
    const std::uint8_t* __restrict aUp = r.aUp;
    const std::uint8_t* __restrict aDown = r.aDown;
    const std::uint8_t* __restrict bUp = r.bUp;
    const std::uint8_t* __restrict bDown = r.bDown;
    const std::uint8_t* __restrict bAtA = r.bAtA;
    const std::uint8_t* __restrict aAtB = r.aAtB;
    for (int j = 0; j < width; ++j) {
        const int a0 = pa[j];
        const int b0 = pb[j];
        const int up = aUp[j];
        const int down = aDown[j];
        const int upB = bUp[j];
        const int downB = bDown[j];
        // Without branches, so that the loop vectorises.
        const int mask = -static_cast<int>((absDiff(a0, bAtA[j]) >= 7) & (absDiff(aAtB[j], b0) >= 7)
            & (std::max(absDiff(a0, up), absDiff(b0, upB)) >= 8));
        sums[0][j] = static_cast<std::uint16_t>(sums[0][j] + (absDiff(a0, b0) & mask));
        sums[1][j] = static_cast<std::uint16_t>(sums[1][j] + (absDiff((up + a0) >> 1, b0) & mask));
        sums[2][j] = static_cast<std::uint16_t>(sums[2][j] + (absDiff((down + a0) >> 1, b0) & mask));
        sums[3][j] = static_cast<std::uint16_t>(sums[3][j] + (absDiff(up, b0) & mask));
        sums[4][j] = static_cast<std::uint16_t>(sums[4][j] + (absDiff(down, b0) & mask));
        sums[5][j] = static_cast<std::uint16_t>(sums[5][j] + (absDiff(a0, (upB + b0) >> 1) & mask));
        sums[6][j] = static_cast<std::uint16_t>(sums[6][j] + (absDiff(a0, (downB + b0) >> 1) & mask));
        sums[7][j] = static_cast<std::uint16_t>(sums[7][j] + (absDiff(a0, upB) & mask));
        sums[8][j] = static_cast<std::uint16_t>(sums[8][j] + (absDiff(a0, downB) & mask));
    }
}

// alignmentModes on row-major profiles. The nine differences are added per column over the
// rows of one band of cells (16 rows: at most 4,080 each) and per cell once a band: sums along
// a row would not vectorise, and integer sums in any order are the same.
std::vector<int> alignmentModesOnRows(const Profile& a, const Profile& b, int offset)
{
    const int length = a.length;
    if (length < 1) {
        return {};
    }
    const int width = a.width;
    const std::size_t cells = static_cast<std::size_t>((length + 15) / 16) * 8;
    std::vector<std::array<std::int64_t, 9>> costs(cells, std::array<std::int64_t, 9> {});
    const int overlap = length - std::abs(offset);
    const int trim = trimOf(overlap);
    const std::array<int, 9> columns = cellColumns(width);
    ModeColumnSums columnSums {};
    int band = -1;
    const auto addBand = [&] {
        if (band < 0) {
            return;
        }
        for (int c = 0; c < 8; ++c) {
            auto& cost = costs[static_cast<std::size_t>(band * 8 + c)];
            for (int mode = 0; mode < 9; ++mode) {
                const auto& modeSums = columnSums[static_cast<std::size_t>(mode)];
                std::int64_t sum = 0;
                for (int j = columns[static_cast<std::size_t>(c)];
                     j < columns[static_cast<std::size_t>(c) + 1]; ++j) {
                    sum += modeSums[static_cast<std::size_t>(j)];
                }
                cost[static_cast<std::size_t>(mode)] += sum;
            }
        }
        columnSums = {};
    };
    for (int u = trim; u < overlap - trim; ++u) {
        if (u / 16 != band) {
            addBand();
            band = u / 16;
        }
        addModeDifferences(overlapRows(a, b, rowInA(u, offset), rowInB(u, offset)), width, columnSums);
    }
    addBand();
    std::vector<int> modes(cells, 0);
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const auto& cost = costs[cell];
        modes[cell] = static_cast<int>(std::min_element(cost.begin(), cost.end()) - cost.begin());
    }
    return modes;
}

// localResidual on row-major profiles, reading the neighbours in place when none is clamped.
// The same sums in the same order, in integers while they are exact.
std::pair<int, int> localResidualOnRows(const Profile& a, const Profile& b, int rowA, int rowB, int column)
{
    const int width = a.width;
    if (rowA < 2 || rowB < 2 || rowA + 2 >= a.length || rowB + 2 >= b.length || column < 1
        || column + 1 >= width) {
        return localResidual(a, b, rowA, rowB, column);
    }
    const std::uint8_t* centreA = rowOf(a, rowA) + column;
    const std::uint8_t* centreB = rowOf(b, rowB) + column;
    const std::ptrdiff_t line = width;
    const int a0 = centreA[0];
    const int b0 = centreB[0];
    const std::array<int, 6> ak { centreA[-2 * line] - a0, centreA[-line] - a0, centreA[line] - a0,
        centreA[2 * line] - a0, centreA[-1] - a0, centreA[1] - a0 };
    const std::array<int, 6> bk { centreB[-2 * line] - b0, centreB[-line] - b0, centreB[line] - b0,
        centreB[2 * line] - b0, centreB[-1] - b0, centreB[1] - b0 };
    int energy = 0;
    int product = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        energy += bk[k] * bk[k];
        product += ak[k] * bk[k];
    }
    if (energy < 64) {
        // A gain of 1.
        if (absDiff(a0, b0) > 32) {
            return { absDiff(a0, b0), 255 };
        }
        int sum = 0;
        int largest = 0;
        for (std::size_t k = 0; k < 6; ++k) {
            const int value = absDiff(ak[k], bk[k]);
            sum += value;
            largest = std::max(largest, value);
        }
        return { sum / 6, largest };
    }
    const double gain = std::clamp(double(product) / double(energy), 0.75, 1.33);
    if (std::abs(a0 - gain * b0) > 32.0) {
        return { absDiff(a0, b0), 255 };
    }
    double sum = 0;
    double largest = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        const double value = std::abs(ak[k] - gain * bk[k]);
        sum += value;
        largest = std::max(largest, value);
    }
    return { static_cast<int>(sum / 6.0), static_cast<int>(largest) };
}

// fineError on row-major profiles.
QUILLARBOR_WIDE_LOOPS double fineErrorOnRows(const Profile& a, const Profile& b, int offset, int margin)
{
    const int last = a.length - std::abs(offset) - margin;
    if (margin >= last) {
        return infinity;
    }
    std::int64_t sum = 0;
    std::int64_t count = 0;
    const int width = a.width;
    for (int r = margin; r < last; ++r) {
        const int rowA = rowInA(r, offset);
        const int rowB = rowInB(r, offset);
        if (rowA < 1 || rowB < 1) {
            continue;
        }
        const std::uint8_t* pa = rowOf(a, rowA);
        const std::uint8_t* paUp = rowOf(a, rowA - 1);
        const std::uint8_t* pb = rowOf(b, rowB);
        const std::uint8_t* pbUp = rowOf(b, rowB - 1);
        std::int32_t rowSum = 0;
        std::int32_t rowCount = 0;
        for (int j = 0; j < width; ++j) {
            const int mask
                = -static_cast<int>(std::max(absDiff(pa[j], paUp[j]), absDiff(pb[j], pbUp[j])) >= 8);
            rowSum += absDiff(pa[j], pb[j]) & mask;
            rowCount -= mask;
        }
        sum += rowSum;
        count += rowCount;
    }
    return count < 32 ? infinity : double(sum) / double(count);
}

} // namespace

std::vector<int> alignmentModes(const Profile& a, const Profile& b, int offset)
{
    Profile rowsA;
    Profile rowsB;
    return alignmentModesOnRows(rowMajor(a, rowsA), rowMajor(b, rowsB), offset);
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
    double sum = 0;
    double largest = 0;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const double value = std::abs(ak[k] - gain * bk[k]);
        sum += value;
        largest = std::max(largest, value);
    }
    return { static_cast<int>(sum / 6.0), static_cast<int>(largest) };
}

double fineError(const Profile& a, const Profile& b, int offset, int margin)
{
    Profile rowsA;
    Profile rowsB;
    return fineErrorOnRows(rowMajor(a, rowsA), rowMajor(b, rowsB), offset, margin);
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

// What `known` lacks of the profile along `horizontal` when given, and of the thumbnail when
// it is not or `withThumbnail` asks for it too; one pass over the pixels makes both.
Reduced completed(const View& view, std::optional<bool> horizontal, Reduced known, bool withThumbnail)
{
    const bool thumbnailDue = (withThumbnail || !horizontal) && !known.thumbnail;
    if (horizontal && !known.rows) {
        if (thumbnailDue) {
            Thumbnail thumbnail;
            known.rows = std::make_shared<const Profile>(inRows(profileOf(view, *horizontal, &thumbnail)));
            known.thumbnail = std::make_shared<const Thumbnail>(thumbnail);
        } else {
            known.rows = std::make_shared<const Profile>(inRows(profileOf(view, *horizontal)));
        }
    }
    if (thumbnailDue && !known.thumbnail) {
        known.thumbnail = std::make_shared<const Thumbnail>(thumbnailOf(view));
    }
    return known;
}

// The reductions of the last few frames a registration compared, by the frame's cacheKey (which
// any change to its pixels renews) and the part compared. During a capture every frame is
// matched twice, first as the later frame and then as the earlier one, so each is reduced once.
class Reductions {
public:
    static Reductions& shared()
    {
        static Reductions reductions;
        return reductions;
    }

    Reduced reduced(const View& view, std::optional<bool> horizontal)
    {
        const qint64 key = view.image.cacheKey();
        Reduced known;
        {
            const std::lock_guard lock(mutex_);
            if (Entry* entry = find(key, view.area)) {
                known = { entry->thumbnail, horizontal ? entry->rows[*horizontal ? 1 : 0] : nullptr };
            }
        }
        if (known.thumbnail && (!horizontal || known.rows)) {
            return known;
        }
        // Made outside the lock: another thread's frames need not wait for this one's.
        const Reduced made = completed(view, horizontal, known, true);
        const std::lock_guard lock(mutex_);
        Entry* entry = find(key, view.area);
        if (entry == nullptr) {
            if (entries_.size() == capacity) {
                entries_.pop_back();
            }
            entries_.insert(entries_.begin(), Entry { key, view.area, {}, {} });
            entry = &entries_.front();
        }
        entry->thumbnail = made.thumbnail;
        if (horizontal) {
            entry->rows[*horizontal ? 1 : 0] = made.rows;
        }
        return made;
    }

    void clear()
    {
        const std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    // Two frames, each whole and cropped to the moving content, and one to spare.
    static constexpr std::size_t capacity = 6;

    struct Entry {
        qint64 key = 0;
        QRect area;
        std::shared_ptr<const Thumbnail> thumbnail;
        std::array<std::shared_ptr<const Profile>, 2> rows; // scrolling vertically, horizontally
    };

    Entry* find(qint64 key, const QRect& area)
    {
        const auto found = std::find_if(entries_.begin(), entries_.end(),
            [&](const Entry& entry) { return entry.key == key && entry.area == area; });
        if (found == entries_.end()) {
            return nullptr;
        }
        // The most recent first, so the frame matched next is the last to go.
        std::rotate(entries_.begin(), found, found + 1);
        return &entries_.front();
    }

    std::mutex mutex_;
    std::vector<Entry> entries_;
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
    const Reduced& reduced(int frame, std::optional<bool> horizontal)
    {
        Reduced& known = known_[static_cast<std::size_t>(frame)][horizontal && *horizontal ? 1 : 0];
        Reduced& other = known_[static_cast<std::size_t>(frame)][horizontal && *horizontal ? 0 : 1];
        if (!known.thumbnail) {
            known.thumbnail = other.thumbnail;
        }
        if (horizontal ? !known.rows : !known.thumbnail) {
            // The caller's frames are remembered with both made at once, as a match reads both;
            // crops made within one call are asked for their profiles alone.
            const View& view = views_[static_cast<std::size_t>(frame)];
            known = remember_ ? Reductions::shared().reduced(view, horizontal)
                              : completed(view, horizontal, known, false);
        }
        return known;
    }

    std::array<View, 2> views_;
    bool remember_ = false;
    // Per frame, per axis (vertical, horizontal).
    std::array<std::array<Reduced, 2>, 2> known_;
    std::array<std::optional<std::optional<ProfilePair>>, 2> pairs_;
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

} // namespace

namespace {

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

static std::optional<Match> searchOffsetOn(const ProfilePair* pair, std::optional<OffsetRange> range)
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

static bool verifyOn(const ProfilePair* pair, int offset)
{
    return pair != nullptr && verifyRows(*pair->first, *pair->second, offset);
}

static bool agreesOn(const ProfilePair* pair, int offset)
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
    if (pair == nullptr || std::abs(expected) >= pair->first->length / 2) {
        return std::nullopt;
    }
    const Profile& qa = *pair->first;
    const Profile& qb = *pair->second;
    const std::vector<int> modes = alignmentModesOnRows(qa, qb, expected);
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
    const Profile& pa = *pair->first;
    const Profile& pb = *pair->second;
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
    const int otherSize = horizontal ? frames.size().width() : frames.size().height();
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

bool isUnchanged(const QImage& a, const QImage& b, int limit)
{
    Frames frames(wholeView(a), wholeView(b), true);
    return frames.unchanged(limit);
}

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

void forgetFrames()
{
    Reductions::shared().clear();
}

std::optional<Span> movingSpan(const QImage& a, const QImage& b, bool horizontal, bool bordered,
    bool extendPlainEdges, std::optional<int> expectedOffset)
{
    Frames frames(a, b);
    return movingSpanOn(frames, horizontal, bordered, extendPlainEdges, expectedOffset);
}

} // namespace quillarbor::ScrollImageMatcher
