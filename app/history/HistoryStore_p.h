#pragma once

// What the parts of the history store share beyond its header: the writer, whose connection
// and queue the recording, the bulk changes and the file removal use alike. Included by the
// HistoryStore*.cpp files alone.

#include "app/history/HistoryDatabase.h"
#include "app/history/HistoryStore.h"
#include "base/Log.h"
#include "base/SerialQueue.h"

#include <utility>

namespace quillarbor {

// A second connection to the database file and the one thread that uses it. The queue is
// declared last, so it is joined before the connection closes.
struct HistoryStore::Writer {
    explicit Writer(HistoryDatabase connection) : connection(std::move(connection)) { }

    HistoryDatabase connection;
    base::SerialQueue queue { "com.quillarbor.history-writer", base::LogCategory::Capture };
};

} // namespace quillarbor
