#include "app/text/TextRecognitionSession.h"

#include "app/localization/Localization.h"
#include "app/text/TextRecognitionRequests.h"
#include "base/Settings.h"
#include "platform/MainThread.h"
#include "platform/TextRecognizer.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QSysInfo>
#include <QThread>
#include <QThreadPool>

#include <fmt/format.h>

#include <sys/stat.h>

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
bool preparing = false;

// Seconds in the shortest form that reads back to the same number, always with a fraction.
std::string shortestSeconds(double seconds)
{
    std::string text = fmt::format("{}", seconds);
    if (text.find_first_of(".en") == std::string::npos) {
        text += ".0";
    }
    return text;
}

std::string executableFingerprint()
{
    struct stat status { };
    if (::stat("/proc/self/exe", &status) != 0) {
        return {};
    }
    const double seconds = static_cast<double>(status.st_mtim.tv_sec)
        + static_cast<double>(status.st_mtim.tv_nsec) / 1'000'000'000.0;
    return fmt::format("{}-{}", shortestSeconds(seconds), static_cast<long long>(status.st_size));
}

} // namespace

std::string preparedModelMarker(const platform::TextRecognizer& recognizer)
{
    return fmt::format("{}|{}|{}", recognizer.modelIdentity(), QSysInfo::prettyProductName().toStdString(),
        executableFingerprint());
}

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

bool TextModelPreparation::isPreparing()
{
    std::lock_guard lock(preparationMutex);
    return preparing;
}

bool TextModelPreparation::beginPreparing()
{
    std::lock_guard lock(preparationMutex);
    if (prepared || preparing) {
        return false;
    }
    preparing = true;
    return true;
}

void TextModelPreparation::endPreparing()
{
    std::lock_guard lock(preparationMutex);
    preparing = false;
}

void TextModelPreparation::resetForTesting()
{
    std::lock_guard lock(preparationMutex);
    prepared = false;
    preparing = false;
}

namespace {

void startInThreadPool(std::function<void()> work)
{
    QThreadPool::globalInstance()->start(std::move(work));
}

} // namespace

// The bookkeeping of the current job, touched on the main thread only.
struct TextRecognitionSession::Job {
    std::uint64_t generation = 0;
    std::function<void()> cancel;
    Completion completion;
    base::Scheduler::Token timeout = 0;
};

TextRecognitionSession::TextRecognitionSession(base::Scheduler& scheduler, platform::MainThread& mainThread,
    Launcher launcher, TextRecognitionEngines engines)
    : scheduler_(scheduler), mainThread_(mainThread),
      launcher_(launcher ? std::move(launcher) : Launcher(startInThreadPool)), engines_(engines),
      job_(std::make_shared<Job>())
{
    if (engines_.mainThread == nullptr) {
        engines_.mainThread = &mainThread_;
    }
}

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

void TextRecognitionSession::recognize(TextRecognitionImageProvider image, Completion completion)
{
    auto requests = std::make_shared<TextRecognitionRequests>(engines_);
    start([requests, image = std::move(image)] { return requests->recognize(image); },
        [requests] { requests->cancel(); }, std::nullopt, std::move(completion));
}

QImage TextRecognitionSession::makeWarmUpImage()
{
    QImage image(720, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(44);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The baseline 42 pixels above the bottom edge.
    painter.drawText(QPointF(24, 120 - 42), QString::fromUtf8("Quillarbor 2026 文字识别"));
    return image;
}

void TextRecognitionSession::warmUp(const TextRecognitionEngines& engines, Launcher launcher)
{
    if (engines.recognizer == nullptr || !TextModelPreparation::beginPreparing()) {
        return;
    }
    if (!launcher) {
        launcher = [](std::function<void()> work) {
            QThreadPool::globalInstance()->start([work = std::move(work)] {
                // Below the user's own recognitions, which may start meanwhile.
                QThread* thread = QThread::currentThread();
                const QThread::Priority priority = thread->priority();
                thread->setPriority(QThread::LowPriority);
                work();
                thread->setPriority(priority);
            });
        };
    }
    launcher([engines] {
        // Reading the marker loads the engine, so it is read here rather than on the caller's
        // (main) thread.
        const bool preparedBefore = engines.settings != nullptr
            && engines.settings->optionalText(preparedModelKey) == preparedModelMarker(*engines.recognizer);
        if (!preparedBefore) {
            TextRecognitionRequests requests(engines);
            (void)requests.perform(makeWarmUpImage());
        }
        TextModelPreparation::endPreparing();
    });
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
