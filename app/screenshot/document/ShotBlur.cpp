#include "app/screenshot/document/ShotBlur_p.h"

#include "app/screenshot/document/ShotPixelMemory_p.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>

namespace quillarbor::shot {

namespace {

// Multiply-adds per pass above which a blur is shared among a few threads.
constexpr double bandedWork = 8e6;
constexpr unsigned maximumBands = 4;

// libvips convolves 8-bit images on its vector path with the kernel requantized to signed
// 8-bit mantissas over one power of two: each tap's product is rounded and shifted before
// the add, the sum rounded and shifted once more at the end. The golden pictures were made
// that way, so the same arithmetic is repeated here wherever libvips would take that path,
// and its exact integer path is used where it would not.
struct Quantized {
    std::vector<std::int32_t> mantissas;
    int tapShift = 0;
    int finalShift = 0;
};

std::optional<Quantized> quantize(const std::vector<int>& kernel, int scale)
{
    const int taps = static_cast<int>(kernel.size());
    std::vector<double> scaled(kernel.size());
    double largest = 0;
    for (std::size_t i = 0; i < kernel.size(); ++i) {
        scaled[i] = static_cast<double>(kernel[i]) / scale;
        largest = i == 0 ? scaled[i] : std::max(largest, scaled[i]);
    }
    if (!(largest > 0)) {
        return std::nullopt;
    }
    const int shift = static_cast<int>(std::ceil(std::log2(largest) + 1));
    Quantized q;
    q.tapShift = static_cast<int>(std::ceil(std::log2(taps)));
    q.finalShift = 7 - shift - q.tapShift;
    if (q.tapShift > 10 || q.tapShift < 1 || q.finalShift < 1) {
        return std::nullopt;
    }
    q.mantissas.resize(kernel.size());
    double trueSum = 0;
    int quantizedSum = 0;
    for (std::size_t i = 0; i < kernel.size(); ++i) {
        const double mantissa = std::nearbyint(128 * scaled[i] * std::exp2(-shift));
        if (mantissa < -128 || mantissa > 127) {
            return std::nullopt;
        }
        q.mantissas[i] = static_cast<std::int32_t>(mantissa);
        trueSum += 128 * scaled[i];
        quantizedSum += (128 * q.mantissas[i] + (1 << (q.tapShift - 1))) >> q.tapShift;
        quantizedSum = std::clamp(quantizedSum, SHRT_MIN, SHRT_MAX);
    }
    // Too coarse a requantization is refused, as libvips refuses it.
    const int trueValue = std::clamp(static_cast<int>(trueSum), 0, 255);
    const int quantizedValue = std::clamp((quantizedSum + (1 << (q.finalShift - 1))) >> q.finalShift, 0, 255);
    if (std::abs(trueValue - quantizedValue) > 2) {
        return std::nullopt;
    }
    return q;
}

struct Pass {
    const std::vector<int>& weights;
    int scale = 1;
    const std::optional<Quantized>& quantized;
};

// The inner loops, apart so that the pointers are known not to overlap and vectorize.
[[gnu::always_inline]] inline void accumulateRounded(std::int32_t* __restrict sums,
    const uchar* __restrict in, std::int32_t factor, std::int32_t round, int shift, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        sums[i] += (static_cast<std::int32_t>(in[i]) * factor + round) >> shift;
    }
}

[[gnu::always_inline]] inline void accumulate(
    std::int32_t* __restrict sums, const uchar* __restrict in, std::int32_t factor, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        sums[i] += static_cast<std::int32_t>(in[i]) * factor;
    }
}

