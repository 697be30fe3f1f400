#include "app/screenshot/scroll/ScrollCaptureSession.h"

#include "app/localization/Localization.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/app/screenshot/scroll/ScrollTestPages.h"
#include "tests/support/ManualScheduler.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using namespace scrolltest;
namespace fs = std::filesystem;

// The frames of the current run: the test hands one over whenever the session waits.
struct FrameFeed {
    std::function<void(ScrollFrameSource::Result)> waiting;
    int drops = 0;
    int runs = 0;
};

class FakeFrames final : public ScrollFrameSource {
public:
    explicit FakeFrames(std::shared_ptr<FrameFeed> feed) : feed_(std::move(feed)) { }
    ~FakeFrames() override { feed_->waiting = nullptr; }
    void nextFrame(std::function<void(Result)> done) override { feed_->waiting = std::move(done); }
    void cancelWait() override { feed_->waiting = nullptr; }
    void dropQueued() override { ++feed_->drops; }
    void stop() override { feed_->waiting = nullptr; }

private:
    std::shared_ptr<FrameFeed> feed_;
};

struct DriverScript {
    std::vector<std::pair<int, bool>> steps;
    std::vector<base::Scheduler::TimePoint> stepTimes;
    std::deque<ScrollCaptureInput::StepResult> answers; // scrolled when empty
    std::optional<int> expected; // what the driver says a normal step should move
    int restores = 0;
};

class FakeDriver final : public ScrollCaptureInput::Driver {
public:
    FakeDriver(std::shared_ptr<DriverScript> script, testing::ManualScheduler& scheduler)
        : script_(std::move(script)), scheduler_(scheduler)
    { }
    ScrollCaptureInput::StepResult step(int amount, bool lines) override
    {
        script_->steps.emplace_back(amount, lines);
        script_->stepTimes.push_back(scheduler_.now());
        if (script_->answers.empty()) {
            return ScrollCaptureInput::StepResult::scrolled;
        }
        const auto answer = script_->answers.front();
        script_->answers.pop_front();
        return answer;
    }
    bool focusContent(std::optional<ScrollCrossRange>, double) override { return false; }
    void restorePointer() override { ++script_->restores; }
    std::optional<int> expectedPixels() const override { return script_->expected; }

private:
    std::shared_ptr<DriverScript> script_;
    testing::ManualScheduler& scheduler_;
};

class ScrollSessionTest : public ::testing::Test {
protected:
    std::unique_ptr<ScrollCaptureSession> makeSession(bool automatic)
    {
        ScrollCaptureEnvironment environment;
        environment.scheduler = &scheduler;
        environment.mainThread = &mainThread;
        environment.background = [this](std::function<void()> work) { workers.push_back(std::move(work)); };
        environment.startFrames = [this] {
            ++feed->runs;
            return std::make_unique<FakeFrames>(feed);
        };
        environment.makeDriver = [this]() -> std::unique_ptr<ScrollCaptureInput::Driver> {
            return std::make_unique<FakeDriver>(driver, scheduler);
        };
        environment.mouseButtonDown = [this] { return mouseDown; };
        auto session = std::make_unique<ScrollCaptureSession>(
            environment, QRectF(100, 100, frameWidth, frameHeight), false, automatic);
        session->onComplete = [this](const QImage& image) { delivered.push_back(image); };
        return session;
    }

    // Lets the workers and the main thread run until both are idle.
    void settle()
    {
        while (!workers.empty() || mainThread.pendingCount() > 0) {
            while (!workers.empty()) {
                auto work = std::move(workers.front());
                workers.pop_front();
                work();
            }
            mainThread.runPending();
        }
    }

    // Hands over the frame the session waits for (false when it waits for none) and settles.
    bool deliver(const QImage& frame)
    {
        if (!feed->waiting) {
            return false;
        }
        std::exchange(feed->waiting, nullptr)(frame);
        settle();
        return true;
    }

    // Moves time on in 16 ms ticks, handing `frame` over at every wait, until `until` is true
    // or `limit` has passed.
    void runWith(const QImage& frame, std::chrono::milliseconds limit, const std::function<bool()>& until)
    {
        const auto end = scheduler.now() + limit;
        while (scheduler.now() < end && !until()) {
            scheduler.advance(16ms);
            deliver(frame);
        }
    }

