#include "app/model/HotKeyConfiguration.h"

#include "app/localization/Localization.h"
#include "app/model/ShellNotifications.h"
#include "base/Settings.h"
#include "platform/KeyCodeTable.h"

#include <gtest/gtest.h>

#include <array>

#include <set>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

TEST(ShortcutActionTest, TheTableHoldsTwentyActionsWithTheirDefaults)
{
    EXPECT_EQ(allShortcutActions().size(), 20u);
    std::set<std::string_view> raws;
    int global = 0;
    for (ShortcutAction action : allShortcutActions()) {
        raws.insert(rawValue(action));
        EXPECT_EQ(shortcutActionFromRaw(rawValue(action)), action);
        global += isGlobal(action) ? 1 : 0;
    }
    EXPECT_EQ(raws.size(), 20u);
    EXPECT_EQ(global, 12);
    EXPECT_EQ(shortcutActionFromRaw("deleteSelection"), std::nullopt)
        << "stored under its own name, \"delete\"";
    EXPECT_EQ(shortcutActionFromRaw("delete"), ShortcutAction::deleteSelection);

    struct Case {
        ShortcutAction action;
        HotKeyConfiguration expected;
        bool requiresModifier;
    };
    const std::vector<Case> cases {
        { ShortcutAction::openQuickPanel, { 9, 6144, "V" }, true },
        { ShortcutAction::capturePreviousArea, { 1, 6656, "S" }, true },
        { ShortcutAction::translateScreenText, { 16, 6144, "Y" }, true },
        { ShortcutAction::captureScrollHorizontal, { 15, 6656, "R" }, true },
        { ShortcutAction::paste, { 36, 0, "Return" }, false },
        { ShortcutAction::pastePlainText, { 36, 512, "Return" }, false },
        { ShortcutAction::deleteSelection, { 51, 0, "Delete" }, false },
        { ShortcutAction::revealInFinder, { 3, 2304, "F" }, true },
        { ShortcutAction::moreActions, { 36, 2304, "Return" }, true },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(rawValue(test.action)));
        EXPECT_EQ(defaultConfiguration(test.action), test.expected);
        EXPECT_EQ(requiresModifier(test.action), test.requiresModifier);
    }
    EXPECT_EQ(title(ShortcutAction::captureScreenshot), "Capture Area\u2026");
    EXPECT_EQ(screenshotActions().front(), ShortcutAction::captureScreenshot);
    EXPECT_EQ(screenshotActions().back(), ShortcutAction::translateScreenText);
}

TEST(HotKeyConfigurationTest, LoadingPrefersStoredKeysThenLegacyKeysThenDefaults)
{
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, nlohmann::json>> stored;
        ShortcutAction action;
        HotKeyConfiguration expected;
    };
    const std::vector<Case> cases {
        { "nothing stored", {}, ShortcutAction::captureScreen, { 2, 6144, "D" } },
        { "stored keys",
            { { "shortcut.captureScreen.keyCode", 0 }, { "shortcut.captureScreen.modifiers", 256 },
                { "shortcut.captureScreen.display", "A" } },
            ShortcutAction::captureScreen, { 0, 256, "A" } },
        { "function key named by its code",
            { { "shortcut.captureScreen.keyCode", 96 }, { "shortcut.captureScreen.display", "X" } },
            ShortcutAction::captureScreen, { 96, 0, "F5" } },
        { "no display stored", { { "shortcut.captureScreen.keyCode", 0 } }, ShortcutAction::captureScreen,
            { 0, 0, "?" } },
        { "legacy Quick Panel keys",
            { { "quickPanelHotKeyCode", 49 }, { "quickPanelHotKeyModifiers", 4096 },
                { "quickPanelHotKeyDisplay", "Space" } },
            ShortcutAction::openQuickPanel, { 49, 4096, "Space" } },
        { "legacy keys are the Quick Panel's alone", { { "quickPanelHotKeyCode", 49 } },
            ShortcutAction::captureScreen, { 2, 6144, "D" } },
        { "new keys win over legacy ones",
            { { "quickPanelHotKeyCode", 49 }, { "shortcut.openQuickPanel.keyCode", 9 },
                { "shortcut.openQuickPanel.modifiers", 256 }, { "shortcut.openQuickPanel.display", "V" } },
            ShortcutAction::openQuickPanel, { 9, 256, "V" } },
        { "a code outside 32 bits reads as the default", { { "shortcut.captureScreen.keyCode", -1 } },
            ShortcutAction::captureScreen, { 2, 6144, "D" } },
        { "a mask of the wrong kind reads as the default",
            { { "shortcut.captureScreen.keyCode", 0 }, { "shortcut.captureScreen.modifiers", "command" } },
            ShortcutAction::captureScreen, { 2, 6144, "D" } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        base::Settings settings;
        for (const auto& [key, value] : test.stored) {
            if (value.is_string()) {
                ASSERT_TRUE(settings.setText(key, value.get<std::string>()));
            } else {
                ASSERT_TRUE(settings.setInteger(key, value.get<std::int64_t>()));
            }
        }
        EXPECT_EQ(HotKeyConfiguration::load(settings, test.action), test.expected);
    }
}

