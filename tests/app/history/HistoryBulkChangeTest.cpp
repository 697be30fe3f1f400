#include "app/history/HistoryBulkChange.h"

#include "app/history/HistoryRecordList.h"
#include "tests/app/entry/EntryFixtures.h"

#include <gtest/gtest.h>

#include <chrono>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

const Date chosenAt = Date {} + 1000h;

enum class State { live, favourite, trashed };

HistoryRecordList recordsOf(State state, const std::string& file)
{
    HistoryRecordList list;
    ClipboardEntry entry = testing::textEntry("words");
    entry.isPinned = state == State::favourite;
    if (state == State::trashed) {
        entry.deletedAt = chosenAt - 1h;
    }
    ClipboardRepresentation representation;
    representation.id = Uuid::random();
    representation.uti = "public.png";
    representation.setStoragePath(file);
    entry.items.front().representations.push_back(representation);
    list.records().push_back(list.makeRecord(std::move(entry)));
    return list;
}

// The rule a clear or an emptying of the trash applies to an entry changed since it was
// chosen must be the file's: the records then agree with what a restart loads.
TEST(HistoryBulkChangeTest, TheKeepRuleSparesEntriesThatChangedSinceTheyWereChosen)
{
    struct Case {
        HistoryBulkChange::Kind kind;
        bool keepRule;
        State state;
        bool changed;
    };
    using Kind = HistoryBulkChange::Kind;
    const Case cases[] = {
        { Kind::trash, true, State::live, true },
        { Kind::trash, true, State::favourite, false },
        { Kind::trash, true, State::trashed, false },
        { Kind::trash, false, State::favourite, true },
        { Kind::remove, true, State::trashed, true },
        { Kind::remove, true, State::live, false },
        { Kind::remove, false, State::live, true },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(test.kind) << ", keep rule "
                                          << test.keepRule << ", state " << static_cast<int>(test.state));
        HistoryRecordList list = recordsOf(test.state, "/history/originals/picture.png");
        const ClipboardEntry before = list.records().front().entry;
        const HistoryBulkChange change { test.kind, { before.id }, chosenAt, test.keepRule };
        EXPECT_TRUE(change.touches(list.records()));

        const HistoryBulkChange::Applied applied = change.applyTo(list.records());

        EXPECT_EQ(applied.changed, test.changed ? 1u : 0u);
        if (test.kind == Kind::remove) {
            EXPECT_EQ(list.records().size(), test.changed ? 0u : 1u);
            // The files of removed records, for the caller to give up once no record names them.
            EXPECT_EQ(applied.paths,
                test.changed ? std::vector<std::string> { "/history/originals/picture.png" }
                             : std::vector<std::string> {});
        } else {
            ASSERT_EQ(list.records().size(), 1u);
            EXPECT_EQ(list.records().front().entry.deletedAt, test.changed ? chosenAt : before.deletedAt);
            EXPECT_TRUE(applied.paths.empty());
        }
    }
}

TEST(HistoryBulkChangeTest, OnlyTheChosenIdsAreTouched)
{
    HistoryRecordList list = recordsOf(State::live, "/history/originals/picture.png");
    const HistoryBulkChange change { HistoryBulkChange::Kind::remove, { Uuid::random() }, chosenAt, false };
    EXPECT_FALSE(change.touches(list.records()));
    EXPECT_EQ(change.applyTo(list.records()).changed, 0u);
    EXPECT_EQ(list.records().size(), 1u);
}

} // namespace
} // namespace quillarbor
