#include "platform/tesseract/TesseractTextRecognizer.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <fmt/format.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

namespace quillarbor::platform {

namespace {

constexpr int minimumStripHeight = 160;

// Tesseract parallelises each strip with OpenMP, whose idle threads spin while they wait;
// beside our own pool of engines they starve each other on a busy machine, and reading two
// lines took a minute. OMP_THREAD_LIMIT would stop that, but OpenMP reads it when its library
// loads, which the application does before main (libarchive links it through libb2). The
// nesting limit is a setting of each thread: at 0 a region runs on the thread that meets it.
void keepOpenMpOnThisThread()
{
    thread_local bool kept = false;
    if (kept) {
        return;
    }
    kept = true;
    void* openMp = dlopen("libgomp.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (openMp == nullptr) {
        return;
    }
    if (auto setMaxActiveLevels
        = reinterpret_cast<void (*)(int)>(dlsym(openMp, "omp_set_max_active_levels"))) {
        setMaxActiveLevels(0);
    }
    dlclose(openMp);
}

// Engines keyed by language set, one set per thread: an engine is not safe to share.
tesseract::TessBaseAPI* engineFor(const std::string& languages)
{
    keepOpenMpOnThisThread();
    thread_local std::map<std::string, std::unique_ptr<tesseract::TessBaseAPI>> engines;
    auto found = engines.find(languages);
    if (found != engines.end()) {
        return found->second.get();
    }
    auto engine = std::make_unique<tesseract::TessBaseAPI>();
    if (engine->Init(nullptr, languages.c_str(), tesseract::OEM_LSTM_ONLY) != 0) {
        engines.emplace(languages, nullptr);
        return nullptr;
    }
    // Each strip is read as one block of lines. Automatic layout analysis takes the aligned
    // words of similar lines (code, tables, logs) for columns and splits every line in two.
    engine->SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
    // Keep tesseract's own chatter out of our output.
    engine->SetVariable("debug_file", "/dev/null");
    return engines.emplace(languages, std::move(engine)).first->second.get();
}

bool languageInstalled(const std::string& language)
{
    tesseract::TessBaseAPI probe;
    if (probe.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0) {
        return false;
    }
    std::vector<std::string> available;
    probe.GetAvailableLanguagesAsVector(&available);
    probe.End();
    for (const std::string& name : available) {
        if (name == language) {
            return true;
        }
    }
    return false;
}

std::string trimmed(const char* text)
{
    std::string value = text ? text : "";
    while (!value.empty() && (value.back() == '\n' || value.back() == ' ' || value.back() == '\r')) {
        value.pop_back();
    }
    return value;
}

using LinesResult = std::expected<std::vector<RecognizedTextLine>, TextRecognitionError>;

// A run of whole rows of the image, recognised on its own.
struct Strip {
    int top = 0;
    int height = 0;
};

// Rows of one plain colour (a window's background) separate text lines. A row counts as
// plain when hardly any neighbouring pixels differ: a few edges are allowed so the thin
// vertical dividers of a multi-pane window do not hide every gap.
std::vector<bool> plainRows(const TextRecognitionImage& image)
{
    constexpr int contrast = 40;
    const int allowedEdges = 6;
    std::vector<bool> plain(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.pixels + static_cast<std::ptrdiff_t>(y) * image.bytesPerLine;
        int edges = 0;
        int previous = row[0] + row[1] + row[2];
        for (int x = 1; x < image.width && edges <= allowedEdges; ++x) {
            const std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
            const int value = pixel[0] + pixel[1] + pixel[2];
            if (std::abs(value - previous) > contrast) {
                ++edges;
            }
            previous = value;
        }
        plain[static_cast<std::size_t>(y)] = edges <= allowedEdges;
    }
    return plain;
}

// Cuts the image into strips of at least `minimumStripHeight` rows, only through runs of at
// least `minimumGap` plain rows, so no line of text is split. Each strip keeps the plain
// rows on both sides as the margin tesseract expects; rows without ink are left out.
std::vector<Strip> stripsOf(const TextRecognitionImage& image)
{
    constexpr int minimumGap = 3;
    const std::vector<bool> plain = plainRows(image);
    std::vector<Strip> strips;
    int gapTop = 0; // where the plain rows above the current strip begin
    int y = 0;
    while (y < image.height) {
        int inkTop = y;
        while (inkTop < image.height && plain[static_cast<std::size_t>(inkTop)]) {
            ++inkTop;
        }
        if (inkTop == image.height) {
            break;
        }
        // Over ink and short gaps, down to a gap wide enough to cut.
        int bottom = inkTop;
        for (;;) {
            while (bottom < image.height && !plain[static_cast<std::size_t>(bottom)]) {
                ++bottom;
            }
            int gapEnd = bottom;
            while (gapEnd < image.height && plain[static_cast<std::size_t>(gapEnd)]) {
                ++gapEnd;
            }
            if (gapEnd == image.height
                || (gapEnd - bottom >= minimumGap && bottom - gapTop >= minimumStripHeight)) {
                strips.push_back(Strip { gapTop, gapEnd - gapTop });
                gapTop = bottom;
                y = gapEnd;
                break;
            }
            bottom = gapEnd;
        }
    }
    return strips;
}

// Cancellation shared by the threads of one call: the caller's predicate is only asked on
// the caller's thread, workers see the flag it sets.
struct CancelState {
    std::atomic<bool>* cancelled;
    const std::function<bool()>* poll;
};

bool monitorCancel(void* context, int)
{
    auto* cancel = static_cast<CancelState*>(context);
    if (!cancel->cancelled->load(std::memory_order_relaxed) && cancel->poll != nullptr && *cancel->poll
        && (*cancel->poll)()) {
        cancel->cancelled->store(true);
    }
    return cancel->cancelled->load(std::memory_order_relaxed);
}

// Recognises one strip with this thread's engine; boxes come back in the whole image.
LinesResult recognizeStrip(const std::string& languages, const TextRecognitionImage& image, Strip strip,
    std::atomic<bool>& cancelled, const std::function<bool()>* poll)
{
    tesseract::TessBaseAPI* engine = engineFor(languages);
    if (engine == nullptr) {
        return std::unexpected(TextRecognitionError::unavailable);
    }
    engine->SetImage(image.pixels + static_cast<std::ptrdiff_t>(strip.top) * image.bytesPerLine, image.width,
        strip.height, 4, image.bytesPerLine);
    engine->SetSourceResolution(96);
    tesseract::ETEXT_DESC monitor;
    CancelState state { &cancelled, poll };
    monitor.cancel_this = &state;
    monitor.cancel = monitorCancel;
    const int status = engine->Recognize(&monitor);
    if (cancelled.load()) {
        engine->Clear();
        return std::unexpected(TextRecognitionError::cancelled);
    }
    if (status != 0) {
        engine->Clear();
        return std::unexpected(TextRecognitionError::failed);
    }
    std::vector<RecognizedTextLine> lines;
    std::unique_ptr<tesseract::ResultIterator> iterator(engine->GetIterator());
    if (iterator) {
        do {
            std::unique_ptr<char[]> text(iterator->GetUTF8Text(tesseract::RIL_TEXTLINE));
            std::string line = trimmed(text.get());
            int left = 0;
            int top = 0;
            int right = 0;
            int bottom = 0;
            if (line.empty()
                || !iterator->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom)) {
                continue;
            }
            lines.push_back(
                RecognizedTextLine { line, static_cast<double>(left), static_cast<double>(top + strip.top),
                    static_cast<double>(right - left), static_cast<double>(bottom - top) });
        } while (iterator->Next(tesseract::RIL_TEXTLINE));
    }
    engine->Clear();
    return lines;
}

// Long-lived threads whose engines stay loaded between calls (loading one takes longer
// than reading a strip).
class EnginePool {
public:
    static EnginePool& shared()
    {
        static EnginePool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8));
        return pool;
    }

    int size() const { return static_cast<int>(workers_.size()); }

    void post(std::function<void()> task)
    {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        ready_.notify_one();
    }

    ~EnginePool()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        workers_.clear();
    }

