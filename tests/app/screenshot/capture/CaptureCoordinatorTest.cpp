#include "app/screenshot/capture/CaptureCoordinator.h"
#include "app/screenshot/capture/CaptureClipboardOwner.h"
#include "app/screenshot/workspace/CaptureShortcuts.h"

#include "base/Settings.h"
#include "platform/fake/FakeHotKeys.h"
#include "platform/fake/FakeMainThread.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeScreenGrabber.h"
#include "platform/fake/FakeScreens.h"
#include "platform/fake/FakeWindowList.h"
#include "tests/support/ManualScheduler.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

class RecordingPresenter final : public CapturePresenter {
public:
    // Counts itself among the presenter's holds while it lives.
    class Hold final : public CaptureInputHold {
    public:
        explicit Hold(RecordingPresenter& presenter) : presenter_(presenter) { ++presenter_.holds; }
        ~Hold() override { --presenter_.holds; }
        bool moveToOverlay(std::uint32_t) override
        {
            presenter_.overlayHasInput = presenter_.inputAvailable;
            return presenter_.inputAvailable;
        }

    private:
        RecordingPresenter& presenter_;
    };

    void presentOverlays(const std::vector<platform::DisplayInfo>& displays) override
    {
        overlays = displays;
        shown = true;
    }
    bool hasOverlays() const override { return !overlays.empty(); }
    void refreshOverlays() override { ++refreshes; }
    void hideOverlays(bool beforeLiveGrab) override
    {
        shown = false;
        hides.push_back(beforeLiveGrab);
    }
    void fadeOverlays(double seconds) override { fades.push_back(seconds); }
    void closeOverlays() override
    {
        overlays.clear();
        shown = false;
    }
    std::unique_ptr<CaptureInputHold> holdInput() override
    {
        overlayHasInput = false;
        return std::make_unique<Hold>(*this);
    }
    void showCountdown(const QRectF& frame) override { countdown = frame; }
    void showPreparationIndicator(const QRectF& rect, const platform::DisplayInfo&, bool) override
    {
        indicator = rect;
    }
    bool hasControl() const override { return countdown.has_value() || indicator.has_value(); }
    void closeControl() override
    {
        countdown.reset();
        indicator.reset();
    }
    std::vector<std::uint32_t> windowIDs() const override { return { 9000 }; }

    std::vector<platform::DisplayInfo> overlays;
    bool shown = false;
    // Each hiding of the overlays: whether a live grab followed it.
    std::vector<bool> hides;
    int refreshes = 0;
    std::vector<double> fades;
    std::optional<QRectF> countdown;
    std::optional<QRectF> indicator;
    bool inputAvailable = true;
    int holds = 0;
    bool overlayHasInput = false;
};

// A display image whose pixels tell where they came from: column x has red x % 256.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(x % 256, y % 256, 100));
        }
    }
    return image;
}

platform::DisplayInfo display(std::uint32_t id, QRectF frame, double scale, QRectF visible = {})
{
    platform::DisplayInfo info;
    info.displayID = id;
    info.frame = frame;
    info.visibleFrame = visible.isNull() ? frame : visible;
    info.scale = scale;
    return info;
}

platform::WindowInfo window(std::uint32_t number, QRectF topDownBounds, int layer = 0, std::int32_t pid = 500)
{
    platform::WindowInfo info;
    info.number = number;
    info.ownerPID = pid;
    info.layer = layer;
    info.isOnScreen = true;
    info.bounds = topDownBounds;
    info.ownerName = QStringLiteral("Editor");
    info.name = QStringLiteral("Window ") + QString::number(number);
    return info;
}

// Our own windows as the coordinator takes them off the screen: how often, whether they are
// still off, and whether the screen beneath has repainted yet.
struct Concealment {
    class Windows final : public platform::ConcealedWindows {
    public:
        explicit Windows(Concealment& concealment) : concealment_(concealment)
        {
            ++concealment_.made;
            concealment_.off = true;
        }
        ~Windows() override { concealment_.off = false; }
        bool settled() override { return concealment_.settled; }

    private:
        Concealment& concealment_;
    };

    int made = 0;
    bool off = false;
    bool settled = true;
};

class CaptureCoordinatorTest : public ::testing::Test {
protected:
    CaptureCoordinatorTest()
    {
        screens.displayList = { display(1, QRectF(0, 0, 1000, 500), 2, QRectF(0, 0, 1000, 480)) };
        screens.pointer = QPointF(500, 250);
        grabber.displayImages[1] = gradient(2000, 1000);
        grabber.displayScales[1] = 2;
        coordinator.onSessionEnded = [this](const QUuid& id) { ended.push_back(id); };
        coordinator.onCapture = [this](const CaptureResult& result) {
            results.push_back(result);
            capturingAtDelivery.push_back(coordinator.isCapturing());
        };
        coordinator.onCommit
            = [this](const QImage& image, const QRectF& rect) { commits.emplace_back(image, rect); };
        coordinator.onError = [this](const QString& message) { errors.push_back(message); };
    }

