#include "app/history/HistoryDatabase.h"
#include "app/history/HistoryStore.h"
#include "app/localization/LocalizedContent.h"
#include "app/settings/HistorySettingsView.h"
#include "app/settings/HotKeyRecorderView.h"
#include "app/settings/SettingsNavigation.h"
#include "app/settings/SettingsRootView.h"
#include "app/settings/ShortcutSettingsView.h"
#include "app/settings/StorageSettingsView.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/SettingsWindowPresentation.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/settings/SettingsTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>

#include <functional>

#include <gmock/gmock.h>

namespace quillarbor::testing {
namespace {

using D = SettingsDestination;

std::filesystem::path screenshotFolder()
{
    const char* configured = std::getenv("QUILLARBOR_SCREENSHOTS");
    std::filesystem::path folder = configured
        ? std::filesystem::path(configured)
        : std::filesystem::path(QUILLARBOR_SCREENSHOT_FOLDER) / "settings";
    std::filesystem::create_directories(folder);
    return folder;
}

void save(QWidget* widget, const std::string& name)
{
    settle();
    EXPECT_TRUE(widget->grab().save(QString::fromStdString((screenshotFolder() / (name + ".png")).string())));
}

class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installAppLanguage(fixture.settings);
        registerStandardSettingsPages(registry, fixture.services);
        registry.add(D::agents, [] {
            auto* stand = new QLabel(QStringLiteral("The Agent Connections page of its own area"));
            stand->setObjectName(QStringLiteral("agentsStandIn"));
            return stand;
        });
        SettingsNavigation::shared().setSearch("");
        SettingsNavigation::shared().setDestination(D::general);
        window = std::make_unique<SettingsWindow>();
        root = new SettingsRootView(registry, fixture.settings);
        window->setContent(root);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        applyAppAppearance("system");
        uninstallAppLanguage();
    }

    SettingsFixture fixture;
    SettingsPageRegistry registry;
    std::unique_ptr<SettingsWindow> window;
    SettingsRootView* root = nullptr;
};

TEST_F(SettingsWindowTest, EveryPageLightAndDark)
{
    EXPECT_GE(window->width(), SettingsRootView::minimumContentSize.width());
    EXPECT_GE(window->minimumWidth(), SettingsRootView::minimumContentSize.width());
    const int sidebar = root->sidebar()->parentWidget()->width();
    EXPECT_GE(sidebar, SettingsRootView::sidebarMinimumWidth);
    EXPECT_LE(sidebar, SettingsRootView::sidebarMaximumWidth);
    for (const char* appearance : { "light", "dark" }) {
        (void)fixture.settings.setText("appAppearance", appearance);
        settle();
        EXPECT_EQ(isDarkAppearance(), std::string_view(appearance) == "dark");
        for (D destination : registry.destinations()) {
            openSettings(destination);
            settle();
            EXPECT_EQ(root->shownDestination(), destination);
            EXPECT_EQ(window->windowTitle().toStdString(), title(destination));
            const std::string name = std::string(appearance) + "-" + std::string(rawValue(destination));
            save(window.get(), "settings-" + name);
            save(root->page(), "page-" + name);
        }
    }
}

// Typing a row's title finds its page; on it, the storage meter reads as a meter in both
// appearances (a thin track with the used part filled), not as an empty field.
TEST_F(SettingsWindowTest, ARowsTitleFindsItsPageWithTheStorageMeter)
{
    (void)fixture.settings.setInteger(HistoryStore::Limits::maximumStorageMBKey, 512);
    QTest::keyClicks(root->searchField(), QStringLiteral("maximum"));
    settle();
    EXPECT_EQ(root->listedDestinations(), std::vector<D> { D::history });
    EXPECT_EQ(root->shownDestination(), D::history);
    StorageSettingsView* storage = root->page()->findChild<StorageSettingsView*>();
    ASSERT_NE(storage, nullptr);
    QProgressBar* meter = storage->usageBar();
    EXPECT_FALSE(meter->isTextVisible());
    EXPECT_LE(meter->height(), 12) << "a thin track, not a field";
    for (QWidget* parent = meter->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(parent)) {
            scroll->ensureWidgetVisible(meter, 0, 120);
            break;
        }
    }
    for (const char* appearance : { "light", "dark" }) {
        (void)fixture.settings.setText("appAppearance", appearance);
        settle();
        save(window.get(), std::string("search-maximum-storage-meter-") + appearance);
    }
    // How a third of the limit in use looks, in the dark appearance still set.
    meter->setValue(meter->minimum() + (meter->maximum() - meter->minimum()) / 3);
    save(storage, "storage-meter-a-third-used-dark");
    (void)fixture.settings.setText("appAppearance", "light");
    save(storage, "storage-meter-a-third-used-light");
}

