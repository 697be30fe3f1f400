#include "app/screenshot/document/ShotBackgroundCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace quillarbor {
namespace {

const ShotBackgroundSwatch* find(const std::vector<ShotBackgroundCollection>& collections, const char* id)
{
    for (const ShotBackgroundCollection& collection : collections) {
        for (const ShotBackgroundSwatch& swatch : collection.swatches) {
            if (swatch.id == QString::fromUtf8(id)) {
                return &swatch;
            }
        }
    }
    return nullptr;
}

bool exact255(double component)
{
    return std::fabs(component * 255 - std::round(component * 255)) < 1e-9;
}

TEST(BackgroundCatalogue, FixedLists)
{
    std::set<QString> ids;
    for (ShotBackgroundTab tab : allShotBackgroundTabs) {
        for (const ShotBackgroundCollection& collection : ShotBackgroundCollection::collections(tab)) {
            for (const ShotBackgroundSwatch& swatch : collection.swatches) {
                EXPECT_TRUE(ids.insert(swatch.id).second) << swatch.id.toStdString();
                EXPECT_EQ(swatch.fill.padding, 64);
                EXPECT_EQ(swatch.fill.color.a, 1);
                EXPECT_TRUE(exact255(swatch.fill.color.r) && exact255(swatch.fill.secondary.b));
            }
        }
    }
    EXPECT_TRUE(ShotBackgroundCollection::collections(ShotBackgroundTab::none).empty());
    const auto& gradients = ShotBackgroundCollection::gradientCollections();
    ASSERT_EQ(gradients.size(), 4u);
    EXPECT_EQ(gradients[2].id, QStringLiteral("glow"));
    const ShotBackgroundSwatch* sunset = find(gradients, "vibrant.sunset");
    ASSERT_TRUE(sunset);
    EXPECT_EQ(sunset->fill.secondary, ShotColor::fromHex(0xFF5E8A));
    EXPECT_EQ(sunset->fill.palette, std::vector<ShotColor> { ShotColor::fromHex(0x8A5CF6) });
    EXPECT_EQ(sunset->fill.angle, 135);
    EXPECT_FALSE(find(gradients, "vibrant.electric")->fill.palette.has_value());
    EXPECT_FALSE(find(gradients, "glow.violet")->fill.palette.has_value());
    EXPECT_EQ(find(gradients, "glow.midnight")->fill.palette,
        std::vector<ShotColor> { ShotColor::fromHex(0xA78BFA) });
    for (const ShotBackgroundCollection& collection : ShotBackgroundCollection::meshCollections()) {
        for (const ShotBackgroundSwatch& swatch : collection.swatches) {
            EXPECT_EQ(swatch.fill.noise, 0.18);
            ASSERT_TRUE(swatch.fill.palette.has_value());
            EXPECT_EQ(swatch.fill.palette->size(), 2u);
        }
    }
    EXPECT_EQ(find(ShotBackgroundCollection::wallpaperCollections(), "lights.teal")->fill.wallpaper,
        QStringLiteral("aurora"));
    EXPECT_FALSE(shotBackgroundTabFromRaw("image").has_value());
    EXPECT_EQ(shotBackgroundTabFromRaw("mesh"), ShotBackgroundTab::mesh);
}

TEST(BackgroundCatalogue, FromScreenshot)
{
    EXPECT_FALSE(ShotBackgroundCollection::fromScreenshot({}).has_value());
    EXPECT_FALSE(ShotBackgroundCollection::fromScreenshot({ ShotColor { 1, 0, 0, 1 } }).has_value());
    std::optional<ShotBackgroundCollection> collection
        = ShotBackgroundCollection::fromScreenshot({ ShotColor { 1, 0, 0, 1 }, ShotColor { 0, 0, 1, 1 } });
    ASSERT_TRUE(collection.has_value());
    ASSERT_EQ(collection->swatches.size(), 4u);
    const ShotBackground& soft = collection->swatches[0].fill;
    EXPECT_EQ(soft.palette->size(), 1u);
    EXPECT_DOUBLE_EQ(soft.secondary.g, 0.62);
    EXPECT_EQ(soft.meshSeed, 211);
    EXPECT_EQ(collection->swatches[1].fill.secondary, (ShotColor { 1, 0, 0, 1 }));
    EXPECT_DOUBLE_EQ(collection->swatches[2].fill.secondary.r, 0.3);
    EXPECT_FALSE(collection->swatches[2].fill.palette.has_value());
    EXPECT_DOUBLE_EQ(collection->swatches[3].fill.color.g, 0.8);
}

} // namespace
} // namespace quillarbor
