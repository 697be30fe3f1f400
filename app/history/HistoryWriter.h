#pragma once

#include "app/history/HistoryDatabase.h"
#include "base/SerialQueue.h"
#include "platform/MainThread.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace quillarbor {

// The history's second connection to its database file and the one thread that uses it,
// opened on first need, with the count of the work on it whose result has not come back to
// the store's thread. A large capture holds the file's write lock for seconds: while such
// work is out, the store's own writes go behind it instead of waiting for the lock.
class HistoryWriter {
public:
    using RowWrite = std::function<HistoryDatabaseResult<void>(HistoryDatabase&)>;
    using RowWriteDone = std::function<void(const HistoryDatabaseResult<void>&)>;
    // What the store has out on the writer, told apart so that it can say what it is doing.
    enum class Work { capture, rows, bulkChange };

    // `storeThread` is where results come back; it is cleared when no second connection can
    // be opened, and every write is then made on `database` at once.
    HistoryWriter(HistoryDatabase& database, platform::MainThread*& storeThread)
        : database_(database), storeThread_(storeThread)
    { }
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;
    ~HistoryWriter() { close(); }

    // Opens the connection unless it is open; false without a store thread, or when the
    // file cannot be opened twice (an in-memory database).
    bool open();
    // Waits for the work queued so far to end; results not yet back are dropped.
    void close()
    {
        alive_.reset();
        channel_.reset();
    }
    bool isOpen() const { return channel_ != nullptr; }
    // Whether work of the kind, or of any kind, is out.
    bool isBusyWith(Work work) const { return channel_ && inFlight_[index(work)] > 0; }
    bool isBusy() const { return channel_ && (inFlight_[0] > 0 || inFlight_[1] > 0 || inFlight_[2] > 0); }

    // Runs `work` over the writer's connection on its thread, then `back` with its result on
    // the store's thread, while the writer is open; the work counts as out until then. Needs
    // open().
    template<typename Run, typename Back> void run(Work work, Run run, Back back)
    {
        ++inFlight_[index(work)];
        channel_->queue.async(
            [run = std::move(run), back = std::move(back), &connection = channel_->connection,
                &storeThread = *storeThread_, alive = std::weak_ptr(alive_), slot = index(work)]() mutable {
                auto result = run(connection);
                storeThread.post([result = std::move(result), back = std::move(back), alive, slot]() mutable {
                    if (std::shared_ptr<HistoryWriter*> writer = alive.lock()) {
                        --(*writer)->inFlight_[slot];
                        back(std::move(result));
                    }
                });
            });
    }
    // Work on the writer's thread that tells nothing back. Needs open().
    void post(std::function<void(HistoryDatabase&)> work)
    {
        channel_->queue.async(
            [work = std::move(work), &connection = channel_->connection] { work(connection); });
    }
    // The write after every write queued before it: on the writer's connection while work is
    // out (the wait is one for the queue, not also for the file's lock), else here.
    HistoryDatabaseResult<void> writeInOrder(const RowWrite& write);
    // A write beside the store's own, on the writer when it can be opened, else here and now;
    // it counts as no work of the store's. `done` comes on the store's thread, while the
    // writer is open.
    void writeBeside(RowWrite write, RowWriteDone done);

private:
    // The queue is declared last, so it is joined before the connection closes.
    struct Channel {
        explicit Channel(HistoryDatabase connection) : connection(std::move(connection)) { }

        HistoryDatabase connection;
        base::SerialQueue queue { "com.quillarbor.history-writer", base::LogCategory::Capture };
    };
    static constexpr std::size_t index(Work work) { return static_cast<std::size_t>(work); }

    HistoryDatabase& database_;
    platform::MainThread*& storeThread_;
    std::array<std::size_t, 3> inFlight_ {};
    std::unique_ptr<Channel> channel_;
    // Work coming back from the writer's thread checks this before touching the writer.
    std::shared_ptr<HistoryWriter*> alive_ = std::make_shared<HistoryWriter*>(this);
};

} // namespace quillarbor