    testing::ManualScheduler scheduler;
    platform::FakeMainThread mainThread;
    std::deque<std::function<void()>> workers;
    std::shared_ptr<FrameFeed> feed = std::make_shared<FrameFeed>();
    std::shared_ptr<DriverScript> driver = std::make_shared<DriverScript>();
    bool mouseDown = false;
    std::vector<QImage> delivered;
    const QImage page = renderPage(frameWidth, 3000);
};

TEST(ScrollSessionRules, StepLengths)
{
    struct Case {
        double region;
        std::optional<double> scrollBar;
        double points;
        std::int64_t pixels;
    };
    const std::vector<Case> cases {
        { 1000, std::nullopt, 160, 320 },
        { 1000, 600, 132, 264 },
        { 50, std::nullopt, 16, 32 },
    };
    for (const Case& c : cases) {
        const auto step = ScrollCaptureSession::stepLength(c.region, c.scrollBar, 2);
        EXPECT_DOUBLE_EQ(step.points, c.points) << c.region;
        EXPECT_EQ(step.pixels, c.pixels) << c.region;
    }
}

TEST_F(ScrollSessionTest, ManualScrollingStitchesOneImageOfThePage)
{
    auto session = makeSession(false);
    session->start();
    EXPECT_TRUE(session->running());
    EXPECT_EQ(session->status(), localized("Scroll slowly, then choose Finish."));
    scheduler.advance(0ms);

    ASSERT_TRUE(deliver(frameAt(page, 0, Decoration::none, false)));
    EXPECT_EQ(session->frameCount(), 1);
    EXPECT_EQ(session->length(), frameHeight);
    EXPECT_FALSE(session->preview().isNull());
    ASSERT_TRUE(session->tileDirectory());
    const fs::path folder = *session->tileDirectory();
    EXPECT_TRUE(folder.filename().string().starts_with("Quillarbor-Scroll-"));

    int frames = 0;
    for (const int top : { 130, 250, 250, 390 }) {
        scheduler.advance(16ms);
        ASSERT_TRUE(deliver(frameAt(page, top, Decoration::none, false))) << top;
        ++frames;
    }
    // The repeated frame added nothing and said nothing.
    EXPECT_EQ(session->frameCount(), 4);
    EXPECT_EQ(session->length(), frameHeight + 390);
    EXPECT_EQ(session->status(), localized("Captured. Continue scrolling or finish."));

    session->finish();
    EXPECT_FALSE(session->running());
    settle();
    ASSERT_EQ(delivered.size(), 1u);
    const QImage expected = page.copy(0, 0, frameWidth, frameHeight + 390);
    ASSERT_EQ(delivered[0].size(), expected.size());
    for (int y = 0; y < expected.height(); y += 7) {
        for (const int x : { 0, 9, 40, 77, 160, 300, frameWidth - 1 }) {
            ASSERT_EQ(QColor(delivered[0].pixel(x, y)), QColor(expected.pixel(x, y))) << x << "," << y;
        }
    }
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ScrollSessionTest, AutomaticRunStepsThenStopsWhenNothingMoves)
{
    struct Case {
        std::string name;
        std::vector<int> tops; // frames shown after each step; the last stays
        std::string_view status;
    };
    const std::vector<Case> cases {
        { "nothing after the first frame", { 0 },
            "No new section could be added. Review the image, then continue or finish." },
        { "the end of the page", { 0, 64 }, "Scrolling stopped. Review the image, continue, or finish." },
    };
    for (const Case& c : cases) {
        driver = std::make_shared<DriverScript>();
        auto session = makeSession(true);
        session->start();
        scheduler.advance(0ms);
        std::size_t shown = 0;
        QImage frame = frameAt(page, c.tops[0], Decoration::none, false);
        const auto started = scheduler.now();
        while (session->running() && scheduler.now() - started < 10s) {
            // Each normal step reveals the next frame of the list, while there is one.
            const std::size_t normalSteps = std::count_if(
                driver->steps.begin(), driver->steps.end(), [](const auto& step) { return !step.second; });
            if (normalSteps > shown && shown + 1 < c.tops.size()) {
                ++shown;
                frame = frameAt(page, c.tops[shown], Decoration::none, false);
            }
            deliver(frame);
            scheduler.advance(16ms);
        }
        ASSERT_FALSE(session->running()) << c.name;
        EXPECT_EQ(session->status(), localized(c.status)) << c.name;
        EXPECT_EQ(session->frameCount(), static_cast<int>(c.tops.size())) << c.name;
        // One coarse re-step in lines after 1.8 s, the stop after 4.5 s, both after the last
        // normal step.
        ASSERT_GE(driver->steps.size(), 2u) << c.name;
        EXPECT_EQ(driver->steps.back(), std::pair(-64, true)) << c.name;
        const auto lastNormal = driver->stepTimes[driver->steps.size() - 2];
        const auto restep = driver->stepTimes.back() - lastNormal;
        EXPECT_GE(restep, 1800ms) << c.name;
        EXPECT_LT(restep, 2200ms) << c.name;
        const auto stopped = scheduler.now() - lastNormal;
        EXPECT_GE(stopped, 4500ms) << c.name;
        EXPECT_LT(stopped, 4900ms) << c.name;
        EXPECT_GE(driver->restores, 1) << c.name;
        session->cancel();
    }
}

