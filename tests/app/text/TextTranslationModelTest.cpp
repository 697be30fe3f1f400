#include "app/text/TextTranslationModel.h"
#include "base/Settings.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/app/text/TranslationStandIn.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quillarbor::testing {
namespace {

// A translator the test drives: it keeps each run's callbacks and knows which runs were
// stopped.
class ScriptedTranslator final : public TextTranslator {
public:
    struct Run {
        QString text;
        QString target;
        Snapshot snapshot;
        Finished finished;
        bool stopped = false;
    };

    std::unique_ptr<TranslationRun> translate(
        const QString& text, const QString& targetLanguage, Snapshot snapshot, Finished finished) override
    {
        runs.push_back(
            std::make_shared<Run>(Run { text, targetLanguage, std::move(snapshot), std::move(finished) }));
        return std::make_unique<Handle>(runs.back());
    }

    std::vector<std::shared_ptr<Run>> runs;

private:
    struct Handle final : TranslationRun {
        explicit Handle(std::shared_ptr<Run> run) : run(std::move(run)) { }
        ~Handle() override { run->stopped = true; }
        std::shared_ptr<Run> run;
    };
};

class TextTranslationModelTest : public ::testing::Test {
protected:
    TextTranslationModelTest()
    {
        model.onUpdate = [this] { events.push_back(QStringLiteral("update:") + model.text()); };
    }

    TextTranslationModel::Completion completion()
    {
        return [this](const QString& text) { events.push_back(QStringLiteral("done:") + text); };
    }

    TranslationSettings settings(const QString& baseURL = QStringLiteral("https://api.deepseek.com")) const
    {
        return TranslationSettings { TranslationProvider::openAICompatible, baseURL, QStringLiteral("m"),
            QStringLiteral("fr"), true };
    }

