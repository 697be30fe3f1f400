#pragma once

#include "app/imagehosting/ImageHostingStore.h"
#include "app/imagehosting/ImageUploadPreparation.h"
#include "app/imagehosting/ImageUploadTransport.h"
#include "app/localization/Localization.h"

#include "base/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor::platform {
class MainThread;
}

namespace quillarbor::imagehosting {

class ImageUploadCoordinator;
class UploadRun;

// The step texts of a job, untranslated: views look them up when they show them.
namespace uploadPhase {
inline constexpr std::string_view preparing = localizable("Preparing image…");
inline constexpr std::string_view queued = localizable("Queued");
inline constexpr std::string_view uploading = localizable("Uploading…");
inline constexpr std::string_view checkingLink = localizable("Checking image link…");
inline constexpr std::string_view complete = localizable("Upload complete");
inline constexpr std::string_view testSucceeded = localizable("Test upload succeeded");
inline constexpr std::string_view uploadedUnchecked = localizable("Uploaded; check image link");
inline constexpr std::string_view failed = localizable("Upload failed");
inline constexpr std::string_view cancelled = localizable("Cancelled");
} // namespace uploadPhase

// One upload, as the views show it. Main thread only; each setter notifies the job's observers
// only when the value changes.
class ImageUploadJob {
public:
    using Observer = std::function<void()>;

    ImageUploadJob(std::string key, std::string title, ImageUploadSource source, ImageHostProfile profile,
        base::Scheduler& scheduler);
    ~ImageUploadJob();
    ImageUploadJob(const ImageUploadJob&) = delete;
    ImageUploadJob& operator=(const ImageUploadJob&) = delete;

    const base::Uuid id = base::Uuid::random();
    const base::Date date = std::chrono::system_clock::now();
    const std::string key;
    const std::string title;
    const ImageUploadSource source;
    const ImageHostProfile profile;

    double progress() const { return progress_; }
    const std::string& phase() const { return phase_; }
    bool running() const { return running_; }
    const std::optional<ImageUploadResult>& result() const { return result_; }
    // The failure's message, translated.
    const std::optional<std::string>& error() const { return error_; }
    bool copied() const { return copied_; }
    bool showsFeedback() const { return showsFeedback_; }

    // True also shows the feedback again for three seconds (a "Copy Link" of a view).
    void setCopied(bool copied);
    void setShowsFeedback(bool shows);
    // Stops the upload at whatever step it is; it ends "Cancelled". Nothing once it has ended.
    void cancel();

    using ObserverToken = std::uint64_t;
    ObserverToken observe(Observer observer);
    void removeObserver(ObserverToken token);

private:
    friend class UploadRun;
    friend class ImageUploadCoordinator;

    void setProgress(double progress);
    void setPhase(std::string_view phase);
    void setResult(ImageUploadResult result);
    void setError(std::string error);
    void finish();
    void scheduleFeedbackDismissal();
    void notify();

    base::Scheduler& scheduler_;
    double progress_ = 0;
    std::string phase_ { uploadPhase::preparing };
    bool running_ = true;
    std::optional<ImageUploadResult> result_;
    std::optional<std::string> error_;
    bool copied_ = false;
    bool showsFeedback_ = true;
    base::Scheduler::Token feedbackDismissal_ = 0;
    std::unique_ptr<UploadRun> task_;
    std::vector<std::pair<ObserverToken, Observer>> observers_;
    ObserverToken nextToken_ = 1;
};

// What a job needs from outside; the application passes the real ones, tests fakes.
struct ImageUploadServices {
    using PrepareCompletion = std::function<void(ImageUploadOutcome<PreparedImageUpload>)>;
    // Prepares the file off the main thread and completes on it; a stop request ends the work
    // early. The completion is dropped (and what it carries removed) when `alive` has expired.
    std::function<void(const ImageUploadSource& source, const ImageHostProfile& profile, std::stop_token stop,
        std::weak_ptr<void> alive, PrepareCompletion completion)>
        prepare;
    std::function<std::unique_ptr<ImageTransferOperation>(const ImageUploadFile& file,
        const ImageHostProfile& profile, const ImageHostCredentials& credentials,
        ImageUploadProgress progress, ImageUploadCompletion completion)>
        upload;
    std::function<std::unique_ptr<ImageTransferOperation>(
        const std::string& url, LinkCheckCompletion completion)>
        verifyLink;
    // The clipboard's change count: a link is copied only when nothing else was copied since the
    // job started.
    std::function<std::int64_t()> clipboardChangeCount;
    // Opens the settings window at the Image Hosting page.
    std::function<void()> openImageHostingSettings;
};

// The real services: preparation on the thread pool, HTTPS through Qt Network.
ImageUploadServices defaultImageUploadServices(platform::MainThread& mainThread,
    ImageUploadPreparationOptions preparation, ImageUploadOptions transfer,
    std::function<std::int64_t()> clipboardChangeCount, std::function<void()> openImageHostingSettings);

// All uploads of the application: at most two run at once, later ones wait ("Queued"). Views
// find the newest job of what they show by its key. Main thread only.
class ImageUploadCoordinator {
public:
    static constexpr std::size_t jobLimit = 30;
    static constexpr int slotCount = 2;
    static constexpr base::Scheduler::Duration slotPollInterval { 200 };

    using Observer = std::function<void()>;

    ImageUploadCoordinator(
        ImageHostingStore& store, base::Scheduler& scheduler, ImageUploadServices services);
    ~ImageUploadCoordinator();
    ImageUploadCoordinator(const ImageUploadCoordinator&) = delete;
    ImageUploadCoordinator& operator=(const ImageUploadCoordinator&) = delete;

    // Puts a link on the clipboard and answers whether it got there; installed at launch.
    std::function<bool(const std::string&)> copyText;

    // Without a profile id the default host; a profile that does not exist (or no host at all)
    // opens the settings at the Image Hosting page instead. A second start for the same key and
    // host while that job runs does nothing.
    void startImageUpload(const ImageUploadSource& source, const std::string& key, const std::string& title,
        std::optional<base::Uuid> profileID, bool isTest);

    // Newest first.
    const std::vector<std::shared_ptr<ImageUploadJob>>& jobs() const { return jobs_; }
    std::shared_ptr<ImageUploadJob> job(std::string_view key) const;
    void removeFinishedJobs();
    int activeSlots() const { return activeSlots_; }
    // The settings window at the Image Hosting page, for the controls' menu and failed links.
    void openImageHostingSettings() const;

    // Told when the list of jobs changes (not when a job's fields do).
    using ObserverToken = std::uint64_t;
    ObserverToken observe(Observer observer);
    void removeObserver(ObserverToken token);

private:
    friend class UploadRun;
    void notify();

    ImageHostingStore& store_;
    base::Scheduler& scheduler_;
    ImageUploadServices services_;
    std::vector<std::shared_ptr<ImageUploadJob>> jobs_;
    int activeSlots_ = 0;
    std::vector<std::pair<ObserverToken, Observer>> observers_;
    ObserverToken nextToken_ = 1;
};

} // namespace quillarbor::imagehosting