// A busy page can take part of a burst of wheel clicks, rest longer than the session's stillness,
// then take the rest. The rest must not land unseen on the next step: the section is placed where
// the burst ended. Where the content ends short of the step, that frame counts in the end.
TEST_F(ScrollSessionTest, AStepThatMovedLessThanAskedIsWatchedUntilTheBurstEnds)
{
    struct Case {
        std::string name;
        std::optional<std::chrono::milliseconds> restLasts; // absent: the content ends there
        int placedAt;
        std::chrono::milliseconds notBefore;
    };
    const std::vector<Case> cases {
        { "the page rests part-way through the burst", 400ms, 64, 400ms },
        { "the content ends short of the step", std::nullopt, 24, 1500ms },
    };
    for (const Case& c : cases) {
        driver = std::make_shared<DriverScript>();
        driver->expected = 64;
        auto session = makeSession(true);
        session->start();
        scheduler.advance(0ms);
        runWith(frameAt(page, 0, Decoration::none, false), 2s, [&] { return !driver->steps.empty(); });
        ASSERT_EQ(session->frameCount(), 1) << c.name;
        const auto stepped = driver->stepTimes.front();
        while (session->frameCount() < 2 && scheduler.now() - stepped < 5s) {
            const bool resting = !c.restLasts || scheduler.now() - stepped < *c.restLasts;
            scheduler.advance(16ms);
            deliver(frameAt(page, resting ? 24 : 64, Decoration::none, false));
        }
        ASSERT_EQ(session->frameCount(), 2) << c.name;
        EXPECT_EQ(session->length(), frameHeight + c.placedAt) << c.name;
        EXPECT_GE(scheduler.now() - stepped, c.notBefore) << c.name;
        session->cancel();
        settle();
    }
}

// Steps are a share of the region until the part that scrolls is found, then of that part: a
// region drawn around a smaller pane would otherwise step past the pane's height.
TEST_F(ScrollSessionTest, StepsFollowThePartThatMovesOnceItIsFound)
{
    auto session = makeSession(true);
    session->start();
    scheduler.advance(0ms);
    const auto normalSteps = [&] {
        std::vector<int> amounts;
        for (const auto& [amount, lines] : driver->steps) {
            if (!lines) {
                amounts.push_back(amount);
            }
        }
        return amounts;
    };
    const auto started = scheduler.now();
    while (normalSteps().size() < 3 && scheduler.now() - started < 10s) {
        const int top = 40 * static_cast<int>(normalSteps().size());
        deliver(frameAt(page, top, Decoration::stickyHeader, false));
        scheduler.advance(16ms);
    }
    ASSERT_GE(session->frameCount(), 2);
    // 16 % of the 400-point region, then of the 344 rows under the 56-row header.
    EXPECT_EQ(normalSteps(), (std::vector<int> { -64, -55, -55 }));
    session->cancel();
    settle();
}

