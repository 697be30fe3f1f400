#include "tests/app/screenshot/editor/view/EditorViewFixture.h"

#include "app/screenshot/document/RememberedBackgrounds.h"
#include "app/screenshot/editor/view/ShotAnnotationPanel.h"
#include "app/screenshot/editor/view/ShotBackgroundPanel.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/screenshot/editor/view/ShotRedactionReview.h"
#include "platform/fake/FakeDesktopWallpaper.h"
#include "tests/support/TemporaryDirectory.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace quillarbor::testing {
namespace {

using Kind = ShotBackground::Kind;
using Tab = ShotBackgroundTab;

ShotBackground fillOf(Kind kind, ShotColor color = { 0.2, 0.4, 0.6, 1 })
{
    ShotBackground background;
    background.kind = kind;
    background.color = color;
    if (kind == Kind::image) {
        background.imagePath = QStringLiteral("a.png");
    }
    return background;
}

QStringList titlesOf(const std::vector<ShotBackgroundCollection>& sections)
{
    QStringList titles;
    for (const ShotBackgroundCollection& section : sections) {
        titles << section.title;
    }
    return titles;
}

QStringList idsOf(const std::vector<ShotBackgroundSwatch>& swatches)
{
    QStringList ids;
    for (const ShotBackgroundSwatch& swatch : swatches) {
        ids << swatch.id;
    }
    return ids;
}

TEST(BackgroundPanelRules, TabsOfEachKind)
{
    struct Case {
        Kind kind;
        Tab recent;
        Tab opening;
    };
    const Case cases[] = {
        { Kind::transparent, Tab::none, Tab::gradient },
        { Kind::solid, Tab::solid, Tab::solid },
        { Kind::grid, Tab::solid, Tab::solid },
        { Kind::dots, Tab::solid, Tab::solid },
        { Kind::gradient, Tab::gradient, Tab::gradient },
        { Kind::glow, Tab::gradient, Tab::gradient },
        { Kind::image, Tab::wallpaper, Tab::wallpaper },
        { Kind::wallpaper, Tab::wallpaper, Tab::wallpaper },
        { Kind::mesh, Tab::mesh, Tab::mesh },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(rawValue(test.kind)));
        EXPECT_EQ(shotBackgroundTab(test.kind), test.recent);
        EXPECT_EQ(shotOpeningBackgroundTab(test.kind), test.opening);
    }
}

TEST(BackgroundPanelRules, TheTabFollowsAChangedFillUnlessTheShownTabListsIt)
{
    const std::vector<ShotColor> palette
        = { { 0.9, 0.2, 0.1, 1 }, { 0.1, 0.3, 0.9, 1 }, { 0.2, 0.8, 0.3, 1 } };
    const auto sections = [&](Tab tab) { return shotBackgroundSections(tab, palette, {}, std::nullopt); };
    const ShotBackground fromScreenshot
        = ShotBackgroundCollection::fromScreenshot(palette)->swatches.front().fill;
    const ShotBackground grid
        = ShotBackgroundCollection::collections(Tab::solid).front().swatches.front().fill;
    struct Case {
        std::string name;
        Tab current;
        ShotBackground background;
        std::optional<Tab> expected;
    };
    const Case cases[] = {
        { "a transparent background keeps the tab", Tab::mesh, fillOf(Kind::transparent), std::nullopt },
        { "a mesh brought back by undo", Tab::gradient, fillOf(Kind::mesh), Tab::mesh },
        { "a solid swatch of the solid tab", Tab::solid, grid, std::nullopt },
        { "the screenshot's gradient on the mesh tab", Tab::mesh, fromScreenshot, std::nullopt },
        { "an image backdrop", Tab::gradient, fillOf(Kind::image), Tab::wallpaper },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(shotBackgroundTabAfterChange(test.current, test.background, sections(test.current)),
            test.expected);
    }
}

