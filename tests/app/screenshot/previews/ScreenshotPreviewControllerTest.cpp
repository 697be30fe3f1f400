#include "app/screenshot/previews/ScreenshotPreviewController.h"
#include "app/screenshot/previews/ShotFloatingImageContainer.h"

#include "tests/app/screenshot/editor/EditorFixture.h"
#include "tests/app/screenshot/previews/PreviewHostRecorder.h"
#include "tests/support/TemporaryDirectory.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>

namespace quillarbor {
namespace {

using testing::PreviewHostRecorder;

class TileTest : public testing::EditorFixture {
protected:
    std::unique_ptr<ScreenshotPreviewController> makeTile(ScreenshotEditorState& state)
    {
        ScreenshotPreviewEnvironment environment;
        environment.drag.clock = &scheduler;
        environment.drag.mainThread = &mainThread;
        environment.drag.background = [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
        environment.drag.folder = std::make_shared<ShotDragFolder>(temporary.path());
        environment.drag.render = [](const ScreenshotDocument&, std::stop_token) {
            return std::expected<QByteArray, ShotPayloadFailure>(QByteArray("png"));
        };
        environment.drag.reduceMotion = [] { return true; };
        auto tile = std::make_unique<ScreenshotPreviewController>(
            state, host, std::move(environment), 0, QStringLiteral("bottomRight"));
        return tile;
    }

    std::unique_ptr<ScreenshotEditorState> titledState(const QString& title)
    {
        ScreenshotDocument document = testing::plainDocument();
        document.title = title;
        return makeState(document);
    }

    void click(QWidget* widget, QPoint at, QEvent::Type type = QEvent::MouseButtonPress)
    {
        const QPointF global = widget->mapToGlobal(QPointF(at));
        QMouseEvent press(type, at, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(
            QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }

    testing::TemporaryDirectory temporary;
    PreviewHostRecorder host;
    std::deque<std::function<void()>> jobs;
};

// Only the close button's square and the control bar's band lie above the drag view.
TEST_F(TileTest, PointerReachesTheControlsOnlyInTheirRegions)
{
    auto state = titledState(QStringLiteral("One"));
    auto tile = makeTile(*state);
    ShotFloatingImageContainer& content = tile->content();
    ASSERT_EQ(content.size(), QSize(172, 130));
    enum class Target { dragView, closeRegion, barRegion };
    struct Case {
        std::string name;
        QPoint at;
        Target target;
    };
    const std::vector<Case> cases {
        { "the picture", { 86, 60 }, Target::dragView },
        { "the close button", { 150, 21 }, Target::closeRegion },
        { "close square's corner", { 171, 0 }, Target::closeRegion },
        { "close square's inner corner", { 130, 41 }, Target::closeRegion },
        { "left of the close square", { 129, 10 }, Target::dragView },
        { "below the close square", { 150, 42 }, Target::dragView },
        { "where the badge shows", { 110, 21 }, Target::dragView },
        { "the copy button", { 24, 110 }, Target::barRegion },
        { "bar band's left end", { 8, 78 }, Target::barRegion },
        { "left of the bar band", { 7, 110 }, Target::dragView },
        { "right of the bar band", { 164, 110 }, Target::dragView },
        { "above the bar band", { 86, 77 }, Target::dragView },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* hit = content.childAt(c.at);
        ASSERT_NE(hit, nullptr);
        const auto within = [hit](QWidget* region) { return hit == region || region->isAncestorOf(hit); };
        const Target target = within(tile->overlay().closeRegion()) ? Target::closeRegion
            : within(tile->overlay().barRegion())                   ? Target::barRegion
            : hit == &tile->dragView()                              ? Target::dragView
                                                                    : Target(-1);
        EXPECT_EQ(target, c.target);
    }
}

TEST_F(TileTest, ControlsAndGesturesCallTheWorkspace)
{
    auto state = titledState(QStringLiteral("Capture"));
    auto tile = makeTile(*state);
    ScreenshotOverlayView& overlay = tile->overlay();
    // Before the first render the controls are there and work.
    ASSERT_TRUE(state->preview().isNull());
    overlay.copyButton()->click();
    overlay.editButton()->click();
    overlay.pinButton()->click();
    overlay.uploadButton()->click();
    overlay.closeButton()->click();
    ShotImageDragView& dragView = tile->dragView();
    dragView.setFocus();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&dragView, &space);
    click(&dragView, { 86, 60 });
    click(&dragView, { 86, 60 }, QEvent::MouseButtonDblClick);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dragView, &escape);
    scheduler.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(host.calls,
        (std::vector<std::string> { "copy Capture", "openEditor Capture", "pin Capture", "upload Capture",
            "dismissPreview animated Capture", "showLargePreview Capture", "openEditor Capture",
            "dismissPreview Capture" }));

    // A tile outliving its editor does nothing.
    host.calls.clear();
    state.reset();
    overlay.copyButton()->click();
    dragView.resetMotion();
    QApplication::sendEvent(&dragView, &space);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(TileTest, MoreActionsListRecentScreenshotsFromTwoOn)
{
    auto first = titledState(QStringLiteral("First %@ capture"));
    auto second = titledState(QStringLiteral("Second"));
    auto tile = makeTile(*first);
    ScreenshotOverlayView& overlay = tile->overlay();
    const auto titles = [&] {
        overlay.rebuildMenu();
        std::vector<std::string> shown;
        for (QAction* action : overlay.moreMenu()->actions()) {
            shown.push_back(action->text().toStdString());
            if (action->menu() != nullptr) {
                for (QAction* entry : action->menu()->actions()) {
                    shown.push_back("  " + entry->text().toStdString());
                }
            }
        }
        return shown;
    };
    host.recent = { first.get() };
    EXPECT_EQ(
        titles(), (std::vector<std::string> { "Save…", "Recognize Text", "Recognize and Translate Text" }));
    host.recent = { second.get(), first.get() };
    EXPECT_EQ(titles(),
        (std::vector<std::string> { "Save…", "Recognize Text", "Recognize and Translate Text",
            "Recent Screenshots", "  Second", "  First %@ capture" }));
    overlay.moreMenu()->actions()[3]->menu()->actions()[0]->trigger();
    overlay.moreMenu()->actions()[0]->trigger();
    overlay.moreMenu()->actions()[1]->trigger();
    EXPECT_EQ(host.calls,
        (std::vector<std::string> {
            "presentPreview Second", "saveAs First %@ capture", "openEditor First %@ capture" }));
}

TEST_F(TileTest, ExportAndHoverRaiseTheControls)
{
    auto state = titledState(QStringLiteral("Capture"));
    auto tile = makeTile(*state);
    ScreenshotOverlayView& overlay = tile->overlay();
    std::vector<bool> hovers;
    EXPECT_EQ(overlay.controlsOpacity(), ScreenshotOverlayView::restingControlsOpacity);
    overlay.setHovered(true);
    EXPECT_EQ(overlay.controlsOpacity(), 1.0) << "at once with reduced motion";
    overlay.setHovered(false);
    tile->countdown.onHover = [&](bool hovering) { hovers.push_back(hovering); };
    overlay.setHovered(true);
    overlay.setHovered(false);
    EXPECT_EQ(hovers, (std::vector<bool> { true, false }));
    EXPECT_EQ(overlay.controlsOpacity(), ScreenshotOverlayView::restingControlsOpacity);

    state->setIsExporting(true);
    EXPECT_EQ(overlay.controlsOpacity(), 1.0);
    EXPECT_FALSE(overlay.copyButton()->isEnabled());
    for (QToolButton* other :
        { overlay.editButton(), overlay.pinButton(), overlay.uploadButton(), overlay.moreButton() }) {
        EXPECT_TRUE(other->isEnabled());
    }
    state->setIsExporting(false);
    EXPECT_TRUE(overlay.copyButton()->isEnabled());
    EXPECT_EQ(overlay.controlsOpacity(), ScreenshotOverlayView::restingControlsOpacity);

    QSignalSpy changes(&tile->countdown, &ScreenshotPreviewCountdown::secondsChanged);
    tile->countdown.setSeconds(3);
    tile->countdown.setSeconds(3);
    tile->countdown.setSeconds(std::nullopt);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(TileTest, FollowsTheDocumentAndTearsDownOnce)
{
    auto state = titledState(QStringLiteral("Capture"));
    auto tile = makeTile(*state);
    ShotImageDragView& dragView = tile->dragView();
    EXPECT_EQ(dragView.revision(), shotRevisionKey(state->document()));
    EXPECT_TRUE(dragView.isPreparing());
    for (int edit = 0; edit < 2; ++edit) {
        state->commitDocumentEdit([](ScreenshotDocument& document) { document.objects.pop_back(); });
        settle();
        EXPECT_FALSE(state->preview().isNull());
        EXPECT_EQ(dragView.revision(), shotRevisionKey(state->document()));
        EXPECT_FALSE(dragView.thumbnail().isNull()) << "the tile draws the render";
    }

    QWidget shelf;
    tile->content().setParent(&shelf);
    tile->content().setRestingPosition({ 20, 30 });
    tile->dragView().finishEdgeGesture(true, 0);
    EXPECT_NE(tile->content().pos(), QPoint(20, 30));
    tile->tearDown();
    EXPECT_FALSE(dragView.isPreparing()) << "the drag file's preparation is cancelled";
    EXPECT_EQ(tile->content().parentWidget(), nullptr);
    EXPECT_EQ(tile->content().pos(), QPoint(20, 30)) << "back in place";
    EXPECT_FALSE(dragView.exitPending());
    tile->tearDown();
    while (!jobs.empty()) {
        auto job = std::move(jobs.front());
        jobs.pop_front();
        job();
    }
    mainThread.runPending();
    EXPECT_FALSE(dragView.payload()) << "a cancelled preparation leaves no payload";
}

} // namespace
} // namespace quillarbor
