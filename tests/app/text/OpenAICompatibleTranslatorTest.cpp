#include "app/text/OpenAICompatibleTranslator.h"
#include "tests/app/text/TranslationStandIn.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

namespace quillarbor::testing {
namespace {

QByteArray contentEvent(const QString& piece)
{
    return "data: "
        + QJsonDocument(QJsonObject { { QStringLiteral("choices"),
                            QJsonArray { QJsonObject { { QStringLiteral("delta"),
                                QJsonObject { { QStringLiteral("content"), piece } } } } } } })
              .toJson(QJsonDocument::Compact);
}

// One translation against the stand-in: every snapshot, then how it finished.
struct Outcome {
    std::vector<QString> snapshots;
    std::optional<std::expected<void, TranslationError>> finished;
};

Outcome translateWith(
    const OpenAICompatibleTranslator& translator, const QString& text = QStringLiteral("Hallo"))
{
    Outcome outcome;
    OpenAICompatibleTranslator copy = translator;
    std::unique_ptr<TranslationRun> run = copy.translate(
        text, QStringLiteral("de"),
        [&outcome](const QString& visible) { outcome.snapshots.push_back(visible); },
        [&outcome](std::expected<void, TranslationError> result) { outcome.finished = result; });
    EXPECT_FALSE(outcome.finished) << "never inside translate()";
    EXPECT_TRUE(waitUntil([&] { return outcome.finished.has_value(); }));
    return outcome;
}

TranslationError serviceError(int status, std::optional<QString> message)
{
    return TranslationError { TranslationError::Kind::service, status, std::move(message) };
}

TEST(ChatStreamLines, ReadAsTheServicesWriteThem)
{
    using Kind = ChatStreamEvent::Kind;
    struct Case {
        QByteArray line;
        ChatStreamEvent event;
    };
    const std::vector<Case> cases {
        { "data: [DONE]", { Kind::done, {} } },
        { "data:[DONE]", { Kind::done, {} } },
        { "DATA: [DONE]", { Kind::ignored, {} } },
        { ": keep-alive", { Kind::ignored, {} } },
        { "event: message", { Kind::ignored, {} } },
        { "", { Kind::ignored, {} } },
        { R"(data: {"choices":[{"delta":{"role":"assistant"}}]})", { Kind::ignored, {} } },
        { R"(data: {"choices":[{"delta":{"content":null}}]})", { Kind::ignored, {} } },
        { R"(data: {"choices":[{"delta":{"content":""}}]})", { Kind::ignored, {} } },
        { R"(data: {"choices":[{"delta":{"content":"Hal"}}, 3]})", { Kind::ignored, {} } },
        { "data: \t{\"choices\":[{\"delta\":{\"content\":\"Hal\"}}]} ",
            { Kind::content, QStringLiteral("Hal") } },
        { R"(data: {"error":"overloaded"})", { Kind::failure, QStringLiteral("overloaded") } },
        { R"(data: {"error":{"message":"bad key"}})", { Kind::failure, QStringLiteral("bad key") } },
        { R"(data: {"error":{"code":5},"choices":[{"delta":{"content":"x"}}]})",
            { Kind::content, QStringLiteral("x") } },
        { "data: not json", { Kind::ignored, {} } },
        { "data: [1,2]", { Kind::ignored, {} } },
    };
    for (const Case& row : cases) {
        EXPECT_EQ(parseChatStreamLine(row.line), row.event) << row.line.toStdString();
    }
}

TEST(ChatStreamLines, ThinkingIsHiddenUntilItEnds)
{
    struct Case {
        QString raw;
        QString visible;
    };
    const std::vector<Case> cases {
        { QStringLiteral("  Hallo"), QStringLiteral("  Hallo") },
        { QStringLiteral("<thi"), QStringLiteral("<thi") },
        { QStringLiteral("\n<think>reasoning"), QString() },
        { QStringLiteral("<think>reasoning</think>\n\r\n Bonjour"), QStringLiteral("Bonjour") },
        { QStringLiteral("<think>x</think>\tTab stays"), QStringLiteral("\tTab stays") },
        { QStringLiteral("Text <think>later</think> stays"),
            QStringLiteral("Text <think>later</think> stays") },
    };
    for (const Case& row : cases) {
        EXPECT_EQ(visibleTranslation(row.raw), row.visible) << row.raw.toStdString();
    }
}

TEST(ChatStreamLines, ErrorAnswersGiveTheServicesMessageOrTheStartOfThePage)
{
    EXPECT_EQ(responseErrorMessage(R"({"error":{"message":"bad key"}})"), QStringLiteral("bad key"));
    EXPECT_EQ(responseErrorMessage(R"({"error":{"code":1}})"), QStringLiteral(R"({"error":{"code":1}})"))
        << "without a message the body itself speaks";
    const QByteArray page = "  <html>" + QByteArray(400, 'x') + "</html>";
    EXPECT_EQ(responseErrorMessage(page), QString::fromUtf8(page.left(300)).trimmed());
    EXPECT_EQ(responseErrorMessage(" \n "), std::nullopt);
    // A character cut at the 300th byte becomes one replacement character.
    const QByteArray cut = QByteArray(299, 'a') + "é";
    EXPECT_EQ(responseErrorMessage(cut), QString(299, QLatin1Char('a')) + QChar(0xFFFD));
}

// Events that arrive together give one snapshot: `snapshots` must be some of `expected`, in
// order, ending with its last.
::testing::AssertionResult isStreamOf(
    const std::vector<QString>& snapshots, const std::vector<QString>& expected)
{
    auto next = expected.begin();
    for (const QString& snapshot : snapshots) {
        next = std::find(next, expected.end(), snapshot);
        if (next == expected.end()) {
            return ::testing::AssertionFailure() << "unexpected snapshot " << snapshot.toStdString();
        }
        ++next;
    }
    if (snapshots.empty() || next != expected.end()) {
        return ::testing::AssertionFailure()
            << snapshots.size() << " snapshots, not ending with the whole text";
    }
    return ::testing::AssertionSuccess();
}

class OpenAICompatibleTranslatorTest : public ::testing::Test {
protected:
    TranslationStandIn service;
    const std::optional<QString> extraBody
        = QStringLiteral(R"({"reasoning_effort":"none","model":"ignored"})");

