#include "app/shell/StatusMenu.h"
#include "app/shell/StatusItemCaptureFeedback.h"
#include "base/Settings.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/support/ManualScheduler.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using testing::textEntry;

const StatusMenuItem* find(const std::vector<StatusMenuItem>& items, std::string_view title)
{
    for (const StatusMenuItem& item : items) {
        if (item.title == title) {
            return &item;
        }
        if (const StatusMenuItem* inner = find(item.submenu, title)) {
            return inner;
        }
    }
    return nullptr;
}

std::vector<std::string> titles(const std::vector<StatusMenuItem>& items)
{
    std::vector<std::string> result;
    for (const StatusMenuItem& item : items) {
        result.push_back(item.kind == StatusMenuItem::Kind::separator ? "-" : item.title);
    }
    return result;
}

TEST(StatusMenuTest, RowsInOrderWithHeaderPauseAndAgents)
{
    base::Settings settings;
    StatusMenuInputs inputs { .captureActive = true,
        .dockedPreviewCount = 0,
        .connectedAgents = 0,
        .versionText = "1.2 (7)",
        .storageFailure = std::nullopt,
        .hasScreenshotWorkspace = true,
        .unavailableScreenshotActions = {},
        .opensFiles = true,
        .keepsPreviews = true,
        .pinsImages = true,
        .canCheckForUpdates = true,
        .updatesUnavailableReason = {},
        .recentEntries = {} };
    const auto menu = buildStatusMenu(inputs, settings);
    EXPECT_EQ(titles(menu),
        (std::vector<std::string> { "Quillarbor 1.2 (7)", "Clipboard active", "-", "Capture Area…",
            "Recognize Screen Text", "Recognize and Translate Screen Text", "Edit Recent Image…",
            "Screenshot Tools", "-", "Open Quick Panel", "Manage History...", "Recent Copies", "-",
            "Pause Recording", "Origin Link: Not Connected", "-", "Check for Updates", "Settings...",
            "Quit Quillarbor" }));
    EXPECT_TRUE(menu[1].active);
    EXPECT_EQ(menu[0].toolTip, "Origin Link: Not Connected");
    EXPECT_FALSE(find(menu, "Origin Link: Not Connected")->enabled);
    EXPECT_EQ(find(menu, "Origin Link: Not Connected")->symbol, "link");
    EXPECT_EQ(titles(find(menu, "Pause Recording")->submenu),
        (std::vector<std::string> { "Pause for 30 Minutes", "Pause Until Tomorrow" }));
    EXPECT_EQ(find(menu, "Settings...")->keyEquivalent, (MenuKeyEquivalent { U',', 256 }));
    // The keys read as everywhere else in the application, not as the toolkit writes them.
    EXPECT_EQ(find(menu, "Settings...")->shortcutText, "Ctrl+,");
    EXPECT_EQ(find(menu, "Quit Quillarbor")->shortcutText, "Ctrl+Q");
    EXPECT_EQ(find(menu, "Capture Area…")->shortcutText, "Super+Alt+S");
    EXPECT_EQ(find(menu, "Open Quick Panel")->shortcutText, "Super+Alt+V");
    EXPECT_TRUE(find(menu, "Check for Updates")->toolTip.empty());
    EXPECT_EQ(find(menu, "Screenshot Tools")->submenu.size(), 14u);
    EXPECT_EQ(find(menu, "Capture Window…")->representedObject, "captureWindow");

    inputs.captureActive = false;
    inputs.connectedAgents = 1;
    inputs.dockedPreviewCount = 3;
    inputs.hasScreenshotWorkspace = false;
    inputs.canCheckForUpdates = false;
    inputs.updatesUnavailableReason = "Updates are not available in this build of Quillarbor.";
    const auto paused = buildStatusMenu(inputs, settings);
    EXPECT_EQ(paused[1].title, "Clipboard paused");
    EXPECT_FALSE(paused[1].active);
    EXPECT_EQ(paused[3].title, "Show Recent Screenshots (3)");
    EXPECT_EQ(paused[4].kind, StatusMenuItem::Kind::separator);
    EXPECT_NE(find(paused, "Resume Recording"), nullptr);
    EXPECT_EQ(find(paused, "Pause Recording"), nullptr);
    const StatusMenuItem* agents = find(paused, "Origin Link: 1 Agents Connected");
    ASSERT_NE(agents, nullptr) << "no singular form";
    EXPECT_EQ(agents->symbol, "link.circle.fill");
    EXPECT_FALSE(find(paused, "Capture Area…")->enabled) << "no screenshot workspace";
    EXPECT_FALSE(find(paused, "Close Pinned Images")->enabled);
    EXPECT_FALSE(find(paused, "Check for Updates")->enabled);
    EXPECT_EQ(
        find(paused, "Check for Updates")->toolTip, "Updates are not available in this build of Quillarbor.")
        << "a disabled check says why";
    EXPECT_TRUE(find(paused, "Open Quick Panel")->enabled);
}

