#include "app/history/ClipboardEntryDecoder.h"

#include "app/history/HistoryDatabase.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/history/RawConnection.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

using testing::RawConnection;
using testing::textRepresentation;

Date at(double milliseconds)
{
    return base::decodeDate(milliseconds, base::DateEncoding::millisecondsSince1970);
}

ClipboardRepresentation storedImageRepresentation(int variant)
{
    ClipboardRepresentation representation;
    representation.id = Uuid::random();
    representation.uti = "public.png";
    representation.byteCount = 123'456'789'012 + variant;
    representation.sha256 = std::string(64, 'a');
    representation.setStoragePath("Assets/ab/" + std::to_string(variant) + ".png");
    representation.setOriginalFilename("Screen Shot \"" + std::to_string(variant) + "\".png");
    representation.isOriginalRepresentation = variant % 2 == 0;
    ImageMetadata metadata;
    metadata.pixelWidth = 4000;
    metadata.pixelHeight = -3;
    metadata.originalUTI = "public.heic";
    metadata.isOriginalFile = true;
    if (variant % 2 == 0) {
        metadata.pixelHash = std::string(64, 'b');
        metadata.bitsPerComponent = 16;
        metadata.hasAlpha = false;
        metadata.colorModel = "RGB";
        metadata.profileName = "Display P3";
        metadata.orientation = 6;
        metadata.frameCount = 1;
        metadata.isBitExact = true;
        metadata.conversion = "heic-to-png";
    }
    representation.setImageMetadata(metadata);
    representation.setThumbnailPath("Thumbnails/" + std::to_string(variant) + ".png");
    return representation;
}

