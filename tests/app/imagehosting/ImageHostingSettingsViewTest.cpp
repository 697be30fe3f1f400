#include "app/imagehosting/ImageHostingSettingsView.h"

#include "app/localization/Localization.h"
#include "app/screenshot/document/ScreenshotOutput.h"
#include "app/ui/AppAppearance.h"
#include "base/Settings.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeMainThread.h"
#include "platform/x11/QtMainThread.h"
#include "tests/app/imagehosting/HeldUploads.h"
#include "tests/app/imagehosting/ImageHostingScreenshots.h"
#include "tests/app/imagehosting/UploadStandIn.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/XvfbFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>

namespace quillarbor::imagehosting {
namespace {

// The key upload_standin.py takes.
constexpr const char* standInKey = "api-key-for-tests";

// The button of that name while it shows in `parent`.
QPushButton* buttonIn(QWidget* parent, const char* objectName)
{
    QPushButton* button = parent ? parent->findChild<QPushButton*>(QLatin1String(objectName)) : nullptr;
    return button && button->isVisibleTo(parent) ? button : nullptr;
}

bool showsDefault(QWidget* row)
{
    const auto* marker = row ? row->findChild<QLabel*>(QStringLiteral("defaultMarker")) : nullptr;
    return marker && marker->isVisibleTo(row);
}

// The real controls of a host's row, which the list gives its current row: the host is chosen
// by a click beside its name, scrolled into view first.
QWidget* chooseHost(ImageHostingSettingsView& page, const base::Uuid& id)
{
    ImageHostListView* list = page.hostList();
    const std::optional<int> row = list->hosts().row(id);
    if (!row) {
        return nullptr;
    }
    const QModelIndex index = list->hosts().index(*row);
    list->scrollTo(index);
    const QRect rect = list->visualRect(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 16, rect.top() + 12));
    return page.hostRow(id);
}

QPushButton* alertButton(QMessageBox* alert, const char* text)
{
    for (QAbstractButton* button : alert->buttons()) {
        if (button->text() == QLatin1String(text)) {
            return static_cast<QPushButton*>(button);
        }
    }
    return nullptr;
}

// The page over a real coordinator uploading to the stand-in hosts, the keyring fake, the
// application's own main-thread hand-off and a manual clock for the coordinator's timers.
class ImageHostingPageStandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn& standIn = StandIn::shared();
        ImageUploadOptions options;
        if (trustsStandIn_) {
            options.extraAuthorities = standIn.authority();
        }
        options.imgBBEndpoint = standIn.url(QStringLiteral("/ok/1/upload")).toStdString();
        options.nodeImageEndpoint = standIn.url(QStringLiteral("/ok/api/upload")).toStdString();
        coordinator_ = std::make_unique<ImageUploadCoordinator>(store_, scheduler_,
            defaultImageUploadServices(
                mainThread_, { .webpEncoder = bundledWebPEncoder() }, options, [] { return 1; }, [] {}));
        coordinator_->copyText = [](const std::string&) { return true; };
        window_.resize(640, 760);
        page_ = new ImageHostingSettingsView(store_, *coordinator_, scheduler_, &window_);
        page_->resize(640, 760);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }
    void TearDown() override
    {
        for (const auto& job : coordinator_->jobs()) {
            job->cancel();
        }
        settle([this] {
            return std::none_of(coordinator_->jobs().begin(), coordinator_->jobs().end(),
                [](const auto& job) { return job->running(); });
        });
    }

    // Waits, serving the event loop and what falls due on the clock, until `done` holds or two
    // minutes pass. The clock itself moves only when a test moves it.
    bool settle(const std::function<bool()>& done)
    {
        QDeadlineTimer deadline(120'000);
        while (!done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            scheduler_.advance(std::chrono::milliseconds(0));
        }
        return done();
    }

    bool trustsStandIn_ = true;
    base::Settings settings_;
    platform::QtMainThread mainThread_;
    testing::ManualScheduler scheduler_;
    platform::FakeKeychain keychain_ { mainThread_ };
    ImageHostingStore store_ { settings_, keychain_, mainThread_ };
    std::unique_ptr<ImageUploadCoordinator> coordinator_;
    QWidget window_;
    ImageHostingSettingsView* page_ = nullptr;
};

// The same page where the system does not trust the stand-in's certificate, as with a host
// behind a private authority.
class ImageHostingPageUntrustedHostTest : public ImageHostingPageStandInTest {
protected:
    ImageHostingPageUntrustedHostTest() { trustsStandIn_ = false; }
};