// While copies cannot be stored the header says so in place of the capture state, and why on
// the row below, paused or not, with the system's words in the tips.
TEST(StatusMenuTest, TheHeaderSaysWhyCopiesAreNotRecorded)
{
    base::Settings settings;
    for (const bool active : { true, false }) {
        SCOPED_TRACE(active ? "recording" : "paused");
        StatusMenuInputs inputs;
        inputs.captureActive = active;
        inputs.versionText = "1.2 (7)";
        inputs.storageFailure = CaptureStorageFailure { CaptureStorageFailure::Cause::noSpace,
            "Could not update history database: database or disk is full" };
        const auto menu = buildStatusMenu(inputs, settings);
        ASSERT_GE(menu.size(), 4u);
        EXPECT_EQ(menu[0].title, "Quillarbor 1.2 (7)");
        EXPECT_EQ(menu[1].kind, StatusMenuItem::Kind::headerStatus);
        EXPECT_EQ(menu[1].title, "Copies are not being recorded");
        EXPECT_TRUE(menu[1].warning);
        EXPECT_FALSE(menu[1].active);
        EXPECT_EQ(menu[1].symbol, "exclamationmark.triangle.fill");
        EXPECT_EQ(menu[2].kind, StatusMenuItem::Kind::headerDetail);
        EXPECT_EQ(menu[2].title, "No space left on the disk that holds the history.");
        EXPECT_FALSE(menu[2].enabled);
        EXPECT_EQ(menu[2].toolTip, "Could not update history database: database or disk is full");
        EXPECT_EQ(menu[3].kind, StatusMenuItem::Kind::separator);
        EXPECT_EQ(find(menu, "Clipboard active"), nullptr);
        EXPECT_EQ(find(menu, "Clipboard paused"), nullptr);
        EXPECT_NE(find(menu, active ? "Pause Recording" : "Resume Recording"), nullptr)
            << "the recording rows stay as they are";
    }
}

// A workspace that can capture but not recognise text, open files, keep previews or pin:
// every row it cannot carry out is greyed in its place and says why; the rest work.
TEST(StatusMenuTest, RowsTheWorkspaceCannotCarryOutAreGreyedWithTheReason)
{
    base::Settings settings;
    StatusMenuInputs inputs;
    inputs.hasScreenshotWorkspace = true;
    inputs.dockedPreviewCount = 2;
    inputs.unavailableScreenshotActions
        = { ShortcutAction::recognizeScreenText, ShortcutAction::captureScrollVertical };
    inputs.opensFiles = false;
    inputs.keepsPreviews = false;
    inputs.pinsImages = false;
    const auto menu = buildStatusMenu(inputs, settings);
    const std::string reason = "Not available in this version.";
    for (const char* title : { "Recognize Screen Text", "Scroll Vertically", "Open Image or Project…",
             "Restore Screenshot Preview", "Show / Hide Pinned Images", "Unlock Pinned Images",
             "Close Pinned Images", "Show Recent Screenshots (2)" }) {
        const StatusMenuItem* row = find(menu, title);
        ASSERT_NE(row, nullptr) << title;
        EXPECT_FALSE(row->enabled) << title;
        EXPECT_EQ(row->toolTip, reason) << title;
    }
    EXPECT_FALSE(find(menu, "Recognize Screen Text")->keyEquivalent) << "no shortcut shown for it";
    for (const char* title : { "Capture Area…", "Capture Window…", "Recognize and Translate Screen Text" }) {
        ASSERT_NE(find(menu, title), nullptr) << title;
        EXPECT_TRUE(find(menu, title)->enabled) << title;
        EXPECT_TRUE(find(menu, title)->toolTip.empty()) << title;
    }
}

