#include "app/text/ScreenTextRecognitionController.h"
#include "app/text/TextRecognitionSettingsView.h"
#include "app/ui/AppAppearance.h"
#include "base/Settings.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeMainThread.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace quillarbor::testing {
namespace {

namespace keys = translationSettingsKeys;

class TextRecognitionSettingsTest : public ::testing::Test {
protected:
    void type(QLineEdit& edit, const QString& text)
    {
        edit.setText(text);
        Q_EMIT edit.textEdited(text);
    }

    base::Settings settings;
    platform::FakeMainThread mainThread;
    platform::FakeKeychain keychain { mainThread };
    const std::string service { TranslationSettings::keychainService };
};

TEST_F(TextRecognitionSettingsTest, NothingStoredShowsTheFirstPresetAndChoicesAreStoredAtOnce)
{
    TextRecognitionSettingsView page(settings, keychain);
    TranslationSettingsSection& section = page.translation();
    EXPECT_EQ(section.preset().currentData().toString(), QStringLiteral("deepseek"));
    EXPECT_EQ(section.baseURL().text(), QStringLiteral("https://api.deepseek.com"));
    EXPECT_FALSE(section.unavailable().isVisibleTo(&page));

    section.preset().setCurrentIndex(section.preset().findData(QStringLiteral("openai")));
    Q_EMIT section.preset().activated(section.preset().currentIndex());
    EXPECT_EQ(settings.optionalText(keys::baseURL), "https://api.openai.com/v1");
    EXPECT_EQ(settings.optionalText(keys::model), "gpt-6-luna");

    // A trailing slash keeps the preset; a capital letter makes the address a custom one.
    type(section.baseURL(), QStringLiteral("https://api.openai.com/v1/"));
    EXPECT_EQ(section.preset().currentData().toString(), QStringLiteral("openai"));
    type(section.baseURL(), QStringLiteral("https://API.openai.com/v1"));
    EXPECT_EQ(section.preset().currentData().toString(), QStringLiteral("custom"));
}

TEST_F(TextRecognitionSettingsTest, TheKeyBelongsToTheAddressItWasTypedFor)
{
    (void)settings.setText(keys::baseURL, "https://api.openai.com/v1");
    TextRecognitionSettingsView page(settings, keychain);
    TranslationSettingsSection& section = page.translation();
    mainThread.runPending();
    // Keystrokes while the keyring works are coalesced: the last text is written last.
    type(section.apiKey(), QStringLiteral("s"));
    type(section.apiKey(), QStringLiteral("sk"));
    type(section.apiKey(), QStringLiteral(" sk-open "));
    mainThread.runPending();
    EXPECT_FALSE(section.isSavingKey());
    const std::string openAI
        = *TranslationSettings::keychainAccount(QStringLiteral("https://api.openai.com/v1"));
    EXPECT_EQ(keychain.items().at({ service, openAI }), "sk-open");

    // Another service's address shows no key; its own key is kept apart.
    type(section.baseURL(), QStringLiteral("https://api.deepseek.com"));
    mainThread.runPending();
    EXPECT_EQ(section.apiKey().text(), QString());
    type(section.apiKey(), QStringLiteral("sk-deep"));
    mainThread.runPending();
    type(section.baseURL(), QStringLiteral("https://api.openai.com/v1"));
    mainThread.runPending();
    EXPECT_EQ(section.apiKey().text(), QStringLiteral("sk-open"));

    // Clearing the field removes the key; a keyring that cannot be reached says so in red.
    type(section.apiKey(), QString());
    mainThread.runPending();
    EXPECT_FALSE(keychain.items().contains({ service, openAI }));
    keychain.setUnavailable(true);
    type(section.apiKey(), QStringLiteral("sk-new"));
    mainThread.runPending();
    EXPECT_TRUE(section.keyFailure().isVisibleTo(&page));
}

TEST_F(TextRecognitionSettingsTest, AStoredOnDeviceChoiceSaysItIsUnavailable)
{
    (void)settings.setText(keys::provider, "apple");
    TextRecognitionSettingsView page(settings, keychain);
    EXPECT_TRUE(page.translation().unavailable().isVisibleTo(&page));
    EXPECT_FALSE(page.translation().baseURL().isVisibleTo(&page)) << "the service rows hide";
}

TEST_F(TextRecognitionSettingsTest, Screenshots)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "no display";
    }
    const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        TextRecognitionSettingsView page(settings, keychain);
        page.resize(640, 700);
        page.show();
        QApplication::processEvents();
        EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/text-settings-")
            + QString::fromLatin1(appearance) + QStringLiteral(".png")));
    }
    applyAppAppearance("light");
}

} // namespace
} // namespace quillarbor::testing