TEST_F(ScrollSessionTest, HoldsWhileAButtonIsDownAndStopsOnDriverAnswers)
{
    driver->answers = { ScrollCaptureInput::StepResult::paused };
    auto session = makeSession(true);
    session->start();
    scheduler.advance(0ms);
    ASSERT_TRUE(deliver(frameAt(page, 0, Decoration::none, false)));
    // The first step was refused: the run ends, the section stays.
    EXPECT_FALSE(session->running());
    EXPECT_EQ(session->status(), localized("Automatic scrolling paused. Click Start to continue."));
    EXPECT_EQ(session->frameCount(), 1);

    // Started again with a button held: no frame is taken until it is released.
    mouseDown = true;
    session->start();
    scheduler.advance(0ms);
    EXPECT_EQ(session->status(), localized("Automatic scrolling paused. Click Start to continue."));
    scheduler.advance(500ms);
    EXPECT_FALSE(feed->waiting);
    EXPECT_TRUE(session->running());
    mouseDown = false;
    scheduler.advance(100ms);
    EXPECT_TRUE(feed->waiting);

    // A window that changed under the region ends the run.
    driver->answers = { ScrollCaptureInput::StepResult::unavailable };
    ASSERT_TRUE(deliver(frameAt(page, 0, Decoration::none, false)));
    EXPECT_FALSE(session->running());
    EXPECT_EQ(session->status(),
        localized("The selected window changed. Return to it and click Start, or scroll manually."));
}

// Without a way to post wheel events (no XTest), an automatic start runs nothing: it says
// what to do and shows the guide; a manual start needs no events and runs.
TEST_F(ScrollSessionTest, AStartWithoutSyntheticInputTakesTheDetourOnlyWhenAutomatic)
{
    struct Case {
        bool automatic;
        bool allowed;
        bool runs;
        int guides;
    };
    for (const Case test :
        { Case { true, false, false, 1 }, Case { true, true, true, 0 }, Case { false, false, true, 0 } }) {
        SCOPED_TRACE(std::to_string(test.automatic) + " " + std::to_string(test.allowed));
        int guides = 0;
        int driversMade = 0;
        ScrollCaptureEnvironment environment;
        environment.scheduler = &scheduler;
        environment.mainThread = &mainThread;
        environment.background = [this](std::function<void()> work) { workers.push_back(std::move(work)); };
        environment.startFrames = [this] { return std::make_unique<FakeFrames>(feed); };
        environment.makeDriver = [&]() -> std::unique_ptr<ScrollCaptureInput::Driver> {
            ++driversMade;
            return std::make_unique<FakeDriver>(driver, scheduler);
        };
        environment.inputAllowed = [&test] { return test.allowed; };
        environment.showInputGuide = [&guides](std::function<void()>) { ++guides; };
        ScrollCaptureSession session(
            environment, QRectF(100, 100, frameWidth, frameHeight), false, test.automatic);
        session.start();
        EXPECT_EQ(session.running(), test.runs);
        EXPECT_EQ(guides, test.guides);
        EXPECT_EQ(driversMade, test.automatic && test.runs ? 1 : 0);
        if (!test.runs) {
            EXPECT_EQ(session.status(),
                localized(
                    "Allow Accessibility, then click Start. You can also turn off Auto Scroll and scroll "
                    "manually."));
        }
        session.cancel();
    }
}

