#include "app/text/ScreenTextRecognitionController.h"
#include "app/text/TextRecognitionSettingsView.h"
#include "app/ui/AppAppearance.h"
#include "base/Settings.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/app/text/TranslationStandIn.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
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

    std::map<std::string, std::string> storedValues() const
    {
        std::map<std::string, std::string> values;
        for (const std::string& key : settings.keys()) {
            values[key] = settings.value(key)->dump();
        }
        return values;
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

QByteArray translationEvent(const QString& piece)
{
    return "data: "
        + QJsonDocument(QJsonObject { { QStringLiteral("choices"),
                            QJsonArray { QJsonObject { { QStringLiteral("delta"),
                                QJsonObject { { QStringLiteral("content"), piece } } } } } } })
              .toJson(QJsonDocument::Compact);
}

TEST_F(TextRecognitionSettingsTest, ASetUpThatCannotTranslateFailsAtOnceInRed)
{
    struct Case {
        const char* name;
        std::string provider;
        std::string baseURL;
        QString key;
        TranslationError::Kind kind;
    };
    const std::vector<Case> cases {
        { "the on-device choice", "apple", "https://api.openai.com/v1", QStringLiteral("sk"),
            TranslationError::Kind::appleIntelligenceUnavailable },
        { "a preset that needs a key, none typed", "openai", "https://api.openai.com/v1", QString(),
            TranslationError::Kind::notConfigured },
        { "plain http to another computer", "openai", "http://192.168.1.20:11434/v1", QStringLiteral("sk"),
            TranslationError::Kind::notConfigured },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        (void)settings.setText(keys::provider, row.provider);
        (void)settings.setText(keys::baseURL, row.baseURL);
        TextRecognitionSettingsView page(settings, keychain);
        TranslationSettingsSection& section = page.translation();
        mainThread.runPending();
        section.apiKey().setText(row.key);
        section.testButton().click();
        EXPECT_FALSE(section.isTesting());
        EXPECT_FALSE(section.testProgress().isVisibleTo(&page));
        EXPECT_TRUE(section.testButton().isEnabled());
        EXPECT_TRUE(section.testFailed());
        EXPECT_EQ(
            section.testResult(), (TranslationError { row.kind, 0, std::nullopt }.localizedDescription()));
        EXPECT_TRUE(section.testText().isVisibleTo(&page));
    }
}

TEST_F(TextRecognitionSettingsTest, TheTestTranslatesTheFixedSentenceWithTheKeyAsTypedAndStoresNothing)
{
    TranslationStandIn service;
    service.script(
        { TranslationStandIn::events({ translationEvent(QStringLiteral("\n\n Die Bildschirmfotos ")),
              translationEvent(QStringLiteral("bleiben hier.\n")), "data: [DONE]" }),
            TranslationStandIn::plain(500, R"({"error":{"message":"model not loaded"}})") });
    (void)settings.setText(keys::baseURL, service.address().toStdString());
    (void)settings.setText(keys::model, "m1");
    (void)settings.setText(keys::targetLanguage, "de");
    TextRecognitionSettingsView page(settings, keychain);
    TranslationSettingsSection& section = page.translation();
    mainThread.runPending();
    // The keyring refuses the key; the test still uses it.
    keychain.setUnavailable(true);
    type(section.apiKey(), QStringLiteral("sk-typed"));
    mainThread.runPending();
    const std::map<std::string, std::string> stored = storedValues();

    section.testButton().click();
    EXPECT_TRUE(section.isTesting());
    EXPECT_FALSE(section.testButton().isEnabled()) << "one test at a time";
    EXPECT_TRUE(section.testProgress().isVisibleTo(&page));
    ASSERT_TRUE(waitUntil([&] { return !section.isTesting(); }));
    EXPECT_EQ(section.testResult(), QStringLiteral("Die Bildschirmfotos bleiben hier."))
        << "blank lines trimmed";
    EXPECT_FALSE(section.testFailed());
    EXPECT_FALSE(section.testProgress().isVisibleTo(&page));
    EXPECT_TRUE(section.testButton().isEnabled());
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].header("Authorization"), "Bearer sk-typed");
    const QJsonObject body = QJsonDocument::fromJson(service.requests()[0].body).object();
    const QJsonArray messages = body.value(QLatin1String("messages")).toArray();
    EXPECT_EQ(messages.last().toObject().value(QLatin1String("content")).toString(),
        QStringLiteral("Screenshots stay on this Mac."));
    EXPECT_EQ(messages.first().toObject().value(QLatin1String("content")).toString(),
        translationSystemPrompt(QStringLiteral("de")));

    // The next test hides the last answer while it runs, and shows the service's failure in red.
    section.testButton().click();
    EXPECT_EQ(section.testResult(), std::nullopt);
    EXPECT_FALSE(section.testText().isVisibleTo(&page));
    ASSERT_TRUE(waitUntil([&] { return !section.isTesting(); }));
    EXPECT_TRUE(section.testFailed());
    EXPECT_EQ(section.testResult(),
        (TranslationError { TranslationError::Kind::service, 500, QStringLiteral("model not loaded") }
                .localizedDescription()));
    EXPECT_EQ(storedValues(), stored) << "a test stores nothing";
    EXPECT_TRUE(keychain.items().empty());
}

