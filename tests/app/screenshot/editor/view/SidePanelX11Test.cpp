#include "app/screenshot/editor/view/ShotAnnotationPanel.h"
#include "app/screenshot/editor/view/ShotBackgroundControls.h"
#include "app/screenshot/editor/view/ShotBackgroundPanel.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/screenshot/editor/view/ShotEditorTopBar.h"
#include "app/screenshot/editor/view/ShotSliderRow.h"
#include "app/ui/AppAppearance.h"
#include "tests/app/screenshot/editor/view/EditorViewFixture.h"
#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace quillarbor::testing {
namespace {

std::filesystem::path sidePanelFolder()
{
    std::filesystem::path folder = std::filesystem::path(QUILLARBOR_SCREENSHOT_FOLDER) / "editor-side-panel";
    std::filesystem::create_directories(folder);
    return folder;
}

void settleSidePanel()
{
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(20);
    }
}

ShotObject sidePanelAnnotation(ShotTool tool, double x)
{
    ShotObject object;
    object.tool = tool;
    object.frame = QRectF(x, 40, 120, 60);
    object.points = { QPointF(x, 40), QPointF(x + 120, 100) };
    if (tool == ShotTool::text) {
        object.text = QStringLiteral("Release notes\nfor the team");
    }
    return object;
}

class SidePanelX11 : public EditorViewFixture {
protected:
    void SetUp() override
    {
        ScreenshotDocument document;
        document.canvasSize = QSizeF(1200, 800);
        for (ShotTool tool : { ShotTool::text, ShotTool::arrow, ShotTool::blur }) {
            document.objects.push_back(
                sidePanelAnnotation(tool, 100 + 200 * double(document.objects.size())));
        }
        for (int index = 0; index < 2; ++index) {
            ShotImage image;
            image.assetPath = QStringLiteral("missing.png");
            image.frame = QRectF(index * 600, 0, 600, 400);
            document.images.push_back(image);
        }
        open(std::move(document));
    }
    void TearDown() override
    {
        EditorViewFixture::TearDown();
        applyAppAppearance("system");
    }

    // A widget at the full height of its content, as if the panel never scrolled.
    void saveWhole(QWidget& widget, const std::string& name)
    {
        save(name);
        widget.resize(widget.width(), widget.sizeHint().height());
        settleSidePanel();
        const QPixmap picture = widget.grab();
        EXPECT_TRUE(
            picture.save(QString::fromStdString((sidePanelFolder() / (name + "-whole.png")).string())))
            << name;
    }

    // Renders, swatches and paints until nothing is left to run.
    void runWork()
    {
        for (int round = 0; round < 4; ++round) {
            settleSidePanel();
            worker.runAll();
            mainThread.runPending();
            settle();
        }
        settleSidePanel();
    }

    void save(const std::string& name)
    {
        // Swatch pictures are painted by the worker and handed back to the main thread.
        for (int round = 0; round < 5; ++round) {
            settleSidePanel();
            worker.runAll();
            mainThread.runPending();
            settle();
        }
        settleSidePanel();
        const QPixmap picture = view->sidePanel().grab();
        EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), 2.0) << name;
        EXPECT_TRUE(picture.save(QString::fromStdString((sidePanelFolder() / (name + ".png")).string())))
            << name;
    }
};

// The inspector as people see it at scale 2, light and dark, for the selections that shape it
// most; saved under build/screenshots/editor-side-panel for a look.
TEST_F(SidePanelX11, InspectorForEachKindOfSelection)
{
    for (const char* appearance : { "light", "dark" }) {
        SCOPED_TRACE(appearance);
        applyAppAppearance(appearance);
        window->resize(1000, 1300);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        state->setShowsInspector(true);
        const auto& objects = state->document().objects;
        struct Shot {
            const char* name;
            ShotSelection selection;
            ShotTool tool = ShotTool::select;
        };
        const Shot shots[] = {
            { "text", { objects[0].id } },
            { "arrow", { objects[1].id } },
            { "blur", { objects[2].id } },
            { "image", { state->document().images[0].id } },
            { "mixed", { objects[0].id, objects[1].id, state->document().images[1].id } },
            { "highlighter-tool", {}, ShotTool::highlighter },
        };
        for (const Shot& shot : shots) {
            state->selectTool(shot.tool);
            state->setSelectedIDs(shot.selection);
            settleSidePanel();
            ASSERT_TRUE(view->sidePanel().isVisible());
            EXPECT_LE(view->annotationInspector()->minimumSizeHint().width(),
                ScreenshotEditorView::sidePanelWidth - 2 * 18)
                << shot.name << ": every row fits the column";
            EXPECT_EQ(view->sidePanel().height(),
                std::min(view->sidePanel().findChild<QScrollArea*>()->widget()->sizeHint().height(),
                    window->height() - 56 - 12))
                << shot.name << ": the panel is as tall as its rows";
            save(std::string("inspector-") + shot.name + "-" + appearance);
        }
        window->hide();
    }
}

