#pragma once

// The JSON form of the screenshot values: the one format in which documents and presets are
// stored, exported and imported. Keys are the field names, written in field order; optional
// fields are left out when absent; dates are seconds since 2001, UUIDs upper case. Reading
// applies no defaults: a missing or null required key, a wrong type, a bad UUID or an
// unknown case name fails the whole record. Nothing is validated while reading.

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotPreset.h"
#include "base/JsonCoding.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace quillarbor {

using ShotJson = nlohmann::ordered_json;

inline constexpr base::JsonCoding shotJsonCoding { base::DateEncoding::secondsSince2001, false, false };

ShotJson toJson(const ShotColor& color);
ShotJson toJson(const ShotBackground& background);
ShotJson toJson(const ShotImage& image);
ShotJson toJson(const ShotObject& object);
ShotJson toJson(const ScreenshotDocument& document);
ShotJson toJson(const ShotPreset& preset);

// Decoders for nested use; they throw base::JsonDecodingError, which base::decodeJson turns
// into an error for the caller.
ShotColor decodeShotColor(const base::JsonReader& json);
ShotBackground decodeShotBackground(const base::JsonReader& json);
ShotImage decodeShotImage(const base::JsonReader& json);
ShotObject decodeShotObject(const base::JsonReader& json);
ScreenshotDocument decodeScreenshotDocument(const base::JsonReader& json);
ShotPreset decodeShotPreset(const base::JsonReader& json);

// Text of a value; fails when it holds an infinity or NaN (nothing is written then).
base::JsonResult<std::string> serializeShotJson(const ShotJson& value, bool pretty = false);

base::JsonResult<std::string> screenshotDocumentToJson(
    const ScreenshotDocument& document, bool pretty = false);
base::JsonResult<ScreenshotDocument> screenshotDocumentFromJson(std::string_view text);
base::JsonResult<ScreenshotDocument> screenshotDocumentFromParsedJson(const base::Json& value);

// A JSON array of presets, read as a whole or not at all.
base::JsonResult<std::string> shotPresetsToJson(const std::vector<ShotPreset>& presets, bool pretty = false);
base::JsonResult<std::vector<ShotPreset>> shotPresetsFromJson(std::string_view text);

} // namespace quillarbor
