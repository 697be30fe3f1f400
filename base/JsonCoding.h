#pragma once

#include "base/Uuid.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::base {

using Json = nlohmann::json;
using Date = std::chrono::system_clock::time_point;

// The two date forms stored files use. History payloads keep milliseconds since 1970 with
// any fraction; the command-line programs' record files keep seconds since 2001-01-01, the
// form the records were first written in.
enum class DateEncoding { millisecondsSince1970, secondsSince2001 };

struct JsonCoding {
    DateEncoding dates = DateEncoding::millisecondsSince1970;
    bool lowerCaseUuids = false;
    // Record files write "/" as "\/" so they stay byte-compatible with earlier writers.
    bool escapeSolidus = false;

    static JsonCoding history() { return {}; }
    static JsonCoding helperRecords() { return { DateEncoding::secondsSince2001, false, true }; }
};

double encodeDate(Date date, DateEncoding encoding);
Date decodeDate(double value, DateEncoding encoding);

// A record that cannot be read. `field` is the path of the offending value
// ("items[0].representations[1].byteCount"); `message` says what is wrong with it.
struct JsonError {
    std::string field;
    std::string message;
    bool operator==(const JsonError&) const = default;
};

template<typename T> using JsonResult = std::expected<T, JsonError>;

// Strict reading of one JSON object. Every accessor either returns a value of the asked
// type or throws JsonDecodingError naming the field; `decodeJson` turns that into a
// JsonError for the caller, so a record is read whole or not at all.
class JsonDecodingError : public std::runtime_error {
public:
    explicit JsonDecodingError(JsonError error);
    const JsonError& error() const { return error_; }

private:
    JsonError error_;
};

class JsonReader {
public:
    JsonReader(const Json& value, JsonCoding coding, std::string path = {});

    const Json& json() const { return value_; }
    const JsonCoding& coding() const { return coding_; }
    // Worked out on demand: readers are made for every nested object of every record read,
    // and only a failure needs the text.
    std::string path() const;

    // Present and not null.
    bool has(std::string_view key) const;

    std::string text(std::string_view key) const;
    bool boolean(std::string_view key) const;
    std::int64_t integer(std::string_view key) const;
    std::int32_t integer32(std::string_view key) const;
    double real(std::string_view key) const;
    Uuid uuid(std::string_view key) const;
    Date date(std::string_view key) const;
    JsonReader object(std::string_view key) const;
    std::vector<JsonReader> objects(std::string_view key) const;
    std::vector<std::string> texts(std::string_view key) const;

    // Absent or null read as no value; a present value must still have the right type.
    std::optional<std::string> optionalText(std::string_view key) const;
    std::optional<bool> optionalBoolean(std::string_view key) const;
    std::optional<std::int64_t> optionalInteger(std::string_view key) const;
    std::optional<std::int32_t> optionalInteger32(std::string_view key) const;
    std::optional<double> optionalReal(std::string_view key) const;
    std::optional<Uuid> optionalUuid(std::string_view key) const;
    std::optional<Date> optionalDate(std::string_view key) const;
    std::optional<JsonReader> optionalObject(std::string_view key) const;

