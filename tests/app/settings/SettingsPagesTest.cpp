#include "app/model/LaunchAtLogin.h"
#include "app/model/ShellNotifications.h"
#include "app/settings/AboutSettingsView.h"
#include "app/settings/CaptureFeedbackSettingsView.h"
#include "app/settings/GeneralSettingsView.h"
#include "app/settings/HistorySettingsView.h"
#include "app/settings/HotKeyRecorderView.h"
#include "app/settings/PrivacySettingsView.h"
#include "app/settings/ScreenshotSettingsView.h"
#include "app/settings/SettingsBinding.h"
#include "app/settings/SettingsNavigation.h"
#include "app/settings/ShortcutKeycapsView.h"
#include "app/settings/ShortcutSettingsView.h"
#include "app/settings/StorageSettingsView.h"
#include "app/update/AppUpdater.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/settings/SettingsTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace quillarbor::testing {
namespace {

using D = SettingsDestination;

std::string fileText(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    return { std::istreambuf_iterator<char>(stream), {} };
}

TEST(SettingsPages, ShowingEveryPageWritesNothing)
{
    SettingsFixture fixture;
    SettingsPageRegistry registry;
    registerStandardSettingsPages(registry, fixture.services);
    settle();
    const bool existed = std::filesystem::exists(fixture.settingsFile());
    const std::string before = existed ? fileText(fixture.settingsFile()) : std::string();
    for (D destination : registry.destinations()) {
        std::unique_ptr<QWidget> page(registry.make(destination));
        ASSERT_NE(page, nullptr) << rawValue(destination);
        page->resize(700, 900);
        page->show();
        settle();
    }
    EXPECT_EQ(std::filesystem::exists(fixture.settingsFile()), existed);
    EXPECT_EQ(existed ? fileText(fixture.settingsFile()) : std::string(), before);
    EXPECT_EQ(fixture.environment.hotKeys.registrations().size(), 0u);
}

// Every row a page shows is found by the settings search under its own title, and the search
// leads to that page: a setting is looked for by what its row says.
TEST(SettingsPages, TheSearchFindsEveryPageByTheTitlesOfItsRows)
{
    SettingsFixture fixture;
    SettingsPageRegistry registry;
    registerStandardSettingsPages(registry, fixture.services);
    settle();
    for (D destination : registry.destinations()) {
        std::unique_ptr<QWidget> page(registry.make(destination));
        ASSERT_NE(page, nullptr) << rawValue(destination);
        for (SettingsRow* row : page->findChildren<SettingsRow*>()) {
            const QString title = row->titleLabel()->text();
            if (title.isEmpty()) {
                continue;
            }
            EXPECT_TRUE(matches(destination, title.toStdString()))
                << rawValue(destination) << ": \"" << title.toStdString() << "\"";
        }
    }
    EXPECT_TRUE(matches(D::history, "maximum"));
    EXPECT_EQ(selectionForSearch(D::general, "maximum", registry.destinations()), D::history);
}

TEST(ScreenshotSettings, ControlsWriteTheReadersKeys)
{
    SettingsFixture fixture;
    base::Settings& settings = fixture.settings;
    ScreenshotSettingsView page(fixture.services);
    settle();
    // After-capture bits: unknown bits stay.
    (void)settings.setInteger("screenshot.afterCaptureActions", 19);
    settle();
    auto toggles = page.findChildren<SettingsToggleRow*>();
    auto titled = [&](const QString& title) {
        for (SettingsToggleRow* row : toggles) {
            if (row->titleLabel()->text() == title) {
                return row;
            }
        }
        return static_cast<SettingsToggleRow*>(nullptr);
    };
    ASSERT_NE(titled(QStringLiteral("Pin to Screen")), nullptr);
    EXPECT_TRUE(titled(QStringLiteral("Copy Automatically"))->toggle()->isChecked());
    titled(QStringLiteral("Pin to Screen"))->toggle()->click();
    EXPECT_EQ(settings.integer("screenshot.afterCaptureActions", 0), 27);
    page.restoreDefaultActions();
    EXPECT_EQ(settings.integer("screenshot.afterCaptureActions", 0), 3);
    EXPECT_TRUE(settings.boolean("screenshot.saveToHistory", false));

    // Custom auto-hide: the last custom duration, clamped.
    struct Custom {
        std::optional<std::int64_t> stored;
        std::int64_t expected;
    };
    for (Custom c : { Custom { std::nullopt, 90 }, Custom { 7, 15 }, Custom { 5000, 3600 } }) {
        if (c.stored) {
            (void)settings.setInteger("screenshot.previewCustomSeconds", *c.stored);
        } else {
            (void)settings.remove("screenshot.previewCustomSeconds");
        }
        page.chooseAutoHide(-1);
        EXPECT_EQ(settings.integer("screenshot.previewAutoHideSeconds", 0), c.expected);
    }
    page.enterCustomSeconds(5);
    EXPECT_EQ(settings.integer("screenshot.previewAutoHideSeconds", 0), 15);
    EXPECT_EQ(settings.integer("screenshot.previewCustomSeconds", 0), 15);
    page.chooseAutoHide(30);
    EXPECT_EQ(settings.integer("screenshot.previewAutoHideSeconds", 0), 30);
    EXPECT_EQ(settings.integer("screenshot.previewCustomSeconds", 0), 15);
    EXPECT_EQ(ScreenshotSettingsView::autoHideSelection(false, 90), -1);
    EXPECT_EQ(ScreenshotSettingsView::autoHideSelection(false, 0), 0);

    // Pickers: a ratio is stored as its quotient; an unmatched stored value selects nothing.
    QComboBox* ratio = nullptr;
    QComboBox* delay = nullptr;
    for (QComboBox* picker : page.findChildren<QComboBox*>()) {
        if (picker->itemText(1) == QStringLiteral("1:1")) {
            ratio = picker;
        } else if (picker->itemText(0) == QStringLiteral("None")) {
            delay = picker;
        }
    }
    ASSERT_NE(ratio, nullptr);
    ASSERT_NE(delay, nullptr);
    ratio->activated(2);
    EXPECT_DOUBLE_EQ(settings.real("screenshot.ratio", 0), 16.0 / 9.0);
    (void)settings.setInteger("screenshot.delay", 7);
    settle();
    EXPECT_EQ(delay->currentIndex(), -1);
    EXPECT_EQ(settings.integer("screenshot.delay", 0), 7);

    // Fixed sizes keep what was typed; text that is no number changes nothing.
    page.widthField()->setText(QStringLiteral("-20"));
    page.widthField()->editingFinished();
    EXPECT_DOUBLE_EQ(settings.real("screenshot.fixedWidth", 0), -20);
    page.widthField()->setText(QStringLiteral("abc"));
    page.widthField()->editingFinished();
    EXPECT_DOUBLE_EQ(settings.real("screenshot.fixedWidth", 0), -20);

    // Window Shadow disables Window Outline without touching it.
    titled(QStringLiteral("Window Shadow"))->toggle()->click();
    settle();
    EXPECT_FALSE(page.windowOutline()->isEnabled());
    EXPECT_EQ(settings.optionalBoolean("screenshot.windowOutline"), std::nullopt);
}

TEST(HistorySettings, LimitChangesApplyRetentionOncePerTurn)
{
    SettingsFixture fixture;
    SettingsBinding binding(fixture.settings);
    HistorySettingsView page(*fixture.model, binding);
    settle();
    EXPECT_EQ(page.retentionRuns(), 0);
    EXPECT_EQ(page.retentionPicker()->currentText(), QStringLiteral("30 days"));
    EXPECT_EQ(page.maximumStepper()->value(), 50'000);
    page.maximumStepper()->stepUp();
    page.maximumStepper()->stepUp();
    page.retentionPicker()->activated(3);
    settle();
    EXPECT_EQ(page.retentionRuns(), 1);
    EXPECT_EQ(fixture.settings.integer("maximumHistoryCount", 0), 52'000);
    EXPECT_EQ(fixture.settings.integer("retentionDays", -1), 0);
    page.maximumStepper()->setValue(500);
    EXPECT_EQ(page.maximumStepper()->value(), 1'000);
    settle();
    EXPECT_EQ(page.retentionRuns(), 2);
}

// The two bulk operations ask first, as a sheet of the window while the event loop runs on (no
// loop of its own waits inside the click); only the destructive button acts.
TEST(HistorySettings, BulkOperationsAskWithoutANestedLoopAndOnlyTheDestructiveButtonActs)
{
    struct Case {
        std::string name;
        QPushButton* (HistorySettingsView::*button)() const;
        QString question;
        QString chosen;
        std::size_t live;
        std::size_t trashed;
    };
    const std::vector<Case> cases {
        { "clear, cancelled", &HistorySettingsView::clearButton,
            QStringLiteral("Move every non-favorite item to Recently Deleted?"), QStringLiteral("Cancel"), 2,
            1 },
        { "clear", &HistorySettingsView::clearButton,
            QStringLiteral("Move every non-favorite item to Recently Deleted?"),
            QStringLiteral("Clear Non-Favorites"), 1, 2 },
        { "empty, cancelled", &HistorySettingsView::emptyButton,
            QStringLiteral("Permanently delete every item in Recently Deleted?"), QStringLiteral("Cancel"), 2,
            1 },
        { "empty", &HistorySettingsView::emptyButton,
            QStringLiteral("Permanently delete every item in Recently Deleted?"),
            QStringLiteral("Empty Recently Deleted"), 2, 0 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SettingsFixture fixture;
        HistoryStore& history = fixture.model->history();
        const Date now = std::chrono::time_point_cast<Date::duration>(std::chrono::system_clock::now());
        ClipboardEntry favorite = capturedTextEntry("a favorite", now - std::chrono::minutes(3));
        favorite.isPinned = true;
        const ClipboardEntry live = capturedTextEntry("an ordinary copy", now - std::chrono::minutes(2));
        const ClipboardEntry trashed = capturedTextEntry("a deleted copy", now - std::chrono::minutes(1));
        for (const ClipboardEntry& entry : { favorite, live, trashed }) {
            ASSERT_TRUE(history.save(entry));
        }
        history.moveToTrash({ trashed.id });
        SettingsBinding binding(fixture.settings);
        HistorySettingsView page(*fixture.model, binding);
        page.show();
        settle();

        bool clickReturned = false;
        bool nestedLoop = false;
        QTimer::singleShot(0, [&] {
            if (!clickReturned) {
                nestedLoop = true;
                if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    modal->reject();
                }
            }
        });
        (page.*test.button)()->click();
        clickReturned = true;
        EXPECT_FALSE(nestedLoop) << "the click waited in an event loop of its own";
        QMessageBox* question = page.confirmation();
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(question->isVisible());
        EXPECT_EQ(question->windowModality(), Qt::WindowModal);
        EXPECT_EQ(question->text(), test.question);
        ASSERT_NE(question->defaultButton(), nullptr);
        EXPECT_EQ(question->defaultButton()->text(), QStringLiteral("Cancel"));
        (page.*test.button)()->click();
        EXPECT_EQ(page.confirmation(), question) << "one question at a time";
        for (QAbstractButton* button : question->buttons()) {
            if (button->text() == test.chosen) {
                button->click();
            }
        }
        for (int i = 0; i < 2000 && history.isChangingInBackground(); ++i) {
            fixture.environment.mainThread.runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        fixture.environment.mainThread.runPending();
        settle();
        EXPECT_EQ(page.confirmation(), nullptr);
        std::size_t liveCount = 0;
        std::size_t trashedCount = 0;
        for (const ClipboardEntry& entry : history.entries()) {
            (entry.isInTrash() ? trashedCount : liveCount) += 1;
        }
        EXPECT_EQ(liveCount, test.live);
        EXPECT_EQ(trashedCount, test.trashed);
    }
}

// A bar alone says nothing while little is stored: the figure stands beside it.
TEST(StorageSettings, StorageUsedShowsItsFigure)
{
    SettingsFixture fixture;
    SettingsBinding binding(fixture.settings);
    StorageSettingsView page(*fixture.model, binding, fixture.services, nullptr);
    page.show();
    settle();
    EXPECT_TRUE(page.usageRow()->isVisible());
    EXPECT_EQ(page.usageFigure()->text(), QStringLiteral("0 MiB of 5 GiB"));
    struct Case {
        std::int64_t limitMB;
        QString figure;
    };
    for (const Case& test : { Case { 512, QStringLiteral("0 MiB of 512 MiB") },
             Case { 1024, QStringLiteral("0 MiB of 1 GiB") }, Case { 0, QString() } }) {
        SCOPED_TRACE(test.limitMB);
        (void)fixture.settings.setInteger(HistoryStore::Limits::maximumStorageMBKey, test.limitMB);
        settle();
        EXPECT_EQ(page.usageRow()->isVisible(), test.limitMB > 0) << "no figure against no limit";
        if (test.limitMB > 0) {
            EXPECT_EQ(page.usageFigure()->text(), test.figure);
            EXPECT_EQ(page.usageBar()->accessibleDescription(), test.figure);
        }
    }
}

// Without a running updater the update controls are off and say why, rather than switches
// that spring back without a word.
TEST(AboutSettings, WithoutARunningUpdaterTheControlsAreOffAndSayWhy)
{
    SettingsFixture fixture;
    AppUpdater::Environment testMode;
    testMode.environment = fixture.environment.environment();
    AppUpdater testModeUpdater(
        fixture.settings, [] { return std::chrono::system_clock::now(); }, "0.1.0", std::move(testMode));
    testModeUpdater.start();
    struct Case {
        std::string name;
        AppUpdater* updater;
    };
    for (const Case& test : { Case { "no updater", nullptr }, Case { "test mode", &testModeUpdater } }) {
        SCOPED_TRACE(test.name);
        AboutSettingsView page(test.updater);
        page.resize(700, 900);
        page.show();
        settle();
        UpdateSettingsRows* rows = page.updateRows();
        EXPECT_FALSE(rows->checkButton()->isEnabled());
        EXPECT_FALSE(rows->automaticChecks()->toggle()->isEnabled());
        EXPECT_FALSE(rows->automaticDownloads()->toggle()->isEnabled());
        ASSERT_TRUE(rows->unavailableReason()->isVisible());
        const std::string reason = test.updater ? test.updater->unavailableReason().value_or("")
                                                : "Updates are not available in this build of Quillarbor.";
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(rows->unavailableReason()->text().toStdString(), reason);
        // Right under "Check for Updates".
        EXPECT_LT(rows->unavailableReason()->y(), rows->automaticChecks()->y());
        EXPECT_GT(rows->unavailableReason()->y(), rows->checkButton()->parentWidget()->y());
    }
}

TEST(CaptureFeedbackSettings, PreviewsAndStops)
{
    SettingsFixture fixture;
    SettingsBinding binding(fixture.settings);
    auto view = std::make_unique<CaptureFeedbackSettingsView>(binding, fixture.services);
    EXPECT_EQ(view->soundPicker()->currentIndex(), 4);
    EXPECT_EQ(view->volumeSlider()->value(), 45);
    view->soundPicker()->activated(1);
    EXPECT_EQ(fixture.settings.text("captureSound", ""), "capture-wood-tap");
    ASSERT_EQ(fixture.played.size(), 1u);
    EXPECT_EQ(fixture.played[0].first, CaptureSound::woodTap);
    EXPECT_DOUBLE_EQ(fixture.played[0].second, 0.45);
    view->soundPicker()->activated(1);
    EXPECT_EQ(fixture.played.size(), 1u);
    (void)fixture.settings.setText("captureSound", "chime");
    settle();
    EXPECT_EQ(view->soundPicker()->currentIndex(), 4);
    view->soundRow()->toggle()->click();
    settle();
    EXPECT_FALSE(fixture.settings.boolean("captureSoundEnabled", true));
    EXPECT_EQ(fixture.stops, 1);
    view.reset();
    EXPECT_EQ(fixture.stops, 2);
}

TEST(GeneralSettings, LaunchAtLoginFailureShowsNoticeAndTheRealState)
{
    SettingsFixture fixture;
    TemporaryDirectory config;
    // A file where the autostart folder belongs: the entry cannot be written.
    std::ofstream(config / "autostart") << "not a folder";
    const EnvironmentReader environment = [&](std::string_view name) -> std::optional<std::string> {
        if (name == "XDG_CONFIG_HOME") {
            return config.path().string();
        }
        return std::nullopt;
    };
    fixture.services.setLaunchAtLogin
        = [&](bool on) { return setLaunchAtLogin(on, environment, "/bin/true"); };
    fixture.services.isLaunchAtLoginEnabled = [&] { return isLaunchAtLoginEnabled(environment); };
    GeneralSettingsView page(fixture.services);
    EXPECT_FALSE(page.launchAtLoginRow()->toggle()->isChecked());
    page.launchAtLoginRow()->toggle()->click();
    EXPECT_NE(page.launchAtLoginError(), nullptr);
    EXPECT_FALSE(page.launchAtLoginRow()->toggle()->isChecked());
    std::filesystem::remove(config / "autostart");
    page.launchAtLoginRow()->toggle()->click();
    EXPECT_EQ(page.launchAtLoginError(), nullptr);
    EXPECT_TRUE(page.launchAtLoginRow()->toggle()->isChecked());
    EXPECT_TRUE(std::filesystem::exists(autostartEntryPath(environment)));
}

void writeDesktopEntry(const std::filesystem::path& folder, const std::string& id, const std::string& name)
{
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (id + ".desktop"))
        << "[Desktop Entry]\nType=Application\nName=" << name << "\nIcon=text-editor\nExec=true\n";
}

TEST(PrivacySettings, AddAndRemoveExcludedApplications)
{
    SettingsFixture fixture;
    writeDesktopEntry(fixture.applications(), "org.example.AppTen", "App 10");
    writeDesktopEntry(fixture.applications(), "org.example.AppTwo", "App 2");
    writeDesktopEntry(fixture.applications(), "wynmora.Quillarbor", "Quillarbor");
    std::filesystem::create_directories(fixture.applications() / "kde");
    writeDesktopEntry(fixture.applications() / "kde", "editor", "Editor");
    (void)fixture.settings.setTextList(
        "excludedBundleIdentifiers", { "org.example.AppTen", "gone.Application", "org.example.AppTen" });
    PrivacySettingsView page(fixture.services, true);
    auto identifiers = [&] {
        std::vector<std::string> listed;
        for (const DesktopApplication& application : page.excludedApplications()) {
            listed.push_back(application.identifier);
        }
        return listed;
    };
    // Repeats show once; a missing application shows its id.
    EXPECT_THAT(identifiers(), ::testing::ElementsAre("org.example.AppTen", "gone.Application"));
    EXPECT_EQ(page.excludedApplications()[1].name, "gone.Application");

    const auto installed = installedApplications({ fixture.applications() });
    std::vector<std::string> names;
    for (const auto& application : installed) {
        names.push_back(application.name);
    }
    EXPECT_THAT(names, ::testing::ElementsAre("App 2", "App 10", "Editor", "Quillarbor"));
    EXPECT_EQ(installed[2].identifier, "kde-editor");

    page.add(installed[3]);
    EXPECT_EQ(page.selectionError(), "Quillarbor cannot exclude itself.");
    page.add(DesktopApplication { "", "Nameless", "" });
    EXPECT_TRUE(page.selectionError().has_value());
    page.add(installed[0]);
    EXPECT_EQ(page.selectionError(), std::nullopt);
    EXPECT_THAT(identifiers(),
        ::testing::ElementsAre("org.example.AppTwo", "org.example.AppTen", "gone.Application"));
    EXPECT_EQ(fixture.settings.textList("excludedBundleIdentifiers", {}), identifiers());
    page.add(installed[0]);
    EXPECT_EQ(identifiers().size(), 3u);
    page.remove("gone.Application");
    page.remove("org.example.AppTen");
    EXPECT_EQ(fixture.settings.textList("excludedBundleIdentifiers", {}),
        std::vector<std::string> { "org.example.AppTwo" });
}

RecordedKeyPress key(std::uint32_t code, KeyModifierFlags modifiers = {}, std::string characters = {})
{
    return { code, modifiers, std::move(characters) };
}

TEST(HotKeyRecorder, KeyTable)
{
    SettingsFixture fixture;
    const KeyModifierFlags ctrl { .command = true };
    const KeyModifierFlags shift { .shift = true };
    constexpr std::uint32_t escape = 53, backspace = 51, f3 = 99, returnKey = 36, c = 8, v = 9;
    fixture.environment.hotKeys.holdElsewhere(v, 256 | 2048);
    struct Case {
        const char* name;
        ShortcutAction action;
        RecordedKeyPress press;
        bool stillRecording;
        std::optional<std::string> message;
        std::optional<HotKeyConfiguration> saved;
    };
    const std::string needsModifier
        = "Combine Ctrl, Alt, or Super with another key, or use a function key such as F3.";
    const std::vector<Case> cases {
        { "Escape", ShortcutAction::openQuickPanel, key(escape), false, std::nullopt, std::nullopt },
        { "Ctrl+Escape", ShortcutAction::openQuickPanel, key(escape, ctrl), false, std::nullopt,
            std::nullopt },
        { "Backspace for a global action", ShortcutAction::openQuickPanel, key(backspace), true,
            needsModifier, std::nullopt },
        { "F3 alone", ShortcutAction::openQuickPanel, key(f3), false, std::nullopt,
            HotKeyConfiguration { f3, 0, "F3" } },
        { "Return for paste", ShortcutAction::paste, key(returnKey), false, std::nullopt, std::nullopt },
        { "Shift+C for copyOnly", ShortcutAction::copyOnly, key(c, shift, "c"), true, needsModifier,
            std::nullopt },
        { "another action's shortcut", ShortcutAction::captureWindow,
            key(2, { .option = true, .control = true }, "d"), true,
            "That shortcut is assigned to another Quillarbor action.", std::nullopt },
        { "held by another client", ShortcutAction::captureScreen,
            key(v, { .command = true, .option = true }, "v"), true, "That shortcut is already in use.",
            std::nullopt },
        { "held elsewhere is fine for the panel", ShortcutAction::moreActions,
            key(v, { .command = true, .option = true }, "v"), false, std::nullopt,
            HotKeyConfiguration { v, 256 | 2048, "V" } },
    };
    for (const Case& c : cases) {
        fixture.suspensions.clear();
        HotKeyRecorderView recorder(c.action,
            { .settings = fixture.settings,
                .hotKeys = &fixture.environment.hotKeys,
                .suspendGlobalHotKeys = fixture.services.suspendGlobalHotKeys });
        recorder.beginRecording();
        recorder.handleKeyPress(c.press);
        EXPECT_EQ(recorder.isRecording(), c.stillRecording) << c.name;
        EXPECT_EQ(recorder.validationMessage(), c.message) << c.name;
        if (c.saved) {
            EXPECT_EQ(HotKeyConfiguration::load(fixture.settings, c.action), *c.saved) << c.name;
        }
        recorder.endRecording();
        // Grabs were let go while recording and came back after.
        EXPECT_THAT(fixture.suspensions, ::testing::ElementsAre(true, false)) << c.name;
        EXPECT_TRUE(fixture.environment.hotKeys.registrations().empty()) << c.name;
    }
    // The caps name the keys as the tray menu and the recorder's own texts write them.
    EXPECT_EQ(ShortcutKeycapsView::capTexts({ 40, 256 | 512 | 2048 | 4096, "K" }).join(QLatin1Char('+')),
        QStringLiteral("Super+Ctrl+Alt+Shift+K"));
    HotKeyRecorderView capture(ShortcutAction::captureScreenshot, { .settings = fixture.settings });
    EXPECT_EQ(ShortcutKeycapsView::capTexts(capture.configuration()),
        (QStringList { QStringLiteral("Super"), QStringLiteral("Alt"), QStringLiteral("S") }));
    EXPECT_EQ(capture.button()->toolTip(), QStringLiteral("Super+Alt+S"));
    EXPECT_EQ(capture.button()->accessibleName(), QStringLiteral("Capture Area…: Super+Alt+S"));
    EXPECT_EQ(
        ShortcutKeycapsView::capTexts({ 36, 0, "Return" }).join(QLatin1Char('+')), QStringLiteral("Return"));
}

// A shortcut whose command the application cannot carry out is not offered for recording:
// the row says so instead of its usual description.
TEST(HotKeyRecorder, AnActionTheApplicationCannotCarryOutIsGreyedWithTheReason)
{
    SettingsFixture fixture;
    const auto onlyCapture
        = [](ShortcutAction action) { return action != ShortcutAction::recognizeScreenText; };
    for (const auto& [action, available] : { std::pair { ShortcutAction::recognizeScreenText, false },
             std::pair { ShortcutAction::captureScreenshot, true } }) {
        HotKeyRecorderView recorder(action, { .settings = fixture.settings, .isAvailable = onlyCapture });
        EXPECT_EQ(recorder.button()->isEnabled(), available) << rawValue(action);
        const QString detail = recorder.detailText();
        EXPECT_EQ(detail == QStringLiteral("Not available in this version."), !available)
            << rawValue(action) << ": " << detail.toStdString();
    }
}

TEST(HotKeyRecorder, RestoreRefusesACombinationInUseAndIdleRecordersFollowRestoreAll)
{
    SettingsFixture fixture;
    // captureWindow takes captureScreen's default, so restoring captureScreen would duplicate it.
    (void)HotKeyConfiguration::save(
        fixture.settings, defaultConfiguration(ShortcutAction::captureScreen), ShortcutAction::captureWindow);
    (void)HotKeyConfiguration::save(fixture.settings, { 99, 0, "F3" }, ShortcutAction::captureScreen);
    ShortcutSettingsView page({ .settings = fixture.settings });
    HotKeyRecorderView* screen = page.recorder(ShortcutAction::captureScreen);
    screen->restoreDefault();
    EXPECT_EQ(screen->validationMessage(), "That shortcut is assigned to another Quillarbor action.");
    EXPECT_EQ(HotKeyConfiguration::load(fixture.settings, ShortcutAction::captureScreen),
        (HotKeyConfiguration { 99, 0, "F3" }));
    EXPECT_EQ(page.recorders().size(), 20u);
    page.restoreAllDefaults();
    for (HotKeyRecorderView* recorder : page.recorders()) {
        EXPECT_EQ(recorder->configuration(), defaultConfiguration(recorder->action()))
            << rawValue(recorder->action());
    }
    EXPECT_EQ(ShortcutSettingsView::quickPanelActions().size(), 8u);
}

} // namespace
} // namespace quillarbor::testing
