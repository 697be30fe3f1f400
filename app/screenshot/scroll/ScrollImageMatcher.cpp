#include "app/screenshot/scroll/ScrollImageMatcher_p.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace quillarbor::ScrollImageMatcher {

using namespace detail;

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

bool isTexturedSample(const Profile& a, const Profile& b, int rowA, int rowB, int column)
{
    if (rowA < 1 || rowB < 1) {
        return false;
    }
    return std::max(std::abs(a.at(rowA, column) - a.at(rowA - 1, column)),
               std::abs(b.at(rowB, column) - b.at(rowB - 1, column)))
        >= 8;
}

// Rounds halves away from zero: −2.5 gives −3.
int roundAway(double value)
{
    return static_cast<int>(std::round(value));
}

} // namespace

namespace detail {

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
Profile profileOf(const View& view, bool horizontal, Thumbnail* thumbnail)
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

} // namespace detail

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

int difference(const Profile& a, const Profile& b, int rowA, int rowB, int column, int mode)
{
    return modeDifferenceOf(
        mode, [&](int d) { return a.at(rowA + d, column); }, [&](int d) { return b.at(rowB + d, column); });
}

namespace detail {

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

} // namespace detail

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

} // namespace quillarbor::ScrollImageMatcher
