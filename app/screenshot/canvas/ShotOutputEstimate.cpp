#include "app/screenshot/canvas/ShotOutputEstimate.h"

#include "app/localization/LocalizedText.h"
#include "base/SerialQueue.h"
#include "platform/MainThread.h"

#include <QPointer>

namespace quillarbor {

ShotOutputEstimate::ShotOutputEstimate(ShotOutputOptions& options, base::Scheduler& scheduler,
    platform::MainThread& mainThread, Trial trial, QObject* parent)
    : QObject(parent), options_(options), scheduler_(scheduler), mainThread_(mainThread),
      trial_(std::move(trial)),
      worker_(std::make_unique<base::SerialQueue>("com.quillarbor.export-estimate")),
      generation_(std::make_shared<std::uint64_t>(0))
{ }

ShotOutputEstimate::~ShotOutputEstimate()
{
    scheduler_.cancel(pending_);
    running_.request_stop();
    // The queue's destructor lets the stopped trial finish and joins it, so no trial outlives
    // the options it was given a copy of and no temporary folder is left behind.
    worker_.reset();
}

ShotOutputEstimate::Trial ShotOutputEstimate::exportTrial(const ShotMaterials* materials)
{
    return [materials](const ShotOutputEstimateRequest& request, std::stop_token stop) {
        return estimateOutputFileSize(request, materials, std::move(stop));
    };
}

void ShotOutputEstimate::start()
{
    if (started_) {
        return;
    }
    started_ = true;
    connect(&options_, &ShotOutputOptions::estimateKeyChanged, this, &ShotOutputEstimate::restart);
    restart();
}

void ShotOutputEstimate::restart()
{
    scheduler_.cancel(pending_);
    pending_ = 0;
    running_.request_stop();
    ++*generation_;
    options_.setEstimatedSize(QString());
    pending_ = scheduler_.schedule(restDelay, [this] {
        pending_ = 0;
        runTrial();
    });
}

void ShotOutputEstimate::runTrial()
{
    running_ = std::stop_source();
    ShotOutputEstimateRequest request { options_.document(), options_.width(), options_.format(),
        options_.quality(), options_.lossless() };
    const std::uint64_t generation = *generation_;
    std::weak_ptr<std::uint64_t> current = generation_;
    QPointer<ShotOutputOptions> options(&options_);
    worker_->async([this, request = std::move(request), stop = running_.get_token(), generation, current,
                       options]() mutable {
        // A trial stopped while it waited for the previous one never starts.
        if (stop.stop_requested()) {
            return;
        }
        auto size = trial_(request, stop);
        if (stop.stop_requested()) {
            return;
        }
        mainThread_.post([size = std::move(size), generation, current, options] {
            auto live = current.lock();
            if (!live || *live != generation || options.isNull()) {
                return;
            }
            if (size) {
                options->setEstimatedSize(QString::fromStdString(formattedByteCount(*size)));
            } else {
                // A stopped trial never gets here; `interrupted` now is the helper's time limit.
                options->setEstimatedSize(localizedText("Unavailable"));
            }
        });
    });
}

} // namespace quillarbor

#include "moc_ShotOutputEstimate.cpp"
