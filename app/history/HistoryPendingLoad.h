#pragma once

#include "app/history/HistoryLoader.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace quillarbor {

// The entries of a load that runs on another thread, for a store to take over once they
// are in: tens of thousands of entries take longer to read than the rest of a launch.
// Reading them slows every other thread of the process, so a launch holds the reading
// back until its first frame is out, unless a store needs the entries before.
class HistoryPendingLoad {
public:
    // On the loading thread, before reading: waits until the entries are asked for; false
    // when they never will be (abandon()), and nothing need be read.
    bool awaitAsked();
    // Once, on the loading thread.
    void finish(HistoryLoaded loaded);
    // Any thread: lets the reading start.
    void ask();
    // Any thread: nobody will take the entries; a reading not yet begun is given up.
    void abandon();

private:
    friend class HistoryStore;
    HistoryLoaded wait();
    bool finished();
    // `then` runs on the loading thread when the entries come in (it must not wait for
    // anything), or here if they are in.
    void whenFinished(std::function<void()> then);

    enum class Ask { waiting, asked, abandoned };
    void answer(Ask answer);

    std::mutex mutex_;
    std::condition_variable changed_;
    Ask asked_ = Ask::waiting;
    std::optional<HistoryLoaded> loaded_;
    bool taken_ = false;
    std::function<void()> then_;
};

} // namespace quillarbor
