#include "app/imagehosting/ImageUploadControls.h"

#include "app/ui/AppAppearance.h"
#include "base/Settings.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/app/imagehosting/HeldUploads.h"
#include "tests/app/imagehosting/ImageHostingScreenshots.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QMenu>

#include <gtest/gtest.h>

#include <deque>

namespace quillarbor::imagehosting {
namespace {

using Row = ImageUploadButton::Row;

// The controls over a real coordinator whose preparation, transfer and link check the test
// answers, on a manual clock; the store over in-memory settings and the fake keyring.
class UploadControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        coordinator_ = std::make_unique<ImageUploadCoordinator>(store_, scheduler_, held_.services());
        coordinator_->copyText = [this](const std::string& text) {
            copied_.push_back(text);
            return true;
        };
        for (auto [kind, name] :
            { std::pair { ImageHostKind::r2, "" }, std::pair { ImageHostKind::imgBB, "Team imgBB" },
                std::pair { ImageHostKind::s3, "Archive" } }) {
            ImageHostProfile profile = sampleHostProfile(kind, name);
            store_.saveProfile(profile, { "key", "secret", "" }, [](ImageHostingResult<void> saved) {
                EXPECT_TRUE(saved) << (saved ? "" : saved.error().localizedDescription());
            });
            mainThread_.runPending();
            profiles_.push_back(profile);
        }
    }

    void startUpload(std::optional<base::Uuid> profileID)
    {
        started_.push_back(profileID);
        coordinator_->startImageUpload(
            ImageUploadSource::file("/shots/doc.png"), "doc", "Shot", profileID, false);
        mainThread_.runPending();
    }

    PreparedImageUpload prepared()
    {
        auto folder = base::ClaimedTemporaryFolder::create("ImageUpload");
        EXPECT_TRUE(folder);
        const auto file = folder->path() / "image.png";
        return { std::move(*folder), file, "png", "image/png" };
    }

    ImageUploadResult result() const
    {
        ImageUploadResult result;
        result.url = "https://images.example.com/shots/a.png";
        result.linkFormat = ImageLinkFormat::markdown;
        return result;
    }

    // Brings the job of "doc" to a state the test names.
    void reach(const std::string& state)
    {
        startUpload(std::nullopt);
        if (state == "preparing") {
            return;
        }
        held_.preparations.back()(prepared());
        if (state == "uploading") {
            held_.progress(0.62);
            return;
        }
        if (state == "failed") {
            held_.uploads.back()(
                std::unexpected(ImageUploadFailure::from(ImageHostingError::httpStatus(403))));
            return;
        }
        held_.uploads.back()(result());
        if (state == "checking") {
            return;
        }
        if (state == "linkFailed") {
            held_.checks.back()(
                std::unexpected(ImageUploadFailure::from({ ImageHostingError::Kind::unavailableLink })));
            return;
        }
        held_.checks.back()({});
    }

    base::Settings settings_;
    platform::FakeMainThread mainThread_;
    platform::FakeKeychain keychain_ { mainThread_ };
    ImageHostingStore store_ { settings_, keychain_, mainThread_ };
    testing::ManualScheduler scheduler_;
    std::unique_ptr<ImageUploadCoordinator> coordinator_;
    std::vector<ImageHostProfile> profiles_;
    HeldUploads held_;
    std::vector<std::optional<base::Uuid>> started_;
    std::vector<std::string> copied_;
};

std::vector<QString> menuTexts(QMenu* menu)
{
    std::vector<QString> texts;
    for (QAction* action : menu->actions()) {
        texts.push_back(action->isSeparator() ? QStringLiteral("—") : action->text());
    }
    return texts;
}

