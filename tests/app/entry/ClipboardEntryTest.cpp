#include "app/entry/ClipboardEntry.h"

#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/entry/RepresentationChecks.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace quillarbor {
namespace {

using base::Json;

ClipboardEntry fullEntry()
{
    ClipboardRepresentation image = testing::imageRepresentation("public.png", 1920, 1080);
    image.editImageMetadata().pixelHash = std::string(64, 'c');
    image.editImageMetadata().hasAlpha = false;
    image.editImageMetadata().frameCount = 1;
    ClipboardEntry entry = testing::entryWithItems(ClipboardKind::image,
        { { image, testing::textRepresentation("caption") }, { testing::textRepresentation("x") } });
    entry.sourceApplication = SourceApplication { "Files", "org.gnome.Nautilus", 4242,
        SourceApplication::Attribution::foreground };
    entry.isPinned = true;
    entry.deletedAt = entry.createdAt + std::chrono::hours(1);
    entry.lastUsedAt = entry.createdAt + std::chrono::minutes(5);
    entry.useCount = 3;
    entry.items[0].representations[0].byteCount = 5'000'000'000;
    entry.screenshot = ScreenshotRecord { Uuid::random(), true, "Screenshot", image, "", 2, 2 };
    return entry;
}

ClipboardEntry roundTrip(const ClipboardEntry& entry)
{
    std::string text = base::serializeJson(toJson(entry)).value();
    return clipboardEntryFromJson(text).value();
}

TEST(ClipboardEntryJson, RoundTripKeepsEveryFieldAndOmitsAbsentOnes)
{
    ClipboardEntry full = fullEntry();
    EXPECT_EQ(roundTrip(full), full);

    ClipboardEntry bare = testing::entryWithItems(ClipboardKind::text, {});
    Json json = toJson(bare);
    for (const char* key : { "sourceApplication", "deletedAt", "lastUsedAt", "screenshot" }) {
        EXPECT_FALSE(json.contains(key)) << key;
    }
    EXPECT_EQ(json["items"], Json::array());
    EXPECT_EQ(roundTrip(bare), bare);
}

TEST(ClipboardEntryJson, DatesAreMillisecondsSince1970AndUuidsUpperCase)
{
    ClipboardEntry entry = testing::textEntry("hello");
    entry.createdAt = Date(std::chrono::microseconds(1'700'000'000'123'456));
    Json json = toJson(entry);
    EXPECT_DOUBLE_EQ(json["createdAt"].get<double>(), 1'700'000'000'123.456);
    EXPECT_EQ(json["id"], entry.id.upperString());
    ClipboardEntry back = roundTrip(entry);
    EXPECT_LT(std::chrono::abs(back.createdAt - entry.createdAt), std::chrono::milliseconds(1));
}

TEST(ClipboardEntryJson, TextWrittenItemByItemIsTheTreesTextByteForByte)
{
    // Names and titles that spell the items member out, which a search for it must not take
    // for the entry's own.
    ClipboardEntry tricky = fullEntry();
    tricky.sourceApplication = SourceApplication { "\"items\":[]", "a/b", std::nullopt, std::nullopt };
    tricky.screenshot->title = "\"items\":[] and ,\"items\":[{}]";
    tricky.items[1].representations[0].inlineText = "\"items\":[]";
    std::vector<std::vector<ClipboardRepresentation>> fileItems;
    for (int index = 0; index < 300; ++index) {
        fileItems.push_back(
            { testing::fileUrlRepresentation(fmt::format("file:///tmp/d%C3%A9j%C3%A0/{}.txt", index)) });
    }
    ClipboardEntry listed = testing::entryWithItems(ClipboardKind::file, fileItems);
    listed.deletedAt = listed.createdAt;
    // A copied file's stored form beside its URL, with every character the text escapes.
    ClipboardRepresentation file = testing::textRepresentation("", "public.plain-text");
    file.inlineText = base::CompactText();
    file.sha256 = std::string(64, 'a');
    file.isOriginalRepresentation = false;
    file.setStoragePath("/home/ada/.local/share/Assets/originals/a\\b/\"quoted\".txt");
    file.setOriginalFilename("ctl \x01\x1f\x7f \b\f\n\r\t \xf0\x9f\x93\x84 /");
    file.setThumbnailPath("/tmp/t\u00e9.png");
    ClipboardEntry escaped = testing::entryWithItems(ClipboardKind::file,
        { { testing::fileUrlRepresentation("file:///tmp/a%20b.txt"), file },
            { testing::textRepresentation(std::string("nul \0 inside", 13)),
                testing::textRepresentation("") } });
    escaped.items[1].index = -7;

    const struct {
        const char* name;
        ClipboardEntry entry;
    } cases[] = {
        { "every field", fullEntry() },
        { "members that spell the items out", tricky },
        { "no items", testing::entryWithItems(ClipboardKind::text, {}) },
        { "one text", testing::textEntry("hello \u00e9\t\"quoted\"") },
        { "a list of files in the trash", listed },
        { "stored files and escaped characters", escaped },
    };
    const base::JsonCoding lowerCaseUuids { base::DateEncoding::millisecondsSince1970, true, false };
    for (const base::JsonCoding coding :
        { base::JsonCoding::history(), base::JsonCoding::helperRecords(), lowerCaseUuids }) {
        for (const auto& [name, entry] : cases) {
            SCOPED_TRACE(name);
            const base::JsonResult<std::string> written = clipboardEntryText(entry, coding);
            ASSERT_TRUE(written.has_value()) << written.error().message;
            EXPECT_EQ(*written, base::serializeJson(toJson(entry, coding), coding).value());
        }
    }

    // A text that is not UTF-8 fails the whole entry, as the tree's text does.
    ClipboardEntry broken = testing::textEntry("ok");
    broken.items.push_back(
        testing::entryWithItems(ClipboardKind::text, { { testing::textRepresentation("\xff") } }).items[0]);
    EXPECT_FALSE(clipboardEntryText(broken).has_value());
    EXPECT_FALSE(base::serializeJson(toJson(broken)).has_value());
    // Nor do a UTF-16 surrogate or an overlong form in a stored file's name.
    for (const char* name : { "\xed\xa0\x80", "\xc0\xaf" }) {
        ClipboardEntry named = testing::entryWithItems(ClipboardKind::file, { { file } });
        named.items[0].representations[0].setOriginalFilename(name);
        EXPECT_FALSE(clipboardEntryText(named).has_value()) << name;
        EXPECT_FALSE(base::serializeJson(toJson(named)).has_value()) << name;
    }
}

TEST(ClipboardEntryJson, OptionalBooleanAbsentAndFalseStayDifferent)
{
    ClipboardEntry entry = fullEntry();
    entry.items[0].representations[0].editImageMetadata().hasAlpha.reset();
    ClipboardEntry withFalse = fullEntry();
    EXPECT_NE(base::serializeJson(toJson(entry)).value(), base::serializeJson(toJson(withFalse)).value());
    EXPECT_FALSE(roundTrip(entry).items[0].representations[0].imageMetadata()->hasAlpha.has_value());
}

TEST(ClipboardEntryJson, StrictDecodingRejectsTheWholeEntry)
{
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
    };
    const std::vector<Case> cases = {
        { "missing items", [](Json& j) { j.erase("items"); } },
        { "missing isPinned", [](Json& j) { j.erase("isPinned"); } },
        { "missing useCount", [](Json& j) { j.erase("useCount"); } },
        { "unknown kind", [](Json& j) { j["primaryKind"] = "video"; } },
        { "kind in other case", [](Json& j) { j["primaryKind"] = "Text"; } },
        { "unknown attribution", [](Json& j) { j["sourceApplication"]["attribution"] = "clipboard"; } },
        { "process id above 32 bits",
            [](Json& j) { j["sourceApplication"]["processIdentifier"] = 3'000'000'000LL; } },
        { "fractional use count", [](Json& j) { j["useCount"] = 1.5; } },
        { "malformed item id", [](Json& j) { j["items"][0]["id"] = "zz"; } },
        { "representation without uti", [](Json& j) { j["items"][0]["representations"][0].erase("uti"); } },
        { "metadata without originalUTI",
            [](Json& j) { j["items"][0]["representations"][0]["imageMetadata"].erase("originalUTI"); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json json = toJson(fullEntry());
        c.change(json);
        auto result = clipboardEntryFromJson(base::serializeJson(json).value());
        EXPECT_FALSE(result);
    }
}

TEST(ClipboardEntryJson, NullOptionalsAndUnknownKeysAreTolerated)
{
    ClipboardEntry entry = testing::textEntry("hello");
    Json json = toJson(entry);
    json["deletedAt"] = nullptr;
    json["futureField"] = "kept out";
    json["items"][0]["representations"][0]["somethingNew"] = 1;
    ClipboardEntry back = clipboardEntryFromJson(base::serializeJson(json).value()).value();
    EXPECT_FALSE(back.isInTrash());
    EXPECT_FALSE(toJson(back).contains("futureField"));
}

TEST(ClipboardEntry, RepresentationsListItemAfterItem)
{
    using testing::textRepresentation;
    ClipboardEntry entry = testing::entryWithItems(ClipboardKind::text,
        { { textRepresentation("a"), textRepresentation("b") },
            { textRepresentation("c"), textRepresentation("d"), textRepresentation("e") } });
    std::string order;
    for (const ClipboardRepresentation* representation : entry.representations()) {
        order += representation->inlineText.value();
    }
    EXPECT_EQ(order, "abcde");

    ClipboardEntry used = entry;
    used.lastUsedAt = entry.createdAt;
    EXPECT_NE(used, entry);
}

// The kind and the favourite mark sit in the fingerprint's padding: writing any of the three,
// by assignment, copy or move, must leave the other two as they were, whatever form the
// fingerprint takes.
TEST(ClipboardEntry, FingerprintKindAndFavouriteKeepTheirValuesThroughEveryWrite)
{
    struct Fingerprint {
        const char* name;
        std::string text;
    };
    const std::vector<Fingerprint> fingerprints { { "empty", "" }, { "digest", std::string(64, 'f') },
        { "upper-case digits", std::string(64, 'F') }, { "short text", "abc" },
        { "long text", std::string(300, 'z') } };
    for (const Fingerprint& fingerprint : fingerprints) {
        for (ClipboardKind kind : allClipboardKinds) {
            for (bool pinned : { false, true }) {
                SCOPED_TRACE(fmt::format("{} {} {}", fingerprint.name, rawValue(kind), pinned));
                auto expectFields = [&](const ClipboardEntry& entry) {
                    EXPECT_EQ(entry.fingerprint.str(), fingerprint.text);
                    EXPECT_EQ(entry.primaryKind, kind);
                    EXPECT_EQ(entry.isPinned, pinned);
                };
                ClipboardEntry kindFirst = testing::textEntry("x");
                kindFirst.primaryKind = kind;
                kindFirst.isPinned = pinned;
                kindFirst.fingerprint = fingerprint.text;
                expectFields(kindFirst);

                ClipboardEntry fingerprintFirst = testing::textEntry("x");
                fingerprintFirst.fingerprint = std::string(64, 'a');
                fingerprintFirst.fingerprint = fingerprint.text;
                fingerprintFirst.primaryKind = kind;
                fingerprintFirst.isPinned = pinned;
                expectFields(fingerprintFirst);

                ClipboardEntry copied(kindFirst);
                expectFields(copied);
                ClipboardEntry other = testing::textEntry("y");
                other.primaryKind = kind == ClipboardKind::text ? ClipboardKind::image : ClipboardKind::text;
                other.isPinned = !pinned;
                other.fingerprint = "other";
                other = copied;
                expectFields(other);
                ClipboardEntry moved(std::move(copied));
                expectFields(moved);
                other.fingerprint = std::string(64, 'b');
                other.isPinned = !pinned;
                other = std::move(moved);
                expectFields(other);
                expectFields(roundTrip(other));

                // A fingerprint written over one of another form leaves the two beside it alone.
                for (const Fingerprint& next : fingerprints) {
                    ClipboardEntry changed = kindFirst;
                    changed.fingerprint = next.text;
                    EXPECT_EQ(changed.primaryKind, kind);
                    EXPECT_EQ(changed.isPinned, pinned);
                    EXPECT_EQ(changed.fingerprint.str(), next.text);
                }
            }
        }
    }
}

// Representations with none, each one alone, or all of the members texts leave empty, and
// the flag kept beside the digest, in each of its states.
struct RepresentationCase {
    const char* name;
    std::function<void(ClipboardRepresentation&)> fill;
};

ImageMetadata smallImageMetadata()
{
    ImageMetadata metadata;
    metadata.pixelWidth = 640;
    metadata.pixelHeight = 480;
    metadata.pixelHash = std::string(64, 'e');
    metadata.originalUTI = "public.jpeg";
    metadata.isOriginalFile = true;
    return metadata;
}

std::vector<RepresentationCase> representationCases()
{
    return {
        { "captured text", [](ClipboardRepresentation&) {} },
        { "not the original", [](ClipboardRepresentation& r) { r.isOriginalRepresentation = false; } },
        { "text digest", [](ClipboardRepresentation& r) { r.sha256 = "not a digest"; } },
        { "no digest, not the original",
            [](ClipboardRepresentation& r) {
                r.sha256.reset();
                r.isOriginalRepresentation = false;
            } },
        // The byte count shares the digest's padding with the flag: neither may disturb the
        // other, nor an absent digest.
        { "terabytes, no digest, not the original",
            [](ClipboardRepresentation& r) {
                r.byteCount = 5'000'000'000'123;
                r.sha256.reset();
                r.isOriginalRepresentation = false;
            } },
        { "no bytes, a type of its own",
            [](ClipboardRepresentation& r) {
                r.byteCount = 0;
                r.uti = "org.example.custom-type";
            } },
        { "stored file",
            [](ClipboardRepresentation& r) { r.setStoragePath("/assets/originals/ab/cd.pdf"); } },
        { "empty stored file path", [](ClipboardRepresentation& r) { r.setStoragePath(""); } },
        { "original file name",
            [](ClipboardRepresentation& r) { r.setOriginalFilename("Report \"Q3\".pdf"); } },
        { "image facts", [](ClipboardRepresentation& r) { r.setImageMetadata(smallImageMetadata()); } },
        { "thumbnail", [](ClipboardRepresentation& r) { r.setThumbnailPath("/assets/Thumbnails/ab.png"); } },
        { "all, not the original",
            [](ClipboardRepresentation& r) {
                r.isOriginalRepresentation = false;
                r.byteCount = 140'000'000'000'000;
                r.uti = "org.example.custom-type";
                r.setStoragePath("/assets/originals/ab/cd.png");
                r.setOriginalFilename("photo.png");
                r.setImageMetadata(smallImageMetadata());
                r.setThumbnailPath("/assets/Thumbnails/cd.png");
            } },
    };
}

ClipboardRepresentation representationOf(const RepresentationCase& c)
{
    ClipboardRepresentation representation = testing::capturedTextRepresentation("a line of text");
    c.fill(representation);
    return representation;
}

TEST(ClipboardRepresentation, EveryMemberSurvivesCopyMoveAndTheStoredJson)
{
    ClipboardRepresentation everything = representationOf(representationCases().back());
    for (const RepresentationCase& c : representationCases()) {
        SCOPED_TRACE(c.name);
        const ClipboardRepresentation expected = representationOf(c);

        ClipboardRepresentation copied(expected);
        testing::expectSameMembers(copied, expected);
        // Written over one that has every member: none of the old ones may stay behind.
        ClipboardRepresentation assigned = everything;
        assigned = expected;
        testing::expectSameMembers(assigned, expected);
        ClipboardRepresentation moved(std::move(copied));
        testing::expectSameMembers(moved, expected);
        ClipboardRepresentation moveAssigned = everything;
        moveAssigned = std::move(moved);
        testing::expectSameMembers(moveAssigned, expected);
        // A copy changed leaves its source as it was.
        ClipboardRepresentation changed = expected;
        changed.setStoragePath("/elsewhere");
        changed.editImageMetadata().pixelWidth = 1;
        testing::expectSameMembers(assigned, expected);

        ClipboardEntry entry = testing::entryWithItems(ClipboardKind::file, { { expected } });
        testing::expectSameMembers(roundTrip(entry).items[0].representations[0], expected);
        ClipboardEntry streamed = clipboardEntryFromJson(clipboardEntryText(entry).value()).value();
        testing::expectSameMembers(streamed.items[0].representations[0], expected);
        const ClipboardRepresentation decoded
            = base::decodeJson(toJson(expected), base::JsonCoding::history(), decodeClipboardRepresentation)
                  .value();
        testing::expectSameMembers(decoded, expected);
    }
}

TEST(ClipboardRepresentation, RareMembersSetAndClearedInAnyOrderCompareByValue)
{
    const ClipboardRepresentation bare = testing::capturedTextRepresentation("text");
    ClipboardRepresentation representation = bare;
    representation.setThumbnailPath("/t.png");
    representation.setStoragePath("/s.png");
    EXPECT_NE(representation, bare);
    representation.setThumbnailPath(std::nullopt);
    EXPECT_EQ(representation.storagePath(), "/s.png");
    EXPECT_FALSE(representation.thumbnailPath());
    representation.setStoragePath(std::nullopt);
    EXPECT_EQ(representation, bare);
    EXPECT_EQ(toJson(representation), toJson(bare));

    // Clearing what was never set, and image facts filled in place.
    representation.setOriginalFilename(std::nullopt);
    EXPECT_EQ(representation, bare);
    representation.editImageMetadata().pixelWidth = 12;
    ASSERT_TRUE(representation.imageMetadata());
    EXPECT_EQ(representation.imageMetadata()->pixelWidth, 12);
    EXPECT_FALSE(representation.storagePath());
    representation.setImageMetadata(std::nullopt);
    EXPECT_EQ(representation, bare);

    // The flag beside the digest keeps its value through every write of the digest.
    for (bool original : { false, true }) {
        for (const char* digest :
            { "", "abc", "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef" }) {
            ClipboardRepresentation flagged = bare;
            flagged.isOriginalRepresentation = original;
            flagged.sha256 = digest;
            EXPECT_EQ(flagged.isOriginalRepresentation, original) << digest;
            flagged.sha256.reset();
            EXPECT_EQ(flagged.isOriginalRepresentation, original) << digest;
            flagged.sha256 = std::string(64, 'f');
            EXPECT_EQ(flagged.isOriginalRepresentation, original) << digest;
            EXPECT_EQ(*flagged.sha256, std::string(64, 'f'));
        }
    }
}

} // namespace
} // namespace quillarbor
