#include "tests/app/screenshot/editor/view/EditorViewFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include "app/screenshot/editor/view/ScreenshotEditorToolbar.h"
#include "app/screenshot/editor/view/ShotAnnotationPanel.h"
#include "app/screenshot/editor/view/ShotBackgroundPanel.h"
#include "app/screenshot/editor/view/ShotEditorDragHandle.h"
#include "app/screenshot/editor/view/ShotEditorFooter.h"
#include "app/screenshot/editor/view/ShotRecognizedTextCard.h"
#include "app/screenshot/editor/view/ShotRedactionReview.h"
#include "app/text/RecognizedTextEditor.h"
#include "platform/fake/FakeDesktopServices.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quillarbor::testing {
namespace {

class EditorViewTest : public EditorViewFixture {
protected:
    // Lets the canvas host run its once-per-turn update; regions on their way in or out arrive.
    void turn()
    {
        QCoreApplication::processEvents();
        for (QVariantAnimation* motion : { view->sidePanelMotion(), view->recentStripMotion() }) {
            if (motion && motion->state() == QAbstractAnimation::Running) {
                motion->setCurrentTime(motion->duration());
            }
        }
    }

    static ScreenshotDocument documentWithImage(const QString& path)
    {
        ScreenshotDocument document = plainDocument();
        ShotImage image;
        image.assetPath = path;
        image.frame = QRectF(0, 0, 300, 200);
        document.images.push_back(image);
        return document;
    }

    bool drop(const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(600, 400), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent dropped(QPointF(600, 400), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &dropped);
        return dropped.isAccepted();
    }
};

TEST_F(EditorViewTest, TheSidePanelGivesWayToACropAndComesBackAfterIt)
{
    window->show();
    state->setShowsInspector(true);
    turn();
    EXPECT_TRUE(view->sidePanel().isVisible());
    EXPECT_EQ(view->canvas().trailingObstruction(), 268);
    EXPECT_EQ(view->sidePanel().geometry().right(), 1200 - 12 - 1);
    EXPECT_EQ(view->sidePanel().width(), 256);
    EXPECT_EQ(view->canvas().insets, QMarginsF(0, 56, 0, 60));

    state->selectTool(ShotTool::crop);
    turn();
    ASSERT_TRUE(state->cropDraft());
    EXPECT_FALSE(view->sidePanel().isVisible());
    EXPECT_EQ(view->canvas().trailingObstruction(), 0);

    state->setTool(ShotTool::select);
    turn();
    EXPECT_TRUE(view->sidePanel().isVisible());
    EXPECT_EQ(view->canvas().trailingObstruction(), 268);

    state->toggleInspector();
    turn();
    EXPECT_FALSE(view->sidePanel().isVisible());
    EXPECT_EQ(view->canvas().trailingObstruction(), 0);
}

// The side panel slides in from the trailing edge and the recent strip up from the bottom, each
// over 0.18 s; one turned back halfway returns from where it is; with Reduce Motion they jump.
TEST_F(EditorViewTest, TheSidePanelAndTheRecentStripSlideInAndOutUnlessMotionIsReduced)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    state->setShowsInspector(true);
    state->setShowsRecent(true);
    turn();
    ASSERT_TRUE(view->recentStrip());
    const QRect panelInPlace = view->sidePanel().geometry();
    const QRect stripInPlace = view->recentStrip()->geometry();
    const QRect feedbackInPlace = view->feedbackStrip()->geometry();

    state->toggleInspector();
    state->setShowsRecent(false);
    QVariantAnimation* panel = view->sidePanelMotion();
    QVariantAnimation* strip = view->recentStripMotion();
    ASSERT_TRUE(panel && strip);
    EXPECT_EQ(panel->duration(), 180);
    EXPECT_EQ(strip->duration(), 180);
    EXPECT_TRUE(view->sidePanel().isVisible()) << "the panel leaves, it does not vanish";

    panel->setCurrentTime(90);
    strip->setCurrentTime(90);
    EXPECT_EQ(view->sidePanel().y(), panelInPlace.y());
    EXPECT_GT(view->sidePanel().x(), panelInPlace.x() + 40);
    EXPECT_LT(view->sidePanel().x(), 1200 - 20);
    EXPECT_GT(view->recentStrip()->y(), stripInPlace.y() + 10);
    EXPECT_GT(view->feedbackStrip()->geometry().bottom(), feedbackInPlace.bottom())
        << "the rows above the strip move down with it";