// Every field set somewhere, every optional both present and absent, texts that need
// escaping, and dates with fractions of a millisecond.
std::vector<ClipboardEntry> variedEntries(int count)
{
    std::vector<ClipboardEntry> entries;
    for (int i = 0; i < count; ++i) {
        ClipboardEntry entry;
        entry.id = Uuid::random();
        entry.createdAt = at(1'700'000'000'000.0 + i * 1000.25);
        entry.fingerprint = std::string(64, static_cast<char>('0' + i % 10));
        entry.useCount = i % 7;
        entry.isPinned = i % 5 == 0;
        if (i % 3 == 0) {
            entry.deletedAt = at(1'710'000'000'000.5 + i);
        }
        if (i % 4 == 0) {
            entry.lastUsedAt = at(-1.75 + i);
        }
        if (i % 2 == 0) {
            SourceApplication source { "Editör \"quoted\" \\ /", std::nullopt, std::nullopt, std::nullopt };
            if (i % 4 == 0) {
                source.bundleIdentifier = "org.example.editor";
                source.processIdentifier = -2'147'483'647 - 1;
                source.attribution = SourceApplication::Attribution::screenshotWindow;
            }
            entry.sourceApplication = source;
        }
        switch (i % 4) {
        case 0:
            entry.primaryKind = ClipboardKind::text;
            entry.items.push_back({ Uuid::random(), 0,
                { textRepresentation(
                    "line\nbreak\ttab \x01 control, emoji 🦜, 日本語 " + std::to_string(i)) } });
            break;
        case 1:
            entry.primaryKind = ClipboardKind::image;
            entry.items.push_back(
                { Uuid::random(), 0, { storedImageRepresentation(i), storedImageRepresentation(i + 1) } });
            break;
        case 2: {
            entry.primaryKind = ClipboardKind::file;
            for (int file = 0; file < 3; ++file) {
                ClipboardRepresentation url
                    = textRepresentation("file:///home/user/file%20" + std::to_string(file));
                url.uti = "public.file-url";
                entry.items.push_back({ Uuid::random(), file, { url } });
            }
            break;
        }
        default:
            entry.primaryKind = ClipboardKind::other;
            entry.screenshot = ScreenshotRecord { Uuid::random(), i % 8 == 3, "Capture " + std::to_string(i),
                std::nullopt, "recognised\ntext", 4, 4 };
            if (i % 8 == 3) {
                entry.screenshot->currentImage = storedImageRepresentation(i);
            }
            break;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string payloadOf(const ClipboardEntry& entry)
{
    return base::serializeJson(toJson(entry)).value();
}

// Inserts `marker` just after the first occurrence of `after` in the payload.
std::string inserted(std::string payload, std::string_view after, std::string_view marker)
{
    std::size_t at = payload.find(after);
    EXPECT_NE(at, std::string::npos) << after;
    return payload.insert(at + after.size(), marker);
}

std::string replaced(std::string payload, std::string_view from, std::string_view to)
{
    std::size_t at = payload.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return payload.replace(at, from.size(), to);
}

// Payloads the reader must judge exactly as the reference does: kept or left out, and
// when kept, field for field the same.
std::vector<std::pair<std::string, std::string>> unusualPayloads()
{
    std::vector<ClipboardEntry> base = variedEntries(4);
    const std::string text = payloadOf(base[0]);
    const std::string image = payloadOf(base[1]);
    const std::string shot = payloadOf(base[3]);
    std::string deep = "{\"deep\":" + std::string(600, '[') + std::string(600, ']') + ",";
    return {
        { "unknown keys at every level",
            inserted(
                inserted(inserted(image, "{",
                             "\"future\":{\"list\":[1,2.5e3,-0,true,false,null,\"x\\u00e9\",{}],\"o\":{}},"),
                    "\"imageMetadata\":{", "\"gamut\":[[1],[2]],"),
                "\"representations\":[{", "\"extra\":null,") },
        { "unknown key after the last known one", replaced(text, "}]}]", "}],\"later\":\"\\\"\"}]") },
        { "null optionals", inserted(text, "{", "\"deletedAt\":null,\"screenshot\":null,") },
        { "whole numbers written as reals", replaced(text, "\"useCount\":0", "\"useCount\":1e3") },
        { "integer-valued real", replaced(text, "\"useCount\":0", "\"useCount\":12.0") },
        { "escaped key", replaced(text, "\"fingerprint\"", "\"finger\\u0070rint\"") },
        { "escaped surrogate pair", replaced(text, "emoji 🦜", "emoji \\ud83e\\udd9c") },
        { "whitespace around tokens", " " + replaced(text, "\"isPinned\":", "\"isPinned\" :  ") + " " },
        { "nesting within the limit",
            inserted(shot, "{", "\"deep\":" + std::string(200, '[') + std::string(200, ']') + ",") },
        // Left out by the reference.
        { "nesting past the limit", deep + text.substr(1) },
        { "duplicate key, last one bad", inserted(text, "{", "\"useCount\":3,") },
        { "duplicate key, first one bad", inserted(image, "{", "\"sourceApplication\":{\"bad\":1},") },
        { "fractional integer", replaced(text, "\"useCount\":0", "\"useCount\":1.5") },
        { "integer too large", replaced(text, "\"useCount\":0", "\"useCount\":9223372036854775808") },
        { "process id past 32 bits",
            replaced(payloadOf(base[0]), "\"processIdentifier\":-2147483648",
                "\"processIdentifier\":2147483648") },
        { "unknown kind", replaced(text, "\"text\"", "\"hologram\"") },
        { "required null", replaced(text, "\"useCount\":0", "\"useCount\":null") },
        { "missing required", replaced(text, "\"isPinned\":true,", "") },
        { "wrong type", replaced(text, "\"isPinned\":true", "\"isPinned\":1") },
        { "not a UUID", replaced(text, "\"id\":\"", "\"id\":\"x") },
        { "item that is not an object", replaced(text, "\"items\":[", "\"items\":[1,") },
        { "trailing content", text + " {}" },
        { "trailing comma", replaced(text, "}]}]", "}]}],") },
        { "invalid unknown value", inserted(text, "{", "\"future\":[1 2],") },
        { "invalid number in unknown value", inserted(text, "{", "\"future\":01,") },
        { "raw control character in a string", replaced(text, "\\t", "\t") },
        { "lone escaped surrogate", replaced(text, "emoji 🦜", "emoji \\udd9c") },
        { "invalid UTF-8", replaced(text, "🦜", "\xF0\x9F") },
        { "date out of range", replaced(text, "\"createdAt\":", "\"createdAt\":1e16,\"x\":") },
        { "array at the root", "[" + text + "]" },
        { "truncated", text.substr(0, text.size() / 2) },
        { "not JSON", "not json" },
    };
}

TEST(ClipboardEntryDecoderTest, JudgesEveryPayloadAsTheReferenceReaderDoes)
{
    std::vector<std::pair<std::string, std::string>> cases;
    for (const ClipboardEntry& entry : variedEntries(16)) {
        cases.emplace_back("written by the store", payloadOf(entry));
    }
    for (auto& unusual : unusualPayloads()) {
        cases.push_back(std::move(unusual));
    }
    ClipboardEntryDecoder decoder;
    for (const auto& [name, payload] : cases) {
        SCOPED_TRACE(name);
        base::JsonResult<ClipboardEntry> reference = clipboardEntryFromJson(payload);
        std::optional<ClipboardEntry> decoded = decoder.decode(payload);
        ASSERT_EQ(decoded.has_value(), reference.has_value());
        if (reference) {
            EXPECT_EQ(*decoded, *reference);
        }
    }
    // What the store writes never needs the slower reader.
    for (const ClipboardEntry& entry : variedEntries(16)) {
        EXPECT_EQ(decoder.decode(payloadOf(entry)), entry);
        EXPECT_FALSE(decoder.usedReferenceReader());
    }
}

// A list of many files opens brackets side by side, never deeper than a few levels, and its
// names may hold brackets of their own: the fast reader takes it, item for item as stored. In a
// real history file, such lists (each row a share of its own for the reading threads) load
// among other entries exactly as stored, newest first.
TEST(ClipboardEntryDecoderTest, ReadsListsOfManyFilesItself)
{
    auto fileList = [](int files, int list) {
        std::vector<std::vector<ClipboardRepresentation>> items;
        for (int i = 0; i < files; ++i) {
            items.push_back({ testing::capturedTextRepresentation("file:///home/user/%5Bdraft%5D/list-"
                    + std::to_string(list) + "/notes%20[" + std::to_string(i) + "]{x}.txt",
                "public.file-url") });
        }
        ClipboardEntry entry = testing::entryWithItems(ClipboardKind::file, std::move(items));
        entry.createdAt = at(1'700'000'000'000.0 + list * 60'000.0);
        entry.fingerprint = base::sha256HexString("list " + std::to_string(list));
        return entry;
    };
    const ClipboardEntry large = fileList(20'000, 0);
    const std::string payload = payloadOf(large);
    ClipboardEntryDecoder decoder;
    std::optional<ClipboardEntry> decoded = decoder.decode(payload);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_FALSE(decoder.usedReferenceReader());
    EXPECT_EQ(*decoded, large);
    EXPECT_EQ(*decoded, clipboardEntryFromJson(payload).value());

    // Lists of over a mebibyte each between small entries, one of them at the same time as a
    // text, so that their order among equal times shows too.
    std::vector<ClipboardEntry> stored = variedEntries(40);
    stored.push_back(large);
    for (int list = 1; list <= 4; ++list) {
        stored.push_back(fileList(5'000, list));
    }
    stored.back().createdAt = stored[7].createdAt;
    for (ClipboardEntry& entry : variedEntries(40)) {
        stored.push_back(std::move(entry));
    }
    ASSERT_GT(payloadOf(stored[41]).size(), 1024u * 1024u);
    testing::TemporaryDirectory folder;
    {
        HistoryDatabase database = HistoryDatabase::open(folder / "history.sqlite").value();
        ASSERT_TRUE(database.saveEntries(stored));
    }
    std::vector<ClipboardEntry> expected;
    {
        RawConnection raw(folder / "history.sqlite");
        const std::vector<std::string> ids
            = raw.column("SELECT id FROM clipboard_entries ORDER BY created_at DESC, rowid;");
        for (const std::string& id : ids) {
            auto found = std::ranges::find(stored, Uuid::parse(id).value(), &ClipboardEntry::id);
            ASSERT_NE(found, stored.end());
            expected.push_back(*found);
        }
    }
    const std::vector<ClipboardEntry> loaded
        = HistoryDatabase::open(folder / "history.sqlite").value().loadEntries().value();
    ASSERT_EQ(loaded.size(), stored.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        ASSERT_EQ(loaded[i].items.size(), expected[i].items.size()) << "entry " << i;
        EXPECT_EQ(loaded[i], expected[i]) << "entry " << i;
    }
}

// Entries from one application hold one shared value, and an entry from another (or the
// same name with another process) still reads as its own payload says, before and after.
TEST(ClipboardEntryDecoderTest, SharesTheSourceApplicationOfConsecutiveEntries)
{
    const SourceApplication editor { "Editor", "org.example.Editor", 4242, std::nullopt };
    SourceApplication otherProcess = editor;
    otherProcess.processIdentifier = 4243;
    const std::vector<std::optional<SourceApplication>> sources {
        editor, editor, otherProcess, std::nullopt, editor,
        SourceApplication { "Editor", std::nullopt, std::nullopt, SourceApplication::Attribution::foreground }
    };
    std::vector<ClipboardEntry> decoded;
    ClipboardEntryDecoder decoder;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        ClipboardEntry entry = testing::textEntry("text " + std::to_string(i));
        entry.sourceApplication = sources[i];
        decoded.push_back(decoder.decode(payloadOf(entry)).value());
        EXPECT_FALSE(decoder.usedReferenceReader());
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        EXPECT_EQ(decoded[i].sourceApplication, sources[i]) << "entry " << i;
        EXPECT_EQ(decoded[i], clipboardEntryFromJson(payloadOf(decoded[i])).value()) << "entry " << i;
    }
    EXPECT_TRUE(decoded[0].sourceApplication.sharesValueWith(decoded[1].sourceApplication));
    EXPECT_FALSE(decoded[1].sourceApplication.sharesValueWith(decoded[2].sourceApplication));
    // Replacing one entry's source leaves the entries it was shared with as they were.
    decoded[0].sourceApplication = otherProcess;
    EXPECT_EQ(decoded[1].sourceApplication, editor);
}

// A representation's digest as stored, whatever it is: absent, a digest (kept as its bytes),
// the empty text, or a text no digest is written as. The stored form, both readers and a
// round trip through the history's file give back the same text.
TEST(ClipboardEntryDecoderTest, KeepsEveryRepresentationDigestAsStored)
{
    const std::string digest = base::sha256HexString("digest");
    std::string upper = digest;
    upper[0] = 'F';
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases {
        { "absent", std::nullopt },
        { "a digest", digest },
        { "empty", "" },
        { "upper case digits", upper },
        { "one digit short", digest.substr(1) },
        { "not hexadecimal", "not a \"digest\"" },
    };
    std::vector<ClipboardEntry> entries;
    ClipboardEntryDecoder decoder;
    for (const auto& [name, sha256] : cases) {
        SCOPED_TRACE(name);
        ClipboardEntry entry = testing::textEntry("text " + name);
        entry.items[0].representations[0].sha256 = sha256;
        const std::string payload = payloadOf(entry);
        EXPECT_EQ(payload.find("\"sha256\":") != std::string::npos, sha256.has_value());
        if (sha256) {
            EXPECT_NE(payload.find("\"sha256\":" + base::Json(*sha256).dump()), std::string::npos);
        }
        EXPECT_EQ(entry.items[0].representations[0].sha256.isDigest(), sha256 == digest);
        const ClipboardEntry copy = entry;
        EXPECT_EQ(copy.items[0].representations[0].sha256.optional(), sha256);

        base::JsonResult<ClipboardEntry> reference = clipboardEntryFromJson(payload);
        ASSERT_TRUE(reference.has_value());
        EXPECT_EQ(reference->items[0].representations[0].sha256.optional(), sha256);
        EXPECT_EQ(*reference, entry);
        std::optional<ClipboardEntry> decoded = decoder.decode(payload);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->items[0].representations[0].sha256.optional(), sha256);
        EXPECT_EQ(*decoded, entry);
        entries.push_back(std::move(entry));
    }

    testing::TemporaryDirectory folder;
    {
        HistoryDatabase database = HistoryDatabase::open(folder / "history.sqlite").value();
        ASSERT_TRUE(database.saveEntries(entries));
    }
    std::vector<ClipboardEntry> loaded
        = HistoryDatabase::open(folder / "history.sqlite").value().loadEntries().value();
    ASSERT_EQ(loaded.size(), entries.size());
    for (const ClipboardEntry& entry : entries) {
        auto found = std::ranges::find(loaded, entry.id, &ClipboardEntry::id);
        ASSERT_NE(found, loaded.end());
        EXPECT_EQ(*found, entry);
    }
}

// A file written by the store, with rows added by hand that the store never writes, loads
// through the database exactly as the reference reader reads each row: enough rows to be
// spread over the decoding threads, unusual ones among them.
TEST(ClipboardEntryDecoderTest, DatabaseLoadsIdenticallyToTheReferenceReader)
{
    testing::TemporaryDirectory folder;
    const std::filesystem::path file = folder / "history.sqlite";
    std::vector<ClipboardEntry> entries = variedEntries(3000);
    {
        HistoryDatabase database = HistoryDatabase::open(file).value();
        ASSERT_TRUE(database.saveEntries(entries));
    }
    {
        RawConnection raw(file);
        std::vector<std::pair<std::string, std::string>> unusual = unusualPayloads();
        unusual.emplace_back("empty", "");
        for (std::size_t i = 0; i < unusual.size(); ++i) {
            std::string hex;
            for (unsigned char c : unusual[i].second) {
                hex += "0123456789abcdef"[c >> 4];
                hex += "0123456789abcdef"[c & 15];
            }
            raw.execute("INSERT INTO clipboard_entries (id, created_at, primary_kind, fingerprint, payload) "
                        "VALUES ('"
                + Uuid::random().upperString() + "', " + std::to_string(1'700'000'000 + i * 97)
                + ".5, 'text', 'f', x'" + hex + "');");
        }
    }

    // The reference: every row in load order through the tree-building reader.
    std::vector<ClipboardEntry> expected;
    {
        RawConnection raw(file);
        for (const std::string& hex :
            raw.column("SELECT hex(payload) FROM clipboard_entries ORDER BY created_at DESC;")) {
            std::string payload;
            for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
                payload += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
            }
            if (base::JsonResult<ClipboardEntry> entry = clipboardEntryFromJson(payload)) {
                expected.push_back(std::move(*entry));
            }
        }
    }
    ASSERT_GT(expected.size(), entries.size());

    HistoryDatabase database = HistoryDatabase::open(file).value();
    std::vector<ClipboardEntry> loaded = database.loadEntries().value();
    ASSERT_EQ(loaded.size(), expected.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        ASSERT_EQ(loaded[i], expected[i]) << "row " << i;
    }
}

} // namespace
} // namespace quillarbor
