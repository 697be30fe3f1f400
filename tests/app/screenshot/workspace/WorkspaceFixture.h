#pragma once

#include "app/model/AppModel.h"
#include "app/screenshot/capture/CaptureCoordinator.h"
#include "app/screenshot/capture/CaptureHandoffAnimator.h"
#include "app/screenshot/capture/CapturePresenter.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotEditorWindow.h"
#include "app/screenshot/workspace/ScreenshotCaptureEntry.h"
#include "app/screenshot/workspace/ScreenshotShelfPort.h"
#include "app/screenshot/workspace/ScreenshotWorkspace.h"
#include "app/ui/WindowPresentation.h"
#include "base/Log.h"
#include "platform/fake/FakeHotKeys.h"
#include "platform/fake/FakeScreenGrabber.h"
#include "platform/fake/FakeScreens.h"
#include "platform/fake/FakeWindowList.h"
#include "tests/app/model/ShellTestEnvironment.h"
#include "tests/app/screenshot/editor/EditorFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor::testing {

// Overlays that exist only as a flag; the coordinator needs no window to commit a selection.
class SilentCapturePresenter final : public CapturePresenter {
public:
    class Hold final : public CaptureInputHold {
    public:
        bool moveToOverlay(std::uint32_t) override { return true; }
    };
    void presentOverlays(const std::vector<platform::DisplayInfo>&) override { shown = true; }
    bool hasOverlays() const override { return shown; }
    void refreshOverlays() override { }
    void hideOverlays(bool) override { }
    void fadeOverlays(double) override { }
    void closeOverlays() override { shown = false; }
    std::unique_ptr<CaptureInputHold> holdInput() override { return std::make_unique<Hold>(); }
    void showCountdown(const QRectF&) override { }
    void showPreparationIndicator(const QRectF&, const platform::DisplayInfo&, bool) override { }
    bool hasControl() const override { return false; }
    void closeControl() override { }
    std::vector<std::uint32_t> windowIDs() const override { return {}; }
    bool shown = false;
};

// The shelf as a list of what it was asked.
class RecordingShelf final : public ScreenshotShelfPort {
public:
    struct Log {
        std::vector<std::string> calls;
        std::vector<base::Uuid> order;
        std::optional<base::Uuid> arrival;
    };
    explicit RecordingShelf(Log& log) : log_(log) { }
    void syncTiles(
        const std::vector<base::Uuid>& order, std::optional<base::Uuid> arrivalID, bool editing) override
    {
        log_.calls.push_back(
            std::string("sync") + (arrivalID ? " arriving" : "") + (editing ? " editing" : ""));
        log_.order = order;
        log_.arrival = arrivalID;
    }
    void setEditing(bool editing, bool force) override
    {
        log_.calls.push_back(std::string("editing ") + (editing ? "on" : "off") + (force ? " forced" : ""));
    }
    void tick(bool, const std::set<base::Uuid>&, double) override { log_.calls.push_back("tick"); }
    void retire() override { log_.calls.push_back("retire"); }
    void relayout(bool) override { log_.calls.push_back("relayout"); }
    bool isPanelVisible() const override { return true; }
    void move(std::string_view corner) override { log_.calls.push_back("move " + std::string(corner)); }
    void setCollapsed(bool collapsed) override { log_.calls.push_back(collapsed ? "collapse" : "expand"); }
    int dockCount() const override { return 0; }

private:
    Log& log_;
};

// A workspace over a real history database and screenshot folder in a temporary base folder,
// with the real capture coordinator on fake screens, a manual clock, a gated background
// worker and a gated renderer.
class WorkspaceFixture : public ::testing::Test {
protected:
    WorkspaceFixture()
    {
        screens.displayList = { displayInfo() };
        screens.pointer = QPointF(500, 250);
        QImage desktop(2000, 1000, QImage::Format_RGB32);
        desktop.fill(QColor(30, 120, 200));
        grabber.displayImages[1] = desktop;
        grabber.displayScales[1] = 2;
        auto created = AppModel::create(env.services());
        EXPECT_TRUE(created) << (created ? "" : created.error());
        model = std::move(*created);
    }

    ~WorkspaceFixture() override
    {
        if (workspace) {
            workspace->repository().waitUntilIdle();
        }
        workspace.reset();
    }

    static platform::DisplayInfo displayInfo()
    {
        platform::DisplayInfo info;
        info.displayID = 1;
        info.frame = QRectF(0, 0, 1000, 500);
        info.visibleFrame = info.frame;
        info.scale = 2;
        return info;
    }