    // Turned back halfway: the panel returns over the half it went.
    const int halfway = view->sidePanel().x();
    state->toggleInspector();
    EXPECT_EQ(view->sidePanelMotion()->duration(), 90);
    EXPECT_EQ(view->sidePanel().x(), halfway);
    turn();
    EXPECT_EQ(view->sidePanel().geometry(), panelInPlace);
    EXPECT_EQ(view->sidePanel().graphicsEffect(), nullptr) << "drawn straight once in place";
    strip->setCurrentTime(180);
    EXPECT_FALSE(view->recentStrip()->isVisible());
    EXPECT_EQ(view->feedbackStrip()->geometry().bottom(), stripInPlace.bottom());

    platform::FakeDesktopPreferences reduced;
    reduced.set(platform::ColorScheme::light, true);
    preferences = &reduced;
    open(plainDocument());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    state->setShowsInspector(true);
    QCoreApplication::processEvents();
    state->toggleInspector();
    EXPECT_FALSE(view->sidePanel().isVisible());
    state->setShowsRecent(true);
    EXPECT_TRUE(view->recentStrip()->isVisible());
    EXPECT_EQ(view->recentStripMotion(), nullptr);
    window.reset();
    preferences = nullptr;
}

TEST_F(EditorViewTest, TheBottomRowsStackUpFromTheFooterCentredLeftOfTheSidePanel)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    state->setShowsInspector(true);
    turn();
    ShotEditorFooter* footer = view->footer();
    ASSERT_TRUE(footer);
    const double areaCentre = (1200 - 268) / 2.0;
    const auto handleCentre
        = [&] { return QRectF(footer->dragHandle()->geometry()).translated(footer->pos()).center().x(); };
    EXPECT_NEAR(handleCentre(), areaCentre, 1) << "the drag handle, not the footer, sits on the centre";
    EXPECT_EQ(footer->geometry().bottom(), 800 - 12 - 1);

    state->setShowsRecent(true);
    turn();
    QWidget* recent = view->recentStrip();
    ASSERT_TRUE(recent);
    EXPECT_TRUE(recent->isVisible());
    EXPECT_EQ(recent->geometry().bottom(), footer->geometry().top() - 10 - 1);
    EXPECT_NEAR(recent->geometry().center().x(), areaCentre, 1);

    state->selectTool(ShotTool::crop);
    turn();
    EXPECT_TRUE(view->cropBar()->isVisible());
    EXPECT_FALSE(view->feedbackStrip()->isVisible());
    EXPECT_EQ(view->cropBar()->geometry().bottom(), recent->geometry().top() - 10 - 1);
    EXPECT_NEAR(view->cropBar()->geometry().center().x(), 600, 1) << "no side panel during a crop";
    state->setTool(ShotTool::select);
    turn();
    EXPECT_FALSE(view->cropBar()->isVisible());
    state->showNotification(QStringLiteral("Copied"));
    turn();
    // The toast shows itself; the view places it again as it grows to its text.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return view->feedbackStrip()->isVisible()
            && view->feedbackStrip()->geometry().bottom() == recent->geometry().top() - 10 - 1;
    }));
}

TEST_F(EditorViewTest, TabWalksTheImageTheTopBarTheSidePanelAndTheFooter)
{
    auto* control = new QToolButton;
    control->setFocusPolicy(Qt::StrongFocus);
    view->setSidePanelContent(control);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    state->setShowsInspector(true);
    view->canvas().setFocus();
    const auto tab = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    std::vector<QWidget*> expected = view->toolbar().toolStripControls();
    for (QWidget* control : view->toolbar().actionStripControls()) {
        if (control->isEnabled()) { // Undo and Redo, with nothing to undo, are passed over
            expected.push_back(control);
        }
    }
    expected.push_back(control);
    for (QWidget* next : expected) {
        EXPECT_EQ(tab(), next) << next->accessibleName().toStdString();
    }
    QWidget* bottom = tab();
    EXPECT_TRUE(view->footer()->isAncestorOf(bottom)) << "then the footer";
    // Escape from there comes back to the image.
    QTest::keyClick(bottom, Qt::Key_Escape);
    EXPECT_TRUE(view->canvas().hasFocus());
}

TEST_F(EditorViewTest, TheSidePanelNamesTheInspectedToolUntilTheInspectorFillsIt)
{
    window->show();
    state->setShowsInspector(true);
    const auto title = [this] {
        const auto labels = view->sidePanel().findChildren<QLabel*>();
        return labels.isEmpty() ? QString() : labels.front()->text();
    };
    state->selectTool(ShotTool::rectangle);
    EXPECT_EQ(title(), QStringLiteral("Rectangle"));
    ShotObject arrow;
    arrow.tool = ShotTool::arrow;
    arrow.points = { { 10, 10 }, { 90, 90 } };
    arrow.frame = QRectF(10, 10, 80, 80);
    state->commitDocumentEdit([&](ScreenshotDocument& document) { document.objects.push_back(arrow); });
    state->setTool(ShotTool::select);
    state->setSelectedIDs({ state->document().objects.front().id, state->document().objects.back().id });
    EXPECT_EQ(title(), QStringLiteral("Selection")) << "a rectangle and an arrow together";
    state->setShowsBackground(true);
    EXPECT_EQ(title(), QStringLiteral("Background"));
}

