#include "platform/Pasteboard.h"

#include <algorithm>

namespace quillarbor::platform {

namespace {

template<typename Read>
std::optional<std::string> firstListing(const Pasteboard& pasteboard, std::string_view type, Read read)
{
    std::size_t count = pasteboard.itemCount().value_or(0);
    for (std::size_t item = 0; item < count; ++item) {
        std::vector<std::string> types = pasteboard.itemTypes(item);
        if (std::ranges::find(types, type) != types.end()) {
            return read(item);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> Pasteboard::string(std::string_view type) const
{
    return firstListing(*this, type, [&](std::size_t item) { return itemString(item, type); });
}

std::optional<std::string> Pasteboard::data(std::string_view type) const
{
    return firstListing(*this, type, [&](std::size_t item) { return itemData(item, type); });
}

} // namespace quillarbor::platform