    CaptureCoordinator::Services services()
    {
        CaptureCoordinator::Services services { screens, windows, grabber, hotKeys, mainThread, scheduler,
            settings, presenter, detector, [] { return std::optional<std::int32_t>(500); },
            [] { return false; }, 42 };
        services.activeWindow = [this] { return activeWindow; };
        services.concealOwnWindows = [this] { return std::make_unique<Concealment::Windows>(concealment); };
        return services;
    }

    void start(ScreenshotCaptureMode mode, bool previousArea = false)
    {
        coordinator.beginCapture(previousArea, mode);
        scheduler.advance(0ms);
    }

    platform::FakeScreens screens;
    platform::FakeWindowList windows;
    platform::FakeScreenGrabber grabber;
    platform::FakeHotKeys hotKeys;
    platform::FakeMainThread mainThread;
    testing::ManualScheduler scheduler;
    base::Settings settings;
    RecordingPresenter presenter;
    NoTextRectangleDetector detector;
    Concealment concealment;
    std::optional<std::uint32_t> activeWindow;
    CaptureCoordinator coordinator { services() };

    std::vector<QUuid> ended;
    std::vector<CaptureResult> results;
    std::vector<bool> capturingAtDelivery;
    std::vector<std::pair<QImage, QRectF>> commits;
    std::vector<QString> errors;
};

TEST_F(CaptureCoordinatorTest, HidingDesktopIconsReachesTheSnapshots)
{
    ASSERT_TRUE(settings.setBoolean(captureSettings::hideDesktopIcons, true));
    start(ScreenshotCaptureMode::area);
    ASSERT_FALSE(grabber.requests.empty());
    EXPECT_TRUE(grabber.requests.front().filter.hidesDesktopIcons);
}

TEST_F(CaptureCoordinatorTest, TextRegionsCarryWhetherTheyAreToBeTranslated)
{
    platform::FakePasteboard pasteboard;
    CaptureClipboardOwner owner(
        coordinator, pasteboard, [this](const QString& message) { errors.push_back(message); });
    std::vector<bool> translated;
    int closed = 0;
    owner.onTextRegion
        = [&](const QImage&, const QRectF&, bool translates) { translated.push_back(translates); };
    owner.beforeCapture = [&closed] { ++closed; };
    for (const ShortcutAction action :
        { ShortcutAction::translateScreenText, ShortcutAction::recognizeScreenText }) {
        const auto begin = captureStartFor(action);
        ASSERT_TRUE(begin.has_value());
        EXPECT_EQ(begin->mode, ScreenshotCaptureMode::text);
        owner.begin(*begin);
        scheduler.advance(0ms);
        coordinator.mouseDown({ 100, 400 }, false);
        coordinator.mouseDragged({ 200, 300 });
        coordinator.mouseUp({ 300, 350 });
    }
    EXPECT_EQ(translated, (std::vector<bool> { true, false }));
    EXPECT_EQ(closed, 2) << "an open recognition closes before each capture";
    EXPECT_TRUE(errors.empty());
}

