#pragma once

#include "base/Scheduler.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor::platform {
class BarcodeReader;
class MainThread;
class TextRecognizer;
} // namespace quillarbor::platform

namespace quillarbor {

// The recognised text of one image: its lines, then the contents of its barcodes, joined with
// line breaks; and one box per joined part, in the same order, normalised to the image (0 to
// 1 on both axes, origin at the bottom left).
struct RecognizedText {
    QString text;
    std::vector<QRectF> lines;

    bool operator==(const RecognizedText&) const = default;
};

// Why a recognition job ended without text.
enum class TextRecognitionError {
    timedOut,
    interrupted,
    unavailable, // no engine or language data installed
    failed,
};

std::string localizedDescription(TextRecognitionError error);

// A finished job: the text, or the user-facing message of its failure.
using TextRecognitionOutcome = std::expected<RecognizedText, QString>;

// Where the marker of a model prepared on an earlier run is kept: the model's identity, the
// system and the executable, so a new build, system or language package prepares it again.
inline constexpr std::string_view preparedModelKey = "ocr.preparedModel";

// Whether the recognition model has been prepared in this run of the application: set by the
// first successful recognition (the launch warm-up included) and never cleared. A prepared
// engine answers quickly, so jobs get the short time-out. `preparing` is held by a running
// warm-up, so that a second one never starts beside it.
class TextModelPreparation {
public:
    static bool isPrepared();
    static void markPrepared();
    static bool isPreparing();
    // Claims the warm-up: false when the model is prepared or a warm-up already runs.
    static bool beginPreparing();
    static void endPreparing();
    // Tests start from a fresh process state.
    static void resetForTesting();
};

// The marker of this model on this system and build: the recognizer's model identity, the
// system's name and version, and the running executable's modification time (seconds, shortest
// form, always with a fraction) and size, joined by "|". Parts that cannot be read stay empty.
// Loads the engine for its identity: call it off the main thread.
std::string preparedModelMarker(const platform::TextRecognizer& recognizer);

// The engines a recognition uses, and where a success is remembered.
struct TextRecognitionEngines {
    platform::TextRecognizer* recognizer = nullptr;
    // Optional: without it only text is read.
    platform::BarcodeReader* barcodes = nullptr;
    // Optional: where the prepared-model marker is stored ("ocr.preparedModel"), on the main
    // thread through `mainThread`.
    base::Settings* settings = nullptr;
    platform::MainThread* mainThread = nullptr;
};

// The image to recognise, or the user-facing message of why there is none; called on the
// job's worker.
using TextRecognitionImageProvider = std::function<std::expected<QImage, QString>()>;

// Runs one recognition job at a time for one owner (an editor, a preview). A new job cancels
// the running one; a cancelled, superseded or timed-out job never calls its completion, and
// a current one calls it exactly once, on the main thread. The work runs off the main thread.
class TextRecognitionSession {
public:
    using Work = std::function<TextRecognitionOutcome()>;
    using Completion = std::function<void(TextRecognitionOutcome)>;
    // Runs a closure away from the main thread; the thread pool when none is given.
    using Launcher = std::function<void(std::function<void()>)>;

    static constexpr base::Scheduler::Duration preparedTimeout = std::chrono::seconds(20);
    static constexpr base::Scheduler::Duration firstUseTimeout = std::chrono::seconds(150);

    TextRecognitionSession(base::Scheduler& scheduler, platform::MainThread& mainThread,
        Launcher launcher = {}, TextRecognitionEngines engines = {});
    ~TextRecognitionSession();
    TextRecognitionSession(const TextRecognitionSession&) = delete;
    TextRecognitionSession& operator=(const TextRecognitionSession&) = delete;

    // `cancel` stops the work (it runs away from the main thread); without `timeout` the job
    // gets 20 seconds once the model is prepared and 150 seconds before.
    void start(Work work, std::function<void()> cancel, std::optional<base::Scheduler::Duration> timeout,
        Completion completion);
    // One job on this session's engines: the image is obtained on the worker, its lines and
    // barcodes read, and the outcome handed to `completion` as `start` does. Without a
    // recognizer the completion gets the "not available" message, later on the main thread.
    void recognize(TextRecognitionImageProvider image, Completion completion);
    // Makes the running job stale and stops it; harmless when nothing runs.
    void cancel();

    // Whether a recognition has succeeded in this process (any thread).
    static bool isModelReady() { return TextModelPreparation::isPrepared(); }

    // Prepares the model in the background by reading a small drawn line, so the user's first
    // recognition finds it loaded. Does nothing while a warm-up runs or once the model is
    // prepared, and the work stops early when the stored marker shows this model prepared on
    // this system by this build. Failures are silent; a later launch tries again. Runs on
    // `launcher` (the thread pool, at low priority, when none is given); the caller chooses
    // when (launch: 5 s after it finishes).
    static void warmUp(const TextRecognitionEngines& engines, Launcher launcher = {});
    // The warm-up's picture: one line of Latin and Chinese text, black on white, 720 × 120.
    static QImage makeWarmUpImage();

private:
    struct Job;
    void endJob(bool runCancel);

    base::Scheduler& scheduler_;
    platform::MainThread& mainThread_;
    Launcher launcher_;
    TextRecognitionEngines engines_;
    // Shared with the posted results, which hold it weakly: a result that finds the session
    // gone, or another generation, is dropped.
    std::shared_ptr<Job> job_;
};

} // namespace quillarbor