    base::Settings store; // in memory
    platform::FakeMainThread mainThread;
    platform::FakeKeychain keychain { mainThread };
    TextTranslationModel model { TranslationServices { &store, &keychain } };
    std::shared_ptr<ScriptedTranslator> translator = std::make_shared<ScriptedTranslator>();
    std::vector<QString> events;
};

TEST_F(TextTranslationModelTest, BlankTextShowsTheAreaAndStartsNothing)
{
    model.translate(QStringLiteral(" \n\t "), settings(), translator, completion());
    EXPECT_TRUE(model.isActive());
    EXPECT_FALSE(model.isTranslating());
    EXPECT_EQ(model.text(), QString());
    EXPECT_FALSE(model.error());
    EXPECT_TRUE(translator->runs.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(TextTranslationModelTest, SnapshotsThenTheCompletionAfterTheLastUpdate)
{
    QSignalSpy textChanges(&model, &TextTranslationModel::textChanged);
    model.translate(QStringLiteral("Hallo Welt"), settings(), translator, completion());
    ASSERT_EQ(translator->runs.size(), 1u);
    EXPECT_EQ(translator->runs[0]->target, QStringLiteral("fr"));
    EXPECT_TRUE(model.isTranslating());
    translator->runs[0]->snapshot(QStringLiteral("Bonjour"));
    translator->runs[0]->snapshot(QStringLiteral("Bonjour"));
    translator->runs[0]->snapshot(QStringLiteral("Bonjour le monde"));
    translator->runs[0]->finished({});
    EXPECT_FALSE(model.isTranslating());
    EXPECT_EQ(events,
        (std::vector<QString> { QStringLiteral("update:"), QStringLiteral("update:Bonjour"),
            QStringLiteral("update:Bonjour"), QStringLiteral("update:Bonjour le monde"),
            QStringLiteral("update:Bonjour le monde"), QStringLiteral("done:Bonjour le monde") }));
    EXPECT_EQ(textChanges.count(), 2) << "an equal snapshot notifies nobody";
}

TEST_F(TextTranslationModelTest, ANewRunOrAResetSilencesTheOlderOne)
{
    model.translate(QStringLiteral("eins"), settings(), translator, completion());
    model.translate(QStringLiteral("zwei"), settings(), translator, completion());
    QCoreApplication::processEvents(); // the replaced run is destroyed on a later turn
    ASSERT_EQ(translator->runs.size(), 2u);
    EXPECT_TRUE(translator->runs[0]->stopped);
    translator->runs[0]->snapshot(QStringLiteral("un"));
    translator->runs[0]->finished({});
    translator->runs[1]->snapshot(QStringLiteral("deux"));
    EXPECT_EQ(model.text(), QStringLiteral("deux"));

    model.reset();
    EXPECT_FALSE(model.isTranslating());
    EXPECT_FALSE(model.isActive());
    translator->runs[1]->snapshot(QStringLiteral("deux encore"));
    translator->runs[1]->finished({});
    EXPECT_EQ(model.text(), QString());
    EXPECT_EQ(
        std::ranges::count_if(events, [](const QString& event) { return event.startsWith(u"done:"); }), 0);
}

TEST_F(TextTranslationModelTest, AFailureKeepsTheTextSoFarAndSaysWhetherSettingsCanCureIt)
{
    model.translate(QStringLiteral("Hallo"), settings(), translator, completion());
    translator->runs[0]->snapshot(QStringLiteral("Bon"));
    translator->runs[0]->snapshot(QStringLiteral("Bonjour"));
    translator->runs[0]->finished(std::unexpected(
        TranslationError { TranslationError::Kind::transport, 0, QStringLiteral("Connection closed") }));
    EXPECT_EQ(model.text(), QStringLiteral("Bonjour"));
    EXPECT_EQ(model.error(), QStringLiteral("Connection closed"));
    EXPECT_FALSE(model.needsSetup());
    EXPECT_FALSE(model.isTranslating());

    model.translate(QStringLiteral("Hallo"), settings(), translator, completion());
    EXPECT_FALSE(model.error()) << "a new run clears the error";
    translator->runs[1]->finished(
        std::unexpected(TranslationError { TranslationError::Kind::service, 500, std::nullopt }));
    EXPECT_EQ(model.error(), QStringLiteral("Translation failed (500)."));
}

TEST_F(TextTranslationModelTest, UnusableSettingsAskForSetupBeforeAnythingStarts)
{
    struct Case {
        const char* name;
        TranslationSettings settings;
        std::vector<std::pair<std::string, std::string>> keys; // account, key
        QString error;
    };
    const QString notConfigured
        = QStringLiteral("Set up a translation service in Settings \u203a Text Recognition & Translation.");
    TranslationSettings apple = settings();
    apple.provider = TranslationProvider::appleIntelligence;
    const std::vector<Case> cases {
        { "ftp", settings(QStringLiteral("ftp://api.example.com/v1")), {}, notConfigured },
        { "http over the network", settings(QStringLiteral("http://example.com/v1")), {}, notConfigured },
        { "a preset without its key", settings(), {}, notConfigured },
        { "a key saved for another service is not this one's", settings(),
            { { "openai-compatible https://api.openai.com:443", "sk-other" } }, notConfigured },
        { "the on-device model", apple, {},
            QStringLiteral(
                "On-device translation is not available on this computer. Choose another translation "
                "service in Settings.") },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        events.clear();
        for (const auto& [account, key] : row.keys) {
            keychain.save(std::string(TranslationSettings::keychainService), account, key, [](auto) {});
        }
        mainThread.runPending();
        model.translate(QStringLiteral("Hallo"), row.settings, nullptr, completion());
        mainThread.runPending();
        EXPECT_EQ(model.error(), row.error);
        EXPECT_TRUE(model.needsSetup());
        EXPECT_FALSE(model.isTranslating());
        EXPECT_TRUE(model.isActive());
        EXPECT_FALSE(events.empty()) << "the owner hears of it";
    }
}

TEST_F(TextTranslationModelTest, OnlyTheKeySavedForTheServicesOriginIsSent)
{
    struct Case {
        const char* name;
        std::string keyOrigin; // where the stored key was saved
        bool sendsKey;
    };
    for (const Case& row : { Case { "the key of this origin", "this", true },
             Case { "a key of another port on the same host", "other", false } }) {
        SCOPED_TRACE(row.name);
        TranslationStandIn service;
        service.script(
            { TranslationStandIn::events({ R"(data: {"choices":[{"delta":{"content":"Bonjour"}}]})" }) });
        const TranslationSettings custom = settings(service.address());
        const std::string account = row.keyOrigin == "this"
            ? *TranslationSettings::keychainAccount(service.address())
            : "openai-compatible http://127.0.0.1:1";
        keychain.save(std::string(TranslationSettings::keychainService), account, "sk-local-77", [](auto) {});
        mainThread.runPending();
        model.translate(QStringLiteral("Hallo"), custom, nullptr, completion());
        EXPECT_TRUE(model.isTranslating()) << "counts as running while the keyring answers";
        mainThread.runPending();
        ASSERT_TRUE(waitUntil([&] { return !model.isTranslating(); }));
        EXPECT_EQ(model.text(), QStringLiteral("Bonjour"));
        ASSERT_EQ(service.requests().size(), 1u);
        EXPECT_EQ(service.requests()[0].hasHeader("Authorization"), row.sendsKey);
        if (row.sendsKey) {
            EXPECT_EQ(service.requests()[0].header("Authorization"), "Bearer sk-local-77");
        }
        (void)keychain.items();
        keychain.remove(std::string(TranslationSettings::keychainService), account, [](auto) {});
        mainThread.runPending();
    }
}

TEST_F(TextTranslationModelTest, WithoutServicesItSaysTranslationIsUnavailable)
{
    TextTranslationModel plain;
    EXPECT_FALSE(plain.isAvailable());
    plain.translate(QStringLiteral("Hallo"), [](const QString&) { FAIL(); });
    EXPECT_TRUE(plain.error());
    EXPECT_TRUE(plain.isActive());
}

} // namespace
} // namespace quillarbor::testing
