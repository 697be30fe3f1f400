#pragma once

#include "app/screenshot/document/ShotBackground.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quillarbor {

// Tabs of the background panel. Raw values are the case names.
enum class ShotBackgroundTab { gradient, mesh, wallpaper, solid, none };

inline constexpr ShotBackgroundTab allShotBackgroundTabs[]
    = { ShotBackgroundTab::gradient, ShotBackgroundTab::mesh, ShotBackgroundTab::wallpaper,
          ShotBackgroundTab::solid, ShotBackgroundTab::none };

std::string_view rawValue(ShotBackgroundTab tab);
std::optional<ShotBackgroundTab> shotBackgroundTabFromRaw(std::string_view raw);

// One ready-made background; `id` is "group.name", unique in the catalogue.
struct ShotBackgroundSwatch {
    QString id;
    ShotBackground fill;

    static ShotBackgroundSwatch solid(const QString& id, ShotColor color);
    static ShotBackgroundSwatch gradient(
        const QString& id, const std::vector<ShotColor>& colors, double angle);
    static ShotBackgroundSwatch glow(const QString& id, ShotColor base, const std::vector<ShotColor>& glows);
    static ShotBackgroundSwatch mesh(
        const QString& id, const std::vector<ShotColor>& colors, std::int64_t seed);
    static ShotBackgroundSwatch mesh(
        const QString& id, ShotColor base, const std::vector<ShotColor>& colors, std::int64_t seed);
    static ShotBackgroundSwatch wallpaper(
        const QString& id, const QString& family, const std::vector<ShotColor>& colors);
};

struct ShotBackgroundCollection {
    QString id;
    QString title; // English; shown through the localized lookup
    std::vector<ShotBackgroundSwatch> swatches;

    static const std::vector<ShotBackgroundCollection>& gradientCollections();
    static const std::vector<ShotBackgroundCollection>& meshCollections();
    static const std::vector<ShotBackgroundCollection>& wallpaperCollections();
    static const std::vector<ShotBackgroundCollection>& solidCollections();
    static std::vector<ShotBackgroundCollection> collections(ShotBackgroundTab tab);
    // Four swatches derived from colours sampled from the screenshot; none below two colours.
    static std::optional<ShotBackgroundCollection> fromScreenshot(const std::vector<ShotColor>& palette);
};

} // namespace quillarbor