TEST(StatusMenuTest, RecentCopiesSkipTheTrashCollapseWhiteSpaceAndCut)
{
    base::Settings settings;
    std::vector<ClipboardEntry> history;
    history.push_back(textEntry("trashed newest"));
    history.push_back(textEntry("trashed second"));
    history.push_back(textEntry("two\n\n  words"));
    history.push_back(textEntry(std::string(36, 'a')));
    history.push_back(textEntry(std::string(37, 'b')));
    history.push_back(textEntry("fourth"));
    history.push_back(textEntry("fifth"));
    history.push_back(textEntry("sixth, not shown"));
    history[0].deletedAt = Date {};
    history[1].deletedAt = Date {};
    SourceApplication editor;
    editor.name = "Editor";
    history[5].sourceApplication = editor;

    const auto recent = recentUntrashedEntries(history);
    ASSERT_EQ(recent.size(), 5u);
    StatusMenuInputs inputs;
    inputs.recentEntries = recent;
    const auto menu = buildStatusMenu(inputs, settings);
    const StatusMenuItem* holder = find(menu, "Recent Copies");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(titles(holder->submenu),
        (std::vector<std::string> {
            "two words", std::string(36, 'a'), std::string(36, 'b') + "…", "fourth", "fifth" }));
    EXPECT_EQ(holder->submenu[0].action, StatusMenuAction::copyRecent);
    EXPECT_EQ(holder->submenu[0].representedObject, history[2].id.upperString());
    EXPECT_EQ(holder->submenu[0].symbol, "text.alignleft");
    EXPECT_EQ(holder->submenu[3].toolTip, "Editor\nfourth");
    EXPECT_EQ(holder->submenu[4].toolTip, "fifth");

    inputs.recentEntries = { &history[0], &history[1] };
    const auto emptyMenu = buildStatusMenu(inputs, settings);
    const StatusMenuItem* empty = find(emptyMenu, "Recent Copies");
    ASSERT_EQ(empty->submenu.size(), 1u);
    EXPECT_EQ(empty->submenu[0].title, "No Recent Copies");
    EXPECT_FALSE(empty->submenu[0].enabled);

    EXPECT_EQ(recentCopyTitle("ä" + std::string(34, 'x') + "é"), "ä" + std::string(34, 'x') + "é")
        << "counted in characters, not bytes";
}

TEST(StatusMenuTest, AMaskedRecentCopyShowsNothingOfItsValue)
{
    base::Settings settings;
    const std::string token = "ghp_" + std::string(36, 'Q');
    std::vector<ClipboardEntry> history;
    history.push_back(textEntry(token));
    history.push_back(textEntry("  " + token + "\n"));
    history.push_back(textEntry("ghp_ is how those tokens start"));
    SourceApplication terminal;
    terminal.name = "Terminal";
    history[0].sourceApplication = terminal;

    StatusMenuInputs inputs;
    inputs.recentEntries = recentUntrashedEntries(history);
    const auto menu = buildStatusMenu(inputs, settings);
    const StatusMenuItem* holder = find(menu, "Recent Copies");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->submenu.size(), 3u);
    struct Case {
        const char* name;
        std::string title;
        std::string toolTip;
        std::string symbol;
    };
    const Case cases[] = {
        { "a token", "Sensitive content", "Terminal\nSensitive content", "lock" },
        { "a token with blanks around it", "Sensitive content", "Sensitive content", "lock" },
        { "a sentence about tokens", "ghp_ is how those tokens start", "ghp_ is how those tokens start",
            "text.alignleft" },
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const Case& c = cases[index];
        const StatusMenuItem& row = holder->submenu[index];
        EXPECT_EQ(row.title, c.title) << c.name;
        EXPECT_EQ(row.toolTip, c.toolTip) << c.name;
        EXPECT_EQ(row.symbol, c.symbol) << c.name;
        // Still copies the entry itself.
        EXPECT_EQ(row.action, StatusMenuAction::copyRecent) << c.name;
        EXPECT_EQ(row.representedObject, history[index].id.upperString()) << c.name;
    }
}