TEST_F(EditorViewTest, ViewOriginalLoadsTheFirstImageOffTheMainThreadAndHidesForCropsAndNewImages)
{
    TemporaryDirectory folder;
    const std::filesystem::path file = folder / "original.png";
    QImage picture(3000, 1500, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));

    // Without images it turns on, loads nothing and turns off again.
    view->toggleOriginal();
    EXPECT_TRUE(view->showsOriginal());
    EXPECT_TRUE(worker.jobs.empty());
    view->toggleOriginal();
    EXPECT_FALSE(view->showsOriginal());

    open(documentWithImage(QString::fromStdString(file.string())));
    window->show();
    view->toggleOriginal();
    EXPECT_TRUE(view->originalImage().isNull()) << "nothing is decoded on the main thread";
    ASSERT_EQ(worker.jobs.size(), 1u);
    worker.runAll();
    mainThread.runPending();
    ASSERT_FALSE(view->originalImage().isNull());
    EXPECT_EQ(view->originalImage().size(), QSize(2400, 1200));
    EXPECT_TRUE(view->originalVisible());

    state->selectTool(ShotTool::crop);
    EXPECT_FALSE(view->originalVisible()) << "a crop being chosen shows the canvas";
    state->setTool(ShotTool::select);
    EXPECT_TRUE(view->originalVisible()) << "and the original comes back after it";

    // A missing file keeps the image shown before.
    view->loadOriginalImage(QString::fromStdString((folder / "gone.png").string()));
    worker.runAll();
    mainThread.runPending();
    EXPECT_EQ(view->originalImage().size(), QSize(2400, 1200));

    state->commitDocumentEdit([](ScreenshotDocument& document) { document.images.clear(); });
    EXPECT_FALSE(view->showsOriginal()) << "removing an image hides the original";
}

TEST_F(EditorViewTest, ResizeImageClampsKeepsTheAspectAndOnlyGrowsTheCanvas)
{
    struct Case {
        const char* name;
        QRectF frame;
        std::optional<double> width;
        std::optional<double> height;
        bool locked;
        QSizeF size;
        QSizeF canvas;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        { "width past the limit, unlocked", { 0, 0, 200, 100 }, 50000, std::nullopt, false, { 20000, 100 },
            { 20000, 300 } },
        { "width 0 becomes 1", { 0, 0, 200, 100 }, 0, std::nullopt, false, { 1, 100 }, { 400, 300 } },
        { "locked width carries the height", { 0, 0, 200, 100 }, 300, std::nullopt, true, { 300, 150 },
            { 400, 300 } },
        { "locked, both given: the height decides", { 0, 0, 200, 100 }, 300, 50, true, { 100, 50 },
            { 400, 300 } },
        { "not a number is not given", { 0, 0, 200, 100 }, nan, infinity, true, { 200, 100 }, { 400, 300 } },
        { "a zero-high frame divides by 1", { 0, 0, 200, 0 }, 100, std::nullopt, true, { 100, 0.5 },
            { 400, 300 } },
        { "growing past the edges grows the canvas", { 300, 250, 100, 50 }, 200, std::nullopt, true,
            { 200, 100 }, { 500, 350 } },
    };
    for (const Case& c : cases) {
        ScreenshotDocument document = plainDocument();
        ShotImage image;
        image.frame = c.frame;
        document.images.push_back(image);
        ScreenshotEditorView::resizeImage(document, image.id, c.width, c.height, c.locked);
        EXPECT_EQ(document.images.front().frame.size(), c.size) << c.name;
        EXPECT_EQ(document.images.front().frame.topLeft(), c.frame.topLeft()) << c.name;
        EXPECT_EQ(document.canvasSize, c.canvas) << c.name;
        ScreenshotEditorView::resizeImage(document, base::Uuid::random(), 10, 10, false);
        EXPECT_EQ(document.images.front().frame.size(), c.size)
            << c.name << ": an unknown id changes nothing";
    }
}