// Copies encoded on workers that finish in any order: the clipboard ends with the image asked
// for last, never an earlier one that finished later; an image that cannot be encoded says so;
// an encoding that ends after its owner is gone writes nothing.
TEST_F(CaptureCoordinatorTest, CopiesAreEncodedOffTheMainThreadAndOnlyTheLatestIsWritten)
{
    const auto solid = [](QColor colour) {
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        return image;
    };
    struct Case {
        const char* name;
        std::vector<QImage> images;
        // The order in which the workers finish, as indices into `images`.
        std::vector<std::size_t> finishing;
        bool ownerGoesFirst;
        std::optional<QColor> written;
        int errorCount;
    };
    const std::vector<Case> cases {
        { "one copy", { solid(Qt::red) }, { 0 }, false, QColor(Qt::red), 0 },
        { "in order", { solid(Qt::red), solid(Qt::blue) }, { 0, 1 }, false, QColor(Qt::blue), 0 },
        { "the earlier finishes last", { solid(Qt::red), solid(Qt::blue) }, { 1, 0 }, false, QColor(Qt::blue),
            0 },
        { "nothing to encode", { QImage() }, { 0 }, false, std::nullopt, 1 },
        { "owner gone", { solid(Qt::red) }, { 0 }, true, std::nullopt, 0 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        platform::FakePasteboard pasteboard;
        platform::FakeMainThread main;
        std::vector<std::function<void()>> workers;
        std::vector<QString> messages;
        auto owner = std::make_unique<CaptureClipboardOwner>(
            coordinator, pasteboard, [&messages](const QString& message) { messages.push_back(message); });
        owner->encodeInBackground(
            [&workers](std::function<void()> work) { workers.push_back(std::move(work)); }, main);
        for (const QImage& image : test.images) {
            owner->copyImage(image);
        }
        EXPECT_EQ(main.pendingCount(), 0u);
        EXPECT_EQ(pasteboard.itemCount().value_or(0), 0u) << "nothing is written before the encoding ends";
        if (test.ownerGoesFirst) {
            owner.reset();
        }
        for (std::size_t index : test.finishing) {
            workers.at(index)();
            main.runPending();
        }
        const std::optional<std::string> png = pasteboard.itemData(0, "public.png");
        if (test.written) {
            ASSERT_TRUE(png.has_value());
            const QImage decoded = QImage::fromData(QByteArray::fromStdString(*png), "PNG");
            ASSERT_FALSE(decoded.isNull());
            EXPECT_EQ(decoded.pixelColor(5, 5), *test.written);
        } else {
            EXPECT_FALSE(png.has_value());
        }
        EXPECT_EQ(static_cast<int>(messages.size()), test.errorCount);
    }
}

TEST_F(CaptureCoordinatorTest, DragAndReleaseDeliversTheFrozenPixels)
{
    start(ScreenshotCaptureMode::area);
    ASSERT_TRUE(presenter.shown);
    ASSERT_EQ(presenter.overlays.size(), 1u);
    // The snapshot was taken at full pixels, with our own windows left out.
    ASSERT_FALSE(grabber.requests.empty());
    EXPECT_EQ(grabber.requests.front().options.width, 2000);
    EXPECT_EQ(grabber.requests.front().filter.excludedProcesses, std::vector<std::int32_t> { 42 });

    coordinator.mouseDown({ 100, 400 }, false);
    EXPECT_TRUE(coordinator.isPressing());
    coordinator.mouseDragged({ 200, 300 });
    coordinator.mouseUp({ 300, 350 });

    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].second, QRectF(100, 350, 200, 50));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(capturingAtDelivery[0]);
    EXPECT_EQ(ended.size(), 2u); // the start's own end and the delivery's
    const QImage& image = results[0].image;
    EXPECT_EQ(image.size(), QSize(400, 100));
    // Top-left pixel: x = 200 px, y = (500 - 400) * 2 = 200 px of the display image.
    EXPECT_EQ(image.pixel(0, 0), qRgb(200, 200, 100));
    EXPECT_EQ(results[0].displayFrame, QRectF(0, 0, 1000, 500));
    EXPECT_EQ(results[0].actions, std::int64_t { 3 });
    EXPECT_FALSE(results[0].sessionID.has_value());
    EXPECT_EQ(settings.optionalText("screenshot.lastRegion.1"), "{{100, 350}, {200, 50}}");
}

// The owner may act on the committed image as the final one only when the result brings that
// very image in the same call; only a live grab waits for the server to unmap the overlays.
TEST_F(CaptureCoordinatorTest, OnlyAFrozenUnheldCommitIsFinalAndOnlyALiveGrabWaitsForTheServer)
{
    struct Case {
        const char* name;
        bool freezes;
        bool holdsForEditor;
        bool picksWindow;
        bool final;
        std::vector<bool> hides;
    };
    const Case cases[] = {
        { "frozen region", true, false, false, true, { false } },
        { "live region", false, false, false, false, { true } },
        { "frozen region held for the editor", true, true, false, false, {} },
        { "window grabbed live", true, false, true, false, { true } },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        CaptureCoordinator subject { services() };
        presenter.hides.clear();
        ASSERT_TRUE(settings.setBoolean("screenshot.freeze", each.freezes));
        ASSERT_TRUE(settings.setInteger("screenshot.afterCaptureActions", each.holdsForEditor ? 4 | 2 : 2));
        subject.holdsForEditor = each.holdsForEditor;
        std::optional<bool> finalAtCommit;
        std::optional<QImage> committed;
        subject.onCommit = [&](const QImage& image, const QRectF&) {
            finalAtCommit = subject.commitIsFinal();
            committed = image;
        };
        std::optional<CaptureResult> delivered;
        subject.onCapture = [&](const CaptureResult& result) { delivered = result; };
        windows.windows.clear();
        if (each.picksWindow) {
            windows.windows = { window(10, QRectF(50, 50, 600, 400)) };
            grabber.windowImages[10] = QImage(600, 400, QImage::Format_ARGB32_Premultiplied);
            grabber.windowImages[10].fill(Qt::blue);
            subject.beginCapture(false, ScreenshotCaptureMode::window);
            scheduler.advance(0ms);
            subject.keyPressed(CaptureKey::tab, false);
            subject.keyPressed(CaptureKey::returnKey, false);
        } else {
            subject.beginCapture(false, ScreenshotCaptureMode::area);
            scheduler.advance(0ms);
            subject.mouseDown({ 100, 100 }, false);
            subject.mouseUp({ 300, 200 });
        }
        EXPECT_EQ(finalAtCommit, std::optional(each.final));
        EXPECT_FALSE(subject.commitIsFinal());
        EXPECT_EQ(presenter.hides, each.hides);
        if (each.final) {
            // Delivered at once, the committed pixels themselves.
            ASSERT_TRUE(delivered.has_value());
            EXPECT_EQ(delivered->image.cacheKey(), committed->cacheKey());
        }
        scheduler.advance(1s);
        ASSERT_TRUE(delivered.has_value());
        subject.endSession();
    }
}

