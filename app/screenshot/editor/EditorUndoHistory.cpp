#include "app/screenshot/editor/EditorUndoHistory.h"

#include <utility>

namespace quillarbor {

bool EditorUndoHistory::coalesces(const QString& command, base::Scheduler::TimePoint now) const
{
    if (past_.empty() || !lastCommitCoalescible_) {
        return false;
    }
    if (gestureKey_) {
        return gestureStart_.has_value() && lastCommand_ == *gestureKey_;
    }
    return !command.isEmpty() && command == lastCommand_ && now - lastCommitTime_ < coalescingWindow;
}

void EditorUndoHistory::recordCommit(
    DocumentSnapshot previous, bool coalesces, const QString& command, base::Scheduler::TimePoint now)
{
    // A coalesced commit keeps the gesture's undo step, which already holds the document
    // before the gesture.
    if (!coalesces) {
        if (past_.size() >= limit) {
            past_.pop_front();
        }
        past_.push_back(std::move(previous));
    }
    future_.clear();
    // The undo step's entry is the document before the step, and all the gesture's end needs of it.
    if (gestureKey_ && !gestureStart_) {
        gestureStart_ = past_.back().header();
    }
    lastCommand_ = gestureKey_ ? *gestureKey_ : command;
    lastCommitTime_ = now;
    lastCommitCoalescible_ = true;
}

std::optional<DocumentSnapshot> EditorUndoHistory::takeStep(bool redo)
{
    std::deque<DocumentSnapshot>& from = redo ? future_ : past_;
    if (from.empty()) {
        return std::nullopt;
    }
    DocumentSnapshot target = std::move(from.back());
    from.pop_back();
    return target;
}

void EditorUndoHistory::keepStepped(bool redo, DocumentSnapshot left)
{
    (redo ? past_ : future_).push_back(std::move(left));
    lastCommitCoalescible_ = false;
}

void EditorUndoHistory::beginGesture(const QString& key)
{
    gestureKey_ = key;
    gestureStart_.reset();
    // The first commit of a gesture always starts a new undo step.
    lastCommitCoalescible_ = false;
}

std::optional<ScreenshotDocument> EditorUndoHistory::endGesture()
{
    gestureKey_.reset();
    return std::exchange(gestureStart_, std::nullopt);
}

} // namespace quillarbor
