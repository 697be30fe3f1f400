#pragma once

#include "platform/Pasteboard.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor::platform {

// A pasteboard that lives only in this process and keeps exactly what is written to it: the
// stand-in for a named private pasteboard, on which content can be tried out without
// touching the system clipboard. A lazy flavour asks its provider once, at the first read,
// and keeps the answer. Every write moves the change count by one. Main thread, like every
// pasteboard.
class MemoryPasteboard : public Pasteboard {
public:
    MemoryPasteboard() = default;

    std::int64_t changeCount() const override { return changeCount_; }
    std::vector<std::string> types() const override;
    std::optional<std::size_t> itemCount() const override;
    std::vector<std::string> itemTypes(std::size_t item) const override;
    std::optional<std::string> itemString(std::size_t item, std::string_view type) const override;
    std::optional<std::string> itemData(std::size_t item, std::string_view type) const override;
    // Any named type; an empty name names nothing.
    bool canCarry(std::string_view type) const override;
    std::optional<std::int64_t> write(std::vector<PasteboardWriteItem> items) override;

    // The items as they stand, lazy flavours unresolved.
    const std::vector<PasteboardWriteItem>& items() const { return items_; }
    // How many times a lazy flavour's provider ran.
    int providerCalls() const { return providerCalls_; }

protected:
    // Replaces the content and moves the change count, as a new owner of the content would.
    void replaceItems(std::vector<PasteboardWriteItem> items);
    // Moves the change count without changing the content.
    void moveChangeCount() { ++changeCount_; }

private:
    const PasteboardFlavour* find(std::size_t item, std::string_view type) const;
    std::optional<std::string> resolve(const PasteboardFlavour& flavour) const;

    std::int64_t changeCount_ = 0;
    mutable std::vector<PasteboardWriteItem> items_;
    mutable int providerCalls_ = 0;
};

} // namespace quillarbor::platform