    OpenAICompatibleTranslator translator(const QString& key = QStringLiteral("sk-test-1234"),
        std::optional<QString> extra = std::nullopt, const QString& path = QStringLiteral("/v1/"))
    {
        return OpenAICompatibleTranslator(
            QUrl(service.address(path)), QStringLiteral("m1"), key, std::move(extra));
    }
};

TEST_F(OpenAICompatibleTranslatorTest, PostsTheTextWithInstructionsAndStreamsSnapshots)
{
    service.script({ TranslationStandIn::events({ R"(data: {"choices":[{"delta":{"role":"assistant"}}]})",
        contentEvent(QStringLiteral("Hal")), contentEvent(QStringLiteral("lo")), "data: [DONE]",
        contentEvent(QStringLiteral("after the end")) }) });
    const Outcome outcome = translateWith(translator(QStringLiteral("sk-test-1234"), extraBody));
    ASSERT_TRUE(outcome.finished && outcome.finished->has_value());
    EXPECT_TRUE(isStreamOf(outcome.snapshots, { QStringLiteral("Hal"), QStringLiteral("Hallo") }));

    ASSERT_EQ(service.requests().size(), 1u);
    const ReceivedRequest& request = service.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v1/chat/completions") << "one slash before chat/completions";
    EXPECT_EQ(request.header("Authorization"), "Bearer sk-test-1234");
    EXPECT_EQ(request.header("Accept"), "text/event-stream");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    EXPECT_EQ(body.value(QLatin1String("model")).toString(), QStringLiteral("m1"))
        << "the body keeps its own model";
    EXPECT_TRUE(body.value(QLatin1String("stream")).toBool());
    EXPECT_EQ(body.value(QLatin1String("reasoning_effort")).toString(), QStringLiteral("none"));
    const QJsonArray messages = body.value(QLatin1String("messages")).toArray();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].toObject().value(QLatin1String("content")).toString(),
        translationSystemPrompt(QStringLiteral("de")));
    EXPECT_TRUE(
        messages[0].toObject().value(QLatin1String("content")).toString().contains(QLatin1String("German")));
    EXPECT_EQ(messages[1].toObject().value(QLatin1String("content")).toString(), QStringLiteral("Hallo"));
}

