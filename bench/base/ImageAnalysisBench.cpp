#include "base/Files.h"
#include "base/ImageAnalysis.h"
#include "tests/support/ProcessMemory.h"
#include "tests/support/TestImages.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace quillarbor::base {
namespace {

using testing::TestImageFormat;

struct BenchImage {
    const char* file;
    int width;
    int height;
    TestImageFormat format;
    std::optional<int> orientation;
    double noise;
};

// Photo-like pictures (gradients and noise), written once per process. Real 24-megapixel
// camera JPEGs weigh 5 to 12 MB. The more noise, the more of a JPEG's decoding time is
// entropy decoding, which no shrink-on-load can skip: the smooth and noisy 24-megapixel
// files bracket what thumbnails gain.
enum Picture { png12, jpeg12, jpeg12Rotated, jpeg24, jpeg24Smooth, jpeg24Noisy, jpeg60, png60, pictureCount };
constexpr BenchImage pictures[pictureCount] = {
    { "photo-12mp.png", 4000, 3000, TestImageFormat::png, std::nullopt, 12 },
    { "photo-12mp.jpg", 4000, 3000, TestImageFormat::jpeg, std::nullopt, 12 },
    { "photo-12mp-orientation6.jpg", 4000, 3000, TestImageFormat::jpeg, 6, 12 },
    { "photo-24mp.jpg", 6000, 4000, TestImageFormat::jpeg, std::nullopt, 12 },
    { "photo-24mp-smooth.jpg", 6000, 4000, TestImageFormat::jpeg, std::nullopt, 2 },
    { "photo-24mp-noisy.jpg", 6000, 4000, TestImageFormat::jpeg, std::nullopt, 40 },
    { "photo-60mp.jpg", 10000, 6000, TestImageFormat::jpeg, std::nullopt, 12 },
    { "photo-60mp.png", 10000, 6000, TestImageFormat::png, std::nullopt, 12 },
};

class BenchFolder {
public:
    static BenchFolder& shared()
    {
        static BenchFolder folder;
        return folder;
    }

