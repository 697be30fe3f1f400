#include "app/imagehosting/ImageUploadCoordinator.h"

#include "app/localization/Localization.h"

#include "base/Log.h"
#include "platform/MainThread.h"

#include <QThreadPool>

#include <algorithm>

namespace quillarbor::imagehosting {

namespace {

constexpr base::Scheduler::Duration feedbackDuration { 3000 };

} // namespace

// The work of one job, from waiting for a slot to copying the link: the body of the job's task.
// Owned by the job; destroying it stops whatever step runs, with no further writes.
class UploadRun {
public:
    UploadRun(std::shared_ptr<ImageUploadJob> job, ImageUploadCoordinator& coordinator, bool isTest,
        std::int64_t startChangeCount)
        : job_(job), coordinator_(coordinator), scheduler_(coordinator.scheduler_), isTest_(isTest),
          startChangeCount_(startChangeCount)
    { }

    // An ended run no longer touches the coordinator, which may be gone by then.
    ~UploadRun()
    {
        stop_.request_stop();
        scheduler_.cancel(slotPoll_);
        if (holdsSlot_) {
            --coordinator_.activeSlots_;
        }
    }

    void credentialsArrived(std::expected<ImageHostCredentials, CredentialsError> credentials)
    {
        credentials_ = std::move(credentials);
        if (waitsForCredentials_) {
            waitsForCredentials_ = false;
            afterCredentials();
        }
    }

    void start() { waitForSlot(); }

    void cancel()
    {
        if (ended_) {
            return;
        }
        // A preparation still running removes its folder when its answer is dropped.
        upload_.reset();
        linkCheck_.reset();
        end(ImageUploadFailure::of(ImageUploadFailure::Kind::cancelled));
    }

    std::weak_ptr<void> alive() const { return alive_; }

private:
    ImageUploadJob& job() { return *job_.lock(); }

    void waitForSlot()
    {
        slotPoll_ = 0;
        if (coordinator_.activeSlots_ >= ImageUploadCoordinator::slotCount) {
            job().setPhase(uploadPhase::queued);
            slotPoll_
                = scheduler_.schedule(ImageUploadCoordinator::slotPollInterval, [this] { waitForSlot(); });
            return;
        }
        ++coordinator_.activeSlots_;
        holdsSlot_ = true;
        job().setPhase(uploadPhase::preparing);
        if (!credentials_) {
            waitsForCredentials_ = true;
            return;
        }
        afterCredentials();
    }

    void afterCredentials()
    {
        if (!credentials_->has_value()) {
            const CredentialsError& error = credentials_->error();
            if (const auto* hosting = std::get_if<ImageHostingError>(&error)) {
                return end(ImageUploadFailure::from(*hosting));
            }
            return end(
                ImageUploadFailure::of(ImageUploadFailure::Kind::file, "The stored credentials do not read"));
        }
        if (ImageHostingResult<void> valid = validateCredentials(**credentials_, job().profile.kind);
            !valid) {
            return end(ImageUploadFailure::from(valid.error()));
        }
        std::weak_ptr<void> alive = alive_;
        coordinator_.services_.prepare(job().source, job().profile, stop_.get_token(), alive,
            [this, alive](ImageUploadOutcome<PreparedImageUpload> prepared) {
                if (alive.expired() || ended_) {
                    return;
                }
                prepareFinished(std::move(prepared));
            });
    }

    void prepareFinished(ImageUploadOutcome<PreparedImageUpload> prepared)
    {
        if (!prepared) {
            return end(prepared.error());
        }
        prepared_.emplace(std::move(*prepared));
        job().setPhase(uploadPhase::uploading);
        std::weak_ptr<void> alive = alive_;
        upload_ = coordinator_.services_.upload(
            prepared_->uploadFile(), job().profile, **credentials_,
            [this, alive](double fraction) {
                if (!alive.expired() && !ended_) {
                    job().setProgress(fraction);
                }
            },
            [this, alive](ImageUploadOutcome<ImageUploadResult> result) {
                if (alive.expired() || ended_) {
                    return;
                }
                uploadFinished(std::move(result));
            });
    }

    void uploadFinished(ImageUploadOutcome<ImageUploadResult> result)
    {
        // The prepared file is no longer needed, whatever comes next.
        prepared_.reset();
        if (!result) {
            return end(result.error());
        }
        result->title = job().title;
        job().setResult(*result);
        coordinator_.store_.addUploadRecord(*result);
        job().setPhase(uploadPhase::checkingLink);
        std::weak_ptr<void> alive = alive_;
        linkCheck_
            = coordinator_.services_.verifyLink(result->url, [this, alive](ImageUploadOutcome<void> checked) {
                  if (alive.expired() || ended_) {
                      return;
                  }
                  if (!checked) {
                      return end(checked.error());
                  }
                  succeed();
              });
    }

    void succeed()
    {
        ImageUploadJob& job = this->job();
        job.setPhase(isTest_ ? uploadPhase::testSucceeded : uploadPhase::complete);
        if (!isTest_ && coordinator_.services_.clipboardChangeCount() == startChangeCount_) {
            const ImageUploadResult& result = *job.result();
            const bool copied = coordinator_.copyText
                && coordinator_.copyText(formattedLink(result.url, result.linkFormat));
            job.setCopied(copied);
        }
        end(std::nullopt);
    }