TEST_F(ImageHostingPageStandInTest, AddTestFixAndRemoveAHost)
{
    QTest::mouseClick(page_->addButton(), Qt::LeftButton);
    ImageHostEditor* editor = page_->editor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    EXPECT_EQ(editor->windowModality(), Qt::WindowModal);
    EXPECT_EQ(editor->size(), QSize(580, 650));
    EXPECT_EQ(editor->profile().kind, ImageHostKind::r2);

    // Cloudflare R2 → NodeImage → ImgBB from the keyboard.
    editor->serviceBox()->setFocus();
    QTest::keyClick(editor->serviceBox(), Qt::Key_Down);
    QTest::keyClick(editor->serviceBox(), Qt::Key_Down);
    ASSERT_EQ(editor->profile().kind, ImageHostKind::imgBB);
    EXPECT_TRUE(editor->showsRow("API Key"));
    EXPECT_FALSE(editor->showsRow("Bucket"));
    QTest::keyClicks(editor->field("name"), QStringLiteral("  Team imgBB\t"));
    QTest::keyClicks(editor->field("apiKey"), QStringLiteral("not-the-key"));
    EXPECT_EQ(editor->field("apiKey")->echoMode(), QLineEdit::Password);

    // A wrong key: the host refuses, the job's message shows in red, the host stays saved.
    QTest::mouseClick(editor->testButton(), Qt::LeftButton);
    const std::string key = editor->testJobKey();
    ASSERT_TRUE(settle([&] { return coordinator_->job(key) && !coordinator_->job(key)->running(); }));
    EXPECT_EQ(coordinator_->job(key)->error(),
        std::optional<std::string>(
            "Upload access denied. Check your credentials and bucket permissions. (HTTP 401: bad key)"));
    QApplication::processEvents();
    EXPECT_TRUE(editor->jobErrorLabel()->isVisible());
    EXPECT_EQ(editor->jobErrorLabel()->text().toStdString(), *coordinator_->job(key)->error());
    EXPECT_EQ(editor->feedback()->fullText(), QStringLiteral("Upload failed"));
    EXPECT_TRUE(editor->feedback()->showsFailure());
    ASSERT_EQ(store_.profiles().size(), 1u);
    EXPECT_EQ(store_.profiles().front().name, "Team imgBB");
    EXPECT_EQ(editor->field("name")->text(), QStringLiteral("Team imgBB"));
    EXPECT_EQ(editor->testButton()->text(), QStringLiteral("Save and Test Upload"));
    saveLightAndDark(*editor, QStringLiteral("image-host-editor-failed-test"));

    // The right key: the sample goes up, its link checks out and the history has it.
    editor->field("apiKey")->selectAll();
    QTest::keyClicks(editor->field("apiKey"), QString::fromLatin1(standInKey));
    QTest::mouseClick(editor->testButton(), Qt::LeftButton);
    ASSERT_TRUE(settle([&] { return coordinator_->job(key) && coordinator_->job(key)->result(); }));
    ASSERT_TRUE(settle([&] { return !coordinator_->job(key)->running(); }));
    EXPECT_EQ(coordinator_->job(key)->phase(), "Test upload succeeded");
    EXPECT_FALSE(coordinator_->job(key)->error());
    ASSERT_EQ(store_.records().size(), 1u);
    EXPECT_EQ(store_.records().front().hostName, "Team imgBB");
    QApplication::processEvents();
    EXPECT_FALSE(editor->jobErrorLabel()->isVisible());

    // Return saves and closes; the only host is the default.
    QTest::keyClick(editor->field("name"), Qt::Key_Return);
    ASSERT_TRUE(settle([&] { return page_->editor() == nullptr; }));
    const base::Uuid id = store_.profiles().front().id;
    ASSERT_TRUE(settle([&] { return chooseHost(*page_, id) != nullptr; }));
    EXPECT_TRUE(showsDefault(page_->hostRow(id)));
    ASSERT_TRUE(settle([&] { return page_->historyViews().size() == 1; }));
    EXPECT_EQ(page_->historyViews().front()->statusText(), "Upload complete")
        << "a test's link is not copied";

    // "Edit" brings the key back from the keyring, still masked.
    QTest::mouseClick(buttonIn(page_->hostRow(id), "edit"), Qt::LeftButton);
    ASSERT_TRUE(settle([&] { return page_->editor() != nullptr; }));
    EXPECT_EQ(page_->editor()->field("apiKey")->text(), QString::fromLatin1(standInKey));
    EXPECT_EQ(page_->editor()->profile().kind, ImageHostKind::imgBB) << "no reset when the sheet opens";
    QTest::mouseClick(page_->editor()->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(settle([&] { return page_->editor() == nullptr; }));

    // "Remove" asks first; "Cancel" keeps the host, "Remove" takes it and its keyring item.
    QTest::mouseClick(buttonIn(page_->hostRow(id), "remove"), Qt::LeftButton);
    ASSERT_TRUE(page_->alert());
    EXPECT_EQ(page_->alert()->text(), QStringLiteral("Remove Image Host?"));
    QTest::mouseClick(alertButton(page_->alert(), "Cancel"), Qt::LeftButton);
    ASSERT_TRUE(settle([&] { return page_->alert() == nullptr; }));
    EXPECT_EQ(store_.profiles().size(), 1u);
    QTest::mouseClick(buttonIn(page_->hostRow(id), "remove"), Qt::LeftButton);
    QTest::mouseClick(alertButton(page_->alert(), "Remove"), Qt::LeftButton);
    ASSERT_TRUE(settle([&] { return store_.profiles().empty(); }));
    EXPECT_FALSE(store_.defaultID());
    EXPECT_FALSE(page_->error());
    std::optional<std::optional<std::string>> secret;
    keychain_.read(std::string(ImageHostingStore::keychainService), id.upperString(),
        [&secret](platform::Keychain::ReadResult read) { secret = read ? *read : std::nullopt; });
    ASSERT_TRUE(settle([&] { return secret.has_value(); }));
    EXPECT_FALSE(*secret) << "the key stayed in the keyring";
}

// An S3 host typed into a new sheet and tested against the stand-in, whose botocore checks the
// signature: first into a bucket that refuses it, then into one that takes it. The sheet shows
// each step of the test and its outcome where the test's button is, even after its person
// scrolled back up to the fields while it ran, and the outcome stays.
TEST_F(ImageHostingPageStandInTest, AnS3HostsTestShowsItsStepsAndItsOutcomeInTheSheet)
{
    QTest::mouseClick(page_->addButton(), Qt::LeftButton);
    ImageHostEditor* editor = page_->editor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    // The Tab keys below go to whatever has the keyboard: the sheet, once it is the active window,
    // which on a loaded machine comes some time after it shows.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor, 120'000));
    editor->serviceBox()->setFocus();
    QTest::keyClick(editor->serviceBox(), Qt::Key_Up);
    ASSERT_EQ(editor->profile().kind, ImageHostKind::s3);
    const std::pair<const char*, QString> typed[] = {
        { "name", QStringLiteral("Stand-in S3") },
        { "endpoint", StandIn::shared().url({}) },
        { "bucket", QStringLiteral("status-403") },
        { "region", QStringLiteral("eu-central-1") },
        { "accessKey", QStringLiteral("AKIDSTANDIN") },
        { "secret", QStringLiteral("standin/secret+KEY") },
        { "publicURL", StandIn::shared().url(QStringLiteral("/public")) },
        { "prefix", QStringLiteral("shots") },
    };
    const auto type = [&](const char* name, const QString& text) {
        QLineEdit* field = editor->field(name);
        ASSERT_TRUE(field) << name;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    };
    for (const auto& [name, text] : typed) {
        type(name, text);
    }
    const std::string key = editor->testJobKey();
    auto* scroll = editor->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    const auto inView
        = [](QWidget* widget) { return widget->isVisible() && !widget->visibleRegion().isEmpty(); };

    struct Case {
        const char* name;
        QString bucket;
        std::string outcome;
        std::optional<std::string> error;
    };
    const Case cases[] = {
        { "refused", QStringLiteral("status-403"), "Upload failed",
            "Upload access denied. Check your credentials and bucket permissions. (HTTP 403: The stand-in "
            "answers 403 & stops)" },
        { "taken", QStringLiteral("photos"), "Test upload succeeded", std::nullopt },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        type("bucket", test.bucket);
        // From the keyboard, as the form scrolls to each field it reaches.
        for (int tabs = 0; tabs < 12 && QApplication::focusWidget() != editor->testButton(); ++tabs) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), editor->testButton());
        const std::shared_ptr<ImageUploadJob> earlier = coordinator_->job(key);
        // What the sheet shows while the test runs, as a person looking at it sees it; once it
        // has shown a step, its person scrolls back up to the fields while the test still runs.
        // The sheet is looked at on every change of the job too: on a loaded machine one turn of
        // the event loop may see the whole test run, which leaves a person no time to scroll.
        std::vector<std::string> seen;
        bool scrolledUp = false;
        std::shared_ptr<ImageUploadJob> started;
        const auto look = [&] {
            ImageUploadFeedback* feedback = editor->feedback();
            const std::string text = feedback->fullText().toStdString();
            if (inView(feedback) && (seen.empty() || seen.back() != text)) {
                seen.push_back(text);
            }
            if (!seen.empty() && !scrolledUp && started && started->running()) {
                scroll->verticalScrollBar()->setValue(0);
                scrolledUp = true;
            }
        };
        ImageUploadJob::ObserverToken watching = 0;
        const ImageUploadCoordinator::ObserverToken jobs = coordinator_->observe([&] {
            if (!started && coordinator_->job(key) && coordinator_->job(key) != earlier) {
                started = coordinator_->job(key);
                watching = started->observe(look);
            }
        });
        QTest::keyClick(editor->testButton(), Qt::Key_Space);
        // The upload starts once the host is saved.
        const bool ended = settle([&] { return started != nullptr; }) && settle([&] {
            look();
            return !started->running();
        });
        if (started) {
            started->removeObserver(watching);
        }
        coordinator_->removeObserver(jobs);
        ASSERT_TRUE(ended);
        EXPECT_TRUE(scrolledUp) << "the sheet showed no step of its test";
        const std::shared_ptr<ImageUploadJob> job = coordinator_->job(key);
        EXPECT_EQ(job->error(), test.error);
        // The outcome is brought back into view, the error line in red under it.
        settle([&] {
            look();
            return !seen.empty() && seen.back() == test.outcome;
        });
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), test.outcome);
        EXPECT_EQ(editor->feedback()->showsFailure(), test.error.has_value());
        EXPECT_EQ(inView(editor->jobErrorLabel()), test.error.has_value());
        if (test.error) {
            EXPECT_EQ(editor->jobErrorLabel()->text().toStdString(), *test.error);
        }
        EXPECT_TRUE(inView(editor->testButton()));
        EXPECT_EQ(editor->testButton()->text(), QStringLiteral("Save and Test Upload"));
        // The outcome stays past the few seconds other status lines show theirs: a success's
        // own feedback ends after three, a failure's stays.
        scheduler_.advance(std::chrono::milliseconds(3500));
        QApplication::processEvents();
        EXPECT_EQ(job->showsFeedback(), test.error.has_value());
        EXPECT_TRUE(inView(editor->feedback()));
        EXPECT_EQ(editor->feedback()->fullText().toStdString(), test.outcome);
        saveLightAndDark(*editor, QStringLiteral("image-host-editor-s3-%1").arg(QLatin1String(test.name)));
    }
    ASSERT_EQ(store_.records().size(), 1u);
    EXPECT_EQ(store_.records().front().hostName, "Stand-in S3");
    EXPECT_TRUE(store_.records().front().url.starts_with(
        StandIn::shared().url(QStringLiteral("/public/shots/")).toStdString()))
        << store_.records().front().url;
}

