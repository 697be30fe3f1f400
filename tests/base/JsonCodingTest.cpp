#include "base/JsonCoding.h"
#include "base/JsonDepth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace quillarbor::base {
namespace {

enum class Shade { light, dark };

std::optional<Shade> parseShade(std::string_view text)
{
    if (text == "light") {
        return Shade::light;
    }
    if (text == "dark") {
        return Shade::dark;
    }
    return std::nullopt;
}

// A small record with one field of every kind the coders support.
struct Sample {
    Uuid id;
    std::string name;
    std::int64_t size = 0;
    std::optional<std::int32_t> pid;
    bool flag = false;
    std::optional<bool> alpha;
    Date when;
    Shade shade = Shade::light;
    std::vector<std::string> tags;
    std::optional<std::string> note;

    bool operator==(const Sample&) const = default;

    static Sample decode(const JsonReader& json)
    {
        return Sample { json.uuid("id"), json.text("name"), json.integer("size"),
            json.optionalInteger32("pid"), json.boolean("flag"), json.optionalBoolean("alpha"),
            json.date("when"), json.enumeration<Shade>("shade", parseShade), json.texts("tags"),
            json.optionalText("note") };
    }

    Json encode(JsonCoding coding) const
    {
        JsonWriter json(coding);
        json.uuid("id", id)
            .text("name", name)
            .integer("size", size)
            .optionalInteger("pid", pid)
            .boolean("flag", flag)
            .optionalBoolean("alpha", alpha)
            .date("when", when)
            .text("shade", shade == Shade::light ? "light" : "dark")
            .texts("tags", tags)
            .optionalText("note", note);
        return json.take();
    }
};

Sample makeSample()
{
    return Sample { Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F").value(), "/tmp/a", 5'000'000'000,
        std::nullopt, true, false, Date(std::chrono::microseconds(1'700'000'000'123'456)), Shade::dark,
        { "x", "y" }, std::nullopt };
}

Json sampleJson()
{
    return makeSample().encode(JsonCoding::history());
}

TEST(JsonCoding, RoundTripLeavesOutAbsentOptionals)
{
    for (JsonCoding coding : { JsonCoding::history(), JsonCoding::helperRecords() }) {
        Sample sample = makeSample();
        std::string text = serializeJson(sample.encode(coding), coding).value();
        EXPECT_EQ(text.find("pid"), std::string::npos);
        EXPECT_EQ(text.find("note"), std::string::npos);
        EXPECT_EQ(text.find("null"), std::string::npos);
        EXPECT_NE(text.find("\"alpha\":false"), std::string::npos);

        Sample back = decodeJson(std::string_view(text), coding, Sample::decode).value();
        // Dates come back within a microsecond; everything else exactly.
        EXPECT_LT(std::chrono::abs(back.when - sample.when), std::chrono::microseconds(1));
        back.when = sample.when;
        EXPECT_EQ(back, sample);
    }
}

TEST(JsonCoding, DateFormsAndUuidCase)
{
    Date when = Date(std::chrono::seconds(978'307'200 + 10)) + std::chrono::milliseconds(500);
    JsonWriter history(JsonCoding::history());
    history.date("d", when);
    EXPECT_DOUBLE_EQ(history.take()["d"].get<double>(), 978'307'210'500.0);

    JsonCoding records = JsonCoding::helperRecords();
    JsonWriter helper(records);
    helper.date("d", when)
        .text("path", "/tmp/a")
        .uuid("u", Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f").value());
    Json tree = helper.take();
    EXPECT_DOUBLE_EQ(tree["d"].get<double>(), 10.5);
    EXPECT_EQ(tree["u"], "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    std::string text = serializeJson(tree, records).value();
    EXPECT_NE(text.find(R"("path":"\/tmp\/a")"), std::string::npos) << text;
    EXPECT_EQ(parseJson(text).value()["path"], "/tmp/a");

    JsonCoding lower = JsonCoding::history();
    lower.lowerCaseUuids = true;
    JsonWriter lowerWriter(lower);
    lowerWriter.uuid("u", Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F").value());
    EXPECT_EQ(lowerWriter.take()["u"], "e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
}

TEST(JsonCoding, StoredDatesAreStableAcrossSaves)
{
    // Reading a stored date and writing it back must give the same number, or every save of
    // a loaded entry would move its dates.
    for (double stored : { 1'750'000'000'250.0, 1'750'000'000'249.9998, 1'700'000'000'123.456, -1.5, 0.0 }) {
        Date date = decodeDate(stored, DateEncoding::millisecondsSince1970);
        EXPECT_EQ(encodeDate(date, DateEncoding::millisecondsSince1970), stored);
        EXPECT_EQ(decodeDate(encodeDate(date, DateEncoding::millisecondsSince1970),
                      DateEncoding::millisecondsSince1970),
            date);
    }
    EXPECT_EQ(decodeDate(1'750'000'000'250.0, DateEncoding::millisecondsSince1970).time_since_epoch(),
        std::chrono::milliseconds(1'750'000'000'250));
    for (double stored : { 786'000'000.5, -10.25 }) {
        EXPECT_EQ(
            encodeDate(decodeDate(stored, DateEncoding::secondsSince2001), DateEncoding::secondsSince2001),
            stored);
    }
}

TEST(JsonCoding, DatesSurviveAtSubMillisecondPrecision)
{
    Date when = Date(std::chrono::nanoseconds(1'765'000'000'123'456'789));
    for (DateEncoding encoding : { DateEncoding::millisecondsSince1970, DateEncoding::secondsSince2001 }) {
        std::string text = serializeJson(Json(encodeDate(when, encoding))).value();
        Date back = decodeDate(parseJson(text).value().get<double>(), encoding);
        EXPECT_LT(std::chrono::abs(back - when), std::chrono::microseconds(1));
    }
}

struct BadCase {
    const char* name;
    std::function<void(Json&)> change;
    const char* field;
};

TEST(JsonCoding, StrictReadingFailsTheWholeRecordNamingTheField)
{
    const std::vector<BadCase> cases = {
        { "missing required key", [](Json& j) { j.erase("flag"); }, "flag" },
        { "required key null", [](Json& j) { j["name"] = nullptr; }, "name" },
        { "text where number", [](Json& j) { j["size"] = "5"; }, "size" },
        { "fraction for integer", [](Json& j) { j["size"] = 3.5; }, "size" },
        { "unsigned beyond 64 bits", [](Json& j) { j["size"] = 18'000'000'000'000'000'000ULL; }, "size" },
        { "float beyond 64 bits", [](Json& j) { j["size"] = 1e19; }, "size" },
        { "32-bit field overflow", [](Json& j) { j["pid"] = 3'000'000'000LL; }, "pid" },
        { "number for Boolean", [](Json& j) { j["flag"] = 1; }, "flag" },
        { "malformed UUID", [](Json& j) { j["id"] = "not-a-uuid"; }, "id" },
        { "unknown enumeration text", [](Json& j) { j["shade"] = "dim"; }, "shade" },
        { "enumeration differs in case", [](Json& j) { j["shade"] = "Dark"; }, "shade" },
        { "list element of wrong type",
            [](Json& j) {
                j["tags"] = Json::array({ "x", 2 });
            },
            "tags[1]" },
        { "optional present with wrong type", [](Json& j) { j["alpha"] = "yes"; }, "alpha" },
        { "date as text", [](Json& j) { j["when"] = "2024-01-01"; }, "when" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json json = sampleJson();
        c.change(json);
        auto result = decodeJson(json, JsonCoding::history(), Sample::decode);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().field, c.field);
        EXPECT_NE(result.error().message.find(c.field), std::string::npos) << result.error().message;
    }
}

TEST(JsonCoding, LenientWhereTheFormAllows)
{
    Json json = sampleJson();
    json["pid"] = nullptr; // null optional reads as absent
    json["size"] = 42.0; // an integral float is a whole number
    json["unknown"] = { 1, 2 }; // keys nobody declared are ignored
    json["id"] = "e621e1f8-c36c-495a-93fc-0c247a3e6e5f";
    Sample sample = decodeJson(json, JsonCoding::history(), Sample::decode).value();
    EXPECT_FALSE(sample.pid);
    EXPECT_EQ(sample.size, 42);
    EXPECT_EQ(sample.id, makeSample().id);
}

TEST(JsonCoding, NestedPathsNameTheElement)
{
    Json outer = { { "items", Json::array({ sampleJson(), sampleJson() }) } };
    outer["items"][1].erase("name");
    auto decode = [](const JsonReader& json) { return json.list<Sample>("items", Sample::decode); };
    auto result = decodeJson(outer, JsonCoding::history(), decode);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().field, "items[1].name");
}

TEST(JsonCoding, BadTextIsAnErrorNeverACrash)
{
    for (std::string text :
        { std::string(""), std::string("{"), std::string("[1,]"), std::string("{\"a\":\"\xff\"}"),
            std::string(100'000, '['), std::string("\"just text\""), std::string("[1,2]") }) {
        auto result = decodeJson(std::string_view(text), JsonCoding::history(), Sample::decode);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error().message.empty());
    }
}

// Depth counts brackets inside one another, not side by side, and none inside a string,
// however its quotes and backslashes are escaped.
TEST(JsonCoding, DepthFollowsNestingOutsideStrings)
{
    auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    std::string sideBySide = "[";
    for (int i = 0; i < 20'000; ++i) {
        sideBySide += R"({"id":"x","list":[{"text":"[{[{"}]},)";
    }
    sideBySide += "{}]";
    const std::vector<std::pair<std::string, bool>> cases {
        { nested(8), false },
        { nested(9), true },
        { sideBySide, false },
        { sideBySide + nested(9), true },
        // Brackets in strings, after escaped quotes and after runs of backslashes.
        { R"(["[[[[[[[[[[[[[[[[[[[[[[[[[[[["])", false },
        { R"(["\"[[[[[[[[[[[[[[[[[[[[[[[[[[[["])", false },
        { R"(["\\\"[[[[[[[[[[[[[[[[[[[[[[[[["])", false },
        { R"(["\\"])" + nested(8), false },
        { R"(["\\\\"])" + nested(9), true },
        { R"(["\\\\\"]]]]]]]]]]]]]]"])" + nested(9), true },
        { R"(["\u0022[[[[[[[[[[[[[[[[[[[[[[[["])", false },
        // A string left open hides what follows.
        { "[\"" + nested(20), false },
    };
    for (const auto& [text, deeper] : cases) {
        EXPECT_EQ(jsonNestsDeeperThan(text, 8), deeper) << text.substr(0, 80);
    }
}

TEST(JsonCoding, ExactIntegerTakesOnlyWholeNumbersThatFit)
{
    struct Case {
        const char* name;
        Json value;
        std::optional<std::int64_t> expected;
    };
    const std::vector<Case> cases = {
        { "signed", Json(-5), -5 },
        { "largest unsigned that fits", Json(std::uint64_t { 9223372036854775807ULL }), INT64_MAX },
        { "unsigned past the range", Json(std::uint64_t { 9223372036854775808ULL }), std::nullopt },
        { "integral float", Json(1200.0), 1200 },
        { "fractional float", Json(1200.5), std::nullopt },
        { "smallest float", Json(-9223372036854775808.0), INT64_MIN },
        { "2^63 as float", Json(9223372036854775808.0), std::nullopt },
        { "infinity", Json(INFINITY), std::nullopt },
        { "not a number", Json(std::nan("")), std::nullopt },
        { "text", Json("1200"), std::nullopt },
        { "boolean", Json(true), std::nullopt },
        { "null", Json(nullptr), std::nullopt },
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(exactInteger(testCase.value), testCase.expected) << testCase.name;
    }
}

TEST(JsonCoding, SerializeRefusesWhatJsonCannotCarry)
{
    EXPECT_FALSE(serializeJson(Json { { "n", std::nan("") } }));
    EXPECT_FALSE(serializeJson(Json::array({ 1.0, INFINITY })));
    EXPECT_FALSE(serializeJson(Json { { "s", std::string("\xc3\x28") } }));
    EXPECT_EQ(serializeJson(Json::object()).value(), "{}");
    EXPECT_EQ(serializeJson(Json { { "s", "é\n" } }).value(), "{\"s\":\"é\\n\"}");
}

} // namespace
} // namespace quillarbor::base
