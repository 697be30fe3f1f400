#include "platform/fake/FakePasteboard.h"

#include <algorithm>

namespace quillarbor::platform {

std::vector<std::string> FakePasteboard::types() const
{
    if (itemListUnavailable_) {
        return {};
    }
    return MemoryPasteboard::types();
}

std::optional<std::size_t> FakePasteboard::itemCount() const
{
    if (itemListUnavailable_) {
        return std::nullopt;
    }
    return MemoryPasteboard::itemCount();
}

std::vector<std::string> FakePasteboard::itemTypes(std::size_t item) const
{
    if (itemListUnavailable_) {
        return {};
    }
    return MemoryPasteboard::itemTypes(item);
}

void FakePasteboard::beforeRead() const
{
    if (onRead_) {
        onRead_();
    }
}

std::optional<std::string> FakePasteboard::itemString(std::size_t item, std::string_view type) const
{
    beforeRead();
    ++reads_[std::string(type)];
    if (itemListUnavailable_) {
        return std::nullopt;
    }
    return MemoryPasteboard::itemString(item, type);
}

std::optional<std::string> FakePasteboard::itemData(std::size_t item, std::string_view type) const
{
    beforeRead();
    ++reads_[std::string(type)];
    if (itemListUnavailable_) {
        return std::nullopt;
    }
    return MemoryPasteboard::itemData(item, type);
}

PasteboardPendingData FakePasteboard::itemDataInBackground(std::size_t item, std::string_view type) const
{
    if (!readsInBackground(item, type)) {
        return Pasteboard::itemDataInBackground(item, type);
    }
    // The content of this moment, as a transfer asked for now would bring it.
    std::optional<std::string> bytes
        = itemListUnavailable_ ? std::nullopt : MemoryPasteboard::itemData(item, type);
    return { std::nullopt, [bytes = std::move(bytes)] { return bytes; } };
}

bool FakePasteboard::readsInBackground(std::size_t item, std::string_view type) const
{
    if (!backgroundTypes_.contains(type)) {
        return false;
    }
    std::vector<std::string> types = MemoryPasteboard::itemTypes(item);
    return std::ranges::find(types, type) != types.end();
}

int FakePasteboard::readsOf(std::string_view type) const
{
    auto found = reads_.find(type);
    return found == reads_.end() ? 0 : found->second;
}

bool FakePasteboard::canCarry(std::string_view type) const
{
    return !refusedTypes_.contains(type);
}

std::optional<std::int64_t> FakePasteboard::write(std::vector<PasteboardWriteItem> items)
{
    if (refusesWrites_) {
        // A backend that clears first and is then refused owes the user the old content: the
        // count moves for the clearing and again for the content put back.
        moveChangeCount();
        moveChangeCount();
        return std::nullopt;
    }
    return MemoryPasteboard::write(std::move(items));
}

} // namespace quillarbor::platform