    // The one way out: gives the slot and the folder back and finishes the job. The job's task
    // (this object) goes last, after the call has returned.
    void end(std::optional<ImageUploadFailure> failure)
    {
        ended_ = true;
        stop_.request_stop();
        scheduler_.cancel(slotPoll_);
        slotPoll_ = 0;
        prepared_.reset();
        if (holdsSlot_) {
            holdsSlot_ = false;
            --coordinator_.activeSlots_;
        }
        std::shared_ptr<ImageUploadJob> job = job_.lock();
        if (!job) {
            return;
        }
        if (failure) {
            if (failure->kind == ImageUploadFailure::Kind::cancelled) {
                job->setPhase(uploadPhase::cancelled);
            } else {
                job->setPhase(job->result() ? uploadPhase::uploadedUnchecked : uploadPhase::failed);
                job->setError(failure->localizedDescription());
                base::log::info(base::LogCategory::Capture, "Image upload to {} ended: {}",
                    rawValue(job->profile.kind),
                    failure->kind == ImageUploadFailure::Kind::hosting ? job->error().value_or("")
                                                                       : failure->detail);
            }
        }
        job->finish();
        // Releases this run later, outside the call stack of the step that ended it.
        // Weakly: a callback dropped unrun must not be what destroys the job.
        scheduler_.schedule(base::Scheduler::Duration(0), [weak = std::weak_ptr(job)] {
            if (std::shared_ptr<ImageUploadJob> job = weak.lock()) {
                job->task_.reset();
            }
        });
    }