TEST(BackgroundPanelRules, SectionsPerTab)
{
    const std::vector<ShotColor> two = { { 0.9, 0.2, 0.1, 1 }, { 0.1, 0.3, 0.9, 1 } };
    const std::vector<ShotColor> one = { { 0.9, 0.2, 0.1, 1 } };
    const std::filesystem::path desktop = "/home/someone/Pictures/sea.jpg";
    ShotBackground desktopFill = fillOf(Kind::image);
    desktopFill.imagePath = QString::fromStdString(desktop.string());
    ShotBackground ownImage = fillOf(Kind::image);
    ownImage.imagePath = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
    ShotBackground noPath = fillOf(Kind::image);
    noPath.imagePath.reset();

    const auto catalogue = [](Tab tab) { return titlesOf(ShotBackgroundCollection::collections(tab)); };
    struct Case {
        std::string name;
        Tab tab;
        std::vector<ShotColor> palette;
        ShotBackground background;
        std::optional<std::filesystem::path> desktop;
        QStringList titles;
        QStringList firstIDs; // the swatches of the first section, where it matters
    };
    const Case cases[] = {
        { "gradient with two colours", Tab::gradient, two, {}, std::nullopt,
            QStringList { QStringLiteral("From Screenshot") } + catalogue(Tab::gradient), {} },
        { "gradient with one colour", Tab::gradient, one, {}, std::nullopt, catalogue(Tab::gradient), {} },
        { "mesh with two colours", Tab::mesh, two, {}, std::nullopt,
            QStringList { QStringLiteral("From Screenshot") } + catalogue(Tab::mesh), {} },
        { "solid", Tab::solid, two, {}, std::nullopt, catalogue(Tab::solid), {} },
        { "none", Tab::none, two, {}, std::nullopt, {}, {} },
        { "wallpaper without a desktop picture", Tab::wallpaper, {}, {}, std::nullopt,
            QStringList { QStringLiteral("Images") } + catalogue(Tab::wallpaper), {} },
        { "wallpaper showing the desktop picture", Tab::wallpaper, {}, desktopFill, desktop,
            QStringList { QStringLiteral("Images") } + catalogue(Tab::wallpaper),
            { QStringLiteral("desktop") } },
        { "wallpaper with an own image", Tab::wallpaper, {}, ownImage, desktop,
            QStringList { QStringLiteral("Images") } + catalogue(Tab::wallpaper),
            { QStringLiteral("desktop"), QStringLiteral("custom") } },
        { "an own image without a desktop picture", Tab::wallpaper, {}, ownImage, std::nullopt,
            QStringList { QStringLiteral("Images") } + catalogue(Tab::wallpaper),
            { QStringLiteral("custom") } },
        { "an image backdrop without a path", Tab::wallpaper, {}, noPath, std::nullopt,
            QStringList { QStringLiteral("Images") } + catalogue(Tab::wallpaper), {} },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto sections = shotBackgroundSections(test.tab, test.palette, test.background, test.desktop);
        EXPECT_EQ(titlesOf(sections), test.titles);
        if (test.tab == Tab::wallpaper) {
            EXPECT_EQ(sections.front().id, QStringLiteral("images"));
            EXPECT_EQ(idsOf(sections.front().swatches), test.firstIDs);
        }
    }
    const auto withOwn = shotBackgroundSections(Tab::wallpaper, {}, ownImage, desktop);
    const ShotBackground& custom = withOwn.front().swatches[1].fill;
    EXPECT_TRUE(custom.hasSameFill(ownImage));
    EXPECT_EQ(custom.padding, ShotBackground {}.padding) << "the default frame, not the document's";
}

TEST(BackgroundPanelRules, RecentKeepsFourOfTheTabsKinds)
{
    std::vector<ShotBackground> recent;
    for (int index = 0; index < 6; ++index) {
        recent.push_back(fillOf(Kind::gradient, { index / 10.0, 0, 0, 1 }));
        recent.push_back(fillOf(Kind::solid, { 0, index / 10.0, 0, 1 }));
    }
    recent.insert(recent.begin(), fillOf(Kind::glow));
    const auto gradient = shotRecentSwatches(recent, Tab::gradient);
    EXPECT_EQ(idsOf(gradient),
        (QStringList { QStringLiteral("recent.0"), QStringLiteral("recent.1"), QStringLiteral("recent.2"),
            QStringLiteral("recent.3") }));
    EXPECT_EQ(gradient[0].fill.kind, Kind::glow) << "a glow is a gradient";
    EXPECT_EQ(gradient[1].fill.color.r, 0);
    EXPECT_EQ(shotRecentSwatches({ fillOf(Kind::grid), fillOf(Kind::dots) }, Tab::solid).size(), 2u);
    EXPECT_EQ(shotRecentSwatches({ fillOf(Kind::image) }, Tab::wallpaper).size(), 1u);
    EXPECT_TRUE(shotRecentSwatches(recent, Tab::mesh).empty());
}