// The reason a test failed is the network's, not a guess that the upload was interrupted, and
// the person who scrolled away while it ran finds it in view once it ends.
TEST_F(ImageHostingPageUntrustedHostTest, ATestThatCannotReachTheHostSaysWhyInView)
{
    QTest::mouseClick(page_->addButton(), Qt::LeftButton);
    ImageHostEditor* editor = page_->editor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor, 120'000));
    editor->serviceBox()->setFocus();
    QTest::keyClick(editor->serviceBox(), Qt::Key_Up);
    ASSERT_EQ(editor->profile().kind, ImageHostKind::s3);
    const std::pair<const char*, QString> typed[] = {
        { "name", QStringLiteral("Private S3") },
        { "endpoint", StandIn::shared().url({}) },
        { "bucket", QStringLiteral("photos") },
        { "region", QStringLiteral("eu-central-1") },
        { "accessKey", QStringLiteral("AKIDSTANDIN") },
        { "secret", QStringLiteral("standin/secret+KEY") },
        { "publicURL", StandIn::shared().url(QStringLiteral("/public")) },
    };
    for (const auto& [name, text] : typed) {
        QLineEdit* field = editor->field(name);
        ASSERT_TRUE(field) << name;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    auto* scroll = editor->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    const std::string key = editor->testJobKey();
    // Its person scrolls back up to the fields at every step the test takes while it runs.
    std::shared_ptr<ImageUploadJob> started;
    ImageUploadJob::ObserverToken watching = 0;
    bool scrolledAway = false;
    const auto scrollAway = [&] {
        if (started && started->running() && scroll->verticalScrollBar()->value() != 0) {
            scroll->verticalScrollBar()->setValue(0);
            scrolledAway = true;
        }
    };
    const ImageUploadCoordinator::ObserverToken jobs = coordinator_->observe([&] {
        if (!started && coordinator_->job(key)) {
            started = coordinator_->job(key);
            watching = started->observe(scrollAway);
        }
    });
    editor->testButton()->click();
    const bool ended = settle([&] {
        scrollAway();
        return started && !started->running();
    });
    if (started) {
        started->removeObserver(watching);
    }
    coordinator_->removeObserver(jobs);
    ASSERT_TRUE(ended) << editor->errorLabel()->text().toStdString();
    // On a fast machine the refusal may come before the sheet showed a step to scroll away from.
    if (!scrolledAway) {
        std::fprintf(stderr, "the test ended before its person could scroll away\n");
    }
    EXPECT_EQ(started->error(), "The host's certificate could not be verified.");
    const auto inView
        = [](QWidget* widget) { return widget->isVisible() && !widget->visibleRegion().isEmpty(); };
    EXPECT_TRUE(settle([&] { return inView(editor->jobErrorLabel()) && inView(editor->feedback()); }));
    EXPECT_EQ(
        editor->jobErrorLabel()->text(), QStringLiteral("The host's certificate could not be verified."));
    saveLightAndDark(*editor, QStringLiteral("image-host-editor-s3-untrusted"));
}

// The page over a coordinator whose steps the test answers, on a manual clock.
class ImageHostingPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        held_.startingProgress = 0.4;
        coordinator_ = std::make_unique<ImageUploadCoordinator>(store_, scheduler_, held_.services());
        coordinator_->copyText = [this](const std::string& text) {
            copied_.push_back(text);
            return true;
        };
    }
    void TearDown() override
    {
        for (const auto& job : coordinator_->jobs()) {
            job->cancel();
        }
        run();
    }

    void run()
    {
        mainThread_.runPending();
        scheduler_.advance(std::chrono::milliseconds(0));
        mainThread_.runPending();
        QApplication::processEvents();
    }

    ImageHostProfile addProfile(ImageHostKind kind, std::string name)
    {
        const ImageHostProfile profile = sampleHostProfile(kind, std::move(name));
        store_.saveProfile(
            profile, { "key", "secret", "" }, [](ImageHostingResult<void> saved) { EXPECT_TRUE(saved); });
        run();
        return profile;
    }

    // Records one second apart, the newest first as the store keeps them.
    void addRecords(int count, const ImageHostProfile& profile)
    {
        const base::Date start = std::chrono::system_clock::now() - std::chrono::hours(24);
        for (int index = 0; index < count; ++index) {
            ImageUploadResult record
                = sampleUploadRecord(profile, index, start + std::chrono::seconds(index));
            if (index % 3 == 0) {
                record.title = "Screenshot " + std::to_string(index);
            }
            store_.addUploadRecord(record);
        }
        run();
    }

    PreparedImageUpload prepared()
    {
        auto folder = base::ClaimedTemporaryFolder::create("ImageUpload");
        EXPECT_TRUE(folder);
        const auto file = folder->path() / "image.png";
        return { std::move(*folder), file, "png", "image/png" };
    }

    ImageUploadResult resultFor(const ImageHostProfile& profile, const std::string& name)
    {
        ImageUploadResult result;
        result.profileID = profile.id;
        result.hostName = profile.displayName();
        result.url = "https://images.example.com/quillarbor/" + name + ".png";
        result.byteCount = 524'288;
        return result;
    }

    base::Settings settings_;
    platform::FakeMainThread mainThread_;
    platform::FakeKeychain keychain_ { mainThread_ };
    ImageHostingStore store_ { settings_, keychain_, mainThread_ };
    testing::ManualScheduler scheduler_;
    std::unique_ptr<ImageUploadCoordinator> coordinator_;
    HeldUploads held_;
    std::vector<std::string> copied_;
};

