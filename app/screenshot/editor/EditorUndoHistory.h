#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/editor/DocumentSnapshot.h"
#include "base/Scheduler.h"

#include <QString>

#include <cstddef>
#include <deque>
#include <optional>

namespace quillarbor {

// The undo history of one edited document and the rule that joins commits into one step:
// commits of the same non-empty command closer together than `coalescingWindow`, and every
// commit of an open gesture, are one undo step.
class EditorUndoHistory {
public:
    // Undo keeps at most this many earlier documents.
    static constexpr std::size_t limit = 100;
    // Commits of one command closer together than this are one undo step.
    static constexpr base::Scheduler::Duration coalescingWindow { 600 };

    // Undo entries, oldest first, and redo entries, most recently undone last.
    const std::deque<DocumentSnapshot>& past() const { return past_; }
    const std::deque<DocumentSnapshot>& future() const { return future_; }

    // Whether a commit of `command` at `now` joins the last undo step.
    bool coalesces(const QString& command, base::Scheduler::TimePoint now) const;
    // Records a published commit; `previous` is the document before it, kept as a new undo
    // step unless `coalesces`. The redo entries are dropped.
    void recordCommit(
        DocumentSnapshot previous, bool coalesces, const QString& command, base::Scheduler::TimePoint now);

    // Takes the entry an undo (`redo` false) or redo returns to; none when there is none.
    std::optional<DocumentSnapshot> takeStep(bool redo);
    // Keeps the document the step left on the other side; the next commit is a step of its own.
    void keepStepped(bool redo, DocumentSnapshot left);

    // A gesture: its commits are one undo step. Ending it gives the document before its first
    // commit, none when it committed nothing.
    void beginGesture(const QString& key);
    std::optional<ScreenshotDocument> endGesture();
    bool inGesture() const { return gestureKey_.has_value(); }

private:
    std::deque<DocumentSnapshot> past_;
    std::deque<DocumentSnapshot> future_;
    // The command of the last published commit and when it was made.
    QString lastCommand_;
    base::Scheduler::TimePoint lastCommitTime_ {};
    bool lastCommitCoalescible_ = false;
    // The open gesture, if any, and the document before its first commit.
    std::optional<QString> gestureKey_;
    std::optional<ScreenshotDocument> gestureStart_;
};

} // namespace quillarbor