TEST(HotKeyConfigurationTest, SavingWritesTheKeysAndAnnouncesTheAction)
{
    base::Settings settings;
    ASSERT_TRUE(settings.setInteger("quickPanelHotKeyCode", 49));
    std::vector<QString> announced;
    QObject::connect(&ShellNotifications::instance(), &ShellNotifications::shortcutConfigurationChanged,
        [&](const QString& action) { announced.push_back(action); });
    ASSERT_TRUE(HotKeyConfiguration::save(settings, { 17, 4352, "T" }, ShortcutAction::openQuickPanel));
    ASSERT_TRUE(HotKeyConfiguration::save(settings, { 17, 6144, "T" }, ShortcutAction::deleteSelection));
    EXPECT_EQ(settings.optionalInteger("shortcut.openQuickPanel.keyCode"), 17);
    EXPECT_EQ(settings.optionalInteger("shortcut.openQuickPanel.modifiers"), 4352);
    EXPECT_EQ(settings.optionalText("shortcut.openQuickPanel.display"), "T");
    EXPECT_EQ(settings.optionalInteger("quickPanelHotKeyCode"), 49) << "legacy keys are never written";
    EXPECT_EQ(HotKeyConfiguration::load(settings, ShortcutAction::openQuickPanel),
        (HotKeyConfiguration { 17, 4352, "T" }));
    EXPECT_EQ(
        announced, (std::vector<QString> { QStringLiteral("openQuickPanel"), QStringLiteral("delete") }));
    QObject::disconnect(&ShellNotifications::instance(), nullptr, nullptr, nullptr);
}

TEST(HotKeyConfigurationTest, RecordingAcceptsOnlyUsableCombinations)
{
    auto press = [](std::uint32_t code, KeyModifierFlags flags, std::string characters = {}) {
        return RecordedKeyPress { code, flags, std::move(characters) };
    };
    struct Case {
        std::string name;
        RecordedKeyPress press;
        bool requiresModifier;
        std::optional<HotKeyConfiguration> expected;
    };
    const std::vector<Case> cases {
        { "shift alone is no modifier", press(0, { .shift = true }, "a"), true, std::nullopt },
        { "control", press(0, { .control = true }, "a"), true, HotKeyConfiguration { 0, 4096, "A" } },
        { "lock and pad flags are ignored",
            press(0, { .command = true, .capsLock = true, .numericPad = true }, "a"), true,
            HotKeyConfiguration { 0, 256, "A" } },
        { "function key alone", press(96, {}), true, HotKeyConfiguration { 96, 0, "F5" } },
        { "plain Return", press(36, {}), false, HotKeyConfiguration { 36, 0, "Return" } },
        { "plain letter", press(0, {}, "a"), false, std::nullopt },
        { "shift suffices without a requirement", press(0, { .shift = true }, "a"), false,
            HotKeyConfiguration { 0, 512, "A" } },
        { "keypad Enter", press(76, {}), false, HotKeyConfiguration { 76, 0, "Return" } },
        { "forward delete", press(117, {}), false, HotKeyConfiguration { 117, 0, "Delete" } },
        { "Escape never", press(53, { .command = true }), false, std::nullopt },
        { "no characters", press(10, { .command = true }), true, HotKeyConfiguration { 10, 256, "?" } },
        { "non-ASCII character", press(41, { .option = true }, "ö"), true,
            HotKeyConfiguration { 41, 2048, "Ö" } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(HotKeyConfiguration::record(test.press, test.requiresModifier), test.expected);
    }
}

TEST(HotKeyConfigurationTest, NamesAndMenuKeys)
{
    EXPECT_EQ(HotKeyConfiguration::modifierNames(6656),
        (std::vector<std::string> { "control", "option", "shift" }));
    EXPECT_EQ(defaultConfiguration(ShortcutAction::capturePreviousArea).spokenDescription(),
        "Control-Option-Shift-S");
    EXPECT_EQ(defaultConfiguration(ShortcutAction::openQuickPanel).spokenDescription(), "Control-Option-V");
    EXPECT_EQ(defaultConfiguration(ShortcutAction::openQuickPanel).menuKeyEquivalent(), U"v");
    EXPECT_EQ(defaultConfiguration(ShortcutAction::paste).menuKeyEquivalent(), std::nullopt);
    EXPECT_EQ(defaultConfiguration(ShortcutAction::preview).menuKeyEquivalent(), U" ");
    EXPECT_EQ((HotKeyConfiguration { 122, 0, "F1" }).menuKeyEquivalent(), std::u32string(1, 0xF704));
    EXPECT_EQ((HotKeyConfiguration { 90, 0, "F20" }).menuKeyEquivalent(), std::u32string(1, 0xF717));
    EXPECT_EQ(HotKeyConfiguration::functionKeyName(64), "F17");
    EXPECT_EQ(HotKeyConfiguration::functionKeyName(9), std::nullopt);
}

// Function keys are numbered from the one key table: their stored codes follow no order of
// their own.
TEST(KeyCodeTableTest, FunctionKeysTakeTheirNumbersFromTheKeyTable)
{
    constexpr std::array<std::uint32_t, 20> codes { 122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111,
        105, 107, 113, 106, 64, 79, 80, 90 };
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(platform::functionKeyNumber(codes[i]), int(i) + 1) << codes[i];
    }
    for (std::uint32_t other :
        { platform::storedKeyCodes::escape, platform::storedKeyCodes::returnKey, 0u, 127u }) {
        EXPECT_EQ(platform::functionKeyNumber(other), std::nullopt) << other;
    }
}