    std::filesystem::path path(Picture picture) const { return folder_.path() / pictures[picture].file; }
    std::filesystem::path scratch() const { return folder_.path() / "thumbnail.png"; }

private:
    // The pictures are written by a child process, so the memory their encoding took never
    // counts in this process's resident size.
    BenchFolder() : folder_(std::move(TemporaryFolder::create("ImageBench").value()))
    {
        pid_t child = ::fork();
        if (child == 0) {
            for (const BenchImage& image : pictures) {
                testing::TestImageOptions options;
                options.orientation = image.orientation;
                testing::writeSyntheticPhoto(folder_.path() / image.file, image.width, image.height,
                    image.format, options, image.noise);
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
    }

    TemporaryFolder folder_;
};

// Resident memory in bytes: "VmRSS" now or "VmHWM" the peak.
double statusBytes(std::string_view field)
{
    return static_cast<double>(testing::processStatusBytes(field));
}

// Starts a fresh peak: heap pages freed earlier go back to the system, so new allocations
// show, and writing 5 to clear_refs resets VmHWM to the current resident size.
double resetPeakMemory()
{
    ::malloc_trim(0);
    testing::resetPeakResidentSet();
    return statusBytes("VmRSS");
}

// Reports how far resident memory rose above where it stood before the loop, beside the
// size of one decoded 8-bit RGBA copy of the picture.
void reportMemory(benchmark::State& state, Picture picture, double baseline)
{
    const double megabyte = 1e6;
    const BenchImage& image = pictures[picture];
    const double oneCopy = 4.0 * image.width * image.height;
    const double peak = statusBytes("VmHWM") - baseline;
    std::error_code ignored;
    state.counters["file_MB"]
        = static_cast<double>(std::filesystem::file_size(BenchFolder::shared().path(picture), ignored))
        / megabyte;
    state.counters["peak_MB"] = peak / megabyte;
    state.counters["rgba_copy_MB"] = oneCopy / megabyte;
    state.counters["peak_per_copy"] = peak / oneCopy;
    state.counters["Mpixel_per_s"] = benchmark::Counter(
        static_cast<double>(image.width) * image.height / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PixelHash(benchmark::State& state, Picture picture)
{
    auto path = BenchFolder::shared().path(picture);
    double baseline = resetPeakMemory();
    for (auto _ : state) {
        auto properties = readImagePropertiesOfFile(path);
        if (!properties || !properties->pixelHash) {
            state.SkipWithError("no pixel hash");
            return;
        }
        benchmark::DoNotOptimize(properties);
    }
    reportMemory(state, picture, baseline);
}

void BM_DecodeOnly(benchmark::State& state, Picture picture)
{
    auto path = BenchFolder::shared().path(picture);
    double baseline = resetPeakMemory();
    for (auto _ : state) {
        if (!testing::decodeFileFully(path)) {
            state.SkipWithError("decoding failed");
            return;
        }
    }
    reportMemory(state, picture, baseline);
}

// The floor under a JPEG thumbnail: libjpeg's smallest scale, with nothing after it. What
// separates it from BM_Thumbnail is ours; what separates it from BM_DecodeOnly is all a
// shrink-on-load can save, since the entropy decoding of the whole file remains.
void BM_DecodeEighthScale(benchmark::State& state, Picture picture)
{
    auto path = BenchFolder::shared().path(picture);
    double baseline = resetPeakMemory();
    for (auto _ : state) {
        if (!testing::decodeJpegFileShrunk(path, 8)) {
            state.SkipWithError("decoding failed");
            return;
        }
    }
    reportMemory(state, picture, baseline);
}

void BM_Thumbnail(benchmark::State& state, Picture picture)
{
    auto path = BenchFolder::shared().path(picture);
    auto destination = BenchFolder::shared().scratch();
    double baseline = resetPeakMemory();
    for (auto _ : state) {
        if (!writePngThumbnailOfFile(path, destination)) {
            state.SkipWithError("no thumbnail");
            return;
        }
    }
    reportMemory(state, picture, baseline);
}

#define QUILLARBOR_IMAGE_BENCHMARK(function, picture)                                                        \
    BENCHMARK_CAPTURE(function, picture, picture)->Unit(benchmark::kMillisecond)->UseRealTime()

QUILLARBOR_IMAGE_BENCHMARK(BM_DecodeOnly, png12);
QUILLARBOR_IMAGE_BENCHMARK(BM_PixelHash, png12);
QUILLARBOR_IMAGE_BENCHMARK(BM_DecodeOnly, jpeg12);
QUILLARBOR_IMAGE_BENCHMARK(BM_PixelHash, jpeg12);
QUILLARBOR_IMAGE_BENCHMARK(BM_PixelHash, jpeg12Rotated);
QUILLARBOR_IMAGE_BENCHMARK(BM_DecodeOnly, png60);
QUILLARBOR_IMAGE_BENCHMARK(BM_PixelHash, png60);
QUILLARBOR_IMAGE_BENCHMARK(BM_DecodeOnly, jpeg60);
QUILLARBOR_IMAGE_BENCHMARK(BM_PixelHash, jpeg60);
QUILLARBOR_IMAGE_BENCHMARK(BM_DecodeOnly, jpeg24);
QUILLARBOR_IMAGE_BENCHMARK(BM_DecodeEighthScale, jpeg24);
QUILLARBOR_IMAGE_BENCHMARK(BM_Thumbnail, jpeg24);
QUILLARBOR_IMAGE_BENCHMARK(BM_DecodeOnly, jpeg24Smooth);
QUILLARBOR_IMAGE_BENCHMARK(BM_DecodeEighthScale, jpeg24Smooth);
QUILLARBOR_IMAGE_BENCHMARK(BM_Thumbnail, jpeg24Smooth);
QUILLARBOR_IMAGE_BENCHMARK(BM_DecodeOnly, jpeg24Noisy);
QUILLARBOR_IMAGE_BENCHMARK(BM_DecodeEighthScale, jpeg24Noisy);
QUILLARBOR_IMAGE_BENCHMARK(BM_Thumbnail, jpeg24Noisy);

} // namespace
} // namespace quillarbor::base
