#pragma once

#include "base/Scheduler.h"

#include <QString>
#include <QStringList>

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quillarbor::platform {
class MainThread;
}

namespace quillarbor {

// The recognised text of one image: the lines joined with line breaks, and the lines.
struct RecognizedText {
    QString text;
    QStringList lines;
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

// Whether the recognition model has been prepared in this run of the application: set by the
// first successful recognition (the launch warm-up included) and never cleared. A prepared
// engine answers quickly, so jobs get the short time-out.
class TextModelPreparation {
public:
    static bool isPrepared();
    static void markPrepared();
    // Tests start from a fresh process state.
    static void resetForTesting();
};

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

    TextRecognitionSession(
        base::Scheduler& scheduler, platform::MainThread& mainThread, Launcher launcher = {});
    ~TextRecognitionSession();
    TextRecognitionSession(const TextRecognitionSession&) = delete;
    TextRecognitionSession& operator=(const TextRecognitionSession&) = delete;

    // `cancel` stops the work (it runs away from the main thread); without `timeout` the job
    // gets 20 seconds once the model is prepared and 150 seconds before.
    void start(Work work, std::function<void()> cancel, std::optional<base::Scheduler::Duration> timeout,
        Completion completion);
    // Makes the running job stale and stops it; harmless when nothing runs.
    void cancel();

private:
    struct Job;
    void endJob(bool runCancel);

    base::Scheduler& scheduler_;
    platform::MainThread& mainThread_;
    Launcher launcher_;
    // Shared with the posted results, which hold it weakly: a result that finds the session
    // gone, or another generation, is dropped.
    std::shared_ptr<Job> job_;
};

} // namespace quillarbor