// Without the permission an automatic start withdraws the outline and the panel and waits on
// the guide; closing the guide brings them back a moment later, Ready to start. Cancelling in
// either state ends it: a guide closed afterwards, or a reopening due, changes nothing.
TEST_F(ScrollSessionTest, APermissionDetourWaitsOnTheGuideThenReopens)
{
    struct Case {
        const char* name;
        bool cancelWhileAwaiting;
        bool cancelWhileReopening;
    };
    for (const Case& c :
        { Case { "guide closed", false, false }, Case { "cancelled while awaiting", true, false },
            Case { "cancelled while reopening", false, true } }) {
        SCOPED_TRACE(c.name);
        bool allowed = false;
        std::function<void()> dismissGuide;
        int guides = 0;
        ScrollCaptureEnvironment environment;
        environment.scheduler = &scheduler;
        environment.mainThread = &mainThread;
        environment.background = [this](std::function<void()> work) { workers.push_back(std::move(work)); };
        environment.startFrames = [this] { return std::make_unique<FakeFrames>(feed); };
        environment.makeDriver = [this]() -> std::unique_ptr<ScrollCaptureInput::Driver> {
            return std::make_unique<FakeDriver>(driver, scheduler);
        };
        environment.inputAllowed = [&allowed] { return allowed; };
        environment.showInputGuide = [&](std::function<void()> onDismiss) {
            ++guides;
            dismissGuide = std::move(onDismiss);
        };
        ScrollCaptureSession session(environment, QRectF(100, 100, frameWidth, frameHeight), false, true);
        std::vector<std::string> windows;
        QObject::connect(
            &session, &ScrollCaptureSession::windowsWithdrawn, [&] { windows.push_back("withdrawn"); });
        QObject::connect(
            &session, &ScrollCaptureSession::windowsReturned, [&] { windows.push_back("returned"); });
        QObject::connect(&session, &ScrollCaptureSession::closed, [&] { windows.push_back("closed"); });

        session.start();
        EXPECT_TRUE(session.awaitingPermission());
        EXPECT_FALSE(session.running());
        EXPECT_EQ(windows, std::vector<std::string> { "withdrawn" });
        ASSERT_TRUE(dismissGuide);
        // Start again while the guide is open: nothing, and no second guide.
        session.start();
        EXPECT_EQ(guides, 1);

        if (c.cancelWhileAwaiting) {
            session.cancel();
            EXPECT_FALSE(session.awaitingPermission());
            dismissGuide();
            scheduler.advance(1s);
            EXPECT_FALSE(session.reopening());
            EXPECT_EQ(windows, (std::vector<std::string> { "withdrawn", "closed" }));
            continue;
        }
        allowed = true; // the person let input through in the guide
        dismissGuide();
        EXPECT_FALSE(session.awaitingPermission());
        EXPECT_TRUE(session.reopening());
        session.start(); // no panel to click while reopening
        EXPECT_FALSE(session.running());
        if (c.cancelWhileReopening) {
            session.cancel();
            scheduler.advance(1s);
            EXPECT_FALSE(session.reopening());
            EXPECT_EQ(windows, (std::vector<std::string> { "withdrawn", "closed" }));
            continue;
        }
        scheduler.advance(ScrollCaptureSession::reopenDelay - 1ms);
        EXPECT_TRUE(session.reopening());
        scheduler.advance(1ms);
        EXPECT_FALSE(session.reopening());
        EXPECT_EQ(windows, (std::vector<std::string> { "withdrawn", "returned" }));
        // Ready: Start runs now that input is allowed.
        session.start();
        EXPECT_TRUE(session.running());
        session.cancel();
    }
}

TEST_F(ScrollSessionTest, LateAnswersChangeNothing)
{
    struct Case {
        std::string name;
        bool cancel; // else Pause
    };
    for (const Case& c : { Case { "cancel", true }, Case { "pause", false } }) {
        auto session = makeSession(false);
        session->start();
        scheduler.advance(0ms);
        ASSERT_TRUE(feed->waiting);
        std::exchange(feed->waiting, nullptr)(frameAt(page, 0, Decoration::none, false));
        ASSERT_EQ(workers.size(), 1u) << c.name;
        const fs::path folder = *session->tileDirectory();
        if (c.cancel) {
            session->cancel();
        } else {
            session->stopCapture();
        }
        // The strip written after the run ended is not added, and not left behind.
        settle();
        EXPECT_EQ(session->frameCount(), 0) << c.name;
        EXPECT_TRUE(session->strips().empty()) << c.name;
        if (!c.cancel) {
            // Nothing but the folder's lock file.
            std::vector<fs::path> left;
            for (const auto& entry : fs::directory_iterator(folder)) {
                left.push_back(entry.path().filename());
            }
            EXPECT_EQ(left, std::vector<fs::path> { ScrollTileFolder::ownerFileName }) << c.name;
        }
        EXPECT_FALSE(fs::exists(folder) && c.cancel) << c.name;
    }
}