TEST_F(CaptureCoordinatorTest, DoubleCommitDeliversOnceAndEditorHoldKeepsTheSession)
{
    ASSERT_TRUE(settings.setInteger("screenshot.afterCaptureActions", 4 | 2));
    coordinator.holdsForEditor = true;
    start(ScreenshotCaptureMode::area);
    coordinator.mouseDown({ 100, 100 }, false);
    coordinator.mouseUp({ 300, 200 });
    coordinator.keyPressed(CaptureKey::returnKey, false);
    coordinator.commitSelection();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(capturingAtDelivery[0]);
    EXPECT_EQ(results[0].sessionID, coordinator.generation());
    EXPECT_TRUE(coordinator.isFinishing());
    EXPECT_TRUE(presenter.shown);

    // The indicator waits 0.7 s, and 4 s in all while the owner shows the committed image.
    coordinator.showsCommittedCapture = [] { return true; };
    scheduler.advance(700ms);
    EXPECT_FALSE(presenter.indicator.has_value());
    scheduler.advance(3300ms);
    ASSERT_TRUE(presenter.indicator.has_value());
    EXPECT_EQ(coordinator.status(), QStringLiteral("Preparing image\u2026"));

    coordinator.fadeOutOverlay(QUuid::createUuid(), 0.2);
    EXPECT_TRUE(presenter.fades.empty());
    coordinator.fadeOutOverlay(*results[0].sessionID, 0.2);
    ASSERT_EQ(presenter.fades.size(), 1u);
    EXPECT_EQ(presenter.fades[0], 0.2);
    EXPECT_FALSE(presenter.indicator.has_value());
    coordinator.endSession();
    EXPECT_FALSE(coordinator.isCapturing());
}

TEST_F(CaptureCoordinatorTest, HandOffFinishingQuicklyShowsNoIndicator)
{
    ASSERT_TRUE(settings.setInteger("screenshot.afterCaptureActions", 4));
    coordinator.holdsForEditor = true;
    start(ScreenshotCaptureMode::area);
    coordinator.mouseDown({ 100, 100 }, false);
    coordinator.mouseUp({ 300, 200 });
    scheduler.advance(600ms);
    coordinator.fadeOutOverlay(*results.at(0).sessionID, 0.2);
    scheduler.advance(5s);
    EXPECT_FALSE(presenter.indicator.has_value());
}

TEST_F(CaptureCoordinatorTest, TinySelectionsAreNotCommitted)
{
    start(ScreenshotCaptureMode::area);
    coordinator.mouseDown({ 100, 100 }, false);
    coordinator.mouseUp({ 101.5, 400 });
    EXPECT_TRUE(commits.empty());
    EXPECT_TRUE(coordinator.isCapturing());
    coordinator.mouseDown({ 100, 100 }, true);
    coordinator.mouseUp({ 102, 102 });
    EXPECT_EQ(commits.size(), 1u);
}

TEST_F(CaptureCoordinatorTest, EscapeDropsLateWork)
{
    ASSERT_TRUE(settings.setBoolean("screenshot.freeze", false));
    start(ScreenshotCaptureMode::area);
    coordinator.mouseDown({ 100, 100 }, false);
    coordinator.mouseUp({ 300, 200 });
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_FALSE(presenter.shown); // the panels leave before the live grab
    coordinator.keyPressed(CaptureKey::escape, false);
    grabber.failure = platform::GrabError::failed;
    scheduler.advance(1s);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(CaptureCoordinatorTest, LiveRegionGrabLeavesOurPanelsOutAndIsTakenFresh)
{
    ASSERT_TRUE(settings.setBoolean("screenshot.freeze", false));
    start(ScreenshotCaptureMode::area);
    grabber.displayImages[1] = QImage(2000, 1000, QImage::Format_RGB32);
    grabber.displayImages[1].fill(Qt::green);
    coordinator.mouseDown({ 100, 100 }, false);
    coordinator.mouseUp({ 300, 200 });
    EXPECT_TRUE(results.empty());
    scheduler.advance(CaptureCoordinator::liveGrabSettle);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].image.pixel(0, 0), QColor(Qt::green).rgb());
    EXPECT_EQ(grabber.requests.back().filter.excludedWindows, std::vector<std::uint32_t> { 9000 });
    EXPECT_EQ(grabber.requests.back().options.sourceRect, QRectF(100, 300, 200, 100));
}