TEST(BackgroundPanelRules, UserPresetsLeaveOutBuiltInIDs)
{
    const std::vector<ShotPreset> builtIn = builtInPresets();
    ShotPreset mine { base::Uuid::random(), QStringLiteral("Mine"), fillOf(Kind::solid) };
    ShotPreset impostor { builtIn.front().id, QStringLiteral("Impostor"), fillOf(Kind::solid) };
    std::vector<ShotPreset> presets = builtIn;
    presets.push_back(mine);
    presets.push_back(impostor);
    const auto users = shotUserPresets(presets);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users.front().name, QStringLiteral("Mine"));
    EXPECT_TRUE(shotUserPresets(builtIn).empty());
}

// The panel in a real editor window over a real editor state and its remembered fills.
class BackgroundPanelTest : public EditorViewFixture {
protected:
    void SetUp() override
    {
        EditorViewFixture::SetUp();
        window->show();
        state->toggleBackgroundPanel();
        QCoreApplication::processEvents();
    }

    ShotBackgroundPanel& panel() { return *view->backgroundPanel(); }

    // The action of a menu by its text, in submenus too.
    static QAction* action(QMenu& menu, const QString& text)
    {
        for (QAction* item : menu.actions()) {
            if (item->text() == text) {
                return item;
            }
            if (item->menu()) {
                if (QAction* inner = action(*item->menu(), text)) {
                    return inner;
                }
            }
        }
        return nullptr;
    }

    QStringList menuTexts(QMenu& menu)
    {
        QStringList texts;
        for (QAction* item : menu.actions()) {
            texts << (item->isSeparator() ? QStringLiteral("—") : item->text());
        }
        return texts;
    }

    QMenu& openedPresetsMenu()
    {
        QMenu& menu = panel().presetsMenu();
        fillShotPresetsMenu(menu, *view);
        return menu;
    }

    ShotPreset savedPreset(const QString& name, ShotBackground background)
    {
        ShotPreset preset { base::Uuid::random(), name, background };
        std::vector<ShotPreset> presets = state->presets();
        presets.push_back(preset);
        state->setPresets(presets);
        return preset;
    }
};

TEST_F(BackgroundPanelTest, OpensOnTheFillsTabAndClosesToTheSidePanelFromBefore)
{
    ASSERT_TRUE(view->backgroundPanel());
    EXPECT_TRUE(panel().isVisible());
    EXPECT_FALSE(view->annotationInspector()->isVisible());
    EXPECT_EQ(panel().tabBar().tab(), Tab::gradient) << "a transparent background opens on Gradient";

    state->setShowsInspector(false);
    state->setShowsBackground(false);
    state->setInspectorBeforeBackground(false);
    state->toggleBackgroundPanel();
    EXPECT_TRUE(state->showsInspector());
    panel().closeButton().click();
    EXPECT_FALSE(state->showsBackground());
    EXPECT_FALSE(state->showsInspector()) << "hidden before, hidden again";

    state->commitDocumentEdit([](ScreenshotDocument& document) { document.background = fillOf(Kind::mesh); });
    state->toggleBackgroundPanel();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel().tabBar().tab(), Tab::mesh);
    EXPECT_EQ(view->backgroundTab, Tab::mesh);
}

TEST_F(BackgroundPanelTest, ChoosingASwatchCommitsItsFillAndPutsItInRecent)
{
    ShotSwatchGrid* first = panel().sections().front();
    ASSERT_TRUE(first);
    ASSERT_FALSE(first->swatches().empty());
    const ShotBackgroundSwatch swatch = first->swatches()[1];
    const std::size_t steps = state->history().size();
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Right);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(state->document().background.hasSameFill(swatch.fill));
    EXPECT_EQ(state->history().size(), steps + 1);
    QCoreApplication::processEvents();
    ShotSwatchGrid* recent = panel().section(QStringLiteral("Recent"));
    ASSERT_TRUE(recent);
    ASSERT_EQ(recent->swatches().size(), 1u);
    EXPECT_EQ(recent->selectedIndex(), 0) << "the document's fill is ringed";

    // The same fill in another frame still counts as chosen.
    state->commitDocumentEdit([](ScreenshotDocument& document) { document.background.padding = 12; });
    QCoreApplication::processEvents();
    EXPECT_EQ(panel().section(QStringLiteral("Recent"))->selectedIndex(), 0);
}

