#include "app/text/TextRecognitionSession.h"
#include "base/Settings.h"
#include "platform/fake/FakeBarcodeReader.h"
#include "platform/fake/FakeMainThread.h"
#include "platform/fake/FakeTextRecognizer.h"
#include "tests/support/ManualScheduler.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

namespace quillarbor::testing {
namespace {

using namespace std::chrono_literals;

class TextRecognitionSessionTest : public ::testing::Test {
protected:
    void SetUp() override { TextModelPreparation::resetForTesting(); }
    void TearDown() override { TextModelPreparation::resetForTesting(); }

    // Runs the queued work (and cancel actions) as a worker would, then what they posted.
    void runWorkers()
    {
        while (!queued.empty()) {
            auto work = std::move(queued.front());
            queued.pop_front();
            work();
        }
        mainThread.runPending();
    }

    TextRecognitionSession::Work answering(QString text)
    {
        return [text] { return TextRecognitionOutcome(RecognizedText { text, { QRectF(0, 0, 1, 1) } }); };
    }

    TextRecognitionSession::Completion recording()
    {
        return [this](TextRecognitionOutcome outcome) { outcomes.push_back(std::move(outcome)); };
    }

    ManualScheduler scheduler;
    platform::FakeMainThread mainThread;
    std::deque<std::function<void()>> queued;
    TextRecognitionSession session { scheduler, mainThread,
        [this](std::function<void()> work) { queued.push_back(std::move(work)); } };
    std::vector<TextRecognitionOutcome> outcomes;
};

TEST_F(TextRecognitionSessionTest, ANewJobSupersedesTheRunningOne)
{
    int cancelled = 0;
    session.start(
        answering(QStringLiteral("first")), [&cancelled] { ++cancelled; }, std::nullopt, recording());
    session.start(answering(QStringLiteral("second")), {}, std::nullopt, recording());
    runWorkers();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0]->text, QStringLiteral("second"));
    EXPECT_EQ(cancelled, 1) << "the first job's cancel action ran";
    scheduler.advance(200s);
    EXPECT_EQ(outcomes.size(), 1u) << "the time-out ended with the job";
}

TEST_F(TextRecognitionSessionTest, TimeOutIsLongUntilTheModelIsPrepared)
{
    struct Case {
        bool prepared;
        std::chrono::seconds quiet;
    };
    for (const Case row : { Case { false, 149s }, Case { true, 19s } }) {
        outcomes.clear();
        queued.clear();
        if (row.prepared) {
            TextModelPreparation::markPrepared();
        }
        int cancelled = 0;
        session.start(
            answering(QStringLiteral("late")), [&cancelled] { ++cancelled; }, std::nullopt, recording());
        scheduler.advance(row.quiet);
        EXPECT_TRUE(outcomes.empty());
        scheduler.advance(1s);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].error(),
            QStringLiteral(
                "Text recognition took too long. Try again with this image or select a smaller area."));
        runWorkers(); // the work finishes late: its result is dropped; the cancel action ran
        EXPECT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(cancelled, 1);
    }
}

TEST_F(TextRecognitionSessionTest, CancelledOrOrphanedJobsNeverComplete)
{
    session.start(answering(QStringLiteral("x")), {}, std::nullopt, recording());
    session.cancel();
    session.cancel(); // harmless
    runWorkers();
    EXPECT_TRUE(outcomes.empty());

    auto orphan = std::make_unique<TextRecognitionSession>(
        scheduler, mainThread, [this](std::function<void()> work) { queued.push_back(std::move(work)); });
    orphan->start(answering(QStringLiteral("y")), {}, 5s, recording());
    orphan.reset();
    runWorkers();
    scheduler.advance(10s);
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(TextRecognitionSessionTest, AResultAndTheTimeOutDueInOneTurnCompleteOnce)
{
    int cancelled = 0;
    session.start(
        answering(QStringLiteral("just in time")), [&cancelled] { ++cancelled; }, 5s, recording());
    // The worker finishes and posts its result; before the main thread takes it, the time-out
    // falls due as well.
    queued.front()();
    queued.pop_front();
    scheduler.advance(5s);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].has_value()) << "the time-out ran first";
    runWorkers();
    EXPECT_EQ(outcomes.size(), 1u) << "the late result is dropped";
    EXPECT_EQ(cancelled, 1);

    // The other order: the result taken first, the time-out never fires.
    outcomes.clear();
    session.start(answering(QStringLiteral("first")), {}, 5s, recording());
    runWorkers();
    scheduler.advance(5s);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0]->text, QStringLiteral("first"));
}