TEST_F(CaptureCoordinatorTest, FailuresAreReportedOnceWithTheirMessage)
{
    grabber.failure = platform::GrabError::failed;
    start(ScreenshotCaptureMode::area);
    EXPECT_FALSE(coordinator.isCapturing());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], captureErrorMessage(CaptureError::renderFailed));
}

TEST_F(CaptureCoordinatorTest, CountdownAndItsEscape)
{
    ASSERT_TRUE(settings.setInteger("screenshot.delay", 3));
    coordinator.beginCapture(false, ScreenshotCaptureMode::area);
    scheduler.advance(0ms);
    ASSERT_TRUE(presenter.countdown.has_value());
    EXPECT_EQ(*presenter.countdown, QRectF(380, 198, 240, 84));
    EXPECT_EQ(coordinator.status(), QStringLiteral("Capture in 3\u2026"));
    EXPECT_TRUE(hotKeys.registrations().contains(CaptureCoordinator::escapeHotKeyIdentifier));
    scheduler.advance(1s);
    EXPECT_EQ(coordinator.status(), QStringLiteral("Capture in 2\u2026"));
    scheduler.advance(1s);
    EXPECT_EQ(coordinator.status(), QStringLiteral("Capture in 1\u2026"));
    EXPECT_TRUE(grabber.requests.empty());

    // Escape while another application has the keyboard: nothing is captured.
    ASSERT_TRUE(hotKeys.press(CaptureCoordinator::escapeKeyCode, 0));
    scheduler.advance(5s);
    EXPECT_TRUE(grabber.requests.empty());
    EXPECT_FALSE(coordinator.isCapturing());
    EXPECT_FALSE(presenter.countdown.has_value());
    EXPECT_FALSE(hotKeys.registrations().contains(CaptureCoordinator::escapeHotKeyIdentifier));
}

TEST_F(CaptureCoordinatorTest, CountdownEndsBeforeTheScreenIsFrozen)
{
    ASSERT_TRUE(settings.setInteger("screenshot.delay", 1));
    coordinator.beginCapture(false, ScreenshotCaptureMode::area);
    scheduler.advance(0ms);
    scheduler.advance(1s);
    EXPECT_FALSE(presenter.countdown.has_value());
    EXPECT_TRUE(grabber.requests.empty());
    scheduler.advance(100ms);
    EXPECT_FALSE(grabber.requests.empty());
    EXPECT_TRUE(presenter.shown);
}