TEST_F(BackgroundPanelTest, NoneMakesTheBackgroundTransparentInOneStepAndOtherTabsChangeNothing)
{
    const ShotBackgroundSwatch swatch = panel().sections().front()->swatches().front();
    state->chooseBackground(swatch.fill);
    const ScreenshotDocument before = state->document();
    panel().tabBar().setFocus();
    QTest::keyClick(&panel().tabBar(), Qt::Key_Right);
    EXPECT_EQ(view->backgroundTab, Tab::mesh);
    EXPECT_EQ(state->document(), before) << "a tab alone edits nothing";
    const std::size_t steps = state->history().size();
    const std::size_t remembered = state->recentBackgrounds().size();
    QTest::mouseClick(&panel().tabBar(), Qt::LeftButton, {}, panel().tabBar().tileRect(Tab::none).center());
    EXPECT_EQ(state->document().background.kind, Kind::transparent);
    EXPECT_EQ(state->history().size(), steps + 1);
    EXPECT_EQ(state->recentBackgrounds().size(), remembered) << "no background is never recent";
    EXPECT_TRUE(panel().sections().empty());
}

TEST_F(BackgroundPanelTest, SwatchesShowTheirBaseColourUntilPaintedOffTheMainThread)
{
    clearShotSwatchImages();
    panel().reload();
    ShotSwatchGrid* grid = panel().sections().front();
    const QImage first = grid->grab().toImage();
    ASSERT_FALSE(worker.jobs.empty()) << "painting waits for the worker";
    const ShotBackground& fill = grid->swatches().front().fill;
    const QPoint middle = grid->tileRect(0).center() * first.devicePixelRatio();
    EXPECT_EQ(first.pixelColor(middle).rgb(), fill.color.toQColor().rgb());
    worker.runAll();
    mainThread.runPending();
    const QImage painted = grid->grab().toImage();
    const QImage expected
        = paintShotSwatchImage(fill, (QSizeF(grid->tileRect(0).size()) * first.devicePixelRatio()).toSize(),
            first.devicePixelRatio(), std::nullopt);
    EXPECT_EQ(painted.pixelColor(middle).rgb(),
        expected.pixelColor(middle - grid->tileRect(0).topLeft() * first.devicePixelRatio()).rgb());
    const std::size_t jobs = worker.jobs.size();
    grid->grab();
    EXPECT_EQ(worker.jobs.size(), jobs) << "a painted swatch is kept";
}

TEST_F(BackgroundPanelTest, AddImageHandsOneChosenFileToTheWorkspace)
{
    panel().selectTab(Tab::wallpaper);
    ShotSwatchGrid* images = panel().section(QStringLiteral("Images"));
    ASSERT_TRUE(images);
    EXPECT_TRUE(images->showsAddImage()) << "even without a desktop picture";
    EXPECT_TRUE(images->swatches().empty());
    std::function<void(std::filesystem::path)> chosen;
    int asked = 0;
    const_cast<ScreenshotEditorViewServices&>(view->services()).chooseBackgroundImage
        = [&](QWidget*, std::function<void(std::filesystem::path)> done) {
              ++asked;
              chosen = std::move(done);
          };
    QTest::mouseClick(images, Qt::LeftButton, {}, images->tileRect(0).center());
    ASSERT_EQ(asked, 1);
    chosen({}); // cancelled
    EXPECT_TRUE(workspace.calls.isEmpty());
    chosen("/tmp/backdrop.png");
    EXPECT_EQ(workspace.calls, QStringList { QStringLiteral("background image") });

    panel().setDesktopPicture(std::filesystem::path("/tmp/desktop.jpg"));
    images = panel().section(QStringLiteral("Images"));
    ASSERT_EQ(images->swatches().size(), 1u);
    QTest::mouseClick(images, Qt::LeftButton, {}, images->tileRect(0).center());
    EXPECT_EQ(workspace.calls.size(), 2) << "the desktop picture is stored as a material first";
}

