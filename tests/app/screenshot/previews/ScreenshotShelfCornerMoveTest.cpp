#include "app/screenshot/previews/ScreenshotShelfCornerMove.h"

#include "tests/support/ManualScheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

// A shelf that records the corners it was moved to, busy while the test says.
struct CornerMoveFixture : ::testing::Test {
    testing::ManualScheduler clock;
    bool busy = false;
    std::vector<QString> moves;
    ScreenshotShelfCornerMove move { clock, [this] { return busy; },
        [this](const QString& corner) {
            if (this->move.request(corner)) {
                moves.push_back(corner);
            }
        } };
};

TEST_F(CornerMoveFixture, AnIdleShelfMovesAtOnceAndLeavesNothingWaiting)
{
    EXPECT_TRUE(move.request(QStringLiteral("topLeft")));
    EXPECT_FALSE(move.waiting());
    EXPECT_EQ(clock.pendingCount(), 0U);
}

TEST_F(CornerMoveFixture, ABusyShelfMovesOnceWhenIdleToTheLastCornerAsked)
{
    busy = true;
    EXPECT_FALSE(move.request(QStringLiteral("topLeft")));
    EXPECT_FALSE(move.request(QStringLiteral("bottomLeft")));
    // One poll, however often the corner is asked for.
    EXPECT_EQ(clock.pendingCount(), 1U);
    clock.advance(200ms);
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(move.waiting());

    busy = false;
    clock.advance(30ms);
    EXPECT_EQ(moves, std::vector<QString> { QStringLiteral("bottomLeft") });
    EXPECT_FALSE(move.waiting());
    clock.advance(1s);
    EXPECT_EQ(moves.size(), 1U);
}

TEST_F(CornerMoveFixture, AMoveTakenUpWhileWaitingEndsTheWait)
{
    busy = true;
    move.request(QStringLiteral("topLeft"));
    busy = false;
    EXPECT_TRUE(move.request(QStringLiteral("topRight")));
    clock.advance(1s);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(clock.pendingCount(), 0U);
}

} // namespace
} // namespace quillarbor
