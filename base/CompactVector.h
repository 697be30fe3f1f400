#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quillarbor::base {

// A vector as records held by the ten thousand keep one: two words wide (the elements, and
// their count and room in 32 bits each) where std::vector takes three. A history item's
// representations are one in nearly every item, and the word saved brings every item down a
// size class of the heap. Reads and changes like std::vector in the ways callers use one;
// iterators are pointers, and, as with std::vector, any growth invalidates them. Holds at
// most 2^32 - 1 elements.
template<typename T> class CompactVector {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    CompactVector() noexcept = default;
    CompactVector(std::initializer_list<T> values) : CompactVector(values.begin(), values.end()) { }
    template<std::input_iterator Iterator> CompactVector(Iterator first, Iterator last)
    {
        if constexpr (std::forward_iterator<Iterator>) {
            reserve(static_cast<size_type>(std::distance(first, last)));
        }
        for (; first != last; ++first) {
            emplace_back(*first);
        }
    }
    // Taken over element by element, at the exact size: a decoded list becomes a record's.
    CompactVector(std::vector<T>&& values)
        : CompactVector(std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()))
    { }
    CompactVector(const std::vector<T>& values) : CompactVector(values.begin(), values.end()) { }
    CompactVector(const CompactVector& other) : CompactVector(other.begin(), other.end()) { }
    CompactVector(CompactVector&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0))
    { }
    CompactVector& operator=(const CompactVector& other)
    {
        if (this != &other) {
            CompactVector copy(other);
            swap(copy);
        }
        return *this;
    }
    CompactVector& operator=(CompactVector&& other) noexcept
    {
        if (this != &other) {
            CompactVector taken(std::move(other));
            swap(taken);
        }
        return *this;
    }
    CompactVector& operator=(std::initializer_list<T> values) { return *this = CompactVector(values); }
    ~CompactVector()
    {
        clear();
        deallocate();
    }

    void swap(CompactVector& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }
    friend void swap(CompactVector& left, CompactVector& right) noexcept { left.swap(right); }

    iterator begin() noexcept { return data_; }
    iterator end() noexcept { return data_ + size_; }
    const_iterator begin() const noexcept { return data_; }
    const_iterator end() const noexcept { return data_ + size_; }
    const_iterator cbegin() const noexcept { return data_; }
    const_iterator cend() const noexcept { return data_ + size_; }
    auto rbegin() noexcept { return std::reverse_iterator(end()); }
    auto rend() noexcept { return std::reverse_iterator(begin()); }
    auto rbegin() const noexcept { return std::reverse_iterator(end()); }
    auto rend() const noexcept { return std::reverse_iterator(begin()); }

    size_type size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    size_type capacity() const noexcept { return capacity_; }
    static constexpr size_type max_size() noexcept { return std::numeric_limits<std::uint32_t>::max(); }
    T* data() noexcept { return data_; }
    const T* data() const noexcept { return data_; }

    T& operator[](size_type index) noexcept { return data_[index]; }
    const T& operator[](size_type index) const noexcept { return data_[index]; }
    T& at(size_type index)
    {
        check(index);
        return data_[index];
    }
    const T& at(size_type index) const
    {
        check(index);
        return data_[index];
    }
    T& front() noexcept { return data_[0]; }
    const T& front() const noexcept { return data_[0]; }
    T& back() noexcept { return data_[size_ - 1]; }
    const T& back() const noexcept { return data_[size_ - 1]; }

    void reserve(size_type count)
    {
        if (count > capacity_) {
            reallocate(count);
        }
    }
    void shrink_to_fit()
    {
        if (size_ == 0) {
            deallocate();
        } else if (size_ < capacity_) {
            reallocate(size_);
        }
    }

    template<typename... Arguments> T& emplace_back(Arguments&&... arguments)
    {
        if (size_ < capacity_) {
            std::construct_at(data_ + size_, std::forward<Arguments>(arguments)...);
            return data_[size_++];
        }
        // Made in the new room before the old elements move, as an argument may be one of them.
        const size_type grown = grownCapacity();
        T* room = allocate(grown);
        try {
            std::construct_at(room + size_, std::forward<Arguments>(arguments)...);
        } catch (...) {
            std::allocator<T>().deallocate(room, grown);
            throw;
        }
        try {
            moveInto(room, grown);
        } catch (...) {
            std::destroy_at(room + size_);
            std::allocator<T>().deallocate(room, grown);
            throw;
        }
        return data_[size_++];
    }
    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    void pop_back() noexcept { std::destroy_at(data_ + --size_); }

    template<typename... Arguments> iterator emplace(const_iterator position, Arguments&&... arguments)
    {
        const auto offset = position - begin();
        emplace_back(std::forward<Arguments>(arguments)...);
        std::rotate(begin() + offset, end() - 1, end());
        return begin() + offset;
    }
    iterator insert(const_iterator position, const T& value) { return emplace(position, value); }
    iterator insert(const_iterator position, T&& value) { return emplace(position, std::move(value)); }
    // As with std::vector, the range must not be this vector's own elements.
    template<std::input_iterator Iterator>
    iterator insert(const_iterator position, Iterator first, Iterator last)
    {
        const auto offset = position - begin();
        const size_type before = size_;
        if constexpr (std::forward_iterator<Iterator>) {
            const size_type needed = size_ + static_cast<size_type>(std::distance(first, last));
            if (needed > capacity_) {
                reserve(std::max<size_type>(needed, size_type { capacity_ } * 2));
            }
        }
        for (; first != last; ++first) {
            emplace_back(*first);
        }
        std::rotate(begin() + offset, begin() + before, end());
        return begin() + offset;
    }

    iterator erase(const_iterator position) { return erase(position, position + 1); }
    iterator erase(const_iterator first, const_iterator last)
    {
        iterator from = begin() + (first - cbegin());
        iterator to = begin() + (last - cbegin());
        if (from != to) {
            iterator kept = std::move(to, end(), from);
            std::destroy(kept, end());
            size_ -= static_cast<std::uint32_t>(to - from);
        }
        return from;
    }
    void clear() noexcept
    {
        std::destroy(begin(), end());
        size_ = 0;
    }
    void resize(size_type count)
    {
        if (count < size_) {
            erase(begin() + count, end());
            return;
        }
        reserve(count);
        while (size_ < count) {
            emplace_back();
        }
    }

    friend bool operator==(const CompactVector& left, const CompactVector& right)
    {
        return std::equal(left.begin(), left.end(), right.begin(), right.end());
    }
    friend bool operator==(const CompactVector& left, const std::vector<T>& right)
    {
        return std::equal(left.begin(), left.end(), right.begin(), right.end());
    }

