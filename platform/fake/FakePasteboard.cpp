#include "platform/fake/FakePasteboard.h"

#include "base/Text.h"

#include <algorithm>

namespace quillarbor::platform {

std::vector<std::string> FakePasteboard::types() const
{
    std::vector<std::string> types;
    if (itemListUnavailable_) {
        return types;
    }
    for (const PasteboardWriteItem& item : items_) {
        for (const PasteboardFlavour& flavour : item.flavours) {
            if (std::ranges::find(types, flavour.type) == types.end()) {
                types.push_back(flavour.type);
            }
        }
    }
    return types;
}

std::optional<std::size_t> FakePasteboard::itemCount() const
{
    if (itemListUnavailable_) {
        return std::nullopt;
    }
    return items_.size();
}

std::vector<std::string> FakePasteboard::itemTypes(std::size_t item) const
{
    std::vector<std::string> types;
    if (itemListUnavailable_ || item >= items_.size()) {
        return types;
    }
    for (const PasteboardFlavour& flavour : items_[item].flavours) {
        types.push_back(flavour.type);
    }
    return types;
}

const PasteboardFlavour* FakePasteboard::find(std::size_t item, std::string_view type) const
{
    if (itemListUnavailable_ || item >= items_.size()) {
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
std::optional<std::string> FakePasteboard::resolve(const PasteboardFlavour& flavour) const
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

std::optional<std::string> FakePasteboard::itemString(std::size_t item, std::string_view type) const
{
    if (onRead_) {
        onRead_();
    }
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

std::optional<std::string> FakePasteboard::itemData(std::size_t item, std::string_view type) const
{
    if (onRead_) {
        onRead_();
    }
    const PasteboardFlavour* flavour = find(item, type);
    return flavour ? resolve(*flavour) : std::nullopt;
}

bool FakePasteboard::canCarry(std::string_view type) const
{
    return !refusedTypes_.contains(type);
}

std::optional<std::int64_t> FakePasteboard::write(std::vector<PasteboardWriteItem> items)
{
    if (refusesWrites_) {
        // A backend that clears first and is then refused owes the user the old content.
        std::vector<PasteboardWriteItem> previous = std::move(items_);
        items_.clear();
        ++changeCount_;
        items_ = std::move(previous);
        ++changeCount_;
        return std::nullopt;
    }
    items_ = std::move(items);
    ++changeCount_;
    return changeCount_;
}

void FakePasteboard::copy(std::vector<PasteboardWriteItem> items)
{
    items_ = std::move(items);
    ++changeCount_;
}

} // namespace quillarbor::platform