TEST_F(EditorViewTest, DropsOpenLocalFilesOneByOneAndRefuseEverythingElse)
{
    window->show();
    EXPECT_TRUE(drop({ QUrl::fromLocalFile(QStringLiteral("/tmp/a.png")),
        QUrl(QStringLiteral("https://example.com/b.png")),
        QUrl::fromLocalFile(QStringLiteral("/tmp/c.jpg")) }));
    EXPECT_EQ(workspace.calls, QStringList({ QStringLiteral("open a.png"), QStringLiteral("open c.jpg") }));
    workspace.calls.clear();
    EXPECT_FALSE(drop({ QUrl(QStringLiteral("https://example.com/b.png")) }));
    EXPECT_FALSE(drop({}));
    workspace.unsupported.insert(ShotWorkspaceOperation::openFiles);
    EXPECT_FALSE(drop({ QUrl::fromLocalFile(QStringLiteral("/tmp/a.png")) }));
    EXPECT_TRUE(workspace.calls.isEmpty());
}

TEST_F(EditorViewTest, AddImagesHandsTheChosenFilesToTheWorkspaceAndCancellingDoesNothing)
{
    view->addImages();
    ASSERT_EQ(choosers, 1);
    chooser({});
    EXPECT_TRUE(workspace.calls.isEmpty());
    view->addImages();
    chooser({ "/tmp/one.png", "/tmp/two.heic" });
    EXPECT_EQ(workspace.calls, QStringList { QStringLiteral("open one.png two.heic") });
}

TEST_F(EditorViewTest, BackgroundActionsOpenTheBackgroundPanelAfterTheCommand)
{
    view->performBackgroundAction([](ScreenshotEditorState& s) { s.rotateRight(); });
    EXPECT_EQ(state->document().quarterTurns, 1);
    EXPECT_TRUE(state->showsBackground());
    EXPECT_TRUE(state->showsInspector());
}

// The window's sheets are there from the start: an error, recognized text and suggested
// redactions each open their sheet over this window while the state holds them.
TEST_F(EditorViewTest, TheStatesErrorAndRecognizedTextOpenTheirSheetsOverThisWindow)
{
    window->show();
    turn();
    state->setError(QStringLiteral("Could not read <b>%@</b>.png"));
    turn();
    auto* alert = window->findChild<QMessageBox*>();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    EXPECT_EQ(alert->parentWidget()->window(), window.get());
    state->setError(std::nullopt);
    turn();
    EXPECT_FALSE(alert->isVisible());

    state->setOcrResult(QStringLiteral("Quarterly report"));
    turn();
    auto* card = window->findChild<ShotRecognizedTextCard*>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->editor()->toPlainText(), QStringLiteral("Quarterly report"));
    state->setOcrResult(std::nullopt);
    turn();
    EXPECT_FALSE(card->isVisible());
    EXPECT_NE(window->findChild<ShotRedactionReview*>(), nullptr);
    EXPECT_EQ(window->findChild<ShotPresetNamePrompt*>(), &view->presetPrompt());
}

TEST_F(EditorViewTest, EscapeInAPanelControlGivesTheKeyboardBackToTheImage)
{
    auto* control = new QToolButton;
    control->setFocusPolicy(Qt::StrongFocus);
    view->setSidePanelContent(control);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    control->setFocus();
    ASSERT_TRUE(control->hasFocus());
    QTest::keyClick(control, Qt::Key_Escape);
    EXPECT_TRUE(view->canvas().hasFocus());
    // On the image itself Escape is the canvas's: it clears the selection and stays put.
    state->setSelectedIDs({ state->document().objects.front().id });
    QTest::keyClick(&view->canvas(), Qt::Key_Escape);
    EXPECT_TRUE(state->selectedIDs().empty());
    EXPECT_TRUE(view->canvas().hasFocus());
}

// The Background button swaps the inspector for the background panel under a control that had
// the keyboard: the keyboard goes back to the image, not on to a footer button.
TEST_F(EditorViewTest, APageGoingAwayUnderTheKeyboardGivesItToTheImage)
{
    state->setShowsInspector(true);
    state->setSelectedIDs({ state->document().objects.front().id });
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    turn();
    QWidget* control = nullptr;
    for (QWidget* child : view->annotationInspector()->findChildren<QWidget*>()) {
        if (child->isVisible() && (child->focusPolicy() & Qt::TabFocus)) {
            control = child;
            break;
        }
    }
    ASSERT_TRUE(control);
    control->setFocus();
    ASSERT_TRUE(control->hasFocus());
    state->toggleBackgroundPanel();
    turn();
    ASSERT_TRUE(view->backgroundPanel() && view->backgroundPanel()->isVisible());
    EXPECT_TRUE(view->canvas().hasFocus())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "nothing has the keyboard");
}

} // namespace
} // namespace quillarbor::testing
