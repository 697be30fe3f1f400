#pragma once

#include "app/entry/ClipboardEntry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace quillarbor {

class QuickPanelView;

// What the strip last took in from its view: the listed ids (the view's own list, shared
// until the view lists other entries), the list's revision, the history's generation and the
// selection. Tells a change that shows from one that does not: most updates (every keystroke
// before its answer, every opening) keep the list, known by the revision alone, without
// comparing 50,000 identities.
class QuickPanelShownList {
public:
    explicit QuickPanelShownList(QuickPanelView& view);

    // Whether the view lists other entries than those taken in, by the revision alone.
    bool isBehind() const;
    // True when the history's entries changed in place since the last look (a favourite, a
    // use): the same cards may look different.
    bool takeGeneration();
    // Takes in the view's list: the ids shown until now when it lists other ids, else none.
    std::shared_ptr<const std::vector<Uuid>> takeList();
    // Takes in the view's selection; false when it is the one taken in already (a listing
    // that changed keeps the selection it can, and tells it again).
    bool takeSelection();

private:
    QuickPanelView& view_;
    std::shared_ptr<const std::vector<Uuid>> ids_;
    std::uint64_t revision_ = 0;
    std::uint64_t generation_ = 0;
    std::set<Uuid> selection_;
    std::optional<Uuid> primary_;
};

} // namespace quillarbor
