#include "app/screenshot/document/ShotPreset.h"

#include "app/localization/LocalizedText.h"

#include <fmt/format.h>

namespace quillarbor {

namespace {

using Kind = ShotBackground::Kind;

struct PresetRow {
    int number;
    const char* name;
    Kind kind;
    unsigned color;
    unsigned secondary;
};

constexpr PresetRow presetTable[] = {
    { 1, localizable("Porcelain"), Kind::gradient, 0xF2F0EC, 0xDDD9D3 },
    { 2, localizable("Mist"), Kind::gradient, 0xE9EDF2, 0xC6D3E3 },
    { 3, localizable("Sage"), Kind::gradient, 0xE6ECE4, 0xBBCDB8 },
    { 4, localizable("Lavender"), Kind::gradient, 0xEEE9F5, 0xC9BEDD },
    { 5, localizable("Blush"), Kind::gradient, 0xF5E7E7, 0xDEBEC3 },
    { 6, localizable("Sand"), Kind::gradient, 0xF4ECDF, 0xDAC5A5 },
    { 7, localizable("Glacier"), Kind::gradient, 0xE3F0F3, 0xACCED8 },
    { 8, localizable("Dusk"), Kind::gradient, 0xDDDDED, 0x9B9DBD },
    { 9, localizable("Apricot"), Kind::gradient, 0xF7E6D9, 0xE5BB9B },
    { 10, localizable("Fern"), Kind::gradient, 0xDCE9DF, 0x9DBBA8 },
    { 11, localizable("Moonstone"), Kind::gradient, 0xE8E8EA, 0xBABCC4 },
    { 12, localizable("Clay"), Kind::gradient, 0xEBDFD8, 0xBD9E8F },
    { 13, localizable("Cloud"), Kind::gradient, 0xFAFAFC, 0xE5E8EF },
    { 14, localizable("Ocean"), Kind::gradient, 0xCDDDEB, 0x7F9DBE },
    { 15, localizable("Orchid"), Kind::gradient, 0xEADCEA, 0xBD9EBA },
    { 16, localizable("Linen"), Kind::gradient, 0xEEE9DC, 0xCEC5AB },
    { 17, localizable("Slate"), Kind::gradient, 0x5D697B, 0x2D384B },
    { 18, localizable("Midnight"), Kind::gradient, 0x36405F, 0x191E32 },
    { 19, localizable("Forest"), Kind::gradient, 0x536E63, 0x283D35 },
    { 20, localizable("Charcoal"), Kind::gradient, 0x54565E, 0x24262E },
    { 21, localizable("Sunset"), Kind::gradient, 0xFFCE70, 0xEB548E },
    { 22, localizable("Aurora"), Kind::gradient, 0x73E9CF, 0x7278E8 },
    { 23, localizable("Electric"), Kind::gradient, 0x63CFFF, 0x7652DC },
    { 24, localizable("Peach Sky"), Kind::gradient, 0xFFCC9F, 0xA5AAEC },
    { 25, localizable("Berry"), Kind::gradient, 0xE680C2, 0x5851AA },
    { 26, localizable("Citrus"), Kind::gradient, 0xF9E895, 0x7BBEA2 },
    { 1000, localizable("Warm Paper"), Kind::solid, 0xF2EBDF, 0xF2EBDF },
    { 1001, localizable("Ice"), Kind::solid, 0xDFEAF5, 0xDFEAF5 },
    { 1002, localizable("Rose"), Kind::solid, 0xF4DBDF, 0xF4DBDF },
    { 1003, localizable("Ink"), Kind::solid, 0x252C38, 0x252C38 },
    { 1004, localizable("Violet Glow"), Kind::glow, 0x30254E, 0xD798E3 },
    { 1005, localizable("Ocean Glow"), Kind::glow, 0x173F53, 0x7CE4D2 },
    { 1006, localizable("Amber Glow"), Kind::glow, 0x694A48, 0xFFE0A2 },
    { 1007, localizable("Cloud Glow"), Kind::glow, 0xAAC1E2, 0xFFF0E9 },
    { 1008, localizable("Blueprint"), Kind::grid, 0x254D83, 0xADD6FF },
    { 1009, localizable("Graph Paper"), Kind::grid, 0xEDF1EB, 0x8CA391 },
    { 1010, localizable("Night Grid"), Kind::grid, 0x232B36, 0x8195B1 },
    { 1011, localizable("Confetti"), Kind::dots, 0xF8EBDD, 0xCD947E },
    { 1012, localizable("Mint Dots"), Kind::dots, 0xDDECE4, 0x679C85 },
    { 1013, localizable("Midnight Dots"), Kind::dots, 0x282D46, 0x9EA8D0 },
};

base::Uuid presetID(const PresetRow& row)
{
    return *base::Uuid::parse(fmt::format("00000000-0000-0000-0000-{:012d}", row.number));
}

} // namespace

QString ShotPreset::displayName() const
{
    for (const PresetRow& row : presetTable) {
        // The id alone is not enough: a user's preset stored under a built-in id keeps the
        // name it was given.
        if (name == QLatin1String(row.name) && id == presetID(row)) {
            return localizedText(row.name);
        }
    }
    return name;
}

std::vector<ShotPreset> builtInPresets()
{
    std::vector<ShotPreset> presets;
    presets.reserve(std::size(presetTable));
    for (const PresetRow& row : presetTable) {
        ShotPreset preset;
        preset.id = presetID(row);
        preset.name = QString::fromUtf8(row.name);
        preset.background.kind = row.kind;
        preset.background.color = ShotColor::fromHex(row.color);
        preset.background.secondary = ShotColor::fromHex(row.secondary);
        presets.push_back(std::move(preset));
    }
    return presets;
}

} // namespace quillarbor