// Cancelling, finishing and dropping a session leave the removal of its strips and folder to a
// worker: the main thread goes on, a new session starts and keeps its own folder meanwhile, and
// once the worker has run nothing of the old session is left.
TEST_F(ScrollSessionTest, StripsAndFolderAreRemovedOnAWorkerWhileANewSessionGoesOn)
{
    enum class End { cancel, finish, destroy };
    struct Case {
        std::string name;
        End end;
    };
    for (const Case& c : { Case { "cancel", End::cancel }, Case { "finish", End::finish },
             Case { "destroy", End::destroy } }) {
        auto session = makeSession(false);
        session->start();
        scheduler.advance(0ms);
        ASSERT_TRUE(deliver(frameAt(page, 0, Decoration::none, false))) << c.name;
        scheduler.advance(16ms);
        ASSERT_TRUE(deliver(frameAt(page, 150, Decoration::none, false))) << c.name;
        ASSERT_EQ(session->strips().size(), 2u) << c.name;
        const fs::path folder = *session->tileDirectory();
        std::vector<fs::path> strips;
        for (const ScrollImageStrip& strip : session->strips()) {
            strips.push_back(strip.url);
            ASSERT_TRUE(fs::exists(strip.url)) << c.name;
        }

        switch (c.end) {
        case End::cancel:
            session->cancel();
            break;
        case End::finish:
            session->finish();
            // The composition's worker answers; the removal is queued behind it.
            ASSERT_EQ(workers.size(), 1u) << c.name;
            std::exchange(workers.front(), nullptr)();
            workers.pop_front();
            mainThread.runPending();
            ASSERT_EQ(delivered.size(), 1u) << c.name;
            delivered.clear();
            break;
        case End::destroy:
            session.reset();
            break;
        }
        // Nothing was removed on the main thread: the removal waits on a worker.
        ASSERT_EQ(workers.size(), 1u) << c.name;
        EXPECT_TRUE(fs::exists(folder)) << c.name;
        auto removal = std::move(workers.front());
        workers.pop_front();

        // A new capture starts, places its first frame and keeps its folder meanwhile.
        feed->waiting = nullptr;
        auto next = makeSession(false);
        next->start();
        EXPECT_TRUE(next->running()) << c.name;
        scheduler.advance(0ms);
        ASSERT_TRUE(deliver(frameAt(page, 600, Decoration::none, false))) << c.name;
        EXPECT_EQ(next->frameCount(), 1) << c.name;
        ASSERT_TRUE(next->tileDirectory()) << c.name;
        const fs::path nextFolder = *next->tileDirectory();
        EXPECT_NE(nextFolder, folder) << c.name;

        removal();
        for (const fs::path& strip : strips) {
            EXPECT_FALSE(fs::exists(strip)) << c.name;
        }
        EXPECT_FALSE(fs::exists(folder)) << c.name;
        EXPECT_TRUE(fs::exists(next->strips().front().url)) << c.name;
        next->cancel();
        settle();
        EXPECT_FALSE(fs::exists(nextFolder)) << c.name;
    }
}

TEST_F(ScrollSessionTest, AFolderGoneUnderTheRunStopsItWithTheMessage)
{
    auto session = makeSession(false);
    session->start();
    scheduler.advance(0ms);
    ASSERT_TRUE(deliver(frameAt(page, 0, Decoration::none, false)));
    fs::remove_all(*session->tileDirectory());
    scheduler.advance(16ms);
    ASSERT_TRUE(deliver(frameAt(page, 150, Decoration::none, false)));
    EXPECT_FALSE(session->running());
    EXPECT_EQ(session->status(), localizedDescription(ShotError::renderFailed));
    EXPECT_EQ(session->frameCount(), 1);
    EXPECT_FALSE(fs::exists(*session->tileDirectory())) << "never made again";
}

TEST_F(ScrollSessionTest, UndoAndSeamAdjustment)
{
    auto session = makeSession(false);
    session->start();
    scheduler.advance(0ms);
    for (const int top : { 600, 720, 840, 960 }) {
        ASSERT_TRUE(deliver(frameAt(page, top, Decoration::none, false))) << top;
        scheduler.advance(16ms);
    }
    ASSERT_EQ(session->frameCount(), 4);
    ASSERT_EQ(session->length(), frameHeight + 360);

    // The slider is live between runs (Pause first).
    session->stopCapture();
    const QRectF placed = session->strips().back().sourceRect;
    session->setSeamAdjustment(10);
    EXPECT_EQ(session->strips().back().sourceRect, placed.adjusted(0, -10, 0, 0));
    EXPECT_EQ(session->length(), frameHeight + 370);
    // From the section as placed, not from the last adjustment.
    session->setSeamAdjustment(-10);
    EXPECT_EQ(session->strips().back().sourceRect, placed.adjusted(0, 10, 0, 0));
    session->setSeamAdjustment(-1000);
    EXPECT_EQ(session->strips().back().sourceRect.height(), 1);
    session->setSeamAdjustment(0);
    EXPECT_EQ(session->strips().back().sourceRect, placed);

    session->undo();
    EXPECT_EQ(session->frameCount(), 3);
    EXPECT_EQ(session->length(), frameHeight + 240);
    EXPECT_EQ(session->status(), localized("Last section removed. Continue from the previous position."));
    session->undo();
    session->undo();
    EXPECT_EQ(session->frameCount(), 1);
    EXPECT_EQ(session->length(), frameHeight);
    // Nothing left to undo: the state stays.
    session->undo();
    EXPECT_EQ(session->frameCount(), 1);

    // Back to one section the direction is free again: the page may be scrolled upwards, and
    // the new section goes in front.
    session->start();
    scheduler.advance(0ms);
    ASSERT_TRUE(deliver(frameAt(page, 480, Decoration::none, false)));
    EXPECT_EQ(session->frameCount(), 2);
    EXPECT_EQ(session->length(), frameHeight + 120);
    EXPECT_EQ(session->strips().front().sourceRect.top(), 0);
    // Once the direction is set, a frame going the other way is refused.
    scheduler.advance(16ms);
    ASSERT_TRUE(deliver(frameAt(page, 560, Decoration::none, false)));
    EXPECT_EQ(session->frameCount(), 2);
    EXPECT_EQ(session->status(), localized("Keep scrolling in the same direction."));
}