    // An enumeration stored by its raw text: any text the parser does not know fails the
    // whole record; there is no fallback case.
    template<typename E, typename Parse> E enumeration(std::string_view key, Parse parse) const
    {
        return enumerationValue<E>(key, member(key), parse);
    }
    template<typename E, typename Parse>
    std::optional<E> optionalEnumeration(std::string_view key, Parse parse) const
    {
        const Json* value = present(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        return enumerationValue<E>(key, *value, parse);
    }

    template<typename T, typename Decode> std::vector<T> list(std::string_view key, Decode decode) const
    {
        std::vector<JsonReader> elements = objects(key);
        std::vector<T> values;
        values.reserve(elements.size());
        for (const JsonReader& element : elements) {
            values.push_back(decode(element));
        }
        return values;
    }

    [[noreturn]] void fail(std::string_view key, std::string_view problem) const;

private:
    JsonReader(const Json& value, const JsonReader& parent);

    template<typename E, typename Parse>
    E enumerationValue(std::string_view key, const Json& json, Parse parse) const
    {
        const std::string& raw = textReference(key, json);
        std::optional<E> value = parse(raw);
        if (!value) {
            fail(key, "holds the unknown value \"" + raw + "\"");
        }
        return *value;
    }

    const Json& member(std::string_view key) const;
    // The member, or null when it is absent or null.
    const Json* present(std::string_view key) const;
    std::string fieldPath(std::string_view key) const;

    const std::string& textReference(std::string_view key, const Json& value) const;
    bool booleanValue(std::string_view key, const Json& value) const;
    std::int64_t integerValue(std::string_view key, const Json& value) const;
    std::int32_t integer32Value(std::string_view key, const Json& value) const;
    double realValue(std::string_view key, const Json& value) const;
    Uuid uuidValue(std::string_view key, const Json& value) const;
    Date dateValue(std::string_view key, const Json& value) const;
    JsonReader objectValue(std::string_view key, const Json& value) const;

    const Json& value_;
    // The value the path is counted from and that value's own path; a nested reader finds
    // its place below it only when a failure has to name the field.
    const Json* root_;
    JsonCoding coding_;
    std::string rootPath_;
};

class JsonWriter {
public:
    explicit JsonWriter(JsonCoding coding);

    JsonWriter& text(std::string_view key, std::string_view value);
    JsonWriter& boolean(std::string_view key, bool value);
    JsonWriter& integer(std::string_view key, std::int64_t value);
    JsonWriter& real(std::string_view key, double value);
    JsonWriter& uuid(std::string_view key, const Uuid& value);
    JsonWriter& date(std::string_view key, Date value);
    JsonWriter& value(std::string_view key, Json value);
    JsonWriter& texts(std::string_view key, const std::vector<std::string>& values);

    // Absent optionals leave the key out entirely; null is never written.
    JsonWriter& optionalText(std::string_view key, const std::optional<std::string>& value);
    // The same for a text held elsewhere; null when absent.
    JsonWriter& optionalText(std::string_view key, const std::string* value);
    JsonWriter& optionalBoolean(std::string_view key, std::optional<bool> value);
    JsonWriter& optionalInteger(std::string_view key, std::optional<std::int64_t> value);
    JsonWriter& optionalReal(std::string_view key, std::optional<double> value);
    JsonWriter& optionalUuid(std::string_view key, const std::optional<Uuid>& value);
    JsonWriter& optionalDate(std::string_view key, std::optional<Date> value);

    const JsonCoding& coding() const { return coding_; }
    Json take() { return std::move(object_); }

private:
    JsonCoding coding_;
    Json object_ = Json::object();
};

// A JSON number that is an exact integer within 64 bits (1200.0 counts; 1200.5, 2^63 and
// "1200" do not). For lenient readers that treat any other value as absent.
std::optional<std::int64_t> exactInteger(const Json& value);

// Parses text into a tree; malformed text, invalid UTF-8 and absurd nesting are errors,
// never crashes.
JsonResult<Json> parseJson(std::string_view text);

// Compact text (no whitespace). Fails on invalid UTF-8 in a string and on NaN or
// infinite numbers, which JSON cannot carry.
JsonResult<std::string> serializeJson(const Json& value, JsonCoding coding = {});

// Runs a record decoder over already parsed JSON or over text, catching the reader's
// error so the caller gets a value or an error, never a partly read record.
template<typename Decode>
auto decodeJson(const Json& value, JsonCoding coding, Decode decode)
    -> JsonResult<decltype(decode(std::declval<const JsonReader&>()))>
{
    try {
        if (!value.is_object()) {
            return std::unexpected(JsonError { "", "The document is not a JSON object." });
        }
        return decode(JsonReader(value, coding));
    } catch (const JsonDecodingError& error) {
        return std::unexpected(error.error());
    }
}

template<typename Decode>
auto decodeJson(std::string_view text, JsonCoding coding, Decode decode)
    -> JsonResult<decltype(decode(std::declval<const JsonReader&>()))>
{
    JsonResult<Json> parsed = parseJson(text);
    if (!parsed) {
        return std::unexpected(parsed.error());
    }
    return decodeJson(*parsed, coding, decode);
}

} // namespace quillarbor::base
