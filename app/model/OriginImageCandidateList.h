#pragma once

#include "app/originlink/TargetAwareOriginTagger.h"

#include <cstdint>
#include <memory>
#include <ranges>
#include <vector>

namespace quillarbor {

// The tagger's image candidates: made at the first activation after a change of the history
// and handed out until the next. Each is taken over from the previous list while its entry
// keeps its identity and fingerprint, so a change costs a walk over the entries and the
// reading of the images it brought, not of every image.
class OriginImageCandidateList {
public:
    // imageCandidate() of each of `entries` (newest first) that has one, at history
    // generation `generation`; the same list as the last call while the generation is the
    // same.
    template<std::ranges::input_range Entries>
    TargetAwareOriginTagger::Candidates current(const Entries& entries, std::uint64_t generation)
    {
        if (candidates_ && generation_ == generation) {
            return candidates_;
        }
        Walk walk = begin();
        for (const ClipboardEntry& entry : entries) {
            add(walk, entry);
        }
        candidates_ = std::move(walk.candidates);
        generation_ = generation;
        return candidates_;
    }

private:
    // The previous list is in history order too, less what was added, moved or removed since:
    // each entry is looked for a few places on from the last one found, and made afresh when
    // it is not there.
    static constexpr std::size_t lookAhead = 8;
    struct Walk {
        std::shared_ptr<std::vector<OriginImageCandidate>> previous;
        std::vector<Uuid> previousIDs;
        bool previousIsOurs = false;
        std::shared_ptr<std::vector<OriginImageCandidate>> candidates;
        std::size_t next = 0;
    };
    Walk begin();
    void add(Walk& walk, const ClipboardEntry& entry);

    // Held alone here once the activations that took it are over: the next list may then take
    // its candidates over instead of copying them.
    std::shared_ptr<std::vector<OriginImageCandidate>> candidates_;
    // The entry of each candidate, in the same order.
    std::vector<Uuid> ids_;
    std::uint64_t generation_ = 0;
};

} // namespace quillarbor
