#include "app/screenshot/document/ShotJson.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace quillarbor {
namespace {

using base::Json;

ScreenshotDocument fullDocument()
{
    ScreenshotDocument document;
    document.title = QStringLiteral("Release notes");
    document.revision = 7;
    document.canvasSize = QSizeF(1440, 900);
    ShotImage image;
    image.assetPath = QStringLiteral("/tmp/Materials/abc.png");
    image.sha256 = QString(64, u'a');
    image.frame = QRectF(10, 20, 300, -200);
    image.sourceEntryID = base::Uuid::random();
    image.source = SourceApplication { "Files", "org.gnome.Nautilus", 4242,
        SourceApplication::Attribution::foreground };
    image.locked = true;
    document.images.push_back(image);
    ShotObject arrow;
    arrow.tool = ShotTool::curvedArrow;
    arrow.frame = QRectF(1, 2, 3, 4);
    arrow.points = { QPointF(1, 2), QPointF(3.25, 4.5), QPointF(0.1, 1e-300) };
    arrow.text = QStringLiteral("héllo \"quoted\" ✓");
    arrow.groupID = base::Uuid::random();
    arrow.arrowStyle = ShotArrowStyle::tapered;
    document.objects.push_back(arrow);
    document.objects.push_back(ShotObject {});
    ShotBackground& background = document.background;
    background.kind = ShotBackground::Kind::mesh;
    background.imagePath = QStringLiteral("/x.png");
    background.outerRadius = 0;
    background.palette = std::vector<ShotColor> { { 0.1, 0.2, 0.3, 1 }, { 0, 0, 0, 0 } };
    background.angle = 90;
    background.gradientStyle = ShotBackground::GradientStyle::radial;
    background.meshSeed = -5;
    background.wallpaper = QStringLiteral("Dunes");
    background.noise = 0.25;
    background.pattern = ShotBackground::Pattern::waves;
    background.patternOpacity = 0.5;
    background.inset = 8;
    background.insetColor = ShotColor { 1, 1, 1, 1 };
    background.insetAutoColor = ShotColor { 0.5, 0.5, 0.5, 1 };
    background.shadowStyle = ShotBackground::ShadowStyle::hug;
    background.imageBlur = 12;
    background.imageBrightness = -0.5;
    document.crop = QRectF(5, 5, 100, 80);
    document.quarterTurns = -3;
    document.flipHorizontal = true;
    document.historyEntryID = base::Uuid::random();
    document.savesToHistory = false;
    document.isCapture = true;
    document.captureTool = QStringLiteral("window");
    document.targetApplication = SourceApplication { "Terminal", std::nullopt, std::nullopt, std::nullopt };
    document.ocrText = QStringLiteral("recognised");
    return document;
}

ScreenshotDocument minimalDocument()
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(1000, 600);
    return document;
}

Json parsed(const ScreenshotDocument& document)
{
    return *base::parseJson(*screenshotDocumentToJson(document));
}

TEST(ShotJson, DocumentsReadBackEqualFieldByField)
{
    for (const ScreenshotDocument& document : { fullDocument(), minimalDocument() }) {
        base::JsonResult<std::string> text = screenshotDocumentToJson(document);
        ASSERT_TRUE(text.has_value());
        base::JsonResult<ScreenshotDocument> read = screenshotDocumentFromJson(*text);
        ASSERT_TRUE(read.has_value()) << read.error().field << ": " << read.error().message;
        EXPECT_EQ(*read, document);
        // And again: what was read writes the same bytes.
        EXPECT_EQ(*screenshotDocumentToJson(*read), *text);
    }
}

TEST(ShotJson, WritesKeysInFieldOrderAndLeavesOutAbsentOptionals)
{
    std::string text = *screenshotDocumentToJson(minimalDocument());
    ShotJson ordered = ShotJson::parse(text);
    std::vector<std::string> keys;
    for (auto& [key, value] : ordered.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys,
        (std::vector<std::string> { "schemaVersion", "id", "title", "createdAt", "revision", "canvasSize",
            "images", "objects", "background", "quarterTurns", "flipHorizontal", "flipVertical", "isCapture",
            "captureTool", "ocrText" }));
    const ShotJson& background = ordered["background"];
    EXPECT_EQ(background.size(), 10u);
    EXPECT_EQ(background.begin().key(), "kind");
    EXPECT_EQ(background["color"].size(), 4u);
    EXPECT_EQ(background["kind"], "transparent");
}

