// A growable array that is one pointer wide and allocates nothing while it is empty. Records of which a map holds
// hundreds of thousands use it in place of std::vector, whose interface it follows.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

template <typename T>
class counted_array {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    counted_array() = default;
    explicit counted_array(size_t count) : counted_array() { resize(count); }
    explicit counted_array(std::span<const T> items) : counted_array() {
        reserve(items.size());
        for (const T& item : items)
            push_back(item);
    }
    counted_array(std::initializer_list<T> items) : counted_array(std::span(items.begin(), items.size())) {}
    counted_array(const counted_array& other) : counted_array(std::span(other.begin(), other.size())) {}
    counted_array(counted_array&& other) noexcept : items_(std::exchange(other.items_, nullptr)) {}
    ~counted_array() { clear(); }

    counted_array& operator=(counted_array other) noexcept {
        std::swap(items_, other.items_);
        return *this;
    }

    size_t size() const { return items_ ? Header().count : 0; }
    bool empty() const { return size() == 0; }

    T* data() { return items_; }
    const T* data() const { return items_; }
    T* begin() { return items_; }
    const T* begin() const { return items_; }
    T* end() { return items_ + size(); }
    const T* end() const { return items_ + size(); }
    T& operator[](size_t index) { return At(index); }
    const T& operator[](size_t index) const { return At(index); }
    T& front() { return At(0); }
    const T& front() const { return At(0); }
    T& back() { return At(size() - 1); }
    const T& back() const { return At(size() - 1); }

    // The item is taken by value, so it may be one of this array's own.
    T& push_back(T item) {
        const size_t count = size();
        if (count == Capacity())
            reserve(count + 1 + count / 2);
        std::construct_at(items_ + count, std::move(item));
        ++Header().count;
        return items_[count];
    }
    void pop_back() { resize(size() - 1); }

    T* insert(const T* position, T item) {
        const auto index = position - items_;
        push_back(std::move(item));
        std::rotate(begin() + index, end() - 1, end());
        return begin() + index;
    }
    T* erase(const T* position) {
        const auto index = position - items_;
        std::move(begin() + index + 1, end(), begin() + index);
        pop_back();
        return begin() + index;
    }

    // New items are value-initialised: zero, or null.
    void resize(size_t count) {
        if (count == 0)
            return clear();
        reserve(count);
        if (count < size())
            std::destroy(begin() + count, end());
        else
            std::uninitialized_value_construct(end(), begin() + count);
        Header().count = static_cast<uint32_t>(count);
    }

    void reserve(size_t capacity) {
        static_assert(alignof(T) <= sizeof(header_t));
        if (capacity <= Capacity())
            return;
        if (capacity > std::min<size_t>(UINT32_MAX, PTRDIFF_MAX / sizeof(T) - sizeof(header_t)))
            throw std::bad_array_new_length();
        auto* header = static_cast<header_t*>(::operator new(sizeof(header_t) + capacity * sizeof(T)));
        *header = {static_cast<uint32_t>(size()), static_cast<uint32_t>(capacity)};
        T* items = reinterpret_cast<T*>(header + 1);
        std::uninitialized_move(begin(), end(), items);
        clear();
        items_ = items;
    }

    void clear() {
        if (!items_)
            return;
        std::destroy(begin(), end());
        ::operator delete(&Header());
        items_ = nullptr;
    }

    bool operator==(const counted_array& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

private:
    struct header_t {
        uint32_t count;
        uint32_t capacity;
    };

    header_t& Header() const { return reinterpret_cast<header_t*>(items_)[-1]; }
    size_t Capacity() const { return items_ ? Header().capacity : 0; }
    T& At(size_t index) const {
#ifdef _GLIBCXX_ASSERTIONS
        assert(index < size());
#endif
        return items_[index];
    }

    T* items_ = nullptr;
};
