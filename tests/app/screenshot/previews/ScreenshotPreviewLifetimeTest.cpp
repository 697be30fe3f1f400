#include "app/screenshot/previews/ScreenshotPreviewLifetime.h"

#include "app/screenshot/ScreenshotSettings.h"
#include "base/Settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

using Ids = std::set<base::Uuid>;

struct LifetimeClock {
    ScreenshotPreviewLifetime lifetime;
    double now = 100.0;

    Ids tick(double step = 0.25, bool interacting = false, bool paused = false, bool suspended = false,
        const Ids& held = {})
    {
        now += step;
        return lifetime.advance(interacting, paused, suspended, held, now);
    }
};

TEST(ScreenshotPreviewLifetime, CountdownValueShowsOnlyTheLastTenSecondsRoundedUp)
{
    struct Case {
        double seconds;
        std::optional<std::int64_t> shown;
    };
    const std::vector<Case> cases { { 9.2, 10 }, { 10.0, 10 }, { 0.01, 1 }, { 10.01, std::nullopt },
        { 0.0, std::nullopt }, { -1.0, std::nullopt }, { 1.0, 1 } };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenshotPreviewLifetime::countdownValue(c.seconds), c.shown) << c.seconds;
    }
}

// Ticks every 0.25 s with a 30 s duration: no badge for 20 s, then 10, 10, 10, 10, 9, ... and
// the tile is returned on the tick at which its time reaches 0.
TEST(ScreenshotPreviewLifetime, ATileCountsDownAndHidesAfterItsDuration)
{
    LifetimeClock clock;
    const auto id = base::Uuid::random();
    clock.lifetime.sync(Ids { id });
    clock.tick(0); // the first tick only notes the time
    std::vector<std::int64_t> badges;
    Ids expired;
    int ticks = 0;
    while (expired.empty() && ticks < 200) {
        expired = clock.tick();
        ++ticks;
        auto found = clock.lifetime.countdowns.find(id);
        if (found != clock.lifetime.countdowns.end()) {
            badges.push_back(found->second);
        } else if (expired.empty()) {
            EXPECT_TRUE(badges.empty()) << "badge vanished before the end, tick " << ticks;
        }
    }
    EXPECT_EQ(ticks, 120); // 30 s
    EXPECT_EQ(expired, Ids { id });
    EXPECT_TRUE(clock.lifetime.hidden.contains(id));
    ASSERT_GE(badges.size(), 6u);
    EXPECT_EQ(badges.size(), 40u); // 10.0 down to 0.25
    EXPECT_EQ((std::vector<std::int64_t>(badges.begin(), badges.begin() + 6)),
        (std::vector<std::int64_t> { 10, 10, 10, 10, 9, 9 }));
    EXPECT_TRUE(clock.tick().empty()) << "a hidden tile runs out once";
}

TEST(ScreenshotPreviewLifetime, InterruptionsRestartPauseOrExtendTheCountdown)
{
    struct Case {
        std::string name;
        // Applied with 3 s left.
        std::function<void(LifetimeClock&)> interrupt;
        double expectedRemaining;
        bool badgeAfter;
    };
    const std::vector<Case> cases {
        { "a 2.5 s gap restarts", [](LifetimeClock& c) { c.tick(2.5); }, 30.0, false },
        { "a 2 s gap still counts", [](LifetimeClock& c) { c.tick(2.0); }, 1.0, true },
        { "paused without interaction freezes",
            [](LifetimeClock& c) {
                c.tick(0.25, false, true);
                c.tick(0.25, false, true);
            },
            3.0, true },
        { "leaving after hovering grants ten seconds",
            [](LifetimeClock& c) {
                c.tick(0.25, true);
                c.tick(0.25);
            },
            10.0, false },
        { "paused and interacting counts as interacting",
            [](LifetimeClock& c) {
                c.tick(0.25, true, true);
                c.tick(0.25);
            },
            10.0, false },
        { "a suspension restarts everything",
            [](LifetimeClock& c) {
                c.tick(0.25, false, false, true);
                c.tick(0.25);
            },
            30.0, false },
        { "the clock going back consumes nothing", [](LifetimeClock& c) { c.tick(-5.0); }, 3.0, true },
    };
    for (const Case& c : cases) {
        LifetimeClock clock;
        const auto id = base::Uuid::random();
        clock.lifetime.sync(Ids { id });
        clock.tick(0);
        clock.lifetime.remaining[id] = 3.0;
        clock.tick(0); // shows the badge of 3
        c.interrupt(clock);
        EXPECT_DOUBLE_EQ(clock.lifetime.remaining[id], c.expectedRemaining) << c.name;
        EXPECT_EQ(clock.lifetime.countdowns.contains(id), c.badgeAfter) << c.name;
        EXPECT_FALSE(clock.lifetime.hidden.contains(id)) << c.name;
    }
}

