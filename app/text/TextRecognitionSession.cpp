#include "app/text/TextRecognitionSession.h"

#include "app/localization/Localization.h"
#include "platform/MainThread.h"

#include <QThreadPool>

#include <mutex>
#include <utility>

namespace quillarbor {

std::string localizedDescription(TextRecognitionError error)
{
    switch (error) {
    case TextRecognitionError::timedOut:
        return localized(
            "Text recognition took too long. Try again with this image or select a smaller area.");
    case TextRecognitionError::interrupted:
        return localized("Text recognition was interrupted. Try again.");
    case TextRecognitionError::unavailable:
        return localized(
            "Text recognition is not available. Install the Tesseract language data and try again.");
    case TextRecognitionError::failed:
        break;
    }
    return localized("Text recognition failed. Try again.");
}

namespace {

std::mutex preparationMutex;
bool prepared = false;

} // namespace

bool TextModelPreparation::isPrepared()
{
    std::lock_guard lock(preparationMutex);
    return prepared;
}

void TextModelPreparation::markPrepared()
{
    std::lock_guard lock(preparationMutex);
    prepared = true;
}

void TextModelPreparation::resetForTesting()
{
    std::lock_guard lock(preparationMutex);
    prepared = false;
}

// The bookkeeping of the current job, touched on the main thread only.
struct TextRecognitionSession::Job {
    std::uint64_t generation = 0;
    std::function<void()> cancel;
    Completion completion;
    base::Scheduler::Token timeout = 0;
};

TextRecognitionSession::TextRecognitionSession(
    base::Scheduler& scheduler, platform::MainThread& mainThread, Launcher launcher)
    : scheduler_(scheduler), mainThread_(mainThread),
      launcher_(launcher ? std::move(launcher) : Launcher([](std::function<void()> work) {
          QThreadPool::globalInstance()->start(std::move(work));
      })),
      job_(std::make_shared<Job>())
{ }

TextRecognitionSession::~TextRecognitionSession()
{
    scheduler_.cancel(job_->timeout);
}

void TextRecognitionSession::endJob(bool runCancel)
{
    ++job_->generation;
    scheduler_.cancel(job_->timeout);
    job_->timeout = 0;
    job_->completion = nullptr;
    if (auto cancel = std::exchange(job_->cancel, nullptr); cancel && runCancel) {
        launcher_(std::move(cancel));
    }
}

void TextRecognitionSession::cancel()
{
    endJob(true);
}

void TextRecognitionSession::start(Work work, std::function<void()> cancel,
    std::optional<base::Scheduler::Duration> timeout, Completion completion)
{
    endJob(true);
    const std::uint64_t generation = job_->generation;
    job_->cancel = std::move(cancel);
    job_->completion = std::move(completion);
    const auto limit
        = timeout.value_or(TextModelPreparation::isPrepared() ? preparedTimeout : firstUseTimeout);
    job_->timeout = scheduler_.schedule(limit, [this, weak = std::weak_ptr(job_), generation] {
        auto job = weak.lock();
        if (!job || job->generation != generation) {
            return;
        }
        job->timeout = 0;
        Completion completion = std::move(job->completion);
        endJob(true);
        completion(
            std::unexpected(QString::fromStdString(localizedDescription(TextRecognitionError::timedOut))));
    });
    launcher_([work = std::move(work), weak = std::weak_ptr(job_), generation, main = &mainThread_, this] {
        TextRecognitionOutcome outcome = work();
        main->post([weak, generation, outcome = std::move(outcome), this] {
            auto job = weak.lock();
            if (!job || job->generation != generation) {
                return;
            }
            Completion completion = std::move(job->completion);
            endJob(false);
            completion(outcome);
        });
    });
}

} // namespace quillarbor
