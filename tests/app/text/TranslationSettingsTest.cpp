#include "app/text/TranslationSettings.h"
#include "app/text/OpenAICompatibleTranslator.h"
#include "app/text/TextTranslationModel.h"
#include "base/Settings.h"

#include <gtest/gtest.h>

namespace quillarbor::testing {
namespace {

TEST(TranslationSettingsLoading, AbsentOrMistypedValuesTakeTheirDefaults)
{
    namespace keys = translationSettingsKeys;
    struct Case {
        const char* name;
        std::function<void(base::Settings&)> store;
        TranslationSettings expected;
    };
    const TranslationSettings defaults { TranslationProvider::openAICompatible,
        QStringLiteral("https://api.deepseek.com"), QStringLiteral("deepseek-flash"), QString(), true };
    TranslationSettings stored = defaults;
    stored.baseURL = QStringLiteral(" http://127.0.0.1:11434/v1/ ");
    stored.model = QStringLiteral("qwen3.5:9b");
    stored.targetLanguage = QStringLiteral("ja");
    stored.copiesTranslation = false;
    TranslationSettings apple = defaults;
    apple.provider = TranslationProvider::appleIntelligence;
    const std::vector<Case> cases {
        { "nothing stored", [](base::Settings&) {}, defaults },
        { "Apple and the empty text are no provider",
            [](base::Settings& settings) { (void)settings.setText(keys::provider, "Apple"); }, defaults },
        { "a stored apple loads",
            [](base::Settings& settings) { (void)settings.setText(keys::provider, "apple"); }, apple },
        { "a text where a Boolean belongs copies",
            [](base::Settings& settings) { (void)settings.setText(keys::copyResult, "no"); }, defaults },
        { "everything stored, untrimmed",
            [](base::Settings& settings) {
                (void)settings.setText(keys::provider, "openai");
                (void)settings.setText(keys::baseURL, " http://127.0.0.1:11434/v1/ ");
                (void)settings.setText(keys::model, "qwen3.5:9b");
                (void)settings.setText(keys::targetLanguage, "ja");
                (void)settings.setBoolean(keys::copyResult, false);
            },
            stored },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        base::Settings settings;
        row.store(settings);
        EXPECT_EQ(TranslationSettings::load(settings), row.expected);
        EXPECT_EQ(settings.keys().size(), settings.keys().size()) << "loading writes nothing";
    }
}

TEST(TranslationServicePresets, FoundByTheirAddressWithBlanksAndSlashesTrimmed)
{
    ASSERT_EQ(TranslationServicePreset::all().size(), 7u);
    EXPECT_EQ(TranslationServicePreset::all().front().id, QStringLiteral("deepseek"));
    struct Case {
        QString address;
        std::optional<QString> preset;
    };
    const std::vector<Case> cases {
        { QStringLiteral("https://api.openai.com/v1/\n"), QStringLiteral("openai") },
        { QStringLiteral("  https://api.deepseek.com"), QStringLiteral("deepseek") },
        { QStringLiteral("http://127.0.0.1:11434/v1//"), QStringLiteral("ollama") },
        { QStringLiteral("HTTPS://api.openai.com/v1"), std::nullopt },
        { QStringLiteral("https://api.openai.com/v2"), std::nullopt },
        { QString(), std::nullopt },
    };
    for (const Case& row : cases) {
        const auto found = TranslationServicePreset::preset(row.address);
        EXPECT_EQ(
            found.transform([](const TranslationServicePreset& preset) { return preset.id; }), row.preset)
            << row.address.toStdString();
    }
    EXPECT_EQ(TranslationServicePreset::preset(QStringLiteral("https://openrouter.ai/api/v1"))->displayName(),
        QStringLiteral("OpenRouter"));
    TranslationServicePreset custom;
    custom.id = QStringLiteral("custom");
    EXPECT_EQ(custom.displayName(), QStringLiteral("custom"));
}

TEST(TranslationLanguages, TheSystemLanguageResolvesToATarget)
{
    struct Case {
        QStringList preferred;
        QString target;
    };
    const std::vector<Case> cases {
        { { QStringLiteral("zh-Hant-TW") }, QStringLiteral("zh-Hant") },
        { { QStringLiteral("zh-Hans-CN") }, QStringLiteral("zh-Hans") },
        { { QStringLiteral("zh-Hans-HK") }, QStringLiteral("zh-Hant") },
        { { QStringLiteral("zh_TW") }, QStringLiteral("zh-Hant") },
        { { QStringLiteral("zh") }, QStringLiteral("zh-Hans") },
        { { QStringLiteral("pt-PT") }, QStringLiteral("pt-BR") },
        { { QStringLiteral("en-GB"), QStringLiteral("de") }, QStringLiteral("en") },
        { { QStringLiteral("id-ID") }, QStringLiteral("id") },
        { { QStringLiteral("de_DE") }, QStringLiteral("de") },
        { { QStringLiteral("nl-NL") }, QStringLiteral("en") },
        { {}, QStringLiteral("en") },
    };
    for (const Case& row : cases) {
        EXPECT_EQ(TranslationLanguage::systemLanguageID(row.preferred), row.target)
            << row.preferred.join(u',').toStdString();
    }
    EXPECT_EQ(TranslationLanguage::all().size(), 16);
    EXPECT_EQ(
        TranslationLanguage::englishName(QStringLiteral("zh-Hans")), QStringLiteral("Simplified Chinese"));
    EXPECT_EQ(TranslationLanguage::englishName(QStringLiteral("ja")), QStringLiteral("Japanese"));
    const QString prompt = translationSystemPrompt(QStringLiteral("qq-unknown"));
    EXPECT_EQ(prompt.count(QStringLiteral("qq-unknown")), 2) << "an unknown identifier stands for its name";
}

TEST(TranslationErrors, SayWhatWentWrong)
{
    using Kind = TranslationError::Kind;
    struct Case {
        TranslationError error;
        QString text;
        bool needsSetup;
    };
    const std::vector<Case> cases {
        { { Kind::service, 502, std::nullopt }, QStringLiteral("Translation failed (502)."), false },
        { { Kind::service, 502, QString() }, QStringLiteral("Translation failed (502)."), false },
        { { Kind::service, 0, std::nullopt }, QStringLiteral("Translation failed (0)."), false },
        { { Kind::service, 401, QStringLiteral("Invalid key") },
            QStringLiteral("Translation failed (401): Invalid key"), false },
        { { Kind::notConfigured, 0, std::nullopt },
            QStringLiteral("Set up a translation service in Settings \u203a Text Recognition & Translation."),
            true },
        { { Kind::appleIntelligenceUnavailable, 0, std::nullopt },
            QStringLiteral(
                "On-device translation is not available on this computer. Choose another translation "
                "service in Settings."),
            true },
        { { Kind::emptyResult, 0, std::nullopt },
            QStringLiteral("The translation service returned no text. Try again."), false },
        { { Kind::transport, 0, QStringLiteral("Connection refused") }, QStringLiteral("Connection refused"),
            false },
    };
    for (const Case& row : cases) {
        EXPECT_EQ(row.error.localizedDescription(), row.text);
        EXPECT_EQ(row.error.needsSetup(), row.needsSetup);
    }
    EXPECT_NE((TranslationError { Kind::service, 400, std::nullopt }),
        (TranslationError { Kind::service, 400, QStringLiteral("x") }));
}

TEST(TranslationSettingsCheck, OnlyUsableSettingsMakeATranslator)
{
    using Kind = TranslationError::Kind;
    struct Case {
        const char* name;
        TranslationProvider provider;
        QString address;
        QString model;
        std::optional<QString> key;
        std::optional<Kind> error; // none: a translator
        bool sendsKey = false;
        bool extraBody = false;
    };
    const auto openAI = TranslationProvider::openAICompatible;
    const std::vector<Case> cases {
        { "a preset with its key", openAI, QStringLiteral(" https://api.deepseek.com/ "), QStringLiteral("m"),
            QStringLiteral(" sk-1 "), std::nullopt, true, true },
        { "a preset that needs a key, without one", openAI, QStringLiteral("https://api.deepseek.com"),
            QStringLiteral("m"), std::nullopt, Kind::notConfigured },
        { "a blank key is none", openAI, QStringLiteral("https://api.deepseek.com"), QStringLiteral("m"),
            QStringLiteral("  "), Kind::notConfigured },
        { "the local preset needs no key", openAI, QStringLiteral("http://127.0.0.1:11434/v1"),
            QStringLiteral("m"), std::nullopt, std::nullopt, false, true },
        { "a custom address needs no key", openAI, QStringLiteral("https://llm.example.net/v1"),
            QStringLiteral("m"), std::nullopt, std::nullopt },
        { "ftp", openAI, QStringLiteral("ftp://api.example.com/v1"), QStringLiteral("m"), QStringLiteral("k"),
            Kind::notConfigured },
        { "no host", openAI, QStringLiteral("https:///v1"), QStringLiteral("m"), QStringLiteral("k"),
            Kind::notConfigured },
        { "plain http over the network", openAI, QStringLiteral("http://192.0.2.7:8080/v1"),
            QStringLiteral("m"), QStringLiteral("k"), Kind::notConfigured },
        { "plain http to localhost", openAI, QStringLiteral("http://localhost:8080/v1"), QStringLiteral("m"),
            QStringLiteral("k"), std::nullopt, true },
        { "plain http to ::1", openAI, QStringLiteral("http://[::1]:8080/v1"), QStringLiteral("m"),
            std::nullopt, std::nullopt },
        { "a model of blanks", openAI, QStringLiteral("https://llm.example.net/v1"), QStringLiteral(" \t "),
            std::nullopt, Kind::notConfigured },
        { "the on-device model", TranslationProvider::appleIntelligence,
            QStringLiteral("https://api.deepseek.com"), QStringLiteral("m"), QStringLiteral("k"),
            Kind::appleIntelligenceUnavailable },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const TranslationSettings settings { row.provider, row.address, row.model, QString(), true };
        auto made = makeTranslator(settings, row.key);
        if (row.error) {
            ASSERT_FALSE(made.has_value());
            EXPECT_EQ(made.error().kind, *row.error);
            continue;
        }
        ASSERT_TRUE(made.has_value());
        auto* translator = dynamic_cast<OpenAICompatibleTranslator*>(made->get());
        ASSERT_NE(translator, nullptr);
        EXPECT_EQ(translator->hasKey(), row.sendsKey);
        EXPECT_EQ(translator->extraBody().has_value(), row.extraBody);
        EXPECT_EQ(translator->model(), row.model.trimmed());
    }
}

TEST(TranslationSettingsCheck, EachOriginHasItsOwnKeyringItem)
{
    using Settings = TranslationSettings;
    EXPECT_EQ(Settings::keychainAccount(QStringLiteral("https://api.deepseek.com")),
        "openai-compatible https://api.deepseek.com:443");
    EXPECT_EQ(Settings::keychainAccount(QStringLiteral("https://API.deepseek.com:443/v2/")),
        Settings::keychainAccount(QStringLiteral("https://api.deepseek.com")));
    EXPECT_NE(Settings::keychainAccount(QStringLiteral("http://api.deepseek.com")),
        Settings::keychainAccount(QStringLiteral("https://api.deepseek.com")));
    EXPECT_EQ(Settings::keychainAccount(QStringLiteral("http://127.0.0.1:11434/v1")),
        "openai-compatible http://127.0.0.1:11434");
    EXPECT_EQ(Settings::keychainAccount(QStringLiteral("ftp://x")), std::nullopt);
}

} // namespace
} // namespace quillarbor::testing
