#include "app/imagehosting/ImageUploadCoordinator.h"
#include "app/imagehosting/ImageUploadTransport.h"
#include "app/screenshot/ScreenshotSettings.h"
#include "app/screenshot/canvas/ShotCanvasView.h"
#include "app/screenshot/previews/ScreenshotLargePreview.h"
#include "app/screenshot/previews/ScreenshotShelfDockController.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ShotFloatingImageContainer.h"
#include "app/screenshot/workspace/ScreenshotTileShelf.h"
#include "app/ui/AppAppearance.h"
#include "tests/app/imagehosting/UploadStandIn.h"
#include "tests/app/screenshot/workspace/PendingUploads.h"
#include "tests/app/screenshot/workspace/WorkspaceFixture.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/WidgetScreenshots.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QToolButton>

#include <filesystem>

namespace quillarbor::testing {
namespace {

using std::chrono::milliseconds;

// The workspace with the real shelf: tiles made from its editor states, stacked by the shelf
// controller on the fixture's fake screens, on Qt's offscreen platform.
class WorkspaceShelfTest : public WorkspaceFixture {
protected:
    // `editorRenderer`: one of the test's own instead of the fixture's gated one.
    void makeShelfWorkspace(EditorRenderer* editorRenderer = nullptr)
    {
        ScreenshotWorkspace::Services made = services();
        if (editorRenderer) {
            made.renderer = editorRenderer;
        }
        made.session = &env.session;
        made.uploads = uploads.coordinator.get();
        made.reduceMotion = [this] { return cardReducesMotion; };
        if (editorWindow) {
            made.makeEditorWindow = [this](ScreenshotEditorState& state, ScreenshotWorkspaceOperations&) {
                return editorWindow(state);
            };
        }
        made.screens = &screens;
        made.desktop = &env.workspace;
        made.toBottomUp = [this](const QRectF& region) { return screens.geometry().toBottomUp(region); };
        ShotImageDragEnvironment exportDrag;
        exportDrag.clock = &env.scheduler;
        exportDrag.mainThread = &env.mainThread;
        exportDrag.background = [this](std::function<void()> work) { workers.push_back(std::move(work)); };
        exportDrag.folder = std::make_shared<ShotDragFolder>(dragFiles.path());
        exportDrag.render = [](const ScreenshotDocument&, std::stop_token) {
            return std::expected<QByteArray, ShotPayloadFailure>(QByteArray("png"));
        };
        exportDrag.reduceMotion = [] { return true; };
        exportDrag.runDrag = [this](QWidget*, QMimeData* data, const QPixmap&, QPoint) {
            delete data;
            if (duringDrag) {
                duringDrag();
            }
            return dragOutcome;
        };
        made.exportDrag = std::move(exportDrag);
        made.makeShelf = [this]() -> std::unique_ptr<ScreenshotShelfPort> {
            ScreenshotPreviewEnvironment tile;
            tile.drag.clock = &env.scheduler;
            tile.drag.mainThread = &env.mainThread;
            tile.drag.background = [this](std::function<void()> work) { workers.push_back(std::move(work)); };
            tile.drag.folder = std::make_shared<ShotDragFolder>(dragFiles.path());
            tile.drag.render = [](const ScreenshotDocument&, std::stop_token) {
                return std::expected<QByteArray, ShotPayloadFailure>(QByteArray("png"));
            };
            tile.drag.reduceMotion = [] { return true; };
            ScreenshotWorkspace* owner = workspace.get();
            return std::make_unique<ScreenshotTileShelf>(ScreenshotTileShelf::Services {
                .host = *owner,
                .editorState = [owner](const base::Uuid& id) { return owner->editor(id); },
                .shelf = { .clock = &env.scheduler,
                    .settings = &env.settings,
                    .screens = &screens,
                    .reduceMotion = [] { return true; } },
                .tile = std::move(tile),
            });
        };
        workspace = std::make_unique<ScreenshotWorkspace>(std::move(made));
    }

    static platform::RunningApplication frontmost(std::int32_t process)
    {
        platform::RunningApplication application;
        application.processIdentifier = process;
        return application;
    }

    ScreenshotTileShelf& shelf() { return dynamic_cast<ScreenshotTileShelf&>(*workspace->shelf()); }

