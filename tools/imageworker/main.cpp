// quillarbor-image-worker: reads one image file for the application under limits it sets on
// itself before it touches the file, so a crafted file costs at most those limits.
//
//   quillarbor-image-worker --processor-seconds N --address-space-bytes N <file>
//       [<thumbnail destination> <longest side>]
//
// Answers with one JSON object on standard output (base/BoundedImageAnalysis.h).

#include "base/BoundedImageAnalysis.h"
#include "base/ImageAnalysis.h"
#include "base/Log.h"

#include <sys/resource.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace {

std::optional<std::uint64_t> number(std::string_view text)
{
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool limit(int resource, rlim_t soft, rlim_t hard)
{
    rlimit bound { soft, hard };
    return ::setrlimit(resource, &bound) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.size() != 5 && arguments.size() != 7) {
        std::fputs("usage: quillarbor-image-worker --processor-seconds N --address-space-bytes N <file> "
                   "[<thumbnail> <longest side>]\n",
            stderr);
        return 2;
    }
    std::optional<std::uint64_t> seconds = number(arguments[1]);
    std::optional<std::uint64_t> bytes = number(arguments[3]);
    std::optional<std::uint64_t> side = arguments.size() == 7 ? number(arguments[6]) : std::uint64_t { 1 };
    if (arguments[0] != "--processor-seconds" || arguments[2] != "--address-space-bytes" || !seconds
        || *seconds == 0 || !bytes || !side || *side == 0 || *side > 65'536) {
        std::fputs("quillarbor-image-worker: bad arguments\n", stderr);
        return 2;
    }
    // One decoding thread: the processor limit then measures the file's cost, and each
    // thread's stack and heap arena would otherwise eat into the address-space limit.
    ::setenv("VIPS_CONCURRENCY", "1", 1);
    ::setenv("MALLOC_ARENA_MAX", "1", 1);
    // SIGXCPU at the soft limit, SIGKILL a second later should the reader ignore it.
    if (!limit(RLIMIT_CPU, *seconds, *seconds + 1) || !limit(RLIMIT_AS, *bytes, *bytes)
        || !limit(RLIMIT_CORE, 0, 0)) {
        std::fputs("quillarbor-image-worker: limits could not be set\n", stderr);
        return 3;
    }
    quillarbor::base::log::disable();

    const std::filesystem::path file(arguments[4]);
    std::optional<quillarbor::base::ImageProperties> properties
        = quillarbor::base::readImagePropertiesOfFile(file);
    bool thumbnail = false;
    if (properties && arguments.size() == 7) {
        thumbnail = quillarbor::base::writePngThumbnailOfFile(
            file, std::filesystem::path(arguments[5]), static_cast<int>(*side))
                        .has_value();
    }
    const std::string answer = quillarbor::base::encodeImageAnalysisAnswer(properties, thumbnail);
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
