#include "app/history/HistoryWriter.h"

#include "base/Log.h"

namespace quillarbor {

bool HistoryWriter::open()
{
    if (channel_) {
        return true;
    }
    if (storeThread_ == nullptr) {
        return false;
    }
    HistoryDatabaseResult<HistoryDatabase> sibling = database_.openSibling();
    if (!sibling) {
        // An in-memory database, or a file that cannot be opened twice: written here.
        base::log::error(
            base::LogCategory::Capture, "History writer unavailable: {}", sibling.error().description());
        storeThread_ = nullptr;
        return false;
    }
    channel_ = std::make_unique<Channel>(std::move(*sibling));
    if (!alive_) {
        alive_ = std::make_shared<HistoryWriter*>(this);
    }
    return true;
}

HistoryDatabaseResult<void> HistoryWriter::writeInOrder(const RowWrite& write)
{
    if (!isBusy()) {
        return write(database_);
    }
    return channel_->queue.sync([&write, &connection = channel_->connection] { return write(connection); });
}

void HistoryWriter::writeBeside(RowWrite write, RowWriteDone done)
{
    if (!open()) {
        HistoryDatabaseResult<void> written = write(database_);
        if (done) {
            done(written);
        }
        return;
    }
    channel_->queue.async(
        [write = std::move(write), done = std::move(done), &connection = channel_->connection,
            &storeThread = *storeThread_, alive = std::weak_ptr(alive_)]() mutable {
            HistoryDatabaseResult<void> written = write(connection);
            if (!done) {
                return;
            }
            storeThread.post([written = std::move(written), done = std::move(done), alive] {
                if (alive.lock()) {
                    done(written);
                }
            });
        });
}

} // namespace quillarbor
