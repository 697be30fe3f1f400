#pragma once

#include "base/Uuid.h"

#include <optional>
#include <set>

namespace quillarbor {

// Whether the preview beside the Quick Panel may appear for a newly selected card. After the
// selection became empty the state suppresses: the entry that becomes selected next without
// the user choosing it gets no preview, and the first move to another entry ends that.
struct QuickPanelPreviewSessionState {
    std::optional<base::Uuid> initialSelectionID;
    bool suppressesInitialSelection = false;

    // The suppressing state the panel sets whenever it opens or its selection empties.
    static QuickPanelPreviewSessionState suppressing() { return { std::nullopt, true }; }

    bool allowsPreview(const base::Uuid& selectedID);

    bool operator==(const QuickPanelPreviewSessionState&) const = default;
};

// The anchor of a Shift-extended selection in the card strip.
struct QuickPanelRangeSelection {
    std::optional<int> anchor;

    // The indices to select for a move to `target`: that card alone, or with `extending`
    // every card between the anchor (`current` when none is kept yet) and the target.
    std::set<int> indices(int target, bool extending, int current);
};

} // namespace quillarbor
