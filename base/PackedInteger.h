#pragma once

#include <cstdint>
#include <limits>

namespace quillarbor::base {

// A signed integer of 48 bits in six bytes aligned to two, for a member of a record held by
// the ten thousand that fits in padding another member leaves, where a std::int64_t would
// widen the record by a word. Reads and is assigned as a std::int64_t; a value beyond
// ±2^47 (128 TiB as a byte count) is kept as the nearest one it can hold.
class PackedInt48 {
public:
    static constexpr std::int64_t largest = (std::int64_t { 1 } << 47) - 1;
    static constexpr std::int64_t smallest = -(std::int64_t { 1 } << 47);

    constexpr PackedInt48() noexcept = default;
    constexpr PackedInt48(std::int64_t value) noexcept { set(value); }

    constexpr operator std::int64_t() const noexcept
    {
        const std::uint64_t bits
            = std::uint64_t { low_ } | std::uint64_t { middle_ } << 16 | std::uint64_t { high_ } << 32;
        // Sign-extended from bit 47.
        return static_cast<std::int64_t>(bits << 16) >> 16;
    }
    constexpr PackedInt48& operator+=(std::int64_t delta) noexcept
    {
        set(std::int64_t(*this) + delta);
        return *this;
    }
    constexpr PackedInt48& operator-=(std::int64_t delta) noexcept
    {
        set(std::int64_t(*this) - delta);
        return *this;
    }

private:
    constexpr void set(std::int64_t value) noexcept
    {
        const auto bits = static_cast<std::uint64_t>(value < smallest ? smallest
                : value > largest                                     ? largest
                                                                      : value);
        low_ = static_cast<std::uint16_t>(bits);
        middle_ = static_cast<std::uint16_t>(bits >> 16);
        high_ = static_cast<std::uint16_t>(bits >> 32);
    }

    std::uint16_t low_ = 0;
    std::uint16_t middle_ = 0;
    std::uint16_t high_ = 0;
};

static_assert(sizeof(PackedInt48) == 6 && alignof(PackedInt48) == 2);

} // namespace quillarbor::base