TEST_F(CaptureCoordinatorTest, OverlayWithoutKeyboardKeepsTheEscapeKeyOrEnds)
{
    presenter.inputAvailable = false;
    start(ScreenshotCaptureMode::area);
    EXPECT_TRUE(coordinator.isCapturing());
    EXPECT_TRUE(hotKeys.registrations().contains(CaptureCoordinator::escapeHotKeyIdentifier));
    coordinator.endSession();

    hotKeys.holdElsewhere(CaptureCoordinator::escapeKeyCode, 0);
    start(ScreenshotCaptureMode::area);
    EXPECT_FALSE(coordinator.isCapturing());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(CaptureCoordinatorTest, EveryWayOutLetsTheKeyboardAndPointerGo)
{
    // The hold is taken before the first display is frozen.
    std::optional<int> holdsAtFreeze;
    grabber.onGrab = [&] { holdsAtFreeze = holdsAtFreeze.value_or(presenter.holds); };
    start(ScreenshotCaptureMode::area);
    EXPECT_EQ(holdsAtFreeze, 1);
    EXPECT_TRUE(presenter.overlayHasInput);
    coordinator.endSession();
    grabber.onGrab = nullptr;

    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> leave;
        bool reportsAnError = false;
    };
    const Case cases[] = {
        { "a result", [] {},
            [&] {
                coordinator.mouseDown({ 100, 100 }, false);
                coordinator.mouseUp({ 300, 200 });
            } },
        { "Escape on the overlay", [] {}, [&] { coordinator.keyPressed(CaptureKey::escape, false); } },
        { "the Escape hot key of an overlay without the keyboard", [&] { presenter.inputAvailable = false; },
            [&] { ASSERT_TRUE(hotKeys.press(CaptureCoordinator::escapeKeyCode, 0)); } },
        { "a live grab that fails while the editor holds the session",
            [&] {
                ASSERT_TRUE(settings.setBoolean("screenshot.freeze", false));
                ASSERT_TRUE(settings.setInteger("screenshot.afterCaptureActions", 4));
                coordinator.holdsForEditor = true;
            },
            [&] {
                coordinator.mouseDown({ 100, 100 }, false);
                coordinator.mouseUp({ 300, 200 });
                EXPECT_EQ(presenter.holds, 1); // Escape must still reach the finishing session
                grabber.failure = platform::GrabError::failed;
                scheduler.advance(CaptureCoordinator::liveGrabSettle);
            },
            true },
        { "the idle limit", [] {}, [&] { scheduler.advance(CaptureCoordinator::idleLimit); } },
        { "the idle limit of a session held for the editor",
            [&] {
                ASSERT_TRUE(settings.setInteger("screenshot.afterCaptureActions", 4));
                coordinator.holdsForEditor = true;
            },
            [&] {
                coordinator.mouseDown({ 100, 100 }, false);
                coordinator.mouseUp({ 300, 200 });
                EXPECT_EQ(presenter.holds, 1);
                scheduler.advance(CaptureCoordinator::idleLimit);
            } },
        { "a change of screens", [] {}, [&] { screens.fireScreensChanged(); } },
        { "a change of virtual desktop", [] {}, [&] { screens.fireSpaceChanged(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& key : settings.keys()) {
            ASSERT_TRUE(settings.remove(key));
        }
        coordinator.holdsForEditor = false;
        presenter.inputAvailable = true;
        grabber.failure.reset();
        errors.clear();
        c.arrange();
        start(ScreenshotCaptureMode::area);
        ASSERT_TRUE(coordinator.isCapturing());
        ASSERT_EQ(presenter.holds, 1);
        const QUuid session = coordinator.generation();
        c.leave();
        EXPECT_EQ(presenter.holds, 0);
        EXPECT_FALSE(coordinator.isCapturing());
        EXPECT_EQ(ended.back(), session);
        EXPECT_EQ(errors.size(), c.reportsAnError ? 1u : 0u);
    }

    // A new capture ends the old session's hold before it takes its own.
    start(ScreenshotCaptureMode::area);
    start(ScreenshotCaptureMode::window);
    EXPECT_EQ(presenter.holds, 1);
}

TEST_F(CaptureCoordinatorTest, TheIdleLimitCountsFromTheLastInput)
{
    start(ScreenshotCaptureMode::area);
    scheduler.advance(CaptureCoordinator::idleLimit - 1s);
    coordinator.mouseMoved({ 400, 300 });
    scheduler.advance(CaptureCoordinator::idleLimit - 1s);
    coordinator.keyPressed(CaptureKey::other, false);
    scheduler.advance(CaptureCoordinator::idleLimit - 1ms);
    EXPECT_TRUE(coordinator.isCapturing());
    EXPECT_EQ(presenter.holds, 1);
    scheduler.advance(1ms);
    EXPECT_FALSE(coordinator.isCapturing());
    EXPECT_EQ(presenter.holds, 0);
    EXPECT_TRUE(errors.empty());

    // The countdown holds nothing: the user may work elsewhere while it runs.
    ASSERT_TRUE(settings.setInteger("screenshot.delay", 3));
    start(ScreenshotCaptureMode::area);
    EXPECT_EQ(presenter.holds, 0);
    scheduler.advance(3s + 100ms);
    EXPECT_EQ(presenter.holds, 1);
}

TEST_F(CaptureCoordinatorTest, VanishedMenuFreezesWithinOneMonitorPeriod)
{
    ASSERT_TRUE(settings.setBoolean("screenshot.freeze", false));
    windows.windows = { window(10, QRectF(100, 100, 300, 200)) };
    start(ScreenshotCaptureMode::area);
    EXPECT_FALSE(coordinator.options().freezesScreen);
    windows.windows.clear();
    scheduler.advance(79ms);
    EXPECT_FALSE(coordinator.options().freezesScreen);
    scheduler.advance(1ms);
    EXPECT_TRUE(coordinator.options().freezesScreen);
    EXPECT_TRUE(coordinator.preservesTransientWindows());
}

TEST_F(CaptureCoordinatorTest, OpenMenuFreezesAndIsKeptAsItsOwnImage)
{
    ASSERT_TRUE(settings.setBoolean("screenshot.freeze", false));
    windows.windows = { window(11, QRectF(100, 100, 150, 200), platform::windowLayer::popUpMenu),
        window(10, QRectF(50, 50, 600, 400)) };
    grabber.windowImages[11] = QImage(150, 200, QImage::Format_ARGB32_Premultiplied);
    grabber.windowImages[11].fill(Qt::yellow);
    start(ScreenshotCaptureMode::window);
    EXPECT_TRUE(coordinator.options().freezesScreen);
    ASSERT_EQ(coordinator.windowCandidates().size(), 2u);
    // Hovering the menu picks it; committing uses its own image, never a live window grab.
    coordinator.mouseMoved({ 150, 300 });
    EXPECT_EQ(coordinator.selectedWindowID(), 11u);
    coordinator.mouseDown({ 150, 300 }, false);
    coordinator.mouseUp({ 150, 300 });
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].image.pixel(5, 5), QColor(Qt::yellow).rgb());
    EXPECT_EQ(results[0].target->attribution, SourceApplication::Attribution::screenshotWindow);
}

