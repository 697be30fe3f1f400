#pragma once

#include <optional>

namespace quillarbor {

// Whether the stack is wanted folded: folded by hand, or over an open editor unless the person
// folded or unfolded it by hand while that editor is open. A value; main thread.
class ScreenshotShelfFolding {
public:
    bool collapsed() const { return collapsed_; }
    bool editing() const { return editing_; }
    // The stack should show folded.
    bool folded() const { return byHand_.value_or(collapsed_ || editing_); }

    // A person folded or unfolded the stack (a new capture counts as their own unfold): over an
    // open editor this holds until the editor closes.
    void setCollapsed(bool collapsed)
    {
        collapsed_ = collapsed;
        if (editing_) {
            byHand_ = collapsed;
        }
    }
    // The exit of every tile folds the stack, and bringing them back unfolds it, on nobody's
    // say: over an editor the editor's fold still holds.
    void setCollapsedByExpiry(bool collapsed) { collapsed_ = collapsed; }
    // An editor opened or closed: what was asked by hand over the last one no longer counts.
    void setEditing(bool editing)
    {
        editing_ = editing;
        byHand_.reset();
    }

private:
    bool collapsed_ = false;
    bool editing_ = false;
    std::optional<bool> byHand_;
};

} // namespace quillarbor
