#include "app/model/OriginImageCandidateList.h"

#include "tests/app/entry/EntryFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

ClipboardEntry imageEntry(const std::string& sha, const std::string& fingerprint)
{
    ClipboardRepresentation original = testing::imageRepresentation("public.png", 4, 3);
    original.sha256 = sha;
    ClipboardEntry entry = testing::entryWithItems(ClipboardKind::image, { { original } });
    entry.fingerprint = fingerprint;
    return entry;
}

std::vector<std::optional<base::DigestText>> hashes(const std::string& sha)
{
    return { base::DigestText(sha) };
}

// The list is made once per history generation, and only images that may be republished are
// in it.
TEST(OriginImageCandidateListTest, ListsTheHistorysImagesOncePerGeneration)
{
    const std::string first(64, 'a');
    const std::string second(64, 'b');
    ClipboardEntry trashed = imageEntry(second, std::string(64, 't'));
    trashed.deletedAt = Date {};
    std::vector<ClipboardEntry> history { imageEntry(first, std::string(64, 'e')), trashed,
        testing::textEntry("note"), imageEntry(second, std::string(64, 'g')) };

    OriginImageCandidateList list;
    TargetAwareOriginTagger::Candidates listed = list.current(history, 1);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2U);
    EXPECT_EQ((*listed)[0].itemAssetHashes, hashes(first));
    EXPECT_EQ((*listed)[1].itemAssetHashes, hashes(second));

    history.erase(history.begin());
    EXPECT_EQ(list.current(history, 1), listed) << "the same generation hands out the same list";
    TargetAwareOriginTagger::Candidates next = list.current(history, 2);
    ASSERT_EQ(next->size(), 1U);
    EXPECT_EQ((*next)[0].itemAssetHashes, hashes(second));
}

// A candidate is taken over while its entry keeps its identity and fingerprint, whether the
// previous list is still held elsewhere (it is then copied, never emptied) or not; any other
// change reads the entry again.
TEST(OriginImageCandidateListTest, TakesCandidatesOverWhileTheEntryKeepsItsFingerprint)
{
    const std::string before(64, 'a');
    const std::string after(64, 'c');
    struct Case {
        std::string name;
        std::function<void(ClipboardEntry&)> change;
        bool previousStillHeld;
        std::string expectedHash;
    };
    const std::vector<Case> cases {
        { "same fingerprint", [](ClipboardEntry&) {}, false, before },
        { "same fingerprint, previous list still held", [](ClipboardEntry&) {}, true, before },
        { "new fingerprint", [](ClipboardEntry& entry) { entry.fingerprint = std::string(64, 'n'); }, false,
            after },
        { "new identity", [](ClipboardEntry& entry) { entry.id = Uuid::random(); }, true, after },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<ClipboardEntry> history { imageEntry(before, std::string(64, 'e')) };
        OriginImageCandidateList list;
        TargetAwareOriginTagger::Candidates held = list.current(history, 1);
        const std::vector<OriginImageCandidate> heldCopy = *held;
        if (!test.previousStillHeld) {
            held.reset();
        }
        // The stored hash changes under the same fingerprint: only a candidate read again sees it.
        history[0].items[0].representations[0].sha256 = after;
        test.change(history[0]);

        TargetAwareOriginTagger::Candidates next = list.current(history, 2);
        ASSERT_EQ(next->size(), 1U);
        EXPECT_EQ((*next)[0].itemAssetHashes, hashes(test.expectedHash));
        if (held) {
            EXPECT_EQ(*held, heldCopy);
        }
    }
}

} // namespace
} // namespace quillarbor