TEST(StatusMenuTest, ShortcutKeysFromTheStoredConfiguration)
{
    struct Case {
        const char* name;
        std::int64_t keyCode;
        std::int64_t modifiers;
        const char* display;
        std::optional<MenuKeyEquivalent> expected;
        const char* shown;
    };
    const Case cases[] = {
        { "F5 without modifiers", 96, 0, "F5", MenuKeyEquivalent { char32_t(0xF704 + 4), 0 }, "F5" },
        { "all four modifiers", 40, 4096 | 2048 | 512 | 256, "K",
            MenuKeyEquivalent { U'k', 4096 | 2048 | 512 | 256 }, "Super+Ctrl+Alt+Shift+K" },
        { "a named key has none", 36, 256, "Return", std::nullopt, "" },
        { "space is a blank", 49, 2048, "Space", MenuKeyEquivalent { U' ', 2048 }, "Alt+Space" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base::Settings settings;
        (void)settings.setInteger("shortcut.captureScreen.keyCode", c.keyCode);
        (void)settings.setInteger("shortcut.captureScreen.modifiers", c.modifiers);
        (void)settings.setText("shortcut.captureScreen.display", c.display);
        EXPECT_EQ(menuKeyEquivalent(settings, ShortcutAction::captureScreen), c.expected);
        const std::vector<StatusMenuItem> menu = buildStatusMenu({}, settings);
        const StatusMenuItem* row = find(menu, title(ShortcutAction::captureScreen));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->shortcutText, c.shown);
    }
}

TEST(StatusMenuTest, TitleEllipsesAreStrippedOnce)
{
    EXPECT_EQ(stripTitleEllipsis("Manage History..."), "Manage History");
    EXPECT_EQ(stripTitleEllipsis("Capture Area…"), "Capture Area");
    EXPECT_EQ(stripTitleEllipsis("Quit"), "Quit");
    EXPECT_EQ(stripTitleEllipsis("Wait...…"), "Wait...");
}

TEST(StatusItemCaptureFeedbackTest, FramesAtTheGivenTimes)
{
    struct Case {
        double t;
        double opacity;
        double scale;
    };
    const Case cases[] = {
        { 0, 0, 0.78 },
        { 0.07, 0.5, 0.9725 },
        { 0.5, 1, 1 },
        { 1.09, 0.5, 1 },
        { 1.2, 0, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const auto frame = StatusItemCaptureFeedback::frameAt(false, c.t);
        EXPECT_NEAR(frame.opacity, c.opacity, 1e-9);
        EXPECT_NEAR(frame.scale, c.scale, 1e-9);
        const auto still = StatusItemCaptureFeedback::frameAt(true, c.t);
        EXPECT_EQ(still.opacity, 1);
        EXPECT_EQ(still.scale, 1);
    }
}

TEST(StatusItemCaptureFeedbackTest, PlaysRestartsAndEndsOnTheGlyph)
{
    testing::ManualScheduler scheduler;
    QImage glyph(18, 18, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::black);
    QImage check(18, 18, QImage::Format_ARGB32_Premultiplied);
    check.fill(Qt::green);
    std::vector<QImage> shown;
    StatusItemCaptureFeedback feedback(
        scheduler, glyph, check, [&](const QImage& image) { shown.push_back(image); });

    feedback.play(false);
    EXPECT_TRUE(feedback.isAnimating());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].pixelColor(9, 9), QColor(Qt::black)) << "t = 0 shows the glyph alone";
    scheduler.advance(std::chrono::milliseconds(495));
    EXPECT_EQ(shown.back().pixelColor(9, 9), QColor(Qt::green)) << "the check mark alone at 0.5 s";
    feedback.play(false);
    scheduler.advance(std::chrono::milliseconds(1150));
    EXPECT_TRUE(feedback.isAnimating()) << "a second capture restarts the 1.2 s";
    scheduler.advance(std::chrono::milliseconds(100));
    EXPECT_FALSE(feedback.isAnimating());
    EXPECT_EQ(shown.back().cacheKey(), glyph.cacheKey());
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    shown.clear();
    feedback.play(true);
    scheduler.advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(shown.size(), 1u) << "reduced motion shows one still frame";
    scheduler.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(shown.size(), 2u);

    feedback.detach();
    shown.clear();
    feedback.play(false);
    scheduler.advance(std::chrono::milliseconds(1300));
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(feedback.isAnimating()) << "ends by itself without an icon";
}

} // namespace
} // namespace quillarbor