// Recognitions on the fake engines, through the session's own entry.
class TextRecognitionTest : public TextRecognitionSessionTest {
protected:
    platform::FakeTextRecognizer recognizer;
    platform::FakeBarcodeReader barcodes;
    base::Settings settings; // in memory
    TextRecognitionSession engineSession { scheduler, mainThread,
        [this](std::function<void()> work) { queued.push_back(std::move(work)); },
        TextRecognitionEngines { &recognizer, &barcodes, &settings, &mainThread } };

    static TextRecognitionImageProvider picture(int width = 200, int height = 100)
    {
        return [width, height]() -> std::expected<QImage, QString> {
            QImage image(width, height, QImage::Format_RGB32);
            image.fill(Qt::white);
            return image;
        };
    }
};

TEST_F(TextRecognitionTest, LinesThenBarcodesWithBoxesAtTheBottomLeft)
{
    using Line = platform::RecognizedTextLine;
    using Code = platform::RecognizedBarcode;
    struct Case {
        const char* name;
        std::vector<Line> lines;
        std::vector<Code> codes;
        QString text;
        std::vector<QRectF> boxes;
    };
    const Line first { "Invoice 42", 20, 10, 100, 20 };
    const Line second { "https://example.com", 20, 40, 160, 20 };
    const std::vector<Case> cases {
        { "two lines and a code", { first, second }, { Code { "WIFI:S:home;;", 150, 50, 50, 50 } },
            QStringLiteral("Invoice 42\nhttps://example.com\nWIFI:S:home;;"),
            { QRectF(0.1, 0.7, 0.5, 0.2), QRectF(0.1, 0.4, 0.8, 0.2), QRectF(0.75, 0, 0.25, 0.5) } },
        { "a code saying what a line says is listed once, as the line", { first, second },
            { Code { "https://example.com", 150, 50, 50, 50 } },
            QStringLiteral("Invoice 42\nhttps://example.com"),
            { QRectF(0.1, 0.7, 0.5, 0.2), QRectF(0.1, 0.4, 0.8, 0.2) } },
        { "binary codes are left out, equal codes both kept", {},
            { Code { std::nullopt, 0, 0, 10, 10 }, Code { "A", 0, 0, 100, 50 },
                Code { "A", 100, 50, 100, 50 } },
            QStringLiteral("A\nA"), { QRectF(0, 0.5, 0.5, 0.5), QRectF(0.5, 0, 0.5, 0.5) } },
        { "nothing found", {}, {}, QString(), {} },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        outcomes.clear();
        recognizer.setLines(row.lines);
        barcodes.setBarcodes(row.codes);
        engineSession.recognize(picture(), recording());
        runWorkers();
        ASSERT_EQ(outcomes.size(), 1u);
        ASSERT_TRUE(outcomes[0].has_value()) << outcomes[0].error().toStdString();
        EXPECT_EQ(outcomes[0]->text, row.text);
        ASSERT_EQ(outcomes[0]->lines.size(), row.boxes.size());
        for (std::size_t i = 0; i < row.boxes.size(); ++i) {
            const QRectF& box = outcomes[0]->lines[i];
            EXPECT_NEAR(box.x(), row.boxes[i].x(), 1e-9) << i;
            EXPECT_NEAR(box.y(), row.boxes[i].y(), 1e-9) << i;
            EXPECT_NEAR(box.width(), row.boxes[i].width(), 1e-9) << i;
            EXPECT_NEAR(box.height(), row.boxes[i].height(), 1e-9) << i;
        }
    }
}

TEST_F(TextRecognitionTest, ASuccessMarksTheModelReadyAndStoresItsMarkerEvenWhenNothingWasFound)
{
    EXPECT_FALSE(TextRecognitionSession::isModelReady());
    engineSession.recognize(picture(), recording());
    runWorkers();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0]->text, QString());
    EXPECT_TRUE(TextRecognitionSession::isModelReady());
    const std::optional<std::string> marker = settings.optionalText(preparedModelKey);
    ASSERT_TRUE(marker.has_value());
    EXPECT_EQ(*marker, preparedModelMarker(recognizer));
    // The model, the system and the executable's time and size.
    EXPECT_TRUE(marker->starts_with("fake model 1|")) << *marker;
    EXPECT_NE(marker->find('|', marker->find('|') + 1), std::string::npos) << *marker;
    EXPECT_NE(marker->rfind('-'), std::string::npos) << *marker;

    recognizer.setModelIdentity("fake model 2");
    EXPECT_NE(preparedModelMarker(recognizer), *marker) << "a new language package prepares again";
}

