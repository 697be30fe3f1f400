#pragma once

#include "base/ImageAnalysis.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::base {

// What one file's analysis may cost. A crafted document (a PDF page whose content inflates to
// hundreds of megabytes of drawing operators) keeps a decoder busy for minutes while staying
// within every pixel limit, and no decoder library can be stopped from outside its call, so
// untrusted files are read by a worker process that holds these limits on itself.
struct ImageAnalysisBounds {
    // Processor time of the worker; past it the kernel ends the worker.
    std::chrono::seconds processorTime { 2 };
    // Address space of the worker: a pixel hash buffer of the largest image it hashes fits.
    std::uint64_t addressSpaceBytes = std::uint64_t { 2 } * 1024 * 1024 * 1024;
    // Time on the clock, for a worker that waits rather than computes.
    std::chrono::milliseconds wallTime { 5'000 };
};

// The outcome of one bounded analysis. `failure` says why nothing (or only part) came out
// when the worker was ended, could not start or answered nonsense; a file that simply is no
// image has neither properties nor a failure.
struct BoundedImageAnalysis {
    std::optional<ImageProperties> properties;
    bool thumbnailWritten = false;
    std::optional<std::string> failure;
};

// The worker program's name; it lies beside the helper programs.
inline constexpr std::string_view imageAnalysisWorkerName = "quillarbor-image-worker";

// The variable naming the process that started the worker, which the worker ends with.
inline constexpr std::string_view imageWorkerCallerVariable = "QUILLARBOR_IMAGE_WORKER_CALLER";

// Runs the image worker on one file. One value shared by every place that reads a file a
// person copied: capture, the previews, the library's inspector and the agents' paths.
class ImageAnalysisWorker {
public:
    explicit ImageAnalysisWorker(std::filesystem::path program, ImageAnalysisBounds bounds = {});

    // The worker beside the running program, or in <prefix>/libexec/quillarbor when the
    // program runs from <prefix>/bin; nothing when neither holds it.
    static std::optional<ImageAnalysisWorker> locate(ImageAnalysisBounds bounds = {});

    // The worker the windows use for files a person copied: the one installed by the
    // application (or a test), else the one locate() finds. Any thread.
    static std::optional<ImageAnalysisWorker> shared();
    static void install(std::optional<ImageAnalysisWorker> worker);

    const std::filesystem::path& program() const { return program_; }
    const ImageAnalysisBounds& bounds() const { return bounds_; }

    // Reads the facts and the pixel hash of the file's first image and, when `thumbnail` is
    // given, writes its PNG thumbnail there. Blocking for at most the wall time and the
    // termination grace; any thread.
    BoundedImageAnalysis analyze(const std::filesystem::path& file,
        const std::optional<std::filesystem::path>& thumbnail = std::nullopt,
        int maxPixelSize = defaultThumbnailMaxPixelSize) const;

    // Draws the file's first image or page as a PNG at `destination`, its longer side at most
    // maxPixelSize, for a window to show; neither facts nor the pixel hash are read, so this
    // costs one reduced render. `thumbnailWritten` says whether the picture is there.
    // Blocking like analyze(); any thread.
    BoundedImageAnalysis render(
        const std::filesystem::path& file, const std::filesystem::path& destination, int maxPixelSize) const;

private:
    BoundedImageAnalysis run(std::vector<std::string> arguments) const;

    std::filesystem::path program_;
    ImageAnalysisBounds bounds_;
};

// Whether the bytes that open a file are those of a camera or screen picture format (PNG, JPEG,
// GIF, TIFF, WebP, HEIF/AVIF), whose decoders check the declared size before they read pixels and
// stay within the process's pixel limits. Documents and drawings (PDF, SVG, PostScript…) run
// for as long as their content asks and belong in the worker.
bool isBoundedRasterImage(std::string_view leadingBytes);

// The worker's answer on its standard output, one JSON object, and its reading.
std::string encodeImageAnalysisAnswer(
    const std::optional<ImageProperties>& properties, bool thumbnailWritten);
std::optional<BoundedImageAnalysis> decodeImageAnalysisAnswer(std::string_view answer);

} // namespace quillarbor::base
