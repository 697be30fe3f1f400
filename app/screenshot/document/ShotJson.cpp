#include "app/screenshot/document/ShotJson.h"

#include <cmath>

namespace quillarbor {

using base::Json;
using base::JsonReader;

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

QString qtext(const std::string& text)
{
    return QString::fromStdString(text);
}

ShotJson pointJson(QPointF point)
{
    return ShotJson::array({ point.x(), point.y() });
}

ShotJson sizeJson(QSizeF size)
{
    return ShotJson::array({ size.width(), size.height() });
}

ShotJson rectJson(const QRectF& rect)
{
    return ShotJson::array({ pointJson(rect.topLeft()), sizeJson(rect.size()) });
}

ShotJson dateJson(base::Date date)
{
    return base::encodeDate(date, base::DateEncoding::secondsSince2001);
}

ShotJson sourceJson(const SourceApplication& source)
{
    ShotJson json = ShotJson::object();
    json["name"] = source.name;
    if (source.bundleIdentifier) {
        json["bundleIdentifier"] = *source.bundleIdentifier;
    }
    if (source.processIdentifier) {
        json["processIdentifier"] = *source.processIdentifier;
    }
    if (source.attribution) {
        json["attribution"] = std::string(rawValue(*source.attribution));
    }
    return json;
}

const Json& requiredMember(const JsonReader& reader, std::string_view key)
{
    if (!reader.has(key)) {
        reader.fail(key, "is missing");
    }
    return reader.json().find(std::string(key)).value();
}

double numberIn(const JsonReader& reader, std::string_view key, const Json& value)
{
    if (!value.is_number()) {
        reader.fail(key, "should hold numbers");
    }
    return value.get<double>();
}

std::pair<double, double> pairIn(const JsonReader& reader, std::string_view key, const Json& value)
{
    if (!value.is_array() || value.size() != 2) {
        reader.fail(key, "should be an array of two numbers");
    }
    return { numberIn(reader, key, value[0]), numberIn(reader, key, value[1]) };
}

QPointF pointIn(const JsonReader& reader, std::string_view key, const Json& value)
{
    auto [x, y] = pairIn(reader, key, value);
    return { x, y };
}

QSizeF readSize(const JsonReader& reader, std::string_view key)
{
    auto [width, height] = pairIn(reader, key, requiredMember(reader, key));
    return { width, height };
}

QRectF rectIn(const JsonReader& reader, std::string_view key, const Json& value)
{
    if (!value.is_array() || value.size() != 2) {
        reader.fail(key, "should be an array of an origin and a size");
    }
    auto [x, y] = pairIn(reader, key, value[0]);
    auto [width, height] = pairIn(reader, key, value[1]);
    return { x, y, width, height };
}

QRectF readRect(const JsonReader& reader, std::string_view key)
{
    return rectIn(reader, key, requiredMember(reader, key));
}

std::optional<QRectF> readOptionalRect(const JsonReader& reader, std::string_view key)
{
    if (!reader.has(key)) {
        return std::nullopt;
    }
    return readRect(reader, key);
}

std::vector<QPointF> readPoints(const JsonReader& reader, std::string_view key)
{
    const Json& value = requiredMember(reader, key);
    if (!value.is_array()) {
        reader.fail(key, "should be an array of points");
    }
    std::vector<QPointF> points;
    points.reserve(value.size());
    for (const Json& element : value) {
        points.push_back(pointIn(reader, key, element));
    }
    return points;
}

ShotColor readColor(const JsonReader& reader, std::string_view key)
{
    return decodeShotColor(reader.object(key));
}

std::optional<ShotColor> readOptionalColor(const JsonReader& reader, std::string_view key)
{
    std::optional<JsonReader> object = reader.optionalObject(key);
    if (!object) {
        return std::nullopt;
    }
    return decodeShotColor(*object);
}

std::optional<QString> readOptionalText(const JsonReader& reader, std::string_view key)
{
    std::optional<std::string> text = reader.optionalText(key);
    if (!text) {
        return std::nullopt;
    }
    return qtext(*text);
}

std::optional<SourceApplication> readOptionalSource(const JsonReader& reader, std::string_view key)
{
    std::optional<JsonReader> object = reader.optionalObject(key);
    if (!object) {
        return std::nullopt;
    }
    return SourceApplication {
        object->text("name"),
        object->optionalText("bundleIdentifier"),
        object->optionalInteger32("processIdentifier"),
        object->optionalEnumeration<SourceApplication::Attribution>("attribution", attributionFromRaw),
    };
}

base::Date readDate(const JsonReader& reader, std::string_view key)
{
    // Microseconds are what a double of seconds since 2001 carries exactly enough to give
    // the same date back, so a date written and read again compares equal.
    base::Date date = reader.date(key);
    return std::chrono::round<std::chrono::microseconds>(date);
}

bool holdsOnlyFiniteNumbers(const ShotJson& value)
{
    if (value.is_number_float()) {
        return std::isfinite(value.get<double>());
    }
    if (value.is_structured()) {
        for (const ShotJson& element : value) {
            if (!holdsOnlyFiniteNumbers(element)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

ShotJson toJson(const ShotColor& color)
{
    ShotJson json = ShotJson::object();
    json["r"] = color.r;
    json["g"] = color.g;
    json["b"] = color.b;
    json["a"] = color.a;
    return json;
}

ShotJson toJson(const ShotBackground& background)
{
    ShotJson json = ShotJson::object();
    json["kind"] = std::string(rawValue(background.kind));
    json["color"] = toJson(background.color);
    json["secondary"] = toJson(background.secondary);
    if (background.imagePath) {
        json["imagePath"] = utf8(*background.imagePath);
    }
    json["padding"] = background.padding;
    json["radius"] = background.radius;
    if (background.outerRadius) {
        json["outerRadius"] = *background.outerRadius;
    }
    json["shadow"] = background.shadow;
    json["border"] = background.border;
    json["aspect"] = background.aspect;
    json["alignmentX"] = background.alignmentX;
    json["alignmentY"] = background.alignmentY;
    if (background.palette) {
        ShotJson palette = ShotJson::array();
        for (const ShotColor& color : *background.palette) {
            palette.push_back(toJson(color));
        }
        json["palette"] = std::move(palette);
    }
    if (background.angle) {
        json["angle"] = *background.angle;
    }
    if (background.gradientStyle) {
        json["gradientStyle"] = std::string(rawValue(*background.gradientStyle));
    }
    if (background.meshSeed) {
        json["meshSeed"] = *background.meshSeed;
    }
    if (background.wallpaper) {
        json["wallpaper"] = utf8(*background.wallpaper);
    }
    if (background.noise) {
        json["noise"] = *background.noise;
    }
    if (background.pattern) {
        json["pattern"] = std::string(rawValue(*background.pattern));
    }
    if (background.patternOpacity) {
        json["patternOpacity"] = *background.patternOpacity;
    }
    if (background.inset) {
        json["inset"] = *background.inset;
    }
    if (background.insetColor) {
        json["insetColor"] = toJson(*background.insetColor);
    }
    if (background.insetAutoColor) {
        json["insetAutoColor"] = toJson(*background.insetAutoColor);
    }
    if (background.shadowStyle) {
        json["shadowStyle"] = std::string(rawValue(*background.shadowStyle));
    }
    if (background.imageBlur) {
        json["imageBlur"] = *background.imageBlur;
    }
    if (background.imageBrightness) {
        json["imageBrightness"] = *background.imageBrightness;
    }
    return json;
}

ShotJson toJson(const ShotImage& image)
{
    ShotJson json = ShotJson::object();
    json["id"] = image.id.upperString();
    json["assetPath"] = utf8(image.assetPath);
    json["sha256"] = utf8(image.sha256);
    json["frame"] = rectJson(image.frame);
    if (image.sourceEntryID) {
        json["sourceEntryID"] = image.sourceEntryID->upperString();
    }
    if (image.source) {
        json["source"] = sourceJson(*image.source);
    }
    json["locked"] = image.locked;
    return json;
}

ShotJson toJson(const ShotObject& object)
{
    ShotJson json = ShotJson::object();
    json["id"] = object.id.upperString();
    json["tool"] = std::string(rawValue(object.tool));
    json["frame"] = rectJson(object.frame);
    ShotJson points = ShotJson::array();
    for (QPointF point : object.points) {
        points.push_back(pointJson(point));
    }
    json["points"] = std::move(points);
    json["color"] = toJson(object.color);
    json["lineWidth"] = object.lineWidth;
    json["fontSize"] = object.fontSize;
    json["text"] = utf8(object.text);
    json["filled"] = object.filled;
    json["opacity"] = object.opacity;
    json["locked"] = object.locked;
    if (object.groupID) {
        json["groupID"] = object.groupID->upperString();
    }
    if (object.arrowStyle) {
        json["arrowStyle"] = std::string(rawValue(*object.arrowStyle));
    }
    return json;
}

ShotJson toJson(const ScreenshotDocument& document)
{
    ShotJson json = ShotJson::object();
    json["schemaVersion"] = document.schemaVersion;
    json["id"] = document.id.upperString();
    json["title"] = utf8(document.title);
    json["createdAt"] = dateJson(document.createdAt);
    json["revision"] = document.revision;
    json["canvasSize"] = sizeJson(document.canvasSize);
    ShotJson images = ShotJson::array();
    for (const ShotImage& image : document.images) {
        images.push_back(toJson(image));
    }
    json["images"] = std::move(images);
    ShotJson objects = ShotJson::array();
    for (const ShotObject& object : document.objects) {
        objects.push_back(toJson(object));
    }
    json["objects"] = std::move(objects);
    json["background"] = toJson(document.background);
    if (document.crop) {
        json["crop"] = rectJson(*document.crop);
    }
    json["quarterTurns"] = document.quarterTurns;
    json["flipHorizontal"] = document.flipHorizontal;
    json["flipVertical"] = document.flipVertical;
    if (document.historyEntryID) {
        json["historyEntryID"] = document.historyEntryID->upperString();
    }
    if (document.savesToHistory) {
        json["savesToHistory"] = *document.savesToHistory;
    }
    json["isCapture"] = document.isCapture;
    json["captureTool"] = utf8(document.captureTool);
    if (document.targetApplication) {
        json["targetApplication"] = sourceJson(*document.targetApplication);
    }
    json["ocrText"] = utf8(document.ocrText);
    return json;
}

ShotJson toJson(const ShotPreset& preset)
{
    ShotJson json = ShotJson::object();
    json["id"] = preset.id.upperString();
    json["name"] = utf8(preset.name);
    json["background"] = toJson(preset.background);
    return json;
}

ShotColor decodeShotColor(const JsonReader& json)
{
    return ShotColor { json.real("r"), json.real("g"), json.real("b"), json.real("a") };
}

ShotBackground decodeShotBackground(const JsonReader& json)
{
    ShotBackground background;
    background.kind = json.enumeration<ShotBackground::Kind>("kind", shotBackgroundKindFromRaw);
    background.color = readColor(json, "color");
    background.secondary = readColor(json, "secondary");
    background.imagePath = readOptionalText(json, "imagePath");
    background.padding = json.real("padding");
    background.radius = json.real("radius");
    background.outerRadius = json.optionalReal("outerRadius");
    background.shadow = json.real("shadow");
    background.border = json.real("border");
    background.aspect = json.real("aspect");
    background.alignmentX = json.real("alignmentX");
    background.alignmentY = json.real("alignmentY");
    if (json.has("palette")) {
        background.palette = json.list<ShotColor>("palette", decodeShotColor);
    }
    background.angle = json.optionalReal("angle");
    background.gradientStyle
        = json.optionalEnumeration<ShotBackground::GradientStyle>("gradientStyle", shotGradientStyleFromRaw);
    background.meshSeed = json.optionalInteger("meshSeed");
    background.wallpaper = readOptionalText(json, "wallpaper");
    background.noise = json.optionalReal("noise");
    background.pattern = json.optionalEnumeration<ShotBackground::Pattern>("pattern", shotPatternFromRaw);
    background.patternOpacity = json.optionalReal("patternOpacity");
    background.inset = json.optionalReal("inset");
    background.insetColor = readOptionalColor(json, "insetColor");
    background.insetAutoColor = readOptionalColor(json, "insetAutoColor");
    background.shadowStyle
        = json.optionalEnumeration<ShotBackground::ShadowStyle>("shadowStyle", shotShadowStyleFromRaw);
    background.imageBlur = json.optionalReal("imageBlur");
    background.imageBrightness = json.optionalReal("imageBrightness");
    return background;
}

ShotImage decodeShotImage(const JsonReader& json)
{
    ShotImage image;
    image.id = json.uuid("id");
    image.assetPath = qtext(json.text("assetPath"));
    image.sha256 = qtext(json.text("sha256"));
    image.frame = readRect(json, "frame");
    image.sourceEntryID = json.optionalUuid("sourceEntryID");
    image.source = readOptionalSource(json, "source");
    image.locked = json.boolean("locked");
    return image;
}

ShotObject decodeShotObject(const JsonReader& json)
{
    ShotObject object;
    object.id = json.uuid("id");
    object.tool = json.enumeration<ShotTool>("tool", shotToolFromRaw);
    object.frame = readRect(json, "frame");
    object.points = readPoints(json, "points");
    object.color = readColor(json, "color");
    object.lineWidth = json.real("lineWidth");
    object.fontSize = json.real("fontSize");
    object.text = qtext(json.text("text"));
    object.filled = json.boolean("filled");
    object.opacity = json.real("opacity");
    object.locked = json.boolean("locked");
    object.groupID = json.optionalUuid("groupID");
    object.arrowStyle = json.optionalEnumeration<ShotArrowStyle>("arrowStyle", shotArrowStyleFromRaw);
    return object;
}

ScreenshotDocument decodeScreenshotDocument(const JsonReader& json)
{
    ScreenshotDocument document;
    document.schemaVersion = json.integer("schemaVersion");
    document.id = json.uuid("id");
    document.title = qtext(json.text("title"));
    document.createdAt = readDate(json, "createdAt");
    document.revision = json.integer("revision");
    document.canvasSize = readSize(json, "canvasSize");
    document.images = json.list<ShotImage>("images", decodeShotImage);
    document.objects = json.list<ShotObject>("objects", decodeShotObject);
    document.background = decodeShotBackground(json.object("background"));
    document.crop = readOptionalRect(json, "crop");
    document.quarterTurns = json.integer("quarterTurns");
    document.flipHorizontal = json.boolean("flipHorizontal");
    document.flipVertical = json.boolean("flipVertical");
    document.historyEntryID = json.optionalUuid("historyEntryID");
    document.savesToHistory = json.optionalBoolean("savesToHistory");
    document.isCapture = json.boolean("isCapture");
    document.captureTool = qtext(json.text("captureTool"));
    document.targetApplication = readOptionalSource(json, "targetApplication");
    document.ocrText = qtext(json.text("ocrText"));
    return document;
}

ShotPreset decodeShotPreset(const JsonReader& json)
{
    ShotPreset preset;
    preset.id = json.uuid("id");
    preset.name = qtext(json.text("name"));
    preset.background = decodeShotBackground(json.object("background"));
    return preset;
}

base::JsonResult<std::string> serializeShotJson(const ShotJson& value, bool pretty)
{
    if (!holdsOnlyFiniteNumbers(value)) {
        return std::unexpected(base::JsonError { "", "The value holds a number JSON cannot represent." });
    }
    try {
        return value.dump(pretty ? 2 : -1, ' ', false, ShotJson::error_handler_t::strict);
    } catch (const ShotJson::exception& error) {
        return std::unexpected(
            base::JsonError { "", std::string("The value cannot be written as JSON: ") + error.what() });
    }
}

base::JsonResult<std::string> screenshotDocumentToJson(const ScreenshotDocument& document, bool pretty)
{
    return serializeShotJson(toJson(document), pretty);
}

base::JsonResult<ScreenshotDocument> screenshotDocumentFromJson(std::string_view text)
{
    return base::decodeJson(text, shotJsonCoding, decodeScreenshotDocument);
}

base::JsonResult<ScreenshotDocument> screenshotDocumentFromParsedJson(const Json& value)
{
    return base::decodeJson(value, shotJsonCoding, decodeScreenshotDocument);
}

base::JsonResult<std::string> shotPresetsToJson(const std::vector<ShotPreset>& presets, bool pretty)
{
    ShotJson array = ShotJson::array();
    for (const ShotPreset& preset : presets) {
        array.push_back(toJson(preset));
    }
    return serializeShotJson(array, pretty);
}

base::JsonResult<std::vector<ShotPreset>> shotPresetsFromJson(std::string_view text)
{
    base::JsonResult<Json> parsed = base::parseJson(text);
    if (!parsed) {
        return std::unexpected(parsed.error());
    }
    if (!parsed->is_array()) {
        return std::unexpected(base::JsonError { "", "The presets are not a JSON array." });
    }
    Json wrapper = Json::object();
    wrapper["presets"] = std::move(*parsed);
    return base::decodeJson(wrapper, shotJsonCoding,
        [](const JsonReader& json) { return json.list<ShotPreset>("presets", decodeShotPreset); });
}

} // namespace quillarbor
