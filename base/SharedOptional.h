#pragma once

#include "base/BoxedOptional.h"

#include <concepts>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace quillarbor::base {

// An optional value that copies share instead of duplicating: a pointer-pair wide, and one
// value on the heap however many records hold it. For members that repeat across records
// held by the ten thousand (the application a history entry came from), where each record
// would otherwise carry its own copy. The value is never changed in place, only replaced, so
// a value shared between records or threads stays what each of them read. Reads like
// std::optional and compares by value.
template<typename T> class SharedOptional {
public:
    using value_type = T;

    SharedOptional() = default;
    SharedOptional(std::nullopt_t) { }
    SharedOptional(const T& value) : value_(std::make_shared<const T>(value)) { }
    SharedOptional(T&& value) : value_(std::make_shared<const T>(std::move(value))) { }
    SharedOptional(const std::optional<T>& value)
    {
        if (value) {
            value_ = std::make_shared<const T>(*value);
        }
    }
    SharedOptional(std::optional<T>&& value)
    {
        if (value) {
            value_ = std::make_shared<const T>(std::move(*value));
        }
    }

    SharedOptional& operator=(std::nullopt_t)
    {
        value_.reset();
        return *this;
    }
    SharedOptional& operator=(const T& value)
    {
        value_ = std::make_shared<const T>(value);
        return *this;
    }
    SharedOptional& operator=(T&& value)
    {
        value_ = std::make_shared<const T>(std::move(value));
        return *this;
    }
    SharedOptional& operator=(const std::optional<T>& value) { return *this = SharedOptional(value); }
    SharedOptional& operator=(std::optional<T>&& value) { return *this = SharedOptional(std::move(value)); }

    bool has_value() const noexcept { return value_ != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }

    const T& operator*() const { return *value_; }
    const T* operator->() const { return value_.get(); }

    const T& value() const
    {
        if (!value_) {
            throw std::bad_optional_access();
        }
        return *value_;
    }
    template<typename U> T value_or(U&& fallback) const
    {
        return value_ ? *value_ : static_cast<T>(std::forward<U>(fallback));
    }

    template<typename... Arguments> const T& emplace(Arguments&&... arguments)
    {
        value_ = std::make_shared<const T>(std::forward<Arguments>(arguments)...);
        return *value_;
    }
    void reset() noexcept { value_.reset(); }

    // A copy in the standard form, for callers that keep, change or pass one.
    std::optional<T> asOptional() const { return value_ ? std::optional<T>(*value_) : std::nullopt; }
    operator std::optional<T>() const { return asOptional(); }

    // Whether both hold the very same stored value (not merely equal ones).
    bool sharesValueWith(const SharedOptional& other) const { return value_ == other.value_; }

    friend bool operator==(const SharedOptional& a, const SharedOptional& b)
    {
        if (a.value_ == b.value_) {
            return true;
        }
        return a.has_value() == b.has_value() && *a.value_ == *b.value_;
    }
    friend bool operator==(const SharedOptional& a, std::nullopt_t) { return !a.has_value(); }
    friend bool operator==(const SharedOptional& a, const std::optional<T>& b)
    {
        return a.has_value() == b.has_value() && (!b || *a.value_ == *b);
    }
    // Against a value, as std::optional compares: anything the value compares with.
    template<ComparableValue<T, SharedOptional> U> friend bool operator==(const SharedOptional& a, const U& b)
    {
        return a.has_value() && *a.value_ == b;
    }

private:
    std::shared_ptr<const T> value_;
};

} // namespace quillarbor::base
