// The cards' kept layers: a layer is painted once for what its card shows and how it is drawn,
// and any change of either (a use, a pin, the size, the pixel ratio, the contrast, the
// appearance) paints a new one instead of showing a stale one.
#include "app/quickpanel/QuickPanelCardLayerCache.h"
#include "app/quickpanel/QuickPanelCardPainter.h"
#include "app/ui/AppAppearance.h"
#include "tests/app/entry/EntryFixtures.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

TEST(QuickPanelCardLayerCacheTest, ALayerIsPaintedOnceForWhatItShowsAndHowItIsDrawn)
{
    applyAppAppearance("light");
    QWidget strip;
    QuickPanelCardPainter painter(strip);
    QuickPanelCardLayerCache layers(painter);
    ClipboardEntry entry = testing::textEntry("kept layer");
    const QSize size(224, 180);

    const QPixmap first = layers.layer(entry, size, 1);
    EXPECT_EQ(layers.rendered(), 1);
    EXPECT_EQ(first.size(), size);
    EXPECT_EQ(layers.layer(entry, size, 1).cacheKey(), first.cacheKey()) << "the same card is taken as kept";
    EXPECT_EQ(layers.layer(entry, size, 2).size(), size * 2) << "drawn at the pixel ratio asked";
    EXPECT_EQ(layers.rendered(), 2);

    struct Change {
        const char* name;
        std::function<void()> apply;
        QSize size;
    };
    const std::vector<Change> changes {
        { "a use", [&] { ++entry.useCount; }, size },
        { "a pin", [&] { entry.isPinned = true; }, size },
        { "another size", [] {}, QSize(224, 150) },
        { "increased contrast", [&] { painter.setHighContrast(true); }, QSize(224, 150) },
        { "the dark appearance", [] { applyAppAppearance("dark"); }, QSize(224, 150) },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const int before = layers.rendered();
        change.apply();
        layers.layer(entry, change.size, 1);
        EXPECT_EQ(layers.rendered(), before + 1) << "a new layer";
        layers.layer(entry, change.size, 1);
        EXPECT_EQ(layers.rendered(), before + 1) << "then kept";
    }
    applyAppAppearance("light");

    // What a held card finds by its key alone, without drawing.
    const QString key = QuickPanelCardLayerCache::entryKey(entry);
    painter.setHighContrast(false);
    layers.layer(entry, size, 1);
    const int rendered = layers.rendered();
    ASSERT_NE(layers.find(key, size, 1), nullptr);
    EXPECT_EQ(layers.find(key, QSize(200, 100), 1), nullptr);
    layers.clear();
    EXPECT_EQ(layers.find(key, size, 1), nullptr);
    EXPECT_EQ(layers.kept(), 0);
    EXPECT_EQ(layers.rendered(), rendered) << "looking up draws nothing";
}

} // namespace
} // namespace quillarbor