TEST(ScreenshotPreviewLifetime, HeldTilesAndADurationOfZeroNeverExpire)
{
    LifetimeClock clock;
    const auto held = base::Uuid::random();
    const auto free = base::Uuid::random();
    clock.lifetime.sync(Ids { held, free });
    clock.tick(0);
    Ids expired;
    for (int tick = 0; tick < 121; ++tick) {
        auto now = clock.tick(0.25, false, false, false, Ids { held });
        expired.insert(now.begin(), now.end());
    }
    EXPECT_EQ(expired, Ids { free });
    EXPECT_DOUBLE_EQ(clock.lifetime.remaining[held], 30.0);

    LifetimeClock off;
    off.lifetime.duration = 0;
    off.lifetime.sync(Ids { free });
    off.tick(0);
    for (int tick = 0; tick < 400; ++tick) {
        EXPECT_TRUE(off.tick().empty());
        EXPECT_TRUE(off.lifetime.countdowns.empty());
    }
}

TEST(ScreenshotPreviewLifetime, BrowsingCountsTheStackDownAsOne)
{
    LifetimeClock clock;
    const Ids ids { base::Uuid::random(), base::Uuid::random(), base::Uuid::random() };
    clock.lifetime.sync(ids);
    clock.lifetime.browsing = true;
    clock.tick(0);
    Ids expired;
    int ticks = 0;
    while (expired.empty() && ticks < 200) {
        expired = clock.tick();
        ++ticks;
        EXPECT_TRUE(clock.lifetime.countdowns.empty());
        if (ticks == 81) {
            EXPECT_EQ(clock.lifetime.groupCountdown, 10); // 9.75 left
        }
    }
    EXPECT_EQ(ticks, 120);
    EXPECT_EQ(expired, ids);
    EXPECT_EQ(clock.lifetime.hidden, ids);
    EXPECT_FALSE(clock.lifetime.browsing);
    EXPECT_FALSE(clock.lifetime.groupCountdown);
}

TEST(ScreenshotPreviewLifetime, RestartRevealAndSyncKeepHiddenTilesApart)
{
    ScreenshotPreviewLifetime lifetime;
    const auto shown = base::Uuid::random();
    const auto gone = base::Uuid::random();
    const auto unknown = base::Uuid::random();
    lifetime.sync(Ids { shown, gone });
    lifetime.remaining[shown] = 4.0;
    lifetime.remaining[gone] = 0.0;
    lifetime.hidden.insert(gone);
    lifetime.countdowns[shown] = 4;

    lifetime.restartAll();
    EXPECT_DOUBLE_EQ(lifetime.remaining[shown], 30.0);
    EXPECT_DOUBLE_EQ(lifetime.remaining[gone], 0.0) << "hidden tiles stay hidden";
    EXPECT_TRUE(lifetime.countdowns.empty());

    lifetime.restart(unknown);
    EXPECT_FALSE(lifetime.remaining.contains(unknown));
    lifetime.reveal(gone);
    EXPECT_FALSE(lifetime.hidden.contains(gone));
    EXPECT_DOUBLE_EQ(lifetime.remaining[gone], 30.0);

    lifetime.browsing = true;
    lifetime.lastTime = 5.0;
    lifetime.groupCountdown = 3;
    lifetime.sync(Ids {});
    EXPECT_TRUE(lifetime.remaining.empty());
    EXPECT_FALSE(lifetime.browsing);
    EXPECT_FALSE(lifetime.lastTime);
    EXPECT_FALSE(lifetime.groupCountdown);
    EXPECT_TRUE(lifetime.advance(false, false, false, {}, 1000.0).empty());
}

