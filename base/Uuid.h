#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor::base {

// A 128-bit identifier. Stored JSON and database columns carry the upper-case text;
// some agent-facing records ask for lower case. Parsing accepts either.
class Uuid {
public:
    Uuid() = default; // all zero
    explicit Uuid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) { }

    static Uuid random(); // version 4, variant 1
    static std::optional<Uuid> parse(std::string_view text);

    std::string upperString() const;
    std::string lowerString() const;
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
    bool isNil() const;

    auto operator<=>(const Uuid&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_ {};
};

} // namespace quillarbor::base

template<> struct std::hash<quillarbor::base::Uuid> {
    std::size_t operator()(const quillarbor::base::Uuid& uuid) const noexcept;
};