private:
    static T* allocate(size_type count)
    {
        if (count > max_size()) {
            throw std::length_error("A compact vector holds at most 2^32 - 1 elements.");
        }
        return std::allocator<T>().allocate(count);
    }
    void deallocate() noexcept
    {
        if (data_ != nullptr) {
            std::allocator<T>().deallocate(data_, capacity_);
            data_ = nullptr;
            capacity_ = 0;
        }
    }
    size_type grownCapacity() const
    {
        if (size_ == max_size()) {
            throw std::length_error("A compact vector holds at most 2^32 - 1 elements.");
        }
        return std::min<size_type>(max_size(), std::max<size_type>(1, size_type { capacity_ } * 2));
    }
    // The elements moved (or copied, where a move might throw) into `room` of `count`, which
    // becomes this vector's storage. When a copy throws, nothing has changed and `room` is
    // still the caller's.
    void moveInto(T* room, size_type count)
    {
        if constexpr (std::is_nothrow_move_constructible_v<T> || !std::is_copy_constructible_v<T>) {
            std::uninitialized_move(begin(), end(), room);
        } else {
            std::uninitialized_copy(begin(), end(), room);
        }
        std::destroy(begin(), end());
        deallocate();
        data_ = room;
        capacity_ = static_cast<std::uint32_t>(count);
    }
    void reallocate(size_type count)
    {
        T* room = allocate(count);
        try {
            moveInto(room, count);
        } catch (...) {
            std::allocator<T>().deallocate(room, count);
            throw;
        }
    }
    void check(size_type index) const
    {
        if (index >= size_) {
            throw std::out_of_range("A compact vector was read past its end.");
        }
    }

    T* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

} // namespace quillarbor::base