TEST_F(CaptureCoordinatorTest, WindowPickGrabsTheWindowWithItsTreatment)
{
    windows.windows = { window(10, QRectF(50, 50, 600, 400)) };
    QImage body(600, 400, QImage::Format_ARGB32_Premultiplied);
    body.fill(QColor(20, 20, 20));
    grabber.windowImages[10] = body;
    start(ScreenshotCaptureMode::window);
    coordinator.keyPressed(CaptureKey::tab, false);
    EXPECT_EQ(coordinator.selectedWindowID(), 10u);
    EXPECT_EQ(coordinator.selection(), QRectF(50, 50, 600, 400));
    coordinator.keyPressed(CaptureKey::returnKey, false);
    scheduler.advance(0ms);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].image.size(), QSize(600, 400));
    // The dark window got a light outline of 2 pixels (scale 2).
    EXPECT_GT(qRed(results[0].image.pixel(0, 200)), 20);
    EXPECT_EQ(qRed(results[0].image.pixel(2, 200)), 20);
    EXPECT_EQ(results[0].target->name, "Editor");
}

// The active window is preselected whether or not it says which process it is; when it is no
// candidate (a window of ours, left out), the frontmost process's window is.
TEST_F(CaptureCoordinatorTest, ActiveWindowIsPreselectedWithOrWithoutItsProcess)
{
    platform::WindowInfo withoutProcess = window(11, QRectF(500, 100, 300, 200));
    withoutProcess.ownerPID.reset();
    windows.windows = { window(10, QRectF(50, 50, 300, 200)), withoutProcess };
    QImage body(300, 200, QImage::Format_ARGB32_Premultiplied);
    body.fill(QColor(200, 200, 200));
    grabber.windowImages[10] = body;
    grabber.windowImages[11] = body;
    ASSERT_TRUE(settings.setBoolean(captureSettings::windowOutline, false));
    struct Case {
        std::optional<std::uint32_t> active;
        std::uint32_t selected;
        QRectF selection;
    };
    for (const Case& c :
        { Case { 11, 11, QRectF(500, 200, 300, 200) }, Case { 99, 10, QRectF(50, 250, 300, 200) },
            Case { std::nullopt, 10, QRectF(50, 250, 300, 200) } }) {
        SCOPED_TRACE(c.active ? int(*c.active) : -1);
        activeWindow = c.active;
        results.clear();
        // The pointer rests over the other window: the preselection stands until it moves.
        screens.pointer = c.selected == 11 ? QPointF(100, 400) : QPointF(600, 300);
        start(ScreenshotCaptureMode::activeWindow);
        EXPECT_EQ(coordinator.selectedWindowID(), c.selected);
        EXPECT_EQ(coordinator.selection(), c.selection);
        coordinator.keyPressed(CaptureKey::returnKey, false);
        scheduler.advance(0ms);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].image.size(), QSize(300, 200));
        EXPECT_EQ(grabber.requests.back().filter.windowID, c.selected);
    }
}

// With "hide application windows" our windows are off the screen before the first grab (and
// before it, the input is held so nothing typed reaches them), the screens are frozen only once
// the screen beneath has repainted, and they come back when the session ends, however it ends.
TEST_F(CaptureCoordinatorTest, OwnWindowsAreOffTheScreenForEveryGrabOfTheSession)
{
    std::vector<bool> offAtGrab;
    grabber.onGrab = [&] { offAtGrab.push_back(concealment.off); };
    // Live: the commit grabs the region again.
    ASSERT_TRUE(settings.setBoolean(captureSettings::freeze, false));
    concealment.settled = false;
    start(ScreenshotCaptureMode::area);
    EXPECT_EQ(concealment.made, 1);
    EXPECT_EQ(presenter.holds, 1);
    scheduler.advance(CaptureCoordinator::concealmentPoll * 3);
    EXPECT_TRUE(grabber.requests.empty()) << "the screen beneath is still repainting";
    concealment.settled = true;
    scheduler.advance(CaptureCoordinator::concealmentPoll);
    ASSERT_TRUE(presenter.shown);
    coordinator.mouseDown({ 100, 400 }, false);
    coordinator.mouseDragged({ 200, 300 });
    coordinator.mouseUp({ 300, 350 });
    scheduler.advance(CaptureCoordinator::liveGrabSettle);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(concealment.off);
    EXPECT_EQ(offAtGrab, std::vector<bool>(offAtGrab.size(), true));

    struct Case {
        ScreenshotCaptureMode mode;
        bool hide;
        int made;
    };
    for (const Case& c : { Case { ScreenshotCaptureMode::allDisplays, true, 1 },
             Case { ScreenshotCaptureMode::window, true, 1 }, Case { ScreenshotCaptureMode::text, true, 0 },
             Case { ScreenshotCaptureMode::area, false, 0 } }) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ASSERT_TRUE(settings.setBoolean(captureSettings::hideApplicationWindows, c.hide));
        concealment.made = 0;
        start(c.mode);
        EXPECT_EQ(concealment.made, c.made);
        coordinator.keyPressed(CaptureKey::escape, false);
        EXPECT_FALSE(concealment.off);
    }
}