TEST_F(TextRecognitionSettingsTest, LeavingThePageEndsARunningTestWithoutAWord)
{
    TranslationStandIn service;
    service.script({ TranslationStandIn::openEvents({ translationEvent(QStringLiteral("Die")) }) });
    (void)settings.setText(keys::baseURL, service.address().toStdString());
    (void)settings.setText(keys::model, "m1");
    TextRecognitionSettingsView page(settings, keychain);
    TranslationSettingsSection& section = page.translation();
    page.show();
    section.testButton().click();
    ASSERT_TRUE(waitUntil([&] { return service.hasOpenConnection(); }));
    page.hide();
    EXPECT_FALSE(section.isTesting());
    service.dropConnections();
    QApplication::processEvents();
    EXPECT_EQ(section.testResult(), std::nullopt);
    page.show();
    EXPECT_TRUE(section.testButton().isEnabled());
    EXPECT_FALSE(section.testText().isVisibleTo(&page)) << "the row starts untested";
}

// The test button is as wide as its title before a test, beside an answer and beside a failure.
TEST_F(TextRecognitionSettingsTest, TheTestButtonKeepsItsWidth)
{
    TranslationStandIn service;
    service.script(
        { TranslationStandIn::events({ translationEvent(QStringLiteral("Bleiben hier.")), "data: [DONE]" }),
            TranslationStandIn::plain(500, R"({"error":{"message":"model not loaded"}})") });
    (void)settings.setText(keys::baseURL, service.address().toStdString());
    (void)settings.setText(keys::model, "m1");
    TextRecognitionSettingsView page(settings, keychain);
    page.resize(640, 700);
    page.show();
    QApplication::processEvents();
    TranslationSettingsSection& section = page.translation();
    QPushButton& button = section.testButton();
    const int natural = button.sizeHint().width();
    EXPECT_EQ(button.width(), natural) << "before a test";
    const int left = button.x();
    for (const char* state : { "answer", "failure" }) {
        button.click();
        ASSERT_TRUE(waitUntil([&] { return !section.isTesting(); }));
        QApplication::processEvents();
        EXPECT_TRUE(section.testText().isVisible()) << state;
        EXPECT_EQ(button.width(), natural) << state;
        EXPECT_EQ(button.x(), left) << state;
    }
}

TEST_F(TextRecognitionSettingsTest, ALongAnswerIsCutToTwoLines)
{
    TranslationStandIn service;
    const QString answer
        = QStringLiteral("Bildschirmfotos bleiben auf diesem Computer. ").repeated(12).trimmed();
    service.script({ TranslationStandIn::events({ translationEvent(answer), "data: [DONE]" }) });
    (void)settings.setText(keys::baseURL, service.address().toStdString());
    (void)settings.setText(keys::model, "m1");
    TextRecognitionSettingsView page(settings, keychain);
    page.resize(640, 700);
    page.show();
    TranslationSettingsSection& section = page.translation();
    section.testButton().click();
    ASSERT_TRUE(waitUntil([&] { return !section.isTesting(); }));
    QApplication::processEvents();
    EXPECT_EQ(section.testResult(), answer);
    const QLabel& label = section.testText();
    EXPECT_TRUE(label.text().endsWith(QChar(0x2026))) << label.text().toStdString();
    EXPECT_LE(label.heightForWidth(label.width()), 2 * label.fontMetrics().lineSpacing() + 2);
    EXPECT_EQ(label.toolTip(), answer) << "the whole answer stays readable";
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
    // The test row answered, and failed.
    (void)settings.setText(keys::model, "qwen3:8b");
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        TranslationStandIn service;
        (void)settings.setText(keys::baseURL, service.address().toStdString());
        service.script(
            { TranslationStandIn::events(
                  { translationEvent(QStringLiteral("Die Bildschirmfotos bleiben auf diesem Computer.")),
                      "data: [DONE]" }),
                TranslationStandIn::plain(
                    404, R"({"error":{"message":"model \"qwen3:8b\" not found, try pulling it first"}})") });
        TextRecognitionSettingsView page(settings, keychain);
        page.resize(640, 760);
        page.show();
        TranslationSettingsSection& section = page.translation();
        for (const char* state : { "answer", "failure" }) {
            section.testButton().click();
            ASSERT_TRUE(waitUntil([&] { return !section.isTesting(); }));
            QApplication::processEvents();
            EXPECT_TRUE(
                page.grab().save(folder + QStringLiteral("/text-settings-test-") + QString::fromLatin1(state)
                    + QLatin1Char('-') + QString::fromLatin1(appearance) + QStringLiteral(".png")));
        }
    }
    applyAppAppearance("light");
}

} // namespace
} // namespace quillarbor::testing
