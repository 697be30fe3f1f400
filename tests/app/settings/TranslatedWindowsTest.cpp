// Every window in the long and the CJK languages, light and dark, saved under
// screenshots/translated as "<language>-<appearance>-<window>.png" for a person to look at: a
// German text cut off or a missing Japanese or Chinese glyph shows only in the picture. English
// comes first, to compare a change of layout against. Each window is built again in each
// language, as one opened after the language was chosen.
#include "app/library/ContentView.h"
#include "app/library/EntryImageCache.h"
#include "app/library/SourceApplicationIconCache.h"
#include "app/localization/LocalizedContent.h"
#include "app/quickpanel/QuickPanelController.h"
#include "app/quickpanel/QuickPanelRootWidget.h"
#include "app/quickpanel/QuickPanelWindow.h"
#include "app/screenshot/canvas/ShotOutputAccessory.h"
#include "app/screenshot/editor/view/ScreenshotEditorWindow.h"
#include "app/settings/SettingsNavigation.h"
#include "app/settings/SettingsRootView.h"
#include "app/shell/StatusItemController.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/SettingsWindowPresentation.h"
#include "platform/fake/FakeDesktopServices.h"
#include "platform/fake/FakeScreens.h"
#include "platform/fake/FakeWindowList.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/app/quickpanel/QuickPanelTestSupport.h"
#include "tests/app/screenshot/editor/view/EditorViewFixture.h"
#include "tests/app/settings/SettingsTestSupport.h"
#include "tests/support/WidgetScreenshots.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace quillarbor::testing {
namespace {

using D = SettingsDestination;

constexpr const char* languages[] = { "en", "de", "ja", "zh-Hans" };
constexpr const char* appearances[] = { "light", "dark" };
const std::string translatedFolder = "translated";

// The language read from `settings` for as long as it lives; English again afterwards.
class Language {
public:
    explicit Language(base::Settings& settings) : settings_(settings) { installAppLanguage(settings); }
    ~Language()
    {
        (void)settings_.setText(appLanguageKey, "en");
        uninstallAppLanguage();
        applyAppAppearance("system");
    }
    // Each language and appearance in turn, with the name its pictures carry.
    void forEach(const std::function<void(const std::string& name)>& show)
    {
        for (const char* language : languages) {
            ASSERT_TRUE(settings_.setText(appLanguageKey, language));
            for (const char* appearance : appearances) {
                SCOPED_TRACE(std::string(language) + " " + appearance);
                applyAppAppearance(appearance);
                settleEvents();
                show(std::string(language) + "-" + appearance);
            }
        }
    }

private:
    base::Settings& settings_;
};

TEST(TranslatedWindowsTest, EverySettingsPage)
{
    SettingsFixture fixture;
    Language language(fixture.settings);
    SettingsPageRegistry registry;
    registerStandardSettingsPages(registry, fixture.services);
    language.forEach([&](const std::string& name) {
        SettingsNavigation::shared().setSearch("");
        SettingsNavigation::shared().setDestination(D::general);
        SettingsWindow window;
        auto* root = new SettingsRootView(registry, fixture.settings);
        window.setContent(root);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (D destination : registry.destinations()) {
            openSettings(destination);
            settle();
            EXPECT_EQ(root->shownDestination(), destination);
            EXPECT_TRUE(saveScreenshot(
                window, translatedFolder, name + "-settings-" + std::string(rawValue(destination))));
        }
    });
}

TEST(TranslatedWindowsTest, Library)
{
    ShellTestEnvironment environment;
    auto model = AppModel::create(environment.services());
    ASSERT_TRUE(model) << model.error();
    HistoryBuilder history(**model);
    history.image(320, 200, QColor(40, 120, 220), sourceApplication("Viewer", "org.example.Viewer"));
    history.text("https://example.com/a/rather/long/address/to/see/where/it/ends");
    history.text("a note to inspect, long enough to wrap over a line of the list");
    Language language(environment.settings);
    EntryImageCache images;
    SourceApplicationIconCache icons;
    language.forEach([&](const std::string& name) {
        ContentView window(**model, images, icons);
        window.resize(ContentView::minimumWidth, 640);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        environment.mainThread.runPending();
        settleEvents();
        EXPECT_TRUE(saveScreenshot(window, translatedFolder, name + "-library"));
    });
}

TEST(TranslatedWindowsTest, QuickPanel)
{
    QuickPanelModelFixture fixture({});
    HistoryBuilder history(*fixture.model);
    history.text("the oldest note, long enough to wrap over a few lines of the card's body text");
    history.image(320, 200, QColor(40, 120, 220), sourceApplication("Viewer", "org.example.Viewer"));
    history.text("the newest note");
    platform::FakeDesktopPreferences preferences;
    platform::FakeScreens screens;
    platform::FakeWindowList windows;
    screens.displayList = { { 1, QRectF(0, 0, 1600, 1000), QRectF(0, 0, 1600, 1000), 1, 60 } };
    Language language(fixture.env.settings);
    language.forEach([&](const std::string& name) {
        QuickPanelServices services { fixture.env.workspace, screens, windows, fixture.env.scheduler };
        services.preferences = &preferences;
        QuickPanelController controller(*fixture.model, std::move(services));
        fixture.open(controller);
        fixture.env.mainThread.runPending();
        QuickPanelRootWidget& root = *controller.root();
        QImage image(root.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        root.render(&image);
        EXPECT_TRUE(image.save(QString::fromStdString(
            (quillarbor::testing::screenshotFolder(translatedFolder) / (name + "-quickpanel.png"))
                .string())));
    });
}

class TranslatedEditorTest : public EditorViewFixture { };

TEST_F(TranslatedEditorTest, EditorWindow)
{
    base::Settings settings;
    Language language(settings);
    language.forEach([&](const std::string& name) {
        open(plainDocument());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        mainThread.runPending();
        EXPECT_TRUE(saveScreenshot(*window, translatedFolder, name + "-editor"));
    });
}

TEST(TranslatedWindowsTest, StatusMenu)
{
    ShellTestEnvironment environment;
    auto model = AppModel::create(environment.services());
    ASSERT_TRUE(model) << model.error();
    Language language(environment.settings);
    language.forEach([&](const std::string& name) {
        StatusItemServices services(environment.scheduler);
        services.createTrayIcon = false;
        StatusItemController controller(**model, std::move(services));
        controller.rebuildStatusMenu();
        QMenu& menu = controller.menu();
        menu.popup(QPoint(20, 20));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        settleEvents();
        EXPECT_TRUE(saveScreenshot(menu, translatedFolder, name + "-status-menu"));
        menu.hide();
    });
}

// The export settings under the file dialog have a fixed width and fixed controls: each
// button, box and title gets the room its text asks for in every language, in both states
// (with the quality slider, and with the JPEG warning).
TEST(TranslatedWindowsTest, ExportSettings)
{
    base::Settings settings;
    Language language(settings);
    language.forEach([&](const std::string& name) {
        ScreenshotDocument document;
        document.canvasSize = QSizeF(1280, 800);
        // Rounded outer corners: JPEG shows its warning.
        document.background.kind = ShotBackground::Kind::solid;
        ShotOutputOptions options(document);
        options.setEstimatedSize(QStringLiteral("1.2 MB"));
        for (const ShotOutputFormat format : { ShotOutputFormat::webp, ShotOutputFormat::jpeg }) {
            options.setFormat(format);
            options.setLossless(false);
            ShotOutputAccessory accessory(options);
            accessory.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&accessory));
            settleEvents();
            for (QWidget* control : accessory.findChildren<QWidget*>()) {
                const bool hasText = qobject_cast<QAbstractButton*>(control) != nullptr
                    || qobject_cast<QAbstractSlider*>(control) != nullptr
                    || (qobject_cast<QLabel*>(control) != nullptr
                        && !qobject_cast<QLabel*>(control)->wordWrap());
                if (control->isVisible()) {
                    const QRect placed(control->mapTo(&accessory, QPoint()), control->size());
                    EXPECT_TRUE(accessory.rect().contains(placed))
                        << control->metaObject()->className() << " reaches past the accessory";
                }
                if (hasText && control->isVisible()) {
                    EXPECT_GE(control->width(), control->sizeHint().width())
                        << control->metaObject()->className() << " "
                        << (qobject_cast<QAbstractSlider*>(control) ? std::string("slider")
                                   : qobject_cast<QAbstractButton*>(control)
                                   ? qobject_cast<QAbstractButton*>(control)->text().toStdString()
                                   : qobject_cast<QLabel*>(control)->text().toStdString());
                }
            }
            EXPECT_TRUE(saveScreenshot(
                accessory, translatedFolder, name + "-export-settings-" + std::string(rawValue(format))));
        }
    });
}

} // namespace
} // namespace quillarbor::testing