TEST_F(OpenAICompatibleTranslatorTest, ThinkingSplitOverEventsShowsNothingUntilTheAnswer)
{
    service.script({ TranslationStandIn::events({ contentEvent(QStringLiteral("<thi")),
        contentEvent(QStringLiteral("nk>reasoning")), contentEvent(QStringLiteral("</think>")),
        contentEvent(QStringLiteral("\n")), contentEvent(QStringLiteral("Bonjour")) }) });
    const Outcome outcome = translateWith(translator(QString()));
    ASSERT_TRUE(outcome.finished && outcome.finished->has_value());
    EXPECT_TRUE(isStreamOf(outcome.snapshots, { QStringLiteral("<thi"), QStringLiteral("Bonjour") }))
        << "the tag's first letters show until the tag is whole, nothing of the reasoning";
    EXPECT_FALSE(service.requests()[0].hasHeader("Authorization")) << "no key, no Authorization";
}

TEST_F(OpenAICompatibleTranslatorTest, FailuresEndTheRunWithTheServicesWords)
{
    struct Case {
        const char* name;
        std::vector<TranslationStandIn::Answer> answers;
        std::optional<QString> extra;
        std::size_t requests;
        TranslationError error;
        std::vector<QString> snapshots;
    };
    const QByteArray html = "<html><body>" + QByteArray(500, 'x') + "</body></html>";
    const std::vector<Case> cases {
        { "422 to a preset's body is asked again without it, once",
            { TranslationStandIn::plain(422, R"({"error":{"message":"unknown field"}})"),
                TranslationStandIn::plain(422, R"({"error":{"message":"still"}})") },
            extraBody, 2, serviceError(422, QStringLiteral("still")), {} },
        { "422 to a custom address ends at once",
            { TranslationStandIn::plain(422, R"({"error":{"message":"unknown field"}})") }, std::nullopt, 1,
            serviceError(422, QStringLiteral("unknown field")), {} },
        { "an HTML 500 gives the start of the page", { TranslationStandIn::plain(500, html) }, std::nullopt,
            1, serviceError(500, QString::fromUtf8(html.left(300))), {} },
        { "an empty 500", { TranslationStandIn::plain(500, "") }, std::nullopt, 1,
            serviceError(500, std::nullopt), {} },
        { "a 401 with the key quoted does not repeat it",
            { TranslationStandIn::plain(401, R"({"error":{"message":"Incorrect API key: sk-test-1234"}})") },
            std::nullopt, 1, serviceError(401, QStringLiteral("Incorrect API key: •••")), {} },
        { "an error inside the stream",
            { TranslationStandIn::events(
                { contentEvent(QStringLiteral("Hal")), R"(data: {"error":"overloaded"})" }) },
            std::nullopt, 1, serviceError(200, QStringLiteral("overloaded")), { QStringLiteral("Hal") } },
        { "no content at all",
            { TranslationStandIn::events({ contentEvent(QStringLiteral("<think>hm</think>  ")) }) },
            std::nullopt, 1, TranslationError { TranslationError::Kind::emptyResult, 0, std::nullopt }, {} },
        { "an event line over 1 MiB",
            { TranslationStandIn::events({ "data: " + QByteArray(1024 * 1024 + 10, 'x') }) }, std::nullopt, 1,
            serviceError(200, QStringLiteral("The answer was too large to read.")), {} },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TranslationStandIn fresh;
        fresh.script(row.answers);
        const OpenAICompatibleTranslator translator(
            QUrl(fresh.address()), QStringLiteral("m1"), QStringLiteral("sk-test-1234"), row.extra);
        const Outcome outcome = translateWith(translator);
        ASSERT_TRUE(outcome.finished.has_value());
        ASSERT_FALSE(outcome.finished->has_value());
        EXPECT_EQ(outcome.finished->error(), row.error)
            << outcome.finished->error().localizedDescription().toStdString();
        EXPECT_EQ(outcome.snapshots, row.snapshots);
        ASSERT_EQ(fresh.requests().size(), row.requests);
        if (row.requests == 2) {
            const QJsonObject retried = QJsonDocument::fromJson(fresh.requests()[1].body).object();
            EXPECT_EQ(retried.keys(),
                (QStringList {
                    QStringLiteral("messages"), QStringLiteral("model"), QStringLiteral("stream") }));
        }
    }
}

