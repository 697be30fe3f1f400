#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>
#include <stdexcept>

namespace quillarbor::base {

// An optional point in time one word wide, where std::optional takes two: the earliest
// instant the clock can hold stands for "none". Records held by the ten thousand carry two
// (a history entry's trash and last-use times). Setting that very instant keeps the one a
// tick later, so a set time always reads back as set. Reads like std::optional.
class OptionalDate {
public:
    using Date = std::chrono::system_clock::time_point;
    using value_type = Date;

    constexpr OptionalDate() noexcept = default;
    constexpr OptionalDate(std::nullopt_t) noexcept { }
    constexpr OptionalDate(Date date) noexcept : date_(date == none ? none + Date::duration(1) : date) { }
    constexpr OptionalDate(const std::optional<Date>& date) noexcept
    {
        if (date) {
            *this = OptionalDate(*date);
        }
    }

    constexpr bool has_value() const noexcept { return date_ != none; }
    constexpr explicit operator bool() const noexcept { return has_value(); }
    // As with std::optional, only read when there is a value.
    constexpr const Date& operator*() const noexcept { return date_; }
    constexpr const Date* operator->() const noexcept { return &date_; }
    constexpr Date value() const
    {
        if (!has_value()) {
            throw std::bad_optional_access();
        }
        return date_;
    }
    constexpr Date value_or(Date fallback) const noexcept { return has_value() ? date_ : fallback; }
    constexpr void reset() noexcept { date_ = none; }
    constexpr Date& emplace(Date date) noexcept
    {
        *this = OptionalDate(date);
        return date_;
    }

    constexpr std::optional<Date> asOptional() const noexcept
    {
        return has_value() ? std::optional<Date>(date_) : std::nullopt;
    }
    constexpr operator std::optional<Date>() const noexcept { return asOptional(); }

    friend constexpr bool operator==(const OptionalDate&, const OptionalDate&) noexcept = default;
    friend constexpr bool operator==(OptionalDate left, std::nullopt_t) noexcept { return !left.has_value(); }
    friend constexpr bool operator==(OptionalDate left, Date right) noexcept
    {
        return left.has_value() && left.date_ == right;
    }
    friend constexpr bool operator==(OptionalDate left, const std::optional<Date>& right) noexcept
    {
        return left.asOptional() == right;
    }
    // Prints the time, for test failures.
    friend void PrintTo(const OptionalDate& date, std::ostream* stream);

private:
    static constexpr Date none = Date::min();

    Date date_ = none;
};

} // namespace quillarbor::base
