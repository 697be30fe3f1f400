#include "app/screenshot/document/RememberedBackgrounds.h"
#include "base/Settings.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

ShotBackground solid(double red, double padding = 64)
{
    ShotBackground background;
    background.kind = ShotBackground::Kind::solid;
    background.color = ShotColor { red, 0.2, 0.3, 1 };
    background.padding = padding;
    return background;
}

TEST(RememberedBackgrounds, RecentList)
{
    base::Settings settings;
    RememberedBackgrounds memory(settings);
    EXPECT_TRUE(memory.recentBackgrounds().empty());

    ShotBackground transparent;
    memory.rememberChosenBackground(transparent);
    EXPECT_FALSE(settings.value(RememberedBackgrounds::recentKey).has_value());

    // A swatch with its own frame is remembered on the default frame.
    ShotBackground framed = solid(0.1, 80);
    framed.shadow = 0.5;
    framed.inset = 12;
    memory.rememberChosenBackground(framed);
    std::vector<ShotBackground> recent = memory.recentBackgrounds();
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].padding, 64);
    EXPECT_EQ(recent[0].shadow, 0.18);
    EXPECT_FALSE(recent[0].inset.has_value());
    EXPECT_EQ(recent[0].color, framed.color);

    for (int i = 2; i <= 8; ++i) {
        memory.rememberChosenBackground(solid(i / 10.0));
    }
    ASSERT_EQ(memory.recentBackgrounds().size(), 8u);
    EXPECT_EQ(memory.recentBackgrounds().front().color.r, 0.8);

    // The same fill on another frame moves to the front instead of appearing twice.
    memory.rememberChosenBackground(solid(0.1, 20));
    recent = memory.recentBackgrounds();
    ASSERT_EQ(recent.size(), 8u);
    EXPECT_EQ(recent[0].color.r, 0.1);
    EXPECT_EQ(recent[1].color.r, 0.8);

    // A ninth different fill drops the oldest (0.2 now, since 0.1 moved up).
    memory.rememberChosenBackground(solid(0.9));
    recent = memory.recentBackgrounds();
    ASSERT_EQ(recent.size(), 8u);
    EXPECT_EQ(recent[0].color.r, 0.9);
    EXPECT_TRUE(std::ranges::none_of(recent, [](const ShotBackground& b) { return b.color.r == 0.2; }));

    struct Unreadable {
        const char* name;
        std::function<void()> store;
    };
    const Unreadable unreadable[] = {
        { "not JSON", [&] { (void)settings.setData(RememberedBackgrounds::recentKey, "[{"); } },
        { "an object", [&] { (void)settings.setData(RememberedBackgrounds::recentKey, "{}"); } },
        { "an entry without kind",
            [&] { (void)settings.setData(RememberedBackgrounds::recentKey, "[{}]"); } },
        { "text instead of data", [&] { (void)settings.setText(RememberedBackgrounds::recentKey, "[]"); } },
    };
    for (const Unreadable& u : unreadable) {
        u.store();
        EXPECT_TRUE(memory.recentBackgrounds().empty()) << u.name;
    }
}

TEST(RememberedBackgrounds, LastStyleAndPreset)
{
    base::Settings settings;
    RememberedBackgrounds memory(settings);
    EXPECT_FALSE(memory.lastBackgroundStyle().has_value());

    ShotBackground style = solid(0.5, 100);
    style.inset = 10;
    style.insetColor = ShotColor { 1, 1, 1, 1 };
    style.insetAutoColor = ShotColor { 0, 0, 0, 1 };
    memory.saveLastBackgroundStyle(style);
    std::optional<ShotBackground> read = memory.lastBackgroundStyle();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, RememberedBackgrounds::styleRecord(style));
    EXPECT_EQ(read->padding, 100);
    EXPECT_FALSE(read->inset || read->insetColor || read->insetAutoColor);

    memory.saveLastBackgroundStyle(std::nullopt);
    EXPECT_FALSE(settings.value(RememberedBackgrounds::lastStyleKey).has_value());
    (void)settings.setData(RememberedBackgrounds::lastStyleKey, "{\"kind\":\"solid\"}");
    EXPECT_FALSE(memory.lastBackgroundStyle().has_value());

    EXPECT_FALSE(memory.autoApplyPresetID().has_value());
    const base::Uuid id = base::Uuid::random();
    memory.setAutoApplyPresetID(id);
    EXPECT_EQ(settings.text(RememberedBackgrounds::autoApplyPresetKey, ""), id.upperString());
    EXPECT_EQ(memory.autoApplyPresetID(), id);
    (void)settings.setText(RememberedBackgrounds::autoApplyPresetKey, "not-a-uuid");
    EXPECT_FALSE(memory.autoApplyPresetID().has_value());
    memory.setAutoApplyPresetID(std::nullopt);
    EXPECT_FALSE(settings.value(RememberedBackgrounds::autoApplyPresetKey).has_value());
}

