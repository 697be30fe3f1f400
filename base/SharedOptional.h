#pragma once

#include "base/BoxedOptional.h"

#include <atomic>
#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace quillarbor::base {

// An optional value that copies share instead of duplicating: one pointer wide (the count of
// holders sits beside the value), and one value on the heap however many records hold it.
// For members that repeat across records held by the ten thousand (the application a history
// entry came from), where each record would otherwise carry its own copy. The value is never
// changed in place, only replaced, so a value shared between records or threads stays what
// each of them read. Reads like std::optional and compares by value.
template<typename T> class SharedOptional {
public:
    using value_type = T;

    SharedOptional() = default;
    SharedOptional(std::nullopt_t) { }
    SharedOptional(const T& value) : node_(new Node(value)) { }
    SharedOptional(T&& value) : node_(new Node(std::move(value))) { }
    SharedOptional(const std::optional<T>& value)
    {
        if (value) {
            node_ = new Node(*value);
        }
    }
    SharedOptional(std::optional<T>&& value)
    {
        if (value) {
            node_ = new Node(std::move(*value));
        }
    }

    SharedOptional(const SharedOptional& other) noexcept : node_(other.node_)
    {
        if (node_ != nullptr) {
            node_->holders.fetch_add(1, std::memory_order_relaxed);
        }
    }
    SharedOptional(SharedOptional&& other) noexcept : node_(std::exchange(other.node_, nullptr)) { }
    SharedOptional& operator=(const SharedOptional& other) noexcept
    {
        SharedOptional copy(other);
        std::swap(node_, copy.node_);
        return *this;
    }
    SharedOptional& operator=(SharedOptional&& other) noexcept
    {
        SharedOptional taken(std::move(other));
        std::swap(node_, taken.node_);
        return *this;
    }
    ~SharedOptional() { release(node_); }

    SharedOptional& operator=(std::nullopt_t)
    {
        reset();
        return *this;
    }
    SharedOptional& operator=(const T& value) { return *this = SharedOptional(value); }
    SharedOptional& operator=(T&& value) { return *this = SharedOptional(std::move(value)); }
    SharedOptional& operator=(const std::optional<T>& value) { return *this = SharedOptional(value); }
    SharedOptional& operator=(std::optional<T>&& value) { return *this = SharedOptional(std::move(value)); }

    bool has_value() const noexcept { return node_ != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }

    const T& operator*() const { return node_->value; }
    const T* operator->() const { return node_ ? &node_->value : nullptr; }

    const T& value() const
    {
        if (!node_) {
            throw std::bad_optional_access();
        }
        return node_->value;
    }
    template<typename U> T value_or(U&& fallback) const
    {
        return node_ ? node_->value : static_cast<T>(std::forward<U>(fallback));
    }

    template<typename... Arguments> const T& emplace(Arguments&&... arguments)
    {
        *this = SharedOptional(new Node(std::in_place, std::forward<Arguments>(arguments)...));
        return node_->value;
    }
    void reset() noexcept { release(std::exchange(node_, nullptr)); }

    // A copy in the standard form, for callers that keep, change or pass one.
    std::optional<T> asOptional() const { return node_ ? std::optional<T>(node_->value) : std::nullopt; }
    operator std::optional<T>() const { return asOptional(); }

    // Whether both hold the very same stored value (not merely equal ones).
    bool sharesValueWith(const SharedOptional& other) const { return node_ == other.node_; }

    friend bool operator==(const SharedOptional& a, const SharedOptional& b)
    {
        if (a.node_ == b.node_) {
            return true;
        }
        return a.has_value() == b.has_value() && a.node_->value == b.node_->value;
    }
    friend bool operator==(const SharedOptional& a, std::nullopt_t) { return !a.has_value(); }
    friend bool operator==(const SharedOptional& a, const std::optional<T>& b)
    {
        return a.has_value() == b.has_value() && (!b || a.node_->value == *b);
    }
    // Against a value, as std::optional compares: anything the value compares with.
    template<ComparableValue<T, SharedOptional> U> friend bool operator==(const SharedOptional& a, const U& b)
    {
        return a.has_value() && a.node_->value == b;
    }

private:
    struct Node {
        template<typename... Arguments>
        explicit Node(std::in_place_t, Arguments&&... arguments)
            : value(std::forward<Arguments>(arguments)...)
        { }
        explicit Node(const T& from) : value(from) { }
        explicit Node(T&& from) : value(std::move(from)) { }

        // Holders on any thread: a copy only adds itself, the last to leave frees the value.
        std::atomic<std::size_t> holders { 1 };
        const T value;
    };

    explicit SharedOptional(Node* node) noexcept : node_(node) { }
    static void release(Node* node) noexcept
    {
        if (node != nullptr && node->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete node;
        }
    }

    Node* node_ = nullptr;
};

} // namespace quillarbor::base
