#pragma once

#include "app/screenshot/document/ShotTool.h"

#include <cstdint>
#include <map>

namespace quillarbor {

// How a toolbar tool button is highlighted.
enum class ShotToolFeedback {
    inactive,
    active, // it is the current tool
    selection, // the pointer is active and every selected annotation uses this tool
};

// The inspector's style sections, as a bit set.
enum class ShotStyleControl : std::uint8_t {
    color = 1,
    stroke = 2,
    size = 4, // font size of text and counters
    fill = 8,
    opacity = 16,
    strength = 32, // effect strength of blur and pixelate, kept as their line width
};

class ShotStyleControls {
public:
    constexpr ShotStyleControls() = default;
    constexpr explicit ShotStyleControls(std::uint8_t bits) : bits_(bits) { }
    constexpr ShotStyleControls(std::initializer_list<ShotStyleControl> members)
    {
        for (ShotStyleControl member : members) {
            bits_ |= static_cast<std::uint8_t>(member);
        }
    }

    constexpr bool contains(ShotStyleControl member) const
    {
        return (bits_ & static_cast<std::uint8_t>(member)) != 0;
    }
    constexpr bool isEmpty() const { return bits_ == 0; }
    constexpr std::uint8_t rawValue() const { return bits_; }
    constexpr ShotStyleControls intersection(ShotStyleControls other) const
    {
        return ShotStyleControls(static_cast<std::uint8_t>(bits_ & other.bits_));
    }
    constexpr bool operator==(const ShotStyleControls&) const = default;

private:
    std::uint8_t bits_ = 0;
};

// The style sections the inspector offers for annotations of a tool.
ShotStyleControls styleControls(ShotTool tool);

// Tools whose annotations can be filled (for text the fill is its background).
bool isFillable(ShotTool tool);
bool isRedactionTool(ShotTool tool);

// The fill choice remembered per tool.
using ShotFillDefaults = std::map<ShotTool, bool>;

} // namespace quillarbor