TEST(RememberedBackgrounds, ChoosingMergesWithTheLastStyle)
{
    ShotBackground lastStyle = solid(0.5, 100);
    lastStyle.radius = 4;
    lastStyle.shadow = 0.6;
    lastStyle.border = 3;
    lastStyle.alignmentX = 0;

    ShotBackground gradient;
    gradient.kind = ShotBackground::Kind::gradient;
    gradient.color = ShotColor { 0.9, 0.1, 0.1, 1 };
    gradient.padding = 30;

    // Without a background: the remembered frame, the document's own alignment, the new fill.
    ScreenshotDocument frameless;
    frameless.background.alignmentX = 0.25;
    RememberedBackgrounds::applyLastBackgroundStyle(frameless, gradient, lastStyle);
    EXPECT_EQ(frameless.background.kind, ShotBackground::Kind::gradient);
    EXPECT_EQ(frameless.background.color, gradient.color);
    EXPECT_EQ(frameless.background.padding, 100);
    EXPECT_EQ(frameless.background.radius, 4);
    EXPECT_EQ(frameless.background.shadow, 0.6);
    EXPECT_EQ(frameless.background.border, 3);
    EXPECT_EQ(frameless.background.alignmentX, 0.25);

    // With a background: its own frame stays even though a style is remembered.
    ScreenshotDocument framed;
    framed.background = solid(0.3, 40);
    RememberedBackgrounds::applyLastBackgroundStyle(framed, gradient, lastStyle);
    EXPECT_EQ(framed.background.kind, ShotBackground::Kind::gradient);
    EXPECT_EQ(framed.background.padding, 40);

    // No remembered style: the frameless document keeps its default frame.
    ScreenshotDocument fresh;
    RememberedBackgrounds::applyLastBackgroundStyle(fresh, gradient, std::nullopt);
    EXPECT_EQ(fresh.background.padding, 64);
    EXPECT_EQ(fresh.background.kind, ShotBackground::Kind::gradient);
}

TEST(RememberedBackgrounds, CommitEffects)
{
    ScreenshotDocument before;
    before.canvasSize = QSizeF(400, 300);
    before.background = solid(0.4);
    before.background.inset = 12;
    before.background.insetAutoColor = ShotColor { 1, 1, 1, 1 };
    ShotImage image;
    image.frame = QRectF(0, 0, 400, 300);
    image.assetPath = QStringLiteral("/a");
    before.images = { image };
    ShotObject box;
    box.frame = QRectF(10, 10, 20, 20);
    before.objects = { box };

    struct Case {
        const char* name;
        std::function<void(ScreenshotDocument&)> edit;
        bool savesStyle;
        bool refreshes;
    };
    const Case cases[] = {
        { "annotation moved", [](ScreenshotDocument& d) { d.objects[0].frame.translate(5, 0); }, false,
            false },
        { "padding changed", [](ScreenshotDocument& d) { d.background.padding = 20; }, true, false },
        { "image replaced", [](ScreenshotDocument& d) { d.images[0].assetPath = QStringLiteral("/b"); },
            false, true },
        { "crop set", [](ScreenshotDocument& d) { d.crop = QRectF(0, 0, 200, 100); }, false, true },
        { "no auto colour yet",
            [](ScreenshotDocument& d) {
                d.background.insetAutoColor.reset();
                d.objects[0].frame.translate(1, 0);
            },
            true, true },
        { "own inset colour",
            [](ScreenshotDocument& d) {
                d.background.insetColor = ShotColor { 0, 0, 0, 1 };
                d.crop = QRectF(0, 0, 200, 100);
            },
            true, false },
        { "no inset",
            [](ScreenshotDocument& d) {
                d.background.inset = 0;
                d.crop = QRectF(0, 0, 200, 100);
            },
            true, false },
        { "background removed",
            [](ScreenshotDocument& d) {
                d.background.kind = ShotBackground::Kind::transparent;
                d.crop = QRectF(0, 0, 200, 100);
            },
            false, false },
    };
    for (const Case& c : cases) {
        ScreenshotDocument after = before;
        c.edit(after);
        const RememberedBackgrounds::CommitEffects effects
            = RememberedBackgrounds::commitEffects(before, after);
        EXPECT_EQ(effects.styleToSave.has_value(), c.savesStyle) << c.name;
        if (effects.styleToSave) {
            EXPECT_EQ(*effects.styleToSave, after.background) << c.name;
        }
        EXPECT_EQ(effects.refreshInsetColor, c.refreshes) << c.name;
    }
}

TEST(RememberedBackgrounds, AutomaticInsetColor)
{
    ScreenshotDocument document;
    document.revision = 6;
    const ShotColor grey { 0.5, 0.5, 0.5, 1 };
    EXPECT_FALSE(RememberedBackgrounds::applyAutomaticInsetColor(document, 5, grey));
    EXPECT_FALSE(document.background.insetAutoColor.has_value());
    EXPECT_TRUE(RememberedBackgrounds::applyAutomaticInsetColor(document, 6, grey));
    EXPECT_EQ(document.background.insetAutoColor, grey);
    EXPECT_EQ(document.revision, 6);
    EXPECT_FALSE(RememberedBackgrounds::applyAutomaticInsetColor(document, 6, grey));
}

} // namespace
} // namespace quillarbor
