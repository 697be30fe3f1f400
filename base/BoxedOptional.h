#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace quillarbor::base {

// What an optional-like wrapper of T takes as a value, as std::optional does: anything T can
// be made from (a text literal for a string) or compares with, other than the wrapper itself
// or an empty value.
template<typename U, typename T, typename Wrapper>
inline constexpr bool isWrapperOrEmpty = std::disjunction_v<std::is_same<std::remove_cvref_t<U>, Wrapper>,
    std::is_same<std::remove_cvref_t<U>, std::nullopt_t>,
    std::is_same<std::remove_cvref_t<U>, std::optional<T>>>;
template<typename U, typename T, typename Wrapper>
concept ValueSource = std::conjunction_v<std::negation<std::bool_constant<isWrapperOrEmpty<U, T, Wrapper>>>,
    std::negation<std::is_same<std::remove_cvref_t<U>, T>>, std::is_convertible<U&&, T>>;
template<typename T, typename U>
concept ComparesWith = requires(const T& t, const U& u)
{
    t == u;
};
template<typename U, typename T, typename Wrapper>
concept ComparableValue = !isWrapperOrEmpty<U, T, Wrapper> && ComparesWith<T, U>;

// An optional value kept on the heap: a pointer wide while empty. For large members that are
// rarely present in records held by the ten thousand (a history entry's screenshot, a
// representation's image metadata), where an inline std::optional would cost its full size
// in every record. Reads like std::optional and copies deeply, so it is a value like the
// record around it.
template<typename T> class BoxedOptional {
public:
    using value_type = T;

    BoxedOptional() = default;
    BoxedOptional(std::nullopt_t) { }
    BoxedOptional(const T& value) : value_(std::make_unique<T>(value)) { }
    BoxedOptional(T&& value) : value_(std::make_unique<T>(std::move(value))) { }
    BoxedOptional(const std::optional<T>& value)
    {
        if (value) {
            value_ = std::make_unique<T>(*value);
        }
    }
    BoxedOptional(std::optional<T>&& value)
    {
        if (value) {
            value_ = std::make_unique<T>(std::move(*value));
        }
    }
    // From anything the value can be made from, as std::optional takes it (a text literal
    // for a boxed string).
    template<ValueSource<T, BoxedOptional> U>
    BoxedOptional(U&& value) : value_(std::make_unique<T>(std::forward<U>(value)))
    { }
    BoxedOptional(const BoxedOptional& other)
        : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr)
    { }
    BoxedOptional(BoxedOptional&&) noexcept = default;

    BoxedOptional& operator=(const BoxedOptional& other)
    {
        if (this != &other) {
            assign(other.value_.get());
        }
        return *this;
    }
    BoxedOptional& operator=(BoxedOptional&&) noexcept = default;
    BoxedOptional& operator=(std::nullopt_t)
    {
        value_.reset();
        return *this;
    }
    BoxedOptional& operator=(const T& value)
    {
        assign(&value);
        return *this;
    }
    BoxedOptional& operator=(T&& value)
    {
        if (value_) {
            *value_ = std::move(value);
        } else {
            value_ = std::make_unique<T>(std::move(value));
        }
        return *this;
    }
    template<ValueSource<T, BoxedOptional> U> BoxedOptional& operator=(U&& value)
    {
        return *this = T(std::forward<U>(value));
    }
    BoxedOptional& operator=(const std::optional<T>& value)
    {
        assign(value ? &*value : nullptr);
        return *this;
    }
    BoxedOptional& operator=(std::optional<T>&& value)
    {
        if (value) {
            *this = std::move(*value);
        } else {
            value_.reset();
        }
        return *this;
    }

    bool has_value() const noexcept { return value_ != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }

    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T&& operator*() && { return std::move(*value_); }
    T* operator->() { return value_.get(); }
    const T* operator->() const { return value_.get(); }

    T& value() &
    {
        check();
        return *value_;
    }
    const T& value() const&
    {
        check();
        return *value_;
    }
    template<typename U> T value_or(U&& fallback) const&
    {
        return value_ ? *value_ : static_cast<T>(std::forward<U>(fallback));
    }

    template<typename... Arguments> T& emplace(Arguments&&... arguments)
    {
        value_ = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        return *value_;
    }
    void reset() noexcept { value_.reset(); }

    // A copy in the standard form, for callers that keep or pass one.
    std::optional<T> asOptional() const { return value_ ? std::optional<T>(*value_) : std::nullopt; }
    operator std::optional<T>() const { return asOptional(); }

    friend bool operator==(const BoxedOptional& a, const BoxedOptional& b)
    {
        if (a.has_value() != b.has_value()) {
            return false;
        }
        return !a.has_value() || *a.value_ == *b.value_;
    }
    friend bool operator==(const BoxedOptional& a, std::nullopt_t) { return !a.has_value(); }
    friend bool operator==(const BoxedOptional& a, const std::optional<T>& b)
    {
        return a.has_value() == b.has_value() && (!b || *a.value_ == *b);
    }
    // Against a value, as std::optional compares: anything the value compares with.
    template<ComparableValue<T, BoxedOptional> U> friend bool operator==(const BoxedOptional& a, const U& b)
    {
        return a.has_value() && *a.value_ == b;
    }

private:
    void assign(const T* value)
    {
        if (value == nullptr) {
            value_.reset();
        } else if (value_) {
            *value_ = *value;
        } else {
            value_ = std::make_unique<T>(*value);
        }
    }
    void check() const
    {
        if (!value_) {
            throw std::bad_optional_access();
        }
    }

    std::unique_ptr<T> value_;
};

} // namespace quillarbor::base