TEST_F(TextRecognitionTest, FailuresReachTheCompletionAndLeaveTheModelUnprepared)
{
    struct Case {
        const char* name;
        std::optional<platform::TextRecognitionError> textError;
        std::optional<platform::TextRecognitionError> codeError;
        bool imageFails;
        std::optional<QString> message; // none: a success
    };
    const std::vector<Case> cases {
        { "no engine data", platform::TextRecognitionError::unavailable, std::nullopt, false,
            QStringLiteral(
                "Text recognition is not available. Install the Tesseract language data and try again.") },
        { "the engine fails", platform::TextRecognitionError::failed, std::nullopt, false,
            QStringLiteral("Text recognition failed. Try again.") },
        { "no picture", std::nullopt, std::nullopt, true, QStringLiteral("The picture could not be made.") },
        { "a failing barcode reader leaves the text", std::nullopt, platform::TextRecognitionError::failed,
            false, std::nullopt },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TextModelPreparation::resetForTesting();
        outcomes.clear();
        recognizer.setLines({ { "kept", 0, 0, 100, 50 } });
        recognizer.setError(row.textError);
        barcodes.setError(row.codeError);
        TextRecognitionImageProvider image = picture();
        if (row.imageFails) {
            image = []() -> std::expected<QImage, QString> {
                return std::unexpected(QStringLiteral("The picture could not be made."));
            };
        }
        engineSession.recognize(image, recording());
        runWorkers();
        ASSERT_EQ(outcomes.size(), 1u);
        if (row.message) {
            ASSERT_FALSE(outcomes[0].has_value());
            EXPECT_EQ(outcomes[0].error(), *row.message);
            EXPECT_FALSE(TextRecognitionSession::isModelReady());
        } else {
            ASSERT_TRUE(outcomes[0].has_value());
            EXPECT_EQ(outcomes[0]->text, QStringLiteral("kept"));
            EXPECT_TRUE(TextRecognitionSession::isModelReady());
        }
    }
}

TEST_F(TextRecognitionTest, WarmUpRunsOnceAndNotForAModelPreparedOnAnEarlierRun)
{
    const TextRecognitionEngines engines { &recognizer, &barcodes, &settings, &mainThread };
    const auto queue = [this](std::function<void()> work) { queued.push_back(std::move(work)); };

    TextRecognitionSession::warmUp(engines, queue);
    TextRecognitionSession::warmUp(engines, queue); // while the first runs: nothing
    EXPECT_TRUE(TextModelPreparation::isPreparing());
    ASSERT_EQ(queued.size(), 1u);
    runWorkers();
    EXPECT_EQ(recognizer.callCount(), 1);
    EXPECT_TRUE(TextRecognitionSession::isModelReady());
    EXPECT_FALSE(TextModelPreparation::isPreparing());
    EXPECT_EQ(settings.optionalText(preparedModelKey), preparedModelMarker(recognizer));

    TextRecognitionSession::warmUp(engines, queue); // once prepared: nothing
    EXPECT_TRUE(queued.empty());

    // The next launch finds its marker: no recognition, and the first one of that run still
    // gets the long time-out.
    TextModelPreparation::resetForTesting();
    TextRecognitionSession::warmUp(engines, queue);
    runWorkers();
    EXPECT_EQ(recognizer.callCount(), 1);
    EXPECT_FALSE(TextRecognitionSession::isModelReady());
    EXPECT_FALSE(TextModelPreparation::isPreparing());

    // A failed warm-up is silent and lets a later one try again.
    (void)settings.remove(preparedModelKey);
    recognizer.setError(platform::TextRecognitionError::failed);
    TextRecognitionSession::warmUp(engines, queue);
    runWorkers();
    EXPECT_FALSE(TextRecognitionSession::isModelReady());
    EXPECT_FALSE(settings.optionalText(preparedModelKey).has_value());
    EXPECT_FALSE(TextModelPreparation::isPreparing());
}

TEST(TextRecognitionWarmUpImage, IsAWhiteStripWithDarkTextOnTheLeft)
{
    const QImage image = TextRecognitionSession::makeWarmUpImage();
    ASSERT_EQ(image.size(), QSize(720, 120));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < 360; ++x) {
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 500);
}

} // namespace
} // namespace quillarbor::testing
