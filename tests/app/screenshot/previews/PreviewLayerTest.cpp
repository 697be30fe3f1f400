#include "app/screenshot/previews/PreviewLayer.h"

#include "tests/support/ManualScheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

using std::chrono::milliseconds;

double bezierAt(double first, double second, double t)
{
    return 3 * (1 - t) * (1 - t) * t * first + 3 * (1 - t) * t * t * second + t * t * t;
}

TEST(CubicBezierTiming, FollowsTheCurveThroughItsControlPoints)
{
    struct Case {
        std::string name;
        double x1, y1, x2, y2;
    };
    const std::vector<Case> cases {
        { "exit", 0.2, 0.7, 0.2, 1.0 },
        { "shelf", 0.22, 0.72, 0.18, 1.0 },
        { "ease in out", 0.42, 0.0, 0.58, 1.0 },
        { "linear", 0.0, 0.0, 1.0, 1.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CubicBezierTiming timing(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(timing.progress(0.0), 0.0);
        EXPECT_EQ(timing.progress(1.0), 1.0);
        EXPECT_EQ(timing.progress(-0.5), 0.0);
        EXPECT_EQ(timing.progress(1.5), 1.0);
        double previous = 0.0;
        for (double t = 0.05; t < 1.0; t += 0.05) {
            // A point of the curve at parameter t: the timing answers its y for its x.
            const double x = bezierAt(c.x1, c.x2, t);
            const double y = bezierAt(c.y1, c.y2, t);
            EXPECT_NEAR(timing.progress(x), y, 1e-6) << "t " << t;
            EXPECT_GE(timing.progress(x), previous);
            previous = timing.progress(x);
        }
    }
}

// The closed form against a fine numerical integration of m·x'' + c·x' + k·x = 0.
TEST(SpringMotion, MatchesTheSpringEquation)
{
    struct Case {
        std::string name;
        SpringMotion spring;
    };
    const std::vector<Case> cases {
        { "return spring at rest", { 1, 420, 34, 0 } },
        { "return spring flung outward", { 1, 420, 34, -8 } },
        { "return spring flung inward", { 1, 420, 34, 8 } },
        { "critically damped", { 1, 400, 40, 3 } },
        { "overdamped", { 2, 100, 60, -2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& s = c.spring;
        double x = 1.0;
        double v = -s.initialVelocity;
        const double step = 1e-5;
        double t = 0.0;
        EXPECT_NEAR(s.remaining(0.0), 1.0, 1e-12);
        for (int sample = 1; sample <= 50; ++sample) {
            const double until = sample * 0.01;
            while (t < until - step / 2) {
                // Semi-implicit Euler at a tiny step is close enough to compare 1e-3.
                v += (-s.stiffness * x - s.damping * v) / s.mass * step;
                x += v * step;
                t += step;
            }
            EXPECT_NEAR(s.remaining(t), x, 2e-3) << "at " << t;
        }
    }
    // The return spring has settled by the end of its 0.38 s.
    EXPECT_NEAR(SpringMotion({ 1, 420, 34, 0 }).remaining(0.38), 0.0, 0.01);
}

TEST(PreviewLayer, PresentsTheNewestAnimationAndEndsOnTheModelValue)
{
    testing::ManualScheduler clock;
    PreviewLayer layer(clock);
    std::vector<double> frames;
    layer.setOnFrame([&] { frames.push_back(layer.presented(LayerProperty::translationX)); });

    layer.setValue(LayerProperty::translationX, 100.0);
    layer.addAnimation("preview.translation", { LayerProperty::translationX, 0.0, 100.0, 0.2 });
    EXPECT_EQ(layer.presented(LayerProperty::translationX), 0.0);
    clock.advance(milliseconds(100));
    EXPECT_NEAR(layer.presented(LayerProperty::translationX), 50.0, 1e-6);
    EXPECT_TRUE(layer.hasAnimation("preview.translation"));

    // The same key replaces the running animation, from the moment it is added.
    layer.setValue(LayerProperty::translationX, 0.0);
    layer.addAnimation("preview.translation", { LayerProperty::translationX, 50.0, 0.0, 0.1 });
    EXPECT_NEAR(layer.presented(LayerProperty::translationX), 50.0, 1e-6);
    clock.advance(milliseconds(50));
    EXPECT_NEAR(layer.presented(LayerProperty::translationX), 25.0, 1e-6);

    // A different property's animation leaves the translation alone.
    layer.addAnimation("preview.opacity", { LayerProperty::opacity, 0.35, 1.0, 0.4 });
    EXPECT_NEAR(layer.presented(LayerProperty::opacity), 0.35, 1e-9);

    frames.clear();
    clock.advance(milliseconds(50));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), 0.0);
    EXPECT_FALSE(layer.hasAnimation("preview.translation"));

    layer.removeAnimation("preview.opacity");
    EXPECT_EQ(layer.presented(LayerProperty::opacity), 1.0);
    clock.advance(milliseconds(1000));
    EXPECT_EQ(clock.pendingCount(), 0u) << "no frames once nothing runs";
}

} // namespace
} // namespace quillarbor
