#include "app/pasteboard/CapturePolicy.h"

#include "app/pasteboard/PasteboardPayload.h"
#include "base/Settings.h"
#include "platform/fake/FakePasteboard.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using Configure = std::function<void(base::Settings&)>;

TEST(CapturePolicyTest, AllowsSource)
{
    struct Case {
        std::string name;
        Configure setup;
        std::optional<std::string> bundleIdentifier;
        bool allowed;
    };
    const Configure none = [](base::Settings&) {};
    const std::vector<Case> cases {
        { "no bundle identifier", none, std::nullopt, true },
        { "an ordinary application", none, "org.kde.kate", true },
        { "password manager with the setting absent", none, "com.bitwarden.desktop", false },
        { "every built-in password manager", none, "com.lastpass.LastPass", false },
        { "KeePassXC by its desktop-file id", none, "org.keepassxc.KeePassXC", false },
        { "1Password by its Linux desktop-file id", none, "1password", false },
        { "letter case differs from a built-in one", none, "com.Bitwarden.desktop", true },
        { "password managers allowed",
            [](base::Settings& s) { ASSERT_TRUE(s.setBoolean("excludePasswordManagers", false)); },
            "com.bitwarden.desktop", true },
        { "password managers allowed but this one excluded by name",
            [](base::Settings& s) {
                ASSERT_TRUE(s.setBoolean("excludePasswordManagers", false));
                ASSERT_TRUE(s.setTextList("excludedBundleIdentifiers", { "com.bitwarden.desktop" }));
            },
            "com.bitwarden.desktop", false },
        { "excluded by the user",
            [](base::Settings& s) {
                ASSERT_TRUE(s.setTextList("excludedBundleIdentifiers", { "org.kde.kate" }));
            },
            "org.kde.kate", false },
        { "exclusions are whole identifiers, not prefixes",
            [](base::Settings& s) { ASSERT_TRUE(s.setTextList("excludedBundleIdentifiers", { "org.kde" })); },
            "org.kde.kate", true },
        { "a setting of the wrong kind reads as its default",
            [](base::Settings& s) {
                ASSERT_TRUE(s.setText("excludePasswordManagers", "no"));
                ASSERT_TRUE(s.setText("excludedBundleIdentifiers", "org.kde.kate"));
            },
            "com.1password.1password", false },
        { "a list holding other kinds reads as empty",
            [](base::Settings& s) {
                ASSERT_TRUE(
                    s.setList("excludedBundleIdentifiers", base::Settings::List { "org.kde.kate", 3 }));
            },
            "org.kde.kate", true },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        base::Settings settings;
        testCase.setup(settings);
        EXPECT_EQ(CapturePolicy(settings).allowsSource(testCase.bundleIdentifier), testCase.allowed);
    }
}

TEST(CapturePolicyTest, IsCaptureActive)
{
    const auto now = Date(1'750'000'000s);
    const double nowSeconds = 1'750'000'000;
    struct Case {
        std::string name;
        Configure setup;
        bool active;
    };
    const std::vector<Case> cases {
        { "nothing stored", [](base::Settings&) {}, true },
        { "disabled", [](base::Settings& s) { ASSERT_TRUE(s.setBoolean("captureEnabled", false)); }, false },
        { "enabled stored as text counts as enabled",
            [](base::Settings& s) { ASSERT_TRUE(s.setText("captureEnabled", "false")); }, true },
        { "paused until now",
            [&](base::Settings& s) { ASSERT_TRUE(s.setReal("capturePausedUntil", nowSeconds)); }, true },
        { "paused until a second from now",
            [&](base::Settings& s) { ASSERT_TRUE(s.setReal("capturePausedUntil", nowSeconds + 1)); }, false },
        { "pause in the past", [&](base::Settings& s) { ASSERT_TRUE(s.setReal("capturePausedUntil", 1000)); },
            true },
        { "pause of 0 or less", [&](base::Settings& s) { ASSERT_TRUE(s.setReal("capturePausedUntil", -5)); },
            true },
        { "disabled whatever the pause says",
            [&](base::Settings& s) {
                ASSERT_TRUE(s.setBoolean("captureEnabled", false));
                ASSERT_TRUE(s.setReal("capturePausedUntil", 1000));
            },
            false },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        base::Settings settings;
        testCase.setup(settings);
        EXPECT_EQ(CapturePolicy(settings).isCaptureActive(now), testCase.active);
    }
}

TEST(CapturePolicyTest, ContentMarkedSecretByAPasswordManagerIsRefused)
{
    using platform::PasteboardFlavour;
    base::Settings settings;
    CapturePolicy policy(settings);
    platform::FakePasteboard pasteboard;
    int secretReads = 0;
    pasteboard.copy({ { { PasteboardFlavour::lazy("public.utf8-plain-text",
                              [&] {
                                  ++secretReads;
                                  return std::optional<std::string>("hunter2");
                              }),
        PasteboardFlavour::data("x-kde-passwordManagerHint", "secret") } } });
    EXPECT_FALSE(policy.allowsContent(pasteboard));
    EXPECT_EQ(secretReads, 0) << "the secret itself is never read";

    PasteboardPayload payload;
    payload.items.push_back({ 0,
        { PasteboardPayload::Representation::text("public.utf8-plain-text", "hunter2"),
            PasteboardPayload::Representation::data("x-kde-passwordManagerHint", "secret") } });
    EXPECT_FALSE(policy.allowsContent(payload));

    pasteboard.copy({ { { PasteboardFlavour::text("public.utf8-plain-text", "hello"),
        PasteboardFlavour::data("x-kde-passwordManagerHint", "other") } } });
    EXPECT_TRUE(policy.allowsContent(pasteboard));

    ASSERT_TRUE(settings.setBoolean("excludePasswordManagers", false));
    EXPECT_TRUE(policy.allowsContent(payload));
}

TEST(CapturePolicyTest, PasteSettingsDefaultToOnAndIgnoreValuesOfTheWrongKind)
{
    base::Settings settings;
    EXPECT_TRUE(captureSettings::readAutomaticPaste(settings));
    ASSERT_TRUE(settings.setText("automaticPaste", "false"));
    EXPECT_TRUE(captureSettings::readAutomaticPaste(settings));
    ASSERT_TRUE(settings.setBoolean("automaticPaste", false));
    EXPECT_FALSE(captureSettings::readAutomaticPaste(settings));
    ASSERT_TRUE(settings.setInteger("pauseWhenLocked", 0));
    EXPECT_TRUE(captureSettings::readPauseWhenLocked(settings));
    EXPECT_TRUE(captureSettings::readScrollCaptureAutomatic(settings));
}

} // namespace
} // namespace quillarbor
