#include "app/history/PayloadMember.h"

#include "app/entry/ClipboardEntry.h"
#include "base/JsonCoding.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

// What SQLite's json_set makes of the object, the way the history wrote trash dates before.
std::optional<std::string> jsonSet(
    const std::string& object, const std::string& key, const std::string& value)
{
    sqlite3* database = nullptr;
    sqlite3_open(":memory:", &database);
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> result;
    const std::string path = "$." + key;
    if (sqlite3_prepare_v2(database, "SELECT json_set(?1, ?2, json(?3));", -1, &statement, nullptr)
        == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, object.data(), static_cast<int>(object.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, path.data(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
            result.emplace(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return result;
}

// A compact object gets exactly json_set's bytes; anything the splice cannot be sure of is
// left to json_set.
TEST(PayloadMemberTest, CompactObjectsGetJsonSetsBytesAndOthersAreLeftToIt)
{
    struct Case {
        const char* name;
        std::string object;
        bool spliced;
    };
    const std::vector<Case> cases {
        { "absent member goes last", R"({"a":1,"b":true,"c":null})", true },
        { "present member keeps its place", R"({"a":1,"deletedAt":null,"z":[1]})", true },
        { "present member last", R"({"a":"x","deletedAt":700000000.25})", true },
        { "empty object", "{}", true },
        { "nested member of the name is not the one", R"({"items":[{"deletedAt":2,"x":{"deletedAt":3}}]})",
            true },
        { "strings with brackets, quotes and the name",
            R"({"t":"}\"deletedAt\":{[","u":"\\","v":"\\\"]","deletedAt":1})", true },
        { "deep nesting", R"({"a":[[1,{"b":[]}],{}],"c":{"d":{"e":"]}"}},"f":-1.5e-3})", true },
        { "text beyond ASCII", R"({"t":"été 快捷键 \u00e9"})", true },
        { "white space between members", R"({"a":1, "b":2})", false },
        { "white space after a colon", R"({"a": 1})", false },
        { "white space inside a nested value", R"({"a":[1, 2]})", false },
        { "white space around the object", R"( {"a":1})", false },
        { "name written with an escape", R"({"deleted\u0041t":1})", false },
        { "member twice", R"({"deletedAt":1,"deletedAt":2})", false },
        { "array", "[1,2]", false },
        { "string", R"("deletedAt")", false },
        { "nothing", "", false },
        { "content after the object", R"({"a":1}})", false },
        { "unended string", R"({"a":"x})", false },
        { "brackets that do not match", R"({"a":[1}})", false },
        { "member without a value", R"({"a":})", false },
        { "trailing comma", R"({"a":1,})", false },
    };
    const std::string date = "787654321.5";
    for (const Case& c : cases) {
        std::string out = "left over";
        const bool spliced = writeWithTopLevelMember(out, c.object, "deletedAt", date);
        EXPECT_EQ(spliced, c.spliced) << c.name;
        if (spliced) {
            EXPECT_EQ(std::optional(out), jsonSet(c.object, "deletedAt", date)) << c.name;
        }
    }
}

// A stored entry, as the history encodes it, reads back with the trash date that was spliced in.
TEST(PayloadMemberTest, StoredEntryReadsBackWithTheSplicedTrashDate)
{
    ClipboardEntry entry;
    entry.id = Uuid::random();
    entry.createdAt = Date(std::chrono::seconds(1'750'000'000));
    entry.primaryKind = ClipboardKind::text;
    entry.fingerprint = std::string(64, 'f');
    ClipboardRepresentation text;
    text.id = Uuid::random();
    text.uti = "public.utf8-plain-text";
    text.inlineText = "quoted \"deletedAt\":{} and \\ in the text";
    text.byteCount = static_cast<std::int64_t>(text.inlineText.size());
    entry.items.push_back(ClipboardItem { Uuid::random(), 0, { text } });
    const std::string payload = base::serializeJson(toJson(entry), base::JsonCoding::history()).value();

    const Date deletedAt = Date(std::chrono::milliseconds(1'760'000'000'250));
    const std::string date
        = base::Json(base::encodeDate(deletedAt, base::JsonCoding::history().dates)).dump();
    std::string out;
    ASSERT_TRUE(writeWithTopLevelMember(out, payload, "deletedAt", date));
    EXPECT_EQ(std::optional(out), jsonSet(payload, "deletedAt", date));

    ClipboardEntry trashed = entry;
    trashed.deletedAt = deletedAt;
    EXPECT_EQ(clipboardEntryFromJson(out, base::JsonCoding::history()).value(), trashed);
}

} // namespace
} // namespace quillarbor
