#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/history/HistoryDatabase.h"
#include "app/history/HistoryRecordList.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

// The stored entries read from the database and laid out as the store keeps them, with
// the search tables rebuilt once per database and, under a storage limit, every stored
// file measured. The reading half of a store's start, which may run on any thread (the
// application does it beside the rest of its launch) while nothing else uses the
// database; the store then takes it over on its own thread.
class HistoryLoaded {
public:
    HistoryLoaded(HistoryLoaded&&) = default;
    HistoryLoaded& operator=(HistoryLoaded&&) = default;

private:
    friend class HistoryLoader;
    friend class HistoryStore;
    HistoryLoaded() = default;

    HistoryRecordList records;
    // What stopped the reading; entries read before the search tables failed are kept.
    std::optional<std::string> failure;
};

// Reads a history's stored entries into the records a store starts from.
class HistoryLoader {
public:
    static HistoryLoaded load(HistoryDatabase& database, const base::Settings& settings);
    // load() in two halves: this one, on the database's thread, does what needs the database
    // or the settings (a history whose search tables must be rebuilt is read whole here); the
    // function it returns reads and lays out the entries on any thread, touching neither, while
    // the database goes on being used.
    using Rest = std::move_only_function<HistoryLoaded()>;
    static Rest prepare(HistoryDatabase& database, const base::Settings& settings);

private:
    static HistoryLoaded readAndLayOut(
        const std::function<HistoryDatabaseResult<std::vector<ClipboardEntry>>()>& read, std::size_t expected,
        bool measure, HistoryDatabase* rebuildFrom);
};

} // namespace quillarbor
