#include "app/text/TextRecognitionSession.h"
#include "platform/fake/FakeMainThread.h"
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
        return [text] { return TextRecognitionOutcome(RecognizedText { text, { text } }); };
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

} // namespace
} // namespace quillarbor::testing