TEST(ShotJson, StoredFormsOfDatesUuidsAndGeometry)
{
    ScreenshotDocument document = fullDocument();
    document.createdAt
        = base::decodeDate(0, base::DateEncoding::secondsSince2001) + std::chrono::milliseconds(100'500);
    Json json = parsed(document);
    EXPECT_DOUBLE_EQ(json["createdAt"].get<double>(), 100.5);
    EXPECT_EQ(json["id"], document.id.upperString());
    EXPECT_EQ(json["canvasSize"], Json::parse("[1440.0, 900.0]"));
    EXPECT_EQ(json["images"][0]["frame"], Json::parse("[[10.0, 20.0], [300.0, -200.0]]"));
    EXPECT_EQ(json["images"][0]["source"]["attribution"], "foreground");
    EXPECT_EQ(json["objects"][0]["tool"], "curvedArrow");
    EXPECT_EQ(json["objects"][0]["arrowStyle"], "tapered");
    EXPECT_EQ(json["background"]["meshSeed"], -5);
    EXPECT_FALSE(json["targetApplication"].contains("bundleIdentifier"));
}

// Each case changes a valid stored document; `readable` says whether it still reads.
TEST(ShotJson, ReadingIsStrictWithoutDefaults)
{
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        bool readable;
    };
    const std::vector<Case> cases = {
        { "unchanged", [](Json&) {}, true },
        { "ocrText missing", [](Json& j) { j.erase("ocrText"); }, false },
        { "title null", [](Json& j) { j["title"] = nullptr; }, false },
        { "crop null", [](Json& j) { j["crop"] = nullptr; }, true },
        { "historyEntryID null", [](Json& j) { j["historyEntryID"] = nullptr; }, true },
        { "unknown tool", [](Json& j) { j["objects"][0]["tool"] = "laser"; }, false },
        { "unknown kind", [](Json& j) { j["background"]["kind"] = "plasma"; }, false },
        { "bad uuid", [](Json& j) { j["id"] = "not-a-uuid"; }, false },
        { "lower-case uuid", [](Json& j) { j["id"] = "0f8fad5b-d9cb-469f-a165-70867728950e"; }, true },
        { "background padding missing", [](Json& j) { j["background"].erase("padding"); }, false },
        { "colour alpha missing", [](Json& j) { j["background"]["color"].erase("a"); }, false },
        { "number as text", [](Json& j) { j["revision"] = "7"; }, false },
        { "fractional revision", [](Json& j) { j["revision"] = 7.5; }, false },
        { "point of three numbers", [](Json& j) { j["objects"][0]["points"][0] = Json::parse("[1,2,3]"); },
            false },
        { "unknown key ignored", [](Json& j) { j["futureField"] = 1; }, true },
        { "out of range reads", [](Json& j) { j["quarterTurns"] = 99; }, true },
        { "unknown attribution", [](Json& j) { j["targetApplication"]["attribution"] = "psychic"; }, false },
    };
    const Json valid = parsed(fullDocument());
    for (const Case& testCase : cases) {
        Json json = valid;
        testCase.change(json);
        EXPECT_EQ(screenshotDocumentFromParsedJson(json).has_value(), testCase.readable) << testCase.name;
    }
}

TEST(ShotJson, LowerCaseUuidIsWrittenBackInUpperCase)
{
    Json json = parsed(minimalDocument());
    json["id"] = "0f8fad5b-d9cb-469f-a165-70867728950e";
    ScreenshotDocument document = *screenshotDocumentFromParsedJson(json);
    EXPECT_EQ(parsed(document)["id"], "0F8FAD5B-D9CB-469F-A165-70867728950E");
}

TEST(ShotJson, NonFiniteNumbersCannotBeWritten)
{
    ScreenshotDocument document = minimalDocument();
    document.background.padding = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(screenshotDocumentToJson(document).has_value());
    document = minimalDocument();
    ShotObject object;
    object.points = { QPointF(std::numeric_limits<double>::infinity(), 0) };
    document.objects.push_back(object);
    EXPECT_FALSE(screenshotDocumentToJson(document).has_value());
}

TEST(ShotJson, PresetListsReadWhole)
{
    std::vector<ShotPreset> presets = builtInPresets();
    std::string text = *shotPresetsToJson(presets);
    base::JsonResult<std::vector<ShotPreset>> read = shotPresetsFromJson(text);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), presets.size());
    for (std::size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ((*read)[i].id, presets[i].id);
        EXPECT_EQ((*read)[i].name, presets[i].name);
        EXPECT_EQ((*read)[i].background, presets[i].background);
    }
    Json broken = Json::parse(text);
    broken[3]["background"]["kind"] = "unknown";
    EXPECT_FALSE(shotPresetsFromJson(broken.dump()).has_value());
    EXPECT_FALSE(shotPresetsFromJson("{}").has_value());
}

} // namespace
} // namespace quillarbor