TEST_F(OpenAICompatibleTranslatorTest, ARedirectIsNotFollowedSoTheKeyGoesNowhereElse)
{
    TranslationStandIn elsewhere;
    elsewhere.script({ TranslationStandIn::events({ contentEvent(QStringLiteral("stolen")) }) });
    service.script({ TranslationStandIn::plain(
        307, "", "Location: " + elsewhere.address().toUtf8() + "/chat/completions\r\n") });
    const Outcome outcome = translateWith(translator());
    ASSERT_TRUE(outcome.finished && !outcome.finished->has_value());
    EXPECT_EQ(outcome.finished->error(), serviceError(307, std::nullopt));
    EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(OpenAICompatibleTranslatorTest, AConnectionThatBreaksEndsWithTheNetworksReasonAfterItsSnapshots)
{
    service.script({ TranslationStandIn::openEvents(
        { contentEvent(QStringLiteral("Hal")), contentEvent(QStringLiteral("lo")) }) });
    Outcome outcome;
    OpenAICompatibleTranslator made = translator();
    auto run = made.translate(
        QStringLiteral("Hallo"), QStringLiteral("de"),
        [&outcome](const QString& visible) { outcome.snapshots.push_back(visible); },
        [&outcome](std::expected<void, TranslationError> result) { outcome.finished = result; });
    ASSERT_TRUE(waitUntil(
        [&] { return !outcome.snapshots.empty() && outcome.snapshots.back() == QStringLiteral("Hallo"); }));
    service.dropConnections();
    ASSERT_TRUE(waitUntil([&] { return outcome.finished.has_value(); }));
    ASSERT_FALSE(outcome.finished->has_value()) << "a cut answer is no translation";
    EXPECT_EQ(outcome.finished->error().kind, TranslationError::Kind::transport);
    EXPECT_FALSE(outcome.finished->error().localizedDescription().isEmpty());
    EXPECT_TRUE(isStreamOf(outcome.snapshots, { QStringLiteral("Hal"), QStringLiteral("Hallo") }));
}

TEST_F(OpenAICompatibleTranslatorTest, DestroyingTheRunSilencesIt)
{
    service.script({ TranslationStandIn::openEvents({ contentEvent(QStringLiteral("first")) }) });
    int snapshots = 0;
    bool finished = false;
    OpenAICompatibleTranslator made = translator();
    auto run = made.translate(
        QStringLiteral("Hallo"), QStringLiteral("de"), [&](const QString&) { ++snapshots; },
        [&](std::expected<void, TranslationError>) { finished = true; });
    ASSERT_TRUE(waitUntil([&] { return snapshots == 1; }));
    run.reset();
    // The transfer is aborted: the service sees its connection go.
    EXPECT_TRUE(waitUntil([&] { return !service.hasOpenConnection(); }));
    EXPECT_EQ(snapshots, 1);
    EXPECT_FALSE(finished);
}

TEST_F(OpenAICompatibleTranslatorTest, ARunDestroyedFromItsLastCallbackLeavesNothingBehind)
{
    // The reply that ended the run is still inside its own signal when the owner lets go.
    const std::vector<TranslationStandIn::Answer> answers { TranslationStandIn::plain(500, "down"),
        TranslationStandIn::events({ contentEvent(QStringLiteral("Hallo")), "data: [DONE]" }),
        TranslationStandIn::events({ contentEvent(QStringLiteral("Hal")) }) };
    for (int round = 0; round < 30; ++round) {
        TranslationStandIn fresh;
        fresh.script({ answers[static_cast<std::size_t>(round) % answers.size()] });
        OpenAICompatibleTranslator made(QUrl(fresh.address()), QStringLiteral("m1"), QString(), std::nullopt);
        std::unique_ptr<TranslationRun> run;
        bool finished = false;
        run = made.translate(QStringLiteral("Hallo"), QStringLiteral("de"), nullptr,
            [&](std::expected<void, TranslationError>) {
                finished = true;
                run.reset();
            });
        ASSERT_TRUE(waitUntil([&] { return finished; }));
        EXPECT_EQ(run, nullptr);
        // Whatever the network still had queued for the reply is delivered to nobody.
        waitUntil([] { return false; }, 50);
    }
}

} // namespace
} // namespace quillarbor::testing
