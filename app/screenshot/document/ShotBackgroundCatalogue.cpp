#include "app/screenshot/document/ShotBackgroundCatalogue.h"

#include "app/localization/Localization.h"
#include "base/RawValues.h"

#include <initializer_list>

namespace quillarbor {

namespace {

constexpr base::RawValueTable<ShotBackgroundTab, 5> tabNames { {
    { ShotBackgroundTab::gradient, "gradient" },
    { ShotBackgroundTab::mesh, "mesh" },
    { ShotBackgroundTab::wallpaper, "wallpaper" },
    { ShotBackgroundTab::solid, "solid" },
    { ShotBackgroundTab::none, "none" },
} };

using Kind = ShotBackground::Kind;

std::vector<ShotColor> hex(std::initializer_list<unsigned> values)
{
    std::vector<ShotColor> colors;
    for (unsigned value : values) {
        colors.push_back(ShotColor::fromHex(value));
    }
    return colors;
}

QString text(const char* value)
{
    return QString::fromUtf8(value);
}

ShotBackground catalogueFill(Kind kind, ShotColor color, ShotColor secondary)
{
    ShotBackground fill;
    fill.kind = kind;
    fill.color = color;
    fill.secondary = secondary;
    return fill;
}

struct GradientRow {
    const char* id;
    std::initializer_list<unsigned> colors;
};

ShotBackgroundCollection gradientCollection(
    const char* id, const char* title, std::initializer_list<GradientRow> rows)
{
    ShotBackgroundCollection collection { text(id), text(title), {} };
    for (const GradientRow& row : rows) {
        collection.swatches.push_back(ShotBackgroundSwatch::gradient(text(row.id), hex(row.colors), 135));
    }
    return collection;
}

} // namespace

std::string_view rawValue(ShotBackgroundTab tab)
{
    return base::rawValueIn(tabNames, tab);
}

std::optional<ShotBackgroundTab> shotBackgroundTabFromRaw(std::string_view raw)
{
    return base::valueForRaw(tabNames, raw);
}

ShotBackgroundSwatch ShotBackgroundSwatch::solid(const QString& id, ShotColor color)
{
    return { id, catalogueFill(Kind::solid, color, color) };
}

ShotBackgroundSwatch ShotBackgroundSwatch::gradient(
    const QString& id, const std::vector<ShotColor>& colors, double angle)
{
    ShotBackground fill
        = catalogueFill(Kind::gradient, colors.at(0), colors.size() > 1 ? colors[1] : colors[0]);
    if (colors.size() >= 3) {
        fill.palette = std::vector<ShotColor>(colors.begin() + 2, colors.end());
    }
    fill.angle = angle;
    return { id, fill };
}

ShotBackgroundSwatch ShotBackgroundSwatch::glow(
    const QString& id, ShotColor base, const std::vector<ShotColor>& glows)
{
    ShotBackground fill = catalogueFill(Kind::glow, base, glows.at(0));
    if (glows.size() > 1) {
        fill.palette = std::vector<ShotColor>(glows.begin() + 1, glows.end());
    }
    return { id, fill };
}

ShotBackgroundSwatch ShotBackgroundSwatch::mesh(
    const QString& id, const std::vector<ShotColor>& colors, std::int64_t seed)
{
    ShotBackground fill = catalogueFill(Kind::mesh, colors.at(0), colors.at(1));
    fill.palette = std::vector<ShotColor>(colors.begin() + 2, colors.end());
    fill.meshSeed = seed;
    fill.noise = 0.18;
    return { id, fill };
}

ShotBackgroundSwatch ShotBackgroundSwatch::mesh(
    const QString& id, ShotColor base, const std::vector<ShotColor>& colors, std::int64_t seed)
{
    ShotBackground fill = catalogueFill(Kind::mesh, base, colors.at(0));
    fill.palette = std::vector<ShotColor>(colors.begin() + 1, colors.end());
    fill.meshSeed = seed;
    fill.noise = 0.18;
    return { id, fill };
}

ShotBackgroundSwatch ShotBackgroundSwatch::wallpaper(
    const QString& id, const QString& family, const std::vector<ShotColor>& colors)
{
    ShotBackground fill = catalogueFill(Kind::wallpaper, colors.at(0), colors.at(1));
    fill.palette = std::vector<ShotColor>(colors.begin() + 2, colors.end());
    fill.wallpaper = family;
    return { id, fill };
}

const std::vector<ShotBackgroundCollection>& ShotBackgroundCollection::gradientCollections()
{
    static const std::vector<ShotBackgroundCollection> collections = [] {
        std::vector<ShotBackgroundCollection> result;
        result.push_back(gradientCollection("soft", localizable("Soft"),
            { { "soft.porcelain", { 0xF2F0EC, 0xDDD9D3 } }, { "soft.mist", { 0xE9EDF2, 0xC6D3E3 } },
                { "soft.sage", { 0xE6ECE4, 0xBBCDB8 } }, { "soft.lavender", { 0xEEE9F5, 0xC9BEDD } },
                { "soft.blush", { 0xF5E7E7, 0xDEBEC3 } }, { "soft.sand", { 0xF4ECDF, 0xDAC5A5 } },
                { "soft.glacier", { 0xE3F0F3, 0xACCED8 } }, { "soft.apricot", { 0xF7E6D9, 0xE5BB9B } },
                { "soft.cloud", { 0xFAFAFC, 0xE5E8EF } }, { "soft.ocean", { 0xCDDDEB, 0x7F9DBE } },
                { "soft.orchid", { 0xEADCEA, 0xBD9EBA } }, { "soft.peach", { 0xFFCC9F, 0xA5AAEC } } }));
        result.push_back(gradientCollection("vibrant", localizable("Vibrant"),
            { { "vibrant.sunset", { 0xFFB36B, 0xFF5E8A, 0x8A5CF6 } },
                { "vibrant.ocean", { 0x3DD6D0, 0x3A8DFF, 0x4B3CC9 } },
                { "vibrant.lime", { 0xC8F560, 0x4FD1A1, 0x1E8E9E } },
                { "vibrant.candy", { 0xFF9AD5, 0xC38BFF, 0x7FA7FF } },
                { "vibrant.fire", { 0xFFD36E, 0xFF7A59, 0xD7266A } },
                { "vibrant.electric", { 0x63CFFF, 0x7652DC } }, { "vibrant.aurora", { 0x73E9CF, 0x7278E8 } },
                { "vibrant.berry", { 0xE680C2, 0x5851AA } }, { "vibrant.citrus", { 0xF9E895, 0x7BBEA2 } },
                { "vibrant.mango", { 0xFFE29F, 0xFFA99F, 0xFF719A } } }));
        ShotBackgroundCollection glow { text("glow"), text(localizable("Glow")), {} };
        // Aggregates, so each list's storage lives as long as the array.
        struct GlowRow {
            const char* id;
            unsigned base;
            std::initializer_list<unsigned> glows;
        };
        const GlowRow glows[] = {
            { "glow.violet", 0x30254E, { 0xD798E3 } },
            { "glow.ocean", 0x173F53, { 0x7CE4D2 } },
            { "glow.amber", 0x694A48, { 0xFFE0A2 } },
            { "glow.midnight", 0x0F172A, { 0x38BDF8, 0xA78BFA } },
            { "glow.ember", 0x1C1917, { 0xFB923C, 0xF43F5E } },
            { "glow.forest", 0x0F2A22, { 0x6EE7B7 } },
            { "glow.rose", 0x2A1220, { 0xF472B6 } },
            { "glow.nebula", 0x140F2E, { 0x818CF8, 0xF0ABFC } },
            { "glow.cloud", 0xAAC1E2, { 0xFFF0E9 } },
            { "glow.sun", 0x1E293B, { 0xFDE68A } },
        };
        for (const GlowRow& row : glows) {
            glow.swatches.push_back(
                ShotBackgroundSwatch::glow(text(row.id), ShotColor::fromHex(row.base), hex(row.glows)));
        }
        result.push_back(glow);
        result.push_back(gradientCollection("neutral", localizable("Dark & Neutral"),
            { { "neutral.slate", { 0x5D697B, 0x2D384B } }, { "neutral.midnight", { 0x36405F, 0x191E32 } },
                { "neutral.forest", { 0x536E63, 0x283D35 } }, { "neutral.charcoal", { 0x54565E, 0x24262E } },
                { "neutral.noir", { 0xB1B1B1, 0x181818 } }, { "neutral.ice", { 0xFFFFFF, 0x80DEEA } },
                { "neutral.fog", { 0xF5F5F7, 0xD1D5DB } }, { "neutral.paper", { 0xFAF7F2, 0xE8E1D5 } } }));
        return result;
    }();
    return collections;
}

const std::vector<ShotBackgroundCollection>& ShotBackgroundCollection::meshCollections()
{
    struct Row {
        const char* id;
        std::int64_t seed;
        std::initializer_list<unsigned> colors;
    };
    static const std::vector<ShotBackgroundCollection> collections = [] {
        auto make = [](const char* id, const char* title, std::initializer_list<Row> rows) {
            ShotBackgroundCollection collection { text(id), text(title), {} };
            for (const Row& row : rows) {
                collection.swatches.push_back(
                    ShotBackgroundSwatch::mesh(text(row.id), hex(row.colors), row.seed));
            }
            return collection;
        };
        return std::vector<ShotBackgroundCollection> {
            make("pastel", localizable("Pastel"),
                { { "pastel.dawn", 11, { 0xF8F4FF, 0xFFD6E8, 0xC9E4FF, 0xD8F5E3 } },
                    { "pastel.peach", 23, { 0xFFF7ED, 0xFFD3B6, 0xFFAAA5, 0xD4A5FF } },
                    { "pastel.breeze", 37, { 0xEEF7FF, 0xB5E2FA, 0xF9F7F3, 0xF7D6E0 } },
                    { "pastel.meadow", 41, { 0xF0FFF4, 0xC6F6D5, 0xFEFCBF, 0xBEE3F8 } },
                    { "pastel.blossom", 53, { 0xFDF2F8, 0xFBCFE8, 0xDDD6FE, 0xBFDBFE } },
                    { "pastel.sherbet", 67, { 0xFFFBEB, 0xFDE68A, 0xFCA5A5, 0xA5B4FC } } }),
            make("aurora", localizable("Aurora"),
                { { "aurora.boreal", 71, { 0x0B1020, 0x1FD1A5, 0x5B5BF6, 0x0EA5E9 } },
                    { "aurora.neon", 83, { 0x120A1F, 0x9D4EDD, 0xFF6FB5, 0x3A86FF } },
                    { "aurora.lagoon", 97, { 0x04131B, 0x00F5D4, 0x00BBF9, 0x9B5DE5 } },
                    { "aurora.ember", 101, { 0x0F0F12, 0xFF7A18, 0xAF002D, 0x319197 } },
                    { "aurora.jungle", 113, { 0x0A1A12, 0x70E000, 0x38B000, 0x00B4D8 } } }),
            make("glass", localizable("Glass"),
                { { "glass.sky", 127, { 0xE0F2FE, 0x7DD3FC, 0xC4B5FD, 0xF0ABFC } },
                    { "glass.morning", 131, { 0xF1F5F9, 0x93C5FD, 0xA5F3FC, 0xFDE68A } },
                    { "glass.lilac", 137, { 0xFAF5FF, 0xD8B4FE, 0x99F6E4, 0xFBCFE8 } },
                    { "glass.lime", 149, { 0xECFEFF, 0x67E8F9, 0xA7F3D0, 0xFDE047 } },
                    { "glass.iris", 151, { 0xF5F3FF, 0xA78BFA, 0x60A5FA, 0xF9A8D4 } } }),
        };
    }();
    return collections;
}

const std::vector<ShotBackgroundCollection>& ShotBackgroundCollection::wallpaperCollections()
{
    struct Row {
        const char* id;
        std::initializer_list<unsigned> colors;
    };
    static const std::vector<ShotBackgroundCollection> collections = [] {
        auto make
            = [](const char* id, const char* title, const char* family, std::initializer_list<Row> rows) {
                  ShotBackgroundCollection collection { text(id), text(title), {} };
                  for (const Row& row : rows) {
                      collection.swatches.push_back(
                          ShotBackgroundSwatch::wallpaper(text(row.id), text(family), hex(row.colors)));
                  }
                  return collection;
              };
        return std::vector<ShotBackgroundCollection> {
            make("waves", localizable("Waves"), "waves",
                { { "waves.day", { 0xBFE3FF, 0xF4F1FF, 0x7FB4FF, 0xB79CFF } },
                    { "waves.dusk", { 0xFFB199, 0x7A5CFA, 0xFF7EB3, 0x5B3FD6 } },
                    { "waves.night", { 0x0F172A, 0x1E293B, 0x3B82F6, 0x8B5CF6 } } }),
            make("ribbons", localizable("Ribbons"), "ribbons",
                { { "ribbons.sunrise", { 0xFFE8D6, 0xFFD1E3, 0xFF8FAB, 0xFFB703 } },
                    { "ribbons.lilac", { 0xEDE9FE, 0xDDD6FE, 0xA78BFA, 0x60A5FA } },
                    { "ribbons.graphite", { 0x1F2937, 0x111827, 0x6B7280, 0x9CA3AF } } }),
            make("dunes", localizable("Dunes"), "dunes",
                { { "dunes.sand", { 0xFCE7C8, 0xF5D0A9, 0xE8B98A, 0xC9895F } },
                    { "dunes.rose", { 0xFFE4E6, 0xFECDD3, 0xFB7185, 0xBE123C } },
                    { "dunes.mint", { 0xECFDF5, 0xD1FAE5, 0x6EE7B7, 0x0F766E } } }),
            // The family is "aurora", not "lights".
            make("lights", localizable("Northern Lights"), "aurora",
                { { "lights.polar", { 0x050816, 0x0B1A33, 0x22D3EE, 0xA3E635 } },
                    { "lights.teal", { 0x021B1F, 0x06363D, 0x2DD4BF, 0x818CF8 } },
                    { "lights.magenta", { 0x12061F, 0x2A0B3D, 0xF472B6, 0x60A5FA } } }),
        };
    }();
    return collections;
}

const std::vector<ShotBackgroundCollection>& ShotBackgroundCollection::solidCollections()
{
    static const std::vector<ShotBackgroundCollection> collections = [] {
        auto make = [](const char* id, const char* title,
                        std::initializer_list<std::pair<const char*, unsigned>> rows) {
            ShotBackgroundCollection collection { text(id), text(title), {} };
            for (const auto& [swatch, color] : rows) {
                collection.swatches.push_back(
                    ShotBackgroundSwatch::solid(text(swatch), ShotColor::fromHex(color)));
            }
            return collection;
        };
        return std::vector<ShotBackgroundCollection> {
            make("neutrals", localizable("Neutrals"),
                { { "solid.white", 0xFFFFFF }, { "solid.mist", 0xF5F5F7 }, { "solid.silver", 0xE5E5EA },
                    { "solid.gray", 0x8E8E93 }, { "solid.graphite", 0x1C1C1E },
                    { "solid.black", 0x000000 } }),
            make("tints", localizable("Tints"),
                { { "solid.red", 0xF8D7D5 }, { "solid.orange", 0xFCE3C7 }, { "solid.yellow", 0xFDF3C4 },
                    { "solid.green", 0xD7F0D9 }, { "solid.mint", 0xCFF0E8 }, { "solid.teal", 0xCDE9EF },
                    { "solid.blue", 0xD5E5FA }, { "solid.indigo", 0xDCDDF7 }, { "solid.purple", 0xE8DDF6 },
                    { "solid.pink", 0xF7DCE8 } }),
        };
    }();
    return collections;
}

std::vector<ShotBackgroundCollection> ShotBackgroundCollection::collections(ShotBackgroundTab tab)
{
    switch (tab) {
    case ShotBackgroundTab::gradient:
        return gradientCollections();
    case ShotBackgroundTab::mesh:
        return meshCollections();
    case ShotBackgroundTab::wallpaper:
        return wallpaperCollections();
    case ShotBackgroundTab::solid:
        return solidCollections();
    case ShotBackgroundTab::none:
        break;
    }
    return {};
}

std::optional<ShotBackgroundCollection> ShotBackgroundCollection::fromScreenshot(
    const std::vector<ShotColor>& palette)
{
    if (palette.size() < 2) {
        return std::nullopt;
    }
    const ShotColor white { 1, 1, 1, 1 };
    const ShotColor black { 0, 0, 0, 1 };
    std::vector<ShotColor> lighter;
    for (const ShotColor& color : palette) {
        lighter.push_back(mix(color, white, 0.62));
    }
    const ShotColor darker = mix(palette[0], black, 0.35);
    ShotBackgroundCollection collection { text("screenshot"), text(localizable("From Screenshot")), {} };
    collection.swatches.push_back(
        ShotBackgroundSwatch::mesh(text("screenshot.soft"), mix(palette[0], white, 0.94), lighter, 211));
    collection.swatches.push_back(
        ShotBackgroundSwatch::mesh(text("screenshot.deep"), mix(darker, black, 0.5), palette, 223));
    ShotBackgroundSwatch gradient
        = ShotBackgroundSwatch::gradient(text("screenshot.gradient"), { lighter[0] }, 135);
    gradient.fill.secondary = mix(palette[1], white, 0.3);
    collection.swatches.push_back(gradient);
    collection.swatches.push_back(
        ShotBackgroundSwatch::solid(text("screenshot.solid"), mix(palette[0], white, 0.8)));
    return collection;
}

} // namespace quillarbor