// One output row from `count` taps' source rows (null for a row of zeros), element by
// element. Built twice so that machines with AVX2 use it.
[[gnu::target_clones("avx2", "default")]] void convolveRow(const uchar* const* sources, std::size_t taps,
    const std::int32_t* factors, int tapShift, int finalShift, bool quantized, int scale, std::int32_t* sums,
    uchar* out, std::size_t count)
{
    if (quantized) {
        const std::int32_t start = 1 << (finalShift - 1);
        const std::int32_t round = 1 << (tapShift - 1);
        for (std::size_t i = 0; i < count; ++i) {
            sums[i] = start;
        }
        for (std::size_t k = 0; k < taps; ++k) {
            const uchar* in = sources[k];
            const std::int32_t factor = factors[k];
            if (in == nullptr || factor == 0) {
                continue;
            }
            accumulateRounded(sums, in, factor, round, tapShift, count);
        }
        for (std::size_t i = 0; i < count; ++i) {
            // libvips adds with 16-bit saturation; with these positive taps that is a clamp.
            const std::int32_t value = std::min(sums[i], std::int32_t(SHRT_MAX)) >> finalShift;
            out[i] = static_cast<uchar>(std::clamp(value, std::int32_t(0), std::int32_t(255)));
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        sums[i] = 0;
    }
    for (std::size_t k = 0; k < taps; ++k) {
        const uchar* in = sources[k];
        const std::int32_t factor = factors[k];
        if (in == nullptr) {
            continue;
        }
        accumulate(sums, in, factor, count);
    }
    // (sum + scale / 2) / scale through a double, as integer division does not vectorize;
    // with sums below 2^31 and scales far below 2^20 the nudge keeps it exact.
    const double inverse = 1.0 / scale;
    const std::int32_t half = scale / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const auto value = static_cast<std::int32_t>(static_cast<double>(sums[i] + half) * inverse + 1e-7);
        out[i] = static_cast<uchar>(std::clamp(value, std::int32_t(0), std::int32_t(255)));
    }
}

} // namespace

std::vector<int> gaussianKernel(double sigma)
{
    const double twoSigmaSquared = 2 * sigma * sigma;
    int radius = 0;
    while (radius < 10'000 && std::exp(-((radius + 1.0) * (radius + 1.0)) / twoSigmaSquared) >= 0.2) {
        ++radius;
    }
    std::vector<int> kernel(static_cast<std::size_t>(2 * radius + 1));
    for (int x = -radius; x <= radius; ++x) {
        kernel[static_cast<std::size_t>(x + radius)]
            = static_cast<int>(std::nearbyint(20 * std::exp(-(x * x) / twoSigmaSquared)));
    }
    return kernel;
}

