#include "app/model/OriginImageCandidateList.h"

#include "app/entry/LibraryFilter.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace quillarbor {

OriginImageCandidateList::Walk OriginImageCandidateList::begin()
{
    Walk walk;
    walk.previous = std::move(candidates_);
    walk.previousIDs = std::exchange(ids_, {});
    walk.previousIsOurs = walk.previous && walk.previous.use_count() == 1;
    walk.candidates = std::make_shared<std::vector<OriginImageCandidate>>();
    walk.candidates->reserve(walk.previousIDs.size() + lookAhead);
    ids_.reserve(walk.previousIDs.size() + lookAhead);
    return walk;
}

void OriginImageCandidateList::add(Walk& walk, const ClipboardEntry& entry)
{
    if (entry.isInTrash() || !hasImageKind(entry)) {
        return;
    }
    std::optional<std::size_t> kept;
    for (std::size_t k = walk.next; k < std::min(walk.next + lookAhead, walk.previousIDs.size()); ++k) {
        if (walk.previousIDs[k] == entry.id) {
            // The same identity and the same recorded pasteboard state: the same items.
            if ((*walk.previous)[k].fingerprint == entry.fingerprint
                && (*walk.previous)[k].itemAssetHashes.size() == entry.items.size()) {
                kept = k;
            }
            walk.next = k + 1;
            break;
        }
    }
    if (kept) {
        walk.candidates->push_back(
            walk.previousIsOurs ? std::move((*walk.previous)[*kept]) : (*walk.previous)[*kept]);
    } else if (std::optional<OriginImageCandidate> made = TargetAwareOriginTagger::imageCandidate(entry)) {
        walk.candidates->push_back(std::move(*made));
    } else {
        return;
    }
    ids_.push_back(entry.id);
}

} // namespace quillarbor
