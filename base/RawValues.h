#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace quillarbor::base {

// A persisted enumeration's cases beside their stored texts. Reading is exact and
// case-sensitive; an unknown text is no value, never a fallback case.
template<typename E, std::size_t N> using RawValueTable = std::array<std::pair<E, std::string_view>, N>;

template<typename E, std::size_t N>
constexpr std::string_view rawValueIn(const RawValueTable<E, N>& table, E value)
{
    for (const auto& [candidate, text] : table) {
        if (candidate == value) {
            return text;
        }
    }
    return {};
}

template<typename E, std::size_t N>
constexpr std::optional<E> valueForRaw(const RawValueTable<E, N>& table, std::string_view raw)
{
    for (const auto& [candidate, text] : table) {
        if (text == raw) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace quillarbor::base
