#pragma once

#include "platform/Pasteboard.h"

#include <string_view>
#include <vector>

namespace quillarbor::testing {

// Spelled out rather than taken from the code, so a renamed marker type fails the tests.
inline constexpr std::string_view operationIDType = "com.quillarbor.operation-id";

// One pasteboard item per list of flavours.
inline std::vector<platform::PasteboardWriteItem> items(
    std::vector<std::vector<platform::PasteboardFlavour>> flavours)
{
    std::vector<platform::PasteboardWriteItem> result;
    for (auto& list : flavours) {
        result.push_back({ std::move(list) });
    }
    return result;
}

} // namespace quillarbor::testing