// Folding puts every tile away with no badge left; unfolding shows them all again under the one
// shared countdown, from the start; a duration set again to the same value keeps the time spent.
TEST(ScreenshotPreviewLifetime, FoldingAndBrowsingMoveEveryTileTogether)
{
    const Ids both { base::Uuid::random(), base::Uuid::random() };
    const base::Uuid first = *both.begin();
    const base::Uuid second = *both.rbegin();
    LifetimeClock clock;
    clock.lifetime.sync(both);
    // 22.5 s after the first tick noted the time: both show a badge.
    for (int tick = 0; tick <= 90; ++tick) {
        clock.tick(tick == 0 ? 0.0 : 0.25);
    }
    ASSERT_EQ(clock.lifetime.countdowns.size(), 2u);

    clock.lifetime.setDuration(30.0);
    EXPECT_EQ(clock.lifetime.countdowns.size(), 2u) << "the same duration restarted the countdowns";

    clock.lifetime.foldAway();
    EXPECT_FALSE(clock.lifetime.browsing);
    EXPECT_EQ(clock.lifetime.hidden, both);
    EXPECT_TRUE(clock.lifetime.countdowns.empty());
    EXPECT_FALSE(clock.lifetime.groupCountdown.has_value());

    clock.lifetime.browseAll();
    EXPECT_TRUE(clock.lifetime.browsing);
    EXPECT_TRUE(clock.lifetime.hidden.empty());
    EXPECT_EQ(clock.lifetime.groupRemaining, 30.0);
    EXPECT_EQ(clock.lifetime.remaining.at(first), 30.0);

    clock.lifetime.foldAway();
    clock.lifetime.bringBack(Ids { second });
    EXPECT_EQ(clock.lifetime.hidden, Ids { first });
}

TEST(ScreenshotPreviewAutoHideDuration, ResolvesTheStoredSetting)
{
    namespace keys = screenshotSettings;
    struct Case {
        std::string name;
        std::optional<nlohmann::json> stored;
        double duration;
    };
    const std::vector<Case> cases {
        { "absent", std::nullopt, 30 },
        { "off", 0, 0 },
        { "too short", 5, 15 },
        { "just under", 14, 15 },
        { "shortest", 15, 15 },
        { "custom", 90, 90 },
        { "longest", 3600, 3600 },
        { "too long", 4000, 3600 },
        { "negative", -1, 15 },
        { "text", "abc", 30 },
        { "fraction", 3.5, 30 },
        { "boolean", true, 30 },
    };
    for (const Case& c : cases) {
        base::Settings settings;
        if (c.stored) {
            if (c.stored->is_string()) {
                ASSERT_TRUE(settings.setText(keys::previewAutoHideSeconds, c.stored->get<std::string>()));
            } else if (c.stored->is_boolean()) {
                ASSERT_TRUE(settings.setBoolean(keys::previewAutoHideSeconds, c.stored->get<bool>()));
            } else if (c.stored->is_number_integer()) {
                ASSERT_TRUE(settings.setInteger(keys::previewAutoHideSeconds, c.stored->get<std::int64_t>()));
            } else {
                ASSERT_TRUE(settings.setReal(keys::previewAutoHideSeconds, c.stored->get<double>()));
            }
        }
        EXPECT_DOUBLE_EQ(screenshotPreviewAutoHideDuration(settings), c.duration) << c.name;
    }
}

} // namespace
} // namespace quillarbor
