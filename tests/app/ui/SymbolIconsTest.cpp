#include "app/ui/SymbolIcons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quillarbor {
namespace {

int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 128;
        }
    }
    return count;
}

TEST(SymbolIconsTest, EverySymbolHasADrawingThatRendersInTheAskedColour)
{
    const auto table = symbolIconTable();
    ASSERT_FALSE(table.empty());
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
        [](const SymbolIconEntry& a, const SymbolIconEntry& b) { return a.symbol < b.symbol; }))
        << "lookup bisects the table";
    for (const SymbolIconEntry& entry : table) {
        SCOPED_TRACE(std::string(entry.symbol));
        EXPECT_EQ(findSymbol(entry.symbol), &entry);
        const QImage image = symbolImage(entry.symbol, 32, QColor(200, 10, 20));
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(opaquePixels(image), 20) << "the drawing is missing or blank";
        EXPECT_FALSE(symbolIcon(entry.symbol).isNull());
        const QRgb sample = [&] {
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    if (qAlpha(image.pixel(x, y)) == 255) {
                        return image.pixel(x, y);
                    }
                }
            }
            return QRgb(0);
        }();
        EXPECT_EQ(qRed(sample), 200);
    }
}

TEST(SymbolIconsTest, UnknownNamesGiveNoIconAndWhiteInsideADrawingIsCutOut)
{
    EXPECT_TRUE(symbolIcon("no.such.symbol").isNull());
    EXPECT_TRUE(symbolImage("no.such.symbol", 16, Qt::black).isNull());
    EXPECT_EQ(findSymbol("gearshape")->themeName, "preferences-system");

    // The tick of the filled check mark is knocked out of the disc: somewhere inside the disc
    // pixels are clear, while the disc's rim is solid.
    const QImage check = symbolImage("checkmark.circle.fill", 64, Qt::green);
    EXPECT_EQ(qAlpha(check.pixel(32, 6)), 255);
    int clearInside = 0;
    for (int y = 20; y < 44; ++y) {
        for (int x = 16; x < 48; ++x) {
            clearInside += qAlpha(check.pixel(x, y)) < 40;
        }
    }
    EXPECT_GT(clearInside, 30);
}

} // namespace
} // namespace quillarbor