// With a screenshot side that carries out every screenshot command, as the application's
// does, every screenshot shortcut can be recorded, "Edit Recent Image…" among them.
TEST_F(SettingsWindowTest, ShortcutsOfAScreenshotSideThatCarriesOutEveryCommand)
{
    struct EveryScreenshotCommand final : ScreenshotWorkspaceHandle {
        void perform(ShortcutAction) override { }
        void open(const std::vector<std::filesystem::path>&) override { }
    };
    fixture.model->setScreenshots(std::make_unique<EveryScreenshotCommand>());
    for (const char* appearance : { "light", "dark" }) {
        (void)fixture.settings.setText("appAppearance", appearance);
        settle();
        openSettings(D::shortcuts);
        settle();
        auto* page = qobject_cast<ShortcutSettingsView*>(root->page());
        ASSERT_NE(page, nullptr);
        for (ShortcutAction action : screenshotActions()) {
            HotKeyRecorderView* recorder = page->recorder(action);
            ASSERT_NE(recorder, nullptr) << rawValue(action);
            EXPECT_TRUE(recorder->button()->isEnabled()) << rawValue(action);
            EXPECT_NE(recorder->detailText(), QStringLiteral("Not available in this version."))
                << rawValue(action);
        }
        save(root->page(), std::string("page-") + appearance + "-shortcuts-every-screenshot-command");
    }
}