private:
    explicit EnginePool(int count)
    {
        for (int i = 0; i < count; ++i) {
            workers_.emplace_back([this] { run(); });
        }
    }

    void run()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
                if (tasks_.empty()) {
                    return;
                }
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::vector<std::jthread> workers_;
};

// The strips of one call and their results; shared with pool tasks that may start only
// after the call has taken every strip itself.
struct StripJob {
    std::vector<Strip> strips;
    std::vector<LinesResult> results;
    std::atomic<std::size_t> next { 0 };
    std::atomic<bool> cancelled { false };
    std::mutex mutex;
    std::condition_variable done;
    std::size_t finished = 0;
};

// Takes strips until none are left.
void drainStrips(StripJob& job, const std::string& languages, const TextRecognitionImage& image,
    const std::function<bool()>* poll)
{
    for (;;) {
        const std::size_t index = job.next.fetch_add(1);
        if (index >= job.strips.size()) {
            return;
        }
        LinesResult result = job.cancelled.load()
            ? LinesResult(std::unexpected(TextRecognitionError::cancelled))
            : recognizeStrip(languages, image, job.strips[index], job.cancelled, poll);
        std::lock_guard lock(job.mutex);
        job.results[index] = std::move(result);
        ++job.finished;
        job.done.notify_all();
    }
}

} // namespace

