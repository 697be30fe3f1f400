#include "app/screenshot/previews/ShotPreviewSwipeSession.h"

#include "tests/support/ManualScheduler.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quillarbor {

void PrintTo(const ShotPreviewSwipeSession::Feedback& feedback, std::ostream* out)
{
    static const char* const names[]
        = { "changed", "ended", "collapseChanged", "collapseEnded", "began", "collapseBegan" };
    *out << names[static_cast<int>(feedback.kind)] << "(" << feedback.distance << ", " << feedback.commit
         << ", " << feedback.velocity << ")";
}

namespace {

using Session = ShotPreviewSwipeSession;
using Feedback = Session::Feedback;
using Kind = Feedback::Kind;

Feedback changed(double distance)
{
    return { Kind::changed, distance };
}
Feedback ended(bool dismiss, double velocity)
{
    return { Kind::ended, 0.0, dismiss, velocity };
}
const Feedback began { Kind::began };

struct Step {
    double dx = 0;
    double dy = 0;
    unsigned phase = 0;
    double at = 0;
    unsigned momentum = 0;
    std::optional<bool> consumed = std::nullopt;
};

struct SwipeCase {
    std::string name;
    std::vector<Step> steps;
    std::vector<Feedback> expected;
    bool fromLeft = false;
    bool canCollapse = false;
    int idleMilliseconds = 0; // time the clock runs on after the last event
};

class SwipeRig {
public:
    testing::ManualScheduler clock;
    Session session { clock };
    std::vector<Feedback> received;
    base::Uuid owner = base::Uuid::random();