    // A region capture through the whole pipeline; its document's id.
    base::Uuid capture()
    {
        captureRegion();
        settle();
        EXPECT_FALSE(workspace->overlayOrder().empty());
        return workspace->overlayOrder().front();
    }

    // The follow loop's passes over `seconds` of uptime.
    void follow(double seconds)
    {
        for (double passed = 0; passed < seconds; passed += 0.25) {
            uptime += 0.25;
            env.scheduler.advance(milliseconds(250));
        }
    }

    static void press(QWidget& widget, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    ~WorkspaceShelfTest() override
    {
        workspace.reset();
        uploads.reset();
    }

    // Editor windows of the test's own making; by default the fixture's.
    std::function<std::unique_ptr<QWidget>(ScreenshotEditorState&)> editorWindow;
    // Uploads that run until the test cancels them.
    PendingUploads uploads { env };
    TemporaryDirectory dragFiles;
    // An export drag: what runs while it is under way (the drag's own event loop), and how it
    // ends.
    std::function<void()> duringDrag;
    ShotDragOutcome dragOutcome;
};

// A capture shows its tile on the shelf; the tile's buttons reach the workspace; closing the
// tile takes it off the shelf and leaves the record in the history.
TEST_F(WorkspaceShelfTest, CaptureShowsATileWhoseControlsReachTheWorkspace)
{
    makeShelfWorkspace();
    const base::Uuid id = capture();
    ScreenshotEditorState* state = workspace->editor(id);
    ASSERT_NE(state, nullptr);
    ScreenshotPreviewController* tile = shelf().tile(id);
    ASSERT_NE(tile, nullptr);
    ScreenshotShelfController& controller = shelf().controller();
    EXPECT_TRUE(shelf().isPanelVisible());
    ASSERT_EQ(controller.tiles().size(), 1u);
    EXPECT_EQ(controller.tiles().front(), tile);
    EXPECT_FALSE(controller.arrivalID().has_value()) << "the card landed and the tile shows";
    EXPECT_TRUE(tile->content().isVisibleTo(&controller.panel()));
    EXPECT_TRUE(tile->hasImage()) << "the tile shows the rendered capture";

    tile->overlay().editButton()->click();
    EXPECT_TRUE(workspace->openEditorIDs().contains(id));
    EXPECT_TRUE(controller.isEditing());

    tile->overlay().closeButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(shelf().tile(id), nullptr);
    EXPECT_TRUE(workspace->overlayOrder().empty());
    EXPECT_TRUE(controller.tiles().empty());
    EXPECT_NE(historyEntry(*state->document().historyEntryID), nullptr) << "the record stays";

    // Shown again (More > recent screenshots): a new tile for the same document.
    workspace->presentPreview(*state);
    EXPECT_NE(shelf().tile(id), nullptr);
    EXPECT_EQ(workspace->overlayOrder(), std::vector<base::Uuid> { id });
}

// An upload started from a tile, through the real preparation and HTTPS to the stand-in host,
// ends with a notice on the tile itself, as the editor's toast tells its own actions: the link
// copied (in the host's link format), or the reason it failed. Each is pictured light and dark.
TEST_F(WorkspaceShelfTest, AnUploadFromATileTellsOnTheTileHowItEnded)
{
    imagehosting::StandIn& standIn = imagehosting::StandIn::shared();
    imagehosting::ImageUploadOptions transfer;
    transfer.imgBBEndpoint = standIn.url(QStringLiteral("/ok/1/upload")).toStdString();
    transfer.extraAuthorities = standIn.authority();
    uploads.coordinator
        = std::make_unique<imagehosting::ImageUploadCoordinator>(uploads.hostingStore, env.scheduler,
            imagehosting::defaultImageUploadServices(
                env.mainThread, {}, transfer, [] { return std::int64_t(0); }, [] {}));
    std::vector<std::string> copiedLinks;
    uploads.coordinator->copyText = [&](const std::string& link) {
        copiedLinks.push_back(link);
        return true;
    };
    makeShelfWorkspace();
    const base::Uuid id = capture();
    ScreenshotEditorState* state = workspace->editor(id);
    ASSERT_NE(state, nullptr);
    ScreenshotPreviewController* tile = shelf().tile(id);
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(uploads.hostingStore.profiles().size(), 1u);
    const imagehosting::ImageHostProfile profile = uploads.hostingStore.profiles().front();

    struct Case {
        const char* name;
        std::string key;
        bool copied;
    };
    const std::vector<Case> cases {
        { "link-copied", "api-key-for-tests", true },
        { "refused", "a-key-the-host-refuses", false },
    };
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(appearance) + " " + test.name);
            uploads.hostingStore.saveProfile(profile, { test.key, "", "" },
                [](imagehosting::ImageHostingResult<void> saved) { EXPECT_TRUE(saved); });
            env.mainThread.runPending();
            const std::size_t linksBefore = copiedLinks.size();
            const QImage before = tile->content().grab().toImage();