TEST_F(BackgroundPanelTest, PresetsMenuListsUserPresetsAndTheFixedEntries)
{
    EXPECT_EQ(menuTexts(openedPresetsMenu()),
        (QStringList { QStringLiteral("Save Preset…"), QStringLiteral("Apply After Capture"),
            QStringLiteral("—"), QStringLiteral("Import Presets…"), QStringLiteral("Export Presets…") }));
    QMenu* autoApply = action(openedPresetsMenu(), QStringLiteral("Apply After Capture"))->menu();
    ASSERT_TRUE(autoApply);
    EXPECT_EQ(menuTexts(*autoApply),
        (QStringList { QStringLiteral("Off"), QStringLiteral("—"),
            QStringLiteral("Hold Shift while capturing to skip.") }));
    EXPECT_TRUE(autoApply->actions().front()->isChecked());

    std::vector<ShotPreset> presets = builtInPresets();
    state->setPresets(presets);
    EXPECT_EQ(openedPresetsMenu().actions().size(), 5) << "built-in presets are never listed";

    ShotBackground framed = fillOf(Kind::solid);
    framed.padding = 100;
    framed.radius = 3;
    framed.aspect = 1;
    framed.alignmentX = 0;
    const ShotPreset mine = savedPreset(QStringLiteral("Blue & Wide"), framed);
    QMenu& menu = openedPresetsMenu();
    ASSERT_TRUE(action(menu, QStringLiteral("Blue && Wide")));
    EXPECT_EQ(menuTexts(menu).last(), QStringLiteral("Delete"));
    action(menu, QStringLiteral("Blue && Wide"))->trigger();
    EXPECT_EQ(state->document().background, framed) << "the frame as well as the fill";
    const std::size_t steps = state->history().size();
    action(openedPresetsMenu(), QStringLiteral("Blue && Wide"))->trigger();
    EXPECT_EQ(state->history().size(), steps) << "the same background again records nothing";

    action(openedPresetsMenu(), QStringLiteral("Import Presets…"))->trigger();
    action(openedPresetsMenu(), QStringLiteral("Export Presets…"))->trigger();
    EXPECT_EQ(workspace.calls,
        (QStringList { QStringLiteral("import presets"), QStringLiteral("export presets") }));
}

TEST_F(BackgroundPanelTest, ApplyAfterCaptureIsOneChoiceAndDeletingItsPresetTurnsItOff)
{
    const ShotPreset first = savedPreset(QStringLiteral("First"), fillOf(Kind::solid));
    const ShotPreset second = savedPreset(QStringLiteral("Second"), fillOf(Kind::mesh));
    const auto autoApply
        = [&] { return action(openedPresetsMenu(), QStringLiteral("Apply After Capture"))->menu(); };
    action(*autoApply(), QStringLiteral("Second"))->trigger();
    EXPECT_EQ(state->autoApplyPresetID(), second.id);
    action(*autoApply(), QStringLiteral("Second"))->trigger();
    EXPECT_EQ(state->autoApplyPresetID(), second.id) << "choosing the entry that is on keeps it on";
    EXPECT_TRUE(action(*autoApply(), QStringLiteral("Second"))->isChecked());
    EXPECT_FALSE(action(*autoApply(), QStringLiteral("Off"))->isChecked());

    // Another window changed the choice: this menu shows it when it opens.
    (void)settings.setText(RememberedBackgrounds::autoApplyPresetKey, first.id.upperString());
    EXPECT_TRUE(action(*autoApply(), QStringLiteral("First"))->isChecked());
    action(*autoApply(), QStringLiteral("Second"))->trigger();

    QMenu* remove = action(openedPresetsMenu(), QStringLiteral("Delete"))->menu();
    action(*remove, QStringLiteral("First"))->trigger();
    EXPECT_EQ(state->autoApplyPresetID(), second.id) << "another preset leaves the choice alone";
    remove = action(openedPresetsMenu(), QStringLiteral("Delete"))->menu();
    action(*remove, QStringLiteral("Second"))->trigger();
    EXPECT_FALSE(state->autoApplyPresetID());
    EXPECT_FALSE(settings.optionalText(RememberedBackgrounds::autoApplyPresetKey));
    EXPECT_TRUE(action(*autoApply(), QStringLiteral("Off"))->isChecked());
    EXPECT_TRUE(shotUserPresets(state->presets()).empty());
}

