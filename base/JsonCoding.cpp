#include "base/JsonCoding.h"

#include "base/JsonDepth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillarbor::base {

namespace {

// 2001-01-01 00:00:00 UTC in seconds since 1970.
constexpr double referenceDateOffset = 978'307'200.0;

// Deeper documents than this are refused before the parser builds them; no record the
// system stores nests more than a handful of levels.
constexpr std::size_t maximumDepth = 512;

bool holdsOnlyFiniteNumbers(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::number_float:
        return std::isfinite(value.get<double>());
    case Json::value_t::array:
    case Json::value_t::object:
        for (const Json& element : value) {
            if (!holdsOnlyFiniteNumbers(element)) {
                return false;
            }
        }
        return true;
    default:
        return true;
    }
}

std::string typeName(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a Boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "text";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

} // namespace

// Whole units and the fraction are converted apart: nanoseconds since 1970 pass 2^53, where
// a double can no longer hold every one, so a single multiplication would shift the date on
// every save.
double encodeDate(Date date, DateEncoding encoding)
{
    std::int64_t nanoseconds
        = std::chrono::duration_cast<std::chrono::nanoseconds>(date.time_since_epoch()).count();
    if (encoding == DateEncoding::secondsSince2001) {
        nanoseconds -= static_cast<std::int64_t>(referenceDateOffset) * 1'000'000'000;
    }
    const std::int64_t unit = encoding == DateEncoding::millisecondsSince1970 ? 1'000'000 : 1'000'000'000;
    std::int64_t whole = nanoseconds / unit;
    std::int64_t rest = nanoseconds % unit;
    if (rest < 0) {
        whole -= 1;
        rest += unit;
    }
    return static_cast<double>(whole) + static_cast<double>(rest) / static_cast<double>(unit);
}

Date decodeDate(double value, DateEncoding encoding)
{
    const std::int64_t unit = encoding == DateEncoding::millisecondsSince1970 ? 1'000'000 : 1'000'000'000;
    double whole = std::floor(value);
    auto nanoseconds = static_cast<std::int64_t>(whole) * unit
        + static_cast<std::int64_t>(std::llround((value - whole) * static_cast<double>(unit)));
    if (encoding == DateEncoding::secondsSince2001) {
        nanoseconds += static_cast<std::int64_t>(referenceDateOffset) * 1'000'000'000;
    }
    return Date(std::chrono::duration_cast<Date::duration>(std::chrono::nanoseconds(nanoseconds)));
}

JsonDecodingError::JsonDecodingError(JsonError error)
    : std::runtime_error(error.message), error_(std::move(error))
{ }

JsonReader::JsonReader(const Json& value, JsonCoding coding, std::string path)
    : value_(value), root_(&value), coding_(coding), rootPath_(std::move(path))
{ }

JsonReader::JsonReader(const Json& value, const JsonReader& parent)
    : value_(value), root_(parent.root_), coding_(parent.coding_), rootPath_(parent.rootPath_)
{ }

namespace {

void appendKey(std::string& path, std::string_view key)
{
    if (!path.empty()) {
        path += '.';
    }
    path += key;
}

void appendIndex(std::string& path, std::size_t index)
{
    path += fmt::format("[{}]", index);
}

// Extends `path` with the keys and indices that lead from `from` to `target`, the form
// nested readers name their fields by ("items[0].representations[1]").
bool appendPathTo(const Json& from, const Json* target, std::string& path)
{
    if (&from == target) {
        return true;
    }
    const std::size_t length = path.size();
    if (from.is_object()) {
        for (const auto& [key, value] : from.items()) {
            appendKey(path, key);
            if (appendPathTo(value, target, path)) {
                return true;
            }
            path.resize(length);
        }
    } else if (from.is_array()) {
        for (std::size_t i = 0; i < from.size(); ++i) {
            appendIndex(path, i);
            if (appendPathTo(from[i], target, path)) {
                return true;
            }
            path.resize(length);
        }
    }
    return false;
}

} // namespace

std::string JsonReader::path() const
{
    std::string path = rootPath_;
    appendPathTo(*root_, &value_, path);
    return path;
}

std::string JsonReader::fieldPath(std::string_view key) const
{
    std::string path = this->path();
    appendKey(path, key);
    return path;
}

void JsonReader::fail(std::string_view key, std::string_view problem) const
{
    std::string field = fieldPath(key);
    throw JsonDecodingError(JsonError { field, fmt::format("The field \"{}\" {}.", field, problem) });
}

const Json* JsonReader::present(std::string_view key) const
{
    if (!value_.is_object()) {
        return nullptr;
    }
    auto found = value_.find(key);
    return found != value_.end() && !found->is_null() ? &*found : nullptr;
}

bool JsonReader::has(std::string_view key) const
{
    return present(key) != nullptr;
}