TesseractTextRecognizer::TesseractTextRecognizer(std::string interfaceLanguage) : languages_("eng")
{
    if (!interfaceLanguage.empty() && interfaceLanguage != "eng" && languageInstalled(interfaceLanguage)) {
        languages_ += "+" + interfaceLanguage;
    }
}

bool TesseractTextRecognizer::isAvailable() const
{
    return engineFor(languages_) != nullptr;
}

std::expected<std::vector<RecognizedTextLine>, TextRecognitionError> TesseractTextRecognizer::recognizeLines(
    const TextRecognitionImage& image, const std::function<bool()>& isCancelled)
{
    if (engineFor(languages_) == nullptr) {
        return std::unexpected(TextRecognitionError::unavailable);
    }
    if (image.pixels == nullptr || image.width <= 0 || image.height <= 0) {
        return std::vector<RecognizedTextLine> {};
    }
    // Strips of a few lines, read in parallel: many small strips keep every engine busy, and
    // a few lines together read more reliably than each line alone.
    EnginePool& pool = EnginePool::shared();
    auto job = std::make_shared<StripJob>();
    job->strips = stripsOf(image);
    job->results.resize(job->strips.size());
    const std::size_t helpers = std::min(
        job->strips.size() > 0 ? job->strips.size() - 1 : 0, static_cast<std::size_t>(pool.size()));
    const std::string languages = languages_;
    for (std::size_t i = 0; i < helpers; ++i) {
        pool.post([job, languages, image] { drainStrips(*job, languages, image, nullptr); });
    }
    drainStrips(*job, languages_, image, &isCancelled);
    {
        std::unique_lock lock(job->mutex);
        while (!job->done.wait_for(
            lock, std::chrono::milliseconds(20), [&] { return job->finished == job->strips.size(); })) {
            if (isCancelled && isCancelled()) {
                job->cancelled.store(true);
            }
        }
    }
    std::vector<RecognizedTextLine> lines;
    for (LinesResult& result : job->results) {
        if (!result) {
            return std::unexpected(job->cancelled.load() ? TextRecognitionError::cancelled : result.error());
        }
        std::ranges::move(*result, std::back_inserter(lines));
    }
    return lines;
}

} // namespace quillarbor::platform

namespace quillarbor::platform {

std::expected<std::vector<TextLineBox>, TextRecognitionError> TesseractTextRecognizer::detectLineBoxes(
    const TextRecognitionImage& image)
{
    tesseract::TessBaseAPI* engine = engineFor(languages_);
    if (engine == nullptr) {
        return std::unexpected(TextRecognitionError::unavailable);
    }
    if (image.pixels == nullptr || image.width <= 0 || image.height <= 0) {
        return std::vector<TextLineBox> {};
    }
    // A whole screen holds columns, panes and toolbars: here the automatic layout analysis is
    // what finds them, where reading prefers one block per strip.
    engine->SetPageSegMode(tesseract::PSM_AUTO_ONLY);
    engine->SetImage(image.pixels, image.width, image.height, 4, image.bytesPerLine);
    engine->SetSourceResolution(96);
    std::vector<TextLineBox> boxes;
    std::unique_ptr<tesseract::PageIterator> iterator(engine->AnalyseLayout());
    if (iterator) {
        do {
            int left = 0;
            int top = 0;
            int right = 0;
            int bottom = 0;
            if (iterator->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom) && right > left
                && bottom > top) {
                boxes.push_back(TextLineBox { static_cast<double>(left), static_cast<double>(top),
                    static_cast<double>(right - left), static_cast<double>(bottom - top) });
            }
        } while (iterator->Next(tesseract::RIL_TEXTLINE));
    }
    engine->Clear();
    engine->SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
    return boxes;
}

std::string TesseractTextRecognizer::modelIdentity() const
{
    tesseract::TessBaseAPI* engine = engineFor(languages_);
    if (engine == nullptr) {
        return {};
    }
    // The engine's version and each language file's size and time: a new package of either
    // makes the model one to prepare again.
    std::string identity = fmt::format("tesseract {}", tesseract::TessBaseAPI::Version());
    const std::filesystem::path folder = engine->GetDatapath() != nullptr ? engine->GetDatapath() : "";
    std::stringstream languages(languages_);
    std::string language;
    while (std::getline(languages, language, '+')) {
        const std::filesystem::path file = folder / (language + ".traineddata");
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        const auto time = std::filesystem::last_write_time(file, error);
        identity += fmt::format(" {}:{}:{}", language, error ? 0 : size,
            error ? 0 : static_cast<long long>(time.time_since_epoch().count()));
    }
    return identity;
}

} // namespace quillarbor::platform
