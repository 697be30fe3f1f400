#include "platform/MemoryPasteboard.h"

#include "base/Text.h"

#include <algorithm>

namespace quillarbor::platform {

std::vector<std::string> MemoryPasteboard::types() const
{
    std::vector<std::string> types;
    for (const PasteboardWriteItem& item : items_) {
        for (const PasteboardFlavour& flavour : item.flavours) {
            if (std::ranges::find(types, flavour.type) == types.end()) {
                types.push_back(flavour.type);
            }
        }
    }
    return types;
}

std::optional<std::size_t> MemoryPasteboard::itemCount() const
{
    return items_.size();
}

std::vector<std::string> MemoryPasteboard::itemTypes(std::size_t item) const
{
    std::vector<std::string> types;
    if (item >= items_.size()) {
        return types;
    }
    for (const PasteboardFlavour& flavour : items_[item].flavours) {
        types.push_back(flavour.type);
    }
    return types;
}

const PasteboardFlavour* MemoryPasteboard::find(std::size_t item, std::string_view type) const
{
    if (item >= items_.size()) {
        return nullptr;
    }
    for (const PasteboardFlavour& flavour : items_[item].flavours) {
        if (flavour.type == type) {
            return &flavour;
        }
    }
    return nullptr;
}

// A lazy flavour asks its provider once and keeps the answer, as a pasteboard server does.
std::optional<std::string> MemoryPasteboard::resolve(const PasteboardFlavour& flavour) const
{
    if (!flavour.provide) {
        return flavour.value;
    }
    auto& mutableFlavour = const_cast<PasteboardFlavour&>(flavour);
    auto provide = std::move(mutableFlavour.provide);
    mutableFlavour.provide = nullptr;
    ++providerCalls_;
    std::optional<std::string> value = provide();
    if (!value) {
        // Unreadable from now on: a provider that failed is not asked again.
        mutableFlavour.provide = [] { return std::optional<std::string>(); };
        return std::nullopt;
    }
    mutableFlavour.value = *value;
    return value;
}

std::optional<std::string> MemoryPasteboard::itemString(std::size_t item, std::string_view type) const
{
    const PasteboardFlavour* flavour = find(item, type);
    if (!flavour) {
        return std::nullopt;
    }
    std::optional<std::string> value = resolve(*flavour);
    if (!value || !base::isValidUtf8(*value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> MemoryPasteboard::itemData(std::size_t item, std::string_view type) const
{
    const PasteboardFlavour* flavour = find(item, type);
    return flavour ? resolve(*flavour) : std::nullopt;
}

bool MemoryPasteboard::canCarry(std::string_view type) const
{
    return !type.empty();
}

std::optional<std::int64_t> MemoryPasteboard::write(std::vector<PasteboardWriteItem> items)
{
    replaceItems(std::move(items));
    return changeCount_;
}

void MemoryPasteboard::replaceItems(std::vector<PasteboardWriteItem> items)
{
    items_ = std::move(items);
    ++changeCount_;
}

} // namespace quillarbor::platform
