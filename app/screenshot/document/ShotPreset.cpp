#include "app/screenshot/document/ShotPreset.h"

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
    { 1, "Porcelain", Kind::gradient, 0xF2F0EC, 0xDDD9D3 },
    { 2, "Mist", Kind::gradient, 0xE9EDF2, 0xC6D3E3 },
    { 3, "Sage", Kind::gradient, 0xE6ECE4, 0xBBCDB8 },
    { 4, "Lavender", Kind::gradient, 0xEEE9F5, 0xC9BEDD },
    { 5, "Blush", Kind::gradient, 0xF5E7E7, 0xDEBEC3 },
    { 6, "Sand", Kind::gradient, 0xF4ECDF, 0xDAC5A5 },
    { 7, "Glacier", Kind::gradient, 0xE3F0F3, 0xACCED8 },
    { 8, "Dusk", Kind::gradient, 0xDDDDED, 0x9B9DBD },
    { 9, "Apricot", Kind::gradient, 0xF7E6D9, 0xE5BB9B },
    { 10, "Fern", Kind::gradient, 0xDCE9DF, 0x9DBBA8 },
    { 11, "Moonstone", Kind::gradient, 0xE8E8EA, 0xBABCC4 },
    { 12, "Clay", Kind::gradient, 0xEBDFD8, 0xBD9E8F },
    { 13, "Cloud", Kind::gradient, 0xFAFAFC, 0xE5E8EF },
    { 14, "Ocean", Kind::gradient, 0xCDDDEB, 0x7F9DBE },
    { 15, "Orchid", Kind::gradient, 0xEADCEA, 0xBD9EBA },
    { 16, "Linen", Kind::gradient, 0xEEE9DC, 0xCEC5AB },
    { 17, "Slate", Kind::gradient, 0x5D697B, 0x2D384B },
    { 18, "Midnight", Kind::gradient, 0x36405F, 0x191E32 },
    { 19, "Forest", Kind::gradient, 0x536E63, 0x283D35 },
    { 20, "Charcoal", Kind::gradient, 0x54565E, 0x24262E },
    { 21, "Sunset", Kind::gradient, 0xFFCE70, 0xEB548E },
    { 22, "Aurora", Kind::gradient, 0x73E9CF, 0x7278E8 },
    { 23, "Electric", Kind::gradient, 0x63CFFF, 0x7652DC },
    { 24, "Peach Sky", Kind::gradient, 0xFFCC9F, 0xA5AAEC },
    { 25, "Berry", Kind::gradient, 0xE680C2, 0x5851AA },
    { 26, "Citrus", Kind::gradient, 0xF9E895, 0x7BBEA2 },
    { 1000, "Warm Paper", Kind::solid, 0xF2EBDF, 0xF2EBDF },
    { 1001, "Ice", Kind::solid, 0xDFEAF5, 0xDFEAF5 },
    { 1002, "Rose", Kind::solid, 0xF4DBDF, 0xF4DBDF },
    { 1003, "Ink", Kind::solid, 0x252C38, 0x252C38 },
    { 1004, "Violet Glow", Kind::glow, 0x30254E, 0xD798E3 },
    { 1005, "Ocean Glow", Kind::glow, 0x173F53, 0x7CE4D2 },
    { 1006, "Amber Glow", Kind::glow, 0x694A48, 0xFFE0A2 },
    { 1007, "Cloud Glow", Kind::glow, 0xAAC1E2, 0xFFF0E9 },
    { 1008, "Blueprint", Kind::grid, 0x254D83, 0xADD6FF },
    { 1009, "Graph Paper", Kind::grid, 0xEDF1EB, 0x8CA391 },
    { 1010, "Night Grid", Kind::grid, 0x232B36, 0x8195B1 },
    { 1011, "Confetti", Kind::dots, 0xF8EBDD, 0xCD947E },
    { 1012, "Mint Dots", Kind::dots, 0xDDECE4, 0x679C85 },
    { 1013, "Midnight Dots", Kind::dots, 0x282D46, 0x9EA8D0 },
};

} // namespace

std::vector<ShotPreset> builtInPresets()
{
    std::vector<ShotPreset> presets;
    presets.reserve(std::size(presetTable));
    for (const PresetRow& row : presetTable) {
        ShotPreset preset;
        preset.id = *base::Uuid::parse(fmt::format("00000000-0000-0000-0000-{:012d}", row.number));
        preset.name = QString::fromUtf8(row.name);
        preset.background.kind = row.kind;
        preset.background.color = ShotColor::fromHex(row.color);
        preset.background.secondary = ShotColor::fromHex(row.secondary);
        presets.push_back(std::move(preset));
    }
    return presets;
}

} // namespace quillarbor