const Json& JsonReader::member(std::string_view key) const
{
    if (!value_.is_object()) {
        std::string path = this->path();
        throw JsonDecodingError(JsonError { path, fmt::format("The field \"{}\" is not an object.", path) });
    }
    auto found = value_.find(key);
    if (found == value_.end() || found->is_null()) {
        fail(key, "is missing");
    }
    return *found;
}

const std::string& JsonReader::textReference(std::string_view key, const Json& value) const
{
    if (!value.is_string()) {
        fail(key, "should be text but is " + typeName(value));
    }
    return value.get_ref<const std::string&>();
}

bool JsonReader::booleanValue(std::string_view key, const Json& value) const
{
    if (!value.is_boolean()) {
        fail(key, "should be a Boolean but is " + typeName(value));
    }
    return value.get<bool>();
}

std::optional<std::int64_t> exactInteger(const Json& value)
{
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        double number = value.get<double>();
        // -2^63 is exactly representable; 2^63 is the first double past the range.
        if (!std::isfinite(number) || number != std::trunc(number) || number < -9223372036854775808.0
            || number >= 9223372036854775808.0) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    return std::nullopt;
}

std::int64_t JsonReader::integerValue(std::string_view key, const Json& value) const
{
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            fail(key, "holds a number too large for a 64-bit integer");
        }
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_float()) {
        double number = value.get<double>();
        // 2^63 is the first double above the range; integral doubles below it are exact.
        if (std::trunc(number) != number) {
            fail(key, fmt::format("holds {}, which is not a whole number", number));
        }
        if (number < -9223372036854775808.0 || number >= 9223372036854775808.0) {
            fail(key, "holds a number outside the range of a 64-bit integer");
        }
        return static_cast<std::int64_t>(number);
    }
    fail(key, "should be a number but is " + typeName(value));
}

std::int32_t JsonReader::integer32Value(std::string_view key, const Json& value) const
{
    std::int64_t number = integerValue(key, value);
    if (number < std::numeric_limits<std::int32_t>::min()
        || number > std::numeric_limits<std::int32_t>::max()) {
        fail(key, fmt::format("holds {}, which is outside the range of a 32-bit integer", number));
    }
    return static_cast<std::int32_t>(number);
}

double JsonReader::realValue(std::string_view key, const Json& value) const
{
    if (!value.is_number()) {
        fail(key, "should be a number but is " + typeName(value));
    }
    return value.get<double>();
}

Uuid JsonReader::uuidValue(std::string_view key, const Json& value) const
{
    const std::string& raw = textReference(key, value);
    std::optional<Uuid> parsed = Uuid::parse(raw);
    if (!parsed) {
        fail(key, "holds \"" + raw + "\", which is not a UUID");
    }
    return *parsed;
}

Date JsonReader::dateValue(std::string_view key, const Json& value) const
{
    double number = realValue(key, value);
    if (!std::isfinite(number) || std::fabs(number) > 1e15) {
        fail(key, "holds a date outside the supported range");
    }
    return decodeDate(number, coding_.dates);
}

JsonReader JsonReader::objectValue(std::string_view key, const Json& value) const
{
    if (!value.is_object()) {
        fail(key, "should be an object but is " + typeName(value));
    }
    return JsonReader(value, *this);
}

std::string JsonReader::text(std::string_view key) const
{
    return textReference(key, member(key));
}

bool JsonReader::boolean(std::string_view key) const
{
    return booleanValue(key, member(key));
}

std::int64_t JsonReader::integer(std::string_view key) const
{
    return integerValue(key, member(key));
}

std::int32_t JsonReader::integer32(std::string_view key) const
{
    return integer32Value(key, member(key));
}

double JsonReader::real(std::string_view key) const
{
    return realValue(key, member(key));
}

Uuid JsonReader::uuid(std::string_view key) const
{
    return uuidValue(key, member(key));
}

Date JsonReader::date(std::string_view key) const
{
    return dateValue(key, member(key));
}

JsonReader JsonReader::object(std::string_view key) const
{
    return objectValue(key, member(key));
}

std::vector<JsonReader> JsonReader::objects(std::string_view key) const
{
    const Json& value = member(key);
    if (!value.is_array()) {
        fail(key, "should be a list but is " + typeName(value));
    }
    std::vector<JsonReader> elements;
    elements.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_object()) {
            std::string elementPath = fieldPath(key);
            appendIndex(elementPath, i);
            throw JsonDecodingError(JsonError { elementPath,
                fmt::format(
                    "The field \"{}\" should be an object but is {}.", elementPath, typeName(value[i])) });
        }
        elements.push_back(JsonReader(value[i], *this));
    }
    return elements;
}

std::vector<std::string> JsonReader::texts(std::string_view key) const
{
    const Json& value = member(key);
    if (!value.is_array()) {
        fail(key, "should be a list but is " + typeName(value));
    }
    std::vector<std::string> elements;
    elements.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string()) {
            fail(fmt::format("{}[{}]", key, i), "should be text but is " + typeName(value[i]));
        }
        elements.push_back(value[i].get_ref<const std::string&>());
    }
    return elements;
}