TEST_F(UploadControlsTest, EachJobStateShowsItsButtonFeedbackAndMenu)
{
    struct Case {
        const char* state;
        Row row;
        const char* tooltip;
        const char* feedback; // empty: hidden
        bool red;
        std::vector<QString> menuHead; // the items before the hosts
    };
    const QString divider = QStringLiteral("—");
    const Case cases[] = {
        { "none", Row::idle, "Upload Image", "", false, {} },
        { "preparing", Row::running, "Cancel Upload", "Preparing image…", false,
            { QStringLiteral("Cancel Upload"), divider } },
        { "uploading", Row::running, "Cancel Upload", "Uploading…", false,
            { QStringLiteral("Cancel Upload"), divider } },
        { "checking", Row::running, "Cancel Upload", "Checking image link…", false,
            { QStringLiteral("Cancel Upload"), QStringLiteral("Copy Link"), divider } },
        { "copied", Row::copied, "Upload Image", "Link copied", false,
            { QStringLiteral("Copy Link"), divider } },
        { "failed", Row::failed, "Retry Upload", "Upload failed", true, { divider } },
        { "linkFailed", Row::linkFailed, "Image Hosting Settings…", "Uploaded; check image link", true,
            { QStringLiteral("Copy Link"), divider } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        coordinator_->removeFinishedJobs();
        if (auto running = coordinator_->job("doc")) {
            running->cancel();
            scheduler_.advance(std::chrono::milliseconds(0));
            coordinator_->removeFinishedJobs();
        }
        QWidget strip;
        auto* layout = new QHBoxLayout(&strip);
        auto* toolbarButton = new ImageUploadButton(
            *coordinator_, store_, "doc", QSize(34, 34), true, [this](auto id) { startUpload(id); });
        auto* control
            = new ImageUploadControl(*coordinator_, store_, "doc", [this](auto id) { startUpload(id); });
        layout->addWidget(toolbarButton);
        layout->addWidget(control);
        strip.show();
        if (std::string(c.state) != "none") {
            reach(c.state);
        }
        started_.clear();
        QApplication::processEvents();

        for (ImageUploadButton* button : { toolbarButton, control->button() }) {
            EXPECT_EQ(button->row(), c.row);
            EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.tooltip));
            EXPECT_EQ(button->accessibleName(), QString::fromUtf8(c.tooltip));
        }
        EXPECT_EQ(control->button()->size(), QSize(28, 28));
        EXPECT_EQ(toolbarButton->size(), QSize(34, 34));
        ImageUploadFeedback* feedback = control->feedback();
        EXPECT_EQ(feedback->isVisible(), *c.feedback != 0);
        if (*c.feedback) {
            EXPECT_EQ(feedback->fullText(), QString::fromUtf8(c.feedback));
            EXPECT_EQ(feedback->showsFailure(), c.red);
            EXPECT_LE(feedback->width(), 150);
            const auto job = coordinator_->job("doc");
            EXPECT_EQ(feedback->toolTip(),
                job->error() ? QString::fromStdString(*job->error()) : QString::fromStdString(job->phase()));
        }

        std::unique_ptr<QMenu> menu(toolbarButton->makeMenu(nullptr));
        std::vector<QString> expected = c.menuHead;
        for (const char* host : { "Cloudflare R2", "Team imgBB", "Archive" }) {
            expected.push_back(QString::fromUtf8(host));
        }
        expected.push_back(divider);
        expected.push_back(QStringLiteral("Image Hosting Settings…"));
        EXPECT_EQ(menuTexts(menu.get()), expected);

        saveLightAndDark(strip, QStringLiteral("upload-controls-%1").arg(QLatin1String(c.state)));
    }
}

TEST_F(UploadControlsTest, ClicksStartCancelRetryOrOpenSettings)
{
    ImageUploadButton button(
        *coordinator_, store_, "doc", QSize(28, 28), false, [this](auto id) { startUpload(id); });
    button.show();
    // No job: the default host.
    button.click();
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_.back(), std::nullopt);
    // Running: cancels.
    button.click();
    EXPECT_EQ(coordinator_->job("doc")->phase(), uploadPhase::cancelled);
    scheduler_.advance(std::chrono::milliseconds(0));

    // Failed on a host that is no longer the default: the retry goes to that host.
    coordinator_->startImageUpload(ImageUploadSource::test(), "doc", "Shot", profiles_[2].id, false);
    mainThread_.runPending();
    held_.preparations.back()(prepared());
    held_.uploads.back()(std::unexpected(ImageUploadFailure::of(ImageUploadFailure::Kind::network, "lost")));
    started_.clear();
    button.click();
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_.back(), profiles_[2].id);

    // Uploaded but the link failed its check: the settings, and the link can still be copied.
    held_.preparations.back()(prepared());
    held_.uploads.back()(result());
    held_.checks.back()(
        std::unexpected(ImageUploadFailure::from({ ImageHostingError::Kind::unavailableLink })));
    button.click();
    EXPECT_EQ(held_.settingsOpened, 1);
    std::unique_ptr<QMenu> menu(button.makeMenu(nullptr));
    QAction* copy = menu->actions().at(0);
    ASSERT_EQ(copy->text(), QStringLiteral("Copy Link"));
    copy->trigger();
    EXPECT_EQ(copied_, std::vector<std::string> { "![image](https://images.example.com/shots/a.png)" });
    EXPECT_TRUE(coordinator_->job("doc")->copied());

    // Without a way to the clipboard, "Copy Link" takes the check mark away.
    coordinator_->copyText = nullptr;
    std::unique_ptr<QMenu> again(button.makeMenu(nullptr));
    again->actions().at(0)->trigger();
    EXPECT_FALSE(coordinator_->job("doc")->copied());

    // A host item uploads to that host.
    started_.clear();
    std::unique_ptr<QMenu> hosts(button.makeMenu(nullptr));
    for (QAction* action : hosts->actions()) {
        if (action->text() == QStringLiteral("Team imgBB")) {
            action->trigger();
        }
    }
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_.back(), profiles_[1].id);
}

TEST_F(UploadControlsTest, FeedbackHidesThreeSecondsAfterSuccessButAFailureStays)
{
    QWidget window;
    ImageUploadFeedback& feedback = *new ImageUploadFeedback(*coordinator_, "doc", std::nullopt, &window);
    window.show();
    EXPECT_FALSE(feedback.isVisible());
    reach("copied");
    EXPECT_TRUE(feedback.isVisible());
    scheduler_.advance(std::chrono::seconds(3));
    EXPECT_FALSE(coordinator_->job("doc")->showsFeedback()) << coordinator_->job("doc")->phase();
    EXPECT_FALSE(feedback.isVisible());

    reach("failed");
    scheduler_.advance(std::chrono::seconds(30));
    EXPECT_TRUE(feedback.isVisible());
    EXPECT_TRUE(feedback.showsFailure());
    EXPECT_EQ(feedback.textColor().red() > feedback.textColor().blue() * 2, true);
}

} // namespace
} // namespace quillarbor::imagehosting
