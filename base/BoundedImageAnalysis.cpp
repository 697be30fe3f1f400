#include "base/BoundedImageAnalysis.h"

#include "base/ChildProcess.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <csignal>
#include <iterator>
#include <mutex>
#include <system_error>

namespace quillarbor::base {

namespace {

template<typename Value>
void putOptional(nlohmann::json& object, const char* key, const std::optional<Value>& value)
{
    if (value) {
        object[key] = *value;
    }
}

template<typename Value>
bool takeOptional(const nlohmann::json& object, const char* key, std::optional<Value>& value)
{
    auto found = object.find(key);
    if (found == object.end()) {
        return true;
    }
    try {
        value = found->get<Value>();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

std::string describeEnd(const ChildProcessOutcome& outcome, const ImageAnalysisBounds& bounds)
{
    if (outcome.timedOut) {
        return fmt::format("it took longer than {} ms", bounds.wallTime.count());
    }
    // The soft processor limit sends SIGXCPU, the hard one a second later SIGKILL.
    if (outcome.terminatingSignal == SIGXCPU || outcome.terminatingSignal == SIGKILL) {
        return fmt::format("it used more than {} s of processor time", bounds.processorTime.count());
    }
    if (outcome.terminatingSignal) {
        return fmt::format("the reader ended with signal {} (memory limit {} MB)", *outcome.terminatingSignal,
            bounds.addressSpaceBytes / (1024 * 1024));
    }
    if (outcome.exitStatus) {
        return fmt::format("the reader ended with status {}", *outcome.exitStatus);
    }
    return "the reader ended early";
}

} // namespace

ImageAnalysisWorker::ImageAnalysisWorker(std::filesystem::path program, ImageAnalysisBounds bounds)
    : program_(std::move(program)), bounds_(bounds)
{ }

std::optional<ImageAnalysisWorker> ImageAnalysisWorker::locate(ImageAnalysisBounds bounds)
{
    Result<std::filesystem::path> folder = executableDirectory();
    if (!folder) {
        return std::nullopt;
    }
    for (const std::filesystem::path& candidate : { *folder / imageAnalysisWorkerName,
             folder->parent_path() / "libexec" / "quillarbor" / imageAnalysisWorkerName }) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return ImageAnalysisWorker(candidate, bounds);
        }
    }
    return std::nullopt;
}

namespace {

struct InstalledWorker {
    std::mutex mutex;
    bool installed = false;
    std::optional<ImageAnalysisWorker> worker;
};

InstalledWorker& installedWorker()
{
    // Never destroyed: a preview still rendering on a worker thread at exit may ask for it.
    static auto* installed = new InstalledWorker;
    return *installed;
}

} // namespace

std::optional<ImageAnalysisWorker> ImageAnalysisWorker::shared()
{
    InstalledWorker& installed = installedWorker();
    std::lock_guard lock(installed.mutex);
    if (!installed.installed) {
        installed.worker = locate();
        installed.installed = true;
    }
    return installed.worker;
}

void ImageAnalysisWorker::install(std::optional<ImageAnalysisWorker> worker)
{
    InstalledWorker& installed = installedWorker();
    std::lock_guard lock(installed.mutex);
    installed.worker = std::move(worker);
    installed.installed = true;
}

BoundedImageAnalysis ImageAnalysisWorker::analyze(const std::filesystem::path& file,
    const std::optional<std::filesystem::path>& thumbnail, int maxPixelSize) const
{
    std::vector<std::string> arguments { file.string() };
    if (thumbnail) {
        arguments.push_back(thumbnail->string());
        arguments.push_back(std::to_string(maxPixelSize));
    }
    return run(std::move(arguments));
}

BoundedImageAnalysis ImageAnalysisWorker::render(
    const std::filesystem::path& file, const std::filesystem::path& destination, int maxPixelSize) const
{
    return run({ "--render", file.string(), destination.string(), std::to_string(maxPixelSize) });
}

BoundedImageAnalysis ImageAnalysisWorker::run(std::vector<std::string> arguments) const
{
    ChildProcess process;
    process.program = program_;
    process.arguments = { "--processor-seconds", std::to_string(bounds_.processorTime.count()),
        "--address-space-bytes", std::to_string(bounds_.addressSpaceBytes) };
    process.arguments.insert(process.arguments.end(), std::make_move_iterator(arguments.begin()),
        std::make_move_iterator(arguments.end()));
    process.timeLimit = bounds_.wallTime;
    process.terminationGrace = std::chrono::milliseconds(500);
    process.outputLimit = 64 * 1024;
    process.standardError = ChildProcess::StandardError::discarded;
    // Lets the worker tell a caller that is gone already from one that is waiting.
    process.environment[std::string(imageWorkerCallerVariable)] = std::to_string(::getpid());

    BoundedImageAnalysis analysis;
    Result<ChildProcessOutcome> outcome = process.run();
    if (!outcome) {
        analysis.failure = outcome.error().message;
        return analysis;
    }
    if (!outcome->succeeded()) {
        analysis.failure = describeEnd(*outcome, bounds_);
        return analysis;
    }
    std::optional<BoundedImageAnalysis> answer = decodeImageAnalysisAnswer(outcome->output);
    if (!answer) {
        analysis.failure = "the reader gave no readable answer";
        return analysis;
    }
    return *answer;
}

std::string encodeImageAnalysisAnswer(const std::optional<ImageProperties>& properties, bool thumbnailWritten)
{
    nlohmann::json answer = nlohmann::json::object();
    answer["thumbnail"] = thumbnailWritten;
    if (properties) {
        nlohmann::json facts = nlohmann::json::object();
        facts["pixelWidth"] = properties->pixelWidth;
        facts["pixelHeight"] = properties->pixelHeight;
        facts["frameCount"] = properties->frameCount;
        putOptional(facts, "bitsPerComponent", properties->bitsPerComponent);
        putOptional(facts, "hasAlpha", properties->hasAlpha);
        putOptional(facts, "colorModel", properties->colorModel);
        putOptional(facts, "profileName", properties->profileName);
        putOptional(facts, "orientation", properties->orientation);
        putOptional(facts, "pixelHash", properties->pixelHash);
        answer["properties"] = std::move(facts);
    }
    // A profile name may hold bytes that are not UTF-8; they are replaced, never a throw.
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<BoundedImageAnalysis> decodeImageAnalysisAnswer(std::string_view answer)
{
    nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("thumbnail") || !parsed["thumbnail"].is_boolean()) {
        return std::nullopt;
    }
    BoundedImageAnalysis analysis;
    analysis.thumbnailWritten = parsed["thumbnail"].get<bool>();
    auto facts = parsed.find("properties");
    if (facts == parsed.end()) {
        return analysis;
    }
    if (!facts->is_object() || !(*facts)["pixelWidth"].is_number_integer()
        || !(*facts)["pixelHeight"].is_number_integer() || !(*facts)["frameCount"].is_number_integer()) {
        return std::nullopt;
    }
    ImageProperties properties;
    properties.pixelWidth = (*facts)["pixelWidth"].get<std::int64_t>();
    properties.pixelHeight = (*facts)["pixelHeight"].get<std::int64_t>();
    properties.frameCount = (*facts)["frameCount"].get<int>();
    if (!takeOptional(*facts, "bitsPerComponent", properties.bitsPerComponent)
        || !takeOptional(*facts, "hasAlpha", properties.hasAlpha)
        || !takeOptional(*facts, "colorModel", properties.colorModel)
        || !takeOptional(*facts, "profileName", properties.profileName)
        || !takeOptional(*facts, "orientation", properties.orientation)
        || !takeOptional(*facts, "pixelHash", properties.pixelHash)) {
        return std::nullopt;
    }
    analysis.properties = std::move(properties);
    return analysis;
}

bool isBoundedRasterImage(std::string_view leading)
{
    auto at = [&](std::size_t offset, std::string_view magic) {
        return leading.size() >= offset + magic.size() && leading.substr(offset, magic.size()) == magic;
    };
    if (at(0, "\x89PNG\r\n\x1a\n") || at(0, "\xff\xd8\xff") || at(0, "GIF87a") || at(0, "GIF89a")) {
        return true;
    }
    using namespace std::string_view_literals;
    if (at(0, "II*\0"sv) || at(0, "MM\0*"sv) || at(0, "II+\0"sv) || at(0, "MM\0+"sv)) {
        return true;
    }
    if (at(0, "RIFF") && at(8, "WEBP")) {
        return true;
    }
    // ISO media files: only the still-picture brands, not a video that shares the box layout.
    if (at(4, "ftyp")) {
        for (std::string_view brand : { "heic", "heix", "mif1", "msf1", "avif", "heim", "heis" }) {
            if (at(8, brand)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace quillarbor::base