TEST_F(SettingsWindowTest, KeyboardSearchAndGerman)
{
    root->searchField()->setFocus();
    QTest::keyClicks(root->searchField(), QStringLiteral("R2"));
    settle();
    EXPECT_EQ(root->sidebar()->count(), 0);
    EXPECT_TRUE(root->noResults()->isVisible());
    save(window.get(), "settings-search-R2");

    root->searchField()->clear();
    QTest::keyClicks(root->searchField(), QStringLiteral("privacy"));
    settle();
    EXPECT_EQ(root->shownDestination(), D::privacy);
    save(window.get(), "settings-search-privacy");
    // Down enters the list; the arrows move through it.
    QTest::keyClick(root->searchField(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(root->searchField()->text().isEmpty());
    QTest::keyClick(root->searchField(), Qt::Key_Down);
    EXPECT_TRUE(root->sidebar()->hasFocus());
    QTest::keyClick(root->sidebar(), Qt::Key_Down);
    settle();
    EXPECT_NE(root->shownDestination(), D::privacy);
    save(window.get(), "settings-keyboard");

    (void)fixture.settings.setText("appLanguage", "de");
    openSettings(D::general);
    settle();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Allgemein"));
    EXPECT_EQ(root->searchField()->placeholderText(), QStringLiteral("Einstellungen durchsuchen"));
    save(window.get(), "settings-german");
    (void)fixture.settings.setText("appLanguage", "en");
    settle();
}

// Pages asked for by name before they are built open General, selected in the sidebar, rather
// than an empty page with nothing selected.
TEST_F(SettingsWindowTest, PagesNotBuiltYetOpenGeneral)
{
    for (D asked : { D::textRecognition, D::imageHosting }) {
        SCOPED_TRACE(std::string(rawValue(asked)));
        openSettings(D::about);
        settle();
        openSettings(asked);
        settle();
        EXPECT_EQ(SettingsNavigation::shared().destination(), D::general);
        EXPECT_EQ(root->shownDestination(), D::general);
        ASSERT_NE(root->page(), nullptr);
        EXPECT_EQ(root->page()->objectName(), QStringLiteral("generalSettings"));
        ASSERT_NE(root->sidebar()->currentItem(), nullptr);
        EXPECT_EQ(root->sidebar()->currentItem()->text(), QStringLiteral("General"));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("General"));
    }
    save(window.get(), "settings-opened-as-textRecognition");

    // A window built while such a page is asked for opens at General as well.
    window.reset();
    SettingsNavigation::shared().setDestination(D::imageHosting);
    window = std::make_unique<SettingsWindow>();
    root = new SettingsRootView(registry, fixture.settings);
    window->setContent(root);
    EXPECT_EQ(root->shownDestination(), D::general);
    EXPECT_EQ(SettingsNavigation::shared().destination(), D::general);
}

// Escape and Ctrl+W close the window wherever no control takes the key; the search field's
// Escape first empties a search, and a shortcut being recorded keeps every key.
TEST_F(SettingsWindowTest, EscapeAndCtrlWCloseTheWindow)
{
    struct Case {
        std::string name;
        D page;
        std::function<QWidget*()> focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
        QString searchAfter;
    };
    auto search = [this] { return static_cast<QWidget*>(root->searchField()); };
    auto sidebar = [this] { return static_cast<QWidget*>(root->sidebar()); };
    auto recorder = [this]() -> QWidget* {
        auto* recording = root->page()->findChild<HotKeyRecorderView*>();
        if (recording) {
            recording->beginRecording();
        }
        return recording;
    };
    const std::vector<Case> cases {
        { "Escape in an empty search field", D::general, search, Qt::Key_Escape, Qt::NoModifier, true, {} },
        { "Ctrl+W in the search field", D::general, search, Qt::Key_W, Qt::ControlModifier, true, {} },
        { "Escape in the sidebar", D::privacy, sidebar, Qt::Key_Escape, Qt::NoModifier, true, {} },
        { "Ctrl+W in the sidebar", D::about, sidebar, Qt::Key_W, Qt::ControlModifier, true, {} },
        { "Escape empties a search first", D::general,
            [this] {
                root->searchField()->setText(QStringLiteral("sound"));
                return static_cast<QWidget*>(root->searchField());
            },
            Qt::Key_Escape, Qt::NoModifier, false, {} },
        { "Ctrl+W while a shortcut is recorded", D::shortcuts, recorder, Qt::Key_W, Qt::ControlModifier,
            false, {} },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        openSettings(test.page);
        window->show();
        settle();
        QWidget* target = test.focus();
        ASSERT_NE(target, nullptr);
        target->setFocus();
        QTest::keyClick(target, test.key, test.modifiers);
        settle();
        EXPECT_EQ(window->isVisible(), !test.closes);
        EXPECT_EQ(root->searchField()->text(), test.searchAfter);
        if (auto* recording = root->page()->findChild<HotKeyRecorderView*>()) {
            recording->endRecording();
        }
    }

    // Nor does a key the window uses for itself reach it while a shortcut is recorded.
    openSettings(D::shortcuts);
    window->show();
    settle();
    auto* recording = root->page()->findChild<HotKeyRecorderView*>();
    ASSERT_NE(recording, nullptr);
    recording->beginRecording();
    QTest::keyClick(recording, Qt::Key_F, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(recording->isRecording());
    EXPECT_FALSE(root->searchField()->hasFocus()) << "Ctrl+F went to the recorder, not to the search";
    recording->endRecording();
}

// A limit is typed digit by digit: "20000" over "10,000" passes through "2000", which applied
// at once would move most of a large history to Recently Deleted. Typed values count when the
// editing ends (Return, the focus leaving, the window closing); the arrows count at once.
TEST(SettingsWindowHistoryTest, ATypedHistoryLimitCountsOnlyOnceTypingEnds)
{
    constexpr int stored = 5'000;
    SettingsFixture fixture([](const std::filesystem::path& base) {
        std::filesystem::create_directories(base / "Database");
        auto database = HistoryDatabase::open(base / "Database" / "history.sqlite");
        ASSERT_TRUE(database);
        const Date now = std::chrono::time_point_cast<Date::duration>(std::chrono::system_clock::now());
        std::vector<ClipboardEntry> entries;
        for (int i = 0; i < stored; ++i) {
            entries.push_back(
                capturedTextEntry("copy " + std::to_string(i), now - std::chrono::seconds(i + 1)));
        }
        ASSERT_TRUE(database->saveEntries(entries));
    });
    (void)fixture.settings.setInteger("maximumHistoryCount", 10'000);
    HistoryStore& history = fixture.model->history();
    const auto counts = [&] {
        std::pair<int, int> liveAndTrashed;
        for (const ClipboardEntry& entry : history.entries()) {
            ++(entry.deletedAt ? liveAndTrashed.second : liveAndTrashed.first);
        }
        return liveAndTrashed;
    };
    ASSERT_EQ(counts(), std::pair(stored, 0));

    SettingsPageRegistry registry;
    registerStandardSettingsPages(registry, fixture.services);
    SettingsNavigation::shared().setSearch("");
    SettingsNavigation::shared().setDestination(D::history);
    SettingsWindow window;
    auto* root = new SettingsRootView(registry, fixture.settings);
    window.setContent(root);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* page = root->findChild<HistorySettingsView*>();
    ASSERT_NE(page, nullptr);
    QSpinBox* limit = page->maximumStepper();
    EXPECT_EQ(limit->value(), 10'000);

    limit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(limit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(limit, QStringLiteral("20000"));
    settle();
    EXPECT_EQ(fixture.settings.integer("maximumHistoryCount", 0), 10'000) << "nothing counts while typing";
    EXPECT_EQ(counts(), std::pair(stored, 0)) << "typing passed 2000 on the way to 20000";
    QTest::keyClick(limit, Qt::Key_Return);
    settle();
    EXPECT_EQ(fixture.settings.integer("maximumHistoryCount", 0), 20'000);
    EXPECT_EQ(counts(), std::pair(stored, 0));

    // The arrow keys step at once.
    QTest::keyClick(limit, Qt::Key_Down);
    settle();
    EXPECT_EQ(fixture.settings.integer("maximumHistoryCount", 0), 19'000);

    // A smaller limit typed, then the focus moved on: applied then, once.
    QTest::keyClick(limit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(limit, QStringLiteral("3000"));
    settle();
    EXPECT_EQ(counts(), std::pair(stored, 0));
    const int runs = page->retentionRuns();
    QTest::keyClick(limit, Qt::Key_Tab);
    settle();
    EXPECT_EQ(fixture.settings.integer("maximumHistoryCount", 0), 3'000);
    EXPECT_EQ(page->retentionRuns(), runs + 1);
    EXPECT_EQ(counts(), std::pair(3'000, stored - 3'000)) << "the oldest beyond the new limit";

    // Typed and left by closing the window: the value still counts.
    limit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(limit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(limit, QStringLiteral("40000"));
    window.close();
    settle();
    EXPECT_EQ(fixture.settings.integer("maximumHistoryCount", 0), 40'000);
}
} // namespace
} // namespace quillarbor::testing
