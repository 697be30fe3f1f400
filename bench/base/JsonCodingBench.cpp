#include "base/JsonCoding.h"

#include <benchmark/benchmark.h>

namespace quillarbor::base {
namespace {

// A record shaped like a stored history payload: the decoder runs once per entry when the
// history loads, so its cost multiplies by tens of thousands.
Json makeRecord()
{
    JsonWriter representation(JsonCoding::history());
    representation.uuid("id", Uuid::random())
        .text("uti", "public.utf8-plain-text")
        .integer("byteCount", 120)
        .text("sha256", std::string(64, 'a'))
        .text("inlineText", std::string(120, 'x'))
        .boolean("isOriginalRepresentation", true);
    JsonWriter entry(JsonCoding::history());
    entry.uuid("id", Uuid::random())
        .date("createdAt", std::chrono::system_clock::now())
        .text("primaryKind", "text")
        .text("fingerprint", std::string(64, 'b'))
        .boolean("isPinned", false)
        .integer("useCount", 3)
        .value("items",
            Json::array({ Json { { "id", Uuid::random().upperString() }, { "index", 0 },
                { "representations", Json::array({ representation.take() }) } } }));
    return entry.take();
}

void BM_DecodeHistoryShapedRecord(benchmark::State& state)
{
    std::string text = serializeJson(makeRecord()).value();
    for (auto _ : state) {
        auto parsed = decodeJson(std::string_view(text), JsonCoding::history(), [](const JsonReader& json) {
            std::size_t count = 0;
            for (const JsonReader& item : json.objects("items")) {
                count += item.objects("representations").size();
            }
            return std::make_tuple(json.uuid("id"), json.date("createdAt"), json.text("fingerprint"), count);
        });
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_DecodeHistoryShapedRecord);

void BM_SerializeHelperRecord(benchmark::State& state)
{
    Json record = makeRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(serializeJson(record, JsonCoding::helperRecords()));
    }
}
BENCHMARK(BM_SerializeHelperRecord);

} // namespace
} // namespace quillarbor::base
