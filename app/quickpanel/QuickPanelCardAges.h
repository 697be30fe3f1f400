#pragma once

#include "app/entry/ClipboardEntry.h"
#include "base/Scheduler.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace quillarbor {

// The ages drawn on the cards ("4 sec. ago") and when to look at them again: every second
// while a card in view is under a minute old, else every ten seconds. A look redraws only the
// cards whose age reads differently from the one drawn, so a resting strip repaints nothing.
class QuickPanelCardAges {
public:
    explicit QuickPanelCardAges(base::Scheduler& scheduler) : scheduler_(scheduler) { }
    ~QuickPanelCardAges();
    QuickPanelCardAges(const QuickPanelCardAges&) = delete;
    QuickPanelCardAges& operator=(const QuickPanelCardAges&) = delete;

    // The age of an entry made at `createdAt`, as it reads at `now`.
    static QString text(Date createdAt, Date now);
    // Whether a card of that age asks for a look every second.
    static bool isYoung(Date createdAt, Date now);

    // Plans the next `look`, replacing a planned one; `young`: a card in view is young.
    void plan(bool young, std::function<void()> look);
    // Nothing is looked at again, and nothing counts as drawn.
    void stop();

    void drawn(const Uuid& id, const QString& age) { drawn_[id] = age; }
    // Whether the card shows another age than `age`, or none yet.
    bool differs(const Uuid& id, const QString& age) const;

private:
    base::Scheduler& scheduler_;
    std::optional<base::Scheduler::Token> timer_;
    // The age last drawn on each card, by entry.
    std::map<Uuid, QString> drawn_;
};

} // namespace quillarbor