    std::weak_ptr<ImageUploadJob> job_;
    ImageUploadCoordinator& coordinator_;
    base::Scheduler& scheduler_;
    const bool isTest_;
    const std::int64_t startChangeCount_;
    std::optional<std::expected<ImageHostCredentials, CredentialsError>> credentials_;
    bool waitsForCredentials_ = false;
    bool holdsSlot_ = false;
    bool ended_ = false;
    base::Scheduler::Token slotPoll_ = 0;
    std::stop_source stop_;
    std::optional<PreparedImageUpload> prepared_;
    std::unique_ptr<ImageTransferOperation> upload_;
    std::unique_ptr<ImageTransferOperation> linkCheck_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

ImageUploadJob::ImageUploadJob(std::string key, std::string title, ImageUploadSource source,
    ImageHostProfile profile, base::Scheduler& scheduler)
    : key(std::move(key)), title(std::move(title)), source(std::move(source)), profile(std::move(profile)),
      scheduler_(scheduler)
{ }

ImageUploadJob::~ImageUploadJob()
{
    scheduler_.cancel(feedbackDismissal_);
}

void ImageUploadJob::setProgress(double progress)
{
    if (progress != progress_) {
        progress_ = progress;
        notify();
    }
}

void ImageUploadJob::setPhase(std::string_view phase)
{
    if (phase != phase_) {
        phase_ = std::string(phase);
        notify();
    }
}

void ImageUploadJob::setResult(ImageUploadResult result)
{
    result_ = std::move(result);
    notify();
}

void ImageUploadJob::setError(std::string error)
{
    if (error_ != error) {
        error_ = std::move(error);
        notify();
    }
}

void ImageUploadJob::setCopied(bool copied)
{
    if (copied != copied_) {
        copied_ = copied;
        notify();
    }
    if (copied) {
        scheduleFeedbackDismissal();
    }
}

void ImageUploadJob::setShowsFeedback(bool shows)
{
    if (shows != showsFeedback_) {
        showsFeedback_ = shows;
        notify();
    }
}

void ImageUploadJob::cancel()
{
    if (running_ && task_) {
        task_->cancel();
    }
}

void ImageUploadJob::finish()
{
    if (running_) {
        running_ = false;
        notify();
    }
    scheduler_.cancel(feedbackDismissal_);
    feedbackDismissal_ = 0;
    setShowsFeedback(true);
    if (!error_) {
        scheduleFeedbackDismissal();
    }
}

void ImageUploadJob::scheduleFeedbackDismissal()
{
    scheduler_.cancel(feedbackDismissal_);
    setShowsFeedback(true);
    feedbackDismissal_ = scheduler_.schedule(feedbackDuration, [this] {
        feedbackDismissal_ = 0;
        setShowsFeedback(false);
    });
}

ImageUploadJob::ObserverToken ImageUploadJob::observe(Observer observer)
{
    observers_.emplace_back(nextToken_, std::move(observer));
    return nextToken_++;
}

void ImageUploadJob::removeObserver(ObserverToken token)
{
    std::erase_if(observers_, [token](const auto& entry) { return entry.first == token; });
}

void ImageUploadJob::notify()
{
    // An observer may remove itself or another while it is told.
    const auto observers = observers_;
    for (const auto& [token, observer] : observers) {
        observer();
    }
}

ImageUploadCoordinator::ImageUploadCoordinator(
    ImageHostingStore& store, base::Scheduler& scheduler, ImageUploadServices services)
    : store_(store), scheduler_(scheduler), services_(std::move(services))
{ }

ImageUploadCoordinator::~ImageUploadCoordinator()
{
    // Views may hold jobs longer; their runs refer to this coordinator and stop with it.
    for (const std::shared_ptr<ImageUploadJob>& job : jobs_) {
        job->task_.reset();
    }
}

void ImageUploadCoordinator::startImageUpload(const ImageUploadSource& source, const std::string& key,
    const std::string& title, std::optional<base::Uuid> profileID, bool isTest)
{
    const std::optional<ImageHostProfile> profile
        = profileID ? store_.profile(*profileID) : store_.defaultProfile();
    if (!profile) {
        if (services_.openImageHostingSettings) {
            services_.openImageHostingSettings();
        }
        return;
    }
    const bool duplicate = std::ranges::any_of(jobs_, [&](const std::shared_ptr<ImageUploadJob>& job) {
        return job->key == key && job->profile.id == profile->id && job->running();
    });
    if (duplicate) {
        return;
    }
    auto job = std::make_shared<ImageUploadJob>(key, title, source, *profile, scheduler_);
    std::erase_if(jobs_, [&key](const std::shared_ptr<ImageUploadJob>& old) {
        return !old->running() && !old->result() && old->key == key;
    });
    jobs_.insert(jobs_.begin(), job);
    while (jobs_.size() > jobLimit && !jobs_.back()->running()) {
        jobs_.pop_back();
    }
    const bool testFlag = isTest || std::holds_alternative<ImageUploadSource::Test>(source.value);
    const std::int64_t changeCount = services_.clipboardChangeCount ? services_.clipboardChangeCount() : 0;
    job->task_ = std::make_unique<UploadRun>(job, *this, testFlag, changeCount);
    UploadRun* run = job->task_.get();
    std::weak_ptr<void> alive = run->alive();
    store_.readCredentials(
        profile->id, [run, alive](std::expected<ImageHostCredentials, CredentialsError> credentials) {
            if (!alive.expired()) {
                run->credentialsArrived(std::move(credentials));
            }
        });
    notify();
    run->start();
}

void ImageUploadCoordinator::openImageHostingSettings() const
{
    if (services_.openImageHostingSettings) {
        services_.openImageHostingSettings();
    }
}

std::shared_ptr<ImageUploadJob> ImageUploadCoordinator::job(std::string_view key) const
{
    const auto found = std::ranges::find_if(
        jobs_, [key](const std::shared_ptr<ImageUploadJob>& job) { return job->key == key; });
    return found == jobs_.end() ? nullptr : *found;
}

void ImageUploadCoordinator::removeFinishedJobs()
{
    if (std::erase_if(jobs_, [](const std::shared_ptr<ImageUploadJob>& job) { return !job->running(); })
        > 0) {
        notify();
    }
}

ImageUploadCoordinator::ObserverToken ImageUploadCoordinator::observe(Observer observer)
{
    observers_.emplace_back(nextToken_, std::move(observer));
    return nextToken_++;
}

void ImageUploadCoordinator::removeObserver(ObserverToken token)
{
    std::erase_if(observers_, [token](const auto& entry) { return entry.first == token; });
}

void ImageUploadCoordinator::notify()
{
    const auto observers = observers_;
    for (const auto& [token, observer] : observers) {
        observer();
    }
}

ImageUploadServices defaultImageUploadServices(platform::MainThread& mainThread,
    ImageUploadPreparationOptions preparation, ImageUploadOptions transfer,
    std::function<std::int64_t()> clipboardChangeCount, std::function<void()> openImageHostingSettings)
{
    ImageUploadServices services;
    services.prepare = [&mainThread, preparation](const ImageUploadSource& source,
                           const ImageHostProfile& profile, std::stop_token stop, std::weak_ptr<void> alive,
                           ImageUploadServices::PrepareCompletion completion) {
        QThreadPool::globalInstance()->start(
            [&mainThread, preparation, source, profile, stop, alive, completion = std::move(completion)] {
                auto prepared = std::make_shared<ImageUploadOutcome<PreparedImageUpload>>(
                    prepareImageUpload(source, profile, stop, preparation));
                if (alive.expired()) {
                    return; // the folder goes with `prepared`
                }
                mainThread.post([prepared, alive, completion] {
                    if (!alive.expired()) {
                        completion(std::move(*prepared));
                    }
                });
            });
    };
    services.upload = [transfer](const ImageUploadFile& file, const ImageHostProfile& profile,
                          const ImageHostCredentials& credentials, ImageUploadProgress progress,
                          ImageUploadCompletion completion) {
        return performImageUpload(
            file, profile, credentials, transfer, std::move(progress), std::move(completion));
    };
    services.verifyLink = [transfer](const std::string& url, LinkCheckCompletion completion) {
        return verifyPublicLink(url, transfer, std::move(completion));
    };
    services.clipboardChangeCount = std::move(clipboardChangeCount);
    services.openImageHostingSettings = std::move(openImageHostingSettings);
    return services;
}

} // namespace quillarbor::imagehosting
