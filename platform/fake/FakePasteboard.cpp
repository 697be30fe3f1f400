#include "platform/fake/FakePasteboard.h"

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
    if (itemListUnavailable_) {
        return std::nullopt;
    }
    return MemoryPasteboard::itemString(item, type);
}

std::optional<std::string> FakePasteboard::itemData(std::size_t item, std::string_view type) const
{
    beforeRead();
    if (itemListUnavailable_) {
        return std::nullopt;
    }
    return MemoryPasteboard::itemData(item, type);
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
