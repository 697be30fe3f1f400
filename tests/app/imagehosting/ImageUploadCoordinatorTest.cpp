#include "app/imagehosting/ImageUploadCoordinator.h"

#include "base/Settings.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quillarbor::imagehosting {
namespace {

using namespace std::chrono_literals;
namespace phase = uploadPhase;

// A transfer the test ends by hand; it knows whether the job dropped it.
class ScriptedTransfer final : public ImageTransferOperation {
public:
    explicit ScriptedTransfer(bool& destroyed) : destroyed_(destroyed) { destroyed_ = false; }
    ~ScriptedTransfer() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

// The preparation, upload and link check as calls the test answers, on a manual clock; the
// store over in-memory settings and the fake keyring.
class UploadCoordinatorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* previous = std::getenv("TMPDIR");
        previousTemporary_ = previous ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv("TMPDIR", temporary_.path().c_str(), 1);
        services_.prepare = [this](const ImageUploadSource&, const ImageHostProfile&, std::stop_token stop,
                                std::weak_ptr<void>, ImageUploadServices::PrepareCompletion completion) {
            preparations_.push_back({ stop, std::move(completion) });
        };
        services_.upload
            = [this](const ImageUploadFile& file, const ImageHostProfile&, const ImageHostCredentials&,
                  ImageUploadProgress progress, ImageUploadCompletion completion) {
                  uploads_.push_back({ file, std::move(progress), std::move(completion), false });
                  return std::make_unique<ScriptedTransfer>(uploads_.back().dropped);
              };
        services_.verifyLink = [this](const std::string& url, LinkCheckCompletion completion) {
            checks_.push_back({ url, std::move(completion), false });
            return std::make_unique<ScriptedTransfer>(checks_.back().dropped);
        };
        services_.clipboardChangeCount = [this] { return changeCount_; };
        services_.openImageHostingSettings = [this] { ++settingsOpened_; };
        coordinator_ = std::make_unique<ImageUploadCoordinator>(store_, scheduler_, services_);
        coordinator_->copyText = [this](const std::string& text) {
            copiedTexts_.push_back(text);
            ++changeCount_;
            return true;
        };
        imgBB_ = addProfile(ImageHostKind::imgBB, { "key-1", "", "" });
        nodeImage_ = addProfile(ImageHostKind::nodeImage, { "key-2", "", "" });
    }
    void TearDown() override
    {
        coordinator_.reset();
        preparations_.clear();
        EXPECT_EQ(testing::namesIn(temporary_.path()), std::vector<std::string> {}) << "folders left";
        if (previousTemporary_) {
            ::setenv("TMPDIR", previousTemporary_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

    ImageHostProfile addProfile(ImageHostKind kind, ImageHostCredentials credentials)
    {
        ImageHostProfile profile;
        profile.kind = kind;
        profile.linkFormat = ImageLinkFormat::markdown;
        store_.saveProfile(profile, credentials, [](ImageHostingResult<void> saved) { EXPECT_TRUE(saved); });
        mainThread_.runPending();
        return profile;
    }

    std::shared_ptr<ImageUploadJob> start(const std::string& key,
        std::optional<base::Uuid> profileID = std::nullopt,
        ImageUploadSource source = ImageUploadSource::file("/images/a.png"), bool isTest = false)
    {
        coordinator_->startImageUpload(source, key, "Image " + key, profileID, isTest);
        mainThread_.runPending(); // the keyring's answer
        return coordinator_->job(key);
    }

    // Answers the oldest open preparation with a real folder holding the file.
    std::filesystem::path prepare(std::size_t index)
    {
        auto folder = base::ClaimedTemporaryFolder::create("ImageUpload");
        EXPECT_TRUE(folder);
        const std::filesystem::path path = folder->path();
        testing::writeFile(path / "image.png", "png");
        PreparedImageUpload prepared { std::move(*folder), path / "image.png", "png", "image/png" };
        preparations_.at(index).completion(std::move(prepared));
        return path;
    }

    void upload(std::size_t index, std::string url = "https://i.example/a.png")
    {
        ImageUploadResult result;
        result.url = std::move(url);
        result.linkFormat = ImageLinkFormat::url;
        result.byteCount = 3;
        uploads_.at(index).completion(result);
    }

    // Runs a job from its open preparation to a checked link.
    void runToSuccess(std::size_t index)
    {
        prepare(index);
        upload(uploads_.size() - 1, "https://i.example/" + std::to_string(index) + ".png");
        checks_.back().completion({});
    }

    struct Preparation {
        std::stop_token stop;
        ImageUploadServices::PrepareCompletion completion;
    };
    struct Upload {
        ImageUploadFile file;
        ImageUploadProgress progress;
        ImageUploadCompletion completion;
        bool dropped;
    };
    struct Check {
        std::string url;
        LinkCheckCompletion completion;
        bool dropped;
    };

    testing::TemporaryDirectory temporary_;
    std::optional<std::string> previousTemporary_;
    base::Settings settings_;
    platform::FakeMainThread mainThread_;
    platform::FakeKeychain keychain_ { mainThread_ };
    ImageHostingStore store_ { settings_, keychain_, mainThread_ };
    testing::ManualScheduler scheduler_;
    ImageUploadServices services_;
    std::unique_ptr<ImageUploadCoordinator> coordinator_;
    ImageHostProfile imgBB_;
    ImageHostProfile nodeImage_;
    std::deque<Preparation> preparations_;
    std::deque<Upload> uploads_;
    std::deque<Check> checks_;
    std::int64_t changeCount_ = 7;
    std::vector<std::string> copiedTexts_;
    int settingsOpened_ = 0;
};

TEST_F(UploadCoordinatorFixture, TwoSlotsAThirdJobQueuesAndOnlyTheFirstLinkIsCopied)
{
    auto first = start("A");
    auto second = start("B");
    auto third = start("C");
    EXPECT_EQ(preparations_.size(), 2u);
    EXPECT_EQ(coordinator_->activeSlots(), 2);
    EXPECT_EQ(first->phase(), phase::preparing);
    EXPECT_EQ(third->phase(), phase::queued);
    ASSERT_EQ(coordinator_->jobs().size(), 3u);
    EXPECT_EQ(coordinator_->jobs().front(), third);

    prepare(0);
    EXPECT_EQ(first->phase(), phase::uploading);
    uploads_[0].progress(0.25);
    uploads_[0].progress(1.0);
    EXPECT_DOUBLE_EQ(first->progress(), 1.0);
    upload(0, "https://i.example/first.png");
    EXPECT_EQ(first->phase(), phase::checkingLink);
    ASSERT_EQ(store_.records().size(), 1u);
    EXPECT_EQ(store_.records().front().title, "Image A");
    checks_[0].completion({});
    EXPECT_EQ(first->phase(), phase::complete);
    EXPECT_FALSE(first->running());
    EXPECT_TRUE(first->copied());
    EXPECT_EQ(copiedTexts_, std::vector<std::string> { "https://i.example/first.png" });

    // The freed slot goes to the third job at its next look, within 200 ms.
    EXPECT_EQ(third->phase(), phase::queued);
    scheduler_.advance(199ms);
    EXPECT_EQ(preparations_.size(), 2u);
    scheduler_.advance(1ms);
    EXPECT_EQ(preparations_.size(), 3u);
    EXPECT_EQ(third->phase(), phase::preparing);

    // The first copy changed the clipboard since the second job started: its link stays put.
    runToSuccess(1);
    EXPECT_EQ(second->phase(), phase::complete);
    EXPECT_FALSE(second->copied());
    EXPECT_EQ(copiedTexts_.size(), 1u);
    runToSuccess(2);
    EXPECT_EQ(coordinator_->activeSlots(), 0);
    scheduler_.advance(0ms);
}

TEST_F(UploadCoordinatorFixture, CancellationAtEachStepEndsCancelledAndGivesEverythingBack)
{
    enum class Step { queued, preparing, uploading, checking };
    struct Case {
        const char* name;
        Step step;
        bool keepsRecord;
    };
    const Case cases[] = {
        { "while queued", Step::queued, false },
        { "while preparing", Step::preparing, false },
        { "during the transfer", Step::uploading, false },
        { "while the link is checked", Step::checking, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preparations_.clear();
        uploads_.clear();
        checks_.clear();
        store_.removeRecords({});
        const std::size_t recordsBefore = store_.records().size();
        auto blockerA = start(std::string("blockA-") + c.name);
        auto blockerB = start(std::string("blockB-") + c.name);
        if (c.step != Step::queued) {
            blockerA->cancel();
            scheduler_.advance(200ms);
        }
        auto job = start(std::string("job-") + c.name);
        // The blockers' slots: both while this job queues, one once the first blocker gave its up.
        const int othersSlots = c.step == Step::queued ? 2 : 1;
        std::filesystem::path folder;
        if (c.step == Step::uploading || c.step == Step::checking) {
            folder = prepare(preparations_.size() - 1);
        }
        if (c.step == Step::checking) {
            upload(uploads_.size() - 1);
        }
        const std::stop_token stop
            = c.step == Step::preparing ? preparations_.back().stop : std::stop_token();
        job->cancel();
        EXPECT_EQ(job->phase(), phase::cancelled);
        EXPECT_FALSE(job->running());
        EXPECT_FALSE(job->error());
        EXPECT_EQ(coordinator_->activeSlots(), othersSlots);
        EXPECT_EQ(store_.records().size(), recordsBefore + (c.keepsRecord ? 1 : 0));
        EXPECT_EQ(job->result().has_value(), c.keepsRecord);
        if (c.step == Step::preparing) {
            EXPECT_TRUE(stop.stop_requested());
        }
        if (c.step == Step::uploading) {
            EXPECT_TRUE(uploads_.back().dropped);
        }
        if (c.step == Step::checking) {
            EXPECT_TRUE(checks_.back().dropped);
        }
        if (!folder.empty()) {
            EXPECT_FALSE(std::filesystem::exists(folder));
        }
        scheduler_.advance(0ms);
        blockerA->cancel();
        blockerB->cancel();
        scheduler_.advance(0ms);
        EXPECT_EQ(coordinator_->activeSlots(), 0);
    }
    EXPECT_TRUE(copiedTexts_.empty());
}

TEST_F(UploadCoordinatorFixture, FailuresAndTheirTexts)
{
    // A host whose keyring item is gone reads as one without credentials.
    const ImageHostProfile bare = addProfile(ImageHostKind::nodeImage, { "key-3", "", "" });
    keychain_.remove(std::string(ImageHostingStore::keychainService), bare.id.upperString(), [](auto) {});
    mainThread_.runPending();
    struct Case {
        const char* name;
        std::optional<ImageUploadFailure> uploadFailure;
        std::optional<ImageUploadFailure> checkFailure;
        bool noCredentials;
        std::string_view phase;
        std::string error;
    };
    const ImageUploadFailure denied = ImageUploadFailure::from(ImageHostingError::httpStatus(403));
    // As the transport gives them: a connection lost once the image was going out, and a
    // certificate refused before anything was sent.
    ImageUploadFailure lost
        = ImageUploadFailure::of(ImageUploadFailure::Kind::network, "The host closed the connection.");
    lost.mayHaveReachedHost = true;
    const ImageUploadFailure untrusted = ImageUploadFailure::of(
        ImageUploadFailure::Kind::network, "The host's certificate could not be verified.");
    const ImageUploadFailure unverified
        = ImageUploadFailure::from({ ImageHostingError::Kind::unavailableLink });
    const Case cases[] = {
        { "no keyring item", {}, {}, true, phase::failed,
            ImageHostingError { ImageHostingError::Kind::missingCredentials }.localizedDescription() },
        { "access denied", denied, {}, false, phase::failed, denied.localizedDescription() },
        { "connection lost", lost, {}, false, phase::failed,
            "The host closed the connection. Check your upload history before retrying." },
        { "untrusted certificate", untrusted, {}, false, phase::failed,
            "The host's certificate could not be verified." },
        { "link does not serve an image", {}, unverified, false, phase::uploadedUnchecked,
            unverified.localizedDescription() },
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preparations_.clear();
        uploads_.clear();
        checks_.clear();
        const std::size_t records = store_.records().size();
        auto job = start("failure-" + std::to_string(++round), c.noCredentials ? bare.id : imgBB_.id);
        if (!c.noCredentials) {
            prepare(0);
            if (c.uploadFailure) {
                uploads_[0].completion(std::unexpected(*c.uploadFailure));
            } else {
                upload(0);
                checks_[0].completion(std::unexpected(*c.checkFailure));
            }
        }
        EXPECT_EQ(job->phase(), c.phase);
        EXPECT_EQ(job->error(), c.error);
        EXPECT_FALSE(job->running());
        EXPECT_EQ(store_.records().size(), records + (c.phase == phase::uploadedUnchecked ? 1 : 0));
        EXPECT_FALSE(job->copied());
        // A failure's message stays until something hides it.
        scheduler_.advance(10s);
        EXPECT_TRUE(job->showsFeedback());
        EXPECT_EQ(coordinator_->activeSlots(), 0);
    }
    EXPECT_TRUE(copiedTexts_.empty());
}

TEST_F(UploadCoordinatorFixture, TestUploadsRecordButNeverCopy)
{
    auto job = start("test:" + imgBB_.id.upperString(), imgBB_.id, ImageUploadSource::test());
    runToSuccess(0);
    EXPECT_EQ(job->phase(), phase::testSucceeded);
    EXPECT_EQ(store_.records().size(), 1u);
    EXPECT_TRUE(copiedTexts_.empty());
    EXPECT_FALSE(job->copied());
}

TEST_F(UploadCoordinatorFixture, StartRules)
{
    // A host that does not exist opens the settings, even with others and a default.
    coordinator_->startImageUpload(ImageUploadSource::test(), "x", "X", base::Uuid::random(), false);
    EXPECT_EQ(settingsOpened_, 1);
    EXPECT_TRUE(coordinator_->jobs().empty());

    // Same key and host while running: one job. Another host: both run, the newer is found.
    auto first = start("K");
    start("K");
    EXPECT_EQ(coordinator_->jobs().size(), 1u);
    auto other = start("K", nodeImage_.id);
    EXPECT_EQ(coordinator_->jobs().size(), 2u);
    EXPECT_EQ(coordinator_->job("K"), other);
    EXPECT_TRUE(first->running());

    // A failed or cancelled job is replaced by the next start of its key; a successful one stays.
    first->cancel();
    other->cancel();
    scheduler_.advance(0ms);
    auto again = start("K");
    EXPECT_EQ(coordinator_->jobs().size(), 1u);
    runToSuccess(preparations_.size() - 1);
    auto afterSuccess = start("K");
    EXPECT_EQ(coordinator_->jobs().size(), 2u);
    EXPECT_EQ(coordinator_->jobs()[1], again);
    afterSuccess->cancel();
    scheduler_.advance(0ms);

    // The list keeps the 30 newest, but never drops a running job.
    coordinator_->removeFinishedJobs();
    EXPECT_TRUE(coordinator_->jobs().empty());
    auto oldest = start("running");
    for (int index = 0; index < 31; ++index) {
        start("finished-" + std::to_string(index))->cancel();
    }
    EXPECT_EQ(coordinator_->jobs().size(), 32u);
    EXPECT_EQ(coordinator_->jobs().back(), oldest);
    oldest->cancel();
    start("one more")->cancel();
    EXPECT_EQ(coordinator_->jobs().size(), 30u);
    EXPECT_EQ(coordinator_->jobs().front()->key, "one more");
    scheduler_.advance(0ms);
}

TEST_F(UploadCoordinatorFixture, FeedbackShowsThreeSecondsAfterSuccessAndAgainAfterACopy)
{
    auto job = start("F");
    EXPECT_TRUE(job->showsFeedback());
    runToSuccess(0);
    scheduler_.advance(2999ms);
    EXPECT_TRUE(job->showsFeedback());
    scheduler_.advance(1ms);
    EXPECT_FALSE(job->showsFeedback());
    scheduler_.advance(2s);
    job->setCopied(true);
    EXPECT_TRUE(job->showsFeedback());
    scheduler_.advance(2s);
    job->setCopied(true); // a second "Copy Link" starts the three seconds again
    scheduler_.advance(2999ms);
    EXPECT_TRUE(job->showsFeedback());
    scheduler_.advance(1ms);
    EXPECT_FALSE(job->showsFeedback());
}

} // namespace
} // namespace quillarbor::imagehosting
