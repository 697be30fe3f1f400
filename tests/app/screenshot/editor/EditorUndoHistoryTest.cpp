#include "app/screenshot/editor/EditorUndoHistory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace quillarbor::testing {
namespace {

using namespace std::chrono_literals;

// Drives a history the way the commit path does: each commit asks whether it joins the last
// step, then records the document before it, whose revision names the entry.
class HistoryDriver {
public:
    EditorUndoHistory history;

    void commit(const QString& command, base::Scheduler::Duration after = 0ms)
    {
        now_ += after;
        const bool coalesces = history.coalesces(command, now_);
        history.recordCommit(snapshot(revision_++), coalesces, command, now_);
    }

    void step(bool redo)
    {
        ASSERT_TRUE(history.takeStep(redo).has_value());
        history.keepStepped(redo, snapshot(revision_++));
    }

private:
    static DocumentSnapshot snapshot(std::int64_t revision)
    {
        ScreenshotDocument document;
        document.revision = revision;
        return DocumentSnapshot(std::move(document), {});
    }

    base::Scheduler::TimePoint now_ {};
    std::int64_t revision_ = 0;
};

TEST(EditorUndoHistoryTest, WhichCommitsJoinTheLastStep)
{
    const QString slider = QStringLiteral("background.shadow");
    const QString other = QStringLiteral("background.radius");
    struct Row {
        std::string name;
        std::function<void(HistoryDriver&)> run;
        std::size_t steps;
    };
    const std::vector<Row> rows {
        { "one command inside the window",
            [&](HistoryDriver& d) {
                d.commit(slider);
                d.commit(slider, 599ms);
            },
            1 },
        { "one command at the window's end",
            [&](HistoryDriver& d) {
                d.commit(slider);
                d.commit(slider, 600ms);
            },
            2 },
        { "two commands",
            [&](HistoryDriver& d) {
                d.commit(slider);
                d.commit(other, 10ms);
            },
            2 },
        { "an undo and redo between",
            [&](HistoryDriver& d) {
                d.commit({});
                d.commit(slider, 10ms);
                d.step(false);
                d.step(true);
                d.commit(slider, 10ms);
            },
            3 },
        { "a gesture after the same command",
            [&](HistoryDriver& d) {
                d.commit(slider);
                d.history.beginGesture(slider);
                d.commit(slider, 10ms);
                d.commit(other, 1s);
                (void)d.history.endGesture();
            },
            2 },
        { "a command after its gesture",
            [&](HistoryDriver& d) {
                d.history.beginGesture(slider);
                d.commit({});
                (void)d.history.endGesture();
                d.commit(slider, 10ms);
            },
            1 },
    };
    for (const Row& row : rows) {
        HistoryDriver driver;
        row.run(driver);
        EXPECT_EQ(driver.history.past().size(), row.steps) << row.name;
    }
}

TEST(EditorUndoHistoryTest, GestureEndGivesTheDocumentBeforeItsFirstCommit)
{
    HistoryDriver driver;
    driver.commit({});
    driver.history.beginGesture(QStringLiteral("drag"));
    EXPECT_TRUE(driver.history.inGesture());
    driver.commit({}, 10ms);
    driver.commit({}, 10ms);
    const std::optional<ScreenshotDocument> start = driver.history.endGesture();
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->revision, 1) << "the document the gesture's first commit replaced";
    EXPECT_FALSE(driver.history.inGesture());

    driver.history.beginGesture(QStringLiteral("drag"));
    EXPECT_FALSE(driver.history.endGesture().has_value()) << "a gesture that committed nothing";
}

TEST(EditorUndoHistoryTest, StepsMoveEntriesAndACommitDropsTheRedoSide)
{
    HistoryDriver driver;
    driver.commit({});
    driver.commit({});
    EXPECT_FALSE(driver.history.takeStep(true).has_value()) << "nothing to redo";
    driver.step(false);
    EXPECT_EQ(driver.history.past().size(), 1u);
    ASSERT_EQ(driver.history.future().size(), 1u);
    EXPECT_EQ(driver.history.future().back().revision(), 2);
    driver.commit({});
    EXPECT_TRUE(driver.history.future().empty());
    EXPECT_EQ(driver.history.past().size(), 2u);
}

} // namespace
} // namespace quillarbor::testing