            tile->overlay().uploadButton()->click();
            std::shared_ptr<imagehosting::ImageUploadJob> job = uploads.coordinator->job(id.upperString());
            ASSERT_TRUE(job);
            QDeadlineTimer deadline(60'000);
            while (job->running() && !deadline.hasExpired()) {
                env.mainThread.runPending();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
            ASSERT_FALSE(job->running()) << "the upload never ended";
            QCoreApplication::processEvents();

            ASSERT_TRUE(state->notification().has_value()) << "the tile tells nothing";
            if (test.copied) {
                ASSERT_EQ(copiedLinks.size(), linksBefore + 1);
                EXPECT_TRUE(
                    copiedLinks.back().contains(standIn.url(QStringLiteral("/public/")).toStdString()))
                    << copiedLinks.back();
                EXPECT_EQ(*state->notification(), QStringLiteral("Link copied"));
                EXPECT_FALSE(state->notificationIsFailure());
            } else {
                EXPECT_EQ(copiedLinks.size(), linksBefore);
                ASSERT_TRUE(job->error().has_value());
                EXPECT_EQ(state->notification()->toStdString(), *job->error()) << "the reason it failed";
                EXPECT_TRUE(state->notificationIsFailure());
            }
            const QImage after = tile->content().grab().toImage();
            EXPECT_NE(after, before) << "the notice is drawn on the tile";
            EXPECT_TRUE(saveScreenshot(
                tile->content(), "tile-upload", std::string("tile-upload-") + test.name + "-" + appearance));
        }
    }
    applyAppAppearance("light");
    imagehosting::StandIn::instance().reset();
}

// The bar's close button dismisses every tile through the workspace.
TEST_F(WorkspaceShelfTest, CloseAllDismissesEveryTile)
{
    makeShelfWorkspace();
    const base::Uuid first = capture();
    const base::Uuid second = capture();
    ASSERT_NE(first, second);
    EXPECT_EQ(workspace->overlayOrder(), (std::vector<base::Uuid> { second, first }));
    ASSERT_EQ(shelf().controller().tiles().size(), 2u);
    EXPECT_EQ(shelf().controller().tiles().front(), shelf().tile(second)) << "newest first";

    shelf().controller().closeAll();
    QCoreApplication::processEvents();
    EXPECT_TRUE(workspace->overlayOrder().empty());
    EXPECT_EQ(shelf().tile(first), nullptr);
    EXPECT_EQ(shelf().tile(second), nullptr);
    EXPECT_EQ(workspace->editors().size(), 2u) << "the documents stay for the history";
}

// The follow loop counts an untouched tile down and hides it; anything that holds the
// countdowns (sleep, a locked screen, another session in front, the Quick Panel, an open
// editor, the large preview) keeps it.
TEST_F(WorkspaceShelfTest, FollowLoopHidesAnUntouchedTileUnlessSomethingHoldsIt)
{
    ASSERT_TRUE(env.settings.setInteger(screenshotSettings::previewAutoHideSeconds, 15));
    enum class Hold {
        nothing,
        sleep,
        display,
        poweredDown,
        lock,
        session,
        quickPanel,
        editor,
        largePreview,
        upload,
        finishedUpload,
    };
    struct Case {
        const char* name;
        Hold hold;
        bool hides;
    };
    const std::vector<Case> cases {
        { "nothing", Hold::nothing, true },
        { "the machine sleeps", Hold::sleep, false },
        { "the display sleeps", Hold::display, false },
        { "the monitors are powered down", Hold::poweredDown, false },
        { "the screen is locked", Hold::lock, false },
        { "another session is in front", Hold::session, false },
        { "the Quick Panel is open", Hold::quickPanel, false },
        { "its editor is open", Hold::editor, false },
        { "its large preview is open", Hold::largePreview, false },
        { "its upload runs", Hold::upload, false },
        { "its upload was cancelled", Hold::finishedUpload, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeShelfWorkspace();
        const base::Uuid id = capture();
        ScreenshotEditorState& state = *workspace->editor(id);
        switch (c.hold) {
        case Hold::nothing:
            break;
        case Hold::sleep:
            env.session.send(platform::SessionEvent::willSleep);
            break;
        case Hold::display:
            env.session.send(platform::SessionEvent::displaySlept);
            break;
        case Hold::poweredDown:
            env.session.displayPoweredDown = true;
            break;
        case Hold::lock:
            env.session.send(platform::SessionEvent::screenLocked);
            break;
        case Hold::session:
            env.session.send(platform::SessionEvent::sessionInactive);
            break;
        case Hold::quickPanel:
            model->setQuickPanelVisible(true);
            break;
        case Hold::editor:
            workspace->openEditor(state);
            break;
        case Hold::largePreview:
            workspace->showLargePreview(state);
            break;
        case Hold::upload:
        case Hold::finishedUpload:
            workspace->upload(state, std::optional<QUuid>());
            env.mainThread.runPending();
            ASSERT_NE(uploads.coordinator->job(id.upperString()), nullptr);
            ASSERT_TRUE(uploads.coordinator->job(id.upperString())->running());
            if (c.hold == Hold::finishedUpload) {
                uploads.coordinator->job(id.upperString())->cancel();
                env.mainThread.runPending();
            }
            break;
        }
        follow(20);
        EXPECT_EQ(shelf().controller().lifetime().hidden.contains(id), c.hides);
        EXPECT_EQ(workspace->overlayOrder(), std::vector<base::Uuid> { id })
            << "an expired tile stays listed";
        model->setQuickPanelVisible(false);
        env.session.displayPoweredDown = false;
        workspace.reset();
        animator.setPhase(CaptureHandoffAnimator::Phase::idle);
    }
}

// Tiles that ran out and folded into the edge dock come back, all of them and unfolded, from
// the tray's "Show Recent Screenshots", from "Restore Screenshot Preview" and from the dock's
// own tab; the dock then goes and its count with it.
TEST_F(WorkspaceShelfTest, DockedTilesComeBackFromTheTrayAndTheDock)
{
    ASSERT_TRUE(env.settings.setInteger(screenshotSettings::previewAutoHideSeconds, 15));
    struct Case {
        const char* name;
        std::function<void(ScreenshotWorkspace&, ScreenshotTileShelf&)> bringBack;
    };
    const std::vector<Case> cases {
        { "Show Recent Screenshots",
            [](ScreenshotWorkspace& workspace, ScreenshotTileShelf&) { workspace.showRecentScreenshots(); } },
        { "Restore Screenshot Preview",
            [](ScreenshotWorkspace& workspace, ScreenshotTileShelf&) { workspace.restoreRecentPreview(); } },
        { "the dock's tab",
            [](ScreenshotWorkspace&, ScreenshotTileShelf& shelf) {
                shelf.controller().dock().expandShelf();
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeShelfWorkspace();
        EXPECT_TRUE(workspace->keepsPreviews());
        const base::Uuid first = capture();
        const base::Uuid second = capture();
        follow(20);
        follow(5);
        ScreenshotShelfController& controller = shelf().controller();
        ASSERT_TRUE(controller.isRetired()) << "the stack retired into the dock";
        ASSERT_EQ(shelf().dockCount(), 2);

        c.bringBack(*workspace, shelf());
        follow(1);
        EXPECT_FALSE(controller.isRetired());
        EXPECT_FALSE(controller.effectiveCollapse());
        EXPECT_EQ(shelf().dockCount(), 0);
        EXPECT_EQ(controller.tiles().size(), 2u) << "every docked tile is back";
        for (const base::Uuid& id : { first, second }) {
            EXPECT_FALSE(controller.lifetime().hidden.contains(id));
            ASSERT_NE(shelf().tile(id), nullptr);
            EXPECT_TRUE(shelf().tile(id)->content().isVisible());
        }
        EXPECT_EQ(workspace->overlayOrder(), (std::vector<base::Uuid> { second, first }));
        workspace.reset();
    }
}

// The follow loop runs only while the shelf has tiles: an idle application has nothing
// waiting on the clock, and the next capture starts the loop again.
TEST_F(WorkspaceShelfTest, FollowLoopRunsOnlyWhileTheShelfHasTiles)
{
    ASSERT_TRUE(env.settings.setInteger(screenshotSettings::previewAutoHideSeconds, 15));
    makeShelfWorkspace();
    EXPECT_EQ(env.scheduler.pendingCount(), 0u) << "nothing scheduled before the first tile";
    follow(5);

    const base::Uuid first = capture();
    EXPECT_GT(env.scheduler.pendingCount(), 0u);
    follow(20);
    EXPECT_TRUE(shelf().controller().lifetime().hidden.contains(first)) << "the loop counted it down";

    workspace->dismissPreview(*workspace->editor(first), false);
    follow(5);
    EXPECT_EQ(env.scheduler.pendingCount(), 0u) << "the last tile gone, the loop stops";

    const base::Uuid second = capture();
    follow(5);
    EXPECT_FALSE(shelf().controller().lifetime().hidden.contains(second));
    follow(15);
    EXPECT_TRUE(shelf().controller().lifetime().hidden.contains(second)) << "a new tile starts it again";
    EXPECT_GT(env.scheduler.pendingCount(), 0u) << "the expired tile is still listed and followed";
}

// The shelf follows the display the user works on: where the pointer went, else where the
// application that came to the front is; never while a mouse button is held.
TEST_F(WorkspaceShelfTest, ShelfFollowsTheDisplayTheUserWorksOn)
{
    platform::DisplayInfo second = displayInfo();
    second.displayID = 2;
    second.frame = QRectF(1000, 0, 800, 500);
    second.visibleFrame = second.frame;
    screens.displayList.push_back(second);
    grabber.displayImages[2] = grabber.displayImages[1].copy(0, 0, 1600, 1000);
    grabber.displayScales[2] = 2;
    env.workspace.setFrontmost(frontmost(10));
    screens.mainIndex = 0;
    makeShelfWorkspace();
    capture();
    follow(0.25);
    ASSERT_EQ(shelf().controller().screen().displayID, 1u);

    struct Step {
        const char* name;
        QPointF pointer;
        std::int32_t frontmost;
        std::size_t focusedDisplay;
        bool buttonHeld;
        std::uint32_t shelfDisplay;
    };
    const std::vector<Step> steps {
        { "the pointer moves to the second display", { 1400, 250 }, 10, 0, false, 2 },
        { "it comes back with a button held", { 500, 250 }, 10, 0, true, 2 },
        { "the button is let go", { 500, 250 }, 10, 0, false, 1 },
        { "an application in front on the second display", { 500, 250 }, 20, 1, false, 2 },
        { "nothing changes", { 500, 250 }, 20, 1, false, 2 },
        { "the pointer leaves every display", { 5000, 5000 }, 20, 1, false, 2 },
        { "it returns to the first display", { 500, 250 }, 20, 1, false, 1 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        screens.pointer = step.pointer;
        screens.buttonsDown = step.buttonHeld;
        screens.mainIndex = step.focusedDisplay;
        env.workspace.setFrontmost(frontmost(step.frontmost));
        follow(0.25);
        EXPECT_EQ(shelf().controller().screen().displayID, step.shelfDisplay);
        EXPECT_TRUE(shelf().isPanelVisible());
        const QRectF panel = screens.geometry().toBottomUp(QRectF(shelf().controller().panel().geometry()));
        const platform::DisplayInfo& on = screens.displayList[step.shelfDisplay - 1];
        EXPECT_TRUE(on.frame.contains(panel.center())) << "the panel sits on that display";
    }
}

// Dragging an editor's image out hides its window once the drag is under way; a drop into
// another application closes the window and takes the tile away, a cancelled drag brings the
// window back as it was.
TEST_F(WorkspaceShelfTest, AnExportDragHidesTheEditorUntilItIsDroppedOrCancelled)
{
    editorWindows = true;
    struct Case {
        const char* name;
        bool accepted;
    };
    for (const Case& c : { Case { "dropped into another application", true }, Case { "cancelled", false } }) {
        SCOPED_TRACE(c.name);
        dragOutcome = { .accepted = c.accepted, .dropPoint = QPoint(700, 300) };
        makeShelfWorkspace();
        const base::Uuid id = capture();
        ScreenshotEditorState& state = *workspace->editor(id);
        workspace->openEditor(state);
        QWidget* window = workspace->window(id);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        ShotImageDragView* drag = workspace->exportDragView(id);
        ASSERT_NE(drag, nullptr);
        drag->setImage(state.preview());
        drag->update(state.document());

        bool shownAtStart = false;
        bool hiddenDuring = false;
        duringDrag = [&] {
            shownAtStart = window->isVisible();
            // The drag's start reaches the workspace through the main thread's queue, after
            // work on a worker thread: a loaded machine takes a while.
            QDeadlineTimer deadline(10000);
            while (window->isVisible() && !deadline.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
            hiddenDuring = !window->isVisible();
        };
        drag->beginDragging(drag, QPoint(4, 4));
        QCoreApplication::processEvents();
        EXPECT_TRUE(shownAtStart) << "the window stays until the drag holds the pointer";
        EXPECT_TRUE(hiddenDuring);
        EXPECT_EQ(drag->dropPoint(), std::optional(QPoint(700, 300)));
        EXPECT_EQ(window->isVisible(), !c.accepted);
        EXPECT_EQ(workspace->openEditorIDs().contains(id), !c.accepted);
        EXPECT_EQ(workspace->overlayOrder().empty(), c.accepted) << "a drop takes the tile away";
        if (!c.accepted) {
            EXPECT_EQ(window->windowOpacity(), 1.0);
            EXPECT_FALSE(window->testAttribute(Qt::WA_TransparentForMouseEvents));
        }
        duringDrag = nullptr;
        workspace.reset();
        animator.setPhase(CaptureHandoffAnimator::Phase::idle);
    }
}

// A wake, an unlock, the session's return or the display's wake lets the countdowns go on.
TEST_F(WorkspaceShelfTest, SessionEventsHoldAndReleaseTheCountdownsByReason)
{
    makeShelfWorkspace();
    const std::vector<std::pair<platform::SessionEvent, std::set<std::string>>> steps {
        { platform::SessionEvent::willSleep, { "sleep" } },
        { platform::SessionEvent::screenLocked, { "lock", "sleep" } },
        { platform::SessionEvent::didWake, { "lock" } },
        { platform::SessionEvent::sessionInactive, { "lock", "session" } },
        { platform::SessionEvent::screenUnlocked, { "session" } },
        { platform::SessionEvent::displaySlept, { "display", "session" } },
        { platform::SessionEvent::sessionActive, { "display" } },
        { platform::SessionEvent::displaySlept, { "display" } },
        { platform::SessionEvent::displayWoke, {} },
    };
    for (const auto& [event, reasons] : steps) {
        env.session.send(event);
        EXPECT_EQ(workspace->autoHideSuspensions(), reasons);
        EXPECT_EQ(workspace->previewsSuspended(), !reasons.empty());
    }
    // A gone workspace hears nothing more.
    workspace.reset();
    env.session.send(platform::SessionEvent::willSleep);
}

// Space on a tile opens its large preview; Space again (or Escape in the preview) closes it;
// another tile's Space replaces it.
TEST_F(WorkspaceShelfTest, SpaceOnATileTogglesItsLargePreview)
{
    makeShelfWorkspace();
    const base::Uuid first = capture();
    const base::Uuid second = capture();
    ShotImageDragView& firstView = shelf().tile(first)->dragView();

    press(firstView, Qt::Key_Space);
    env.scheduler.advance(milliseconds(1));
    ASSERT_NE(workspace->largePreview(), nullptr);
    EXPECT_EQ(workspace->largePreview()->documentID, first);
    EXPECT_TRUE(workspace->largePreview()->panel().isVisible());
    EXPECT_TRUE(workspace->protectedPreviewIDs().contains(first));

    workspace->showLargePreview(*workspace->editor(first));
    EXPECT_EQ(workspace->largePreview(), nullptr) << "the same tile toggles it off";
    EXPECT_FALSE(workspace->protectedPreviewIDs().contains(first));

    workspace->showLargePreview(*workspace->editor(first));
    workspace->showLargePreview(*workspace->editor(second));
    ASSERT_NE(workspace->largePreview(), nullptr);
    EXPECT_EQ(workspace->largePreview()->documentID, second) << "another tile replaces it";

    ScreenshotLargePreviewPanel& panel = workspace->largePreview()->panel();
    press(panel, Qt::Key_Escape);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(workspace->protectedPreviewIDs().contains(second));
}

// With motion on, the lifted card flies onto the arriving tile, which shows when it lands.
TEST_F(WorkspaceShelfTest, TheLiftedCardFliesOntoTheArrivingTile)
{
    cardReducesMotion = false;
    makeShelfWorkspace();
    base::ScopedLogCapture log(base::LogLevel::info);
    const base::Uuid id = capture();
    ScreenshotShelfController& controller = shelf().controller();
    ASSERT_EQ(animator.phase(), CaptureHandoffAnimator::Phase::flying);
    EXPECT_EQ(controller.arrivalID(), std::optional(id)) << "the tile waits for the card";

    env.scheduler.advance(CaptureHandoffAnimator::flightDuration);
    EXPECT_FALSE(controller.arrivalID().has_value());
    EXPECT_NE(animator.phase(), CaptureHandoffAnimator::Phase::flying);
    std::vector<std::string> stages;
    for (const auto& record : log.records()) {
        if (record.message.starts_with("Capture handoff flight started")
            || record.message.starts_with("Capture handoff landed")) {
            stages.push_back(record.message.substr(0, record.message.find(':')));
        }
    }
    EXPECT_EQ(
        stages, (std::vector<std::string> { "Capture handoff flight started", "Capture handoff landed" }));
}

// A capture that opens its editor: the lifted card flies onto the picture in the new window,
// which opens see-through, its canvas leaving the picture to the card; once the card has
// landed the window fades in over the settle time, the canvas draws the picture again, and
// only then does the capture session end. Without a window the card fades at once and the
// session ends all the same.
TEST_F(WorkspaceShelfTest, TheLiftedCardFliesIntoTheEditorWindowItOpens)
{
    struct Case {
        const char* name;
        bool reduceMotion;
        bool windowAppears;
        int settleMilliseconds;
    };
    const std::vector<Case> cases {
        { "with motion", false, true, 150 },
        { "with reduced motion", true, true, 120 },
        { "without a window", false, false, 0 },
    };
    ASSERT_TRUE(env.settings.setInteger(afterCaptureActionsKey, 4));
    QPointer<ShotCanvasView> canvas;
    editorWindow = [&](ScreenshotEditorState& state) {
        if (!windowsAppear) {
            return std::unique_ptr<QWidget>();
        }
        auto window = std::make_unique<QWidget>();
        // On the fixture's 1000 x 500 display.
        window->setGeometry(100, 100, 600, 340);
        // Some levels down, as in the editor's own views.
        auto* body = new QWidget(window.get());
        body->setGeometry(0, 40, 600, 300);
        canvas = new ShotCanvasView(
            ShotCanvasServices { .scheduler = env.scheduler,
                .mainThread = env.mainThread,
                .background = [this](std::function<void()> work) { workers.push_back(std::move(work)); } },
            body);
        canvas->setGeometry(body->rect());
        canvas->setState(&state);
        return window;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cardReducesMotion = c.reduceMotion;
        windowsAppear = c.windowAppears;
        makeShelfWorkspace();
        base::ScopedLogCapture log(base::LogLevel::info);
        captureRegion();
        settle();
        ASSERT_FALSE(workspace->recentIDs().empty());
        const base::Uuid id = workspace->recentIDs().front();
        if (!c.windowAppears) {
            EXPECT_NE(animator.phase(), CaptureHandoffAnimator::Phase::lifted) << "the card fades";
            EXPECT_NE(animator.phase(), CaptureHandoffAnimator::Phase::flying);
            EXPECT_FALSE(coordinator.isFinishing()) << "the session ended";
            workspace.reset();
            continue;
        }
        ASSERT_FALSE(presented.empty());
        QWidget* window = presented.back();
        ASSERT_TRUE(canvas);
        ASSERT_EQ(canvas->state(), workspace->editor(id));
        if (!c.reduceMotion) {
            EXPECT_EQ(animator.phase(), CaptureHandoffAnimator::Phase::flying);
            EXPECT_EQ(window->windowOpacity(), 0.0);
            EXPECT_TRUE(canvas->hidesDocument);
            EXPECT_TRUE(coordinator.isFinishing()) << "the session waits for the card";
            env.scheduler.advance(CaptureHandoffAnimator::flightDuration);
        }
        EXPECT_EQ(animator.phase(), CaptureHandoffAnimator::Phase::settling);
        EXPECT_LT(window->windowOpacity(), 0.5) << "the window has only begun to fade in";
        EXPECT_TRUE(canvas->hidesDocument);
        env.scheduler.advance(milliseconds(c.settleMilliseconds / 2));
        EXPECT_GT(window->windowOpacity(), 0.3);
        EXPECT_LT(window->windowOpacity(), 1.0);
        EXPECT_TRUE(coordinator.isFinishing());
        env.scheduler.advance(milliseconds(c.settleMilliseconds / 2 + 16));
        EXPECT_EQ(window->windowOpacity(), 1.0);
        EXPECT_FALSE(canvas->hidesDocument) << "the canvas draws the picture again";
        EXPECT_FALSE(coordinator.isFinishing()) << "the session ended once the card landed";
        std::vector<std::string> stages;
        for (const auto& record : log.records()) {
            if (record.message.starts_with("Capture handoff flight started")
                || record.message.starts_with("Capture handoff landed")) {
                stages.push_back(record.message.substr(0, record.message.find(':')));
            }
        }
        EXPECT_EQ(stages,
            (std::vector<std::string> { "Capture handoff flight started", "Capture handoff landed" }));
        workspace.reset();
        animator.setPhase(CaptureHandoffAnimator::Phase::idle);
    }
}

// Renders at once with the workspace's materials, so editor states hold their decoded images.
class MaterialsRenderer final : public EditorRenderer {
public:
    void render(std::shared_ptr<const EditorRenderRequest> request, std::stop_token stop, Done done) override
    {
        done(renderEditorDocument(*request, stop, materials));
    }
    void analyze(Analysis work) override { work(materials); }
    const ShotMaterials* materials = nullptr;
};

// The card lands on the captured pixels, not on the background and padding drawn around them.
TEST_F(WorkspaceShelfTest, HandoffContentFrameFindsTheCapturedPixelsInTheOutput)
{
    MaterialsRenderer decoding;
    makeShelfWorkspace(&decoding);
    decoding.materials = &workspace->repository().materials();
    const base::Uuid id = capture();
    ScreenshotEditorState& state = *workspace->editor(id);
    const QRectF shown(100, 100, 200, 100);
    ASSERT_TRUE(workspace->handoffLiftedPixels().has_value());
    ASSERT_EQ(state.document().images.size(), 1u);
    // A plain capture: its output is the image itself.
    const QRectF plain = workspace->handoffContentFrame(state, shown);
    EXPECT_NEAR(plain.left(), shown.left(), 1);
    EXPECT_NEAR(plain.width(), shown.width(), 1);

    // Cropped to the image's right half: the content maps relative to the crop, so it starts
    // left of the rectangle and is twice as wide.
    ScreenshotDocument cropped = state.document();
    const QRectF frame = cropped.images.front().frame;
    cropped.crop = QRectF(frame.center().x(), frame.top(), frame.width() / 2, frame.height());
    cropped.id = base::Uuid::random();
    ScreenshotEditorState& croppedState = workspace->makeEditorState(cropped);
    croppedState.scheduleRender();
    settle();
    ASSERT_FALSE(croppedState.canvasImages().empty()) << "the editor decoded the capture";
    ASSERT_TRUE(croppedState.document().crop.has_value());
    const QRectF inner = workspace->handoffContentFrame(croppedState, shown);
    EXPECT_NEAR(inner.left(), 100 - 200, 1);
    EXPECT_NEAR(inner.width(), 400, 1);
    EXPECT_NEAR(inner.top(), 100, 1);
    EXPECT_NEAR(inner.height(), 100, 1);

    // Without the lifted card's size nothing is narrowed.
    makeShelfWorkspace();
    ScreenshotEditorState& opened = workspace->makeEditorState(cropped);
    EXPECT_EQ(workspace->handoffContentFrame(opened, shown), shown);
}

} // namespace
} // namespace quillarbor::testing