// The background panel on each tab and its presets menu, at scale 2, light and dark.
TEST_F(SidePanelX11, BackgroundPanelOnEachTabAndItsPresetsMenu)
{
    for (const char* appearance : { "light", "dark" }) {
        SCOPED_TRACE(appearance);
        applyAppAppearance(appearance);
        window->resize(1000, 1300);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        state->setSelectedIDs({});
        if (!state->showsBackground()) {
            state->toggleBackgroundPanel();
        }
        ShotBackgroundPanel* panel = view->backgroundPanel();
        ASSERT_TRUE(panel);
        for (ShotBackgroundTab tab : allShotBackgroundTabs) {
            if (tab == ShotBackgroundTab::none) {
                continue;
            }
            panel->selectTab(tab);
            // A swatch of the tab's own catalogue, so its adjustments show too.
            const ShotBackgroundCollection catalogue = panel->collections().back();
            ASSERT_FALSE(catalogue.swatches.empty());
            state->chooseBackground(catalogue.swatches.front().fill);
            saveWhole(*panel, std::string("background-") + std::string(rawValue(tab)) + "-" + appearance);
            // No control's own width pushes the page under the panel's right edge, where its
            // padding would be lost.
            auto* scroll = view->sidePanel().findChild<QScrollArea*>();
            ASSERT_TRUE(scroll);
            EXPECT_LE(scroll->widget()->minimumSizeHint().width(), scroll->viewport()->width())
                << rawValue(tab);
        }
        panel->selectTab(ShotBackgroundTab::gradient);
        state->chooseBackground(
            ShotBackgroundCollection::collections(ShotBackgroundTab::gradient)[1].swatches[0].fill);
        state->setBackgroundInset(12);
        view->showsMoreBackground = true;
        panel->frameSections().setHoveredRow(QStringLiteral("shadow"), true);
        saveWhole(panel->frameSections(), std::string("frame-shadow-hovered-more-open-") + appearance);
        panel->frameSections().setHoveredRow(QStringLiteral("shadow"), false);
        view->showsMoreBackground = false;
        panel->reload();
        ShotPreset preset { base::Uuid::random(), QStringLiteral("Ocean"), state->document().background };
        std::vector<ShotPreset> presets = state->presets();
        presets.push_back(preset);
        state->setPresets(presets);
        QMenu& menu = panel->presetsMenu();
        menu.popup(panel->presetsButton().mapToGlobal(QPoint(0, panel->presetsButton().height())));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        settleSidePanel();
        const QPixmap picture = menu.grab();
        EXPECT_TRUE(picture.save(QString::fromStdString(
            (sidePanelFolder() / (std::string("presets-menu-") + appearance + ".png")).string())));
        menu.hide();
        panel->selectTab(ShotBackgroundTab::none);
        save(std::string("background-none-") + appearance);
        state->hideBackgroundPanel();
        window->hide();
    }
}