TEST_F(CaptureCoordinatorTest, SpaceTogglesWindowModeAndTabWraps)
{
    windows.windows = { window(10, QRectF(50, 50, 300, 200)), window(12, QRectF(400, 50, 300, 200)) };
    screens.pointer = QPointF(900, 20);
    start(ScreenshotCaptureMode::area);
    coordinator.keyPressed(CaptureKey::space, false);
    EXPECT_TRUE(coordinator.windowMode());
    coordinator.keyPressed(CaptureKey::tab, true);
    EXPECT_EQ(coordinator.selectedWindowID(), 12u);
    coordinator.keyPressed(CaptureKey::tab, false);
    EXPECT_EQ(coordinator.selectedWindowID(), 10u);
    coordinator.keyPressed(CaptureKey::space, false);
    EXPECT_FALSE(coordinator.windowMode());
    EXPECT_FALSE(coordinator.selectedWindowID().has_value());
    EXPECT_TRUE(coordinator.selection().isEmpty());
}

TEST_F(CaptureCoordinatorTest, PreviousAreaAndAllDisplays)
{
    ASSERT_TRUE(settings.setText("screenshot.lastRegion.1", "{{10, 20}, {100, 50}}"));
    start(ScreenshotCaptureMode::area, true);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].image.size(), QSize(200, 100));
    EXPECT_FALSE(presenter.shown);

    ASSERT_TRUE(settings.setText("screenshot.lastRegion.1", "{{10, 20}, {100, nan}}"));
    results.clear();
    start(ScreenshotCaptureMode::area, true);
    // A stored region that is not four finite numbers is ignored; the one remembered in this
    // run still counts.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].image.size(), QSize(200, 100));

    screens.displayList.push_back(display(2, QRectF(1000, 0, 800, 600), 1));
    screens.displayList.push_back(display(3, QRectF(1800, 0, 800, 600), 1));
    grabber.displayImages[2] = gradient(800, 600);
    results.clear();
    grabber.failure.reset();
    // Display 3 has no image: the session fails as a whole.
    start(ScreenshotCaptureMode::allDisplays);
    EXPECT_TRUE(results.empty());
    grabber.displayImages[3] = gradient(800, 600);
    errors.clear();
    start(ScreenshotCaptureMode::allDisplays);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[1].displayFrame, QRectF(1000, 0, 800, 600));
    EXPECT_FALSE(capturingAtDelivery.back());
}

TEST_F(CaptureCoordinatorTest, FrozenImageAcrossScales)
{
    screens.displayList.push_back(display(2, QRectF(1000, 0, 800, 600), 1));
    QImage plain(800, 600, QImage::Format_RGB32);
    plain.fill(Qt::blue);
    grabber.displayImages[2] = plain;
    start(ScreenshotCaptureMode::area);
    auto image = coordinator.frozenImage(QRectF(900, 100, 200, 100));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size(), QSize(400, 200));
    EXPECT_EQ(image->pixel(10, 10), gradient(2000, 1000).pixel(1810, 610));
    EXPECT_EQ(image->pixel(300, 100), QColor(Qt::blue).rgb());
}

TEST_F(CaptureCoordinatorTest, ScreenChangeEndsTheSessionAndScrollNeedsSize)
{
    start(ScreenshotCaptureMode::scrollVertical);
    std::optional<QRectF> scrolled;
    coordinator.onScroll = [&](const QRectF& rect, const platform::DisplayInfo&, bool horizontal) {
        scrolled = rect;
        EXPECT_FALSE(horizontal);
        EXPECT_FALSE(coordinator.isCapturing());
    };
    coordinator.mouseDown({ 100, 100 }, false);
    coordinator.mouseUp({ 140, 300 });
    EXPECT_FALSE(scrolled.has_value());
    coordinator.mouseDown({ 100, 100 }, true);
    coordinator.mouseUp({ 141, 141 });
    ASSERT_TRUE(scrolled.has_value());

    start(ScreenshotCaptureMode::area);
    const std::size_t before = ended.size();
    screens.fireScreensChanged();
    EXPECT_FALSE(coordinator.isCapturing());
    EXPECT_EQ(ended.size(), before + 1);
}

TEST_F(CaptureCoordinatorTest, WaylandSessionsAreRefused)
{
    screens.captureAllowed = false;
    coordinator.beginCapture(false, ScreenshotCaptureMode::area);
    EXPECT_FALSE(coordinator.isCapturing());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], QStringLiteral("Screen capture needs an X11 session."));
    EXPECT_EQ(ended.size(), 1u);
}

} // namespace
} // namespace quillarbor