TEST_F(ImageHostingPageTest, HostsShowTheDefaultAndHistoryPagesThirtyRowsAtATime)
{
    ImageHostingSettingsView empty(store_, *coordinator_, scheduler_);
    empty.show();
    run();
    EXPECT_TRUE(empty.noUploadsLabel()->isVisible());
    EXPECT_FALSE(empty.clearButton()->isVisible());
    EXPECT_FALSE(empty.showMoreButton()->isVisible());

    const ImageHostProfile r2 = addProfile(ImageHostKind::r2, "");
    const ImageHostProfile imgBB = addProfile(ImageHostKind::imgBB, "Team imgBB");
    const ImageHostProfile s3 = addProfile(ImageHostKind::s3, "Archive");
    addRecords(31, s3);

    QScrollArea window;
    auto* page = new ImageHostingSettingsView(store_, *coordinator_, scheduler_);
    window.setWidget(page);
    window.setWidgetResizable(true);
    window.resize(680, 900);
    window.show();
    run();
    // The first host is the default while none is stored; the others offer "Make Default".
    EXPECT_TRUE(showsDefault(chooseHost(*page, r2.id)));
    EXPECT_FALSE(buttonIn(page->hostRow(r2.id), "makeDefault"));
    EXPECT_TRUE(buttonIn(chooseHost(*page, imgBB.id), "makeDefault"));
    EXPECT_FALSE(showsDefault(page->hostRow(imgBB.id)));
    QTest::mouseClick(buttonIn(page->hostRow(imgBB.id), "makeDefault"), Qt::LeftButton);
    run();
    EXPECT_EQ(store_.defaultID(), imgBB.id);
    EXPECT_TRUE(showsDefault(page->hostRow(imgBB.id)));
    EXPECT_TRUE(buttonIn(chooseHost(*page, r2.id), "makeDefault"));
    // A host without a name is listed by its kind.
    EXPECT_TRUE(page->hostRow(r2.id)->findChild<QLabel*>()->text() == QStringLiteral("Cloudflare R2"));

    ASSERT_EQ(page->historyViews().size(), 30u);
    EXPECT_TRUE(page->showMoreButton()->isVisible());
    EXPECT_TRUE(page->clearButton()->isVisible());
    EXPECT_FALSE(page->noUploadsLabel()->isVisible());
    const ImageUploadHistoryRowView* newest = page->historyViews().front();
    EXPECT_EQ(newest->titleLabel()->text(), QStringLiteral("Screenshot 30"));
    EXPECT_EQ(newest->hostLabel()->text(), QStringLiteral("Archive"));
    EXPECT_EQ(page->historyViews()[1]->titleLabel()->text(), QStringLiteral("shot-29.png"))
        << "a record without a title shows its file name";
    EXPECT_EQ(newest->statusText(), "Upload complete");
    EXPECT_TRUE(newest->copyLinkButton()->isVisible());
    {
        // The menu's arrow has room of its own beside the text instead of covering its end.
        const QPushButton* copy = newest->copyLinkButton();
        QStyleOptionButton option;
        option.initFrom(copy);
        option.features |= QStyleOptionButton::HasMenu;
        const int arrow = copy->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, copy);
        const QRect contents = copy->style()->subElementRect(QStyle::SE_PushButtonContents, &option, copy);
        EXPECT_GE(contents.width() - arrow, copy->fontMetrics().horizontalAdvance(copy->text()));
    }
    saveLightAndDark(window, QStringLiteral("image-hosting-page"));

    QTest::mouseClick(page->showMoreButton(), Qt::LeftButton);
    run();
    EXPECT_EQ(page->historyViews().size(), 31u);
    EXPECT_FALSE(page->showMoreButton()->isVisible());

    // A copy in another format than the stored one, with its feedback for three seconds.
    ImageUploadHistoryRowView* row = page->historyViews().front();
    row->copyLinkButton()->menu()->actions()[2]->trigger();
    ASSERT_EQ(copied_.size(), 1u);
    EXPECT_EQ(copied_.front(),
        "<img src=\"https://images.example.com/quillarbor/2026/12/shot-30.png\" alt=\"image\">");
    EXPECT_EQ(row->statusText(), "Link copied");
    scheduler_.advance(std::chrono::milliseconds(2000));
    row->copyLinkButton()->menu()->actions()[1]->trigger();
    scheduler_.advance(std::chrono::milliseconds(2500));
    EXPECT_EQ(row->statusText(), "Link copied") << "three seconds from the last copy";
    scheduler_.advance(std::chrono::milliseconds(600));
    EXPECT_EQ(row->statusText(), "Upload complete");
    EXPECT_EQ(row->copyRevision(), 2);
}