// Counts the paints of the widgets it watches.
class PaintCounter final : public QObject {
public:
    void watch(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

// A Padding drag repaints the document and its own row: not the bars, the swatches or the
// other rows, which each step would otherwise paint again with the canvas under them. What
// the X server shows after steps that grow and shrink the frame is what a paint of the whole
// window shows, so no part of an earlier frame is left behind.
TEST_F(SidePanelX11, PaddingStepsRepaintTheDocumentAndLeaveNothingBehind)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        GTEST_SKIP() << "the screen is read back from the X server";
    }
    window->resize(1200, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    state->setSelectedIDs({});
    state->commitDocumentEdit([](ScreenshotDocument& document) {
        // A fill unlike the backdrop, so a frame left behind shows.
        document.background.kind = ShotBackground::Kind::solid;
        document.background.color = ShotColor { 0.8, 0.2, 0.3, 1 };
    });
    state->toggleBackgroundPanel();
    runWork();
    ShotBackgroundPanel* panel = view->backgroundPanel();
    ASSERT_TRUE(panel);
    ShotSliderRow* padding = panel->frameSections().slider(QStringLiteral("padding"));
    ASSERT_TRUE(padding);

    PaintCounter untouched;
    untouched.watch(view->topBar());
    for (QWidget* widget : view->topBar().findChildren<QWidget*>()) {
        untouched.watch(*widget);
    }
    for (ShotSwatchGrid* grid : panel->findChildren<ShotSwatchGrid*>()) {
        untouched.watch(*grid);
    }
    PaintCounter canvas;
    canvas.watch(view->canvas());
    QSlider* slider = padding->slider();
    slider->setSliderDown(true);
    Q_EMIT slider->sliderPressed();
    for (int value : { 120, 200, 40, 90, 0 }) {
        SCOPED_TRACE(value);
        slider->setValue(value);
        runWork();
        EXPECT_EQ(state->document().background.padding, value);
    }
    slider->setSliderDown(false);
    Q_EMIT slider->sliderReleased();
    runWork();
    EXPECT_GT(canvas.paints, 0);
    EXPECT_EQ(untouched.paints, 0) << "the bars or the swatches painted again";

    QScreen* screen = window->screen();
    const QImage stepped = screen->grabWindow(window->winId()).toImage();
    view->canvas().update();
    runWork();
    const QImage whole = screen->grabWindow(window->winId()).toImage();
    ASSERT_FALSE(stepped.isNull());
    ASSERT_EQ(stepped.size(), whole.size());
    EXPECT_TRUE(stepped == whole) << "the screen kept pixels of an earlier step";
    if (stepped != whole) {
        (void)stepped.save(QString::fromStdString((sidePanelFolder() / "padding-steps.png").string()));
        (void)whole.save(QString::fromStdString((sidePanelFolder() / "padding-whole.png").string()));
    }
}

// While the Padding slider is held, a large document's finished image is rendered at the
// canvas's size; once the slider is let go the exact image replaces it, and the X server shows
// what a paint of the whole window shows.
TEST_F(SidePanelX11, PaddingDragShowsCanvasSizedImagesUntilTheExactOneArrives)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        GTEST_SKIP() << "the screen is read back from the X server";
    }
    ScreenshotDocument document;
    document.canvasSize = QSizeF(4000, 2600);
    for (ShotTool tool : { ShotTool::text, ShotTool::arrow, ShotTool::blur }) {
        ShotObject object = sidePanelAnnotation(tool, 400 + 1000 * double(document.objects.size()));
        object.frame = QRectF(object.frame.topLeft(), QSizeF(800, 500));
        object.points = { object.frame.topLeft(), object.frame.bottomRight() };
        object.fontSize = 120;
        document.objects.push_back(object);
    }
    document.background.kind = ShotBackground::Kind::solid;
    document.background.color = ShotColor { 0.2, 0.5, 0.8, 1 };
    open(std::move(document));
    window->resize(1200, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    state->toggleBackgroundPanel();
    runWork();
    ShotSliderRow* padding = view->backgroundPanel()->frameSections().slider(QStringLiteral("padding"));
    ASSERT_TRUE(padding);
    QScreen* screen = window->screen();
    const auto saveScreen = [&](const QImage& image, const char* name) {
        (void)image.save(QString::fromStdString((sidePanelFolder() / name).string()));
    };

    QSlider* slider = padding->slider();
    slider->setSliderDown(true);
    Q_EMIT slider->sliderPressed();
    slider->setValue(160);
    // The drag's renders are throttled: the one of this step waits for the interval.
    scheduler.advance(ScreenshotEditorState::gestureRenderInterval * 2);
    runWork();
    const int limit = state->displayPixelSize();
    const QSize output = state->document().outputSize().toSize();
    ASSERT_EQ(output, QSize(4320, 2920));
    ASSERT_GT(limit, 0);
    ASSERT_LT(limit, output.width()) << "the canvas shows the document smaller than its pixels";
    EXPECT_EQ(std::max(state->preview().width(), state->preview().height()), limit);
    saveScreen(screen->grabWindow(window->winId()).toImage(), "padding-held.png");

    slider->setSliderDown(false);
    Q_EMIT slider->sliderReleased();
    runWork();
    EXPECT_EQ(state->preview().size(), output) << "the exact image once the slider is let go";
    EXPECT_FALSE(state->isRendering());
    const QImage released = screen->grabWindow(window->winId()).toImage();
    view->canvas().update();
    runWork();
    const QImage whole = screen->grabWindow(window->winId()).toImage();
    saveScreen(released, "padding-released.png");
    ASSERT_EQ(released.size(), whole.size());
    EXPECT_TRUE(released == whole) << "the screen differs from a paint of the whole window";
    if (released != whole) {
        saveScreen(whole, "padding-released-whole.png");
    }
}

} // namespace
} // namespace quillarbor::testing

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    auto display = std::make_unique<quillarbor::testing::XvfbFixture>(std::string("3000x3000x24"));
    if (!display->available()) {
        std::fprintf(stderr, "No Xvfb (%s); painting offscreen\n", display->problem().c_str());
    }
    setenv("QT_QPA_PLATFORM", display->available() ? "xcb" : "offscreen", 1);
    setenv("QT_SCALE_FACTOR", "2", 1);
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    return RUN_ALL_TESTS();
}