TEST(KeyCodeTableTest, StoredKeysMapToX11KeysAndModifiers)
{
    using namespace platform;
    EXPECT_EQ(x11KeySymbol(9), std::uint32_t('v'));
    EXPECT_EQ(x11KeySymbol(36), 0xff0du) << "Return";
    EXPECT_EQ(x11KeySymbol(96), 0xffc2u) << "F5";
    EXPECT_EQ(x11KeySymbol(126), 0xff52u) << "Up";
    EXPECT_EQ(x11KeySymbol(10), std::nullopt) << "the ISO section key has no fixed symbol";
    EXPECT_EQ(x11ModifierMask(storedModifiers::command), x11Modifiers::control);
    EXPECT_EQ(x11ModifierMask(storedModifiers::option), x11Modifiers::alt);
    EXPECT_EQ(x11ModifierMask(storedModifiers::control), x11Modifiers::meta);
    EXPECT_EQ(x11ModifierMask(6656), x11Modifiers::meta | x11Modifiers::alt | x11Modifiers::shift);
    // Every default shortcut has a key on this side.
    for (ShortcutAction action : allShortcutActions()) {
        EXPECT_TRUE(x11KeySymbol(defaultConfiguration(action).keyCode)) << rawValue(action);
    }
}

// One notation wherever a shortcut is shown (tray menu, settings rows, key caps, Quick Panel):
// the desktop's own names, Super first, as a desktop writes "Super+Alt+S".
TEST(HotKeyConfigurationTest, OneNotationForEveryShortcutShown)
{
    struct Case {
        std::string name;
        HotKeyConfiguration configuration;
        std::vector<std::string> parts;
    };
    const std::vector<Case> cases {
        { "capture", defaultConfiguration(ShortcutAction::captureScreenshot), { "Super", "Alt", "S" } },
        { "previous area", defaultConfiguration(ShortcutAction::capturePreviousArea),
            { "Super", "Alt", "Shift", "S" } },
        { "every modifier", { 40, 256 | 512 | 2048 | 4096, "K" }, { "Super", "Ctrl", "Alt", "Shift", "K" } },
        { "command is Ctrl", { 8, 256, "C" }, { "Ctrl", "C" } },
        { "a named key alone", { 36, 0, "Return" }, { "Return" } },
        { "a function key", { 99, 512, "F3" }, { "Shift", "F3" } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.configuration.displayParts(), test.parts);
        std::string joined;
        for (const std::string& part : test.parts) {
            joined += joined.empty() ? part : "+" + part;
        }
        EXPECT_EQ(test.configuration.displayText(), joined);
    }
    EXPECT_EQ(HotKeyConfiguration::displayText(256, ","), "Ctrl+,");
}

// The German names of the keys the next test shows; any other text as it is.
std::string germanWord(std::string_view key)
{
    const std::pair<std::string_view, std::string_view> words[]
        = { { "Ctrl", "Strg" }, { "Return", "Eingabe" }, { "Space", "Leertaste" } };
    for (const auto& [english, german] : words) {
        if (key == english) {
            return std::string(german);
        }
    }
    return std::string(key);
}

// A recorded key keeps its English name in the settings; only what is shown follows the language.
TEST(HotKeyConfigurationTest, KeyNamesShowInTheLanguageAndAreStoredInEnglish)
{
    struct German {
        German()
        {
            installLocalizer(
                { .lookup = germanWord, .byteCount = englishByteCount, .countedLookup = nullptr });
        }
        ~German() { installLocalizer({}); }
    } german;
    const std::optional<HotKeyConfiguration> recorded
        = HotKeyConfiguration::record(RecordedKeyPress { 36, { .command = true }, "\r" }, true);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->displayKey, "Return");
    EXPECT_EQ(recorded->displayParts(), (std::vector<std::string> { "Strg", "Eingabe" }));
    EXPECT_EQ(recorded->displayText(), "Strg+Eingabe");
    base::Settings settings;
    ASSERT_TRUE(HotKeyConfiguration::save(settings, *recorded, ShortcutAction::paste));
    EXPECT_EQ(settings.optionalText("shortcut.paste.display"), "Return");
    EXPECT_EQ(HotKeyConfiguration::load(settings, ShortcutAction::paste), *recorded);
    const HotKeyConfiguration space { 49, 4096, "Space" };
    EXPECT_EQ(space.displayParts(), (std::vector<std::string> { "Super", "Leertaste" }));
    EXPECT_EQ(space.menuKeyEquivalent(), std::u32string(U" ")) << "read from the stored name";
}

} // namespace
} // namespace quillarbor