// Finishing takes the strips' pixels from memory: with every strip file gone the result is
// still the page, the seam slider's change included at either end of its reach.
TEST_F(ScrollSessionTest, FinishUsesTheKeptPartsWithinTheSeamSlidersReach)
{
    struct Case {
        std::string name;
        std::vector<int> tops;
        int adjustment = 0;
    };
    const std::vector<Case> cases {
        { "downwards, as placed", { 600, 720, 840 }, 0 },
        { "downwards, seam lengthened fully", { 600, 720, 840 }, ScrollCaptureSession::seamReach },
        { "downwards, seam shortened fully", { 600, 720, 840 }, -ScrollCaptureSession::seamReach },
        { "upwards, seam lengthened fully", { 900, 780, 660 }, ScrollCaptureSession::seamReach },
    };
    for (const Case& c : cases) {
        delivered.clear();
        auto session = makeSession(false);
        session->start();
        scheduler.advance(0ms);
        for (const int top : c.tops) {
            ASSERT_TRUE(deliver(frameAt(page, top, Decoration::none, false))) << c.name << " " << top;
            scheduler.advance(16ms);
        }
        ASSERT_EQ(session->frameCount(), int(c.tops.size())) << c.name;
        session->stopCapture();
        session->setSeamAdjustment(c.adjustment);
        // The strips in result order, each with the frame it was made of.
        const std::vector<ScrollImageStrip> strips = session->strips();
        std::vector<int> tops = c.tops;
        if (tops.back() < tops.front()) {
            std::reverse(tops.begin(), tops.end());
        }
        QImage expected(frameWidth, int(session->length()), QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&expected);
            int position = 0;
            for (std::size_t i = 0; i < strips.size(); ++i) {
                const QRect rect = strips[i].sourceRect.toAlignedRect();
                painter.drawImage(QPoint(0, position), frameAt(page, tops[i], Decoration::none, false), rect);
                position += rect.height();
            }
        }
        ASSERT_TRUE(session->tileDirectory()) << c.name;
        for (const auto& entry : fs::directory_iterator(*session->tileDirectory())) {
            if (entry.path().extension() == ".png") {
                fs::remove(entry.path());
            }
        }
        session->finish();
        settle();
        ASSERT_EQ(delivered.size(), 1u) << c.name;
        EXPECT_EQ(delivered[0].convertToFormat(QImage::Format_ARGB32),
            expected.convertToFormat(QImage::Format_ARGB32))
            << c.name;
    }
}

TEST_F(ScrollSessionTest, FinishThenCancelDeliversNothing)
{
    auto session = makeSession(false);
    session->start();
    scheduler.advance(0ms);
    ASSERT_TRUE(deliver(frameAt(page, 0, Decoration::none, false)));
    scheduler.advance(16ms);
    ASSERT_TRUE(deliver(frameAt(page, 140, Decoration::none, false)));
    session->finish();
    EXPECT_EQ(session->status(), localized("Preparing image…"));
    session->cancel();
    settle();
    EXPECT_TRUE(delivered.empty());
    EXPECT_FALSE(session->tileDirectory());

    // Finish with nothing kept does nothing.
    auto empty = makeSession(false);
    empty->finish();
    settle();
    EXPECT_TRUE(delivered.empty());
}

} // namespace
} // namespace quillarbor