TEST_F(BackgroundPanelTest, AFailedDeleteShowsTheErrorAndPutsThePresetBack)
{
    savedPreset(QStringLiteral("First"), fillOf(Kind::solid));
    savedPreset(QStringLiteral("Second"), fillOf(Kind::mesh));
    savedPreset(QStringLiteral("Third"), fillOf(Kind::gradient));
    workspace.deleteFailure = QStringLiteral("The presets could not be saved.");
    QMenu* remove = action(openedPresetsMenu(), QStringLiteral("Delete"))->menu();
    action(*remove, QStringLiteral("Second"))->trigger();
    const std::vector<ShotPreset> users = shotUserPresets(state->presets());
    ASSERT_EQ(users.size(), 3u);
    EXPECT_EQ(users[1].name, QStringLiteral("Second")) << "back where it stood";
    EXPECT_EQ(state->error(), OptionalText(QStringLiteral("The presets could not be saved.")));
}

TEST_F(BackgroundPanelTest, TwoWindowsShowTheWorkspacesOneList)
{
    auto other = makeState(plainDocument());
    workspace.sharesPresets = true;
    workspace.editors = { state.get(), other.get() };
    view->presetPrompt().prompt();
    view->presetPrompt().nameField()->setText(QString());
    view->presetPrompt().save();
    ASSERT_EQ(other->presets().size(), 1u);
    EXPECT_EQ(other->presets().front().name, QStringLiteral("My Preset"));
    QMenu* remove = action(openedPresetsMenu(), QStringLiteral("Delete"))->menu();
    ASSERT_TRUE(remove);
    remove->actions().front()->trigger();
    EXPECT_TRUE(other->presets().empty());
    EXPECT_TRUE(state->presets().empty());
}

// The desktop picture is read off the main thread and read again at each layout while the
// panel shows, so a new picture, or one deleted meanwhile, shows without reopening the panel.
TEST_F(BackgroundPanelTest, TheDesktopPictureIsReadOffTheMainThreadAtEachLayoutAndLeadsTheImages)
{
    TemporaryDirectory folder;
    const auto picture = [&folder](const char* name, QColor colour) {
        QImage image(64, 40, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(QString::fromStdString((folder / name).string())));
        return folder / name;
    };
    const std::filesystem::path sea = picture("sea.png", QColor(20, 90, 160));
    platform::FakeDesktopWallpaper wallpaper;
    wallpaper.setPictures(sea);
    const_cast<ScreenshotEditorViewServices&>(view->services()).wallpaper = &wallpaper;
    const auto runReads = [&] {
        while (!worker.jobs.empty() || mainThread.pendingCount() > 0) {
            worker.runAll();
            mainThread.runPending();
        }
    };
    const auto desktopSwatches = [&]() -> std::vector<ShotBackgroundSwatch> {
        ShotSwatchGrid* images = panel().section(QStringLiteral("Images"));
        EXPECT_TRUE(images);
        std::vector<ShotBackgroundSwatch> found;
        for (const ShotBackgroundSwatch& swatch : images ? images->swatches() : found) {
            if (swatch.id == QStringLiteral("desktop")) {
                found.push_back(swatch);
            }
        }
        return found;
    };
    state->hideBackgroundPanel();
    state->toggleBackgroundPanel();
    EXPECT_EQ(wallpaper.reads, 0) << "not on the main thread";
    runReads();
    EXPECT_GE(wallpaper.reads, 1);
    panel().selectTab(Tab::wallpaper);
    runReads();
    std::vector<ShotBackgroundSwatch> shown = desktopSwatches();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().fill.imagePath.value_or(QString()), QString::fromStdString(sea.string()));
    const QImage swatch = paintShotSwatchImage(shown.front().fill, QSize(80, 72), 2, std::nullopt);
    EXPECT_EQ(swatch.pixelColor(40, 36).rgb(), QColor(20, 90, 160).rgb()) << "painted from the file itself";

    // A new desktop picture shows at the next layout, the panel open all along.
    const std::filesystem::path dunes = picture("dunes.png", QColor(200, 160, 90));
    wallpaper.setPictures(dunes);
    const int before = wallpaper.reads;
    panel().reload();
    runReads();
    EXPECT_GT(wallpaper.reads, before);
    shown = desktopSwatches();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().fill.imagePath.value_or(QString()), QString::fromStdString(dunes.string()));

    // Its file deleted, the desktop names none: the swatch goes at the next layout.
    wallpaper.setPictures(std::nullopt);
    panel().reload();
    runReads();
    EXPECT_TRUE(desktopSwatches().empty());

    // A closed panel reads nothing.
    state->hideBackgroundPanel();
    runReads();
    const int closed = wallpaper.reads;
    panel().reload();
    runReads();
    EXPECT_EQ(wallpaper.reads, closed);
}

} // namespace
} // namespace quillarbor::testing