// The hosts from the keyboard: the arrows choose a host, Tab reaches the chosen host's buttons
// and Space presses them, and the arrows move from a button to the same button of the next
// host. The other rows' painted buttons answer the pointer as real ones would, and each row
// reads to assistive technologies as its name, kind and default mark.
TEST_F(ImageHostingPageTest, TheKeyboardAndThePointerReachEveryHostsButtons)
{
    const ImageHostProfile r2 = addProfile(ImageHostKind::r2, "");
    const ImageHostProfile imgBB = addProfile(ImageHostKind::imgBB, "Team imgBB");
    const ImageHostProfile s3 = addProfile(ImageHostKind::s3, "Archive");
    QScrollArea window;
    auto* page = new ImageHostingSettingsView(store_, *coordinator_, scheduler_);
    window.setWidget(page);
    window.setWidgetResizable(true);
    window.resize(680, 900);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    run();
    ImageHostListView* list = page->hostList();

    QAccessibleInterface* listReading = QAccessible::queryAccessibleInterface(list);
    ASSERT_TRUE(listReading && listReading->tableInterface());
    EXPECT_EQ(listReading->text(QAccessible::Name), QStringLiteral("Image Hosts"));
    const QString readings[] = { QStringLiteral("Cloudflare R2, Cloudflare R2, Default"),
        QStringLiteral("Team imgBB, ImgBB"), QStringLiteral("Archive, S3") };
    for (int row = 0; row < 3; ++row) {
        QAccessibleInterface* cell = listReading->tableInterface()->cellAt(row, 0);
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->text(QAccessible::Name), readings[row]);
    }

    // The list takes the focus with its first host chosen; Tab goes on to that host's buttons.
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(page->hostRow(r2.id)) << "no host was chosen as the list took the focus";
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), buttonIn(page->hostRow(r2.id), "edit"))
        << "the default host has no Make Default to stop at";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_TRUE(page->hostRow(imgBB.id));
    QPushButton* edit = buttonIn(page->hostRow(imgBB.id), "edit");
    ASSERT_TRUE(edit);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), QStringLiteral("Edit"));
    QTest::keyClick(edit, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), buttonIn(page->hostRow(imgBB.id), "makeDefault"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    run();
    EXPECT_EQ(store_.defaultID(), imgBB.id);
    EXPECT_TRUE(showsDefault(page->hostRow(imgBB.id)));
    EXPECT_TRUE(page->hostRow(imgBB.id)->isAncestorOf(QApplication::focusWidget()))
        << "the focus left the host it was on";
    EXPECT_EQ(listReading->tableInterface()->cellAt(1, 0)->text(QAccessible::Name),
        QStringLiteral("Team imgBB, ImgBB, Default"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_TRUE(page->hostRow(s3.id));
    ASSERT_EQ(QApplication::focusWidget(), buttonIn(page->hostRow(s3.id), "edit"));
    saveLightAndDark(window, QStringLiteral("image-hosting-hosts-keyboard"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    run();
    ASSERT_TRUE(page->editor());
    EXPECT_EQ(page->editor()->profile(), s3);
    QTest::mouseClick(page->editor()->cancelButton(), Qt::LeftButton);
    run();
    ASSERT_FALSE(page->editor());

    // Another row's painted Edit: a press that leaves it before the release does nothing; a
    // click opens that host and makes it the chosen one.
    const std::optional<QRect> painted = list->actionRect(0, ImageHostAction::edit);
    ASSERT_TRUE(painted);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, painted->center());
    QTest::mouseRelease(
        list->viewport(), Qt::LeftButton, {}, painted->center() - QPoint(0, painted->height()));
    run();
    EXPECT_FALSE(page->editor());
    EXPECT_TRUE(page->hostRow(s3.id));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, painted->center());
    run();
    ASSERT_TRUE(page->editor());
    EXPECT_EQ(page->editor()->profile(), r2);
    EXPECT_TRUE(page->hostRow(r2.id));
    QTest::mouseClick(page->editor()->cancelButton(), Qt::LeftButton);
    run();

    // Another row's painted Remove asks first; the host after the removed one is chosen next.
    const std::optional<QRect> remove = list->actionRect(2, ImageHostAction::remove);
    ASSERT_TRUE(remove);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, remove->center());
    ASSERT_TRUE(page->alert());
    QTest::mouseClick(alertButton(page->alert(), "Remove"), Qt::LeftButton);
    run();
    ASSERT_EQ(store_.profiles().size(), 2u);
    EXPECT_FALSE(store_.profile(s3.id));
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_TRUE(page->hostRow(imgBB.id)) << "the last host's place goes to the one before it";
    EXPECT_EQ(list->height(), 2 * list->rowPitch());
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
}

// A settings file with twenty thousand hosts: the page opens with one list of them all whose
// rows are painted (a handful of widgets, not a row of them per host), and any host can still
// be chosen, edited and made the default.
TEST_F(ImageHostingPageTest, TwentyThousandHostsAreOneListToChooseFrom)
{
    constexpr int count = 20'000;
    std::vector<ImageHostProfile> hosts;
    base::Json::array_t stored;
    for (int index = 0; index < count; ++index) {
        const ImageHostKind kind = allImageHostKinds[std::size_t(index) % allImageHostKinds.size()];
        hosts.push_back(sampleHostProfile(kind, "Host " + std::to_string(index + 1)));
        stored.push_back(encodeProfile(hosts.back()));
    }
    base::Settings settings;
    ASSERT_TRUE(settings.setList(imageHostingSettingsKeys::profiles, stored));
    ImageHostingStore store(settings, keychain_, mainThread_);
    ASSERT_EQ(store.profiles().size(), std::size_t(count));
    ImageUploadCoordinator coordinator(store, scheduler_, held_.services());

    QScrollArea window;
    auto* page = new ImageHostingSettingsView(store, coordinator, scheduler_);
    window.setWidget(page);
    window.setWidgetResizable(true);
    window.resize(680, 900);
    window.show();
    run();
    ImageHostListView* list = page->hostList();
    const QAbstractItemModel& rows = *list->model();
    ASSERT_EQ(rows.rowCount(), count);
    EXPECT_EQ(rows.index(0, 0).data().toString(), QStringLiteral("Host 1"));
    EXPECT_EQ(rows.index(count - 1, 0).data().toString(), QStringLiteral("Host 20000"));
    EXPECT_EQ(
        rows.index(0, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Host 1, S3, Default"));
    EXPECT_LT(page->findChildren<QWidget*>().size(), 200) << "widgets are made per host";
    EXPECT_EQ(list->height(), ImageHostListView::visibleRowLimit * list->rowPitch());
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_TRUE(page->addButton()->isVisibleTo(page));

    // From the first host, End chooses the last and scrolls it in; its Edit opens it.
    ASSERT_TRUE(chooseHost(*page, hosts.front().id));
    QTest::keyClick(list, Qt::Key_End);
    QWidget* last = page->hostRow(hosts.back().id);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->findChild<QLabel*>()->text(), QStringLiteral("Host 20000"));
    EXPECT_TRUE(list->viewport()->rect().contains(last->geometry()));
    saveLightAndDark(window, QStringLiteral("image-hosting-twenty-thousand-hosts"));
    QTest::mouseClick(buttonIn(last, "edit"), Qt::LeftButton);
    run();
    ASSERT_TRUE(page->editor());
    EXPECT_EQ(page->editor()->profile(), hosts.back());
    QTest::mouseClick(page->editor()->cancelButton(), Qt::LeftButton);
    run();

    // A painted Make Default a few rows up: that host is the default and the chosen one.
    const int row = count - 4;
    const std::optional<QRect> makeDefault = list->actionRect(row, ImageHostAction::makeDefault);
    ASSERT_TRUE(makeDefault && list->viewport()->rect().contains(*makeDefault));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, makeDefault->center());
    run();
    EXPECT_EQ(store.defaultID(), hosts[std::size_t(row)].id);
    EXPECT_EQ(
        settings.optionalText(imageHostingSettingsKeys::defaultID), hosts[std::size_t(row)].id.upperString());
    EXPECT_TRUE(showsDefault(page->hostRow(hosts[std::size_t(row)].id)));
    EXPECT_FALSE(list->actionRect(row, ImageHostAction::makeDefault));
    EXPECT_TRUE(list->actionRect(0, ImageHostAction::makeDefault)) << "the first host is the default no more";
    EXPECT_EQ(rows.index(0, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Host 1, S3"));
}

TEST_F(ImageHostingPageTest, ClearKeepsWhatRunningUploadsRecordedAndTheirJobs)
{
    const ImageHostProfile host = addProfile(ImageHostKind::imgBB, "Team imgBB");
    addRecords(5, host);
    // One upload checks its link (its record is stored), one has failed, one finished.
    coordinator_->startImageUpload(
        ImageUploadSource::file("/shots/a.png"), "a", "Checking", std::nullopt, false);
    coordinator_->startImageUpload(
        ImageUploadSource::file("/shots/b.png"), "b", "Failing", std::nullopt, false);
    run();
    held_.preparations[0](prepared());
    held_.preparations[1](prepared());
    run();
    held_.uploads[0](resultFor(host, "a"));
    held_.uploads[1](std::unexpected(ImageUploadFailure::from(ImageHostingError::httpStatus(429))));
    run();
    ASSERT_EQ(store_.records().size(), 6u);

    ImageHostingSettingsView page(store_, *coordinator_, scheduler_);
    page.resize(640, 900);
    page.show();
    run();
    // Two jobs, and five records besides the running job's own.
    ASSERT_EQ(page.historyViews().size(), 7u);
    ImageUploadHistoryRowView* running = page.historyViews()[0];
    ImageUploadHistoryRowView* failed = page.historyViews()[1];
    if (running->row().job->key != "a") {
        std::swap(running, failed);
    }
    EXPECT_TRUE(running->cancelButton()->isVisible());
    EXPECT_TRUE(running->progressBar()->isVisible());
    EXPECT_EQ(running->statusText(), "Checking image link…");
    EXPECT_TRUE(failed->retryButton()->isVisible());
    EXPECT_TRUE(failed->errorLabel()->isVisible());
    EXPECT_EQ(failed->errorLabel()->text(),
        QStringLiteral("The image host's quota or rate limit was reached. Try again later. (HTTP 429)"));
    EXPECT_EQ(failed->statusText(), "Upload failed");
    saveLightAndDark(page, QStringLiteral("image-hosting-history-jobs"));

    page.requestClearHistory();
    ASSERT_TRUE(page.alert());
    EXPECT_EQ(page.alert()->text(), QStringLiteral("Clear Local Upload History?"));
    QTest::mouseClick(alertButton(page.alert(), "Clear"), Qt::LeftButton);
    run();
    ASSERT_EQ(store_.records().size(), 1u);
    EXPECT_EQ(store_.records().front().url, "https://images.example.com/quillarbor/a.png");
    ASSERT_EQ(coordinator_->jobs().size(), 1u);
    EXPECT_EQ(coordinator_->jobs().front()->key, "a");
    EXPECT_EQ(page.historyViews().size(), 1u);
    EXPECT_TRUE(page.clearButton()->isVisible()) << "the running upload's record is still stored";

    // The retry of a failed row goes to the job's own host under its key.
    coordinator_->startImageUpload(
        ImageUploadSource::file("/shots/b.png"), "b", "Failing", std::nullopt, false);
    run();
    held_.preparations.back()(prepared());
    run();
    held_.uploads.back()(std::unexpected(ImageUploadFailure::from(ImageHostingError::httpStatus(500))));
    run();
    ImageUploadHistoryRowView* again = nullptr;
    for (ImageUploadHistoryRowView* view : page.historyViews()) {
        if (view->row().job && view->row().job->key == "b") {
            again = view;
        }
    }
    ASSERT_TRUE(again);
    QTest::mouseClick(again->retryButton(), Qt::LeftButton);
    run();
    ASSERT_TRUE(coordinator_->job("b"));
    EXPECT_TRUE(coordinator_->job("b")->running());
    EXPECT_EQ(coordinator_->job("b")->profile.id, host.id);
}

TEST_F(ImageHostingPageTest, TheEditorShowsWhatEachKindNeedsAndResetsOnAChange)
{
    struct Case {
        ImageHostKind kind;
        const char* name;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
        int encodings;
    };
    const std::vector<Case> cases {
        { ImageHostKind::s3, "s3",
            { "Endpoint", "Bucket", "Region", "Path-style URLs", "Access Key ID", "Secret Access Key",
                "Session Token (Optional)", "Public Image URL", "Path Prefix" },
            { "Account ID", "Endpoint Override (Optional)", "API Key" }, 3 },
        { ImageHostKind::r2, "r2",
            { "Account ID", "Endpoint Override (Optional)", "Bucket", "Access Key ID", "Secret Access Key" },
            { "Endpoint", "Region", "Path-style URLs", "API Key" }, 3 },
        { ImageHostKind::nodeImage, "nodeimage", { "API Key" },
            { "Account ID", "Bucket", "Access Key ID", "Secret Access Key" }, 3 },
        { ImageHostKind::imgBB, "imgbb", { "API Key" }, { "Account ID", "Bucket", "Region" }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageHostProfile profile;
        profile.kind = c.kind;
        profile.name = "Shots";
        profile.accountID = "0123456789abcdef";
        profile.bucket = "shots";
        profile.region = c.kind == ImageHostKind::s3 ? "eu-central-1" : "auto";
        profile.publicURL = "https://images.example.com";
        profile.encoding
            = c.kind == ImageHostKind::imgBB ? ImageUploadEncoding::lossless : ImageUploadEncoding::webp;
        ImageHostEditor editor(store_, *coordinator_, profile, { "AKIDEXAMPLE", "secret", "" });
        editor.show();
        QApplication::processEvents();
        EXPECT_EQ(editor.profile(), profile) << "opening the sheet changes nothing";
        for (const char* row : c.shown) {
            EXPECT_TRUE(editor.showsRow(row)) << row;
        }
        for (const char* row : c.hidden) {
            EXPECT_FALSE(editor.showsRow(row)) << row;
        }
        EXPECT_EQ(editor.encodingBox()->count(), c.encodings);
        EXPECT_EQ(
            editor.qualitySlider()->isVisibleTo(&editor), profile.encoding == ImageUploadEncoding::webp);
        for (QLineEdit* secret :
            { editor.field("secret"), editor.field("sessionToken"), editor.field("apiKey") }) {
            EXPECT_EQ(secret->echoMode(), QLineEdit::Password);
        }
        saveLightAndDark(editor, QStringLiteral("image-host-editor-%1").arg(QLatin1String(c.name)));
    }

    // S3 → R2 → S3: credentials and endpoint go, the region follows the kind, the rest stays.
    ImageHostProfile profile;
    profile.kind = ImageHostKind::s3;
    profile.endpoint = "https://s3.example.com";
    profile.region = "eu-central-1";
    profile.bucket = "shots";
    profile.publicURL = "https://images.example.com";
    profile.prefix = "team";
    profile.encoding = ImageUploadEncoding::webp;
    ImageHostEditor editor(store_, *coordinator_, profile, { "AKID", "secret", "token" });
    editor.resetForKind(ImageHostKind::r2);
    EXPECT_EQ(editor.profile().region, "auto");
    EXPECT_EQ(editor.profile().endpoint, "");
    EXPECT_EQ(editor.credentials().accessKey, "");
    EXPECT_EQ(editor.credentials().sessionToken, "");
    EXPECT_EQ(editor.field("accessKey")->text(), QString());
    editor.resetForKind(ImageHostKind::s3);
    EXPECT_EQ(editor.profile().region, "us-east-1");
    EXPECT_EQ(editor.profile().bucket, "shots");
    EXPECT_EQ(editor.profile().prefix, "team");
    EXPECT_EQ(editor.profile().encoding, ImageUploadEncoding::webp);
    editor.resetForKind(ImageHostKind::imgBB);
    EXPECT_EQ(editor.profile().encoding, ImageUploadEncoding::lossless) << "imgBB takes no WebP";

    // The quality label: whole percent, cut toward zero.
    editor.resetForKind(ImageHostKind::s3);
    editor.encodingBox()->setCurrentIndex(2);
    Q_EMIT editor.encodingBox()->activated(2);
    for (auto [value, shown] : { std::pair { 900, "90" }, std::pair { 1000, "100" }, std::pair { 100, "10" },
             std::pair { 555, "55" } }) {
        editor.qualitySlider()->setValue(value);
        EXPECT_EQ(editor.qualityLabel()->text(), QLatin1String(shown));
    }

    // An invalid host keeps the sheet with the store's message; the next good save clears it.
    std::optional<bool> saved;
    editor.field("name")->setText(QStringLiteral(" Archive\n"));
    Q_EMIT editor.field("name")->textEdited(QStringLiteral(" Archive\n"));
    editor.save(true, [&saved](bool ok) { saved = ok; });
    run();
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(*saved);
    EXPECT_EQ(editor.profile().name, "Archive");
    EXPECT_EQ(editor.field("name")->text(), QStringLiteral("Archive"));
    EXPECT_EQ(editor.error(),
        std::optional<std::string>(
            "Check the endpoint, bucket, region and public image URL. HTTPS is required."));
    EXPECT_TRUE(editor.errorLabel()->isVisibleTo(&editor));
    EXPECT_TRUE(store_.profiles().empty());
    editor.runTestUpload();
    run();
    EXPECT_TRUE(coordinator_->jobs().empty()) << "an invalid host starts no test";
}

// The lightness step from just outside a field's left edge to the edge itself: how well its
// outline stands out from the box it sits in.
int edgeContrast(QWidget& window, QLineEdit& field)
{
    const QImage image = window.grab().toImage();
    const QRect frame(field.mapTo(&window, QPoint(0, 0)), field.size());
    const int y = frame.center().y();
    return std::abs(QColor(image.pixel(frame.left(), y)).lightness()
        - QColor(image.pixel(frame.left() - 3, y)).lightness());
}

// The sheet in both appearances: every field's outline shows against its box.
TEST_F(ImageHostingPageTest, TheEditorsFieldsShowTheirOutlineInBothAppearances)
{
    ImageHostEditor editor(store_, *coordinator_, ImageHostProfile {}, {});
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    for (const char* appearance : { "light", "dark" }) {
        SCOPED_TRACE(appearance);
        applyAppAppearance(appearance);
        QApplication::processEvents();
        for (const char* name : { "name", "accountID", "secret" }) {
            EXPECT_GE(edgeContrast(editor, *editor.field(name)), 24) << name;
        }
    }
    saveLightAndDark(editor, QStringLiteral("image-host-editor-fields"));
}

// A change of the in-app language rewords the sheet where it stands, its format choices
// included, and keeps what the user chose.
TEST_F(ImageHostingPageTest, TheEditorFollowsALanguageChange)
{
    ImageHostProfile profile;
    profile.kind = ImageHostKind::s3;
    profile.encoding = ImageUploadEncoding::webp;
    ImageHostEditor editor(store_, *coordinator_, profile, {});
    editor.show();
    QApplication::processEvents();
    const auto itemTexts = [](QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i) {
            texts << box->itemText(i);
        }
        return texts;
    };
    ASSERT_EQ(itemTexts(editor.encodingBox()),
        QStringList({ QStringLiteral("Smart Lossless"), QStringLiteral("Keep Original Format"),
            QStringLiteral("WebP Compression") }));

    installLocalizer({ .lookup = [](std::string_view key) { return "«" + std::string(key) + "»"; },
        .byteCount = englishByteCount,
        .countedLookup = nullptr });
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&editor, &change);
    EXPECT_EQ(itemTexts(editor.encodingBox()),
        QStringList({ QStringLiteral("«Smart Lossless»"), QStringLiteral("«Keep Original Format»"),
            QStringLiteral("«WebP Compression»") }));
    EXPECT_EQ(editor.encodingBox()->currentData().toInt(), static_cast<int>(ImageUploadEncoding::webp));
    EXPECT_EQ(editor.profile().encoding, ImageUploadEncoding::webp);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("«Image Host»"));
    EXPECT_EQ(editor.cancelButton()->text(), QStringLiteral("«Cancel»"));
    EXPECT_EQ(editor.testButton()->text(), QStringLiteral("«Save and Test Upload»"));
    EXPECT_EQ(editor.linkFormatBox()->itemText(0), QStringLiteral("Markdown")) << "names stay as they are";
    installLocalizer({});
    QApplication::sendEvent(&editor, &change);
    EXPECT_EQ(editor.encodingBox()->itemText(0), QStringLiteral("Smart Lossless"));
}

} // namespace
} // namespace quillarbor::imagehosting

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    quillarbor::testing::XvfbFixture xvfb;
    setenv("QT_QPA_PLATFORM", xvfb.available() ? "xcb" : "offscreen", 1);
    auto application = std::make_unique<QApplication>(argc, argv);
    const int result = RUN_ALL_TESTS();
    quillarbor::imagehosting::StandIn::instance().reset();
    application.reset();
    return result;
}