#define QUILLARBOR_OPTIONAL_READER(Name, Type, Convert)                                                      \
    std::optional<Type> JsonReader::Name(std::string_view key) const                                         \
    {                                                                                                        \
        const Json* value = present(key);                                                                    \
        if (value == nullptr) {                                                                              \
            return std::nullopt;                                                                             \
        }                                                                                                    \
        return Convert(key, *value);                                                                         \
    }

QUILLARBOR_OPTIONAL_READER(optionalText, std::string, textReference)
QUILLARBOR_OPTIONAL_READER(optionalBoolean, bool, booleanValue)
QUILLARBOR_OPTIONAL_READER(optionalInteger, std::int64_t, integerValue)
QUILLARBOR_OPTIONAL_READER(optionalInteger32, std::int32_t, integer32Value)
QUILLARBOR_OPTIONAL_READER(optionalReal, double, realValue)
QUILLARBOR_OPTIONAL_READER(optionalUuid, Uuid, uuidValue)
QUILLARBOR_OPTIONAL_READER(optionalDate, Date, dateValue)
QUILLARBOR_OPTIONAL_READER(optionalObject, JsonReader, objectValue)

#undef QUILLARBOR_OPTIONAL_READER

JsonWriter::JsonWriter(JsonCoding coding) : coding_(coding)
{ }

JsonWriter& JsonWriter::text(std::string_view key, std::string_view value)
{
    object_[std::string(key)] = std::string(value);
    return *this;
}

JsonWriter& JsonWriter::boolean(std::string_view key, bool value)
{
    object_[std::string(key)] = value;
    return *this;
}

JsonWriter& JsonWriter::integer(std::string_view key, std::int64_t value)
{
    object_[std::string(key)] = value;
    return *this;
}

JsonWriter& JsonWriter::real(std::string_view key, double value)
{
    object_[std::string(key)] = value;
    return *this;
}

JsonWriter& JsonWriter::uuid(std::string_view key, const Uuid& value)
{
    object_[std::string(key)] = coding_.lowerCaseUuids ? value.lowerString() : value.upperString();
    return *this;
}

JsonWriter& JsonWriter::date(std::string_view key, Date value)
{
    object_[std::string(key)] = encodeDate(value, coding_.dates);
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view key, Json value)
{
    object_[std::string(key)] = std::move(value);
    return *this;
}

JsonWriter& JsonWriter::texts(std::string_view key, const std::vector<std::string>& values)
{
    object_[std::string(key)] = values;
    return *this;
}

JsonWriter& JsonWriter::optionalText(std::string_view key, const std::optional<std::string>& value)
{
    return value ? text(key, *value) : *this;
}

JsonWriter& JsonWriter::optionalText(std::string_view key, const std::string* value)
{
    return value != nullptr ? text(key, *value) : *this;
}

JsonWriter& JsonWriter::optionalBoolean(std::string_view key, std::optional<bool> value)
{
    return value ? boolean(key, *value) : *this;
}

JsonWriter& JsonWriter::optionalInteger(std::string_view key, std::optional<std::int64_t> value)
{
    return value ? integer(key, *value) : *this;
}

JsonWriter& JsonWriter::optionalReal(std::string_view key, std::optional<double> value)
{
    return value ? real(key, *value) : *this;
}

JsonWriter& JsonWriter::optionalUuid(std::string_view key, const std::optional<Uuid>& value)
{
    return value ? uuid(key, *value) : *this;
}

JsonWriter& JsonWriter::optionalDate(std::string_view key, std::optional<Date> value)
{
    return value ? date(key, *value) : *this;
}

JsonResult<Json> parseJson(std::string_view text)
{
    if (jsonNestsDeeperThan(text, maximumDepth)) {
        return std::unexpected(JsonError { "", "The document nests too deeply to be read." });
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        return std::unexpected(
            JsonError { "", fmt::format("The document is not valid JSON ({}).", error.what()) });
    }
}

JsonResult<std::string> serializeJson(const Json& value, JsonCoding coding)
{
    if (!holdsOnlyFiniteNumbers(value)) {
        return std::unexpected(JsonError { "", "The value holds a number JSON cannot represent." });
    }
    std::string text;
    try {
        text = value.dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const Json::exception& error) {
        return std::unexpected(
            JsonError { "", fmt::format("The value cannot be written as JSON ({}).", error.what()) });
    }
    if (!coding.escapeSolidus) {
        return text;
    }
    // "/" occurs only inside strings in JSON text, so every one of them is escaped.
    std::string escaped;
    escaped.reserve(text.size() + 16);
    for (char c : text) {
        if (c == '/') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

} // namespace quillarbor::base
