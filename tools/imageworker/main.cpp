// quillarbor-image-worker: reads one image file for the application under limits it sets on
// itself before it touches the file, so a crafted file costs at most those limits.
//
//   quillarbor-image-worker --processor-seconds N --address-space-bytes N <file>
//       [<thumbnail destination> <longest side>]
//   quillarbor-image-worker --processor-seconds N --address-space-bytes N --render <file>
//       <picture destination> <longest side>
//
// The second form only draws the picture a window shows (no facts, no pixel hash), so a
// preview costs one bounded render.
//
// Answers with one JSON object on standard output (base/BoundedImageAnalysis.h).

#include "base/BoundedImageAnalysis.h"
#include "base/ImageAnalysis.h"
#include "base/Log.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <sys/prctl.h>
#include <sys/resource.h>

#include <unistd.h>

#include <csignal>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>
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

// Formats the image library leaves out but a window previews (SVG above all) are drawn by
// Qt's readers, here under the same limits. Fonts need a GUI application; no display is.
bool drawWithQt(const std::filesystem::path& file, const std::filesystem::path& destination, int longest)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "quillarbor-image-worker";
    char* argv[] = { name, nullptr };
    QGuiApplication application(argc, argv);
    QImageReader reader(QString::fromStdString(file.string()));
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        return false;
    }
    if (size.width() > longest || size.height() > longest) {
        reader.setScaledSize(size.scaled(longest, longest, Qt::KeepAspectRatio));
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        return false;
    }
    // Written beside the destination and renamed, so a worker ended midway leaves no half PNG
    // under the name.
    const QString partial = QString::fromStdString(destination.string() + ".partial");
    if (!image.save(partial, "PNG")) {
        QFile::remove(partial);
        return false;
    }
    std::error_code error;
    std::filesystem::rename(partial.toStdString(), destination, error);
    return !error;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer reserves terabytes of address space for its shadow memory, so a limit
// on it would end the worker before it reads anything; the sanitized builds, which only run
// tests, keep the processor limit alone.
constexpr bool limitsAddressSpace = false;
#else
constexpr bool limitsAddressSpace = true;
#endif

int main(int argc, char** argv)
{
    // A caller that gives up (the prompt hook at its deadline) exits without waiting for the
    // answer; the read it asked for then ends with it instead of burning its limits for no one.
    // The caller may be gone before this line runs, which only the pid it names can tell.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (const char* caller = std::getenv(quillarbor::base::imageWorkerCallerVariable.data())) {
        if (number(caller) != static_cast<std::uint64_t>(::getppid())) {
            return 4;
        }
    }
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const bool renderOnly = arguments.size() == 8 && arguments[4] == "--render";
    if (renderOnly) {
        arguments.erase(arguments.begin() + 4);
    }
    if (arguments.size() != 5 && arguments.size() != 7) {
        std::fputs(
            "usage: quillarbor-image-worker --processor-seconds N --address-space-bytes N <file> "
            "[<thumbnail> <longest side>]\n"
            "       quillarbor-image-worker --processor-seconds N --address-space-bytes N --render <file> "
            "<picture> <longest side>\n",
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
    if (!limit(RLIMIT_CPU, *seconds, *seconds + 1)
        || (limitsAddressSpace && !limit(RLIMIT_AS, *bytes, *bytes)) || !limit(RLIMIT_CORE, 0, 0)) {
        std::fputs("quillarbor-image-worker: limits could not be set\n", stderr);
        return 3;
    }
    quillarbor::base::log::disable();

    const std::filesystem::path file(arguments[4]);
    if (renderOnly) {
        const std::filesystem::path destination(arguments[5]);
        const int longest = static_cast<int>(*side);
        bool drawn = quillarbor::base::writePngThumbnailOfFile(file, destination, longest).has_value();
        if (!drawn) {
            drawn = drawWithQt(file, destination, longest);
        }
        const std::string answer = quillarbor::base::encodeImageAnalysisAnswer(std::nullopt, drawn);
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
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