std::optional<QImage> separableGaussianBlur(
    const QImage& image, double sigma, bool extendEdges, const QRect& unneeded)
{
    if (image.isNull()) {
        return std::nullopt;
    }
    const int depth = image.depth();
    if (depth != 8 && depth != 32) {
        return std::nullopt;
    }
    if (!(sigma > 0.1)) {
        return image;
    }
    const std::vector<int> kernel = gaussianKernel(sigma);
    const std::size_t taps = kernel.size();
    const int radius = static_cast<int>(taps / 2);
    int scale = 0;
    for (int weight : kernel) {
        scale += weight;
    }
    const std::optional<Quantized> quantized = quantize(kernel, scale);
    std::vector<std::int32_t> factors(kernel.begin(), kernel.end());
    if (quantized) {
        factors = quantized->mantissas;
    }
    const int tapShift = quantized ? quantized->tapShift : 0;
    const int finalShift = quantized ? quantized->finalShift : 0;

    const int width = image.width();
    const int height = image.height();
    const std::size_t channels = static_cast<std::size_t>(depth / 8);
    const std::size_t rowLength = static_cast<std::size_t>(width) * channels;
    QImage across = allocateImage(width, height, image.format());
    QImage result = allocateImage(width, height, image.format());
    if (across.isNull() || result.isNull()) {
        return std::nullopt;
    }
    // Detached up front: scanLine() from several threads must not each try to detach.
    (void)across.bits();
    (void)result.bits();
    // Output pixels inside `skipped` are not worked out (they are zero). Rows through it need
    // only the columns beside it, in both passes where the column windows stay inside it.
    const QRect skipped = unneeded.intersected(image.rect());
    const auto besideSkipped = [&](int y, int reach) {
        return !skipped.isEmpty() && y >= skipped.top() + reach && y <= skipped.bottom() - reach;
    };
    // Every element of a row from its taps' source rows; with `beside`, only the elements left
    // and right of the skipped columns, each span's taps shifted to its first element.
    const auto convolve = [&](std::vector<const uchar*>& sources, std::vector<const uchar*>& shifted,
                              std::int32_t* sums, uchar* out, bool beside) {
        const auto run = [&](const uchar* const* from, std::size_t first, std::size_t count) {
            convolveRow(from, taps, factors.data(), tapShift, finalShift, quantized.has_value(), scale, sums,
                out + first, count);
        };
        if (!beside) {
            run(sources.data(), 0, rowLength);
            return;
        }
        const std::size_t left = static_cast<std::size_t>(skipped.left()) * channels;
        const std::size_t right = static_cast<std::size_t>(skipped.right() + 1) * channels;
        if (left > 0) {
            run(sources.data(), 0, left);
        }
        if (right < rowLength) {
            for (std::size_t k = 0; k < taps; ++k) {
                shifted[k] = sources[k] == nullptr ? nullptr : sources[k] + right;
            }
            run(shifted.data(), right, rowLength - right);
        }
        std::memset(out + left, 0, right - left);
    };
    // Across each row, widened by the radius on both sides first. Rows that only feed skipped
    // outputs of the second pass are needed beside the skipped columns alone.
    const auto acrossRows = [&](int top, int bottom) {
        std::vector<std::int32_t> sums(rowLength);
        std::vector<const uchar*> sources(taps);
        std::vector<const uchar*> shifted(taps);
        const std::size_t margin = static_cast<std::size_t>(radius) * channels;
        std::vector<uchar> padded(rowLength + 2 * margin);
        for (std::size_t k = 0; k < taps; ++k) {
            sources[k] = padded.data() + k * channels;
        }
        for (int y = top; y < bottom; ++y) {
            const uchar* source = image.constScanLine(y);
            std::memcpy(padded.data() + margin, source, rowLength);
            for (int x = 0; x < radius; ++x) {
                uchar* left = padded.data() + static_cast<std::size_t>(x) * channels;
                uchar* right = padded.data() + margin + rowLength + static_cast<std::size_t>(x) * channels;
                if (extendEdges) {
                    std::memcpy(left, source, channels);
                    std::memcpy(right, source + rowLength - channels, channels);
                } else {
                    std::memset(left, 0, channels);
                    std::memset(right, 0, channels);
                }
            }
            convolve(sources, shifted, sums.data(), across.scanLine(y), besideSkipped(y, radius));
        }
    };
    // Down each column: rows beyond the image are the edge rows, or nothing.
    const auto downRows = [&](int top, int bottom) {
        std::vector<std::int32_t> sums(rowLength);
        std::vector<const uchar*> sources(taps);
        std::vector<const uchar*> shifted(taps);
        for (int y = top; y < bottom; ++y) {
            for (int k = -radius; k <= radius; ++k) {
                const int row = y + k;
                const bool inside = row >= 0 && row < height;
                sources[static_cast<std::size_t>(k + radius)]
                    = inside || extendEdges ? across.constScanLine(std::clamp(row, 0, height - 1)) : nullptr;
            }
            convolve(sources, shifted, sums.data(), result.scanLine(y), besideSkipped(y, 0));
        }
    };
    // Each output row depends on its inputs alone, so bands on other threads give the same
    // bytes; only large blurs are worth the threads.
    const double skippedShare
        = static_cast<double>(skipped.width()) * skipped.height() / (width * double(height));
    const double work
        = static_cast<double>(rowLength) * height * static_cast<double>(taps) * (1 - skippedShare);
    const int bands = work < bandedWork
        ? 1
        : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, maximumBands));
    const int step = (height + bands - 1) / bands;
    for (const auto& pass :
        { std::function<void(int, int)>(acrossRows), std::function<void(int, int)>(downRows) }) {
        std::vector<std::jthread> helpers;
        for (int band = 1; band < bands && band * step < height; ++band) {
            helpers.emplace_back(pass, band * step, std::min(height, (band + 1) * step));
        }
        pass(0, std::min(height, step));
    }
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    return result;
}

} // namespace quillarbor::shot
