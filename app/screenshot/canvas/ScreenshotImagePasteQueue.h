#pragma once

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "base/Uuid.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#endif

#include <QObject>

namespace quillarbor {

namespace platform {
class MainThread;
}

// The paste jobs of one editor, strictly one after another in the order they were asked for,
// on the main thread. A job is asynchronous: it gets a stop token and a `finished` callback
// to call once, when it has ended. `pendingCount` counts the jobs not finished yet (the editor
// shows "Pasting images…" while it is above 0). The editor's close cancels them all.
class ScreenshotImagePasteQueue : public QObject {
    Q_OBJECT
public:
    using Finished = std::function<void()>;
    using Job = std::function<void(std::stop_token stop, Finished finished)>;

    explicit ScreenshotImagePasteQueue(platform::MainThread& mainThread, QObject* parent = nullptr);
    ~ScreenshotImagePasteQueue() override;

    int pendingCount() const { return pendingCount_; }

    // Runs the job after every job enqueued before it; never inside this call.
    void enqueue(Job job);
    // Stops every unfinished job and forgets them: one not started yet never starts, a running
    // one sees its token stopped. The next job enqueued starts without waiting for them.
    void cancelAll();

Q_SIGNALS:
    void pendingCountChanged();

private:
    struct Entry {
        Job job;
        std::stop_source stop;
    };

    void startNext();
    void finish(const base::Uuid& id);
    void updateCount();

    platform::MainThread& mainThread_;
    std::map<base::Uuid, Entry> tasks_;
    std::deque<base::Uuid> order_;
    std::optional<base::Uuid> running_;
    bool startPosted_ = false;
    int pendingCount_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
