#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace quillarbor {

// Who is told of the history's changes, and the changes kept back while telling them would
// let them read the history in the middle of a change.
class HistoryObservers {
public:
    enum class Change { entries, storageError };
    using Observer = std::function<void(Change)>;
    using Token = std::uint64_t;

    Token observe(Observer observer);
    void remove(Token token);
    // Tells every observer, or keeps the change (once) while held.
    void notify(Change change);
    // While held, changes are kept for release() instead of told.
    void hold(bool held) { holding_ = held; }
    std::vector<Change> release() { return std::exchange(held_, {}); }

private:
    std::vector<std::pair<Token, Observer>> observers_;
    Token nextToken_ = 1;
    bool holding_ = false;
    std::vector<Change> held_;
};

} // namespace quillarbor