    bool feed(const Step& step, bool fromLeft = false, bool canCollapse = false)
    {
        return session.handleScroll(owner, { step.phase, step.momentum, step.dx, step.dy, step.at }, fromLeft,
            canCollapse, [this](const Feedback& feedback) { received.push_back(feedback); });
    }
};

constexpr unsigned B = Session::began;
constexpr unsigned E = Session::ended;
constexpr unsigned C = Session::cancelled;
constexpr unsigned P = 0x4; // changed: a phase that neither begins nor ends

TEST(ShotPreviewSwipeSession, LocksAnAxisAndDecidesTheRelease)
{
    const std::vector<SwipeCase> cases {
        { "three small sideways moves lock the dismiss axis",
            { { 4, 1, B, 0.0, 0, true }, { 4, 1, P, 0.01, 0, true }, { 4, 1, P, 0.02, 0, true } },
            { began, changed(12) } },
        { "the same on a left corner", { { -4, 1, B, 0.0 }, { -4, 1, P, 0.01 }, { -4, 1, P, 0.02 } },
            { began, changed(12) }, true },
        { "right on a left corner moves away from the edge",
            { { 4, 1, B, 0.0 }, { 4, 1, P, 0.01 }, { 4, 1, P, 0.02 } }, { began, changed(-12) }, true },
        { "neither axis wins: undecided, consumed", { { 8, 7, B, 0.0, 0, true }, { 4, 3, P, 0.01, 0, true } },
            {} },
        { "down toward the bar collapses", { { 0, 12, B, 0.0, 0, true } },
            { { Kind::collapseBegan }, { Kind::collapseChanged, 12 } }, false, true },
        { "down without collapsing is the stack's scroll",
            { { 0, 12, B, 0.0, 0, false }, { 20, 0, P, 0.01, 0, false }, { 0, 0, E, 0.02, 0, false } }, {} },
        { "away from the bar is the stack's scroll", { { 0, -12, B, 0.0, 0, false } }, {}, false, true },
        { "64 points slowly, released late",
            { { 32, 0, B, 0.0 }, { 32, 0, P, 0.5 }, { 0, 0, E, 0.7, 0, true } },
            { began, changed(32), changed(64), ended(true, 0) } },
        { "40 points at 800 a second", { { 20, 0, B, 0.0 }, { 20, 0, P, 0.025 }, { 0, 0, E, 0.075 } },
            { began, changed(20), changed(40), ended(true, 800) } },
        { "40 points at 600 a second", { { 25, 0, B, 0.0 }, { 15, 0, P, 0.025 }, { 0, 0, E, 0.075 } },
            { began, changed(25), changed(40), ended(false, 600) } },
        { "30 points however fast", { { 15, 0, B, 0.0 }, { 15, 0, P, 0.001 }, { 0, 0, E, 0.002 } },
            { began, changed(15), changed(30), ended(false, 3600) } },
        { "cancelled at 100 points", { { 50, 0, B, 0.0 }, { 50, 0, P, 0.05 }, { 0, 0, C, 0.06 } },
            { began, changed(50), changed(100), ended(false, 1000) } },
        { "events 1/1000 s apart count as 1/240 s",
            { { 12, 0, B, 0.0 }, { 12, 0, P, 0.001 }, { 0, 0, E, 0.002 } },
            { began, changed(12), changed(24), ended(false, 2880) } },
        { "momentum after a dismiss swipe is consumed and changes nothing",
            { { 12, 0, B, 0.0 }, { 0, 0, E, 0.01 }, { 0, 30, 0, 0.02, 1, true },
                { 30, 0, 0, 0.03, 1, true } },
            { began, changed(12), ended(false, 0) } },
        { "momentum after an ignored vertical scroll: only sideways is consumed",
            { { 0, 12, B, 0.0 }, { 0, 0, E, 0.01 }, { 0, 30, 0, 0.02, 1, false },
                { 30, 0, 0, 0.03, 1, true } },
            {} },
        // Wheel events have no phase: silence ends the gesture at rest, so only 64 points dismiss.
        { "five wheel notches right",
            { { 15, 0, 0, 0.0 }, { 15, 0, 0, 0.05 }, { 15, 0, 0, 0.1 }, { 15, 0, 0, 0.15 },
                { 15, 0, 0, 0.2 } },
            { began, changed(15), changed(30), changed(45), changed(60), changed(75), ended(true, 0) }, false,
            false, 180 },
        { "three quick wheel notches: too short at rest",
            { { 15, 0, 0, 0.0 }, { 15, 0, 0, 0.05 }, { 15, 0, 0, 0.1 } },
            { began, changed(15), changed(30), changed(45), ended(false, 0) }, false, false, 180 },
        { "a pause over 0.3 s starts a new gesture", { { 15, 0, 0, 0.0 }, { 15, 0, 0, 0.31 } },
            { began, changed(15), ended(false, 0), began, changed(15) } },
        { "undecided when a new gesture starts: nothing sent", { { 5, 0, 0, 0.0 }, { 15, 0, 0, 0.4 } },
            { began, changed(15) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SwipeRig rig;
        for (const Step& step : c.steps) {
            // The manual clock follows the events' own times, so the silence timer runs between them.
            const auto target = std::chrono::milliseconds(static_cast<std::int64_t>(step.at * 1000 + 0.5));
            const auto now
                = std::chrono::duration_cast<std::chrono::milliseconds>(rig.clock.now().time_since_epoch());
            if (target > now) {
                rig.clock.advance(target - now);
            }
            const bool consumed = rig.feed(step, c.fromLeft, c.canCollapse);
            if (step.consumed) {
                EXPECT_EQ(consumed, *step.consumed) << "at " << step.at;
            }
        }
        rig.clock.advance(std::chrono::milliseconds(c.idleMilliseconds));
        EXPECT_EQ(rig.received, c.expected);
    }
}

TEST(ShotPreviewSwipeSession, CancelEndsTheSwipeOnceAndEngagementFollowsTheAxis)
{
    SwipeRig rig;
    rig.feed({ 5, 0, B, 0.0 });
    EXPECT_FALSE(rig.session.isEngaged()) << "undecided";
    rig.feed({ 10, 0, P, 0.01 });
    EXPECT_TRUE(rig.session.isEngaged());
    rig.session.cancel();
    rig.session.cancel();
    EXPECT_EQ(rig.received, (std::vector<Feedback> { began, changed(15), ended(false, 0) }));
    EXPECT_FALSE(rig.session.isEngaged());

    SwipeRig collapse;
    collapse.feed({ 0, 14, B, 0.0 }, false, true);
    EXPECT_TRUE(collapse.session.isEngaged());
    collapse.feed({ 0, 0, E, 0.02 }, false, true);
    EXPECT_FALSE(collapse.session.isEngaged()) << "finished";
    EXPECT_EQ(collapse.received.back(), (Feedback { Kind::collapseEnded, 0.0, false }));
}

TEST(ShotPreviewSwipeSession, SilenceTimerDiesWithTheSession)
{
    testing::ManualScheduler clock;
    std::vector<Feedback> received;
    {
        Session session(clock);
        session.handleScroll(base::Uuid::random(), { 0, 0, 15, 0, 0.0 }, false, false,
            [&](const Feedback& feedback) { received.push_back(feedback); });
    }
    clock.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(received, (std::vector<Feedback> { began, changed(15) }));
}

} // namespace
} // namespace quillarbor