    ScreenshotWorkspace::Services services()
    {
        ScreenshotWorkspace::Services made { .model = *model, .capture = coordinator, .handoff = animator };
        made.renderer = &renderer;
        made.background = [this](std::function<void()> work) { workers.push_back(std::move(work)); };
        made.uptime = [this] { return uptime; };
        made.keyboardModifiers = [this] { return modifiers; };
        made.makeShelf = [this] { return std::make_unique<RecordingShelf>(shelfLog); };
        made.makeEditorWindow = [this](ScreenshotEditorState&, ScreenshotWorkspaceOperations&) {
            if (!windowsAppear) {
                return std::unique_ptr<QWidget>();
            }
            return editorWindows ? std::unique_ptr<QWidget>(std::make_unique<ScreenshotEditorWindow>())
                                 : std::make_unique<QWidget>();
        };
        made.presentWindow = [this](QWidget* window, std::function<void(bool)> done) {
            presented.push_back(window);
            window->show();
            done(true);
        };
        // As the application does: a window an export drag hides is no longer one to bring back.
        made.cancelPresentation = [](QWidget* window) { WindowPresentation::instance().cancel(window); };
        made.alert = [this](const QString&, const QString& text) { alerts.push_back(text); };
        return made;
    }

    void makeWorkspace() { workspace = std::make_unique<ScreenshotWorkspace>(services()); }

    // Runs background work, repository work and main-thread replies until none is left.
    void settle()
    {
        for (int turn = 0; turn < 200; ++turn) {
            while (!workers.empty()) {
                std::function<void()> work = std::move(workers.front());
                workers.pop_front();
                work();
            }
            workspace->repository().waitUntilIdle();
            env.mainThread.runPending();
            renderer.releaseAll();
            env.mainThread.runPending();
            workspace->repository().waitUntilIdle();
            awaitHistoryWrites();
            if (workers.empty() && env.mainThread.pendingCount() == 0 && renderer.jobs.empty()) {
                return;
            }
        }
        ADD_FAILURE() << "the workspace never settled";
    }

    // Steps like settle() until `until` holds.
    void settleUntil(const std::function<bool()>& until)
    {
        for (int turn = 0; turn < 200 && !until(); ++turn) {
            if (!workers.empty()) {
                std::function<void()> work = std::move(workers.front());
                workers.pop_front();
                work();
                continue;
            }
            workspace->repository().waitUntilIdle();
            env.mainThread.runPending();
            awaitHistoryWrites();
        }
        ASSERT_TRUE(until());
    }

    // The history writes its rows on a thread of its own and answers on the main thread.
    void awaitHistoryWrites()
    {
        for (int waited = 0; model->history().isWritingInBackground() && waited < 10'000; ++waited) {
            if (env.mainThread.runPending() == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        ASSERT_FALSE(model->history().isWritingInBackground()) << "the history never wrote its rows";
    }

    // Drags a region on the display and releases it: the coordinator commits and delivers.
    void captureRegion()
    {
        coordinator.beginCapture(false, ScreenshotCaptureMode::area);
        env.scheduler.advance(std::chrono::milliseconds(0));
        coordinator.mouseDown({ 100, 400 }, false);
        coordinator.mouseDragged({ 200, 300 });
        coordinator.mouseUp({ 300, 350 });
    }

    const ClipboardEntry* historyEntry(const base::Uuid& id) const
    {
        for (const ClipboardEntry& entry : model->history().entries()) {
            if (entry.id == id) {
                return &entry;
            }
        }
        return nullptr;
    }

    ShellTestEnvironment env;
    std::unique_ptr<AppModel> model;
    platform::FakeScreens screens;
    platform::FakeWindowList windowList;
    platform::FakeScreenGrabber grabber;
    SilentCapturePresenter presenter;
    NoTextRectangleDetector detector;
    CaptureCoordinator coordinator { { screens, windowList, grabber, env.hotKeys, env.mainThread,
        env.scheduler, env.settings, presenter, detector, [] { return std::optional<std::int32_t>(500); },
        [] { return false; }, 42 } };
    // Reduced motion settles the card at once; a test that watches it fly turns it off.
    bool cardReducesMotion = true;
    CaptureHandoffAnimator animator { screens, env.scheduler, [this] { return cardReducesMotion; } };
    GatedRenderer renderer;
    std::deque<std::function<void()>> workers;
    double uptime = 1000;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    RecordingShelf::Log shelfLog;
    bool windowsAppear = true;
    // Editor windows of the editor's own class (with their closures), else plain widgets.
    bool editorWindows = false;
    std::vector<QWidget*> presented;
    std::vector<QString> alerts;
    std::unique_ptr<ScreenshotWorkspace> workspace;
};

// A one-image document whose canvas shows the image at once, so it has a preview unrendered.
inline ScreenshotDocument oneImageDocument(int index)
{
    ScreenshotDocument document;
    document.isCapture = true;
    document.title = QStringLiteral("Capture %1").arg(index);
    document.canvasSize = QSizeF(40, 30);
    ShotImage image;
    image.assetPath = QStringLiteral("Materials/missing.png");
    image.frame = QRectF(0, 0, 40, 30);
    document.images.push_back(image);
    return document;
}

} // namespace quillarbor::testing
