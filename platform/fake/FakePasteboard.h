#pragma once

#include "platform/MemoryPasteboard.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillarbor::platform {

// An in-memory pasteboard for tests, with the failure modes of a real one. Other
// applications' copies are simulated with `copy`; the application's own go through `write`.
// Every change of content moves the change count by one, as a new selection owner would.
class FakePasteboard final : public MemoryPasteboard {
public:
    FakePasteboard() = default;

    std::vector<std::string> types() const override;
    std::optional<std::size_t> itemCount() const override;
    std::vector<std::string> itemTypes(std::size_t item) const override;
    std::optional<std::string> itemString(std::size_t item, std::string_view type) const override;
    std::optional<std::string> itemData(std::size_t item, std::string_view type) const override;
    bool canCarry(std::string_view type) const override;
    std::optional<std::int64_t> write(std::vector<PasteboardWriteItem> items) override;

    // Another application takes the pasteboard with these items.
    void copy(std::vector<PasteboardWriteItem> items)
    {
        replaceItems(std::move(items));
        notify();
    }
    // Moves the change count without changing the content (a new owner with the same data).
    void touch()
    {
        moveChangeCount();
        notify();
    }

    // Plays a backend that tells of other applications' copies as they happen (X11 with
    // XFixes); by default changes are only found by polling.
    void setNotifiesChanges(bool notifies) { notifiesChanges_ = notifies; }
    bool notifiesChanges() const override { return notifiesChanges_; }
    void setChangeObserver(std::function<void()> observer) override { observer_ = std::move(observer); }

    // Failure modes of a real pasteboard.
    // Writes are refused after the content was cleared; the previous content is put back.
    void setRefusesWrites(bool refuses) { refusesWrites_ = refuses; }
    void refuseType(std::string type) { refusedTypes_.insert(std::move(type)); }
    // No owner answers: the item list is absent.
    void setItemListUnavailable(bool unavailable) { itemListUnavailable_ = unavailable; }
    // Runs at every item read (string or data), so a test can change the pasteboard midway.
    void setOnRead(std::function<void()> onRead) { onRead_ = std::move(onRead); }
    // Plays a backend that transfers flavours of these types off the main thread, as X11 does
    // another client's; the bytes arrive when the pending read is waited for.
    void setReadsInBackground(std::set<std::string, std::less<>> types)
    {
        backgroundTypes_ = std::move(types);
    }
    PasteboardPendingData itemDataInBackground(std::size_t item, std::string_view type) const override;
    bool readsInBackground(std::size_t item, std::string_view type) const override;
    // How often a flavour of the type was read in the calling thread (string or data).
    int readsOf(std::string_view type) const;

private:
    void beforeRead() const;
    void notify()
    {
        if (notifiesChanges_ && observer_) {
            observer_();
        }
    }

    bool refusesWrites_ = false;
    bool itemListUnavailable_ = false;
    std::set<std::string, std::less<>> refusedTypes_;
    std::function<void()> onRead_;
    std::set<std::string, std::less<>> backgroundTypes_;
    mutable std::map<std::string, int, std::less<>> reads_;
    bool notifiesChanges_ = false;
    std::function<void()> observer_;
};

} // namespace quillarbor::platform
